// Clipping one textured quadrilateral that crosses the near plane and, once projected, all four
// screen edges: the per-polygon cost of the draw routines' clip stage. Nothing is allocated.

#include <benchmark/benchmark.h>

#include "qModel/vmod_project.h"

namespace {

// View space: one corner behind the near plane (2); projected, the quad overhangs every edge
// of a 640 x 480 view.
const Vec3 kView[4] = {{-40, -30, 1}, {40, -30, 10}, {40, 30, 10}, {-40, 30, 10}};
const Vec3 kScreen[4] = {{-50, 240, 0.1f}, {320, -40, 0.1f}, {700, 240, 0.1f}, {320, 530, 0.1f}};
const float kUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

void BM_ClipQuadNearAndScreenEdges(benchmark::State& state) {
  vModClipRect rect{};
  rect.flags = VMOD_CLIP_ALL;
  rect.left = -0.499f;
  rect.top = -0.499f;
  rect.nearClip = 2.0f;
  rect.farClip = 1000.0f;
  rect.right = 641.499f;
  rect.bottom = 481.499f;
  rect.clipRight = 640.499f;
  rect.clipBottom = 480.499f;
  int64_t kept = 0;
  for (auto _ : state) {
    for (int32 i = 0; i < 4; i++) {
      vModPolyView[i] = kView[i];
      vModPolyScreen[i] = kScreen[i];
      vModPolyUV[i][0] = kUV[i][0];
      vModPolyUV[i][1] = kUV[i][1];
    }
    int32 count = 4;
    kept += vModClipDepthUV(&rect, &count);
    count = 4;
    kept += vModClipScreenXYZUV(&rect, &count);
    benchmark::DoNotOptimize(vModPolyScreen);
    benchmark::ClobberMemory();
  }
  if (kept != 2 * static_cast<int64_t>(state.iterations())) state.SkipWithError("a polygon was dropped");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClipQuadNearAndScreenEdges);

}  // namespace
