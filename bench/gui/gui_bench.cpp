// Menu toolkit: rendering a text with warm and cold glyph caches (a 10-character timer, a
// 60-character shadowed line, a 250-character wrapped gradient), one frame of a still 40-widget
// screen (pump and update), loading that screen's definition without decoding its images, the
// snow update of 2000 particles without drawing its streaks (with the allocations it makes a
// frame, which must be none), and a frame of the overlay list with five rings and a flash over
// two 640 x 480 viewports. Items are characters, frames, loads and particles.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "platform/gdi/gdi.h"
#include "platform/random/random.h"
#include "qClass/qclass.h"
#include "qImage/qimg_texture.h"
#include "qMath/qmath.h"
#include "qReader/qreader.h"
#include "qVideo/qvideo.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/support.h"

// Allocations are counted, so that a benchmark can show it makes none in its loop. The
// replacements pair malloc with free, which the compiler cannot see across them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
std::atomic<int64_t> g_allocations{0};

void* operator new(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

// The headless display, the folder with the archives, the scripted host.
struct Env {
  ktest::TempDir dir;
  ktest::GuiDisplay display;
  bool ready = false;
  explicit Env(bool withScreen) {
    if (!display.Open(5, true)) return;
    qRdrInit(nullptr);
    qImgInit(nullptr);
    qImgSetTextureDirectory(dir.str().c_str());
    ktest::GuiHostInstall();
    if (withScreen) {
      const std::string archive = dir.str() + "/dialog.qbd";
      if (!ktest::WriteImageArchive(dir.str() + "/image.qbd", ktest::StillScreenPictures()) ||
          !ktest::WriteScreenArchive(archive, ktest::StillScreenDefinition()) ||
          qRdrOpenArchive(archive.c_str(), 0) != 1) {
        return;
      }
    }
    ready = true;
  }
  ~Env() {
    ktest::GuiHostUninstall();
    qImgShutdown();
    qRdrShutdown();
    display.Close();
  }
};

struct TextCase {
  const char* label;
  std::string text;
  bool shadow, gradient, wrap;
};

TextCase Case(int64_t which) {
  std::string wrapped;
  while (wrapped.size() < 250) wrapped += "Supply lines run north of the ridge tonight. ";
  wrapped.resize(250);
  const TextCase cases[] = {
      {"timer", "12:34.56 s", false, false, false},
      {"shadowed line", "Convoy reached the second checkpoint with all vehicles intact", true, false, false},
      {"wrapped gradient", wrapped, true, true, true},
  };
  return cases[which];
}

void BM_TextRender(benchmark::State& state) {
  Env env(false);
  if (!env.ready) {
    state.SkipWithError("no display");
    return;
  }
  const TextCase c = Case(state.range(0));
  const bool cold = state.range(1) != 0;
  CGuiText text(nullptr, 0, 0);
  text.SetFont("Arial", 14, 600, 0, 0, 0, 2);
  text.SetText(c.text.c_str());
  if (c.shadow) {
    text.shadow = 1;
    text.shadowDx = text.shadowDy = 1;
  }
  if (c.gradient) text.SetColours(qGuiRGB(255, 220, 0), qGuiRGB(200, 40, 0));
  if (c.wrap) {
    const RECT box = {0, 0, 360, 200};
    text.SetWrapRect(&box);
  }
  text.Render();
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      plat::GdiFlushGlyphCache();
      state.ResumeTiming();
    }
    text.Render();
    benchmark::DoNotOptimize(text.textImage);
  }
  state.SetLabel(std::string(c.label) + (cold ? ", cold cache" : ", warm cache"));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(c.text.size()));
}
BENCHMARK(BM_TextRender)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The still screen with its thirty buttons bound.
struct StillScreen {
  CGuiScreen screen;
  std::vector<std::unique_ptr<CGuiButton>> buttons;
  bool Load() {
    if (screen.LoadDefinition("dialog.qrd", "STILL", 0) == nullptr) return false;
    for (int32 i = 0; i < ktest::kStillButtons; ++i) {
      buttons.push_back(std::make_unique<CGuiButton>());
      screen.BindButton(nullptr, buttons.back().get(), ("B" + std::to_string(i)).c_str());
    }
    screen.FreeDefinition(nullptr);
    return true;
  }
  ~StillScreen() { buttons.clear(); }
};

void BM_StillScreenFrame(benchmark::State& state) {
  Env env(true);
  auto still = std::make_unique<StillScreen>();
  if (!env.ready || !still->Load()) {
    state.SkipWithError("no screen");
    return;
  }
  still->screen.SetActive(1);
  ktest::GuiHostMouse(630, 470);
  for (int i = 0; i < 2; ++i) still->screen.Update(0.016f);
  for (auto _ : state) still->screen.Update(0.016f);
  state.SetLabel("40 widgets, pump and update");
  state.SetItemsProcessed(state.iterations());
  still.reset();
}
BENCHMARK(BM_StillScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadDefinition(benchmark::State& state) {
  Env env(true);
  if (!env.ready) {
    state.SkipWithError("no screen");
    return;
  }
  qImgSetUseQbdTextures(0);  // no image is read or decoded
  for (auto _ : state) {
    auto still = std::make_unique<StillScreen>();
    if (!still->Load()) {
      state.SkipWithError("load failed");
      break;
    }
    benchmark::DoNotOptimize(still->screen.head);
  }
  qImgSetUseQbdTextures(1);
  state.SetLabel("40 widgets, images not decoded");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadDefinition)->Unit(benchmark::kMillisecond);

// Snow whose streaks are not drawn: the update alone.
struct UndrawnSnow : CGuiSnowFX {
  using CGuiSnowFX::CGuiSnowFX;
  void DrawEffect() override {}
};

void BM_SnowUpdate(benchmark::State& state) {
  Env env(false);
  vwNodeArraySetSize(16);
  if (!env.ready || vwNodeArrayInit() != 0) {
    state.SkipWithError("no display or scene");
    return;
  }
  vwNode* const camera = vwCameraNew();
  vwCameraSetRotate(camera, 0.1f, 0.7f, 0.0f);
  plat::RandomSeed(7);
  qGuiWeatherForgetCameras();
  constexpr int32 kParticles = 2000;
  UndrawnSnow snow(kParticles);
  snow.camera = camera;
  snow.gravity = 0.2f;
  snow.windSpeed = 0.05f;
  float x = 0.0f;
  snow.Update(0.016f);
  const int64_t before = g_allocations.load();
  for (auto _ : state) {
    // The camera creeps forward, so some flakes leave the volume and are made again.
    x += 0.02f;
    vwCameraSetTranslate(camera, x, 0.0f, 0.0f);
    snow.Update(0.016f);
    benchmark::DoNotOptimize(snow.streaks.data());
  }
  state.counters["allocations per frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.SetLabel("2000 particles, streaks not drawn");
  state.SetItemsProcessed(state.iterations() * kParticles);
  vClsShutdown();
  qMthShutdown();
  qGuiWeatherForgetCameras();
}
BENCHMARK(BM_SnowUpdate)->Unit(benchmark::kMicrosecond);

void BM_OverlayFrame(benchmark::State& state) {
  Env env(false);
  if (!env.ready || qGuiOverlayInit() != 0) {
    state.SkipWithError("no display");
    return;
  }
  // Two views over one 640 x 480 surface.
  qGuiOverlaySetViewport(0, qVidGetBackRect());
  qGuiOverlaySetViewport(1, qVidGetBackRect());
  int32 phase = 0;
  for (auto _ : state) {
    for (int32 r = 0; r < 5; ++r) qGuiOverlayAddRing(100 + r * 100, 240, 20, 90, 4, 24, phase + r);
    qGuiOverlayFlash(qVidPackRGB(255, 40, 20), 0.3);
    qGuiOverlayUpdate(0.016f);
    ++phase;
  }
  state.SetLabel("five rings and a flash, two 640 x 480 viewports");
  state.SetItemsProcessed(state.iterations());
  qGuiOverlayShutdown();
}
BENCHMARK(BM_OverlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
