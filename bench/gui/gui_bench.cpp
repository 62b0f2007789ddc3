// Menu toolkit: rendering a text with warm and cold glyph caches (a 10-character timer, a
// 60-character shadowed line, a 250-character wrapped gradient), one frame of a still 40-widget
// screen (pump and update), and loading that screen's definition without decoding its images.
// Items are characters, frames and loads.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "platform/gdi/gdi.h"
#include "qImage/qimg_texture.h"
#include "qReader/qreader.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/support.h"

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

}  // namespace
