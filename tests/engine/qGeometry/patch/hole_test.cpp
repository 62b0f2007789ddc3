// The ring triangulation around a hole: triangle count, coverage, orientation, the heights the
// hole takes from the polygon's plane, and refused sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "qGeometry/qgeo_model.h"

namespace {

using Poly = std::vector<qGeoVertex>;

// Signed, positive for counter-clockwise corners, which lets the coverage test check orientation
// and size with one number.
double Area(const qGeoVertex& a, const qGeoVertex& b, const qGeoVertex& c) {
  return 0.5 * ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x));
}
// Absolute, so rings of either winding can be subtracted from each other.
double Area(const Poly& p) {
  double s = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    s += double(p[i].x) * p[(i + 1) % p.size()].y - double(p[(i + 1) % p.size()].x) * p[i].y;
  }
  return std::fabs(s) / 2;
}

// Points of a regular polygon, clockwise or counter-clockwise, on the plane z = 1 + x/4 - y/8.
Poly Ring(int32 n, float cx, float cy, float r, bool ccw, float phase) {
  Poly p;
  for (int32 i = 0; i < n; ++i) {
    // The sign of the step sets the winding; phase turns the whole ring. With n = 4 and phase
    // 0.785 the first corner lies near 45 degrees.
    const double a = phase + (ccw ? 1 : -1) * 2.0 * M_PI * i / n;
    const float x = cx + float(r * std::cos(a)), y = cy + float(r * std::sin(a));
    p.push_back({x, y, 1.0f + x / 4 - y / 8});
  }
  return p;
}

TEST(HoleTriangulation, RingOfNPlusMTrianglesCoversThePolygonLessTheHole) {
  struct Case {
    const char* what;
    Poly polygon;
    int32 m;
    float r;
    bool holeCcw;
  } cases[] = {
      {"square, 7-point hole", Ring(4, 0, 0, 10, true, 0.785f), 7, 3, true},
      {"square, hole wound the other way", Ring(4, 0, 0, 10, true, 0.785f), 7, 3, false},
      {"triangle, square hole", Ring(3, 0, 0, 10, true, 0.2f), 4, 2, true},
      {"clockwise pentagon, 12-point hole", Ring(5, 0, 0, 10, false, 0.1f), 12, 4, true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32 n = int32(c.polygon.size());
    Poly hole = Ring(c.m, 0.3f, -0.2f, c.r, c.holeCcw, 0.4f);
    // Moves the hole far off the plane, so the height check below passes only if the call itself
    // wrote each z.
    for (auto& v : hole) v.z = -99.0f;
    std::vector<int32> tris(3 * kGeoHoleMaxTriangles, -1);
    // The expected return is the triangle count, one for each polygon edge and each hole edge: a
    // square with a 7-point hole gives 4 + 7 = 11.
    ASSERT_EQ(qGeoTriangulateHole(c.polygon.data(), n, hole.data(), c.m, tris.data(), kGeoHoleMaxTriangles),
              n + c.m);
    for (const auto& v : hole) EXPECT_NEAR(v.z, 1.0f + v.x / 4 - v.y / 8, 1e-4f);
    // Indices below n are polygon corners and the rest are hole points: for a square, index 4 is
    // the hole's first point.
    auto at = [&](int32 i) { return i < n ? c.polygon[i] : hole[i - n]; };
    double covered = 0;
    for (int32 k = 0; k < n + c.m; ++k) {
      // The signed area must be positive even where the polygon or hole was given clockwise, so
      // the output winding may not depend on the input's.
      const double a = Area(at(tris[3 * k]), at(tris[3 * k + 1]), at(tris[3 * k + 2]));
      EXPECT_GT(a, 0.0) << "triangle " << k << " is counter-clockwise";
      covered += a;
    }
    // With each triangle positive, a gap makes the sum too small and an overlap or a triangle
    // across the hole too large; the tolerance covers float coordinates.
    EXPECT_NEAR(covered, Area(c.polygon) - Area(hole), 1e-3);
  }
}

// Refusal is -1 in each case: a hole of two points, a polygon of two corners, a ring over the
// maximum, and a caller's limit of 5 where 4 + 3 = 7 triangles are needed.
TEST(HoleTriangulation, RefusesWhatTheTriangleTableCannotHold) {
  const Poly square = Ring(4, 0, 0, 10, true, 0.785f);
  Poly small = Ring(3, 0, 0, 1, true, 0);
  // Together with the square's four corners this makes kGeoHoleMaxTriangles + 1 triangles, one too
  // many.
  Poly big = Ring(kGeoHoleMaxTriangles - 3, 0, 0, 5, true, 0);
  std::vector<int32> tris(3 * kGeoHoleMaxTriangles);
  EXPECT_EQ(qGeoTriangulateHole(square.data(), 4, small.data(), 2, tris.data(), kGeoHoleMaxTriangles), -1);
  EXPECT_EQ(qGeoTriangulateHole(square.data(), 2, small.data(), 3, tris.data(), kGeoHoleMaxTriangles), -1);
  EXPECT_EQ(
      qGeoTriangulateHole(square.data(), 4, big.data(), int32(big.size()), tris.data(), kGeoHoleMaxTriangles),
      -1);
  // A table too short for the ring stops instead of writing past it.
  EXPECT_EQ(qGeoTriangulateHole(square.data(), 4, small.data(), 3, tris.data(), 5), -1);
}

}  // namespace
