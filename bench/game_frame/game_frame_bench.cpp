// The play state's frame step with the simulation and its neighbours stubbed: the clock, the
// input poll with the command map, an empty scene's update, the sound update, the view's clear
// (colour clearing off: depth only), the camera pass, the overlay and the HUD's slots, on the
// software path at 640 x 480 without a present. Goal: at most 20 us a frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/engine_modules.h"
#include "game/KorvelApp.h"
#include "game/cfg.h"
#include "game/detail_rules.h"
#include "gui/gui_overlay.h"
#include "platform/clock/clock.h"
#include "platform/registry/registry.h"
#include "platform/video/video.h"
#include "qClass/qclass.h"
#include "qInput/qinput.h"
#include "qModel/vmod_init.h"
#include "qReader/qreader.h"
#include "qVideo/qvideo.h"
#include "save/qsave.h"
#include "settings/qcfg.h"

namespace {

void BM_FrameStep(benchmark::State& state) {
  std::filesystem::current_path(KORVEL_BIN);
  static const DetailMachine machine{7, 3000, 0, 16 << 20, 0, 1};
  DetailSetMachine(&machine);
  plat::RegSetFolder((std::filesystem::temp_directory_path() / "korvel-bench-settings").string());
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  plat::ClockUseManual(0);
  qVidInitState();
  qRdrInit(nullptr);
  qRdrOpenArchive("qbd/qrdr.qbd", 1);
  qCfgInit("Bench", "Korvel", "1.0");
  qInCmdMapCreate(47);
  if (!CfgTable()) {
    state.SkipWithError("the settings' rules cannot be read (build korvel_data)");
    return;
  }
  CfgSetHWCardFlag(0);
  CfgSetVMode(QVID_640x480x16);
  qGuiOverlayInit();
  // The modules register their save handlers as they start.
  qSaveInit();
  qEngineStartModules(nullptr);
  qVidSelectDevice(-1);
  if (qVidOpen(nullptr, 0, 1, QVID_640x480x16) != 0 || GameAfterModeSet() != 0 || vwNodeArrayInit() != 0 ||
      vModAllocateBuffers() != 0) {
    state.SkipWithError("no video or scene");
    return;
  }
  qVidSetClearScreen(0);
  CQPlayState play;
  for (auto _ : state) {
    plat::ClockAdvance(16);
    benchmark::DoNotOptimize(play.FrameStep(FALSE));
  }
  state.SetItemsProcessed(state.iterations());
  vModFreeBuffers();
  vwNodeArrayFree();
  qVidClose();
  qEngineStopModules();
  qSaveShutdown();
  qGuiOverlayShutdown();
  CfgForget();
  qInCmdMapDestroy();
  qCfgShutdown();
  qRdrShutdown();
  plat::ClockUseReal();
  DetailSetMachine(nullptr);
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace
