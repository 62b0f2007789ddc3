// Cutting outlines out of terrain: the rebuilt models, the refined outline, keep-out refusals,
// applying and freeing results, and the feature node a cut leaves room for.
#include <algorithm>
#include <cstdlib>

#include "patch_fixture.h"

namespace {

using patchtest::Ground;
using patchtest::InsideOutline;
using patchtest::ModelArea;
using patchtest::Ngon;
using patchtest::OutlineArea;
using patchtest::PatchTest;
using patchtest::PolyVerts;
using patchtest::Reported;

std::vector<Vec3> Refined(const qGeoPatchClipResult* r) { return {r->outline, r->outline + r->outlineCount}; }

// Every vertex of the model lies on the terrain's plane.
void ExpectOnGround(const Model3D* m) {
  for (int32 i = 0; i < m->vertCount; ++i) {
    EXPECT_NEAR(m->verts[i].y, Ground(m->verts[i].x, m->verts[i].z), 2e-3f) << "vertex " << i;
  }
}

TEST_F(PatchTest, GridTerrainGetsItsHoleAndTheOutlineTakesItsHeights) {
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "terrain and rim wound clockwise" : "terrain and rim wound counter-clockwise");
    ResetResult();
    Model3D* old = Grid(0.0f, 0.0f, 10, 2.0f, false, clockwise);
    vwNode* terrain = Place(old, true, false);
    ASSERT_EQ(terrain->cellColumn, 0);
    // Heights 50: off the ground. The rim runs the other way round with the clockwise terrain.
    std::vector<Vec3> outline = Ngon(7, 10.3f, -9.7f, 4.3f);
    if (clockwise) std::reverse(outline.begin(), outline.end());
    const int32 usedBefore = vModModels.used;

    ASSERT_EQ(Cut(outline), 1);
    ASSERT_EQ(result_->entryCount, 1);
    const qGeoPatchEntry& e = result_->entries[0];
    EXPECT_EQ(e.cell, Cell());
    ASSERT_EQ(e.pairCount, 1);
    EXPECT_EQ(e.pairs[0].node, terrain);
    const Model3D* cut = e.pairs[0].model;
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(terrain->graphics, old) << "nothing changes before the result is applied";
    EXPECT_EQ(vModModels.used, usedBefore + 1);

    // The refined outline keeps every vertex in the caller's order, gains the crossings with the
    // grid lines and lies on the ground.
    const std::vector<Vec3> refined = Refined(result_);
    EXPECT_GT(refined.size(), outline.size());
    size_t next = 0;
    for (const Vec3& w : refined) {
      if (next < outline.size() && std::fabs(w.x - outline[next].x) < 1e-4f &&
          std::fabs(w.z - outline[next].z) < 1e-4f) {
        ++next;
      }
      EXPECT_NEAR(w.y, Ground(w.x, w.z), 2e-3f);
    }
    EXPECT_EQ(next, outline.size());
    EXPECT_NEAR(OutlineArea(refined), OutlineArea(outline), 1e-3);

    // The new model covers the grid less the hole, nothing of it inside the outline, every piece
    // facing like the terrain.
    EXPECT_NEAR(ModelArea(cut), 400.0 - OutlineArea(outline), 0.01);
    ExpectOnGround(cut);
    for (int32 k = 0; k < cut->polyCount; ++k) {
      Vec3 c{0, 0, 0};
      const std::vector<Vec3> p = PolyVerts(cut, k);
      for (const Vec3& v : p) c = Vec3{c.x + v.x / p.size(), 0, c.z + v.z / p.size()};
      EXPECT_EQ(InsideOutline(outline, c), -1) << "polygon " << k;
      EXPECT_EQ(patchtest::SignedAreaFromAbove(p) < 0, clockwise) << "polygon " << k;
    }

    // Applying puts the new model on and gives the old one back.
    EXPECT_EQ(qGeoApplyPatchClipResult(result_), 0);
    EXPECT_EQ(terrain->graphics, cut);
    EXPECT_EQ(vModModels.used, usedBefore);
    EXPECT_EQ(Cell()->decFeatureCount, clockwise ? 2 : 1);
    EXPECT_EQ(result_->entries[0].pairCount, 0);
    EXPECT_EQ(result_->entries[0].pairs, nullptr);
    vwNodeSetActive(terrain, 0);
  }
}

TEST_F(PatchTest, OutlineVertexSnapsOntoANearTerrainVertexOnly) {
  Place(Grid(0.0f, 0.0f, 10, 2.0f, false), true, false);
  struct Case {
    float d;
    bool snaps;
  } cases[] = {{0.05f, true}, {0.2f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    // Vertex 0 sits diagonally off the grid vertex (12, -8).
    std::vector<Vec3> outline = Ngon(7, 10.0f, -10.0f, std::sqrt(8.0f), M_PI / 4);
    outline[0] = Vec3{12.0f + c.d, 0.0f, -8.0f - c.d};
    ASSERT_EQ(Cut(outline), 1);
    const std::vector<Vec3> refined = Refined(result_);
    bool onVertex = false, offVertex = false;
    for (const Vec3& w : refined) {
      onVertex |= w.x == 12.0f && w.z == -8.0f && w.y == Ground(12.0f, -8.0f);
      offVertex |= std::fabs(w.x - outline[0].x) < 1e-5f && std::fabs(w.z - outline[0].z) < 1e-5f;
    }
    EXPECT_EQ(onVertex, c.snaps);
    EXPECT_EQ(offVertex, !c.snaps);
    std::free(result_->outline);
    result_->outline = nullptr;
  }
}

TEST_F(PatchTest, OutlineInsideOnePolygonGivesTheRingOfTriangles) {
  Model3D* old = Grid(2.0f, -2.0f, 1, 40.0f, false);  // one quad
  Place(old, true, false);
  const std::vector<Vec3> outline = Ngon(7, 20.0f, -20.0f, 6.0f);
  ASSERT_EQ(Cut(outline), 1);
  const Model3D* cut = result_->entries[0].pairs[0].model;
  EXPECT_EQ(cut->polyCount, 4 + 7);
  for (int32 k = 0; k < cut->polyCount; ++k) EXPECT_EQ(vModPolyVertCount(&cut->polys[k]), 3);
  EXPECT_NEAR(ModelArea(cut), 1600.0 - OutlineArea(outline), 0.01);
  ExpectOnGround(cut);
  ASSERT_EQ(result_->outlineCount, 7);
  for (const Vec3& w : Refined(result_)) EXPECT_NEAR(w.y, Ground(w.x, w.z), 2e-3f);
}

TEST_F(PatchTest, TerrainPiecesKeepTheParentsMaterialAndTexturedOnesItsMapping) {
  for (bool textured : {true, false}) {
    SCOPED_TRACE(textured);
    Model3D* old = Grid(0.0f, 0.0f, 10, 2.0f, textured);
    vwNode* terrain = Place(old, true, false);
    const vModMaterial* parentMaterial = old->polys[0].material;
    ASSERT_EQ(Cut(Ngon(7, 10.3f, -9.7f, 4.3f)), 1);
    const Model3D* cut = result_->entries[result_->entryCount - 1].pairs[0].model;
    for (int32 k = 0; k < cut->polyCount; ++k) {
      const vModPolygon& p = cut->polys[k];
      EXPECT_EQ(p.priority, 2);
      // Flat-coloured ground keeps its colour and surface type, not a debug colour.
      EXPECT_EQ(p.material, parentMaterial);
      if (textured) {
        ASSERT_NE(p.uv, nullptr);
        // The model store moves each polygon's coordinates by whole units and keeps them in
        // 1/256 steps; the mapping stays.
        const float step = 1.0f / 256;
        const Vec3& v0 = cut->verts[p.vertIdx[0]];
        const float su = p.uv[0] - v0.x / 8.0f, sv = p.uv[1] - v0.z / 8.0f;
        EXPECT_NEAR(su, std::round(su), step);
        EXPECT_NEAR(sv, std::round(sv), step);
        for (int32 i = 0; i < vModPolyVertCount(&p); ++i) {
          const Vec3& v = cut->verts[p.vertIdx[i]];
          EXPECT_NEAR(p.uv[2 * i], v.x / 8.0f + std::round(su), step);
          EXPECT_NEAR(p.uv[2 * i + 1], v.z / 8.0f + std::round(sv), step);
        }
      } else {
        EXPECT_EQ(p.uv, nullptr);
      }
    }
    std::free(result_->outline);
    result_->outline = nullptr;
    qGeoApplyPatchClipResult(result_);
    vwNodeSetActive(terrain, 0);
  }
}

TEST_F(PatchTest, KeepOutNodeTouchedByTheOutlineRefusesTheWholeCut) {
  Model3D* old = Grid(0.0f, 0.0f, 10, 2.0f, false);
  vwNode* terrain = Place(old, true, false);
  struct Case {
    const char* what;
    float x;  // the keep-out block's low x
    int32 expected;
  } cases[] = {{"overlapping", 12.0f, 0}, {"clear of the outline", 30.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model3D* block = vModNewModel();
    const Vec3 q[4] = {{c.x, 5, -12}, {c.x, 5, -16}, {c.x + 4, 5, -16}, {c.x + 4, 5, -12}};
    ASSERT_NE(qGeoAddFeaturePolygon(block, 4, q, patchtest::FlatMaterial(), nullptr), 1);
    vwNode* keepOut = Place(block, false, true);
    const int32 usedBefore = vModModels.used;
    patchtest::Reports().clear();
    EXPECT_EQ(Cut(Ngon(7, 10.3f, -9.7f, 4.3f)), c.expected);
    if (c.expected == 0) {
      EXPECT_EQ(result_->entryCount, 0);
      EXPECT_EQ(result_->outline, nullptr);
      EXPECT_EQ(vModModels.used, usedBefore);
      EXPECT_EQ(terrain->graphics, old);
    } else {
      EXPECT_EQ(result_->entryCount, 1);
    }
    vwNodeSetActive(keepOut, 0);
  }
}

TEST_F(PatchTest, FeatureNodeTakesTheTerrainZoneAndKeepsLaterCutsOff) {
  vwNode* terrain = Place(Grid(0.0f, 0.0f, 20, 2.0f, false), true, false);
  vwNodeSetZoneID(terrain, 7);
  const std::vector<Vec3> rim = Ngon(7, 10.3f, -9.7f, 4.3f);
  ASSERT_EQ(Cut(rim), 1);

  vwNode* feature = nullptr;
  Model3D* floor = qGeoMakeFeatureNode(&result_->entries[0], world_, &feature);
  ASSERT_NE(floor, nullptr);
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(feature->zoneID, 7);
  EXPECT_TRUE(feature->flags & vwNF_CLIP_TO);
  EXPECT_EQ(feature->graphics, floor);
  EXPECT_TRUE(vwNodeHasAncestor(feature, world_));
  const std::vector<Vec3> refined = Refined(result_);
  EXPECT_EQ(qGeoAddFeaturePolygon(floor, 2, refined.data(), nullptr, nullptr), -1);
  EXPECT_TRUE(Reported("Attempting to generate polygon with (2) vertices"));
  // The floor: a fan of triangles, untextured (debug colour).
  for (size_t i = 0; i < refined.size(); ++i) {
    const Vec3 t[3] = {{10.3f, 0.0f, -9.7f}, refined[i], refined[(i + 1) % refined.size()]};
    EXPECT_NE(qGeoAddFeaturePolygon(floor, 3, t, nullptr, nullptr), 1);
  }
  EXPECT_GT(floor->polyCount, 0);
  const vModMaterial* debug = floor->polys[0].material;
  ASSERT_NE(debug, nullptr);
  EXPECT_EQ(debug->color16,
            ((u32(debug->r) & 0x1F) << 11) | ((u32(debug->g) & 0x3F) << 5) | (u32(debug->b) & 0x1F));
  EXPECT_EQ(floor->polys[0].zones.count, 0);
  vwNodeSetGraphicsData(feature, floor);
  qGeoApplyPatchClipResult(result_);
  vwListUpdateDirty();
  std::free(result_->outline);
  result_->outline = nullptr;

  // The same spot again is refused; a spot clear of the feature is cut.
  EXPECT_EQ(Cut(Ngon(7, 12.0f, -11.0f, 4.0f)), 0);
  EXPECT_EQ(result_->entryCount, 1);
  EXPECT_EQ(Cut(Ngon(7, 30.0f, -30.0f, 4.0f)), 1);
  EXPECT_EQ(result_->entryCount, 2);
}

TEST_F(PatchTest, BadCallsAndCellsWithoutTerrain) {
  const std::vector<Vec3> o = Ngon(7, 10.0f, -10.0f, 4.0f);
  EXPECT_EQ(ClipPatch(7, o.data(), nullptr, result_), -1);
  EXPECT_TRUE(Reported("Null Area Partition (0x00000000) or null Outline"));
  EXPECT_EQ(ClipPatch(7, nullptr, Cell(), result_), -1);
  EXPECT_EQ(ClipPatch(7, o.data(), Cell(), nullptr), -1);
  EXPECT_EQ(ClipPatch(2, o.data(), Cell(), result_), 0);
  EXPECT_EQ(ClipPatch(kGeoPatchOutlineMax + 1, o.data(), Cell(), result_), 0);

  // Terrain that is inactive, not modifiable, or elsewhere gives nothing to cut.
  vwNode* inactive = Place(Grid(0.0f, 0.0f, 10, 2.0f, false), true, false);
  vwNodeSetActive(inactive, 0);
  Place(Grid(0.0f, 0.0f, 10, 2.0f, false), false, false);
  Place(Grid(60.0f, -60.0f, 10, 2.0f, false), true, false);
  EXPECT_EQ(Cut(o), 0);
  EXPECT_EQ(result_->entryCount, 0);
  EXPECT_EQ(result_->outline, nullptr);
}

TEST_F(PatchTest, PolygonWithABadVertexIndexIsLeftOutWithoutBeingRead) {
  Model3D* old = Grid(0.0f, 0.0f, 10, 2.0f, false);
  old->polys[0].vertIdx[2] = old->vertCount + 1000;  // far from the outline
  Place(old, true, false);
  ASSERT_EQ(Cut(Ngon(7, 10.3f, -9.7f, 4.3f)), 1);
  EXPECT_TRUE(Reported("Error getting linear buffer of polygon vertices"));
  const Model3D* cut = result_->entries[0].pairs[0].model;
  EXPECT_NEAR(ModelArea(cut), 400.0 - 4.0 - OutlineArea(Refined(result_)), 0.01);
  old->polys[0].vertIdx[2] = 0;
}

TEST_F(PatchTest, TerrainFiledTwiceOrOnlyInTheWorldIsCutOnce) {
  // One node in the cell and in the world's child list besides; a landmark only in the list
  // (the cell holds no more than the first).
  vwNode* twice = Place(Grid(0.0f, 0.0f, 10, 2.0f, false), true, false);
  ASSERT_EQ(Cell()->nodeCount, 1);
  ASSERT_EQ(vwNodeAttachChild(world_, twice), 0);
  Model3D* wide = Grid(0.0f, -20.0f, 10, 2.0f, false);
  vwNode* landmark = vwObject3DNew();
  vwNodeSetLandmark(landmark, 1);
  vwNodeSetGraphicsData(landmark, wide);
  vwNodeSetCanModify(landmark, 1);
  vwNodeComputeBBox(landmark);
  ASSERT_EQ(vwNodeAddChild(world_, landmark), 0);
  ASSERT_EQ(Cell()->nodeCount, 1);

  // The outline straddles both grids.
  ASSERT_EQ(Cut(Ngon(7, 10.3f, -20.0f, 4.3f)), 2);
  const qGeoPatchEntry& e = result_->entries[0];
  ASSERT_EQ(e.pairCount, 2);
  EXPECT_EQ(e.pairs[0].node, twice);
  EXPECT_EQ(e.pairs[1].node, landmark);
  vwNodeDetachChild(world_, twice);
}

TEST_F(PatchTest, UnappliedResultGivesItsModelsBack) {
  Place(Grid(0.0f, 0.0f, 10, 2.0f, false), true, false);
  Place(Grid(20.0f, 0.0f, 10, 2.0f, false), true, false);
  const int32 usedBefore = vModModels.used;
  ASSERT_EQ(Cut(Ngon(7, 20.0f, -10.0f, 4.3f)), 2);
  EXPECT_EQ(vModModels.used, usedBefore + 2);
  std::free(result_->outline);
  qGeoFreePatchClipResult(result_);
  result_ = nullptr;
  EXPECT_EQ(vModModels.used, usedBefore);
}

class FullModelArray : public PatchTest {
 protected:
  void SetUp() override {
    modelCapacity_ = 3;
    PatchTest::SetUp();
  }
};

TEST_F(FullModelArray, FailedCutGivesBackTheModelsItMade) {
  // Two terrain models and room for one more: the second replacement cannot be made.
  Model3D* left = Grid(0.0f, 0.0f, 10, 2.0f, false);
  Model3D* right = Grid(20.0f, 0.0f, 10, 2.0f, false);
  vwNode* a = Place(left, true, false);
  vwNode* b = Place(right, true, false);
  ASSERT_EQ(vModModels.used, 2);
  EXPECT_EQ(Cut(Ngon(7, 20.0f, -10.0f, 4.3f)), 0);
  EXPECT_EQ(vModModels.used, 2);
  EXPECT_EQ(result_->entryCount, 0);
  EXPECT_EQ(a->graphics, left);
  EXPECT_EQ(b->graphics, right);
  // With one terrain node the same cut fits.
  vwNodeSetActive(b, 0);
  EXPECT_EQ(Cut(Ngon(7, 10.0f, -10.0f, 4.3f)), 1);
}

}  // namespace
