// Altitude probes, line queries and proximity over a small world with real nodes.

#include <gtest/gtest.h>

#include <cmath>

#include "query_fixture.h"

namespace query {
namespace {

TEST_F(QueryTest, AltitudeFindsStackedSurfacesAndBelowKeepsTheOneThatCounts) {
  FloorNode({15, 0, -15}, 0.0f);
  FloorNode({15, 0, -15}, 5.0f);
  vClsDIResult r{};
  EXPECT_EQ(vClsDIAltitude(world_, &r, 15, 10, -15), 0);
  ASSERT_EQ(r.count, 2);
  EXPECT_FLOAT_EQ(r.hits[0].point.y, 0.0f);  // visiting order
  EXPECT_FLOAT_EQ(r.hits[1].point.y, 5.0f);

  const Vec3 high{15, 10, -15}, middle{15, 3, -15}, off{35, 10, -35};
  vClsDIAltitudeBelow(world_, &high, &r);
  ASSERT_EQ(r.count, 1);
  EXPECT_FLOAT_EQ(r.hits[0].point.y, 5.0f);
  vClsDIAltitudeBelow(world_, &middle, &r);
  ASSERT_EQ(r.count, 1);
  EXPECT_FLOAT_EQ(r.hits[0].point.y, 0.0f);
  r.hits[0].zones = kZone5;
  EXPECT_EQ(vClsDIAltitudeBelow(world_, &off, &r), 0);
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(r.hits[0].zones.count, 0);  // cleared
}

TEST_F(QueryTest, AltitudeBelowPrefersAZoneSetAtTheSameHeight) {
  FloorNode({15, 0, -15}, 2.0f, kNoZone);
  vwNode* zoned = FloorNode({15, 0, -15}, 2.0f, kZone5);
  vClsDIResult r{};
  const Vec3 p{15, 10, -15};
  vClsDIAltitudeBelow(world_, &p, &r);
  ASSERT_EQ(r.count, 1);
  EXPECT_EQ(r.hits[0].node, zoned);
  EXPECT_EQ(r.hits[0].zones.ids[0], 5);
}

TEST_F(QueryTest, AltitudeOutsideTheGridUsesOnlyWorldChildrenUnlessVirtual) {
  mesh::Mesh& big = NewMesh();
  big.Floor(-100, -100, 100, 100, -1.0f);
  Place(big, {0, 0, 0}, nullptr, true);  // in the world's child list
  FloorNode({35, 0, -15}, 3.0f);         // last column
  vClsDIResult r{};
  EXPECT_EQ(vClsDIAltitude(world_, &r, 55, 10, -15), 0);
  ASSERT_EQ(r.count, 1);
  EXPECT_FLOAT_EQ(r.hits[0].point.y, -1.0f);

  // The multi-point probe gives an unusable point nothing at all.
  const Vec3 pts[2] = {{35, 0, -15}, {55, 0, -15}};
  vClsDIResult rs[2] = {};
  vClsDIAltitudePoints(world_, pts, 2, 10.0f, rs);
  EXPECT_EQ(rs[0].count, 2);
  EXPECT_EQ(rs[1].count, 0);

  // With the virtual partition the point two cells beyond stands in the last column's cell.
  ASSERT_EQ(vwWorldSetVirtualPartition(world_, 1), 0);
  vwListUpdateDirty();
  EXPECT_EQ(vClsDIAltitude(world_, &r, 55, 10, -15), 0);
  ASSERT_EQ(r.count, 2);
  EXPECT_FLOAT_EQ(r.hits[0].point.y, 3.0f);
  EXPECT_EQ(qMthStackDepth(), 0);
}

TEST_F(QueryTest, MultiPointProbeCutsTo24PointsAndUsesEachCellOnce) {
  FloorNode({5, 0, -5}, 1.0f);
  FloorNode({25, 0, -25}, 2.0f);
  Vec3 pts[30];
  for (int32 i = 0; i < 30; i++) pts[i] = (i % 2) ? Vec3{25, 0, -25} : Vec3{5, 0, -5};
  vClsDIResult rs[30];
  for (vClsDIResult& r : rs) r.count = -7;
  vClsDIAltitudePoints(world_, pts, 30, 10.0f, rs);
  EXPECT_TRUE(scene::Reported("More test pnts than space for: 30"));
  for (int32 i = 0; i < 24; i++) {
    ASSERT_EQ(rs[i].count, 1) << i;
    EXPECT_FLOAT_EQ(rs[i].hits[0].point.y, (i % 2) ? 2.0f : 1.0f);
  }
  EXPECT_EQ(rs[24].count, -7);  // untouched
}

TEST_F(QueryTest, LineThroughACellCornerStepsColumnAndRowAtOnce) {
  vwNode* start = WallNode({5, 0, -2});
  vwNode* right = WallNode({15, 0, -2});
  vwNode* below = WallNode({5, 0, -12});
  vwNode* diagonal = WallNode({15, 0, -12});
  for (vwNode* n : {start, right, below, diagonal}) n->flags |= vwNF_TRANSFORM_CHANGED;
  vClsDIResult r{};
  vClsDILine(world_, &r, 5, 5, -5, 15, 5, -15);
  EXPECT_FALSE(start->flags & vwNF_TRANSFORM_CHANGED);  // visited
  EXPECT_FALSE(diagonal->flags & vwNF_TRANSFORM_CHANGED);
  EXPECT_TRUE(right->flags & vwNF_TRANSFORM_CHANGED);  // never visited
  EXPECT_TRUE(below->flags & vwNF_TRANSFORM_CHANGED);
}

TEST_F(QueryTest, FirstHitOnlyStopsTheWalkAtTheFirstHitAndSkipsWorldChildren) {
  vwNode* near = WallNode({5, 0, -5});
  WallNode({25, 0, -5});
  WallNode({0, 0, -5}, true);  // a world child on the line, made wider than a cell
  vClsDIResult r{};
  EXPECT_EQ(vClsDILine(world_, &r, 2, 5, -5, 38, 5, -5), 1);  // parallel to the walls: no hit
  // A line crossing all three walls from their front.
  vClsDILine(world_, &r, 3, 5, 5, 3, 5, -45);
  EXPECT_EQ(r.count, 2);  // the cell wall and the world child
  vClsDISetFirstHitOnly(1);
  vClsDILine(world_, &r, 3, 5, 5, 3, 5, -45);
  ASSERT_EQ(r.count, 1);
  EXPECT_EQ(r.hits[0].node, near);
  EXPECT_EQ(vClsDIGetFirstHitOnly(), 1);  // stays as set
  vClsDISetFirstHitOnly(0);
}

TEST_F(QueryTest, ExclusionMaskAppliesToOneLineQueryOnly) {
  vwNode* wall = WallNode({15, 0, -5});
  wall->flags |= vwDI_EXCLUDE_GAME;
  vClsDIResult r{};
  vClsDISetExcludeFlags(vwDI_EXCLUDE_GAME);
  EXPECT_EQ(vClsDILine(world_, &r, 15, 5, 0, 15, 5, -9), 1);
  EXPECT_EQ(vClsDIGetExcludeFlags(), 0u);
  EXPECT_EQ(vClsDILine(world_, &r, 15, 5, 0, 15, 5, -9), 0);
  EXPECT_EQ(r.hits[0].node, wall);
  EXPECT_FLOAT_EQ(r.hits[0].point.z, -5.0f);
  // The multi-segment query clears it too.
  vClsDISetExcludeFlags(vwDI_EXCLUDE_GAME);
  const Vec3 seg[2] = {{15, 5, 0}, {15, 5, -9}};
  vClsDIResult rs[1] = {};
  vClsDILines(world_, seg, 2, rs);
  EXPECT_EQ(rs[0].count, 0);
  EXPECT_EQ(vClsDIGetExcludeFlags(), 0u);
  vClsDILines(world_, seg, 2, rs);
  EXPECT_EQ(rs[0].count, 1);
}

TEST_F(QueryTest, LineNearestLeavesTheIndexOfTheNearestHit) {
  const Vec3 from{15, 5, -1}, to{15, 5, -9};
  vClsDIResult r{};
  EXPECT_EQ(vClsDILineNearest(world_, &from, &to, &r), 1);
  WallNode({15, 0, -4});  // 3 away
  EXPECT_EQ(vClsDILineNearest(world_, &from, &to, &r), 0);
  EXPECT_EQ(r.count, 0);
  WallNode({15, 0, -3});  // 2 away, twice
  WallNode({15, 0, -3});
  EXPECT_EQ(vClsDILineNearest(world_, &from, &to, &r), 0);
  EXPECT_EQ(r.count, 1);                      // squared distances 9, 4, 4: the earliest of the nearest
  EXPECT_FLOAT_EQ(r.hits[2].point.z, -3.0f);  // the others stay
}

TEST_F(QueryTest, LineQueriesStayBoundedOffTheGridAndWithoutOne) {
  WallNode({15, 0, -5});
  vClsDIResult r{};
  EXPECT_EQ(vClsDILine(nullptr, &r, 0, 0, 0, 1, 1, 1), 5);
  EXPECT_TRUE(scene::Reported("Null node pointer."));
  // Ends a billion units outside the grid: only the cells inside are walked.
  EXPECT_EQ(vClsDILine(world_, &r, 15, 5, 1e9f, 15, 5, -1e9f), 0);
  EXPECT_EQ(r.count, 1);
  const float nan = std::nanf("");
  EXPECT_EQ(vClsDILine(world_, &r, nan, 5, 0, 15, 5, -9), 1);

  // The virtual partition repeats its border cells without end: the walk is cut and reported.
  ASSERT_EQ(vwWorldSetVirtualPartition(world_, 1), 0);
  vwListUpdateDirty();
  vClsDILine(world_, &r, -1e7f, 5, -5, 1e7f, 5, -5);
  EXPECT_TRUE(scene::Reported("Line query stopped after 4096 cells."));

  // A world without a grid answers from its own children.
  vwNode* bare = vwWorldNew();
  WallNode({0, 0, -5}, false, bare);
  EXPECT_EQ(vClsDILine(bare, &r, 0, 5, 0, 0, 5, -9), 0);
  EXPECT_EQ(vClsDIAltitude(bare, &r, 0, 5, 0), 1);
  const Vec3 c{0, 5, 0};
  vClsDIResult rs[2] = {};
  const Vec3 seg[2] = {{0, 5, 0}, {0, 5, -9}};
  vClsDILines(bare, seg, 2, rs);
  EXPECT_EQ(rs[0].count, 1);
  vClsDIAltitudePoints(bare, &c, 1, 10.0f, rs);
  EXPECT_EQ(vClsDIProximity(bare, &c, nullptr, 5.0f, 1, nullptr, &r), 1);
  EXPECT_EQ(qMthStackDepth(), 0);
}

TEST_F(QueryTest, ClassRulesDecideWhatASubtreeContributes) {
  auto floorChild = [this](float y) {
    mesh::Mesh& m = NewMesh();
    m.Floor(-2, -2, 2, 2, y);
    vwNode* n = vwObject3DNew();
    vwNodeSetGraphicsData(n, m.Model());
    return n;
  };
  // An object3d two levels up carries its children: the floor at local 0 stands at 5.
  vwNode* top = vwObject3DNew();
  vwObject3DSetTranslate(top, 15, 0, -15);
  vwNode* mid = vwObject3DNew();
  vwObject3DSetTranslate(mid, 0, 5, 0);
  vwObject3DAddChild(top, mid);
  vwObject3DAddChild(mid, floorChild(0.0f));
  // A sequence gives only its current child; an inactive one and a LOD seen from too far nothing.
  vwNode* seq = vwSequenceNew();
  vwSequenceAddChild(seq, floorChild(2.0f), 0, 1.0f);
  vwSequenceAddChild(seq, floorChild(3.0f), 1, 1.0f);
  vwSequenceSetActive(seq, 1);
  vwNode* idle = vwSequenceNew();
  vwSequenceAddChild(idle, floorChild(4.0f), 0, 1.0f);
  vwNode* lod = vwLODNew();
  vwLODAddChild(lod, floorChild(6.0f));
  vwLODSetRange(lod, 3.0f, 100.0f);  // nearSquared 9
  vwObject3DAddChild(top, seq);
  vwObject3DAddChild(top, idle);
  vwObject3DAddChild(top, lod);
  vwNode* plain = vwNodeNew();
  vwNodeAddChild(top, plain);
  vwListUpdateDirty();
  ASSERT_EQ(vwWorldAddChild(world_, top), 0);
  vClsDIResult r{};
  vClsDIAltitude(world_, &r, 15, 10, -15);
  ASSERT_EQ(r.count, 2);
  EXPECT_FLOAT_EQ(r.hits[0].point.y, 5.0f);
  EXPECT_FLOAT_EQ(r.hits[1].point.y, 2.0f);
  EXPECT_TRUE(scene::Reported("Unrecognized node class type:  node = Default_node_name class_type = 0"));
  EXPECT_EQ(qMthStackDepth(), 0);
}

TEST_F(QueryTest, NodesTestedByTheirBoxAreHitOnTheirFaces) {
  mesh::Mesh& far = NewMesh();  // a model the box test never reaches
  far.Add({{-4, 0, 10}, {4, 0, 10}, {4, 10, 10}, {-4, 10, 10}});
  vwNode* n = vwObject3DNew();
  vwNodeSetGraphicsData(n, far.Model());
  vwObject3DSetTranslate(n, 15, 0, -15);
  vwNodeSetIntersectBBOX(n, 1);
  vwListUpdateDirty();
  n->graphicsBBox = qMthBox{{-2, 0, -2}, {2, 4, 2}};
  vwNodeComputeBBox(n);
  vwWorldAddChild(world_, n);
  vClsDIResult r{};
  ASSERT_EQ(vClsDILine(world_, &r, 15, 2, -11, 15, 2, -19), 0);
  ASSERT_EQ(r.count, 1);
  EXPECT_EQ(r.hits[0].node, n);
  EXPECT_EQ(r.hits[0].material, nullptr);
  EXPECT_FLOAT_EQ(r.hits[0].point.z, -13.0f);
  EXPECT_FLOAT_EQ(r.hits[0].normal.z, 1.0f);
  const Vec3 seg[2] = {{15, 2, -11}, {15, 2, -19}};
  vClsDIResult rs[1] = {};
  vClsDILines(world_, seg, 2, rs);
  ASSERT_EQ(rs[0].count, 1);
  EXPECT_EQ(rs[0].hits[0].node, n);
}

TEST_F(QueryTest, VirtualBorderCellsReturnHitsWhereTheLineIs) {
  WallNode({35, 0, -15});  // last column
  ASSERT_EQ(vwWorldSetVirtualPartition(world_, 1), 0);
  vwListUpdateDirty();
  vClsDIResult r{};
  ASSERT_EQ(vClsDILine(world_, &r, 55, 5, -11, 55, 5, -19), 0);  // two columns beyond the grid
  ASSERT_EQ(r.count, 1);
  EXPECT_FLOAT_EQ(r.hits[0].point.x, 55.0f);
  EXPECT_FLOAT_EQ(r.hits[0].point.z, -15.0f);
  const Vec3 seg[2] = {{55, 5, -11}, {55, 5, -19}};
  vClsDIResult rs[1] = {};
  vClsDILines(world_, seg, 2, rs);
  ASSERT_EQ(rs[0].count, 1);
  EXPECT_FLOAT_EQ(rs[0].hits[0].point.x, 55.0f);
}

TEST_F(QueryTest, MultiSegmentQueryKeepsOneResultPerSegment) {
  WallNode({5, 0, -5});
  WallNode({25, 0, -25});
  const Vec3 seg[6] = {{5, 5, 0}, {5, 5, -9}, {25, 5, -20}, {25, 5, -29}, {35, 5, -20}, {35, 5, -29}};
  vClsDIResult rs[3] = {};
  vClsDILines(world_, seg, 6, rs);
  EXPECT_EQ(rs[0].count, 1);
  EXPECT_EQ(rs[1].count, 1);
  EXPECT_FLOAT_EQ(rs[1].hits[0].point.z, -25.0f);
  EXPECT_EQ(rs[2].count, 0);
}

// A proximity candidate: a box of half size (2, 0, 0) (sphere radius exactly 2) at x.
vwNode* Candidate(float x, const char* name = "pickup") {
  vwNode* n = vwObject3DNew();
  vwNodeSetDescription(n, name);
  vwObject3DSetTranslate(n, x, 0, -5);
  n->graphicsBBox = qMthBox{{-2, 0, 0}, {2, 0, 0}};
  n->flags |= vwNF_GRAPHICS_BBOX_VALID | vwNF_PROXIMITY;
  vwListUpdateDirty();
  vwNodeComputeBBox(n);
  return n;
}

TEST_F(QueryTest, ProximityMeasuresToTheSphereSurface) {
  vwNode* at11 = Candidate(11);  // gap 9
  vwNode* at13 = Candidate(13);  // gap 11
  vwNode* boxless = Candidate(0);
  boxless->flags &= ~vwNF_BBOX_VALID;
  vwNode* other = Candidate(1, "crate");
  for (vwNode* n : {at11, at13, boxless, other}) vwWorldAddChild(world_, n);
  vwListUpdateDirty();
  vClsDIResult r{};
  const Vec3 centre{0, 0, -5};
  EXPECT_EQ(vClsDIProximity(world_, &centre, "pick", 10.0f, 1, nullptr, &r), 0);
  ASSERT_EQ(r.count, 1);
  EXPECT_EQ(r.hits[0].node, at11);
  EXPECT_FLOAT_EQ(r.hits[0].distSq, 81.0f);
  EXPECT_FLOAT_EQ(r.hits[0].point.x, 11.0f);
  EXPECT_EQ(r.hits[0].material, nullptr);
  // Without distance every candidate with a box counts, at distance 0.
  EXPECT_EQ(vClsDIProximity(world_, &centre, nullptr, 10.0f, 0, nullptr, &r), 0);
  EXPECT_EQ(r.count, 3);
  for (int32 i = 0; i < r.count; i++) {
    EXPECT_NE(r.hits[i].node, boxless);
    EXPECT_EQ(r.hits[i].distSq, 0.0f);
  }
  EXPECT_EQ(vClsDIProximity(nullptr, &centre, nullptr, 1.0f, 0, nullptr, &r), 5);
}

TEST_F(QueryTest, ProximityLineOfSightLeavesEverySwitchAsItWas) {
  vwNode* hidden = Candidate(15);
  hidden->flags |= vwNF_PROXIMITY_LOS;
  hidden->flags &= ~vwNF_INTERSECT_SURFACE;  // the caller's own choice
  vwWorldAddChild(world_, hidden);
  vClsDIResult r{};
  const Vec3 centre{15, 0, 5};  // in front of the wall below, looking at the candidate behind it
  vClsDISetFirstHitOnly(0);
  vClsDISetExcludeFlags(0x8u);
  EXPECT_EQ(vClsDIProximity(world_, &centre, nullptr, 20.0f, 1, world_, &r), 0);  // nothing in the way
  EXPECT_EQ(r.count, 1);
  mesh::Mesh& wall = NewMesh();
  wall.Add({{-4, -5, 0}, {4, -5, 0}, {4, 5, 0}, {-4, 5, 0}});
  Place(wall, {15, 0, -1});
  EXPECT_EQ(vClsDIProximity(world_, &centre, nullptr, 20.0f, 1, world_, &r), 1);
  EXPECT_EQ(vClsDIProximity(world_, &centre, nullptr, 20.0f, 1, nullptr, &r), 0);  // no sight test asked
  EXPECT_EQ(vClsDIGetFirstHitOnly(), 0);
  EXPECT_EQ(vClsDIGetExcludeFlags(), 0x8u);
  EXPECT_FALSE(hidden->flags & vwNF_INTERSECT_SURFACE);
  vClsDISetExcludeFlags(0);
}

TEST_F(QueryTest, FullResultsDropFurtherHitsWithAReport) {
  for (int32 i = 0; i < 34; i++) FloorNode({15, 0, -15}, static_cast<float>(i) * 0.1f);
  vClsDIResult r{};
  EXPECT_EQ(vClsDIAltitude(world_, &r, 15, 10, -15), 0);
  EXPECT_EQ(r.count, 32);
  EXPECT_TRUE(scene::Reported("Database intersections array is full"));
}

}  // namespace
}  // namespace query
