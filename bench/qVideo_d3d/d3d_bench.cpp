// Frames through the hardware path on the OpenGL 3D device (Mesa llvmpipe under SDL's offscreen
// driver): clear, 600 textured quads of 32 x 32 pixels (a third of them translucent, sorted and
// blended at the flush), the CPU's HUD pass on the read-back frame, present. Items are polygons;
// the fps counter is frames per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "qImage/qimage.h"
#include "qVideo/qvideo.h"

namespace {

constexpr int kQuads = 600;

void HardwareFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const int32 mode = static_cast<int32>(state.range(0));
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  qVidInitState();
  if (qVidSelectDevice(0) != 1 || qVidOpen(nullptr, 1, 1, mode) != 0) {
    state.SkipWithError("no 3D device");
    return;
  }
  std::vector<u16> texels(64 * 64);
  for (int i = 0; i < 64 * 64; ++i) texels[i] = static_cast<u16>(i * 37);
  qImgImage* image = qImgNew();
  qImgSetSize(image, 64, 64);
  qImgSetBuffers(image, texels.data(), nullptr);
  qImgSetFlags(image, QIMG_FLAG_16BIT);
  qVidTexture* texture = qVidOps.draw.createTexture("bench", image, 0, 0, 0);
  const int32 w = qVidGetRenderWidth() - 32, h = qVidGetRenderHeight() - 32;
  const qVidTexCoord uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (auto _ : state) {
    qVidClearRender(nullptr, nullptr);
    qVidBeginScene();
    for (int i = 0; i < kQuads; ++i) {
      const float x = static_cast<float>((i * 97) % w), y = static_cast<float>((i * 61) % h);
      const float z = 0.1f + 0.8f * static_cast<float>(i % 17) / 17.0f;
      const qVidScreenVertex v[4] = {{x, y, z}, {x + 32, y, z}, {x + 32, y + 32, z}, {x, y + 32, z}};
      qVidOps.prim.drawTexturedPoly(v, uv, 4, texture, 0, i % 3 == 0 ? 0.5f : 1.0f, 0);
    }
    qVidOps.prim.flushTransparent();
    qVidEndScene();
    qVidLockRender();
    qVidGetRenderPixels()[0] = 0xFFFF;  // the HUD
    qVidUnlockRender();
    qVidPresent(nullptr, nullptr, 0, 0);
  }
  state.SetItemsProcessed(state.iterations() * kQuads);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  qVidOps.draw.freeTexture(texture);
  qImgDestroy(image);
  qVidClose();
}
BENCHMARK(HardwareFrame)
    ->Arg(QVID_640x480x16)
    ->Arg(QVID_1024x768x16)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
