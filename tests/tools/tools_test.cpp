/*
 * Checks the text and binary forms of node trees in process, and the command-line tools by running
 * the built programs through the shell. The fixture gives a temporary folder: a test writes its
 * inputs there, runs a tool, then compares the exit status, the captured streams and the files
 * left behind. Diagnostics are compared by exact text or by a fragment, so rewording a tool's
 * messages breaks tests here. The last test reads an archive made by the build and skips itself
 * when that is absent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/fs/fs.h"
#include "qReader/qreader.h"
#include "qUtil/qarchive.h"
#include "tests/support/qbd_fixtures.h"
#include "tests/support/support.h"
#include "tools/qrdc/qrd_text.h"

namespace {

// The status is the tool's exit code, or -1 when std::system itself failed.
struct RunResult {
  int status;
  std::string out, err;
};

class ToolsTest : public ::testing::Test {
 protected:
  // The arguments reach the shell as they stand, so callers put single quotes around each path.
  // Both capture files are overwritten by the next run, which is why their text is copied into the
  // result.
  RunResult Run(const std::string& tool, const std::string& args) {
    const std::string out = dir_.str() + "/stdout", err = dir_.str() + "/stderr";
    const std::string command = std::string("'") + KORVEL_TEST_TOOLS_DIR + "/" + tool + "' " + args + " >'" +
                                out + "' 2>'" + err + "'";
    // std::system returns a wait status, not an exit code. Its -1 is kept apart because
    // WEXITSTATUS would turn it into 255, which looks like a real exit code.
    const int raw = std::system(command.c_str());
    RunResult r{raw == -1 ? -1 : WEXITSTATUS(raw), "", ""};
    plat::ReadWholeFile(out, &r.out);
    plat::ReadWholeFile(err, &r.err);
    return r;
  }
  std::string Path(const std::string& name) const { return dir_.str() + "/" + name; }
  // A failed ASSERT leaves just this helper: the calling test is marked failed but goes on.
  void Write(const std::string& name, const std::string& text) const {
    ASSERT_TRUE(plat::WriteFileAtomic(Path(name), text.data(), text.size()));
  }
  ktest::TempDir dir_;
};

// Lines and columns count from 1, and an early end is reported one past the last character: "  b
// 2" has five characters, hence 2:6.
TEST_F(ToolsTest, TextFormErrorsNameFileLineAndColumn) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "f:1:1: the file holds no node"},
      {"{ a 1\n  b 2", "f:2:6: the text ends inside a list"},
      {"{ a }\n}", "f:2:1: only one top node is allowed"},
      {"{ \"open\n }", "f:1:3: string without its closing quote"},
      {"{ \"bad \\q\" }", "f:1:9: unknown escape '\\q'"},
      {"{ 12abc }", "f:1:3: bad integer '12abc' (integers are 32-bit)"},
      {"{ 2147483648 }", "f:1:3: bad integer '2147483648' (integers are 32-bit)"},
      {"{ 0x100000000 }", "f:1:3: bad hexadecimal number '0x100000000'"},
      {"{ 1.5.2 }", "f:1:3: bad number '1.5.2'"},
      {"{ a-b }", "f:1:3: bare words are letters, digits, '_', '.' and '%': quote 'a-b'"},
      {"{ @ }", "f:1:3: unexpected character '@'"},
      {"# only a comment\n", "f:2:1: the file holds no node"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(QrdParseText(c.text, "f", &error), nullptr) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  std::string deep;
  // The 65th brace sits in column 65 and is the first one refused, so 64 levels are still allowed.
  for (int i = 0; i < 65; ++i) deep += "{";
  std::string error;
  EXPECT_EQ(QrdParseText(deep, "f", &error), nullptr);
  EXPECT_EQ(error, "f:1:65: lists nested deeper than 64");
}

TEST_F(ToolsTest, TextFormValuesAndRoundTrip) {
  const std::string text =
      "# settings\n{ Key 12 neg -3 hex 0x1F all 0xFFFFFFFF f 2.5 g 1e-3 i 1.0 s \"a \\\"q\\\" \\\\ \\n\\t\" "
      "bare SCROLL_RATE%.x e \"\" empty { } nest { { 1 } { 2.0 } } }";
  std::string error;
  qRdrNode* tree = QrdParseText(text, "t", &error);
  ASSERT_NE(tree, nullptr) << error;
  int i = 0;
  float f = 0;
  EXPECT_TRUE(qRdrGetInt(tree, "Key", &i) && i == 12);
  EXPECT_TRUE(qRdrGetInt(tree, "neg", &i) && i == -3);
  EXPECT_TRUE(qRdrGetInt(tree, "hex", &i) && i == 31);
  // All 32 bits set read back as -1, because integers are signed.
  EXPECT_TRUE(qRdrGetInt(tree, "all", &i) && i == -1);
  EXPECT_TRUE(qRdrGetFloat(tree, "g", &f) && f == 1e-3f);
  EXPECT_FALSE(qRdrGetInt(tree, "i", &i));  // the decimal point makes a float
  EXPECT_STREQ(qRdrGetString(tree, "s"), "a \"q\" \\ \n\t");
  EXPECT_STREQ(qRdrGetString(tree, "bare"), "SCROLL_RATE%.x");
  // The encoding and the dump are both taken before the tree is freed; the second tree is then
  // built from the dump alone.
  const std::string bytes = QrdEncode(tree);
  const std::string dumped = QrdToText(tree);
  qRdrFree(tree);
  // The dump parses back to the same bytes.
  qRdrNode* again = QrdParseText(dumped, "dump", &error);
  ASSERT_NE(again, nullptr) << error << "\n" << dumped;
  EXPECT_EQ(QrdEncode(again), bytes);
  qRdrFree(again);
}

TEST_F(ToolsTest, QrdcCompilesDumpsAndRefuses) {
  Write("t.qrd.txt", "{ A 1 { B 2.5 } C text }\n");
  RunResult r = Run("qrdc", "'" + Path("t.qrd.txt") + "' '" + Path("t.qrd") + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(Path("t.qrd"), &bytes));
  EXPECT_EQ(bytes, ktest::QrdFromText("{ A 1 { B 2.5 } C text }"));
  r = Run("qrdc", "--dump '" + Path("t.qrd") + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "{\n  A 1\n  { B 2.5 }\n  C text\n}\n");

  Write("bad.qrd.txt", "{ A 1\n  B }}\n");
  r = Run("qrdc", "'" + Path("bad.qrd.txt") + "' '" + Path("bad.qrd") + "'");
  EXPECT_EQ(r.status, 1);
  // In "  B }}" the brace in column 5 closes the top list, so the one in column 6 is the extra.
  EXPECT_EQ(r.err, Path("bad.qrd.txt") + ":2:6: only one top node is allowed\n");
  // A refused compile must leave no output file behind.
  EXPECT_FALSE(plat::Exists(Path("bad.qrd")));

  // The encoding ends with the four bytes of "text"; cutting three leaves one, as the expected
  // message says.
  Write("cut.qrd", bytes.substr(0, bytes.size() - 3));
  r = Run("qrdc", "--dump '" + Path("cut.qrd") + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("string length 4 with 1 bytes left"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(ToolsTest, QbdtoolCreatesListsExtractsAndRefuses) {
  Write("one.qrd", "first");
  Write("two.bin", "");
  RunResult r = Run("qbdtool", "create '" + Path("a.qbd") + "' '" + Path("one.qrd") +
                                   "' 'Mission/Data=" + Path("two.bin") + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  r = Run("qbdtool", "list '" + Path("a.qbd") + "'");
  EXPECT_EQ(r.status, 0);
  // The columns are offset and size: "first" takes bytes 0 to 4, so the empty second member starts
  // at 5 with size 0.
  EXPECT_EQ(r.out, "         0          5  one.qrd\n         5          0  Mission/Data\n");
  r = Run("qbdtool", "extract '" + Path("a.qbd") + "' '" + Path("out") + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  std::string got;
  EXPECT_TRUE(plat::ReadWholeFile(Path("out/one.qrd"), &got) && got == "first");
  EXPECT_TRUE(plat::Exists(Path("out/Mission/Data")));
  r = Run("qbdtool", "extract '" + Path("a.qbd") + "' '" + Path("out2") + "' one.qrd missing");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no member missing"), std::string::npos) << r.err;
  // A wanted name matches as the archive's lookups match: without letter case; the file takes
  // the member's own name.
  r = Run("qbdtool", "extract '" + Path("a.qbd") + "' '" + Path("out3") + "' MISSION/data");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(Path("out3/Mission/Data")));

  // A member name that would climb out of the folder is not extracted.
  ASSERT_TRUE(ktest::WriteArchive(Path("evil.qbd"), {{"../escaped", "x"}, {"ok", "y"}}));
  r = Run("qbdtool", "extract '" + Path("evil.qbd") + "' '" + Path("sub") + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(plat::Exists(Path("escaped")));
  // One refused member makes the exit status 1, yet the acceptable member beside it is still
  // extracted.
  EXPECT_TRUE(plat::Exists(Path("sub/ok")));

  // The length is passed because the literal holds zero bytes, which would otherwise end the
  // string early.
  Write("damaged.qbd", std::string("\1\0\0\0\5\0\0\0", 8));
  r = Run("qbdtool", "list '" + Path("damaged.qbd") + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("5 entries do not fit"), std::string::npos) << r.err;
}

TEST_F(ToolsTest, DataStepPackedTheCommonArchive) {
  const std::string path = std::string(KORVEL_TEST_BIN_DIR) + "/qbd/qrdr.qbd";
  if (!plat::Exists(path)) GTEST_SKIP() << "the data has not been built";
  ASSERT_EQ(qRdrOpenArchive(path.c_str(), 1), 1);
  qRdrNode* tree = qRdrOpen("..\\data\\common\\qrdr\\declient.qrd");
  ASSERT_NE(tree, nullptr);
  int points = 0;
  float slope = -1;
  EXPECT_TRUE(qRdrGetInt(qRdrFindKey(tree, "CRATER"), "POINTS", &points));
  EXPECT_EQ(points, 7);
  EXPECT_TRUE(qRdrGetFloat(qRdrFindKey(tree, "QUICK_SAND"), "SLOPE", &slope));
  EXPECT_EQ(slope, 40.0f);
  // The tree is released before the reader that produced it is shut down.
  qRdrFree(tree);
  qRdrShutdown();
}

}  // namespace
