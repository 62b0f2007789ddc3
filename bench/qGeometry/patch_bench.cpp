// Terrain cutting as a crater makes it: a 7-point rim outline cut out of a cell holding 4 terrain
// nodes of 100 quads each (a 20 x 20 grid of 2-unit quads on a slope), new models built and
// handed back unapplied, so every iteration cuts the same terrain. The second benchmark also
// builds the crater's own polygons into a feature node and takes it down again; the third
// rebuilds the patches alone, the share of the cut that the model store's construction takes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "qClass/qclass.h"
#include "qGeometry/qgeo_model.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"

namespace {

float Ground(float x, float z) { return 3.0f + 0.1f * x + 0.05f * z; }

Model3D* Patch(float x0, float z0) {
  Model3D* m = vModNewModel();
  vModMaterial scratch;
  vModMaterialSetDefaults(&scratch);
  scratch.flags |= VMOD_MATL_TEXTURED;
  vModMaterial* material = vModFindOrAddMaterial(&scratch);
  const vModZoneSet zones{0, {255, 255, 255}};
  for (int32 j = 0; j < 10; ++j) {
    for (int32 i = 0; i < 10; ++i) {
      const float xa = x0 + 2.0f * float(i), xb = xa + 2.0f, za = z0 - 2.0f * float(j), zb = za - 2.0f;
      const Vec3 q[4] = {{xa, Ground(xa, za), za},
                         {xb, Ground(xb, za), za},
                         {xb, Ground(xb, zb), zb},
                         {xa, Ground(xa, zb), zb}};
      float uv[8];
      for (int32 k = 0; k < 4; ++k) {
        uv[2 * k] = q[k].x / 8.0f;
        uv[2 * k + 1] = q[k].z / 8.0f;
      }
      vModAddPolygon(m, 4, q, uv, material, 0, 0, zones);
    }
  }
  return m;
}

// The scene: one world of 50 x 50 cells, the 4 patches in cell (0, 0).
struct Scene {
  vwNode* world = nullptr;
  vwAreaPartition* cell = nullptr;
  Scene() {
    vModInit();
    vModAllocateBuffers();
    vwNodeArrayInit();
    world = vwWorldNew();
    vwWorldSetOrigin(world, 0.0f, 0.0f);
    vwWorldSetExtents(world, 100.0f, -100.0f);
    vwWorldSetPartition(world, 50.0f, -50.0f);
    for (int32 k = 0; k < 4; ++k) {
      vwNode* n = vwObject3DNew();
      vwNodeSetGraphicsData(n, Patch(2.0f + 20.0f * float(k % 2), -2.0f - 20.0f * float(k / 2)));
      vwNodeSetCanModify(n, 1);
      vwNodeComputeBBox(n);
      vwNodeAddChild(world, n);
    }
    vwListUpdateDirty();
    cell = vwWorldGetCell(world, 0, 0);
  }
  ~Scene() {
    vClsShutdown();
    vModFreeBuffers();
    vModShutdown();
  }
};

std::vector<Vec3> Rim(float x, float z, float r) {
  std::vector<Vec3> o;
  for (int32 i = 0; i < 7; ++i) {
    const double a = 2.0 * M_PI * i / 7;
    o.push_back(Vec3{x + float(r * std::sin(a)), Ground(x, z), z + float(r * std::cos(a))});
  }
  return o;
}

void BM_CraterCutOfFourPatches(benchmark::State& state) {
  Scene scene;
  // Centred near the corner where the 4 patches meet, so each of them is cut.
  const std::vector<Vec3> rim = Rim(21.3f, -21.1f, static_cast<float>(state.range(0)));
  int64_t cuts = 0, nodes = 0;
  for (auto _ : state) {
    qGeoPatchClipResult* r = qGeoNewPatchClipResult();
    const int32 n = ClipPatch(7, rim.data(), scene.cell, r);
    if (n > 0) {
      ++cuts;
      nodes += n;
    }
    std::free(r->outline);
    qGeoFreePatchClipResult(r);
  }
  if (cuts != static_cast<int64_t>(state.iterations())) state.SkipWithError("a cut failed");
  state.SetItemsProcessed(state.iterations() * 400);  // terrain quads looked at
  state.counters["nodes/cut"] = cuts ? static_cast<double>(nodes) / static_cast<double>(cuts) : 0.0;
}
BENCHMARK(BM_CraterCutOfFourPatches)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

// For comparison: only rebuilding the 4 patches' 400 quads through the model store, which every
// cut does for the polygons it leaves whole.
void BM_RebuildFourPatches(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    for (int32 k = 0; k < 4; ++k) {
      Model3D* m = Patch(2.0f + 20.0f * float(k % 2), -2.0f - 20.0f * float(k / 2));
      vModFreeModel(m);
    }
  }
  state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_RebuildFourPatches)->Unit(benchmark::kMicrosecond);

// The cut plus the crater bowl: a feature node with n quads and n centre triangles.
void BM_CraterCutAndBowl(benchmark::State& state) {
  Scene scene;
  const float r = static_cast<float>(state.range(0));
  const std::vector<Vec3> rim = Rim(21.3f, -21.1f, r);
  vModMaterial scratch;
  vModMaterialSetDefaults(&scratch);
  scratch.r = 90.0f;
  vModMaterial* bowlMaterial = vModFindOrAddMaterial(&scratch);
  for (auto _ : state) {
    qGeoPatchClipResult* res = qGeoNewPatchClipResult();
    if (ClipPatch(7, rim.data(), scene.cell, res) <= 0) {
      state.SkipWithError("a cut failed");
      break;
    }
    vwNode* feature = nullptr;
    Model3D* bowl = qGeoMakeFeatureNode(&res->entries[0], scene.world, &feature);
    const int32 n = res->outlineCount;
    const Vec3* o = res->outline;
    const Vec3 c{21.3f, o[0].y - 8.0f, -21.1f};
    std::vector<Vec3> inner(static_cast<size_t>(n));
    for (int32 i = 0; i < n; ++i) inner[i] = Vec3{(o[i].x + c.x) / 2, o[i].y - 6.0f, (o[i].z + c.z) / 2};
    for (int32 i = 1; i <= n; ++i) {
      const int32 k = i % n;
      const Vec3 quad[4] = {o[i - 1], o[k], inner[k], inner[i - 1]};
      qGeoAddFeaturePolygon(bowl, 4, quad, bowlMaterial, nullptr);
    }
    for (int32 i = 1; i <= n; ++i) {
      const Vec3 tri[3] = {c, inner[i - 1], inner[i % n]};
      qGeoAddFeaturePolygon(bowl, 3, tri, bowlMaterial, nullptr);
    }
    vwNodeSetGraphicsData(feature, bowl);
    // Taken down again so the next iteration meets the same scene.
    vwNodeDeleteChild(scene.world, feature);
    vwNodeSetGraphicsData(feature, nullptr);
    vModFreeModel(bowl);
    vwNodeDelete(feature);
    vwListSweepAll();
    std::free(res->outline);
    qGeoFreePatchClipResult(res);
  }
  state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_CraterCutAndBowl)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
