// Keyword matching (longest comparison wins, first-n and exact keywords, letter case) and the
// keywords that act on the interpreter itself.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qClass/cls_node.h"
#include "qReader/qreader.h"
#include "tests/engine/qInterp/interp_fixture.h"

namespace {

using itest::InterpTest;
using itest::Printed;

// Checks the matcher on a small table made by hand, then the keywords that act on the interpreter
// itself: echo, Verbose, PrintTree and the reader's path. The empty handler only fills the table's
// entries, as that test compares names and runs no keyword. The other tests run lines through
// interp and read the result from its state, the print list or captured standard output.
void Nothing(CQInterpreter&) {}

TEST(InterpKeywords, LongestComparisonWins) {
  // A prefix entry compares the whole keyword, a first-n entry the number of characters beside it,
  // and an exact entry the end of the token as well. Order does not decide: CameraSetHorizon
  // stands first, yet CameraSetHorizonXZ selects the longer entry.
  static const qIntKeyword kWords[] = {
      {"CameraSetHorizon", QINT_MATCH_PREFIX, 0, Nothing},
      {"CameraSetHorizonXZ", QINT_MATCH_PREFIX, 0, Nothing},
      {"CountCameraNodes", QINT_MATCH_FIRST, 14, Nothing},
      {"LightSetSaturated", QINT_MATCH_EXACT, 0, Nothing},
      {"LightSet", QINT_MATCH_PREFIX, 0, Nothing},
      {"AddChild", QINT_MATCH_PREFIX, 0, Nothing},
      {"Object3DSetTextureWorldTexturesPerMeter", QINT_MATCH_FIRST, 37, Nothing},
      {"Object3DSet", QINT_MATCH_PREFIX, 0, Nothing},
  };
  // The 8 must follow the number of entries above: a smaller one hides the last keywords, a larger
  // one reads past the array.
  static const qIntKeywordTable kTable = {kWords, 8, nullptr};
  static const qIntKeywordTable kEmpty = {nullptr, 0, nullptr};
  // The empty table comes first, so the matcher has to pass over it to find anything.
  const qIntKeywordTable* const tables[] = {&kEmpty, &kTable};
  // The token ending in "PerMe" has 36 characters, one short of the 37 compared, and so falls back
  // to Object3DSet.
  const struct {
    const char* token;
    const char* match;  // null: none
  } cases[] = {
      {"CameraSetHorizonXZ", "CameraSetHorizonXZ"},
      {"CameraSetHorizonX", "CameraSetHorizon"},
      {"CameraSetHorizon", "CameraSetHorizon"},
      {"CameraSetHoriz", nullptr},
      {"CountCameraNodes", "CountCameraNodes"},
      {"CountCameraNodX", "CountCameraNodes"},  // only 14 characters compared
      {"CountCameraNo", nullptr},
      {"LightSetSaturated", "LightSetSaturated"},
      {"LightSetSaturatedX", "LightSet"},  // exact keywords compare their end too
      {"AddChildren", "AddChild"},
      {"addchild", nullptr},  // letter case counts
      {"Object3DSetTextureWorldTexturesPerMetXYZ", "Object3DSetTextureWorldTexturesPerMeter"},
      {"Object3DSetTextureWorldTexturesPerMe", "Object3DSet"},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const qIntKeyword* k = qIntMatchKeyword(tables, 2, c.token);
    EXPECT_STREQ(k != nullptr ? k->name : nullptr, c.match) << c.token;
  }
}

TEST_F(InterpTest, EchoVerboseAndPrintTree) {
  interp.SetMacro("A", "5");
  testing::internal::CaptureStdout();
  // The line is printed with its first word and with %A% as written, although the macro is set;
  // the comma becomes a space.
  Run("echo %A%,x\nEchoes too");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "echo %A% x \nEchoes too \n");
  Run("Verbose TRUE");
  EXPECT_EQ(interp.Verbose(), 1);
  // Only the first of these two words switches it on: a 1 after TRUE turns it off again.
  Run("Verbose 1");
  EXPECT_EQ(interp.Verbose(), 0);

  Run("PrintTree");
  EXPECT_EQ(Printed(), (std::vector<std::string>{"No current node"}));
  vwNode root{}, a{}, b{}, leaf{};
  vwNode* rootKids[] = {&a, &b};
  vwNode* aKids[] = {&leaf};
  std::strcpy(root.description, "root");
  std::strcpy(a.description, "a");
  std::strcpy(b.description, "b");
  std::strcpy(leaf.description, "leaf");
  root.childCount = 2;
  root.children = rootKids;
  a.childCount = 1;
  a.children = aKids;
  interp.SetCurrentNode(&root);
  Printed().clear();
  Run("PrintTree\nPrintTreeX");  // exact keyword: the second line is not it
  // The indent starts at two spaces and grows by two a level. A child's own subtree is finished
  // before its next sibling, so leaf comes before b.
  EXPECT_EQ(Printed(), (std::vector<std::string>{"  root", "    a", "      leaf", "    b",
                                                 "BadCommand (PrintTreeX): PrintTreeX"}));
}

TEST_F(InterpTest, ReaderPathKeywords) {
  const std::string dirA = data() + "/a", dirB = data() + "/b";
  std::filesystem::create_directories(dirA);
  std::filesystem::create_directories(dirB);
  std::ofstream(dirA + "/one.qrd") << "x";
  std::ofstream(dirB + "/two.qrd") << "x";
  Run("RdrSetPath " + dirA + "\nRdrAddPath " + dirB);
  // The added folder is searched along with the first one, and the file name is joined on with a
  // backslash.
  EXPECT_EQ(qRdrFindFile("two.qrd", nullptr), dirB + "\\two.qrd");
  EXPECT_EQ(qRdrFindFile("one.qrd", nullptr), dirA + "\\one.qrd");
  Run("RdrSetPath " + dirB);
  EXPECT_TRUE(Printed().empty());
  // The reader's path lies outside interp, so it is cleared here for the tests that follow.
  qRdrShutdown();
}

}  // namespace
