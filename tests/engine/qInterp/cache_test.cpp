// The compiled-script cache: used when up to date, ignored whole when stale or damaged, and
// giving the same lines as the text it was made from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/qInterp/interp_fixture.h"
#include "tools/scriptc/scriptc_build.h"

namespace {

using itest::Printed;
using itest::Reports;

// Builds compiled-script caches, sound and deliberately damaged, runs scripts through them and
// checks whether the lines came from the cache or from the text. FilesRead() tells the two apart:
// it stays 0 while the cache serves and otherwise counts the scripts read as text. Caches come by
// two routes: the script compiler writes them from real files, while PutS32, Record and
// OneScriptCache assemble one byte by byte so that a single field can be damaged. The fixture
// works inside the temporary bin folder, where a test writes interp.qbd before the first RunFile
// that is to use it.
void PutS32(std::string* out, int32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
}

// One record as the cache stores it; length and count may be overridden to damage it.
constexpr int32_t kAsIs = INT32_MIN;
// The layout is length, count, then the tokens with a zero byte after each: {"set", "SRC",
// "cache"} gives 4 + 4 + 6 = 14 bytes and count 3. An override changes only the stored number, not
// the bytes behind it.
std::string Record(const std::vector<std::string>& tokens, int32_t length = kAsIs, int32_t count = kAsIs) {
  std::string block;
  for (const std::string& t : tokens) block += t + '\0';
  std::string r;
  PutS32(&r, length != kAsIs ? length : static_cast<int32_t>(block.size()));
  PutS32(&r, count != kAsIs ? count : static_cast<int32_t>(tokens.size()));
  return r + block;
}

// A cache of one script whose records are given whole (the end mark is added).
std::string OneScriptCache(const std::string& name, int32_t time, const std::vector<std::string>& records) {
  std::string b;
  PutS32(&b, QINT_CACHE_MAGIC);
  PutS32(&b, QINT_CACHE_VERSION);
  PutS32(&b, 1);
  // The path field has a fixed size and is padded with zeros. The name must be shorter than the
  // field, or no closing zero is left; a longer one would also shift the fields behind it.
  std::string path(QINT_CACHE_PATH_SIZE, '\0');
  path.replace(0, name.size(), name);
  b += path;
  PutS32(&b, time);
  PutS32(&b, QINT_CACHE_HEADER_SIZE + QINT_CACHE_ENTRY_SIZE);
  for (const std::string& r : records) b += r;
  PutS32(&b, 0);
  return b;
}

// Scripts run from <tmp>/bin, as the program runs from its own folder, so that the cache's
// script names resolve for the time checks.
class CacheTest : public itest::InterpTest {
 protected:
  void SetUp() override {
    // The base SetUp creates bin, so it has to run before that folder can be entered.
    InterpTest::SetUp();
    saved = std::filesystem::current_path();
    std::filesystem::current_path(bin());
    qIntPathSetBase(nullptr);
  }
  void TearDown() override {
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow.
    std::filesystem::current_path(saved);
    InterpTest::TearDown();
  }
  void WriteCache(const std::vector<std::string>& names) {
    std::vector<scriptc::Script> scripts;
    for (const std::string& n : names) scripts.push_back({n, n});
    std::string error;
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(scriptc::WriteCache("interp.qbd", scripts, &error)) << error;
  }
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the next RunFile.
  void WriteBytes(const std::string& bytes) { std::ofstream("interp.qbd", std::ios::binary) << bytes; }
  void Age(const std::string& name, int seconds) {
    const auto t = std::filesystem::last_write_time(name);
    std::filesystem::last_write_time(name, t + std::chrono::seconds(seconds));
  }

  std::filesystem::path saved;
  // Constructed before SetUp changes folder and before a test writes the cache, so the tests rely
  // on the file being opened no earlier than the first run.
  CQInterpreter cached{"interp.qbd", "."};
};

// The inner script turns "a" into "ab" and its Quit drops the X line; the outer one then resumes
// and makes "abc".
TEST_F(CacheTest, UpToDateCacheServesEveryScriptAndNestedOnesResume) {
  const std::string inner = Script("m1/inner.vs", "set ORDER %ORDER%b\nQuit\nset ORDER %ORDER%X\n");
  const std::string outer =
      Script("m1/outer.vs", "set ORDER a\nsource " + inner + "\nset ORDER %ORDER%c\nFoo 1,2 # x\n");
  WriteCache({outer, inner});
  cached.SetPrintCallback(itest::RecordPrint);
  EXPECT_EQ(cached.RunFile(outer.c_str()), 1);
  EXPECT_EQ(cached.FilesRead(), 0);
  EXPECT_EQ(Macro(cached, "ORDER"), "abc");
  EXPECT_EQ(Printed(), (std::vector<std::string>{"BadCommand (Foo): Foo 1 2"}));
  // Cached names are found without letter case.
  EXPECT_EQ(cached.RunFile("../DATA/M1/Inner.VS"), 1);
  EXPECT_EQ(cached.FilesRead(), 0);
}

TEST_F(CacheTest, CachedTokensMatchTheText) {
  std::string lines = "Echo a , b\r\necho\tx,,y # comment\r\n  Echo   lead\t\ttabs ,\n#only\n\nEcho";
  // With its keyword this line has 21 tokens, over the limit of QINT_MAX_TOKENS, so both routes
  // must cut it at the same place.
  for (int i = 0; i < 20; ++i) lines += " t" + std::to_string(i);
  lines += "\nEcho last-line-without-newline";
  const std::string name = Script("echo.vs", lines);
  WriteCache({name});
  testing::internal::CaptureStdout();
  interp.RunFile(name.c_str());
  const std::string fromText = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  cached.RunFile(name.c_str());
  const std::string fromCache = testing::internal::GetCapturedStdout();
  // These counts prove that the two runs took different routes; without them the comparison could
  // be text against text.
  EXPECT_EQ(cached.FilesRead(), 0);
  EXPECT_EQ(interp.FilesRead(), 1);
  EXPECT_EQ(fromCache, fromText);
  EXPECT_NE(fromText.find("Echo a  b \n"), std::string::npos);
}

TEST_F(CacheTest, StaleCacheIsNotUsedEvenForOtherScripts) {
  const std::string a = Script("a.vs", "set A text\nsource ../data/b.vs\n");
  const std::string b = Script("b.vs", "set B text\n");
  WriteCache({a, b});
  Script("a.vs", "set A edited\nsource ../data/b.vs\n");
  // Moves the time well away from the one stored in the cache, since the rewrite alone may fall
  // too close to it.
  Age(a, 120);
  EXPECT_EQ(cached.RunFile(b.c_str()), 1);
  EXPECT_EQ(cached.RunFile(a.c_str()), 1);
  // One read for b, then one for a and one more for the b it sources. The entry for b still
  // matches its file, yet is not used.
  EXPECT_EQ(cached.FilesRead(), 3);
  EXPECT_EQ(Macro(cached, "A"), "edited");
  EXPECT_TRUE(Reports().empty());  // a stale cache is routine: no report
  // A missing cache falls back to the text silently too.
  CQInterpreter none{"nothing.qbd", "."};
  EXPECT_EQ(none.RunFile(b.c_str()), 1);
  EXPECT_EQ(none.FilesRead(), 1);
}

TEST_F(CacheTest, DamagedCacheIsRefusedWholeAndScriptsReadAsText) {
  const std::string name = Script("a.vs", "set SRC text\n");
  const int32_t time = qIntFileTime(name.c_str());
  // The text sets SRC to "text" and the record sets it to "cache", so the macro shows which one
  // ran.
  const std::string good = Record({"set", "SRC", "cache"});
  // "set" and "L" take 4 + 2 bytes and the last token one more for its zero, so MAX - 7 letters
  // fill the record exactly and MAX - 6 exceed it by one.
  const std::string longest = Record({"set", "L", std::string(QINT_CACHE_MAX_RECORD - 7, 'x')});
  const std::string tooLong = Record({"set", "L", std::string(QINT_CACHE_MAX_RECORD - 6, 'x')});
  std::vector<std::string> sixteen(QINT_MAX_TOKENS, "t");
  std::vector<std::string> seventeen(QINT_MAX_TOKENS + 1, "t");
  const std::string valid = OneScriptCache(name, time, {good});
  // Works on a fresh copy and overwrites bytes in place, so damage does not add up and later
  // offsets hold.
  auto patched = [&](size_t at, const std::string& bytes) {
    std::string b = valid;
    b.replace(at, bytes.size(), bytes);
    return b;
  };
  auto s32 = [](int32_t v) {
    std::string b;
    PutS32(&b, v);
    return b;
  };
  // In the cases below, entry + 124 is the offset field: it follows the path and the four-byte
  // time.
  const size_t entry = QINT_CACHE_HEADER_SIZE;
  const struct {
    const char* what;
    std::string bytes;
    bool used;
  } cases[] = {
      {"valid", valid, true},
      {"1023-byte record", OneScriptCache(name, time, {longest, good}), true},
      {"16 tokens", OneScriptCache(name, time, {Record(sixteen), good}), true},
      {"1024-byte record", OneScriptCache(name, time, {tooLong, good}), false},
      {"17 tokens", OneScriptCache(name, time, {Record(seventeen), good}), false},
      {"17 tokens claimed", OneScriptCache(name, time, {Record({"set", "SRC", "cache"}, kAsIs, 17)}), false},
      {"tokens not filling", OneScriptCache(name, time, {Record({"set", "SRC", "cache"}, kAsIs, 2)}), false},
      {"negative length", OneScriptCache(name, time, {Record({"a"}, -5)}), false},
      {"no tokens", OneScriptCache(name, time, {Record({}, 4, 0) + "abc" + '\0'}), false},
      {"bad magic", patched(0, s32(0x08971118)), false},
      {"version 6", patched(4, s32(6)), false},
      {"count beyond the file", patched(8, s32(1000)), false},
      {"negative count", patched(8, s32(-1)), false},
      {"path without end", patched(entry, std::string(QINT_CACHE_PATH_SIZE, 'x')), false},
      {"offset into the directory", patched(entry + 124, s32(4)), false},
      {"offset beyond the file", patched(entry + 124, s32(1 << 30)), false},
      {"no end mark", valid.substr(0, valid.size() - 4), false},
      {"short header", valid.substr(0, 10), false},
  };
  for (const auto& c : cases) {
    // A new interpreter for each case, so that no macro or loaded cache carries over from the one
    // before.
    CQInterpreter in{"interp.qbd", "."};
    WriteBytes(c.bytes);
    Reports().clear();
    EXPECT_EQ(in.RunFile(name.c_str()), 1) << c.what;
    EXPECT_EQ(Macro(in, "SRC"), c.used ? "cache" : "text") << c.what;
    EXPECT_EQ(in.FilesRead(), c.used ? 0 : 1) << c.what;
    // Damage gives exactly one report, unlike a stale or absent cache, which gives none.
    EXPECT_EQ(Reports().size(), c.used ? 0u : 1u) << c.what;
  }
}

}  // namespace
