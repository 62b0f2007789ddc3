// Model records: the free list, copies with their materials, the morph lift, bounds and the
// cycling-texture operations on the first polygon's material.
#include <cstdlib>
#include <cstring>

#include "model_fixture.h"
#include "qClass/cls_node.h"
#include "qMath/qmath.h"

namespace modeltest {
namespace {

// The tests rely on a fresh array from the fixture: the first two records come out as 0 and 1 only
// because nothing was created before them.
TEST_F(ModelTest, FreeListHandsOutAndTakesBackRecords) {
  Model3D* a = vModNewModel();
  Model3D* b = vModNewModel();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(vModModelToIndex(a), 0);
  EXPECT_EQ(vModModelToIndex(b), 1);
  EXPECT_EQ(vModIndexToModel(1), b);
  EXPECT_EQ(vModIndexToModel(-1), nullptr);
  EXPECT_EQ(a->flags, VMOD_FLAG_LIT | VMOD_FLAG_FOGGED);
  EXPECT_EQ(vModModels.used, 2);

  Add(a, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  // While a reference is held, vModFreeModel refuses with 1 and the record stays in use. The count
  // has to be back at zero before the free further down can return 0.
  vModAddRef(a);
  EXPECT_EQ(vModFreeModel(a), 1);  // still shown
  vModRelease(a);
  EXPECT_EQ(vModFreeModel(nullptr), 5);
  EXPECT_EQ(vModFreeModel(a), 0);
  EXPECT_EQ(a->polys, nullptr);
  EXPECT_EQ(vModModels.used, 1);
  // Records are reused last in, first out, so a pointer kept after a free may soon name a
  // different model.
  EXPECT_EQ(vModNewModel(), a);  // the freed record is at the front of the list
}

// Runs without the fixture, so it does the set-up in order itself: start the module, set the array
// size, then allocate. With two records the third request already fails.
TEST(ModelArray, FullArrayGivesNullWithTheReport) {
  ASSERT_EQ(vModInit(), 0);
  ASSERT_EQ(SetModel3DArraySize(2), 0);
  ASSERT_EQ(vModAllocateBuffers(), 0);
  Reports().clear();
  // Keeps only the severity and the text of each report, in the same shared list that the test
  // clears just before.
  qErrSetSink([](int32 s, const char*, int32, const std::string& t) { Reports().push_back({s, t}); });
  EXPECT_NE(vModNewModel(), nullptr);
  EXPECT_NE(vModNewModel(), nullptr);
  EXPECT_EQ(vModNewModel(), nullptr);
  EXPECT_TRUE(Reported("ERROR: Creating Model3D; model buffer full."));
  // A copy needs a free record of its own, so a valid source still gives null once both records
  // are taken.
  EXPECT_EQ(vModCopyModel(vModIndexToModel(0), 0, 0), nullptr);
  vModFreeBuffers();
  vModShutdown();
  qErrSetSink(nullptr);
}

TEST_F(ModelTest, CopyDuplicatesArraysAndOnlyTheMaterialsAsked) {
  vModMaterial* dynamicMat = Material(true, 10.0f);
  vModMaterialSetWritable(dynamicMat, 1);
  vModMaterial* staticMat = Material(false, 20.0f);
  Model3D* src = vModNewModel();
  // This polygon and the next share one material, so a copy that duplicated materials per polygon
  // instead of per material would show up in the counts below.
  Add(src, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, dynamicMat, {0, 0, 1, 0, 0, 1});
  Add(src, {{1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, dynamicMat, {1, 0, 1, 1, 0, 1});
  Add(src, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, staticMat);
  // Bit 0x40 lies just above the 0x3F mask checked below, so it must be missing from the copy
  // while the facade flag survives.
  src->flags |= VMOD_FLAG_FACADE_ALL_AXES | 0x40;
  // The count of 3 and the radius of 9 are there to be lost: a copy starts with no references and
  // without computed bounds, while scrollU carries over.
  src->refCount = 3;
  src->scrollU = 0.25f;
  src->sphereRadius = 9.0f;
  const int32 materialsBefore = vModMaterialUsedCount();
  EXPECT_EQ(vModIsModelDynamic(src), 1);  // through its writable material
  Model3D* plain = vModNewModel();
  Add(plain, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, staticMat);
  EXPECT_EQ(vModIsModelDynamic(plain), 0);
  // The morph flag alone is enough to make a model dynamic, even with a material that is not
  // writable and no morph array.
  plain->flags |= VMOD_FLAG_MORPH;
  EXPECT_EQ(vModIsModelDynamic(plain), 1);

  struct Case {
    int32 copyMaterials, onlyDynamic;
    bool dynamicCopied, staticCopied;
  };
  // With copyMaterials 0 the second argument has no effect and both materials stay shared. With 1,
  // 1 only the writable one is duplicated, and with 1, 0 both are, so the used count grows by 0, 1
  // and 2.
  for (const Case& c : {Case{0, 1, false, false}, Case{1, 1, true, false}, Case{1, 0, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.copyMaterials << c.onlyDynamic);
    const int32 before = vModMaterialUsedCount();
    Model3D* copy = vModCopyModel(src, c.copyMaterials, c.onlyDynamic);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->refCount, 0);
    EXPECT_EQ(copy->flags, src->flags & 0x3F);
    EXPECT_EQ(copy->scrollU, 0.25f);
    EXPECT_EQ(copy->sphereRadius, 0.0f);
    ASSERT_EQ(copy->vertCount, src->vertCount);
    EXPECT_NE(copy->verts, src->verts);
    EXPECT_EQ(std::memcmp(copy->verts, src->verts, sizeof(Vec3) * size_t(src->vertCount)), 0);
    ASSERT_EQ(copy->polyCount, 3);
    for (int32 i = 0; i < 3; i++) {
      EXPECT_EQ(copy->polys[i].word, src->polys[i].word);
      EXPECT_NE(copy->polys[i].vertIdx, src->polys[i].vertIdx);
      // Twelve bytes are the three int32 indexes of a triangle; the 24 bytes of texture
      // coordinates below are three corners of two floats.
      EXPECT_EQ(std::memcmp(copy->polys[i].vertIdx, src->polys[i].vertIdx, 12), 0);
    }
    ASSERT_NE(copy->polys[0].uv, nullptr);
    EXPECT_EQ(std::memcmp(copy->polys[1].uv, src->polys[1].uv, 24), 0);
    EXPECT_EQ(copy->polys[2].uv, nullptr);
    // One copy of a material shared by two polygons.
    EXPECT_EQ(copy->polys[0].material, copy->polys[1].material);
    EXPECT_EQ(copy->polys[0].material != dynamicMat, c.dynamicCopied);
    EXPECT_EQ(copy->polys[2].material != staticMat, c.staticCopied);
    EXPECT_EQ(vModMaterialUsedCount() - before, int32(c.dynamicCopied) + int32(c.staticCopied));
    EXPECT_EQ(vModFreeModel(copy), 0);
  }
  // The copies are gone by now, yet the count is still above its start: freeing a model does not
  // give back the materials that were duplicated for it.
  EXPECT_GT(vModMaterialUsedCount(), materialsBefore);
}

TEST_F(ModelTest, CopyKeepsLightPointsMorphAndNormals) {
  Model3D* src = vModNewModel();
  Add(src, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  src->lightPoints = static_cast<vModLightPoint*>(std::calloc(1, sizeof(vModLightPoint)));
  src->lightPointCount = 1;
  src->lightPoints[0].posCount = 2;
  src->lightPoints[0].positions = static_cast<Vec3*>(std::malloc(2 * sizeof(Vec3)));
  src->lightPoints[0].positions[0] = Vec3{5, 6, 7};
  src->lightPoints[0].positions[1] = Vec3{8, 9, 10};
  src->lightPoints[0].appearance[27] = 0x5A;
  // With no list and a minimum use of 0 nothing is held back, so all three vertices are raised by
  // 2, which the copy is checked for through its last one.
  vModSetMorphLift(src, nullptr, 2.0f, 0, 0);
  Model3D* copy = vModCopyModel(src, 0, 0);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->lightPointCount, 1);
  EXPECT_NE(copy->lightPoints[0].positions, src->lightPoints[0].positions);
  EXPECT_EQ(copy->lightPoints[0].positions[1].z, 10.0f);
  EXPECT_EQ(copy->lightPoints[0].appearance[27], 0x5A);
  ASSERT_EQ(copy->morphCount, 3);
  EXPECT_EQ(copy->morphVerts[2].y, 2.0f);
  EXPECT_EQ(copy->flags & VMOD_FLAG_MORPH, VMOD_FLAG_MORPH);
}

struct MorphCase {
  const char* name;
  std::vector<int32> list;
  int32 minUse;
  int32 lifted;  // count of vertices raised on a 3x3 triangle grid (16 vertices, 4 interior)
};

class MorphTest : public ModelTest, public ::testing::WithParamInterface<MorphCase> {};

// morphVerts holds offsets and not target positions: x and z must be 0 for every vertex, even
// where the vertex itself lies elsewhere. Each y is either the full lift of 1.5 or exactly 0.
TEST_P(MorphTest, LiftsTheFreeVertices) {
  const MorphCase& c = GetParam();
  // Three cells a side give 4 x 4 = 16 vertices, because neighbouring triangles share their
  // corners. The use counts tested against minUse depend on that sharing.
  Model3D* grid = Grid(3, Material(false), true);
  ASSERT_EQ(grid->vertCount, 16);
  ASSERT_EQ(vModSetMorphLift(grid, c.list.data(), 1.5f, int32(c.list.size()), c.minUse), 0);
  EXPECT_EQ(grid->morphCount, 16);
  EXPECT_EQ(grid->morphWeight, 1.0f);
  EXPECT_TRUE(grid->flags & VMOD_FLAG_MORPH);
  int32 lifted = 0;
  for (int32 i = 0; i < 16; i++) {
    const Vec3& v = grid->verts[i];
    const Vec3& d = grid->morphVerts[i];
    EXPECT_EQ(d.x, 0.0f);
    EXPECT_EQ(d.z, 0.0f);
    if (d.y == 1.5f) {
      lifted++;
      if (c.minUse == 6) {
        // Only interior vertices have six triangle corners.
        EXPECT_TRUE(v.x > 0 && v.x < 3 && v.z > 0 && v.z < 3) << i;
      }
    } else {
      EXPECT_EQ(d.y, 0.0f);
    }
  }
  EXPECT_EQ(lifted, c.lifted);
}

// Listed vertices stay down and the others rise if enough polygon corners use them. Vertex 5 is an
// interior one, so listing it leaves 4 - 1 = 3 raised. In the last case 0 and 15 stay, giving 16 -
// 2 = 14, and index 99 is past the end and has no effect.
INSTANTIATE_TEST_SUITE_P(Cases, MorphTest,
                         ::testing::Values(MorphCase{"InteriorOnly", {}, 6, 4},
                                           MorphCase{"Everything", {}, 0, 16},
                                           MorphCase{"ListedStays", {5}, 6, 3},
                                           MorphCase{"ListedWithoutMinimum", {0, 15, 99}, 0, 14}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoundsCase {
  const char* name;
  int32 drawType;
  uint32 flags;
  std::vector<Vec3> verts;
  std::vector<Vec3> morph;
  std::vector<Vec3> lights;
  qMthBox expected;
  int32 result;
};

class BoundsTest : public ModelTest, public ::testing::WithParamInterface<BoundsCase> {};

// Fills the arrays of the record directly, without any polygons, so the bounds must come from the
// vertices, morph offsets and light positions alone.
TEST_P(BoundsTest, FillsTheBoxAndSphere) {
  const BoundsCase& c = GetParam();
  Model3D* m = vModNewModel();
  m->drawType = c.drawType;
  m->flags |= c.flags;
  m->vertCount = int32(c.verts.size());
  m->verts = m->vertCount ? static_cast<Vec3*>(std::malloc(c.verts.size() * sizeof(Vec3))) : nullptr;
  if (m->verts) std::memcpy(m->verts, c.verts.data(), c.verts.size() * sizeof(Vec3));
  if (!c.morph.empty()) {
    m->morphCount = int32(c.morph.size());
    m->morphVerts = static_cast<Vec3*>(std::malloc(c.morph.size() * sizeof(Vec3)));
    std::memcpy(m->morphVerts, c.morph.data(), c.morph.size() * sizeof(Vec3));
  }
  if (!c.lights.empty()) {
    m->lightPointCount = 1;
    m->lightPoints = static_cast<vModLightPoint*>(std::calloc(1, sizeof(vModLightPoint)));
    m->lightPoints[0].posCount = int32(c.lights.size());
    m->lightPoints[0].positions = static_cast<Vec3*>(std::malloc(c.lights.size() * sizeof(Vec3)));
    std::memcpy(m->lightPoints[0].positions, c.lights.data(), c.lights.size() * sizeof(Vec3));
  }
  // Starts with values that none of the computed boxes contain, so a box left alone (7 to 8) can
  // be told from one reset to zero.
  qMthBox box{{7, 7, 7}, {8, 8, 8}};
  EXPECT_EQ(vModComputeBounds(m, &box), c.result);
  EXPECT_EQ(std::memcmp(&box, &c.expected, sizeof box), 0)
      << box.a.x << " " << box.a.y << " " << box.a.z << " / " << box.b.x << " " << box.b.y << " " << box.b.z;
  // The sphere sits at the middle of the box and its radius is half the diagonal. For the Mesh
  // case the half extents are 2, 1 and 0.5, so the centre is at x = 1, z = 1.5 and the radius is
  // the approximate root of 5.25.
  const Vec3 h{(box.b.x - box.a.x) / 2, (box.b.y - box.a.y) / 2, (box.b.z - box.a.z) / 2};
  EXPECT_EQ(m->sphereCentre.x, box.a.x + h.x);
  EXPECT_EQ(m->sphereCentre.z, box.a.z + h.z);
  EXPECT_EQ(m->sphereRadius, c.result ? qMthApproxSqrt(h.x * h.x + h.y * h.y + h.z * h.z) : 0.0f);
}

// MorphGrowsIt adds the offset to its vertex: (1, 0, 1) plus (0, 4, 0) reaches y = 4.
// FacadeAllAxes takes the largest absolute coordinate, 5, for all three axes. Draw type 2 ignores
// the vertex at 100 and leaves the box as passed in, but still returns 1 and sets the sphere from
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundsTest,
    ::testing::Values(
        BoundsCase{"Mesh", 0, 0, {{-1, 0, 2}, {3, -2, 1}}, {}, {}, {{-1, -2, 1}, {3, 0, 2}}, 1},
        BoundsCase{"MorphGrowsIt",
                   0,
                   0,
                   {{0, 0, 0}, {1, 0, 1}},
                   {{0, 0, 0}, {0, 4, 0}},
                   {},
                   {{0, 0, 0}, {1, 4, 1}},
                   1},
        BoundsCase{"LightPointsOnly", 0, 0, {}, {}, {{2, 2, 2}, {-1, 5, 0}}, {{-1, 2, 0}, {2, 5, 2}}, 1},
        // x from -1 to 3 and z from -2 to 1 become -3..3 in both; y is made symmetric on its own.
        BoundsCase{"Facade", 1, 0, {{-1, 0.5f, -2}, {3, 2, 1}}, {}, {}, {{-3, -2, -3}, {3, 2, 3}}, 1},
        BoundsCase{"FacadeAllAxes",
                   1,
                   VMOD_FLAG_FACADE_ALL_AXES,
                   {{-1, 0, -2}, {3, 5, 1}},
                   {},
                   {},
                   {{-5, -5, -5}, {5, 5, 5}},
                   1},
        BoundsCase{"PointsKeepTheCallersBox", 2, 0, {{100, 100, 100}}, {}, {}, {{7, 7, 7}, {8, 8, 8}}, 1},
        BoundsCase{"EmptyModel", 0, 0, {}, {}, {}, {{0, 0, 0}, {0, 0, 0}}, 0},
        BoundsCase{"EmptyFacade", 1, 0, {}, {}, {}, {{0, 0, 0}, {0, 0, 0}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelTest, CubeBoundsAndNodeBoundsFlag) {
  Model3D* cube = Cube(Material(false));
  qMthBox box;
  ASSERT_EQ(vModComputeBounds(cube, &box), 1);
  EXPECT_EQ(box.a.x, -1.0f);
  EXPECT_EQ(box.b.y, 1.0f);
  // The half extents are all 1, so the squared radius is 3. The same approximate root is used on
  // both sides to allow an exact comparison.
  EXPECT_EQ(cube->sphereRadius, qMthApproxSqrt(3.0f));

  // A node showing an empty model keeps its bounds flag clear and reads nothing through it.
  ASSERT_EQ(vwNodeArrayInit(), 0);
  vwNode* node = vwNodeNew();
  ASSERT_NE(node, nullptr);
  Model3D* empty = vModNewModel();
  // Attaching a model with geometry sets the flag, which gives the empty model below something to
  // clear.
  vwNodeSetGraphicsData(node, cube);
  EXPECT_TRUE(node->flags & vwNF_GRAPHICS_BBOX_VALID);
  vwNodeSetGraphicsData(node, empty);
  EXPECT_FALSE(node->flags & vwNF_GRAPHICS_BBOX_VALID);
  EXPECT_EQ(empty->sphereRadius, 0.0f);
  EXPECT_EQ(vModGetRefCount(empty), 1);
  vwNodeSetGraphicsData(node, nullptr);
  vClsShutdown();
}

// The operations differ in how they treat a model without polygons: switching on fails with -1,
// while setting the speed returns 0.
TEST_F(ModelTest, CycleOperationsUseTheFirstPolygonsMaterial) {
  EXPECT_EQ(CycleTextureSetOn(nullptr, 4), -1);
  Model3D* bare = vModNewModel();
  EXPECT_EQ(CycleTextureSetOn(bare, 4), -1);
  EXPECT_EQ(CycleTextureSetSpeed(bare, 3.0f), 0);
  Model3D* m = vModNewModel();
  Add(m, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, Material(true));
  EXPECT_EQ(CycleTextureSetOn(m, 4), 0);
  vModMaterial* mat = m->polys[0].material;
  ASSERT_NE(mat->cycle, nullptr);
  EXPECT_EQ(CycleTextureSetLooping(m, 1), 1);
  EXPECT_EQ(mat->cycle->loop, 1);
  qImgTexture* frames[4];
  // The checks compare only the addresses of these blocks, so their contents are never filled in.
  for (qImgTexture*& f : frames) f = reinterpret_cast<qImgTexture*>(std::malloc(64));
  for (qImgTexture* f : frames) EXPECT_EQ(CycleTextureSetMap(m, f), 1);
  // With four frames, 6 % 4 gives frame 2. The negative number below does not wrap round to frame
  // 1 but ends at frame 0.
  vModSetCycleTextureFrame(m, 6);  // taken modulo the frame count
  EXPECT_EQ(mat->texture, frames[2]);
  vModSetCycleTextureFrame(m, -3);
  EXPECT_EQ(mat->texture, frames[0]);
  // Moves away from frame 0 first; otherwise the reset would have nothing visible to undo.
  vModSetCycleTextureFrame(m, 3);
  vModResetCycleTexture(m);
  EXPECT_EQ(mat->texture, frames[0]);
  EXPECT_EQ(mat->cycle->position, 0.0f);
  // The material still points at the frames, so the buffers are released before the blocks are
  // freed.
  vModFreeBuffers();
  for (qImgTexture* f : frames) std::free(f);
}

}  // namespace
}  // namespace modeltest
