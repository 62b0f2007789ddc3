/*
 * Checks the archive reader end to end: binary trees are packed into archives in a temporary
 * folder, opened, parsed into nodes, queried by key and freed. The fixture starts the reader
 * before each test and shuts it down afterwards, while a report sink collects error texts in a
 * global list that the damage test reads back. Further tests cover the search order of several
 * archives, the folders searched for loose files, and parsing straight from a memory handle.
 */
#include "qReader/qreader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "qUtil/qlist.h"
#include "qUtil/qutil.h"
#include "tests/support/qbd_fixtures.h"
#include "tests/support/support.h"

namespace {

// Global because the sink is a plain function with no context argument to carry a fixture pointer.
std::vector<std::string> g_reports;
void Keep(int32, const char*, int32, const std::string& text) { g_reports.push_back(text); }

class ReaderTest : public ::testing::Test {
 protected:
  // The sink goes in before qRdrInit and comes out last in TearDown, so reports raised while
  // starting or stopping are collected too.
  void SetUp() override {
    g_reports.clear();
    qErrSetSink(Keep);
    qRdrInit(nullptr);
  }
  void TearDown() override {
    qRdrShutdown();
    qUtlShutdown();
    qErrSetSink(nullptr);
  }
  // A failed write is recorded without stopping here, since a fatal gtest assertion needs a void
  // function; callers then assert that the archive opens.
  std::string Archive(const char* file, const ktest::ArchiveMembers& members) {
    const std::string path = dir_.str() + "/" + file;
    EXPECT_TRUE(ktest::WriteArchive(path, members));
    return path;
  }
  // A fixture member is destroyed only after TearDown, so the reader has shut down before the
  // folder object goes.
  ktest::TempDir dir_;
};

// Lowest byte first: 5 gives 05 00 00 00. The unsigned cast makes negative values shift
// predictably, so -1 gives four FF bytes.
std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  return s;
}

TEST_F(ReaderTest, TreeExampleAndItsLookupRules) {
  const std::string path =
      Archive("qrdr.qbd", {{"Tree.qrd", ktest::QrdFromText(R"({ "A" 1 { "B" 2.5 } "C" "text"
      E "" L { } F { 7 } G { 3.5 } S { first 2 } Last })")},
                                     {"Depth.qrd", ktest::QrdFromText("{ X 0 { Y { N 1 } } N 2 }")}});
  ASSERT_EQ(qRdrOpenArchive(path.c_str(), 1), 1);
  // The folder of the path is ignored and the member name matches without letter case.
  qRdrNode* t = qRdrOpen("..\\data\\common\\qrdr\\TREE.QRD");
  ASSERT_NE(t, nullptr);
  int i = 0;
  float f = 0;
  EXPECT_EQ(qRdrGetInt(t, "A", &i), 1);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(qRdrGetFloat(t, "B", &f), 1);
  EXPECT_EQ(f, 2.5f);
  EXPECT_STREQ(qRdrGetString(t, "C"), "text");
  // An integer node also answers a float query, but the float under "B" is refused as an integer
  // and leaves the 42 in place.
  EXPECT_EQ(qRdrGetFloat(t, "A", &f), 1);
  EXPECT_EQ(f, 1.0f);
  i = 42;
  EXPECT_EQ(qRdrGetInt(t, "B", &i), 0);
  EXPECT_EQ(i, 42);
  EXPECT_EQ(qRdrGetInt(t, "a", &i), 0);  // keys keep their letter case
  EXPECT_STREQ(qRdrGetString(t, "E"), "");
  EXPECT_EQ(qRdrGetString(t, "L"), nullptr);  // an empty list has no first child
  EXPECT_EQ(qRdrGetInt(t, "L", &i), 0);
  // When the value is a list, its first child answers: F { 7 } reads as 7 and S { first 2 } as
  // "first".
  EXPECT_EQ(qRdrGetInt(t, "F", &i), 1);
  EXPECT_EQ(i, 7);
  EXPECT_EQ(qRdrGetFloat(t, "F", &f), 1);
  EXPECT_EQ(f, 7.0f);
  EXPECT_EQ(qRdrGetFloat(t, "G", &f), 1);
  EXPECT_EQ(f, 3.5f);
  EXPECT_STREQ(qRdrGetString(t, "S"), "first");
  EXPECT_EQ(qRdrFindKey(t, "Last"), nullptr);  // the last element has nothing after it
  // Any string matches, values included; a later start index skips earlier matches.
  ASSERT_NE(qRdrFindKey(t, "text"), nullptr);
  EXPECT_EQ(qRdrFindKey(t, "text")->type, QRDR_STRING);
  EXPECT_EQ(qRdrFindKeyFrom(t, "A", 2), nullptr);
  EXPECT_EQ(qRdrFindKey(nullptr, "A"), nullptr);
  EXPECT_EQ(qRdrFree(t), nullptr);
  // Depth first: a key inside a nested list wins over the same key after that list.
  t = qRdrOpen("Depth.qrd");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(qRdrGetInt(t, "N", &i), 1);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(qRdrFree(t), nullptr);
  EXPECT_EQ(qRdrOpen("missing.qrd"), nullptr);
}

TEST_F(ReaderTest, FirstOpenedArchiveWinsAndCloseKeepsThePrimary) {
  const std::string a = Archive("a.qbd", {{"x.qrd", ktest::QrdFromText("{ who a }")}});
  const std::string b = Archive(
      "b.qbd", {{"X.QRD", ktest::QrdFromText("{ who b }")}, {"onlyb.qrd", ktest::QrdFromText("{ who b }")}});
  const std::string c = Archive("c.qbd", {{"onlyc.qrd", ktest::QrdFromText("{ who c }")}});
  // Only b is opened with 1, making it the primary, yet "x.qrd" still comes from a, which was
  // opened earlier.
  ASSERT_EQ(qRdrOpenArchive(a.c_str(), 0), 1);
  ASSERT_EQ(qRdrOpenArchive(b.c_str(), 1), 1);
  ASSERT_EQ(qRdrOpenArchive(c.c_str(), 0), 1);
  EXPECT_EQ(qRdrOpenArchive((dir_.str() + "/none.qbd").c_str(), 0), 0);
  // Copies the text before the tree is freed; "-" stands for a missing member or key.
  auto who = [](const char* member) {
    qRdrNode* t = qRdrOpen(member);
    const std::string w = t != nullptr && qRdrGetString(t, "who") != nullptr ? qRdrGetString(t, "who") : "-";
    qRdrFree(t);
    return w;
  };
  EXPECT_EQ(who("x.qrd"), "a");
  EXPECT_EQ(who("onlyc.qrd"), "c");
  qRdrCloseArchives(0);
  EXPECT_EQ(who("x.qrd"), "b");
  EXPECT_EQ(who("onlyb.qrd"), "b");
  EXPECT_EQ(who("onlyc.qrd"), "-");
  qRdrCloseArchives(1);
  EXPECT_EQ(who("onlyb.qrd"), "-");
  EXPECT_EQ(qRdrSeekArchive("onlyb.qrd"), INVALID_HANDLE_VALUE);
}

TEST_F(ReaderTest, DamagedTreesAreRefusedWhole) {
  const std::string i1 = Le32(1) + Le32(5);
  // The stored count is one more than the number of children: one child needs 2, and an empty list
  // is written as 1.
  auto list = [](int32_t n, const std::string& children) { return Le32(4) + Le32(n) + children; };
  std::string deep = i1;
  // Wraps a number in 65 lists, one past the accepted depth; the loop below stops at 64 to pin the
  // limit from both sides.
  for (int d = 0; d < 65; ++d) deep = list(2, deep);
  std::string deepest = i1;
  for (int d = 0; d < 64; ++d) deepest = list(2, deepest);
  struct Case {
    const char* what;
    std::string bytes;
    const char* report;  // a text the report holds; null when the tree is good
  };
  const Case cases[] = {
      {"bad node type", list(3, i1 + Le32(9) + Le32(0)), "Invalid reader node type in qRdrRead()"},
      {"negative string length", list(2, Le32(3) + Le32(-1)), nullptr},
      {"string beyond the member", list(2, Le32(3) + Le32(100) + "abc"), nullptr},
      {"list count 0", list(0, ""), "list count 0"},
      {"list count -5", list(-5, ""), "list count -5"},
      {"list count beyond the data", list(0x40000000, i1), "does not fit"},
      {"truncated number", list(2, Le32(1) + "ab"), nullptr},
      {"truncated list", list(3, i1), nullptr},
      {"truncated type", list(2, "ab"), nullptr},
      {"lists 65 deep", deep, "deeper than 64"},
      {"lists 64 deep", deepest, nullptr},
      {"empty list", list(1, ""), nullptr},
  };
  for (const Case& k : cases) {
    // The next member follows directly: a reader that ran past its member would find it.
    const std::string path = Archive("d.qbd", {{"t.qrd", k.bytes}, {"next", i1 + i1 + i1 + i1}});
    ASSERT_EQ(qRdrOpenArchive(path.c_str(), 0), 1);
    // Drops earlier texts so that g_reports[0] belongs to this case.
    g_reports.clear();
    qRdrNode* t = qRdrOpen("t.qrd");
    // Good trees are picked by label, because damaged cases such as "truncated type" have a null
    // report as well. Renaming either label changes what the loop expects.
    const bool good = std::strcmp(k.what, "lists 64 deep") == 0 || std::strcmp(k.what, "empty list") == 0;
    if (good) {
      EXPECT_NE(t, nullptr) << k.what;
      EXPECT_TRUE(g_reports.empty()) << k.what;
    } else {
      EXPECT_EQ(t, nullptr) << k.what;
      EXPECT_FALSE(g_reports.empty()) << k.what;
      if (k.report != nullptr && !g_reports.empty()) {
        EXPECT_NE(g_reports[0].find(k.report), std::string::npos) << k.what << ": " << g_reports[0];
      }
    }
    qRdrFree(t);
    // The first opened archive wins, so one left open would answer for "t.qrd" in the next round.
    qRdrCloseArchives(1);
  }
}

TEST_F(ReaderTest, InitOnceAndSearchPaths) {
  namespace fs = std::filesystem;
  fs::create_directories(dir_.path() / "one");
  fs::create_directories(dir_.path() / "two");
  std::ofstream(dir_.path() / "two" / "file.txt") << "x";
  const std::string one = dir_.str() + "/one";
  const std::string two = dir_.str() + "/two";
  EXPECT_EQ(qRdrInit(one.c_str()), 0);  // already started: nothing changes
  // The file lies only in "two", so it stays unfound until that folder is added.
  EXPECT_EQ(qRdrFindFile("file.txt", nullptr), "");
  EXPECT_EQ(qRdrAddPath(two.c_str()), 0);
  EXPECT_NE(qRdrFindFile("file.txt", nullptr).find("two"), std::string::npos);
  EXPECT_EQ(qRdrSetPath(one.c_str()), 0);
  qUtlPathListFree(nullptr);  // the default list remembers every folder: forget them
  EXPECT_EQ(qRdrFindFile("file.txt", nullptr), "");
  EXPECT_NE(qRdrFindFile("file.txt", two.c_str()).find("two"), std::string::npos);
  const std::string direct = two + "/file.txt";
  EXPECT_EQ(qRdrFindFile(direct.c_str(), nullptr), direct);
}

TEST_F(ReaderTest, ReadFromAnyHandleCountsTheBytes) {
  const std::string bytes = ktest::QrdFromText("{ name \"abc\" 1 2.0 { } }");
  HANDLE h = plat::FileOpenMemory(bytes.data(), bytes.size());
  qRdrNode node{};
  EXPECT_EQ(qRdrRead(h, &node), static_cast<int>(bytes.size()));
  // Five elements (name, "abc", 1, 2.0 and the empty list) plus one, matching the count stored in
  // the data.
  EXPECT_EQ(qRdrListCount(&node), 6);
  // The root node is a local variable, so only its contents are released, and its list pointer is
  // reset to null.
  qRdrFreeNode(&node);
  EXPECT_EQ(node.value.list, nullptr);
  plat::FileClose(h);
  qRdrNode* nodes = qRdrNewNodes(QRDR_FLOAT, 3);
  EXPECT_EQ(nodes[0].type, QRDR_FLOAT);
  // Only the first node receives the requested type; the others start at 0.
  EXPECT_EQ(nodes[2].type, 0);
  std::free(nodes);
  EXPECT_EQ(qRdrNewNodes(1, 0), nullptr);
}

}  // namespace
