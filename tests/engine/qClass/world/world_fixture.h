// A started node array and save registry with recorded reports and the recording sound
// stand-in, plus builders for worlds with a grid and for boxed nodes.
#pragma once

#include "save/qsave.h"
#include "sound_double.h"
#include "tests/engine/qClass/scene_fixture.h"

namespace world {

class WorldTest : public scene::SceneTest {
 protected:
  void SetUp() override {
    snd::Reset();
    qSaveInit();  // before the node array, which registers the "VWWorld" handler
    scene::SceneTest::SetUp();
  }
  void TearDown() override {
    scene::SceneTest::TearDown();
    qSaveShutdown();
  }

  // A world from (0, 0) over `extentX` x `extentZ` (z negative) cut into cells.
  static vwNode* GridWorld(float extentX, float extentZ, float cellX, float cellZ) {
    vwNode* w = vwWorldNew();
    EXPECT_NE(w, nullptr);
    vwWorldSetOrigin(w, 0.0f, 0.0f);
    vwWorldSetExtents(w, extentX, extentZ);
    EXPECT_EQ(vwWorldSetPartition(w, cellX, cellZ), 0);
    return w;
  }
  static vwWorldData* Data(vwNode* w) { return static_cast<vwWorldData*>(w->classData); }

  // An object3d whose own box runs from a to b (as its model's box would).
  static vwNode* BoxNode(Vec3 a, Vec3 b) {
    vwNode* n = vwObject3DNew();
    EXPECT_NE(n, nullptr);
    n->graphicsBBox = qMthBox{a, b};
    n->flags |= vwNF_GRAPHICS_BBOX_VALID;
    vwNodeComputeBBox(n);
    return n;
  }
  static bool InCell(vwNode* world, vwNode* node, int32 column, int32 row) {
    vwAreaPartition* cell = vwWorldGetCell(world, column, row);
    if (!cell || node->cellColumn != column || node->cellRow != row) return false;
    for (int32 i = 0; i < cell->nodeCount; i++) {
      if (cell->nodes[i] == node) return true;
    }
    return false;
  }
  static bool InChildList(vwNode* world, vwNode* node) {
    for (int32 i = 0; i < world->childCount; i++) {
      if (world->children[i] == node) return node->cellColumn == -1 && node->cellRow == -1;
    }
    return false;
  }
};

}  // namespace world
