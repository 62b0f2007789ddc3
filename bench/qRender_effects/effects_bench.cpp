// Screen effects over a full 1024 x 768 frame, and sorting and drawing 350 translucent
// polygons through the transparent list.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/random/random.h"
#include "tests/engine/qRender/raster_env.h"

namespace {

// Times each full-screen effect on a noise-filled frame, then a full load of translucent polygons
// on a smaller target. Frame prepares the global video and effect state for the effects and undoes
// it when it goes out of scope; the polygon case starts and stops its own environment.
constexpr int kW = 1024, kH = 768;

struct Frame {
  rtest::RasterEnv env;
  Frame() {
    // The back surface gets its size before the effect buffers are allocated, and the destructor
    // puts it back to 0 because qVidState is shared.
    qVidState.surfaces[QVID_BACK].width = kW;
    qVidState.surfaces[QVID_BACK].height = kH;
    env.Start(true, kW, kH, 0);
    qRndrAllocEffectBuffers();
    // Keeps bits 16 to 31 of the product as cheap noise: pixel 1 gives 0x9E37.
    for (size_t i = 0; i < env.frame.size(); ++i) env.frame[i] = static_cast<u16>(i * 2654435761u >> 16);
    qRndrSetEffectSurface(env.frame.data(), kW, kH, kW * 2);
  }
  ~Frame() {
    env.Stop();
    qVidState.surfaces[QVID_BACK].width = 0;
    qVidState.surfaces[QVID_BACK].height = 0;
  }
};

void BM_Tint(benchmark::State& state) {
  Frame f;
  for (auto _ : state) {
    qRndrSetScreenTint(0xF800, nullptr, 0.3);
    qRndrApplyScreenTint();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_Tint)->Unit(benchmark::kMillisecond);

void BM_Static(benchmark::State& state) {
  Frame f;
  for (auto _ : state) {
    qRndrDrawStatic(nullptr, 0.5);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kW - 1) * (kH - 1));
}
BENCHMARK(BM_Static)->Unit(benchmark::kMillisecond);

void BM_Ripple(benchmark::State& state) {
  Frame f;
  // Advances so that iterations do not repeat one displacement. The frame's corners are 640 pixels
  // from its centre, within the 700 passed below.
  float phase = 0.0f;
  for (auto _ : state) {
    // The ring covers the whole frame.
    qRndrRippleScreen(kW / 2, kH / 2, 0, 700, 6, 12.0f, phase, nullptr);
    phase += 0.3f;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kW - 1) * (kH - 1));
}
BENCHMARK(BM_Ripple)->Unit(benchmark::kMillisecond);

void BM_Blur(benchmark::State& state) {
  Frame f;
  for (auto _ : state) {
    qRndrBlurScreen(nullptr, 3);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_Blur)->Unit(benchmark::kMillisecond);

// 350 translucent 24 x 24 quads at random places and depths: queued, sorted and drawn.
void BM_SortAndDraw350Translucent(benchmark::State& state) {
  rtest::RasterEnv env;
  env.Start(true, 640, 480, 0);
  plat::RandomSeed(5);
  struct Quad {
    qRndrVertex v[4];
  };
  // Exactly as many quads as the transparent list allows.
  std::vector<Quad> quads(MAX_TRANSPARENT_POLYS);
  for (Quad& q : quads) {
    // The ranges leave room for the 24-pixel side: the right edge is at most 623 and the bottom
    // 463.
    const float x = static_cast<float>(plat::RandomNext() % 600),
                y = static_cast<float>(plat::RandomNext() % 440);
    const float z = 0.05f + static_cast<float>(plat::RandomNext()) / 40000.0f;
    q = {{{x, y, z}, {x + 24, y, z}, {x + 24, y + 24, z}, {x, y + 24, z}}};
  }
  for (auto _ : state) {
    qRndrResetSpanBuffer();
    for (const Quad& q : quads) {
      // Three corners fix the plane; the fourth has the same z.
      const qRndrDepthPlane plane = {{q.v[0], q.v[1], q.v[2]}};
      qRndrDrawFlatPoly(q.v, &plane, 0x7BEF, 128, 4, 0);
    }
    // The flush belongs to the timed work and empties the list for the next iteration.
    qRndrFlushTransparent();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * MAX_TRANSPARENT_POLYS);
  env.Stop();
}
BENCHMARK(BM_SortAndDraw350Translucent)->Unit(benchmark::kMicrosecond);

}  // namespace
