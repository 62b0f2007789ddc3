// The camera's ground footprint, the x-z hull and the diamond tilers over real worlds.

#include <gtest/gtest.h>

#include <cmath>

#include "qClass/cls_footprint.h"
#include "qModel/vmod_hit.h"
#include "query_fixture.h"

namespace query {
namespace {

constexpr float kHalfPi = 1.570796f;

class FootprintTest : public QueryTest {
 protected:
  void TearDown() override {
    vModDIReset();
    QueryTest::TearDown();
  }
  // A camera at `at` with heading h, pitch p and roll r whose far plane lies `far` away with
  // half widths `tx` and `ty`, as the camera update leaves them.
  static vwCameraData Camera(Vec3 at, float h, float p, float far, float tx, float ty = 10.0f,
                             float r = 0.0f) {
    vwCameraData c{};
    c.worldPosition = at;
    c.worldAngles = Vec3{p, h, r};
    c.eye = Vec3{0, 0, 0};
    c.farCorners[0] = Vec3{tx, -ty, -far};
    c.farCorners[1] = Vec3{-tx, -ty, -far};
    c.farCorners[2] = Vec3{tx, ty, -far};
    c.farCorners[3] = Vec3{-tx, ty, -far};
    return c;
  }
  static int32 Filed(const vwTilerRing* rings) {
    int32 n = 0;
    for (int32 i = 0; i < vwTILER_RINGS; i++) n += rings[i].count;
    return n;
  }
  static const vwTilerCell* Find(int32 column, int32 row, int32* ring = nullptr) {
    const vwTilerRing* rings = vwCameraGetTilerRings();
    for (int32 i = 0; i < vwTILER_RINGS; i++)
      for (int32 k = 0; k < rings[i].count; k++)
        if (rings[i].cells[k].column == column && rings[i].cells[k].row == row) {
          if (ring) *ring = i;
          return &rings[i].cells[k];
        }
    return nullptr;
  }
};

TEST_F(FootprintTest, LevelCamerasUseThreePointsTiltedOnesAFivePointHull) {
  vwNode* w = Grid(400.0f, -400.0f, 10.0f, -10.0f);
  vwCameraData level = Camera({200, 10, -200}, 0.0f, 0.1f, 100.0f, 40.0f);
  ASSERT_EQ(vwCameraTileCells(w, Data(w), &level), 0);
  const vwCameraFootprint* f = vwCameraGetFootprint();
  ASSERT_EQ(f->count, 3);
  EXPECT_FLOAT_EQ(f->points[1].x, 240.0f);  // no pitch applied below 10 degrees
  EXPECT_FLOAT_EQ(f->points[1].z, -300.0f);
  EXPECT_FLOAT_EQ(f->points[2].x, 160.0f);

  vwCameraData tilted = Camera({200, 10, -200}, 0.0f, 0.2f, 100.0f, 40.0f);
  ASSERT_EQ(vwCameraTileCells(w, Data(w), &tilted), 0);
  EXPECT_EQ(f->count, 5);
  // The hull is wound so that the stored outline holds what lies ahead and not what lies behind.
  const Vec3 ahead{200, 0, -260}, behind{200, 0, -150};
  EXPECT_EQ(vModDIPointInPolygon(&ahead, 0.0f), 1);
  EXPECT_EQ(vModDIPointInPolygon(&behind, 0.0f), 0);
  int32 ring = -1;
  ASSERT_NE(Find(20, 26, &ring), nullptr);  // the cell at (205, -265)
  EXPECT_EQ(ring, 6);
  EXPECT_EQ(Find(20, 15), nullptr);  // behind the camera
  EXPECT_EQ(qMthStackDepth(), 0);
}

TEST_F(FootprintTest, HullStartsFromTheFirstPointUnlessAnotherIsClearlyFurther) {
  Vec3 close[5] = {{0, 0, 10}, {5, 0, 10.05f}, {5, 0, 0}, {0, 0, 0}};
  find_convex_hull_xz(close, 4);
  EXPECT_FLOAT_EQ(close[0].x, 0.0f);
  EXPECT_FLOAT_EQ(close[0].z, 10.0f);
  Vec3 clear[4] = {{0, 0, 10}, {5, 0, 11.5f}, {10, 0, 0}};
  ASSERT_EQ(find_convex_hull_xz(clear, 3), 3);
  EXPECT_FLOAT_EQ(clear[0].x, 5.0f);
  // An inner point is left after the hull.
  Vec3 inner[6] = {{5, 0, 12}, {10, 0, 0}, {5, 0, 5}, {0, 0, 0}, {-3, 0, 6}};
  ASSERT_EQ(find_convex_hull_xz(inner, 5), 4);
  EXPECT_FLOAT_EQ(inner[4].x, 5.0f);
  EXPECT_FLOAT_EQ(inner[4].z, 5.0f);
  // A corner level with the start on its right is the first edge of the hull.
  Vec3 level[5] = {{0, 0, 10}, {10, 0, 10}, {10, 0, 0}, {0, 0, 0}};
  ASSERT_EQ(find_convex_hull_xz(level, 4), 4);
  EXPECT_FLOAT_EQ(level[1].x, 10.0f);
  EXPECT_FLOAT_EQ(level[1].z, 10.0f);
  // A last corner level with the start on its left closes the walk (the edge back along +x is a
  // full turn), even when the start is higher by less than a unit.
  Vec3 closing[5] = {{0, 0, 10}, {5, 0, 10.2f}, {5, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(find_convex_hull_xz(closing, 4), 4);
  // Points within a unit of each other leave the walk unable to close: reported, size 0.
  Vec3 open[4] = {{0, 0, 0}, {0.5f, 0, 0.5f}, {0.2f, 0, 0.1f}};
  EXPECT_EQ(find_convex_hull_xz(open, 3), 0);
  EXPECT_TRUE(scene::Reported("Returning from find_convex_hull_xz in unexpected line."));
}

TEST_F(FootprintTest, ACameraPitchedPastTheVerticalStillFilesTheGroundBelow) {
  // Looking down at -1.2 rad, the lower far corners lie behind the camera and level in z: the
  // hull's last edge runs back along +x to its start.
  vwNode* w = Grid(400.0f, -400.0f, 10.0f, -10.0f);
  vwCameraData steep = Camera({200, 24, -200}, 0.0f, -1.2f, 480.0f, 328.0f, 246.0f);
  ASSERT_EQ(vwCameraTileCells(w, Data(w), &steep), 0);
  const vwCameraFootprint* f = vwCameraGetFootprint();
  EXPECT_EQ(f->count, 4);  // the eye lies inside the far corners' outline
  EXPECT_NE(Find(20, 20), nullptr);  // under the view centre, (200, -209)
  EXPECT_NE(Find(20, 16), nullptr);  // behind the camera, still in view
  EXPECT_EQ(Find(20, 12), nullptr);  // beyond the lower far corners
  EXPECT_FALSE(scene::Reported("Returning from find_convex_hull_xz in unexpected line."));
}

TEST_F(FootprintTest, PseudoAngleUsesTruncatedDifferences) {
  const Vec3 o{0, 0, 0};
  struct Case {
    Vec3 to;
    float quarters;
  } const cases[] = {
      {{0.9f, 0, 5.5f}, 3.0f},  // differences 0 and -5
      {{5, 0, 0}, 0.0f},       {{0, 0, -5}, 1.0f},      {{-5, 0, 0}, 2.0f},
      {{5, 0, 5}, 3.5f},       {{0.5f, 0, 0.5f}, 0.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(vwPseudoAngleXZ(&o, &c.to), c.quarters * kHalfPi) << c.to.x;
}

TEST_F(FootprintTest, RingAndCellOverflowsAreReportedAndDropped) {
  vwNode* w = Grid(200.0f, -200.0f, 1.0f, -1.0f);
  vwCameraData cam = Camera({100.5f, 5, -150.5f}, 0.0f, 0.0f, 120.0f, 120.0f);
  ASSERT_EQ(vwCameraTileCells(w, Data(w), &cam), 0);
  EXPECT_TRUE(scene::Reported("Error: Need more diamond tiler rings."));
  EXPECT_TRUE(scene::Reported("Error: Need more diamond tiler cells per ring."));
  const vwTilerRing* rings = vwCameraGetTilerRings();
  EXPECT_EQ(rings[0].count, 1);
  EXPECT_EQ(rings[0].cells[0].column, 100);
  EXPECT_EQ(rings[0].cells[0].row, 150);
  EXPECT_EQ(rings[49].count, 30);
  for (int32 i = 0; i < vwTILER_RINGS; i++) EXPECT_LE(rings[i].count, vwTILER_RING_CELLS);
}

TEST_F(FootprintTest, CellsOutsideTheCameraCellsMaskAreNeverFiled) {
  vwNode* w = Grid(400.0f, -400.0f, 10.0f, -10.0f);
  vwWorldData* d = Data(w);
  d->cells[20][20].visibilityMask = 1;  // the camera's cell
  d->cells[21][20].visibilityMask = 2;  // right in front of it
  vwCameraData cam = Camera({205, 10, -205}, 0.0f, 0.0f, 100.0f, 40.0f);
  ASSERT_EQ(vwCameraTileCells(w, d, &cam), 0);
  EXPECT_EQ(Find(20, 21), nullptr);
  EXPECT_NE(Find(20, 22), nullptr);
  EXPECT_NE(Find(20, 20), nullptr);
}

TEST_F(FootprintTest, VirtualTilerFilesCellsBeyondTheGridAsTheirBorderCell) {
  ASSERT_EQ(vwWorldSetVirtualPartition(world_, 1), 0);
  vwCameraData cam = Camera({35, 10, -25}, -kHalfPi, 0.0f, 40.0f, 30.0f);  // looking along +x
  ASSERT_EQ(vwCameraTileCellsVirtual(world_, Data(world_), &cam), 0);
  const vwTilerRing* rings = vwCameraGetTilerRings();
  const vwTilerCell* found = nullptr;
  for (int32 k = 0; k < rings[2].count; k++) {
    const vwTilerCell& c = rings[2].cells[k];
    if (c.column == 3 && c.row == 2 && c.isVirtual && c.offsetX == 20.0f) found = &c;
  }
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->offsetZ, 0.0f);
  EXPECT_EQ(found->planeMask, vwPLANE_MASK_ALL);
  EXPECT_EQ(qMthStackDepth(), 0);
}

TEST_F(FootprintTest, AFailedCameraCellLookupLeavesTheRingsEmpty) {
  vwCameraData cam = Camera({15, 10, -15}, 0.0f, 0.0f, 20.0f, 10.0f);
  ASSERT_EQ(vwCameraTileCells(world_, Data(world_), &cam), 0);
  ASSERT_GT(Filed(vwCameraGetTilerRings()), 0);
  vwNode* notAWorld = vwObject3DNew();
  EXPECT_EQ(vwCameraTileCells(notAWorld, Data(world_), &cam), vwSTATUS_BAD_CLASS);
  EXPECT_EQ(Filed(vwCameraGetTilerRings()), 0);
  EXPECT_EQ(qMthStackDepth(), 0);
}

}  // namespace
}  // namespace query
