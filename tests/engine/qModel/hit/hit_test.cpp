// Probes, segments and the footprint outline against hand-built models.

#include <gtest/gtest.h>

#include <cmath>

#include "qMath/qmath.h"
#include "qModel/vmod_hit.h"
#include "qModel/vmod_matl.h"
#include "tests/support/mesh_fixture.h"

namespace {

// Each test builds a small mesh by hand, runs a downward probe, a segment or an outline query on
// it, and compares the returned hit with values worked out from the geometry. The queries read the
// top matrix of the qMth stack, so the fixture gives every test an identity matrix and checks on
// the way out that pushes and pops balanced. Single queries fill one vClsDIHit, while multi
// queries fill one vClsDIResult per point or segment and skip entries whose open flag is 0. The
// outline test works differently: an init call sets the polygon that later point queries use.
constexpr vModZoneSet kZoneA{1, {7, 255, 255}};
constexpr vModZoneSet kZoneB{1, {9, 255, 255}};

// A wall in the plane z = z0 over x, y in [0, 10], its front facing +z (or -z when flipped).
int32 Wall(mesh::Mesh& m, float z0, bool twoSided = false, vModMaterial* material = nullptr,
           const std::vector<float>& uv = {}) {
  // Seen from +z the corners run counterclockwise, which makes +z the front. Values in uv follow
  // this same corner order, two per corner.
  return m.Add({{0, 0, z0}, {10, 0, z0}, {10, 10, z0}, {0, 10, z0}}, twoSided, material, kZoneA, uv);
}

class HitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With identity on top, model and world coordinates agree until a test pushes a matrix of its
    // own.
    qMthPush(&level_);
    qMthLoadIdentity();
  }
  void TearDown() override {
    qMthPop();
    // A test that pushes a matrix and forgets its pop leaves the depth above 0 and fails here.
    EXPECT_EQ(qMthStackDepth(), 0);
    vModDIReset();
  }
  // The stack receives this matrix by address, so it has to outlive the test body until TearDown
  // pops it.
  Matrix3x4 level_;
};

TEST_F(HitTest, ProbeBelowFollowsTheEdgeToleranceAndTheLimit) {
  mesh::Mesh m;
  m.Floor(0, 0, 10, 10, 2.0f, kZoneA);
  struct Case {
    float x, z, limit;
    int32 hit;
  } const cases[] = {
      {5, 5, 3, 1},       {0, 5, 3, 1},       {10, 10, 3, 1},  // inside, on an edge, on a corner
      {-0.001f, 5, 3, 0}, {5, 10.001f, 3, 0},                  // just outside
      {5, 5, 2, 1},       {5, 5, 1.9f, 0},                     // the limit is inclusive
  };
  for (const Case& c : cases) {
    vClsDIHit hit{};
    // The probe's own y acts as the limit: the floor at 2 is found from y = 2 but not from y =
    // 1.9.
    const Vec3 probe{c.x, c.limit, c.z};
    EXPECT_EQ(vModDIProbeModelBelow(m.Model(), &hit, &probe), c.hit)
        << c.x << ", " << c.z << " limit " << c.limit;
    if (c.hit) {
      EXPECT_FLOAT_EQ(hit.point.y, 2.0f);
      EXPECT_FLOAT_EQ(hit.normal.y, 1.0f);
      EXPECT_EQ(hit.zones.ids[0], 7);
    }
  }
}

TEST_F(HitTest, ProbeBelowMeetsOnlyUpperSidesAndSlopes) {
  mesh::Mesh down;
  // The first two edges are +x and +z, and their cross product points to -y.
  down.Add({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});  // wound facing down
  vClsDIHit hit{};
  const Vec3 probe{5, 10, 5};
  EXPECT_EQ(vModDIProbeModelBelow(down.Model(), &hit, &probe), 0);

  mesh::Mesh slope;  // the plane y = x
  // This winding gives a normal along (-1, 1, 0), whose positive y makes it an upper side.
  slope.Add({{0, 0, 0}, {0, 0, 10}, {10, 10, 10}, {10, 10, 0}});
  const Vec3 at4{4, 10, 5};
  ASSERT_EQ(vModDIProbeModelBelow(slope.Model(), &hit, &at4), 1);
  EXPECT_NEAR(hit.point.y, 4.0f, 1e-5f);

  // A null model and a model without polygons both count as a miss.
  EXPECT_EQ(vModDIProbeModelBelow(nullptr, &hit, &probe), 0);
  mesh::Mesh empty;
  EXPECT_EQ(vModDIProbeModelBelow(empty.Model(), &hit, &probe), 0);
}

TEST_F(HitTest, StackedFloorsGiveTheFirstInModelOrder) {
  // The probe at y = 10 is above both floors. With the low one added first the answer is 0,
  // although the floor at 5 is nearer, so height plays no part in the choice.
  for (const bool lowFirst : {true, false}) {
    mesh::Mesh m;
    m.Floor(0, 0, 10, 10, lowFirst ? 0.0f : 5.0f, lowFirst ? kZoneA : kZoneB);
    m.Floor(0, 0, 10, 10, lowFirst ? 5.0f : 0.0f, lowFirst ? kZoneB : kZoneA);
    vClsDIHit hit{};
    const Vec3 probe{5, 10, 5};
    ASSERT_EQ(vModDIProbeModelBelow(m.Model(), &hit, &probe), 1);
    EXPECT_FLOAT_EQ(hit.point.y, lowFirst ? 0.0f : 5.0f);
    EXPECT_EQ(hit.zones.ids[0], lowFirst ? 7 : 9);
  }
}

TEST_F(HitTest, ProbesUseTheTopMatrixAndTheMorphedPositions) {
  mesh::Mesh m;
  m.Floor(0, 0, 10, 10, 2.0f);
  Model3D* model = m.Model();
  // These are offsets scaled by morphWeight, not target positions: blending halfway toward a
  // target height of 4 would give 3 instead of 4. The model holds a raw pointer to them, so the
  // vector must live through the probes.
  std::vector<Vec3> lift(model->vertCount, Vec3{0, 4, 0});
  model->flags |= VMOD_FLAG_MORPH;
  model->morphWeight = 0.5f;
  model->morphCount = model->vertCount;
  model->morphVerts = lift.data();
  Matrix3x4 moved;
  qMthPushCopy(&moved);
  qMthTranslate(100, 0, 0);
  vClsDIHit hit{};
  // The translated floor covers world x from 100 to 110, so 105 lies over it and 5 does not.
  const Vec3 there{105, 10, 5}, here{5, 10, 5};
  ASSERT_EQ(vModDIProbeModelBelow(model, &hit, &there), 1);
  EXPECT_FLOAT_EQ(hit.point.y, 4.0f);  // 2 + 0.5 x 4
  EXPECT_EQ(vModDIProbeModelBelow(model, &hit, &here), 0);
  qMthPop();
}

TEST_F(HitTest, MultiPointProbesKeepOpenFlagsLimitAndTheHitCap) {
  mesh::Mesh m;
  for (int32 i = 0; i < 40; i++) m.Floor(0, 0, 10, 10, static_cast<float>(i));
  // No real node stands behind this address; it is only compared with the pointer stored in the
  // hits.
  vwNode* const node = reinterpret_cast<vwNode*>(0x1234);
  // Here the height limit is a separate argument: the points sit at y = 0, yet floors far above
  // them are found.
  const Vec3 points[4] = {{5, 0, 5}, {5, 0, 5}, {20, 0, 5}, {1, 0, 1}};
  const int32 open[4] = {1, 0, 1, 1};
  vClsDIResult results[4] = {};
  vModDIProbeModelPoints(node, m.Model(), points, open, 4, 100.0f, results);
  EXPECT_EQ(results[0].count, 32);  // the 33rd and later hits are dropped
  EXPECT_FLOAT_EQ(results[0].hits[31].point.y, 31.0f);
  EXPECT_EQ(results[0].hits[0].node, node);
  EXPECT_EQ(results[1].count, 0);  // closed
  EXPECT_EQ(results[2].count, 0);  // outside every polygon

  // Fresh zeroed results keep the first call's counts out of this check.
  vClsDIResult limited[4] = {};
  vModDIProbeModelPoints(node, m.Model(), points, open, 4, 2.5f, limited);
  EXPECT_EQ(limited[0].count, 3);  // heights 0, 1, 2
  EXPECT_EQ(limited[3].count, 3);
}

TEST_F(HitTest, SegmentAgainstOneAndTwoSidedPolygons) {
  // The start of a segment counts as touching the plane and its end does not. Two segments joined
  // at a wall's front therefore report it once, from the second one.
  struct Case {
    const char* what;
    bool twoSided;
    Vec3 a, b;
    int32 hit;
    Vec3 point;
  } const cases[] = {
      {"through the front", false, {5, 5, 5}, {5, 5, -5}, 1, {5, 5, 0}},
      {"through the back", false, {5, 5, -5}, {5, 5, 5}, 0, {}},
      {"through the back, two-sided", true, {5, 5, -5}, {5, 5, 5}, 1, {5, 5, 0}},
      {"ends on the plane", false, {5, 5, 5}, {5, 5, 0}, 0, {}},
      {"starts on the plane", false, {5, 5, 0}, {5, 5, -5}, 1, {5, 5, 0}},
      {"stops short", false, {5, 5, 5}, {5, 5, 1}, 0, {}},
      {"beside it", false, {15, 5, 5}, {15, 5, -5}, 0, {}},
      {"on its edge", false, {10, 5, 5}, {10, 5, -5}, 1, {10, 5, 0}},
  };
  for (const Case& c : cases) {
    mesh::Mesh m;
    Wall(m, 0, c.twoSided);
    vClsDIHit hit{};
    ASSERT_EQ(vModDISegmentModel(m.Model(), &hit, &c.a, &c.b), c.hit) << c.what;
    // Rows that miss have an empty expected point, so nothing more is compared.
    if (!c.hit) continue;
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-5f) << c.what;
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-5f) << c.what;
    EXPECT_NEAR(hit.point.z, c.point.z, 1e-5f) << c.what;
    // The two-sided wall struck from behind still reports its +z normal; it is not turned toward
    // the segment's start.
    EXPECT_FLOAT_EQ(hit.normal.z, 1.0f) << c.what;
    EXPECT_EQ(hit.zones.ids[0], 7) << c.what;
  }
}

TEST_F(HitTest, SegmentTakesTheFirstPolygonInModelOrderNotTheNearest) {
  mesh::Mesh m;
  // The farther wall goes in first: from z = 5 the segment crosses z = 0 before z = -2, yet -2 is
  // expected.
  Wall(m, -2.0f);
  Wall(m, 0.0f);
  vClsDIHit hit{};
  const Vec3 a{5, 5, 5}, b{5, 5, -5};
  ASSERT_EQ(vModDISegmentModel(m.Model(), &hit, &a, &b), 1);
  EXPECT_FLOAT_EQ(hit.point.z, -2.0f);
}

TEST_F(HitTest, SegmentRunsInModelSpaceAndReturnsWorldValues) {
  mesh::Mesh m;
  Wall(m, 0.0f);
  Matrix3x4 placed;
  qMthPushCopy(&placed);
  qMthTranslate(100, 3, -20);
  qMthRotateY(1.0f);
  // The expected values go through the same top matrix as the model. The centre takes rotation and
  // translation, the normal rotation alone, since it is a direction.
  Vec3 centre{5, 5, 0}, normal{0, 0, 1};
  qMthTransformPoints(&centre, 1);
  qMthRotatePoints(&normal, 1);
  // The segment runs 10 units along the rotated normal, from 5 in front of the wall to 5 behind
  // it, so it crosses at the centre.
  const Vec3 a{centre.x + 5 * normal.x, centre.y + 5 * normal.y, centre.z + 5 * normal.z};
  const Vec3 b{centre.x - 5 * normal.x, centre.y - 5 * normal.y, centre.z - 5 * normal.z};
  vClsDIHit hit{};
  ASSERT_EQ(vModDISegmentModel(m.Model(), &hit, &a, &b), 1);
  EXPECT_NEAR(hit.point.x, centre.x, 1e-3f);
  EXPECT_NEAR(hit.point.y, centre.y, 1e-3f);
  EXPECT_NEAR(hit.point.z, centre.z, 1e-3f);
  EXPECT_NEAR(hit.normal.x, normal.x, 1e-5f);
  EXPECT_NEAR(hit.normal.z, normal.z, 1e-5f);
  EXPECT_EQ(vModDISegmentModel(m.Model(), &hit, &b, &a), 0);  // from behind
  qMthPop();
}

TEST_F(HitTest, HitsCarryTheirOwnTextureCoordinates) {
  vModMaterial writable{}, textured{}, plain{};
  writable.flags = VMOD_MATL_TEXTURED | VMOD_MATL_WRITABLE;
  textured.flags = VMOD_MATL_TEXTURED;
  // Corner coordinates run from 0 to 1 across a wall 10 wide, so the crossing at (2.5, 7.5) has u
  // = 0.25 and v = 0.75.
  const std::vector<float> uv = {0, 0, 1, 0, 1, 1, 0, 1};
  const Vec3 a{2.5f, 7.5f, 5}, b{2.5f, 7.5f, -5};
  struct Case {
    vModMaterial* material;
    int32 single, multi;  // uvValid of the single and the multi-segment test
  } const cases[] = {{&writable, 1, 1}, {&textured, 0, 1}, {&plain, 0, 0}};
  // The single test gives coordinates only for the material that is both textured and writable,
  // whereas the multi test needs just the textured flag. The plain one gets none even though the
  // mesh has uv values.
  for (const Case& c : cases) {
    mesh::Mesh m;
    Wall(m, 0.0f, false, c.material, uv);
    vClsDIHit hit{};
    ASSERT_EQ(vModDISegmentModel(m.Model(), &hit, &a, &b), 1);
    EXPECT_EQ(hit.uvValid, c.single);
    EXPECT_EQ(hit.material, c.material);
    if (c.single) {
      EXPECT_NEAR(hit.u, 0.25f, 1e-5f);
      EXPECT_NEAR(hit.v, 0.75f, 1e-5f);
    }
    const Vec3 segs[2] = {a, b};
    const int32 open[1] = {1};
    vClsDIResult r{};
    vModDISegmentsModel(nullptr, m.Model(), segs, open, 1, &r);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.hits[0].uvValid, c.multi);
    if (c.multi) {
      EXPECT_NEAR(r.hits[0].u, 0.25f, 1e-5f);
      EXPECT_NEAR(r.hits[0].v, 0.75f, 1e-5f);
    }
  }
}

TEST_F(HitTest, MultiSegmentsCollectEveryPolygonPerOpenSegment) {
  mesh::Mesh m;
  Wall(m, 0.0f);
  Wall(m, -2.0f);
  vwNode* const node = reinterpret_cast<vwNode*>(0x5678);
  // Points come in pairs, segment i using entries 2i and 2i + 1. The second pair repeats the
  // first, so only its closed flag can explain a count of 0.
  const Vec3 segs[6] = {{5, 5, 5}, {5, 5, -5}, {5, 5, 5}, {5, 5, -5}, {50, 5, 5}, {50, 5, -5}};
  const int32 open[3] = {1, 0, 1};
  vClsDIResult r[3] = {};
  vModDISegmentsModel(node, m.Model(), segs, open, 3, r);
  // Unlike the single test, this one goes on after the first polygon and stores both walls in
  // model order.
  ASSERT_EQ(r[0].count, 2);
  EXPECT_FLOAT_EQ(r[0].hits[0].point.z, 0.0f);
  EXPECT_FLOAT_EQ(r[0].hits[1].point.z, -2.0f);
  EXPECT_EQ(r[0].hits[1].node, node);
  EXPECT_EQ(r[1].count, 0);
  EXPECT_EQ(r[2].count, 0);
}

TEST_F(HitTest, BoxFacesAreEnteredFromOutsideOnly) {
  Vec3 c[8];
  const Matrix3x4 identity{{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};
  const qMthBox box{{0, 0, 0}, {2, 2, 2}};
  qMthBoxCorners(&identity, &box, c);
  struct Case {
    Vec3 a, b;
    int32 hit;
    Vec3 normal, point;
  } const cases[] = {
      {{-5, 1, 1}, {5, 1, 1}, 1, {-1, 0, 0}, {0, 1, 1}},
      {{1, 5, 1}, {1, -5, 1}, 1, {0, 1, 0}, {1, 2, 1}},
      {{1, 1, -5}, {1, 1, 5}, 1, {0, 0, -1}, {1, 1, 0}},
      {{1, 1, 1}, {5, 1, 1}, 0, {}, {}},   // leaving from inside
      {{-5, 5, 1}, {5, 5, 1}, 0, {}, {}},  // passing above
  };
  for (const Case& k : cases) {
    vClsDIHit hit{};
    // A bogus pointer shows that the call clears the material itself, even when the segment
    // misses.
    hit.material = reinterpret_cast<vModMaterial*>(0x1);
    ASSERT_EQ(vModDISegmentBox(c, &hit, &k.a, &k.b), k.hit);
    EXPECT_EQ(hit.material, nullptr);
    if (!k.hit) continue;
    EXPECT_NEAR(hit.normal.x, k.normal.x, 1e-6f);
    EXPECT_NEAR(hit.normal.y, k.normal.y, 1e-6f);
    EXPECT_NEAR(hit.normal.z, k.normal.z, 1e-6f);
    EXPECT_NEAR(hit.point.x, k.point.x, 1e-5f);
    EXPECT_NEAR(hit.point.y, k.point.y, 1e-5f);
    EXPECT_NEAR(hit.point.z, k.point.z, 1e-5f);
  }
  // The second segment starts inside the box, so only the first one counts.
  const Vec3 segs[4] = {{-5, 1, 1}, {5, 1, 1}, {1, 1, 1}, {5, 1, 1}};
  const int32 open[2] = {1, 1};
  vClsDIResult r[2] = {};
  EXPECT_EQ(vModDISegmentsBox(c, r, segs, open, 2), 1);
  EXPECT_EQ(r[0].count, 1);
  EXPECT_EQ(r[1].count, 0);
}

TEST_F(HitTest, PointInOutlineWithTolerance) {
  // The outline lies in x and z, and the init call must come before the point queries below.
  const Vec3 square[4] = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
  ASSERT_EQ(vModDIPointInPolygonInit(square, 4), 1);
  // A point is in when its distance inside the nearest edge is at least the tolerance. At x = -0.5
  // that distance is -0.5, which passes -1 but not 0; the centre is 5 from each edge, which fails
  // 6.
  struct Case {
    float x, z, tolerance;
    int32 in;
  } const cases[] = {
      {5, 5, 0, 1},      {0, 5, 0, 1},      {-0.5f, 5, 0, 0},  // on the edge counts
      {-0.5f, 5, -1, 1}, {-1.5f, 5, -1, 0},                    // widened by 1
      {5, 10.5f, -1, 1}, {5, 11.5f, -1, 0}, {5, 5, 6, 0},      // a positive tolerance narrows
  };
  for (const Case& c : cases) {
    // The height of 99 is far off the outline's plane and has no effect on the result.
    const Vec3 q{c.x, 99, c.z};
    EXPECT_EQ(vModDIPointInPolygon(&q, c.tolerance), c.in) << c.x << ", " << c.z << " tol " << c.tolerance;
  }
  Vec3 many[65];
  for (int32 i = 0; i < 65; i++) many[i] = Vec3{std::cos(i * 0.1f), 0, std::sin(i * 0.1f)};
  // The refused init also drops the earlier square, otherwise the far point below would be outside
  // it.
  EXPECT_EQ(vModDIPointInPolygonInit(many, 65), 0);
  const Vec3 far{1000, 0, 1000};
  EXPECT_EQ(vModDIPointInPolygon(&far, 0), 1);  // no outline: everything is inside
}

}  // namespace
