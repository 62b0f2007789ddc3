// Random rims over a grid: every cut either removes exactly the outline's area, nothing of the
// new terrain lying inside it, or is refused with the scene and the model store as they were.
// Outlines with garbage coordinates are refused or cut without harm.
#include <cstdlib>
#include <limits>
#include <random>

#include "patch_fixture.h"

namespace {

using patchtest::InsideOutline;
using patchtest::ModelArea;
using patchtest::OutlineArea;
using patchtest::PatchTest;
using patchtest::PolyVerts;

// A star-shaped rim of n points around (cx, cz), each at its own radius.
std::vector<Vec3> RandomRim(std::mt19937& rng, int32 n, float cx, float cz) {
  std::uniform_real_distribution<float> radius(1.5f, 5.0f);
  std::vector<Vec3> o;
  for (int32 i = 0; i < n; ++i) {
    const double a = 2.0 * M_PI * i / n;
    const float r = radius(rng);
    o.push_back(Vec3{cx + float(r * std::sin(a)), 0.0f, cz + float(r * std::cos(a))});
  }
  return o;
}

TEST_F(PatchTest, RandomRimsRemoveExactlyTheirAreaOrChangeNothing) {
  Model3D* terrain = Grid(0.0f, 0.0f, 10, 2.0f, true);
  vwNode* node = Place(terrain, true, false);
  std::mt19937 rng(1234);
  std::uniform_int_distribution<int32> points(3, 16);
  std::uniform_real_distribution<float> centre(6.0f, 14.0f);
  const int32 kRuns = 300;
  int32 refused = 0;
  for (int32 run = 0; run < kRuns; ++run) {
    SCOPED_TRACE(run);
    ResetResult();
    const std::vector<Vec3> rim = RandomRim(rng, points(rng), centre(rng), -centre(rng));
    const int32 usedBefore = vModModels.used;
    const int32 rc = Cut(rim);
    ASSERT_TRUE(rc == 0 || rc == 1);
    EXPECT_EQ(node->graphics, terrain);
    if (rc == 0) {
      ++refused;
      EXPECT_EQ(vModModels.used, usedBefore);
      EXPECT_EQ(result_->entryCount, 0);
      continue;
    }
    // Snapping may have moved the rim by up to 0.1: the refined outline is the hole.
    const Model3D* cut = result_->entries[0].pairs[0].model;
    const std::vector<Vec3> hole(result_->outline, result_->outline + result_->outlineCount);
    EXPECT_NEAR(ModelArea(cut), 400.0 - OutlineArea(hole), 0.02);
    for (int32 k = 0; k < cut->polyCount; ++k) {
      const std::vector<Vec3> p = PolyVerts(cut, k);
      Vec3 c{0, 0, 0};
      for (const Vec3& v : p) c = Vec3{c.x + v.x / p.size(), 0, c.z + v.z / p.size()};
      EXPECT_NE(InsideOutline(hole, c), 1) << "polygon " << k;
    }
  }
  // The clipper gives up on a few arrangements of shared corners; a cut it refuses is whole.
  EXPECT_LT(refused, kRuns / 20);
}

TEST_F(PatchTest, GarbageOutlinesAreHarmless) {
  vwNode* node = Place(Grid(0.0f, 0.0f, 10, 2.0f, false), true, false);
  Model3D* terrain = node->graphics;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<std::vector<Vec3>> outlines = {
      {{nan, 0, -5}, {12, 0, -5}, {10, 0, -12}},
      {{5, 0, -5}, {inf, 0, -5}, {10, 0, -12}},
      {{5, 0, -5}, {5, 0, -5}, {5, 0, -5}, {5, 0, -5}},      // one point
      {{5, 0, -5}, {10, 0, -10}, {15, 0, -15}},              // a line
      {{5, 0, -5}, {15, 0, -15}, {15, 0, -5}, {5, 0, -15}},  // a bow tie
      {{1e9f, 0, -1e9f}, {1e9f + 64, 0, -1e9f}, {1e9f, 0, -1e9f - 64}},
  };
  for (size_t i = 0; i < outlines.size(); ++i) {
    SCOPED_TRACE(i);
    ResetResult();
    const int32 usedBefore = vModModels.used;
    const int32 rc = Cut(outlines[i]);
    EXPECT_TRUE(rc == 0 || rc == 1);
    if (rc == 0) {
      EXPECT_EQ(vModModels.used, usedBefore);
    }
    EXPECT_EQ(node->graphics, terrain);
  }
}

}  // namespace
