// One tactical-map frame: 200 areas of 20 points each, half of them reaching past the view,
// clipped to a 640 x 480 view and drawn around a hole, into a software target. Items are
// edges drawn.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "game/map.h"
#include "tests/engine/qRender/raster_env.h"

namespace {

void BM_MapFrame(benchmark::State& state) {
  rtest::RasterEnv env;
  env.Start(true, 640, 480);
  std::vector<u8> file;
  auto put = [&](u32 v) {
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<u8>(v >> (8 * i)));
  };
  auto putF = [&](float f) {
    u32 v = 0;
    static_assert(sizeof v == sizeof f);
    std::memcpy(&v, &f, 4);
    put(v);
  };
  put(5);
  put(0);
  for (float e : {-400.0f, 0.0f, -400.0f, 400.0f, 0.0f, 400.0f}) putF(e);
  constexpr int kAreas = 200, kPoints = 20;
  for (int a = 0; a < kAreas; ++a) {
    file.insert(file.end(), {200, 100, 50});
    put(kPoints);
    const float cx = float(a % 20) * 40.0f - 380.0f, cz = float(a / 20) * 80.0f - 360.0f;
    const float radius = a % 2 == 0 ? 30.0f : 300.0f;
    for (int p = 0; p < kPoints; ++p) {
      const float t = float(p) * 6.2831853f / kPoints;
      putF(cx + radius * std::cos(t));
      putF(0.0f);
      putF(cz + radius * std::sin(t));
    }
    put(static_cast<u32>(a % 3 - 1));
  }
  CMissionMap::ResetShowCounter();
  CMissionMap map;
  map.LoadBytes(file.data(), file.size(), "bench");
  const RECT view = {0, 0, 639, 479};
  const RECT hole = {240, 180, 400, 300};
  map.SetViewRect(&view, &hole);
  map.scale = {0.8f, 0.0f, 0.6f};
  map.zoom = 1.0f;
  map.shown = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.Draw());
  }
  state.SetItemsProcessed(state.iterations() * kAreas * kPoints);
  map.Free();
  env.Stop();
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

