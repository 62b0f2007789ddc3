// Building a terrain grid polygon by polygon: welding searches every vertex of the model, so the
// cost per model grows with the square of its vertex count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "qModel/qmodel.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"

namespace {

struct Module {
  vModMaterial* textured;
  Module() {
    vModInit();
    vModAllocateBuffers();
    vModMaterial scratch;
    vModMaterialSetDefaults(&scratch);
    scratch.flags |= VMOD_MATL_TEXTURED;
    textured = vModFindOrAddMaterial(&scratch);
  }
};

Module& M() {
  static Module module;
  return module;
}

// A cells x cells grid of textured quads with rolling heights (planar quads need care: heights
// vary along x only, so every quad stays planar and none is triangulated).
void BM_BuildTerrainGrid(benchmark::State& state) {
  const int32 cells = int32(state.range(0));
  vModMaterial* material = M().textured;
  int64_t polygons = 0;
  for (auto _ : state) {
    Model3D* model = vModNewModel();
    for (int32 j = 0; j < cells; j++) {
      for (int32 i = 0; i < cells; i++) {
        auto at = [](int32 x, int32 z) {
          return Vec3{float(x) * 4.0f, std::sin(float(x) * 0.3f) * 2.0f, float(z) * 4.0f};
        };
        const Vec3 p[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
        const float uv[8] = {float(i),     float(j),     float(i + 1), float(j),
                             float(i + 1), float(j + 1), float(i),     float(j + 1)};
        vModAddPolygon(model, 4, p, uv, material, 0, 0, vModZoneSet{0, {255, 255, 255}});
      }
    }
    polygons += model->polyCount;
    benchmark::DoNotOptimize(model->verts);
    vModFreeModel(model);
  }
  state.SetItemsProcessed(polygons);
  state.counters["models/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

// 29 x 29 quads hold 900 vertices; 30 x 30 would need 961, beyond the 922 a model may have, so
// its last quads are refused (with the warning) and it measures the refusals too.
BENCHMARK(BM_BuildTerrainGrid)->Arg(8)->Arg(16)->Arg(29)->Arg(30)->Unit(benchmark::kMillisecond);
