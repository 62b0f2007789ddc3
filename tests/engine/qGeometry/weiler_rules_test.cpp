// Clipper crossing rules seen from inside the graph: weeding of coincident edges, crossing types
// of touches and proper crossings, and the sign codes of segment pairs.
#include <gtest/gtest.h>

#include <vector>

#include "qGeometry/qgeo_weiler_int.h"
#include "tests/engine/qGeometry/geo_test_util.h"

using geotest::Clip;
using geotest::P;
using geotest::Poly;

namespace {

const Poly kTriangleUp = P({{0, 0}, {4, 0}, {2, 3}});

// Builds the graph of a region and a subject as one clip does, up to (not including) weeding.
struct Graph {
  Clip clip;
  Poly subject;
  Graph(Poly region, Poly subj) : clip(std::move(region)), subject(std::move(subj)) {
    EXPECT_TRUE(weilerLoadSubject(clip.w, subject.data(), static_cast<int32>(subject.size())));
    EXPECT_TRUE(weilerBuildGraph(clip.w));
  }
  qGeoWeiler* w() { return clip.w; }
  std::vector<int32> XingTypes() {
    std::vector<int32> t;
    for (u32 i = 0; i < w()->xings.count; ++i)
      t.push_back(static_cast<qGeoWeilerXing*>(weilerBufAt(&w()->xings, i))->type);
    return t;
  }
  bool SubjectLoopHas(const qGeoWeilerEdge* e) {
    const qGeoWeilerEdge* it = w()->bFirst;
    do {
      if (it == e) return true;
      it = it->next;
    } while (it != w()->bFirst);
    return false;
  }
};

TEST(WeilerWeed, SameSegmentKeepsOnlyTheRegionPair) {
  {
    Graph g(kTriangleUp, P({{0, 0}, {4, 0}, {2, -3}}));  // same direction
    ASSERT_EQ(_weed_out_coincident(g.w()), 1);
    EXPECT_EQ(g.w()->aInner[0].label, 3);
    EXPECT_EQ(g.w()->aOuter[0].label, 4);
    EXPECT_FALSE(g.SubjectLoopHas(&g.w()->bInner[0]));
    // The subject's loops now start after the removed edge and head records 3 and 4.
    EXPECT_EQ(g.w()->bFirst, &g.w()->bInner[1]);
    EXPECT_EQ(g.w()->bOuterFirst, &g.w()->bOuter[1]);
    auto* c3 = static_cast<qGeoWeilerContour*>(weilerBufAt(&g.w()->contours, 2));
    auto* c4 = static_cast<qGeoWeilerContour*>(weilerBufAt(&g.w()->contours, 3));
    EXPECT_EQ(c3->first, &g.w()->bInner[1]);
    EXPECT_EQ(c4->first, &g.w()->bOuter[1]);
    EXPECT_EQ(g.w()->bInner[2].next, &g.w()->bInner[1]);
  }
  {
    Graph g(kTriangleUp, P({{4, 0}, {0, 0}, {2, -3}}));  // opposite direction: labels cross over
    ASSERT_EQ(_weed_out_coincident(g.w()), 1);
    EXPECT_EQ(g.w()->aInner[0].label, 1 | 4);
    EXPECT_EQ(g.w()->aOuter[0].label, 4 | 2);
    EXPECT_FALSE(g.SubjectLoopHas(&g.w()->bInner[0]));
  }
}

TEST(WeilerWeed, SubjectEdgeInsideRegionEdgeCarriesBothLabels) {
  Graph g(kTriangleUp, P({{1, 0}, {3, 0}, {2, -1}}));
  const u32 before = g.w()->edges.count;
  ASSERT_EQ(_weed_out_coincident(g.w()), 1);
  const qGeoWeilerEdge& a = g.w()->aInner[0];
  // A now ends where B starts; a new piece covers B's end to A's old end.
  EXPECT_EQ(a.end, &g.w()->subject[0]);
  ASSERT_EQ(g.w()->edges.count, before + 2);
  EXPECT_EQ(a.next->start, &g.w()->subject[1]);
  EXPECT_EQ(a.next->end->x, 4.0f);
  EXPECT_EQ(a.next->label, 1);
  EXPECT_EQ(g.w()->aOuter[0].next->start, &g.w()->subject[1]);
  EXPECT_EQ(g.w()->bInner[0].label, 3);
  EXPECT_EQ(g.w()->bOuter[0].label, 4);
}

TEST(WeilerWeed, SkewEdgesAreLeftAlone) {
  Graph g(kTriangleUp, P({{1, 1}, {5, 1}, {3, 4}}));
  const u32 before = g.w()->edges.count;
  ASSERT_EQ(_weed_out_coincident(g.w()), 1);
  EXPECT_EQ(g.w()->edges.count, before);
  for (int32 j = 0; j < 3; ++j) EXPECT_EQ(g.w()->bInner[j].label, 2);
}

TEST(WeilerIntersect, VertexTouchesGiveTypes24And25) {
  const Poly square = P({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  {
    // From inside: a subject corner rests on the region's bottom edge.
    Graph g(square, P({{1, 2}, {2, 0}, {3, 2}}));
    ASSERT_EQ(_weed_out_coincident(g.w()), 1);
    EXPECT_GT(weiler_intersect(g.w()), 1);
    EXPECT_EQ(g.XingTypes(), std::vector<int32>{24});
  }
  {
    // From outside, either winding.
    Graph g(square, P({{1, -2}, {3, -2}, {2, 0}}));
    ASSERT_EQ(_weed_out_coincident(g.w()), 1);
    EXPECT_GT(weiler_intersect(g.w()), 1);
    EXPECT_EQ(g.XingTypes(), std::vector<int32>{25});
    Graph h(square, P({{2, 0}, {3, -2}, {1, -2}}));
    ASSERT_EQ(_weed_out_coincident(h.w()), 1);
    EXPECT_GT(weiler_intersect(h.w()), 1);
    EXPECT_EQ(h.XingTypes(), std::vector<int32>{25});
  }
}

TEST(WeilerIntersect, CornerOverlapMakesTwoProperCrossings) {
  Graph g(P({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), P({{1, 1}, {3, 1}, {3, 3}, {1, 3}}));
  ASSERT_EQ(_weed_out_coincident(g.w()), 1);
  EXPECT_EQ(weiler_intersect(g.w()), 4 | 5);
  EXPECT_EQ(g.XingTypes(), (std::vector<int32>{4, 5}));
  auto* x = static_cast<qGeoWeilerXing*>(weilerBufAt(&g.w()->xings, 0));
  EXPECT_EQ(x->point.x, 2.0f);
  EXPECT_EQ(x->point.y, 1.0f);
  for (int32 s = 0; s < XS_COUNT; ++s) EXPECT_NE(x->slot[s], nullptr) << s;
  ASSERT_EQ(contourMerge(g.w()), 1);
}

TEST(WeilerIntersect, OnlyEdgesThatMeetMakeCrossings) {
  Graph g(P({{0, 0}, {4, 0}, {4, 1}, {0, 1}}), P({{1, 0.5f}, {3, 0.5f}, {3, 3}, {1, 3}}));
  ASSERT_EQ(_weed_out_coincident(g.w()), 1);
  weiler_intersect(g.w());
  // Only the two vertical subject edges cross the top edge.
  EXPECT_EQ(g.XingTypes().size(), 2u);
}

TEST(WeilerSideClass, CodesOfSegmentPairs) {
  Clip c(P({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}));
  struct Case {
    Poly p, q;
    int32 code;
  };
  const Case cases[] = {
      {P({{2, 0}, {2, 2}}), P({{1, 1}, {3, 1}}), 4},    // proper crossing
      {P({{-1, 0}, {1, 0}}), P({{0, -1}, {0, 1}}), 5},  // the other orientation
      {P({{0, 0}, {1, 0}}), P({{0, 1}, {1, 1}}), 0},    // parallel, apart
      {P({{0, 0}, {4, 0}}), P({{1, 0}, {3, 0}}), 3},    // colinear
      {P({{0, 0}, {4, 0}}), P({{2, 0}, {3, -2}}), 16},  // Q starts inside P
      {P({{0, 0}, {4, 0}}), P({{3, -2}, {2, 0}}), 22},  // Q ends inside P
      {P({{0, 0}, {0, 1}}), P({{0, 5}, {0, 7}}), 3},    // colinear but apart: weeding's business
  };
  for (const Case& k : cases) {
    EXPECT_EQ(weilerSideClass(c.w, &k.p[0], &k.p[1], &k.q[0], &k.q[1]), k.code)
        << k.p[0].x << "," << k.p[0].y << " -> " << k.q[0].x << "," << k.q[0].y;
  }
}

}  // namespace
