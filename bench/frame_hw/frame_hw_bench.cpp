// Whole frames of the demo scene through the 3D-device path (OpenGL, here Mesa's software
// rasterizer) beside the same scene through the span renderer, at 640 x 480 and 1024 x 768 in
// one run. One item is one frame: scene update, clear, camera pass, present on the memory
// display (with the device, the frame is read back from GL for the flip). Real time, since the
// GL driver draws on its own threads.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/engine_modules.h"
#include "game/demo_scene.h"
#include "platform/video/video.h"
#include "platform/video3d/video3d.h"
#include "qClass/cls_list.h"
#include "qVideo/qvideo.h"

namespace {

// range(0): 0 software, 1 the 3D device; range(1): 640 or 1024.
void BM_DemoFrame(benchmark::State& state) {
  const bool device = state.range(0) == 1;
  const int32 mode = state.range(1) == 1024 ? QVID_1024x768x16 : QVID_640x480x16;
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  plat::vid3DSelectBackEnd(plat::Vid3DBackEnd::kOpenGl);
  plat::vidSetDeviceProvider(nullptr);
  qVidInitState();
  qEngineStartModules(nullptr);
  if (device && qVidSelectDevice(0) != 1) state.SkipWithError("no 3D driver on this machine");
  DemoScene scene;
  if (state.error_occurred()) {
  } else if (qVidOpen(nullptr, device ? 1 : 0, 1, mode) != 0 ||
             !DemoSceneBuild(&scene, KORVEL_DEMO_TEXTURES)) {
    state.SkipWithError("the demo scene could not be built");
  } else {
    int frame = 0;
    for (auto _ : state) {
      // The camera goes once round its path in about 1080 frames.
      DemoScenePlace(&scene, frame++ % 1080);
      if (device) {
        qVidClearRender(nullptr, nullptr);
        vwCameraRenderAll();
        qVidPresent(nullptr, nullptr, 0, 0);
      } else {
        DemoSceneDraw(&scene);
        qVidPresent(nullptr, nullptr, 0, 1);
      }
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
BENCHMARK(BM_DemoFrame)
    ->ArgNames({"device", "width"})
    ->ArgsProduct({{0, 1}, {640, 1024}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
