// Convexify and triangulation: quadrilaterals, ears from the leftmost vertex, diagonals to a
// vertex inside the ear, ties, skipped polygons and bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/qGeometry/geo_test_util.h"

using geotest::Area;
using geotest::P;
using geotest::Poly;

namespace {

// Convexifies one polygon list built from the given polygons.
struct Convex {
  // Both vectors are complete before convexify sees their data, since a later insert could move
  // the storage and leave the pointers dangling.
  std::vector<qGeoVertex> verts;
  std::vector<qGeoWeilerPolyEntry> entries;
  qGeoConvexResult* r = nullptr;
  // An entry's offset counts floats, three to a vertex, not vertices: a polygon that follows a
  // four-vertex one gets offset 12. The offset is taken before the polygon's own vertices are
  // appended.
  explicit Convex(std::initializer_list<Poly> polys) {
    for (const Poly& p : polys) {
      entries.push_back({static_cast<int32>(p.size()), static_cast<int32>(verts.size() * 3)});
      verts.insert(verts.end(), p.begin(), p.end());
    }
    const qGeoWeilerPolyList list{static_cast<int32>(entries.size()), entries.data()};
    r = convexify(&list, static_cast<int32>(verts.size()), verts.data());
  }
  // Runs with a null result too when convexify refuses the input.
  ~Convex() { qGeoConvexFree(r); }
  // Divides the float offset by 3 to get back to a vertex index. It reads r unchecked, so a test
  // asserts that r is set and checks the number of pieces first.
  Poly Piece(int32 i) const {
    const qGeoVertex* v = r->verts + r->entries[i].offset / 3;
    return Poly(v, v + r->entries[i].count);
  }
};

// Compares x and y exactly and in order, so a piece that starts at another vertex fails even if
// its shape is the same. z is not compared. The size assertion ends only this helper, not the
// calling test.
void ExpectSame(const Poly& got, const Poly& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].x, want[i].x) << i;
    EXPECT_EQ(got[i].y, want[i].y) << i;
  }
}

TEST(Convexify, ConvexQuadStaysWhole) {
  Convex c({P({{0, 0, 1}, {2, 0, 2}, {2, 2, 3}, {0, 2, 4}})});
  ASSERT_NE(c.r, nullptr);
  ASSERT_EQ(c.r->num_polys, 1);
  ExpectSame(c.Piece(0), P({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
  EXPECT_EQ(c.Piece(0)[3].z, 4.0f);  // the third coordinate is carried
}

// At (1, 1) the edges (-3, 1) and (-1, 3) have the cross product -9 + 1 = -8, a right turn in a
// counter-clockwise polygon, so the cut has to end there. The second polygon has the same corners
// listed from (4, 0), which moves the reflex corner from index 2 to index 1.
TEST(Convexify, DartSplitsThroughTheReflexVertex) {
  // Reflex at Q2 = (1, 1).
  Convex c({P({{0, 0}, {4, 0}, {1, 1}, {0, 4}})});
  ASSERT_NE(c.r, nullptr);
  ASSERT_EQ(c.r->num_polys, 2);
  ExpectSame(c.Piece(0), P({{0, 0}, {4, 0}, {1, 1}}));
  ExpectSame(c.Piece(1), P({{0, 0}, {1, 1}, {0, 4}}));
  // Reflex at Q1: the other diagonal.
  Convex d({P({{4, 0}, {1, 1}, {0, 4}, {0, 0}})});
  ASSERT_NE(d.r, nullptr);
  ASSERT_EQ(d.r->num_polys, 2);
  ExpectSame(d.Piece(0), P({{4, 0}, {1, 1}, {0, 0}}));
  ExpectSame(d.Piece(1), P({{1, 1}, {0, 4}, {0, 0}}));
}

// The leftmost vertex is (0, 2), so the first piece is its predecessor (1, 4), the vertex itself
// and its successor (2, 0), with area 3 of the pentagon's 14. Five vertices give 5 - 2 = 3
// triangles.
TEST(Convexify, PentagonStartsWithTheLeftmostEar) {
  const Poly penta = P({{2, 0}, {5, 1}, {4, 4}, {1, 4}, {0, 2}});
  Convex c({penta});
  ASSERT_NE(c.r, nullptr);
  ASSERT_EQ(c.r->num_polys, 3);
  ExpectSame(c.Piece(0), P({{1, 4}, {0, 2}, {2, 0}}));
  double area = 0;
  for (int32 i = 0; i < 3; ++i) area += Area(c.Piece(i));
  EXPECT_DOUBLE_EQ(area, Area(penta));
}

// The ear (6, 4), (0, 0), (6, -4) cannot be cut off because (3, 0) is inside it, so the diagonal
// runs from vertex 0 to vertex 2.
TEST(Triangulate, DiagonalGoesToTheVertexInsideTheEar) {
  // (3, 0) lies inside the ear at the leftmost vertex (0, 0).
  const Poly arrow = P({{0, 0}, {6, -4}, {3, 0}, {6, 4}});
  int32* t = TRIANGULATE(4, arrow.data(), nullptr);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t[0], 2);
  // t[0] is the triangle count, and nine float offsets follow for each triangle, x, y and z of
  // three corners. Two triangles make 18 numbers; 6, 7, 8 is vertex 2.
  const std::vector<int32> got(t + 1, t + 1 + 18);
  const std::vector<int32> want = {0, 1, 2, 3, 4, 5, 6, 7, 8, 6, 7, 8, 9, 10, 11, 0, 1, 2};
  EXPECT_EQ(got, want);
  qGeoTriangleFree(t);
}

// Vertices 0 and 4 share x = 0, and the one with the smaller y, vertex 0, is taken.
TEST(Triangulate, EqualSmallestXStartsAtTheLowerVertex) {
  const Poly p = P({{0, 0}, {4, 0}, {5, 2}, {2, 4}, {0, 3}});
  int32* t = TRIANGULATE(5, p.data(), nullptr);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t[0], 3);
  // First triangle: the ear (4, 0, 1) around vertex 0.
  EXPECT_EQ(t[1], 12);
  // Corners start at t[1], t[4] and t[7]; the values 12, 0 and 3 are vertices 4, 0 and 1 times
  // three.
  EXPECT_EQ(t[4], 0);
  EXPECT_EQ(t[7], 3);
  EXPECT_EQ(t[9], 5);  // z of the third vertex
  qGeoTriangleFree(t);
  // With an index list the offsets follow the listed vertices.
  const int32 order[3] = {4, 2, 0};
  // Offsets refer to the full vertex array, not to places in the list: the list 4, 2, 0 gives 12,
  // 6, 0.
  t = TRIANGULATE(3, p.data(), order);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t[1], 12);
  EXPECT_EQ(t[4], 6);
  EXPECT_EQ(t[7], 0);
  qGeoTriangleFree(t);
}

// Twelve vertices give 12 - 2 = 10 triangles. The comb's area is the 7 x 3 box less two 2 x 2
// gaps, 21 - 8 = 13.
TEST(Convexify, NonConvexPolygonKeepsItsArea) {
  // A comb with three teeth: every piece a triangle, areas add up.
  const Poly comb =
      P({{0, 0}, {7, 0}, {7, 3}, {6, 3}, {6, 1}, {4, 1}, {4, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
  Convex c({comb});
  ASSERT_NE(c.r, nullptr);
  EXPECT_EQ(c.r->num_polys, 10);
  double area = 0;
  for (int32 i = 0; i < c.r->num_polys; ++i) {
    EXPECT_EQ(c.r->entries[i].count, 3);
    area += Area(c.Piece(i));
  }
  EXPECT_DOUBLE_EQ(area, Area(comb));
}

// The two-vertex polygon is skipped, and the triangle's output offset is 0 although its input
// offset was 6: results are packed anew.
TEST(Convexify, ShortPolygonsLeaveNoEntry) {
  Convex c({P({{0, 0}, {1, 0}}), P({{0, 0}, {1, 0}, {0, 1}})});
  ASSERT_NE(c.r, nullptr);
  ASSERT_EQ(c.r->num_polys, 1);
  EXPECT_EQ(c.r->entries[0].offset, 0);
  ExpectSame(c.Piece(0), P({{0, 0}, {1, 0}, {0, 1}}));
}

// The capture has to start before the first refused call, since the messages are checked at the
// end.
TEST(Convexify, BadInputIsRefused) {
  testing::internal::CaptureStderr();
  const qGeoVertex v[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  qGeoWeilerPolyEntry e{3, 0};
  const qGeoWeilerPolyList list{1, &e};
  EXPECT_EQ(convexify(&list, 0, v), nullptr);
  EXPECT_EQ(convexify(&list, 3, nullptr), nullptr);
  EXPECT_EQ(convexify(nullptr, 3, v), nullptr);
  // The list points at e, so this assignment changes what convexify reads. Offset 3 is vertex 1,
  // and three vertices from there would need a vertex 3.
  e = {3, 3};  // runs past the three vertices
  EXPECT_EQ(convexify(&list, 3, v), nullptr);
  EXPECT_EQ(TRIANGULATE(2, v, nullptr), nullptr);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("convexify(): One or more inputs are null\n"), std::string::npos);
  EXPECT_NE(err.find("Error in TRIANGULATE: only 2 verts received\n"), std::string::npos);
  qGeoConvexFree(nullptr);
  qGeoTriangleFree(nullptr);
}

}  // namespace
