// The registered keyword table: which keyword a line's first token selects, which lines are
// counted not understood, and the messages of the finding and printing keywords.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/engine/qInterp/keywords/keywords_fixture.h"

namespace {

using ktest::SceneScriptTest;

// Checks the keyword tables that the engine registers, first through the matcher alone and then by
// running script lines. The helper looks a token up in the registered tables and gives the chosen
// keyword's name, or null when none fits. The scene tests run lines one after another on the same
// interpreter, so the current node left by one run is where the next one starts. Messages go to
// the print list, the report list or standard output, and the checks look in the place that
// belongs to the keyword.
const char* Match(const char* token) {
  int32 count = 0;
  const qIntKeywordTable* const* tables = qIntKeywordTables(&count);
  const qIntKeyword* k = qIntMatchKeyword(tables, count, token);
  return k != nullptr ? k->name : nullptr;
}

TEST(SceneKeywordTable, NamesAreRegisteredOnce) {
  int32 count = 0;
  const qIntKeywordTable* const* tables = qIntKeywordTables(&count);
  std::set<std::string> names;
  int32 total = 0;
  for (int32 t = 0; t < count; ++t) {
    for (int32 i = 0; i < tables[t]->count; ++i, ++total) {
      // insert gives false in second when the set already holds the name, so a name registered
      // twice fails here and is shown.
      EXPECT_TRUE(names.insert(tables[t]->entries[i].name).second) << tables[t]->entries[i].name;
    }
  }
  // Without this floor an empty list of tables would pass, as the loops above would have nothing
  // to check.
  EXPECT_GT(total, 140);
}

TEST(SceneKeywordTable, LongestComparisonSelectsTheKeyword) {
  // Several keywords can fit one token. WorldPartitionInclusionTolerance also begins with
  // WorldPartition, but the longer comparison wins, while WorldPartitionX is left with the shorter
  // keyword.
  const struct {
    const char* token;
    const char* keyword;  // null: none
  } cases[] = {
      {"CameraSetHorizonXZ", "CameraSetHorizonXZ"},
      {"CameraSetHorizonX", "CameraSetHorizon"},
      {"CountCameraNodes", "CountCameraNodes"},
      {"CountCameraNodX", "CountCameraNodes"},  // 14 characters compared
      {"CountCameraNoX", nullptr},
      {"AddChildren", "AddChild"},
      {"Object3DAddChild", "Object3DAddChild"},
      {"SEQAddChild", "SEQAddChild"},
      {"LODAddChild", "LODAddChild"},
      {"WorldPartitionInclusionTolerance", "WorldPartitionInclusionTolerance"},
      {"WorldPartitionX", "WorldPartition"},
      {"WorldSetFogRange", "WorldSetFogRange"},
      {"WorldSetFogRangeNear", "WorldSetFogRangeNear"},
      {"WorldSetFogRangeX", nullptr},  // exact keywords compare their end
      {"LightSetSaturated", "LightSetSaturated"},
      {"LightSetSaturatedX", nullptr},
      {"Object3DSetScrollAlways", "Object3DSetScrollAlways"},
      {"Object3DSetScrollX", "Object3DSetScroll"},
      {"Object3DSetOpacityIsSet", "Object3DSetOpacityIsSet"},
      {"Object3DSetTextureWorldTexturesPerMetXY", "Object3DSetTextureWorldTexturesPerMeter"},
      {"SetPerspectiveInversXYZ", "SetPerspectiveInverseZTolerance"},  // 20 characters
      {"SetPerspectiveTextureFarZ", "SetPerspectiveTextureFarZ"},
      {"CameraSetNearClip", "CameraSetNearClip"},
      {"CameraSetNearFarClip", "CameraSetNearFarClip"},
      {"Echo", "Echo"},
      {"PrintTree", "PrintTree"},
      {"newworld", nullptr},  // letter case counts
  };
  // EXPECT_STREQ takes two null pointers as equal and null against a text as different, so the
  // null rows prove that nothing was selected.
  for (const auto& c : cases) EXPECT_STREQ(Match(c.token), c.keyword) << c.token;
}

TEST_F(SceneScriptTest, UnknownLinesAreCountedExceptIAndSeqLines) {
  const struct {
    const char* line;
    int32 counted;
  } cases[] = {
      {"Ignore this line", 0},
      {"Foo 1", 1},
      {"SEQSomethingElse 3", 0},
      {"LightSetSaturatedX on", 1},
      {"WorldSetFogRangeX 1 2", 1},
      {"NewNode plain", 0},
  };
  for (const auto& c : cases) {
    // The print list is kept from line to line. Without the clearing, the BadCommand of "Foo 1"
    // would still be found when the SEQ line after it is checked.
    itest::Printed().clear();
    interp.ProcessLine(c.line);
    // The base hooks count every line twice; a third count from the dispatcher is a BadCommand.
    EXPECT_EQ(interp.Unhandled(), 2 + c.counted) << c.line;
    EXPECT_EQ(Printed("BadCommand"), c.counted != 0) << c.line;
  }
}

TEST_F(SceneScriptTest, MissingNodesLeaveNothingCurrentAndReport) {
  Run("NewObject3D\n");  // no name: an undescribed node, still current
  ASSERT_NE(interp.CurrentNode(), nullptr);
  EXPECT_STREQ(interp.CurrentNode()->description, "Default_node_name");

  // A failed search raises the error flag and also leaves no current node. Object3DTranslate then
  // runs without a node and does not bring one into being.
  Run("FindNode nowhere\n");
  EXPECT_EQ(interp.ErrorFlag(), 1);
  Run("Object3DTranslate 1 2 3\n");
  EXPECT_EQ(interp.CurrentNode(), nullptr);
  EXPECT_TRUE(Printed("FindNode nowhere: FAILED"));

  Run("AddChild a\n");
  EXPECT_TRUE(Printed("AddChild a FAILED because current node is NULL"));
  // AddChildren reaches the AddChild keyword by its prefix, and the message repeats the word as
  // the script wrote it. The failure leaves parent current, which is why the next report names it.
  Run("NewNode parent\nAddChildren lost\n");
  EXPECT_TRUE(Printed("AddChildren lost FAILED because node [lost] wasn't found"));
  Run("Object3DAddChild lost\n");
  EXPECT_TRUE(Reported("interp: Object3DAddChild (parent, lost) --> NULL NODE"));
  // The failed FindNode is there to clear the current node for the two lines after it.
  Run("FindNode nowhere\nLightSetSaturated on\nObject3DSetScroll on 1 2\n");
  EXPECT_TRUE(Printed("LightSetSaturated Failed: no current node"));
  EXPECT_TRUE(Printed("Object3DSetScroll ON 1.0 2.0 Failed: current_node is NULL"));
  // Keywords that check their node refuse the line with the interpreter's message.
  Run("WorldSetFogRange 1 2\n");
  EXPECT_TRUE(Printed("keyword [WorldSetFogRange] has NULL node"));
}

TEST_F(SceneScriptTest, PrintsOfCountsTranslationsAndFog) {
  testing::internal::CaptureStdout();
  // CountCameraNodX selects CountCameraNodes by its first 14 characters. PrintNodeCount compares
  // only part of a name: "box" counts box1 and box2 but not other.
  Run("NewCamera c1\nNewCamera c2\nCountCameraNodX\nNewNode box1\nNewNode box2\nNewNode other\n"
      "PrintNodeCount box\nNewWorld w\nWorldSetFogState sideways\nFreeNode other\n");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("# of nodes in camera list = 2\n"), std::string::npos);
  EXPECT_NE(out.find("Node count for box = 2\n"), std::string::npos);
  EXPECT_NE(out.find("Did not understand: sideways\n"), std::string::npos);
  EXPECT_NE(out.find("Unrecognized node class = 0\n"), std::string::npos);
  EXPECT_NE(out.find("   Error freeing node other\n"), std::string::npos);
  // Starting at -1 shows that the getter really wrote the 0; the word "sideways" was not
  // understood and turned no fog on.
  int32 fog = -1;
  vwWorldGetFogState(Node("w"), &fog);
  EXPECT_EQ(fog, 0);

  // The world w is still current from the run before. Its range becomes 5 to 50, then the Near
  // keyword replaces the first value alone, which gives 7 and 50.
  Run("WorldSetFogRange 5 50\nWorldSetFogRangeNear 7\nWorldGetFogRange\n"
      "NewObject3D o\nObject3DTranslate 1 2.5 -3\nObject3DGetTranslate\n"
      "FindNode c1\nCameraTranslate 4 5 6\nCameraGetTranslate\n");
  EXPECT_TRUE(Printed("Fog Range: [w] [ 7.00, 50.00 ]"));
  EXPECT_TRUE(Printed("o --> ( 1.00 2.50 -3.00 )"));
  EXPECT_TRUE(Printed("c1 --> ( 4.00 5.00 6.00 )"));
  EXPECT_EQ(interp.ErrorFlag(), 0);
}

}  // namespace

namespace {

TEST_F(SceneScriptTest, AnimationFileNameKeepsAtMost128Characters) {
  const std::string longest(128, 'a');
  Run("AnimSetQBDFile ..\\data\\m1\\anims.qbd\n");
  EXPECT_STREQ(qEffAnimFileName(), "..\\data\\m1\\anims.qbd");
  Run("AnimSetQBDFile " + longest + "\n");
  EXPECT_EQ(qEffAnimFileName(), longest);
  // With 129 characters the name is refused and reported, and the 128-character name set before it
  // stays.
  Run("AnimSetQBDFile " + longest + "b\n");
  EXPECT_EQ(qEffAnimFileName(), longest);
  EXPECT_TRUE(Reported("Animation QBD filename too long"));
  // The debug frame is the one after the current count: 41 gives 42.
  qVidFrameCount = 41;
  Run("AnimSetDebugFrame\n");
  EXPECT_EQ(qEffAnimDebugFrame(), 42);
  // The fixture's TearDown does not shut the effects down, so the test does it, which also clears
  // the file name.
  qEffShutdown();
  EXPECT_STREQ(qEffAnimFileName(), "");
}

}  // namespace
