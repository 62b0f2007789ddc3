// demo_hud: the demo's stand-in for what the vehicle and mission modules will tell the HUD.
#include "game/demo_hud.h"

#include <algorithm>

#include "game/cfg.h"
#include "game/hud.h"

namespace {

struct DemoHud {
  bool running = false;
  bool shown = false;
  float health = 1.0f;
  float ammo = 40.0f;
  int32 score = 0;
  int32 canisters = 1;
};
DemoHud g_hud;

constexpr int32 kPrimaryRow = 2;

}  // namespace

void DemoHudStart() {
  g_hud = DemoHud{};
  g_hud.running = true;
  HudShowMessageLines();
  HudTimerSetTimeAndRate(0.0f, 1.0f);
  HudTimerRun(1);
  HudSetNaniteGauge(g_hud.health);
  HudSetCanisterCount(g_hud.canisters);
  HudSetScore(g_hud.score);
  // A secondary launcher with unlimited rounds, the primary in row 2, two more weapons to pick.
  for (int32 row = 1; row <= 9; ++row) {
    HudSetWeaponSlotImage(row, 1);
    HudSetWeaponSlotState(row, row <= 4 ? 0 : 2);
  }
  HudSelectWeapon(1, 0, float(HUD_UNLIMITED_AMMO));
  HudSelectWeapon(kPrimaryRow, 0, g_hud.ammo);
  HudSetWeaponAmmo(3, 0, 12.0f);
  HudSetWeaponAmmo(4, 0, 3.0f);
  HudSetModeIcon(1, 1);
  HudSetModeIcon(0, 2);
}

void DemoHudFrame(bool blast, bool crater, bool storm) {
  if (!g_hud.running) return;
  // The play state activates TYPEI when the mission has loaded; in the first frame of play the
  // HUD takes the settings' type, as the mission's start of play will.
  if (!g_hud.shown) {
    g_hud.shown = true;
    if (CfgGetHUDFlag() != 0) {
      HudSetType(CfgGetHUDType());
      HudShow();
    }
    HudAimCursor(1, nullptr, 0.0f, 0.0f);
    HudShowBanner("hud_beacon", "Demo range",
                  "Tab flies the camera, X fires a blast, F calls a storm, C cuts a crater, U fills them in.", 8.0f);
    HudPostMessage("The range is open", 5.0f);
  }
  HudAimCursor(2, nullptr, 0.0f, 0.0f);
  if (blast && g_hud.ammo > 0.0f) {
    g_hud.ammo -= 1.0f;
    g_hud.score += 25;
    HudSetWeaponAmmo(kPrimaryRow, 0, g_hud.ammo);
    HudSetScore(g_hud.score);
  }
  if (crater) {
    g_hud.health = std::max(0.1f, g_hud.health - 0.15f);
    g_hud.canisters = (g_hud.canisters + 1) % 4;
    HudSetNaniteGauge(g_hud.health);
    HudSetCanisterCount(g_hud.canisters);
    HudPostMessage("The ground gives way", 3.0f);
  }
  if (storm) HudShowBanner(nullptr, "Storm warning", "Heavy weather is coming in over the range.", 4.0f);
}

void DemoHudStop() {
  if (!g_hud.running) return;
  g_hud.running = false;
  HudAimCursor(0, nullptr, 0.0f, 0.0f);
  HudCloseBanner();
  HudTimerRun(0);
}
