// The polygon clippers: near/far in view space, the screen edges, and the trivial reject.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "qModel/vmod_project.h"

namespace {

// Fills shared global polygon arrays, runs a clipper over them and checks what it left there. The
// clippers work in place: they read and rewrite the vertices, any texture coordinates or shades,
// and the caller's count, and return 1 to keep the polygon or 0 to drop it. Because of this the
// input has to be loaded again before a new case. View-space arrays serve the depth clippers and
// screen-space arrays serve the edge clippers and the quick reject.
void LoadView(const std::vector<Vec3>& points) {
  for (size_t i = 0; i < points.size(); i++) vModPolyView[i] = points[i];
}
// Overwrites just the first points.size() entries; the caller passes the matching count to the
// clipper itself.
void LoadScreen(const std::vector<Vec3>& points) {
  for (size_t i = 0; i < points.size(); i++) vModPolyScreen[i] = points[i];
}

// The cases show bit 0x10 turning on the near plane at 2 and bit 0x20 the far plane at 100.
vModClipRect DepthRect(int32 flags) {
  vModClipRect r{};
  r.flags = flags;
  r.nearClip = 2.0f;
  r.farClip = 100.0f;
  return r;
}

// Near is a real cut: with one vertex behind, two kept vertices and two crossings make 4; with two
// behind, one vertex and two crossings make 3. Far is just a test of the whole polygon, so a
// dropped one keeps its count of 3.
TEST(ClipDepth, NearAndFarCases) {
  struct Case {
    const char* what;
    int32 flags;
    std::vector<Vec3> poly;
    int32 kept;
    int32 count;
  } cases[] = {
      {"in front", 0x30, {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}}, 1, 3},
      {"one behind becomes a quad", 0x30, {{0, 0, 1}, {1, 0, 5}, {0, 1, 5}}, 1, 4},
      {"two behind stay a triangle", 0x30, {{0, 0, 1}, {1, 0, 0}, {0, 1, 5}}, 1, 3},
      {"all behind", 0x30, {{0, 0, 1}, {1, 0, 0}, {0, 1, -5}}, 0, 0},
      {"exactly at near is inside", 0x30, {{0, 0, 2}, {1, 0, 2}, {0, 1, 2}}, 1, 3},
      {"all exactly at far dropped", 0x30, {{0, 0, 100}, {1, 0, 100}, {0, 1, 100}}, 0, 3},
      {"straddling far drawn whole", 0x30, {{0, 0, 50}, {1, 0, 150}, {0, 1, 150}}, 1, 3},
      {"beyond far kept without the far bit", 0x10, {{0, 0, 150}, {1, 0, 150}, {0, 1, 150}}, 1, 3},
      {"behind kept without the near bit", 0x20, {{0, 0, 1}, {1, 0, 0}, {0, 1, -5}}, 1, 3},
      {"two vertices in front", 0x30, {{0, 0, 5}, {1, 0, 5}}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadView(c.poly);
    const vModClipRect rect = DepthRect(c.flags);
    // Holds the number of vertices on the way in and the number after clipping on the way out.
    int32 count = static_cast<int32>(c.poly.size());
    EXPECT_EQ(vModClipDepth(&rect, &count), c.kept);
    EXPECT_EQ(count, c.count);
  }
}

TEST(ClipDepth, CrossingsLieOnTheNearPlaneWithTheirAttributes) {
  // One vertex behind: the walk from the last vertex emits (crossing, v1, v2, crossing).
  LoadView({{0, 0, 0}, {4, 0, 4}, {0, 4, 4}});
  const float uv[3][2] = {{0, 0}, {1, 0}, {0, 1}};
  for (int32 i = 0; i < 3; i++) {
    vModPolyUV[i][0] = uv[i][0];
    vModPolyUV[i][1] = uv[i][1];
    vModShadeA[i] = static_cast<float>(i) * 10.0f;
  }
  const vModClipRect rect = DepthRect(0x10);
  int32 count = 3;
  ASSERT_EQ(vModClipDepthUVIntensity(&rect, &count), 1);
  ASSERT_EQ(count, 4);
  // Crossing of (0, 4, 4) -> (0, 0, 0) at t = 0.5, then (0, 0, 0) -> (4, 0, 4) at t = 0.5.
  const Vec3 want[4] = {{0, 2, 2}, {2, 0, 2}, {4, 0, 4}, {0, 4, 4}};
  const float wantU[4] = {0.0f, 0.5f, 1.0f, 0.0f};
  // The shades start as 0, 10 and 20. Half way from vertex 2 to vertex 0 gives 10, half way from
  // vertex 0 to vertex 1 gives 5, and the kept vertices follow with 10 and 20.
  const float wantA[4] = {10.0f, 5.0f, 10.0f, 20.0f};
  for (int32 i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(vModPolyView[i].x, want[i].x);
    EXPECT_FLOAT_EQ(vModPolyView[i].y, want[i].y);
    EXPECT_EQ(vModPolyView[i].z, want[i].z);
    EXPECT_FLOAT_EQ(vModPolyUV[i][0], wantU[i]);
    EXPECT_FLOAT_EQ(vModShadeA[i], wantA[i]);
  }
  EXPECT_EQ(vModPolyView[0].z, 2.0f);  // exactly on the plane
}

// The view is 100 wide and 50 high. Bits 0x1, 0x2, 0x4 and 0x8 stand for the left, right, top and
// bottom edges.
vModClipRect ScreenRect(int32 flags) {
  vModClipRect r{};
  r.flags = flags;
  r.left = 0.0f;
  r.top = 0.0f;
  r.right = r.clipRight = 100.0f;
  r.bottom = r.clipBottom = 50.0f;
  return r;
}

TEST(ClipScreen, EachEdgeCutsOnlyWhenItsBitIsSet) {
  // A square reaching over all four edges.
  const std::vector<Vec3> square = {{-10, -10, 1}, {110, -10, 1}, {110, 60, 3}, {-10, 60, 3}};
  struct Case {
    int32 flags;
    float minX, maxX, minY, maxY;
  } cases[] = {
      {0x1, 0, 110, -10, 60},   {0x2, -10, 100, -10, 60}, {0x4, -10, 110, 0, 60},
      {0x8, -10, 110, -10, 50}, {0xF, 0, 100, 0, 50},     {0x0, -10, 110, -10, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    LoadScreen(square);
    const vModClipRect rect = ScreenRect(c.flags);
    int32 count = 4;
    ASSERT_EQ(vModClipScreenXYZ(&rect, &count), 1);
    // Cutting the square at one edge drops two corners and adds two crossings, so the count stays
    // 4 for every combination of edges.
    ASSERT_EQ(count, 4);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int32 i = 0; i < count; i++) {
      minX = std::min(minX, vModPolyScreen[i].x);
      maxX = std::max(maxX, vModPolyScreen[i].x);
      minY = std::min(minY, vModPolyScreen[i].y);
      maxY = std::max(maxY, vModPolyScreen[i].y);
    }
    // Compared without tolerance: a crossing has to lie exactly on the edge, not a rounding error
    // beyond it.
    EXPECT_EQ(minX, c.minX);
    EXPECT_EQ(maxX, c.maxX);
    EXPECT_EQ(minY, c.minY);
    EXPECT_EQ(maxY, c.maxY);
  }
}

TEST(ClipScreen, DepthIsCarriedOnlyByTheDepthVariants) {
  const std::vector<Vec3> tri = {{-10, 0, 1}, {10, 0, 3}, {10, 10, 3}};
  const vModClipRect rect = ScreenRect(0x1);
  LoadScreen(tri);
  int32 count = 3;
  ASSERT_EQ(vModClipScreenXYZ(&rect, &count), 1);
  ASSERT_EQ(count, 4);
  // Edge (-10, 0, 1) -> (10, 0, 3) crosses x = 0 halfway.
  bool found = false;
  for (int32 i = 0; i < count; i++) {
    // The triangle's other crossing is at (0, 5), so y = 0 singles out the one on the first edge.
    // Its depth is half way between 1 and 3.
    if (vModPolyScreen[i].x == 0.0f && vModPolyScreen[i].y == 0.0f) {
      EXPECT_FLOAT_EQ(vModPolyScreen[i].z, 2.0f);
      found = true;
    }
  }
  EXPECT_TRUE(found);

  // The call above rewrote the arrays, so the triangle is loaded afresh.
  LoadScreen(tri);
  for (int32 i = 0; i < 3; i++) vModShadeA[i] = static_cast<float>(i);
  count = 3;
  ASSERT_EQ(vModClipScreenXYIntensity(&rect, &count), 1);
  for (int32 i = 0; i < count; i++) {
    if (vModPolyScreen[i].x == 0.0f && vModPolyScreen[i].y == 0.0f) {
      // This variant does not carry depth and stores 0 for a crossing. The shade is still
      // interpolated, half way between 0 and 1.
      EXPECT_EQ(vModPolyScreen[i].z, 0.0f);
      EXPECT_FLOAT_EQ(vModShadeA[i], 0.5f);
    }
  }
}

TEST(ClipScreen, PolygonOutsideAnEdgeIsDroppedWithTheCountStored) {
  LoadScreen({{-30, 0, 1}, {-20, 0, 1}, {-20, 10, 1}});
  const vModClipRect rect = ScreenRect(0xF);
  int32 count = 3;
  EXPECT_EQ(vModClipScreenXY(&rect, &count), 0);
  EXPECT_EQ(count, 0);
  // Fewer than three vertices make no polygon, so the call is refused before any edge matters.
  count = 2;
  EXPECT_EQ(vModClipScreenXY(&rect, &count), 0);
  count = VMOD_POLY_MAX + 1;  // never read past the arrays
  EXPECT_EQ(vModClipScreenXYZUVShade(&rect, &count), 0);
  EXPECT_EQ(vModClipDepthUVShade(&rect, &count), 0);
}

TEST(ClipScreen, NonConvexResultsNeverOverrunTheArrays) {
  // A comb of 64 vertices whose every edge crosses the left edge: 32 kept vertices and 64
  // crossings are more than the arrays hold, so the polygon is dropped instead.
  std::vector<Vec3> comb;
  // x alternates between -5 and 5, and the closing edge crosses x = 0 as well, which makes 64
  // crossings.
  for (int32 i = 0; i < 32; i++) {
    comb.push_back({-5.0f, static_cast<float>(i), 1});
    comb.push_back({5.0f, static_cast<float>(i) + 0.5f, 1});
  }
  LoadScreen(comb);
  vModClipRect rect = ScreenRect(0x1);
  rect.left = 0.0f;
  int32 count = 64;
  EXPECT_EQ(vModClipScreenXY(&rect, &count), 0);
  // The count tells how many vertices the result would have needed, 32 + 64. After a return of 0
  // it may therefore exceed the arrays and must not be used as a loop bound.
  EXPECT_EQ(count, 96);
  // The same comb turned towards the near plane: z alternates between -2 and 8, on either side of
  // 2.
  for (int32 i = 0; i < 64; i++) vModPolyView[i] = Vec3{0.0f, comb[i].y, comb[i].x + 3.0f};
  const vModClipRect depth = DepthRect(0x10);
  count = 64;
  EXPECT_EQ(vModClipDepth(&depth, &count), 0);
}

// A result of 1 means that no single edge excludes the polygon, not that it is visible. The
// comparisons are uneven: x = 100 is already out on the right, while x = 0 is still in on the
// left.
TEST(ClipRectMayContain, RejectsOnlyWhenEveryPointIsBeyondOneEdge) {
  vModClipRect rect = ScreenRect(0xF);
  struct Case {
    std::vector<Vec3> pts;
    int32 result;
  } cases[] = {
      {{{-5, 10, 0}, {-1, 20, 0}, {-3, 30, 0}}, 0},     // left
      {{{100, 10, 0}, {120, 20, 0}, {130, 30, 0}}, 0},  // right, x >= right is out
      {{{10, -1, 0}, {20, -2, 0}, {30, -3, 0}}, 0},     // top
      {{{10, 50, 0}, {20, 60, 0}, {30, 70, 0}}, 0},     // bottom, y >= bottom is out
      {{{-5, -5, 0}, {120, -5, 0}, {50, 60, 0}}, 1},    // spans the view
      {{{-5, 10, 0}, {0, 20, 0}, {-3, 30, 0}}, 1},      // touches x = left
  };
  for (const Case& c : cases) {
    LoadScreen(c.pts);
    EXPECT_EQ(vModClipRectMayContain(&rect, 3), c.result);
  }
  rect.flags = 0x2;  // only the right edge is asked
  // Reloads the triangle that lies wholly to the left. With its edge no longer asked, and each x
  // below 100, nothing rejects it.
  LoadScreen(cases[0].pts);
  EXPECT_EQ(vModClipRectMayContain(&rect, 3), 1);
}

}  // namespace
