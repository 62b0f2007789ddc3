// Welding against a plain reference: random triangles whose corners come from tight clusters of
// positions within, at and just beyond the weld tolerance of each other, built into models and
// compared bit for bit with the first-match search over every earlier vertex.
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

#include "model_fixture.h"

namespace modeltest {
namespace {

// The reference: each corner takes the first earlier vertex within the tolerance on every axis,
// else becomes a new vertex; a polygon that would need a vertex beyond the 922nd is dropped
// (the vertices it added before stay).
struct Reference {
  std::vector<Vec3> verts;
  std::vector<std::vector<int32>> polys;

  int32 Add(const Vec3* p, int32 n, float tol) {
    std::vector<int32> idx;
    for (int32 k = 0; k < n; k++) {
      int32 found = -1;
      for (size_t i = 0; i < verts.size() && found < 0; i++) {
        const Vec3& v = verts[i];
        if (std::fabs(v.x - p[k].x) <= tol && std::fabs(v.y - p[k].y) <= tol &&
            std::fabs(v.z - p[k].z) <= tol)
          found = int32(i);
      }
      if (found < 0) {
        if (verts.size() >= VMOD_MODEL_MAX_VERTS) return 1;
        verts.push_back(p[k]);
        found = int32(verts.size()) - 1;
      }
      idx.push_back(found);
    }
    polys.push_back(idx);
    return 0;
  }
};

struct RandomWeldCase {
  const char* name;
  float tol;  // weld tolerance; alternates with tol2 every 40 polygons when tol2 is not 0
  float tol2;
  float origin;   // added to every cluster centre
  float spacing;  // between cluster centres (lattice of side^3 points)
  int32 side;
  int32 triangles;  // per model
  int32 models;     // built side by side, one triangle each in turn
  bool nonFinite;   // now and then a corner with an infinite or NaN coordinate
  u32 seed;
};

void PrintTo(const RandomWeldCase& c, std::ostream* os) { *os << c.name; }

class RandomWeldTest : public ModelTest, public ::testing::WithParamInterface<RandomWeldCase> {};

// A coordinate near c: on it, within, at or beyond the tolerance, sometimes one float step off.
float Near(std::mt19937& rng, float c, float tol) {
  const float steps[] = {0.0f, tol, -tol, 2.0f * tol, -2.0f * tol, 0.5f * tol, -0.5f * tol};
  std::uniform_int_distribution<int32> pick(0, 9);
  const int32 k = pick(rng);
  float x;
  if (k < 7) {
    x = c + steps[k];
  } else {
    std::uniform_real_distribution<float> d(-2.5f, 2.5f);
    x = c + d(rng) * tol;
  }
  const int32 nudge = pick(rng);
  if (nudge == 0) x = std::nextafter(x, std::numeric_limits<float>::infinity());
  if (nudge == 1) x = std::nextafter(x, -std::numeric_limits<float>::infinity());
  return x;
}

TEST_P(RandomWeldTest, WeldsLikeTheFullSearch) {
  const RandomWeldCase& c = GetParam();
  std::mt19937 rng(c.seed);
  std::vector<Model3D*> models;
  std::vector<Reference> refs(size_t(c.models));
  for (int32 m = 0; m < c.models; m++) {
    models.push_back(vModNewModel());
    ASSERT_NE(models.back(), nullptr);
  }
  // A few positions per cluster, reused so exact repeats happen too.
  const int32 clusters = c.side * c.side * c.side;
  std::vector<std::vector<Vec3>> pool(static_cast<size_t>(clusters));
  auto centre = [&](int32 i, int32 axis) {
    const int32 l[3] = {i % c.side, (i / c.side) % c.side, i / (c.side * c.side)};
    return l[axis];
  };
  const float tolMax = std::fmax(c.tol, c.tol2);
  for (int32 i = 0; i < clusters; i++) {
    const float cx = c.origin + c.spacing * float(centre(i, 0)),
                cy = c.origin + c.spacing * float(centre(i, 1)),
                cz = c.origin + c.spacing * float(centre(i, 2));
    for (int32 k = 0; k < 5; k++)
      pool[size_t(i)].push_back(Vec3{Near(rng, cx, tolMax), Near(rng, cy, tolMax), Near(rng, cz, tolMax)});
  }
  std::uniform_int_distribution<int32> cluster(0, clusters - 1), member(0, 4), rare(0, 39);
  const float oddValues[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
  int32 refused = 0;
  for (int32 t = 0; t < c.triangles; t++) {
    const float tol = (c.tol2 != 0.0f && (t / 40) % 2 == 1) ? c.tol2 : c.tol;
    vModSetWeldTolerance(tol);
    for (int32 m = 0; m < c.models; m++) {
      // Three clusters off one line, so no corner is taken as colinear.
      int32 a, b, d;
      long long cross[3];
      do {
        a = cluster(rng);
        b = cluster(rng);
        d = cluster(rng);
        long long u[3], v[3];
        for (int32 k = 0; k < 3; k++) {
          u[k] = centre(b, k) - centre(a, k);
          v[k] = centre(d, k) - centre(a, k);
        }
        cross[0] = u[1] * v[2] - u[2] * v[1];
        cross[1] = u[2] * v[0] - u[0] * v[2];
        cross[2] = u[0] * v[1] - u[1] * v[0];
      } while (cross[0] == 0 && cross[1] == 0 && cross[2] == 0);
      Vec3 p[3] = {pool[size_t(a)][size_t(member(rng))], pool[size_t(b)][size_t(member(rng))],
                   pool[size_t(d)][size_t(member(rng))]};
      if (c.nonFinite && rare(rng) == 0) {
        float* f = &p[member(rng) % 3].x;
        f[member(rng) % 3] = oddValues[member(rng) % 3];
      }
      const int32 want = refs[size_t(m)].Add(p, 3, tol);
      ASSERT_EQ(vModAddPolygon(models[size_t(m)], 3, p, nullptr, nullptr, 0, 0, NoZones()), want)
          << "model " << m << ", triangle " << t;
      refused += want;
    }
  }
  for (int32 m = 0; m < c.models; m++) {
    const Model3D* model = models[size_t(m)];
    const Reference& ref = refs[size_t(m)];
    ASSERT_EQ(model->vertCount, int32(ref.verts.size())) << "model " << m;
    EXPECT_EQ(std::memcmp(model->verts, ref.verts.data(), sizeof(Vec3) * ref.verts.size()), 0)
        << "model " << m;
    ASSERT_EQ(model->polyCount, int32(ref.polys.size())) << "model " << m;
    for (int32 i = 0; i < model->polyCount; i++) {
      const vModPolygon& poly = model->polys[i];
      EXPECT_EQ(std::vector<int32>(poly.vertIdx, poly.vertIdx + vModPolyVertCount(&poly)),
                ref.polys[size_t(i)])
          << "model " << m << ", polygon " << i;
    }
  }
  if (refused > 0) {
    EXPECT_TRUE(Reported("Approaching max allowable: 1024"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clusters, RandomWeldTest,
    ::testing::Values(
        RandomWeldCase{"Default", 0.001f, 0.0f, 0.0f, 1.0f, 6, 700, 1, false, 1u},
        RandomWeldCase{"TerrainToleranceAcrossZero", 0.005f, 0.0f, -3.0f, 1.0f, 7, 900, 1, false, 2u},
        // Binary tolerance and centres: offsets of exactly one tolerance are exact in float.
        RandomWeldCase{"ExactlyAtTheTolerance", 1.0f / 256.0f, 0.0f, 0.0f, 1.0f, 5, 600, 1, false, 3u},
        RandomWeldCase{"ZeroToleranceWeldsEqualPositionsOnly", 0.0f, 0.0f, -2.0f, 1.0f, 4, 400, 1, false, 4u},
        RandomWeldCase{"WideTolerance", 0.3f, 0.0f, -5.0f, 4.0f, 4, 500, 1, false, 5u},
        RandomWeldCase{"FarFromTheOrigin", 0.005f, 0.0f, 100000.0f, 1.0f, 5, 500, 1, false, 6u},
        RandomWeldCase{"CoordinatesBeyondFloatSteps", 0.001f, 0.0f, -5000000.0f, 2.0f, 5, 500, 1, false, 7u},
        RandomWeldCase{"NegativeToleranceWeldsNothing", -0.001f, 0.0f, 0.0f, 1.0f, 4, 200, 1, false, 8u},
        RandomWeldCase{"ToleranceChangedWhileBuilding", 0.001f, 0.004f, 0.0f, 1.0f, 6, 600, 1, false, 9u},
        RandomWeldCase{"ManyModelsSideBySide", 0.005f, 0.0f, 0.0f, 1.0f, 5, 250, 7, false, 10u},
        RandomWeldCase{"InfiniteAndNaNCorners", 0.001f, 0.0f, 0.0f, 1.0f, 5, 600, 2, true, 11u},
        // Past the vertex limit: the refused triangles and the vertices they left behind.
        RandomWeldCase{"UpToTheVertexLimit", 0.002f, 0.0f, 0.0f, 1.0f, 9, 1400, 1, false, 12u}),
    [](const ::testing::TestParamInfo<RandomWeldCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace modeltest
