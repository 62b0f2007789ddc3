// Whole frames of the demo scene through the software path on the memory display: scene update,
// clear, camera pass (traversal, model drawing, span buffer, flushes), unlock and present. One
// item is one frame; ms per frame is the benchmark's time, frames per second its item rate.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/engine_modules.h"
#include "game/demo_scene.h"
#include "platform/video/video.h"
#include "qVideo/qvideo.h"

namespace {

void BM_DemoFrame(benchmark::State& state) {
  const int32 mode = state.range(0) == 1024 ? QVID_1024x768x16 : QVID_640x480x16;
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  qVidInitState();
  qEngineStartModules(nullptr);
  DemoScene scene;
  if (qVidOpen(nullptr, 0, 1, mode) != 0 || !DemoSceneBuild(&scene, KORVEL_DEMO_TEXTURES)) {
    state.SkipWithError("the demo scene could not be built");
  } else {
    int frame = 0;
    for (auto _ : state) {
      // The camera goes once round its path in about 1080 frames.
      DemoScenePlace(&scene, frame++ % 1080);
      DemoSceneDraw(&scene);
      qVidPresent(nullptr, nullptr, 0, 1);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    DemoSceneFree(&scene);
  }
  qVidClose();
  qEngineStopModules();
  std::fflush(stdout);
}
BENCHMARK(BM_DemoFrame)->Arg(640)->Arg(1024)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
