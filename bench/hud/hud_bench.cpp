// The HUD: one HudDraw of the full HUD (eight scoreboard rows, eight message lines, the timer
// running, 32 target markers, every gauge, slot and icon set, the aim cursor) for TYPEI at
// 640 x 480 and TYPEII at 1024 x 768 on the software path, and one scoreboard rebuild of eight
// rows with its texts rendered and drawn again. Items are frames and rebuilds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/hud.h"
#include "game/net_players.h"
#include "qUtil/qutil.h"
#include "tests/support/hud_env.h"

namespace {


struct Full {
  ktest::HudEnv env;
  CNetPlayer players[8];
  bool ready = false;

  Full(int32 mode, int32 type) {
    ktest::HudEnvOptions o;
    o.mode = mode;
    o.hud = ktest::ShippedHudText();
    o.shippedTextures = std::string(KORVEL_DATA_DIR) + "/common/textures";
    if (!env.Open(o, nullptr)) return;
    HudSetType(type);
    HudShow();
    HudShowMessageLines();
    for (int32 i = 0; i < 8; ++i) {
      players[i].id = 1001 + i;
      std::snprintf(players[i].name, sizeof players[i].name, "Player %d", i + 1);
      players[i].kills = i * 3 % 7;
      players[i].colour = 0x00FF00u >> (i % 3);
      HudScoreboardAdd(&players[i]);
      HudScoreboardUpdate(&players[i]);
    }
    for (int32 i = 0; i < 4; ++i) {
      HudPostMessage(("Message line " + std::to_string(i)).c_str(), 1e6f);
      HudPostChatLine(("Player " + std::to_string(i) + ":chat line").c_str(), 1e6f);
    }
    HudTimerSetTimeAndRate(600.0f, -1.0f);
    HudTimerRun(1);
    HudSetNaniteGauge(0.6f);
    HudSetCanisterCount(3);
    HudSetScore(4321);
    for (int32 row = 1; row <= 9; ++row) {
      HudSetWeaponSlotImage(row, 1);
      HudSetWeaponSlotState(row, row % 2);
      HudSetWeaponAmmo(row, row % 2, float(row * 11));
    }
    HudSelectWeapon(3, 1, 20.0f);
    for (int32 icon = 0; icon < 4; ++icon) HudSetModeIcon(icon, icon == 1 ? 2 : 1);
    HudAimCursor(1, nullptr, 0.0f, 0.0f);
    ready = true;
  }

  // One frame: the target sensor's markers (placed again each frame), then the draw.
  void Frame() {
    for (int32 i = 0; i < HUD_MAX_MARKERS; ++i) {
      const Vec3 p{float(i % 8) - 4.0f, float(i / 8) - 2.0f, -10.0f - float(i)};
      HudAddTargetMarker(nullptr, &p);
    }
    qFrameClock.realDelta = qFrameClock.frameTime = 0.016f;
    HudDraw();
  }
};

void DrawFull(benchmark::State& state, int32 mode, int32 type) {
  Full full(mode, type);
  if (!full.ready) {
    state.SkipWithError("the HUD's environment did not open");
    return;
  }
  for (auto _ : state) full.Frame();
  state.SetItemsProcessed(state.iterations());
}

void BM_HudDrawTypeI640(benchmark::State& state) { DrawFull(state, 5, HUD_TYPEI); }
void BM_HudDrawTypeII1024(benchmark::State& state) { DrawFull(state, 7, HUD_TYPEII); }

void BM_ScoreboardRebuild(benchmark::State& state) {
  Full full(5, HUD_TYPEI);
  if (!full.ready) {
    state.SkipWithError("the HUD's environment did not open");
    return;
  }
  int32 i = 0;
  for (auto _ : state) {
    CNetPlayer& p = full.players[i++ % 8];
    p.kills = (p.kills + 1) % 50;
    HudScoreboardUpdate(&p);
    HudScoreboardTick(0.016f);  // its texts rendered again and drawn
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_HudDrawTypeI640)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudDrawTypeII1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScoreboardRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
