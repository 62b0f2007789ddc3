// Polygon clipper: whole-polygon cases, crossings, offsets, heights and failures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qError/qerror.h"
#include "qGeometry/qgeometry.h"
#include "tests/engine/qGeometry/geo_test_util.h"

using geotest::Area;
using geotest::Clip;
using geotest::P;
using geotest::Poly;
using geotest::TotalArea;

namespace {

// Checks the polygon clipper by cutting subject outlines against a region outline and comparing
// the returned relation code, the polygons and their vertices. In the usual case a Clip holds the
// clipper for one region in w and the latest result in r; Run fills r, and Inside, Outside and
// RegionOnly then read polygons from it. Tests of welding, replacement and bad input call the
// weiler functions directly, and those that create a clipper this way free it themselves.
const Poly kSquare = P({{0, 0}, {2, 0}, {2, 2}, {0, 2}});

TEST(WeilerClip, BoxesThatOnlyTouchDoNotOverlap) {
  Clip c(kSquare);
  // The first subject shares the whole edge x = 2 and the second meets the square only at (2, 0).
  // Neither encloses common area, so even with mask 7 no vertices come out.
  EXPECT_EQ(c.Run(P({{2, 0}, {4, 0}, {4, 2}, {2, 2}}), 7), WEILER_CLIP_NO_OVERLAP);
  EXPECT_EQ(c.r.num_verts, 0);
  EXPECT_EQ(c.Run(P({{0, -2}, {2, -2}, {2, 0}}), 7), WEILER_CLIP_NO_OVERLAP);
}

TEST(WeilerClip, IdenticalOutlinesCopyTheSubject) {
  Clip c(kSquare);
  // Same corners within 0.001, starting elsewhere.
  const Poly subject = P({{2, 2, 5}, {0.0005f, 2, 5}, {0, 0, 5}, {2, 0.0004f, 5}});
  ASSERT_EQ(c.Run(subject, WEILER_OP_INSIDE), WEILER_CLIP_IN_REGION);
  auto in = c.Inside();
  ASSERT_EQ(in.size(), 1u);
  ASSERT_EQ(in[0].size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    // Exact comparison matters: the copy must hold the subject's 0.0005, not the region's 0, and
    // keep the subject's starting corner and height 5.
    EXPECT_EQ(in[0][i].x, subject[i].x);
    EXPECT_EQ(in[0][i].y, subject[i].y);
    EXPECT_EQ(in[0][i].z, 5.0f);
  }
}

TEST(WeilerClip, RegionInsideSubjectGivesKeyhole) {
  Clip c(P({{1, 1}, {3, 1}, {2, 3}}));
  const Poly square = P({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  ASSERT_EQ(c.Run(square, WEILER_OP_INSIDE | WEILER_OP_OUTSIDE), WEILER_CLIP_IN_SUBJ);
  auto out = c.Outside();
  ASSERT_EQ(out.size(), 1u);
  // Nine vertices are four square corners and three triangle corners, plus a repeat of (4, 4) and
  // (3, 1), the two ends of the bridge that joins outline and hole.
  ASSERT_EQ(out[0].size(), 9u);
  // Starts at the square's rightmost, then topmost corner, walks the square, comes back, then
  // walks the triangle backwards from its rightmost corner.
  const Poly expect = P({{4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {3, 1}, {1, 1}, {2, 3}, {3, 1}});
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(out[0][i].x, expect[i].x) << i;
    EXPECT_EQ(out[0][i].y, expect[i].y) << i;
  }
  auto in = c.Inside();
  ASSERT_EQ(in.size(), 1u);
  EXPECT_EQ(in[0].size(), 3u);
  EXPECT_DOUBLE_EQ(Area(in[0]), 2.0);
}

TEST(WeilerClip, SubjectInsideRegion) {
  Clip c(P({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  const Poly tri = P({{2, 2}, {5, 2}, {3, 6}});
  ASSERT_EQ(c.Run(tri, 7), WEILER_CLIP_IN_REGION);
  ASSERT_EQ(c.Inside().size(), 1u);
  EXPECT_DOUBLE_EQ(Area(c.Inside()[0]), Area(tri));
  // A contained subject has no outside part, and no region-only polygon is produced either,
  // although the region extends beyond the triangle. The relation code is still reported when the
  // lists are empty.
  ASSERT_EQ(c.Run(tri, WEILER_OP_OUTSIDE | WEILER_OP_REGION_ONLY), WEILER_CLIP_IN_REGION);
  EXPECT_EQ(c.r.inside.num_polys, 0);
  EXPECT_EQ(c.r.outside.num_polys, 0);
  EXPECT_EQ(c.r.num_verts, 0);
}

TEST(WeilerClip, CornerOverlapGivesSquareAndTwoLs) {
  Clip c(kSquare);
  ASSERT_EQ(c.Run(P({{1, 1}, {3, 1}, {3, 3}, {1, 3}}), 7), WEILER_CLIP_CROSSED);
  auto in = c.Inside();
  auto out = c.Outside();
  auto only = c.RegionOnly();
  ASSERT_EQ(in.size(), 1u);
  ASSERT_EQ(out.size(), 1u);
  ASSERT_EQ(only.size(), 1u);
  EXPECT_EQ(in[0].size(), 4u);
  EXPECT_EQ(out[0].size(), 6u);
  EXPECT_EQ(only[0].size(), 6u);
  // Two 2 x 2 squares share the unit square from (1, 1) to (2, 2), so each L keeps 4 - 1 = 3.
  EXPECT_DOUBLE_EQ(Area(in[0]), 1.0);
  EXPECT_DOUBLE_EQ(Area(out[0]), 3.0);
  EXPECT_DOUBLE_EQ(Area(only[0]), 3.0);
  // The overlap square's corners are exactly the crossing points and the shared corners.
  for (const qGeoVertex& v : in[0]) {
    EXPECT_TRUE((v.x == 1 || v.x == 2) && (v.y == 1 || v.y == 2)) << v.x << "," << v.y;
  }
}

TEST(WeilerClip, MaskSelectsLists) {
  Clip c(kSquare);
  ASSERT_EQ(c.Run(P({{1, 1}, {3, 1}, {3, 3}, {1, 3}}), WEILER_OP_OUTSIDE), WEILER_CLIP_CROSSED);
  EXPECT_EQ(c.r.inside.num_polys, 0);
  EXPECT_EQ(c.r.outside.num_polys, 1);
  EXPECT_EQ(c.r.regionOnly.num_polys, 0);
  // Only the six corners of the requested L are stored; lists left out of the mask add no
  // vertices.
  EXPECT_EQ(c.r.num_verts, 6);
}

TEST(WeilerClip, DoubledCornerIsWelded) {
  Poly region = P({{0, 0}, {2, 0}, {2.005f, 0.004f}, {2, 2}, {0, 2}});
  int32 welded = -1;
  // The outline must be writable, because welding compacts the caller's array in place. Corners 1
  // and 2 lie about 0.0064 apart and become one, so later corners move down: (2, 2) goes from
  // index 3 to index 2.
  qGeoWeiler* w = weiler_init(region.data(), 5, 0, &welded);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(welded, 4);
  qGeoVertex* v = nullptr;
  ASSERT_EQ(weiler_get_region(w, &v), 4);
  EXPECT_EQ(v[1].x, 2.005f);  // the second of the pair survives
  EXPECT_EQ(v[2].y, 2.0f);
  // Welded in the caller's array too.
  EXPECT_EQ(region[1].x, 2.005f);
  weiler_free(w);
}

TEST(WeilerClip, FarRegionUsesOffsetAndKeepsCallerCoordinates) {
  // Floats of this size are 1/128 apart, too coarse for fine tolerances, so the clipper works
  // relative to an offset. The whole-number corners remain exactly representable, which allows the
  // exact comparisons below.
  const float X = 100000.0f, Y = -70000.0f;
  Clip c(P({{X, Y}, {X + 2, Y}, {X + 2, Y + 2}, {X, Y + 2}}));
  float ox = 0, oy = 0;
  // Returns 1 when an offset is in use, here the region's first corner, and 0 for a region near
  // the origin such as kSquare.
  ASSERT_EQ(weiler_get_offset(c.w, &ox, &oy), 1);
  EXPECT_EQ(ox, X);
  EXPECT_EQ(oy, Y);
  const Poly subject = P({{X + 1, Y + 1}, {X + 3, Y + 1}, {X + 3, Y + 3}, {X + 1, Y + 3}});
  const Poly before = subject;
  ASSERT_EQ(c.Run(subject, 7), WEILER_CLIP_CROSSED);
  EXPECT_EQ(std::memcmp(before.data(), subject.data(), sizeof(qGeoVertex) * 4), 0);
  auto in = c.Inside();
  ASSERT_EQ(in.size(), 1u);
  for (const qGeoVertex& v : in[0]) {
    EXPECT_TRUE(v.x == X + 1 || v.x == X + 2) << v.x;
    EXPECT_TRUE(v.y == Y + 1 || v.y == Y + 2) << v.y;
  }
  Clip near(kSquare);
  EXPECT_EQ(weiler_get_offset(near.w, &ox, &oy), 0);
}

TEST(WeilerClip, HeightsFollowTheSubjectPlane) {
  Clip c(kSquare);
  // z = 0.5 x + 2 y + 1 over the subject.
  auto z = [](float x, float y) { return 0.5f * x + 2 * y + 1; };
  Poly subject = P({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
  // Result vertices that come from the region must also land on this plane: its corner (2, 2) gets
  // 0.5 * 2 + 2 * 2 + 1 = 6.
  for (auto& v : subject) v.z = z(v.x, v.y);
  ASSERT_EQ(c.Run(subject, 7), WEILER_CLIP_CROSSED);
  // Without this check an empty result would skip the loop and pass.
  ASSERT_GT(c.r.num_verts, 0);
  for (int32 i = 0; i < c.r.num_verts; ++i) {
    const qGeoVertex& v = c.r.verts[i];
    EXPECT_NEAR(v.z, z(v.x, v.y), 1e-5) << i;
  }
  // First three vertices colinear in x/y: the heights stay as computed, the region's corner
  // keeps the region's height and the crossings take the subject's.
  Clip high(P({{0, 0, 3}, {2, 0, 3}, {2, 2, 3}, {0, 2, 3}}));
  // The first three corners all have y = 1, so they span no plane from which a height could be
  // derived.
  Poly flat = P({{1, 1, 7}, {2, 1, 7}, {3, 1, 7}, {3, 3, 7}, {1, 3, 7}});
  ASSERT_EQ(high.Run(flat, WEILER_OP_INSIDE), WEILER_CLIP_CROSSED);
  const auto in = high.Inside();
  ASSERT_EQ(in.size(), 1u);
  for (const qGeoVertex& v : in[0]) EXPECT_EQ(v.z, (v.x == 2 && v.y == 2) ? 3.0f : 7.0f);
}

// A point and its expected position: 1 inside, 0 on the boundary, -1 outside.
struct PointCase {
  float x, y;
  int32 expect;
};

TEST(WeilerPointInPolygon, BoundaryCountsAsZero) {
  const Poly sq = P({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  // (-1, 0) and (4, 5) lie on the extension of an edge but beyond its ends, so being in line with
  // an edge is not enough to count as boundary.
  const PointCase cases[] = {
      {0, 0, 0}, {4, 4, 0},  // vertices
      {2, 0, 0}, {2, 4, 0},  // horizontal edges
      {0, 2, 0}, {4, 1, 0},  // vertical edges
      {2, 2, 1}, {0.1f, 3.9f, 1}, {5, 2, -1}, {-1, 0, -1}, {2, -0.001f, -1}, {4, 5, -1},
  };
  for (const PointCase& pc : cases) {
    const qGeoVertex p{pc.x, pc.y, 0};
    EXPECT_EQ(weilerPointInPolygon(&p, sq.data(), 4), pc.expect) << pc.x << "," << pc.y;
  }
  // A slanted edge.
  const Poly tri = P({{0, 0}, {4, 0}, {0, 4}});
  const qGeoVertex onSlant{2, 2, 0};
  EXPECT_EQ(weilerPointInPolygon(&onSlant, tri.data(), 3), 0);
}

std::string gLastReport;
void Capture(int32, const char*, int32, const std::string& text) { gLastReport = text; }

TEST(WeilerClip, BadInputsFailCleanly) {
  qErrSetSink(Capture);
  gLastReport.clear();
  EXPECT_EQ(weiler_init(nullptr, 4, 0), nullptr);
  EXPECT_EQ(gLastReport, "Bad clip region passed to Weiler Clip.");
  Poly empty = kSquare;
  EXPECT_EQ(weiler_init(empty.data(), 0, 0), nullptr);
  // With the sink removed, reports go to stderr, where the second half of the test looks for them.
  qErrSetSink(nullptr);

  Clip c(kSquare);
  const Poly subject = P({{1, 1}, {3, 1}, {3, 3}});
  qGeoWeilerResult r{};
  testing::internal::CaptureStderr();
  EXPECT_EQ(weiler_clip(nullptr, 7, subject.data(), 3, &r), 0);
  EXPECT_EQ(weiler_clip(c.w, 7, nullptr, 3, &r), 0);
  EXPECT_EQ(weiler_clip(c.w, 7, subject.data(), 0, &r), 0);
  EXPECT_EQ(weiler_clip(c.w, 7, subject.data(), 3, nullptr), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("qgeo_weiler.cpp"), std::string::npos);
  EXPECT_NE(err.find("Bad parameter(s) passed to Weiler Clip."), std::string::npos);
  // Null is accepted by both free functions, and get_region answers it with a count of 0.
  weiler_free_result(nullptr);
  weiler_free(nullptr);
  EXPECT_EQ(weiler_get_region(nullptr, nullptr), 0);
}

TEST(WeilerClip, OutlinesBeyondTheSideTablesAreRefused) {
  // 40 x 41 = 1640 floats: more than a side table holds.
  Poly ring;
  for (int32 i = 0; i < 40; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 40;
    ring.push_back({3 * std::cos(a), 3 * std::sin(a), 0});
  }
  Clip c(ring);
  ASSERT_NE(c.w, nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(c.Run(ring, 7), WEILER_CLIP_IN_REGION);  // identical: no tables needed
  Poly shifted = ring;
  // Moving a ring of radius 3 by 1 makes the outlines cross, so the shortcut for identical
  // outlines no longer applies.
  for (auto& v : shifted) v.x += 1;
  EXPECT_EQ(c.Run(shifted, 7), WEILER_CLIP_FAILED);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("side tables"), std::string::npos);
  // A refused clip leaves null pointers in the result, although the run before it on the same Clip
  // succeeded.
  EXPECT_EQ(c.r.verts, nullptr);
  EXPECT_EQ(c.r.inside.entries, nullptr);
  // Still usable for a clip that fits.
  EXPECT_EQ(c.Run(P({{2, -1}, {5, -1}, {5, 1}, {2, 1}}), 7), WEILER_CLIP_CROSSED);
}

TEST(WeilerClip, ReinitReplacesTheRegion) {
  Poly a = kSquare;
  qGeoWeiler* w = weiler_init(a.data(), 4, 0);
  qGeoWeiler* const old = w;
  // A failed replacement returns 0 and leaves the handle and its region in place. On success the
  // handle may change, which is why it is passed by address; the old pointer must not be used
  // after that.
  EXPECT_EQ(weiler_reinit(&w, nullptr, 4), 0);
  EXPECT_EQ(w, old);
  Poly b = P({{0, 0}, {5, 0}, {5, 5}});
  EXPECT_EQ(weiler_reinit(&w, b.data(), 3), 1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(weiler_get_region(w, nullptr), 3);
  weiler_free(w);
}

}  // namespace
