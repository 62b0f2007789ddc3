// Clipper properties over many random convex pairs: the pieces account for the subject's area
// (checked against an independent double-precision clip), and nothing crashes or leaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/qGeometry/geo_test_util.h"

using geotest::Area;
using geotest::Clip;
using geotest::P;
using geotest::Poly;
using geotest::TotalArea;

namespace {

struct DPt {
  double x, y;
};

// Sutherland-Hodgman clip of subject by a convex counter-clockwise region, in double.
double ConvexOverlapArea(const Poly& region, const Poly& subject) {
  std::vector<DPt> out;
  for (const auto& v : subject) out.push_back({v.x, v.y});
  const size_t n = region.size();
  for (size_t i = 0; i < n && !out.empty(); ++i) {
    const DPt a{region[i].x, region[i].y};
    const DPt b{region[(i + 1) % n].x, region[(i + 1) % n].y};
    auto side = [&](const DPt& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    std::vector<DPt> in;
    in.swap(out);
    for (size_t k = 0; k < in.size(); ++k) {
      const DPt& p = in[k];
      const DPt& q = in[(k + 1) % in.size()];
      const double sp = side(p), sq = side(q);
      if (sp >= 0) out.push_back(p);
      if ((sp >= 0) != (sq >= 0)) {
        const double t = sp / (sp - sq);
        out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
      }
    }
  }
  double a = 0;
  for (size_t k = 0; k < out.size(); ++k) {
    const DPt& p = out[k];
    const DPt& q = out[(k + 1) % out.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return std::fabs(a) / 2;
}

// A random convex counter-clockwise polygon of 3 to 8 vertices; with a grid step the vertices
// are snapped to it (shared lines and touching corners become common).
Poly RandomConvex(std::mt19937& rng, float grid) {
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  const int32 n = 3 + static_cast<int32>(rng() % 6);
  const float cx = 10 * u(rng), cy = 10 * u(rng), r = 1 + 5 * u(rng);
  std::vector<float> angles;
  for (int32 i = 0; i < n; ++i) angles.push_back(6.2831853f * u(rng));
  std::sort(angles.begin(), angles.end());
  Poly p;
  for (float a : angles) {
    float x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (grid > 0) {
      x = std::round(x / grid) * grid;
      y = std::round(y / grid) * grid;
    }
    if (!p.empty() && p.back().x == x && p.back().y == y) continue;
    p.push_back({x, y, 0});
  }
  if (p.size() > 1 && p.front().x == p.back().x && p.front().y == p.back().y) p.pop_back();
  return p;
}

// A snapped polygon can lose convexity or collapse; keep only strictly convex ones.
bool StrictlyConvex(const Poly& p) {
  if (p.size() < 3) return false;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    const auto& c = p[(i + 2) % p.size()];
    if ((static_cast<double>(b.x) - a.x) * (c.y - b.y) - (static_cast<double>(b.y) - a.y) * (c.x - b.x) <=
        0) {
      return false;
    }
  }
  return true;
}

// Distance from p to segment a-b, in double.
double SegDistance(const qGeoVertex& p, const qGeoVertex& a, const qGeoVertex& b) {
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double len2 = dx * dx + dy * dy;
  double t =
      len2 > 0 ? ((p.x - static_cast<double>(a.x)) * dx + (p.y - static_cast<double>(a.y)) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

// The clipper treats points within 0.001 of each other as one; a pair in general position keeps
// every vertex of each outline clear of the other outline by a margin.
bool GeneralPosition(const Poly& a, const Poly& b) {
  for (int32 pass = 0; pass < 2; ++pass) {
    const Poly& p = pass == 0 ? a : b;
    const Poly& q = pass == 0 ? b : a;
    // The region weld joins neighbours within 0.01; keep them well apart.
    for (size_t i = 0; i < p.size(); ++i) {
      if (SegDistance(p[i], p[(i + 1) % p.size()], p[(i + 1) % p.size()]) < 0.05) return false;
    }
    for (const auto& v : p) {
      for (size_t i = 0; i < q.size(); ++i) {
        if (SegDistance(v, q[i], q[(i + 1) % q.size()]) < 0.05) return false;
      }
    }
  }
  return true;
}

struct Tally {
  int32 byResult[5] = {};
  int32 mismatches = 0;
  bool reportMismatches = true;
};

std::string Dump(const Poly& region, const Poly& subject) {
  std::string dump;
  for (const Poly* q : {&region, &subject}) {
    dump += "\n  ";
    for (const auto& v : *q) dump += std::to_string(v.x) + "," + std::to_string(v.y) + "  ";
  }
  return dump;
}

void CheckPair(const Poly& region, const Poly& subject, Tally* t, bool mustSucceed = false) {
  Clip c(region);
  ASSERT_NE(c.w, nullptr);
  const int32 rc = c.Run(subject, 7);
  ASSERT_GE(rc, 0);
  ASSERT_LE(rc, 4);
  ++t->byResult[rc];
  if (rc == 0) {
    if (mustSucceed) ADD_FAILURE() << "clip failed:" << Dump(region, subject);
    return;
  }
  const double overlap = ConvexOverlapArea(region, subject);
  const double aS = Area(subject), aR = Area(region);
  const double tol = 1e-3 * std::max(1.0, aS + aR);
  double in = TotalArea(c.Inside()), out = TotalArea(c.Outside()), only = TotalArea(c.RegionOnly());
  if (rc == 1) {
    in = 0;
    out = aS;
    only = aR;
  } else if (rc == 3) {
    out = aS - in;
    only = aR - in;
  } else if (rc == 4) {
    only = 0;
  }
  const bool ok = std::fabs(in - overlap) <= tol && std::fabs(in + out - aS) <= tol &&
                  std::fabs(only + overlap - aR) <= tol;
  if (!ok) {
    ++t->mismatches;
    if (t->mismatches <= 3 && t->reportMismatches) {
      std::string dump = Dump(region, subject);
      ADD_FAILURE() << dump << "\nrc " << rc << " overlap " << overlap << " inside " << in << " outside "
                    << out << " regionOnly " << only << " subject " << aS << " region " << aR;
    }
  }
}

TEST(WeilerProperty, RandomConvexPairsAccountForTheSubject) {
  std::mt19937 rng(12345);
  Tally t;
  int32 checked = 0;
  while (checked < 10000) {
    const Poly a = RandomConvex(rng, 0);
    const Poly b = RandomConvex(rng, 0);
    if (!GeneralPosition(a, b)) continue;
    ++checked;
    CheckPair(a, b, &t, true);
  }
  EXPECT_EQ(t.mismatches, 0);
  EXPECT_GT(t.byResult[2], 1000);  // the sample really exercises crossings
}

// Snapped to a grid, outlines share lines and corners all the time. The pieces must still add
// up; a few shared-corner arrangements that the crossing rules do not resolve fail cleanly.
TEST(WeilerProperty, GridSnappedPairsStaySafe) {
  std::mt19937 rng(777);
  Tally t;
  t.reportMismatches = false;
  int32 pairs = 0;
  testing::internal::CaptureStderr();
  while (pairs < 3000) {
    const Poly a = RandomConvex(rng, 1.0f);
    const Poly b = RandomConvex(rng, 1.0f);
    if (!StrictlyConvex(a) || !StrictlyConvex(b)) continue;
    ++pairs;
    CheckPair(a, b, &t);
  }
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(t.mismatches, 0);
  EXPECT_LT(t.byResult[0], pairs / 100);
  std::printf("grid pairs: %d failed, %d mismatched, results 1..4: %d %d %d %d\n", t.byResult[0],
              t.mismatches, t.byResult[1], t.byResult[2], t.byResult[3], t.byResult[4]);
}

TEST(WeilerProperty, TouchesAndSharedLinesKeepTheArea) {
  const Poly square = P({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  const Poly subjects[] = {
      P({{1, 2}, {2, 0}, {3, 2}}),            // corner resting on an edge from inside
      P({{1, -2}, {3, -2}, {2, 0}}),          // ... from outside
      P({{2, -1}, {6, -1}, {6, 2}, {2, 2}}),  // overlapping a corner
      P({{4, 1}, {6, 1}, {6, 3}, {4, 3}}),    // sharing part of an edge, outside
      P({{2, 1}, {4, 1}, {4, 3}, {2, 3}}),    // sharing part of an edge, inside
      P({{0, 0}, {4, 0}, {2, -3}}),           // sharing a whole edge
      P({{1, 1}, {5, 1}, {5, 5}, {1, 5}}),    // crossing two edges
      P({{-1, 1}, {5, 1}, {5, 3}, {-1, 3}}),  // a band across
  };
  Tally t;
  for (const Poly& s : subjects) CheckPair(square, s, &t, true);
  // A region corner resting on a subject edge from inside, next to an edge that a later
  // crossing splits: the touch's labels must not leak onto the far piece.
  CheckPair(P({{6, 9}, {5, 10}, {3, 10}, {0, 5}, {4, 2}}), P({{4, 13}, {2, 3}, {9, 3}}), &t, true);
  // A shared corner where a colinear touch is followed by the corner rule at the same point.
  CheckPair(P({{5, 12}, {4, 12}, {2, 11}, {1, 6}, {4, 4}}), P({{4, 12}, {1, 12}, {5, 9}}), &t, true);
  EXPECT_EQ(t.mismatches, 0);
}

}  // namespace
