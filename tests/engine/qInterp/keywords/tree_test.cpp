// Subtree keywords and world database files written and read by scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/qInterp/keywords/keywords_fixture.h"

namespace {

using ktest::SceneScriptTest;
namespace fs = std::filesystem;

// Runs scripts that search, unlink and delete parts of a node tree, and scripts that save a world
// to a file and load it again. The first test hangs arm and leg below root and hand below arm,
// then moves the current node about, as FindSubNode and DeleteChild work from it. The second
// empties the node and model arrays between writing and reading, so the hut it finds at the end
// must come from the file.
TEST_F(SceneScriptTest, SubtreeKeywordsFindAndDeleteBelowTheCurrentNode) {
  Run("NewObject3D root\nNewObject3D arm\nNewObject3D hand\nNewObject3D leg\n"
      "FindNode arm\nAddChild hand\nFindNode root\nAddChild arm\nAddChild leg\n");
  // The hand is two levels below root, so the search has to go deeper than the direct children.
  Run("FindNode root\nFindSubNode hand\n");
  EXPECT_EQ(interp.CurrentNode(), Node("hand"));
  Run("FindSubNode arm\n");  // not below hand
  EXPECT_EQ(interp.CurrentNode(), nullptr);
  EXPECT_TRUE(Printed("FindSubNode arm: FAILED"));

  Run("FindNode root\nDeleteChild leg\n");
  EXPECT_EQ(Node("root")->childCount, 1);
  // DeleteChild takes away the link but not the node. The leg is then outside the tree, which is
  // why it outlives DeleteTree below.
  EXPECT_EQ(Node("leg")->parentCount, 0);
  Run("DeleteChild nobody\n");
  EXPECT_TRUE(Reported("interp: DeleteChild (root, nobody) --> NULL NODE"));

  Run("DeleteTree root\n");
  EXPECT_EQ(Node("root"), nullptr);
  EXPECT_EQ(Node("hand"), nullptr);
  EXPECT_EQ(interp.CurrentNode(), nullptr);  // the deleted root was current
  EXPECT_NE(Node("leg"), nullptr);
  Run("DeleteTree root\n");
  EXPECT_TRUE(Reported("interp: DeleteTree (root) --> NULL NODE"));
}

TEST_F(SceneScriptTest, WorldFileIsWrittenOnlyInsideTheDataFoldersAndReadBack) {
  Run("NewWorld land\nWorldExtents 100 -100\nWorldPartition 50 -50\nModelNew hut\n"
      "ModelPolygonBegin\nModelPolygonVertex 0 0 0\nModelPolygonVertex 1 0 0\nModelPolygonVertex 0 1 0\n"
      "ModelPolygonEnd\nObject3DTranslate 10 0 -10\nFindNode land\nAddChild hut\n");
  const struct {
    const char* path;
    const char* written;  // below the temporary tree, null when refused
  } cases[] = {
      {"../world.qbd", nullptr},
      {"..\\data\\..\\world.qbd", nullptr},
      {"/tmp/world.qbd", nullptr},
      {"..\\data\\world.qbd", "data/world.qbd"},
  };
  for (const auto& c : cases) {
    itest::Printed().clear();
    Run(std::string("VexalWriteQBDFile ") + c.path + "\n");
    EXPECT_EQ(Printed("FAILED: path outside"), c.written == nullptr) << c.path;
    if (c.written != nullptr) {
      EXPECT_TRUE(fs::exists(tmp.path() / c.written)) << c.path;
    }
  }
  // Both refused paths that begin with ".." would have ended at this place.
  EXPECT_FALSE(fs::exists(tmp.path() / "world.qbd"));

  // A new mission: empty arrays, the scene comes back from the file.
  qIntKwForgetModels();
  // Nodes go before the model buffers, as in TearDown, and both arrays are made anew because the
  // reader has to fill them.
  vClsShutdown();
  vModFreeBuffers();
  ASSERT_EQ(vwNodeArrayInit(), 0);
  ASSERT_EQ(vModAllocateBuffers(), 0);
  itest::Printed().clear();
  Run("VexalReadQBDFile ../world.qbd\n");
  EXPECT_TRUE(Printed("FAILED: path outside"));
  Run("VexalReadQBDFile ..\\data\\missing.qbd\n");
  // An allowed path with no file behind it fails with a message other than that of a refused path.
  EXPECT_TRUE(Printed("VexalReadQBDFile ..\\data\\missing.qbd FAILED"));
  Run("VexalReadQBDFile ..\\data\\world.qbd\n");
  EXPECT_EQ(interp.ErrorFlag(), 0);
  ASSERT_NE(Node("hut"), nullptr);
  ASSERT_NE(ModelOf("hut"), nullptr);
  EXPECT_EQ(ModelOf("hut")->polyCount, 1);
  EXPECT_TRUE(vwNodeHasAncestor(Node("hut"), Node("land")));
}

}  // namespace
