// Terrain features over a flat world of 2 x 2 cells of 50 x 50 from (0, 0), each cell covered by
// one terrain node of 10 x 10 quads at height 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs/fs.h"
#include "qClass/qclass.h"
#include "qDEClient/qdeclient.h"
#include "qEffect/qeffect.h"
#include "qError/qerror.h"
#include "qImage/qimg_texture.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "qReader/qreader.h"
#include "qUtil/qarchive.h"
#include "qUtil/qutil.h"
#include "save/qsave.h"
#include "tests/support/dec_world.h"
#include "tests/support/qbd_fixtures.h"
#include "tests/support/support.h"

namespace {

// Text of every message sent to the error sink since the last clear. Tests clear it just before a
// step, so that Reported() sees only what that step said.
std::vector<std::string> g_reports;
void Record(int32, const char*, int32, const std::string& text) { g_reports.push_back(text); }
// Matches by substring, so a caller gives only the part of the message that matters to it.
bool Reported(const std::string& part) {
  for (const std::string& r : g_reports) {
    if (r.find(part) != std::string::npos) return true;
  }
  return false;
}

// Copies of the blocks that qDecForEachFeature passes to SeeCrater and SeePool. A walk appends to
// them, so a test that walks twice clears them in between.
std::vector<qDecCraterParams> g_craters;
std::vector<qDecQuickSandParams> g_pools;
void SeeCrater(const qDecCraterParams* b) { g_craters.push_back(*b); }
void SeePool(const qDecQuickSandParams* b) { g_pools.push_back(*b); }

// Both refusing hooks add to this one counter, so a count of 0 proves that neither was asked.
int32 g_hookCalls = 0;
// The comma operator counts the call first and then yields 0, the answer that refuses.
int32 RefuseCrater(qDecCraterParams*) { return ++g_hookCalls, 0; }
int32 RefusePool(qDecQuickSandParams*) { return ++g_hookCalls, 0; }

// Gives each test a freshly started set of modules and an uncut world, and keeps the terrain's
// first models so that a test can tell by address whether a cut was undone.
class DecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reports.clear();
    g_hookCalls = 0;
    g_craters.clear();
    g_pools.clear();
    // The sink goes in before any module starts, so messages from the start-up calls are recorded
    // too.
    qErrSetSink(Record);
    qFrameClock.frameTime = 0.0f;
    ASSERT_EQ(vModInit(), 0);
    ASSERT_EQ(vModAllocateBuffers(), 0);
    ASSERT_EQ(vwNodeArrayInit(), 0);
    qRdrInit(nullptr);
    qImgInit(nullptr);
    qImgSetTextureDirectory(dir_.str().c_str());
    qSaveInit();
    world_ = ktest::DecFlatWorld(&terrain_);
    ASSERT_NE(world_, nullptr);
    // Taken before any feature exists. ExpectOriginalTerrain compares against these addresses, so
    // a rebuilt copy of the same shape would not pass for the original.
    for (vwNode* n : terrain_) originals_.push_back(n->graphics);
  }
  void TearDown() override {
    // The hooks are globals that outlive a test. Left set, a refusing hook would turn down the
    // features of the next one.
    qDecCraterHook = nullptr;
    qDecQuickSandHook = nullptr;
    // The client shuts down first, while the save, image, reader, class and model modules it works
    // with are still running. The sink is taken away last, so messages from the shutdowns still
    // have somewhere to go.
    qDecShutdown();
    qSaveShutdown();
    qImgShutdown();
    qRdrShutdown();
    vClsShutdown();
    vModFreeBuffers();
    vModShutdown();
    vModResetConstructionSettings();
    qMthShutdown();
    qErrSetSink(nullptr);
  }

  // declient.qrd in a data archive.
  void Install(const std::string& text) {
    // Call this before qDecInit, which is where declient.qrd is read. The path is the same each
    // time, so a second call within one test must close the open archive first.
    const std::string data = dir_.str() + "/qrdr.qbd";
    ASSERT_TRUE(ktest::WriteArchive(data, {{"declient.qrd", ktest::QrdFromText(text)}}));
    ASSERT_EQ(qRdrOpenArchive(data.c_str(), 1), 1);
  }

  // Starts from the client's defaults, so points, depth and flags are whatever the last qDecInit
  // loaded. Only position and radius are the caller's, at ground height 0.
  static qDecCraterParams Crater(float x, float z, float radius = 20.0f) {
    qDecCraterParams b;
    qDecGetCraterDefaults(&b);
    b.x = x;
    b.y = 0.0f;
    b.z = z;
    b.radius = radius;
    return b;
  }
  static qDecQuickSandParams Pool(float x, float z) {
    qDecQuickSandParams b;
    qDecGetQuickSandDefaults(&b);
    b.x = x;
    b.y = 0.0f;
    b.z = z;
    return b;
  }

  // Finds features by their description in the whole node array rather than through the history,
  // so bowls the client has forgotten are found as well. A crater adds one such node and a pool
  // two. The order is that of the array slots, which need not be the order of creation.
  static std::vector<vwNode*> Features() {
    std::vector<vwNode*> out;
    vwNode* nodes = vwNodeArrayGet();
    for (int32 i = 0; i < vwNodeArrayCapacity(); ++i) {
      if (vwNodeIsInUse(&nodes[i]) && std::strcmp(nodes[i].description, "QDEC_FEATURE") == 0) {
        out.push_back(&nodes[i]);
      }
    }
    return out;
  }

  // Columns follow x and rows follow -z in steps of 50: the point (25, -75) lies in column 0, row
  // 1, whose terrain node is terrain_[2].
  int32 CellCount(int32 col, int32 row) { return vwWorldGetCell(world_, col, row)->decFeatureCount; }

  // Checks the three traces a feature leaves: the swapped terrain model, the cell's count and the
  // feature nodes. For the counts, c = 2 gives column 0, row 1.
  void ExpectOriginalTerrain() {
    for (size_t i = 0; i < terrain_.size(); ++i) EXPECT_EQ(terrain_[i]->graphics, originals_[i]) << i;
    for (int32 c = 0; c < 4; ++c) EXPECT_EQ(CellCount(c % 2, c / 2), 0);
    EXPECT_TRUE(Features().empty());
  }

  ktest::TempDir dir_;
  vwNode* world_ = nullptr;
  std::vector<vwNode*> terrain_;
  std::vector<Model3D*> originals_;
};

TEST_F(DecTest, InitNeedsAWorldAndFallsBackToDefaults) {
  EXPECT_EQ(qDecInit(nullptr), -1);
  EXPECT_TRUE(Reported("Failed to DEClient: world node is NULL."));
  // A node that is not a world is refused as well, not only a null one.
  EXPECT_EQ(qDecInit(terrain_[0]), -1);
  ASSERT_EQ(qDecInit(world_), 0);
  EXPECT_TRUE(Reported("Failed to read (declient.qrd), using defaults"));
  EXPECT_FALSE(qDecQuickSandAvailable());
  qDecCraterParams c;
  qDecGetCraterDefaults(&c);
  EXPECT_EQ(c.flags, 0x100Cu);
  EXPECT_EQ(c.points, 7);
  EXPECT_EQ(c.depth, 4.0f);
  EXPECT_EQ(c.radius, 20.0f);
  EXPECT_EQ(c.surface, nullptr);
  // Without a QUICK_SAND section pools are refused silently.
  g_reports.clear();
  qDecQuickSandParams q = Pool(25, -25);
  // The quick sand defaults are filled in even while pools are unavailable, so this block is
  // complete and its refusal comes from the absent section alone.
  EXPECT_EQ(q.slope, 40.0f);
  EXPECT_EQ(qDecInstanceQuickSand(&q), -1);
  EXPECT_TRUE(g_reports.empty());
}

// With a DEPTH of 4 the inner ring lies at -6 and the centre at -8, which is 1.5 and 2 times the
// depth. The vertices are sorted by height in a first pass, because the second needs the full list
// of ground points to find each inner vertex's partner.
TEST_F(DecTest, ImpactCutsABowlSixAndEightBelow) {
  Install("{ CRATER { POINTS 7 DEPTH 4.0 RADIUS 20.0 DEFAULT_TEXTURE crater } }");
  ASSERT_EQ(qDecInit(world_), 0);
  qDecCraterParams b = Crater(25, -25);
  ASSERT_EQ(qDecInstanceCrater(&b), 0);
  const std::vector<vwNode*> f = Features();
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(CellCount(0, 0), 1);
  // The cut ground is a new model put in place of the old one, which is what lets removal bring
  // back the original pointer.
  EXPECT_NE(terrain_[0]->graphics, originals_[0]);
  const Model3D* m = f[0]->graphics;
  ASSERT_NE(m, nullptr);
  // The rim's own 7 points stay on the ground at radius 20, with the terrain's crossings on its
  // edges; every inner-ring vertex is the midpoint of a rim vertex and the centre.
  std::vector<Vec3> ground;
  int32 rim = 0, inner = 0, centre = 0;
  for (int32 i = 0; i < m->vertCount; ++i) {
    const Vec3 v = m->verts[i];
    if (std::fabs(v.y) < 1e-3f) {
      ground.push_back(v);
      for (int32 k = 0; k < 7; ++k) {
        const double a = 2 * M_PI * k / 7;
        // Rim point k sits at (25 + 20 sin a, -25 + 20 cos a), so k = 0 is (25, -5). Counting
        // matches shows that all seven corners are there once each.
        if (std::hypot(v.x - 25 - 20 * std::sin(a), v.z + 25 - 20 * std::cos(a)) < 1e-2) ++rim;
      }
    } else if (std::fabs(v.y + 8.0f) < 1e-3f) {
      EXPECT_NEAR(std::hypot(v.x - 25.0f, v.z + 25.0f), 0.0f, 1e-3f);
      ++centre;
    }
  }
  for (int32 i = 0; i < m->vertCount; ++i) {
    const Vec3 v = m->verts[i];
    if (std::fabs(v.y) < 1e-3f || std::fabs(v.y + 8.0f) < 1e-3f) continue;
    EXPECT_NEAR(v.y, -6.0f, 1e-3f);
    bool midpoint = false;
    for (const Vec3& g : ground) {
      // If v is the midpoint of g and the centre, then 2v - centre = g. For the rim point (25, -5)
      // the inner vertex is (25, -15): 2 * 25 - 25 - 25 = 0 and 2 * -15 + 25 + 5 = 0.
      midpoint = midpoint || std::hypot(2 * v.x - 25 - g.x, 2 * v.z + 25 - g.z) < 1e-2;
    }
    EXPECT_TRUE(midpoint) << v.x << " " << v.z;
    ++inner;
  }
  // One inner vertex for each ground vertex, including the extra ones where the 10 x 10 quads
  // cross the rim. Those crossings are why the ground list must be longer than 7.
  EXPECT_EQ(inner, int32(ground.size()));
  EXPECT_EQ(rim, 7);
  EXPECT_GT(ground.size(), 7u);
  EXPECT_EQ(centre, 1);
  // Texture coordinates span the circle's diameter: 0..1, the centre at (0.5, 0.5).
  ASSERT_GT(m->polyCount, 0);
  float lo = 1, hi = 0;
  for (int32 k = 0; k < m->polyCount; ++k) {
    const vModPolygon& p = m->polys[k];
    ASSERT_NE(p.uv, nullptr);
    ASSERT_NE(p.material, nullptr);
    EXPECT_TRUE(p.material->flags & VMOD_MATL_TEXTURED);
    for (int32 j = 0; j < vModPolyVertCount(&p); ++j) {
      const Vec3 v = m->verts[p.vertIdx[j]];
      const float u = p.uv[2 * j], w = p.uv[2 * j + 1];
      // At x = 25 this is 20 / 40 = 0.5, and at x = 45 it is 1.
      EXPECT_NEAR(u, (v.x - 25.0f + 20.0f) / 40.0f, 1e-2f);
      EXPECT_NEAR(w, (v.z + 25.0f + 20.0f) / 40.0f, 1e-2f);
      lo = std::fmin(lo, std::fmin(u, w));
      hi = std::fmax(hi, std::fmax(u, w));
    }
  }
  EXPECT_GE(lo, -1e-3f);
  EXPECT_LE(hi, 1.0f + 1e-3f);
  // A seven-sided rim does not touch the circle on every side, so the ends are checked with a
  // margin. Point 0 gives w = 1, while point 5, at sin a = -0.975, gives u = (20 - 19.5) / 40,
  // about 0.013.
  EXPECT_LT(lo, 0.05f);
  EXPECT_GT(hi, 0.95f);
  // The tolerance is a setting of the whole model module, so a cut has to leave it at this value
  // for whatever model is built next.
  EXPECT_EQ(vModGetWeldTolerance(), 0.001f);
}

// The second crater is refused for being too near in the first case and for the cell's limit in
// the last. At 26 its rim starts at 21.1, a gap of 4.3; at 29 the gap is 7.3. At 40 it is far
// enough away, so only the limit of 1 can refuse it.
TEST_F(DecTest, SpacingAndCellLimitRefuse) {
  struct Case {
    int32 limit;
    float secondX;
    bool made;
  };
  // Radius 5 rims: the first spans x 7.1..16.9; a second at 26 comes within 5 of it, at 29 not.
  const Case cases[] = {{16, 26.0f, false}, {16, 29.0f, true}, {1, 40.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondX);
    vwWorldSetMaxDECFeatures(world_, c.limit);
    // Started again on the same world for each case, with no shutdown between. The history must be
    // empty by then, or the counts of 1 and 2 below would not hold.
    ASSERT_EQ(qDecInit(world_), 0);
    qDecCraterParams a = Crater(12, -25, 5);
    ASSERT_EQ(qDecInstanceCrater(&a), 0);
    Model3D* cut = terrain_[0]->graphics;
    g_reports.clear();
    qDecCraterParams b = Crater(c.secondX, -25, 5);
    EXPECT_EQ(qDecInstanceCrater(&b), c.made ? 0 : -1);
    EXPECT_EQ(qDecHistoryCount(), c.made ? 2 : 1);
    EXPECT_EQ(CellCount(0, 0), c.made ? 2 : 1);
    EXPECT_EQ(Reported("Failed to instance crater: Build Failed"), !c.made);
    if (!c.made) {
      // A refused crater leaves the ground exactly as the first one cut it, by address.
      EXPECT_EQ(terrain_[0]->graphics, cut);
    }
    // In the middle case the node was cut twice, so removal has to get back past the first cut to
    // the uncut model.
    ASSERT_EQ(qDecRemoveAllFeatures(), 0);
    ExpectOriginalTerrain();
  }
}

// The centre is held at least radius + 1 from each side of its cell. With radius 20 and a cell of
// 50 that leaves 21 to 29: x = 5 becomes 21, and x = 45 becomes 29.
TEST_F(DecTest, ImpactNearAnEdgeMovesOneUnitInside) {
  struct Case {
    float x, z, wantX, wantZ;
  };
  const Case cases[] = {{5, -25, 21, -25}, {45, -25, 29, -25}, {25, -5, 25, -21}, {25, -45, 25, -29}};
  ASSERT_EQ(qDecInit(world_), 0);
  for (const Case& c : cases) {
    qDecCraterParams b = Crater(c.x, c.z);
    ASSERT_EQ(qDecInstanceCrater(&b), 0) << c.x << " " << c.z;
    g_craters.clear();
    // The history keeps the block as it was built, with the moved centre, so a later replay does
    // not depend on moving it again.
    qDecForEachFeature(SeeCrater, nullptr);
    ASSERT_EQ(g_craters.size(), 1u);
    EXPECT_FLOAT_EQ(g_craters[0].x, c.wantX);
    EXPECT_FLOAT_EQ(g_craters[0].z, c.wantZ);
    EXPECT_FLOAT_EQ(g_craters[0].y, 0.0f);  // the impact height, not the lowered one
    ASSERT_EQ(qDecRemoveAllFeatures(), 0);
    // Leaves the next round with one crater to visit, so the size check there stays exact.
    qDecClearHistory();
  }
}

TEST_F(DecTest, BadBlocksAndHooksAreRefused) {
  ASSERT_EQ(qDecInit(world_), 0);
  // NaN compares false with everything, so a test such as radius <= 0 does not catch it. Each of
  // the three fields therefore gets a NaN case of its own.
  const float inf = INFINITY, nan = NAN;
  const struct {
    float radius, depth, x;
  } bad[] = {{0, 4, 25},   {-3, 4, 25},  {nan, 4, 25}, {inf, 4, 25}, {20, nan, 25},
             {20, -1, 25}, {20, 4, nan}, {30, 4, 50}};  // the last one cannot fit a 50-unit cell
  // The last block has a valid radius and depth, but 30 + 1 on each side needs 62 units, and a
  // cell offers 50.
  for (const auto& c : bad) {
    qDecCraterParams b = Crater(c.x, -25, c.radius);
    b.depth = c.depth;
    EXPECT_EQ(qDecMakeCrater(&b, 0), -1) << c.radius << " " << c.depth << " " << c.x;
  }
  EXPECT_EQ(qDecHistoryCount(), 0);
  ExpectOriginalTerrain();
  // Points are clamped, not trusted.
  qDecCraterParams few = Crater(25, -25);
  // Raised to 3, the fewest corners a polygon can have; the history shows the value actually used.
  few.points = -5;
  ASSERT_EQ(qDecMakeCrater(&few, 0), 0);
  qDecForEachFeature(SeeCrater, nullptr);
  ASSERT_EQ(g_craters.size(), 1u);
  EXPECT_EQ(g_craters.back().points, 3);
  // A refusing hook: nothing made, nothing reported.
  qDecCraterHook = RefuseCrater;
  g_reports.clear();
  // This cell is still empty, so neither spacing nor the limit could be the reason for the
  // refusal.
  qDecCraterParams b = Crater(25, -75);
  EXPECT_EQ(qDecInstanceCrater(&b), -1);
  EXPECT_EQ(g_hookCalls, 1);
  EXPECT_TRUE(g_reports.empty());
  EXPECT_EQ(qDecHistoryCount(), 1);
}

// The number in the list is the cycling speed and the names after it are the frames. Two or more
// frames cycle, one is a still texture, and none leaves the pool untextured yet still available.
TEST_F(DecTest, QuickSandMaterialsFollowTheFrameList) {
  struct Case {
    const char* frames;
    bool cycling;  // the surface material cycles
    bool textured;
  };
  const Case cases[] = {
      {"{ 8.0 qs1 qs2 qs3 }", true, true}, {"{ 8.0 qs1 }", false, true}, {"{ 8.0 }", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    // Closes the archive of the round before, so that Install can write and open the same path
    // with new text.
    qRdrCloseArchives(1);
    Install(std::string("{ QUICK_SAND { POINTS 7 DEPTH 4.0 RADIUS 20.0 DEFAULT_TEXTURE ") + c.frames +
            " } }");
    g_reports.clear();
    ASSERT_EQ(qDecInit(world_), 0);
    EXPECT_TRUE(qDecQuickSandAvailable());
    EXPECT_EQ(Reported("Quick sand will NOT be textured"), !c.textured);
    qDecQuickSandParams b = Pool(25, -25);
    ASSERT_EQ(qDecInstanceQuickSand(&b), 0);
    std::vector<vwNode*> f = Features();
    ASSERT_EQ(f.size(), 2u);
    // The bowl (2n polygons) first, then the surface (n).
    if (f[0]->graphics->polyCount < f[1]->graphics->polyCount) std::swap(f[0], f[1]);
    // Both nodes of a pool carry the same environment pointer, which ties the bowl and the surface
    // together as one feature.
    ASSERT_EQ(f[0]->environmentData, f[1]->environmentData);
    const vModPolygon& bowl = f[0]->graphics->polys[0];
    const vModPolygon& top = f[1]->graphics->polys[0];
    if (!c.textured) {
      EXPECT_EQ(bowl.material, nullptr);
      EXPECT_EQ(top.material, nullptr);
    } else {
      ASSERT_NE(top.material, nullptr);
      ASSERT_NE(bowl.material, nullptr);
      // The surface has a material of its own even with a single frame, so the cycling flag set on
      // it never reaches the bowl.
      EXPECT_NE(top.material, bowl.material);
      EXPECT_EQ(top.material->surfaceType, c.cycling ? 3 : 0);
      EXPECT_EQ(bool(top.material->flags & VMOD_MATL_CYCLING), c.cycling);
      if (c.cycling) {
        ASSERT_NE(top.material->cycle, nullptr);
        EXPECT_EQ(top.material->cycle->frameCount, 3);
        EXPECT_EQ(top.material->cycle->speed, 8.0f);
        EXPECT_TRUE(top.material->cycle->loop);
      }
      EXPECT_EQ(bowl.material->surfaceType, 0);
      EXPECT_FALSE(bowl.material->flags & VMOD_MATL_CYCLING);
      EXPECT_TRUE(bowl.material->flags & VMOD_MATL_TEXTURED);
    }
    // The surface sits at the impact height; the bowl goes 8 down.
    float lowest = 0, highest = -100;
    for (int32 i = 0; i < f[0]->graphics->vertCount; ++i)
      lowest = std::fmin(lowest, f[0]->graphics->verts[i].y);
    for (int32 i = 0; i < f[1]->graphics->vertCount; ++i)
      highest = std::fmax(highest, f[1]->graphics->verts[i].y);
    EXPECT_NEAR(lowest, -8.0f, 1e-3f);
    EXPECT_NEAR(highest, 0.0f, 1e-3f);
    ASSERT_EQ(qDecRemoveAllFeatures(), 0);
    ExpectOriginalTerrain();
  }
}

// TEXTURE_ANIM is keyed by the texture of the surface that was hit. Grass has an entry and gives
// scorched; no surface, or one without an entry such as the terrain's own material, falls back to
// DEFAULT_TEXTURE.
TEST_F(DecTest, SurfaceHitPicksTheCraterTexture) {
  Install("{ CRATER { DEFAULT_TEXTURE crater TEXTURE_ANIM { grass { scorched } sand { glass boom } } } }");
  ASSERT_EQ(qDecInit(world_), 0);
  vModMaterial* grass = vModFindMaterialByTexture(qImgFindTexture("grass"));
  ASSERT_NE(grass, nullptr);
  struct Case {
    vModMaterial* surface;
    const char* texture;
    float x, z;
  };
  const Case cases[] = {{grass, "scorched", 25, -25},
                        {nullptr, "crater", 75, -25},
                        {terrain_[0]->graphics->polys[0].material, "crater", 25, -75}};
  for (const Case& c : cases) {
    qDecCraterParams b = Crater(c.x, c.z);
    b.surface = c.surface;
    // The new node may land in any free array slot, so it is found as the one absent from the
    // earlier list. Each case uses a cell of its own, which keeps spacing and limits out of it.
    const std::vector<vwNode*> before = Features();
    ASSERT_EQ(qDecMakeCrater(&b, 1), 0) << c.texture;
    vwNode* made = nullptr;
    for (vwNode* n : Features()) {
      if (std::find(before.begin(), before.end(), n) == before.end()) made = n;
    }
    ASSERT_NE(made, nullptr);
    const vModMaterial* m = made->graphics->polys[0].material;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->texture, qImgFindTexture(c.texture)) << c.texture;
  }
  // Untextured flags: no texture entry, the debug colours of the geometry module.
  qDecCraterParams plain = Crater(75, -75);
  plain.flags = 0;
  ASSERT_EQ(qDecMakeCrater(&plain, 1), 0);
}

// Names come back in the order stored, which is the order of creation for the features. A name may
// fill its 64 bytes with no terminator, hence strnlen. An archive that does not open gives an
// empty list.
std::vector<std::string> ChunkNames(const std::string& path) {
  CQArchive a;
  std::vector<std::string> names;
  if (!a.OpenRead(path.c_str())) return names;
  for (int i = 0; i < a.Count(); ++i)
    names.push_back(std::string(a.Entry(i)->name, strnlen(a.Entry(i)->name, 64)));
  return names;
}

TEST_F(DecTest, SaveLoadReplayAndRemoveAll) {
  Install("{ CRATER { POINTS 7 } QUICK_SAND { DEFAULT_TEXTURE { 8.0 qs1 qs2 } } }");
  ASSERT_EQ(qDecInit(world_), 0);
  const std::string empty = dir_.str() + "/empty.sav", full = dir_.str() + "/full.sav";
  // With no features there is still one chunk, so the file is a valid save that can be loaded
  // further down.
  ASSERT_EQ(qSaveWrite(empty.c_str()), 1);
  EXPECT_EQ(ChunkNames(empty), std::vector<std::string>{"qDEClient/Dummy"});

  qDecCraterParams c0 = Crater(25, -25), c1 = Crater(25, -75);
  c0.surface = terrain_[0]->graphics->polys[0].material;
  qDecQuickSandParams q0 = Pool(75, -25);
  ASSERT_EQ(qDecInstanceCrater(&c0), 0);
  ASSERT_EQ(qDecInstanceQuickSand(&q0), 0);
  ASSERT_EQ(qDecInstanceCrater(&c1), 0);
  ASSERT_EQ(qSaveWrite(full.c_str()), 1);
  // Numbers run separately for craters and pools, while the chunks stay in the order of creation:
  // the pool is QSand0 although it was made second.
  EXPECT_EQ(ChunkNames(full), (std::vector<std::string>{"qDEClient/Dummy", "qDEClient/Crater0",
                                                        "qDEClient/QSand0", "qDEClient/Crater1"}));
  // The material is stored as its table index, never as an address.
  u8 rec[QDEC_RECORD_SIZE];
  qDecEncodeCrater(&c0, rec);
  // Bytes 12 to 15 hold the reference, lowest byte first, as index + 1: material 0 is stored as 1.
  // The cast on the top byte keeps the shift out of the sign bit of int.
  const uint32 ref = rec[12] | rec[13] << 8 | rec[14] << 16 | uint32(rec[15]) << 24;
  EXPECT_EQ(ref, uint32(vModMaterialToIndex(c0.surface)) + 1u);

  // Loading the empty save takes every feature away.
  ASSERT_EQ(qSaveRead(empty.c_str()), 1);
  EXPECT_EQ(qDecHistoryCount(), 0);
  ExpectOriginalTerrain();

  // Replayed in saved order, after a network game too (a refusing pool hook is not asked).
  qDecQuickSandHook = RefusePool;
  qDecCraterHook = RefuseCrater;
  ASSERT_EQ(qSaveRead(full.c_str()), 1);
  EXPECT_EQ(g_hookCalls, 0);
  g_craters.clear();
  g_pools.clear();
  qDecForEachFeature(SeeCrater, SeePool);
  ASSERT_EQ(g_craters.size(), 2u);
  ASSERT_EQ(g_pools.size(), 1u);
  EXPECT_EQ(g_craters[0].z, -25.0f);
  // The stored index leads back to the very same material pointer.
  EXPECT_EQ(g_craters[0].surface, c0.surface);
  EXPECT_EQ(g_craters[1].z, -75.0f);
  EXPECT_EQ(g_pools[0].x, 75.0f);
  EXPECT_NE(g_pools[0].cycling, nullptr);  // the module's own
  // Two craters of one node each and a pool of two. The cell counts below go by feature, so the
  // pool adds 1 there and not 2.
  EXPECT_EQ(Features().size(), 4u);
  EXPECT_EQ(CellCount(0, 0), 1);
  EXPECT_EQ(CellCount(1, 0), 1);
  EXPECT_EQ(CellCount(0, 1), 1);

  // Records of the wrong size or an unknown type change nothing.
  u8 junk[QDEC_RECORD_SIZE + 1] = {};
  EXPECT_EQ(qDecLoad(nullptr, "Crater9", junk, QDEC_RECORD_SIZE - 1, nullptr), -1);
  junk[48] = 1;
  EXPECT_EQ(qDecLoad(nullptr, "Crater9", junk, QDEC_RECORD_SIZE + 1, nullptr), -1);
  junk[48] = 0;
  junk[0] = 7;
  // An unknown type gives 4 where a wrong size gives -1; the history stays at three either way.
  EXPECT_EQ(qDecLoad(nullptr, "Crater9", junk, QDEC_RECORD_SIZE, nullptr), 4);
  EXPECT_EQ(qDecHistoryCount(), 3);

  ASSERT_EQ(qDecRemoveAllFeatures(), 0);
  ExpectOriginalTerrain();
}

TEST_F(DecTest, ShutdownForgetsTheMissionAndRemovalRefusesWithoutOriginals) {
  ASSERT_EQ(qDecInit(world_), 0);
  qDecCraterParams b = Crater(25, -25);
  ASSERT_EQ(qDecMakeCrater(&b, 0), 0);
  ASSERT_EQ(qDecShutdown(), 0);
  EXPECT_FALSE(qDecIsStarted());
  EXPECT_EQ(qDecHistoryCount(), 0);
  ASSERT_EQ(qDecInit(world_), 0);
  EXPECT_EQ(qDecHistoryCount(), 0);
  // The old crater's terrain is no longer the client's to restore: removal leaves the cut ground
  // and its bowl as they are, rather than take the bowl and leave a hole.
  Model3D* cut = terrain_[0]->graphics;
  // With an empty history there is nothing to undo, and that counts as success.
  EXPECT_EQ(qDecRemoveAllFeatures(), 0);
  EXPECT_EQ(terrain_[0]->graphics, cut);
  EXPECT_EQ(Features().size(), 1u);

  // The same after clearing the history: only what came after it is taken away.
  qDecCraterParams kept = Crater(15, -65, 5), later = Crater(22, -65, 5);
  ASSERT_EQ(qDecMakeCrater(&kept, 0), 0);
  Model3D* keptCut = terrain_[2]->graphics;
  qDecClearHistory();
  EXPECT_EQ(qDecHistoryCount(), 0);
  // At radius 5 the rims span x 10.1 to 19.9 and 17.1 to 26.9, so they overlap. The refusal shows
  // that spacing does not depend on the history.
  ASSERT_EQ(qDecMakeCrater(&later, 0), -1);  // too close to the kept one, which still counts
  later.x = 38;
  later.z = -88;
  ASSERT_EQ(qDecMakeCrater(&later, 0), 0);
  EXPECT_EQ(CellCount(0, 1), 2);
  EXPECT_EQ(qDecRemoveAllFeatures(), 0);
  // Removal goes back to the model that was in place when the later crater was cut, which already
  // holds the kept one.
  EXPECT_EQ(terrain_[2]->graphics, keptCut);
  EXPECT_EQ(CellCount(0, 1), 1);
  EXPECT_EQ(Features().size(), 2u);

  // A changed terrain node that went away: removal refuses rather than leave the rest half done.
  qDecCraterParams c = Crater(75, -75);
  ASSERT_EQ(qDecMakeCrater(&c, 0), 0);
  vwNode* gone = terrain_[3];
  ASSERT_EQ(vwNodeDeleteChild(world_, gone), 0);
  vwNodeSetGraphicsData(gone, nullptr);
  ASSERT_EQ(vwNodeDelete(gone), 0);
  const size_t before = Features().size();
  EXPECT_EQ(qDecRemoveAllFeatures(), -1);
  EXPECT_TRUE(Reported("Cannot remove terrain features"));
  // Three bowls remain: the one from before the shutdown, the kept one and this last one.
  EXPECT_EQ(Features().size(), before);
}

// Seeds for the chunk-loader fuzz target: KORVEL_WRITE_SEEDS=<folder> writes the chunks of a
// saved game there, each chunk as one size byte and its bytes.
TEST_F(DecTest, WritesFuzzSeedsOnRequest) {
  const char* folder = std::getenv("KORVEL_WRITE_SEEDS");
  if (!folder) GTEST_SKIP() << "KORVEL_WRITE_SEEDS not set";
  ASSERT_EQ(qDecInit(world_), 0);
  const std::string save = dir_.str() + "/seed.sav";
  // An ASSERT in here returns from the lambda only, so the test itself goes on after a failed
  // write.
  auto write = [&](const char* name) {
    ASSERT_EQ(qSaveWrite(save.c_str()), 1);
    CQArchive a;
    ASSERT_TRUE(a.OpenRead(save.c_str()));
    std::string out;
    for (int i = 0; i < a.Count(); ++i) {
      std::vector<char> bytes(a.Entry(i)->size);
      unsigned size = unsigned(bytes.size());
      const std::string entry(a.Entry(i)->name, strnlen(a.Entry(i)->name, 64));
      ASSERT_EQ(a.ReadEntry(entry.c_str(), bytes.data(), &size), 0);
      // One byte holds the size, so a chunk must stay below 256 bytes for the seed to be read back
      // correctly.
      out.push_back(char(size));
      out.append(bytes.data(), size);
    }
    ASSERT_TRUE(plat::WriteFileAtomic(std::string(folder) + "/" + name, out.data(), out.size()));
  };
  write("empty.bin");
  qDecCraterParams c0 = Crater(25, -25), c1 = Crater(25, -75);
  qDecQuickSandParams q0 = Pool(75, -25);
  ASSERT_EQ(qDecMakeCrater(&c0, 0), 0);
  // No declient.qrd is installed here. In that state qDecInstanceQuickSand refuses, as the first
  // test shows, whereas this call makes the pool all the same.
  ASSERT_EQ(qDecMakeQuickSand(&q0), 0);
  ASSERT_EQ(qDecMakeCrater(&c1, 0), 0);
  write("three.bin");
}

}  // namespace
