// The interpreter over text: tokens, macros, conditional blocks, directives, nested scripts and
// the hooks around the keyword dispatcher.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "qClass/cls_node.h"
#include "tests/engine/qInterp/interp_fixture.h"

namespace {

using itest::InterpTest;
using itest::Printed;
using itest::Reports;

// Feeds script lines to the interpreter and checks what they leave behind: tokens, macros, printed
// messages, hook calls and folders. Most tests use the fixture's interpreter, which has no cache,
// and pass lines through Run or write script files and start them with RunFile. Printed messages
// gather in one list shared through the fixture, so a test clears it between steps when it counts
// them. Subclasses that override the hooks show the order in which a keyword passes through the
// dispatcher and give access to the argument readers, which work on the line being processed.
std::vector<std::string> Tokens(const std::string& line) {
  std::string copy = line;
  char* t[QINT_MAX_TOKENS];
  const int32 n = qIntTokenise(copy.data(), t);
  // The token pointers lead into copy, which the tokeniser may write to, so the strings are built
  // before copy goes out of scope.
  return std::vector<std::string>(t, t + n);
}

// A comma right after a word only ends it, together with the blanks that follow, so "90, 60" is
// two tokens. A comma at the end of the line adds no empty token, and of 18 words the first 16 are
// kept.
TEST(InterpTokens, LinesCutAsScriptsExpect) {
  using V = std::vector<std::string>;
  const struct {
    const char* line;
    V tokens;
  } cases[] = {
      {"NewNode foo\n", {"NewNode", "foo"}},
      {"# a comment line", {}},
      {"NewNode # trailing comment", {"NewNode"}},
      {"   \t  ", {}},
      {"\tCameraSetFOV\t90, 60\n", {"CameraSetFOV", "90", "60"}},
      {"a , b", {"a", "", "b"}},  // a comma after a blank is an empty token
      {"a,,b", {"a", "", "b"}},
      {"a,b,", {"a", "b"}},
      {"a b \n", {"a", "b"}},
      {"a b\nc d", {"a", "b"}},  // a newline ends the line
      {"x%A%y 50%", {"x%A%y", "50%"}},
      {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Tokens(c.line), c.tokens) << c.line;
}

TEST(InterpTokens, TextLinesReadLikeTextMode) {
  std::string text = "one\r\ntwo";
  // Pushed on its own because appending a literal would stop at the zero. The reader takes a zero
  // byte as the end of a line, which is why "two" comes back without a newline and "three" starts
  // a new line.
  text.push_back('\0');
  text += "three\nlast-without-newline";
  std::FILE* f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  char buffer[QINT_LINE_SIZE];
  std::vector<std::string> lines;
  bool more = true;
  while (more) {
    // The last line arrives together with a false result, so the buffer is stored before the
    // result is tested; a loop that tested first would lose it.
    more = qIntReadTextLine(f, buffer);
    lines.push_back(buffer);
  }
  std::fclose(f);
  EXPECT_EQ(lines, (std::vector<std::string>{"one\n", "two", "three\n", "last-without-newline"}));

  // A line longer than the buffer continues as the next line.
  f = std::tmpfile();
  const std::string longLine(1500, 'x');
  std::fputs((longLine + "\n").c_str(), f);
  std::rewind(f);
  ASSERT_TRUE(qIntReadTextLine(f, buffer));
  // The buffer holds 1023 characters and the closing zero; the other 1500 - 1023 = 477 come with
  // the next call, along with the newline.
  EXPECT_EQ(std::strlen(buffer), 1023u);
  ASSERT_TRUE(qIntReadTextLine(f, buffer));
  EXPECT_EQ(std::string(buffer), std::string(477, 'x') + "\n");
  std::fclose(f);
}

// An undefined name between two percent signs becomes nothing, and a percent sign without a
// partner stays: "a%A%b%c" gives "a5b%c". A value that shrinks to nothing, as "%B%" does, still
// defines R as empty, whereas set with no value at all leaves the macro undefined.
TEST_F(InterpTest, MacrosSubstituteInArgumentsOnly) {
  Run("set A 5\nset EMPTY");
  const struct {
    const char* expr;
    const char* value;
  } cases[] = {
      {"%A%", "5"},     {"x%A%y", "x5y"},     {"%B%", ""}, {"50%", "50%"},
      {"%A%%A%", "55"}, {"a%A%b%c", "a5b%c"}, {"%%", ""},  {"pre%B%post", "prepost"},
  };
  for (const auto& c : cases) {
    Run(std::string("set R ") + c.expr);
    EXPECT_EQ(Macro("R"), c.value) << c.expr;
  }
  EXPECT_EQ(Macro("EMPTY"), "<undefined>");  // set without a value defines nothing
  // The macro's name is substituted too, and the keyword never is.
  Run("set N%A% yes");
  EXPECT_EQ(Macro("N5"), "yes");
  // Echo prints its words as written, keyword included, with a blank after each and no macro
  // replaced.
  testing::internal::CaptureStdout();
  Run("Echo %A% and x%A%y");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Echo %A% and x%A%y \n");
}

// With A true and B and C false, "A || B && C" is read as (A || B) && C and fails; the usual
// precedence would make it true. A missing name counts as not true, so a bare ifdef skips its
// block and a bare ifndef runs it.
TEST_F(InterpTest, ConditionsReadLeftToRightWithoutPrecedence) {
  const struct {
    const char* condition;
    bool runs;
  } cases[] = {
      {"ifdef A", true},
      {"ifdef", false},
      {"ifdef Undefined", false},
      {"ifdef T", false},  // only the exact value TRUE counts
      {"ifdef A || B && C", false},
      {"ifdef C && B || A", true},
      {"ifdef B || A", true},
      {"ifdef A && B", false},
      {"ifdef A junk B", true},  // another operator ends the evaluation
      {"ifndef A", false},
      {"ifndef B", true},
      {"ifndef", true},
  };
  for (const auto& c : cases) {
    // Drops HIT from the case before, which would otherwise make a skipped block look as if it had
    // run.
    interp.Clear();
    Run("set A TRUE\nset B FALSE\nset C FALSE\nset T true");
    Run(std::string(c.condition) + "\nset HIT yes\nendif");
    EXPECT_EQ(Macro("HIT"), c.runs ? "yes" : "<undefined>") << c.condition;
    EXPECT_EQ(interp.SkipDepth(), 0);
  }
}

// While a block is skipped, a further ifdef is passed over without being counted. The first endif
// therefore ends the skip, AFTER is set although one more endif follows, and that second endif
// does nothing.
TEST_F(InterpTest, SkippedBlocksDoNotNest) {
  Run("endif\nendif");  // outside a skipped block: nothing
  EXPECT_EQ(interp.SkipDepth(), 0);
  EXPECT_EQ(interp.ProcessLine("ifdef X"), 1);
  EXPECT_EQ(interp.ProcessLine("ifdef Y"), 1);
  EXPECT_EQ(interp.ProcessLine("set INNER 1"), 1);
  EXPECT_EQ(interp.ProcessLine("Quit"), 1);   // skipped like any other line
  EXPECT_EQ(interp.ProcessLine("endif"), 1);  // the first endif ends the skip
  Run("set AFTER 1\nendif\nset LAST 1");
  EXPECT_EQ(Macro("INNER"), "<undefined>");
  EXPECT_EQ(Macro("AFTER"), "1");
  EXPECT_EQ(Macro("LAST"), "1");
  EXPECT_EQ(interp.SkipDepth(), 0);
}

// ORDER grows from "a" to "ab" in the inner script, whose Quit drops the X line, and then to "abc"
// and "abcd" in the outer one. The word after the sourced path is ignored, and the last line runs
// even without a newline.
TEST_F(InterpTest, SourceResumesTheOuterScriptAndQuitEndsOnlyItsFile) {
  const std::string inner = Script("m1/inner.vs", "set ORDER %ORDER%b\nQuit\nset ORDER %ORDER%X\n");
  const std::string outer = Script(
      "m1/outer.vs", "set ORDER a\nsource " + inner + " ignored\nset ORDER %ORDER%c\nset ORDER %ORDER%d");
  EXPECT_EQ(interp.RunFile(Abs(outer).c_str()), 1);
  EXPECT_EQ(Macro("ORDER"), "abcd");
  EXPECT_EQ(interp.FilesRead(), 2);
  EXPECT_EQ(interp.SourceDepth(), 0);
  EXPECT_TRUE(Printed().empty());
  // Quit in the outermost script ends it.
  const std::string quits = Script("q.vs", "set Q 1\nQuit\nset Q 2\n");
  EXPECT_EQ(interp.RunFile(Abs(quits).c_str()), 1);
  EXPECT_EQ(Macro("Q"), "1");
  EXPECT_EQ(interp.RunFile(Abs("../data/missing.vs").c_str()), 0);
  EXPECT_TRUE(Printed().empty());  // a missing script gives no message
}

// The host opens and closes the stream itself. Once RunStream has returned, the interpreter must
// not hold on to it, or the source line below would go back to a closed file after the inner
// script.
TEST_F(InterpTest, AStreamRunByTheHostIsNotKeptAfterItsRun) {
  const std::string inner = Script("inner.vs", "set IN 1\n");
  std::FILE* f = std::tmpfile();
  std::fputs("set A 1\n", f);
  std::rewind(f);
  EXPECT_EQ(interp.RunStream(f, 0), 1);
  std::fclose(f);
  EXPECT_EQ(interp.ProcessLine(("source " + inner).c_str()), 1);  // must not return to f
  EXPECT_EQ(Macro("IN"), "1");
  EXPECT_EQ(interp.SourceDepth(), 0);
  EXPECT_EQ(interp.RunStream(nullptr, 0), 0);
}

TEST_F(InterpTest, SourceNestingIsCapped) {
  const std::string self = Script("self.vs", "set N x%N%\nsource ../data/self.vs\n");
  EXPECT_EQ(interp.RunFile(Abs(self).c_str()), 1);
  // Each run adds one x: the outermost run and the 32 nested ones give 33. Only the deepest level
  // is refused, so there is a single message.
  EXPECT_EQ(Macro("N"), std::string(1 + QINT_MAX_SOURCE_DEPTH, 'x'));
  ASSERT_EQ(Printed().size(), 1u);
  EXPECT_EQ(Printed()[0], "source ../data/self.vs FAILED: scripts nested more than 32 deep");
  EXPECT_EQ(interp.SourceDepth(), 0);

  // Sourcing itself twice would double the work at every level: the runs are counted too.
  Printed().clear();
  const std::string twice =
      Script("twice.vs", "set R x%R%\nsource ../data/twice.vs\nsource ../data/twice.vs\n");
  EXPECT_EQ(interp.RunFile(Abs(twice).c_str()), 1);
  // The depth cap alone would still let the number of runs double at each of 32 levels. The
  // outermost run is not counted, hence 1 + 1024 letters.
  EXPECT_EQ(Macro("R").size(), 1u + QINT_MAX_SOURCE_RUNS);
  ASSERT_FALSE(Printed().empty());
  EXPECT_EQ(Printed().back(), "source ../data/twice.vs FAILED: more than 1024 scripts sourced in one run");
  // The count starts again with the next outermost run.
  Printed().clear();
  EXPECT_EQ(interp.RunFile(Abs(self).c_str()), 1);
  EXPECT_EQ(Printed().size(), 1u);
}

// The paths leave the data folder directly, by entering it and stepping out again, and in the same
// way with backslashes. Comparing only the start of the path would let the last two through, so it
// must be resolved before it is compared with the allowed folder.
TEST_F(InterpTest, SourcedPathsStayInsideTheDataFolders) {
  std::filesystem::create_directories(tmp.str() + "/secret");
  std::ofstream(tmp.str() + "/secret/s.vs") << "set LEAK 1\n";
  for (const char* path : {"../secret/s.vs", "../data/../secret/s.vs", "..\\data\\..\\secret\\s.vs"}) {
    Printed().clear();
    Run(std::string("source ") + path);
    ASSERT_EQ(Printed().size(), 1u) << path;
    EXPECT_EQ(Printed()[0], std::string("source ") + path + " FAILED: path outside the game's data folders");
  }
  Run("source " + tmp.str() + "/secret/s.vs");
  EXPECT_EQ(Macro("LEAK"), "<undefined>");
  // Neither the relative paths nor the absolute one got as far as being read.
  EXPECT_EQ(interp.FilesRead(), 0);
  // Windows-style names with other letter case reach the same data file.
  Script("M1/Inc.vs", "set INC 1\n");
  Run("source ..\\DATA\\m1\\inc.VS");
  EXPECT_EQ(Macro("INC"), "1");
}

// Logs the hook calls in order instead of passing them to the base class, so a test can compare
// the whole sequence with what it expects.
class CountingHost : public CQInterpreter {
 public:
  CountingHost() : CQInterpreter("", "") {}
  int32 PreKeyword(const char* keyword) override {
    calls.push_back(std::string("pre ") + keyword);
    // Zero means the keyword is done: the log shows no post call for "Mine".
    if (std::strcmp(keyword, "Mine") == 0) return 0;  // the host's own keyword
    return 1;                                         // others: no count, so no BadCommand
  }
  int32 PostKeyword(const char* keyword) override {
    // The argument cursor is back at the first argument, whatever the keyword read.
    const char* first = NextArg();
    calls.push_back(std::string("post ") + keyword + (first ? std::string(" ") + first : ""));
    return 1;
  }
  int32 OnError(const char* keyword) override {
    calls.push_back(std::string("error ") + keyword);
    return 0;
  }
  std::vector<std::string> calls;
};

// With the base hooks a keyword outside the table leaves a count of 3, and that is when BadCommand
// is printed; a keyword in the table leaves 2. In "  ,Foo" the comma closes an empty keyword and
// Foo becomes an argument. The report repeats the line as it was written.
TEST_F(InterpTest, BadCommandOnlyForWordsOutsideTheTableWithTheBaseHooks) {
  const struct {
    const char* line;
    int32 unhandled;
    const char* bad;  // the keyword of the BadCommand report, or null
  } cases[] = {
      {"Foo 1 2", 3, "Foo"},          {"Verbose on", 2, nullptr}, {"Ignore this line", 2, nullptr},
      {"SEQSomething 1", 2, nullptr}, {"  ,Foo", 3, ""},  // an empty keyword is outside the table
  };
  for (const auto& c : cases) {
    Printed().clear();
    interp.ProcessLine(c.line);
    EXPECT_EQ(interp.Unhandled(), c.unhandled) << c.line;
    if (c.bad) {
      ASSERT_EQ(Printed().size(), 1u) << c.line;
      EXPECT_EQ(Printed()[0], std::string("BadCommand (") + c.bad + "): " + c.line);
    } else {
      EXPECT_TRUE(Printed().empty()) << c.line;
    }
  }
  EXPECT_EQ(interp.Verbose(), 1);

  CountingHost host;
  host.SetPrintCallback(itest::RecordPrint);
  Printed().clear();
  host.ProcessLine("Mine 1");
  host.ProcessLine("Foo 1 2");
  host.ProcessLine("set X 1");  // directives never reach the hooks
  host.ProcessLine("Verbose on");
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"pre Mine", "pre Foo", "post Foo 1", "pre Verbose", "post Verbose on"}));
  // Foo is outside the table here too, but the host's own hooks keep the count below the one that
  // prints BadCommand.
  EXPECT_TRUE(Printed().empty());
  host.ProcessLine("source ../outside.vs");
  EXPECT_EQ(host.calls.back(), "error source");

  // An error on the last line of a sourced file reaches OnError for the source line too.
  const std::string failing = Script("failing.vs", "set Y 1\nsource ../outside.vs\n");
  host.calls.clear();
  host.ProcessLine(("source " + failing).c_str());
  EXPECT_EQ(host.calls, (std::vector<std::string>{"error source", "error source"}));
}

// CheckArgs looks at the line being processed, so the calls are made from a hook while
// "WindowBuffer 3", with its one argument, is running. Class 0 asks for no node, so a null one
// passes there and only the argument count matters.
TEST_F(InterpTest, CheckArgsReportsAndRefuses) {
  vwNode camera{};
  std::strcpy(camera.description, "cam1");
  camera.classType = vwCLASS_CAMERA;
  std::vector<BOOL> results;
  itest::HookHost host;
  host.SetPrintCallback(itest::RecordPrint);
  host.hook = [&](CQInterpreter& in) {
    results.push_back(in.CheckArgs(1, vwCLASS_WINDOW, nullptr));
    results.push_back(in.CheckArgs(1, vwCLASS_WINDOW, &camera));
    results.push_back(in.CheckArgs(2, 0, nullptr));
    results.push_back(in.CheckArgs(1, 0, nullptr));
    results.push_back(in.CheckArgs(1, vwCLASS_CAMERA, &camera));
    // A wrong node and too few arguments: both are reported.
    results.push_back(in.CheckArgs(2, vwCLASS_WINDOW, &camera));
    EXPECT_EQ(in.ErrorFlag(), 1);
  };
  host.ProcessLine("WindowBuffer 3");
  // The six calls give five messages: one for each of the first three, none for the two that pass,
  // and two for the last, which fails on both the node and the count.
  EXPECT_EQ(results, (std::vector<BOOL>{FALSE, FALSE, FALSE, TRUE, TRUE, FALSE}));
  EXPECT_EQ(Printed(), (std::vector<std::string>{
                           "Interp: keyword [WindowBuffer] has NULL node to work with",
                           "Interp: keyword [WindowBuffer] has node [cam1] of class=1, expected=3",
                           "Interp: keyword [WindowBuffer] requires (2) args, found (1) args",
                           "Interp: keyword [WindowBuffer] has node [cam1] of class=1, expected=3",
                           "Interp: keyword [WindowBuffer] requires (2) args, found (1) args",
                       }));
}

// The interpreter writes through the pointers it is given, so the variables must outlive their use
// by the script. A string is registered by the address of its char pointer; var refuses to change
// it and prints the value it has. An unknown type, such as 7, is not registered, so who lists
// three variables.
TEST_F(InterpTest, HostVariablesAndWho) {
  int32 speed = 1;
  float gravity = 0.0f;
  char text[] = "hello";
  char* name = text;
  ASSERT_EQ(interp.AddVariable("speed", QINT_VAR_INT, &speed), 1);
  ASSERT_EQ(interp.AddVariable("gravity", QINT_VAR_FLOAT, &gravity), 1);
  ASSERT_EQ(interp.AddVariable("name", QINT_VAR_STRING, &name), 1);
  EXPECT_EQ(interp.AddVariable("bad", 7, &speed), 0);
  Run("var speed = 42\nvar gravity set -9.5\nvar name = x\nvar speed to 7");
  // Unhandled() speaks of the latest line, so it is read before the next Run. The refused line
  // also leaves speed at 42 rather than 7.
  EXPECT_EQ(interp.Unhandled(), 1);  // neither "set" nor "=": the line is not understood
  Run("var missing = 1");
  EXPECT_EQ(speed, 42);
  EXPECT_FLOAT_EQ(gravity, -9.5f);
  EXPECT_EQ(Printed(), (std::vector<std::string>{
                           "speed = (int) 42",
                           "gravity = (float) -9.500000",
                           "Can't modify string variables (yet!)",
                           "name = (char*)\"hello\"",
                           "Can't find variable ( missing )",
                       }));
  Printed().clear();
  Run("set A 1\nwho");
  EXPECT_EQ(Printed(),
            (std::vector<std::string>{"1 Macros", "           A: 1", "3 Variables", "speed = (int) 42",
                                      "gravity = (float) -9.500000", "name = (char*)\"hello\""}));
}

// Reads the arguments in a fixed order from inside the first hook, the point at which the line's
// argument cursor is available, and returns 0 so that the made-up keyword counts as handled.
class ReaderHost : public CQInterpreter {
 public:
  ReaderHost() : CQInterpreter("", "") {}
  int32 PreKeyword(const char*) override {
    for (int i = 0; i < 4; ++i) bools.push_back(GetBoolArg());
    for (int i = 0; i < 3; ++i) ints.push_back(GetIntArg());
    for (int i = 0; i < 3; ++i) floats.push_back(GetFloatArg());
    // The line has 4 + 3 + 3 = 10 arguments, all used by now, so these reads go past the end and
    // must give null or zero.
    missing = NextArg() == nullptr && GetIntArg() == 0 && GetFloatArg() == 0.0f && GetBoolArg() == 0;
    args = ArgCount();
    return 0;
  }
  std::vector<int32> bools, ints;
  std::vector<float> floats;
  bool missing = false;
  int32 args = 0;
};

TEST(InterpArguments, ReadersConvertAndGiveZeroWhenMissing) {
  ReaderHost host;
  host.ProcessLine("K ON True yes 1 -12 99999999999 7x 2.5 1e60 -1e60");
  // "ON" and "True" count as true whatever their letter case, while "yes" and "1" do not.
  EXPECT_EQ(host.bools, (std::vector<int32>{1, 1, 0, 0}));
  // A number too large for 32 bits stops at the maximum, and "7x" is read up to the first
  // character that is no digit. Floats out of range become infinite with their sign kept.
  EXPECT_EQ(host.ints, (std::vector<int32>{-12, INT32_MAX, 7}));
  ASSERT_EQ(host.floats.size(), 3u);
  EXPECT_EQ(host.floats[0], 2.5f);
  EXPECT_TRUE(std::isinf(host.floats[1]) && host.floats[1] > 0);
  EXPECT_TRUE(std::isinf(host.floats[2]) && host.floats[2] < 0);
  EXPECT_TRUE(host.missing);
  EXPECT_EQ(host.args, 10);
}

TEST_F(InterpTest, MkdirMakesFoldersOnlyInsideTheGameFolders) {
  Run("mkdir ../data/saves\nmkdir ../data/saves");
  EXPECT_TRUE(std::filesystem::is_directory(data() + "/saves"));
  EXPECT_TRUE(Printed().empty());  // an existing folder is no failure
  Run("mkdir ../elsewhere\nmkdir ../data/no/parent");
  EXPECT_FALSE(std::filesystem::exists(tmp.str() + "/elsewhere"));
  ASSERT_EQ(Printed().size(), 2u);
  // 13 is EACCES, given for a path outside the allowed folders; 2 is ENOENT, because mkdir makes
  // one folder and not the missing parents above it.
  EXPECT_EQ(Printed()[0], "mkdir ../elsewhere FAILED (errno == 13)");
  EXPECT_EQ(Printed()[1], "mkdir ../data/no/parent FAILED (errno == 2)");
}

}  // namespace
