// Golden pictures of the shipped HUD (hud.qrd and the image archive's pictures), drawn on the
// software path over a fixed background: TYPEI at 640 x 480 and TYPEII at 1024 x 768 with every
// gauge, slot and icon set, the banner half open with its static, and a three-row scoreboard.
// KORVEL_UPDATE_GOLDEN=1 writes them again.
#include <string>

#include "game/net_players.h"
#include "tests/game/hud/hud_fixture.h"
#include "tests/support/golden.h"

namespace hudtest {
namespace {


class Golden : public HudTest {
 protected:
  void Open(int32 mode, int32 type) {
    Start(mode, ktest::ShippedHudText(), true);
    HudSetType(type);
    HudShow();
  }
  // Diagonal bands of muted colours: what the 3D view would leave under the HUD.
  static void Background() {
    const int32 w = qVidGetBackWidth(), h = qVidGetBackHeight();
    for (int32 y = 0; y < h; ++y) {
      u16* row = reinterpret_cast<u16*>(reinterpret_cast<u8*>(qVidGetBackPixels()) + y * qVidGetBackPitch());
      for (int32 x = 0; x < w; ++x) {
        const int32 band = ((x + y) / 24) % 4;
        static const u8 kBands[4][3] = {{70, 90, 70}, {90, 110, 80}, {60, 80, 100}, {100, 96, 84}};
        row[x] = qVidPackRGB(kBands[band][0], kBands[band][1], kBands[band][2]);
      }
    }
  }
  // Every gauge, slot and icon in use.
  static void Fill() {
    HudSetNaniteGauge(0.68f);
    HudSetCanisterCount(2);
    HudSetScore(12840);
    HudTimerSetTimeAndRate(5025.0f, 1.0f);
    for (int32 row = 1; row <= 9; ++row) {
      HudSetWeaponSlotImage(row, 1 - row % 2);  // the other side's picture in the corner
      HudSetWeaponSlotState(row, row % 3 == 0 ? 2 : row % 2);
    }
    HudSelectWeapon(4, 0, 37.0f);
    HudSelectWeapon(1, 1, float(HUD_UNLIMITED_AMMO));
    HudSetWeaponAmmo(2, 0, 120.0f);
    HudSetWeaponAmmo(5, 1, 6.0f);
    HudSetModeIcon(0, 1);
    HudSetModeIcon(1, 1);
    HudSetModeIcon(2, 2);
    HudAimCursor(1, nullptr, 0.0f, 0.0f);
    HudAimCursor(2, nullptr, 0.1f, -0.2f);
  }
  void Expect(const char* name) {
    ktest::ExpectGolden(Back(), qVidGetBackWidth(), qVidGetBackHeight(), true,
                        (ktest::SourceDir() / "tests" / "fixtures" / "game" / name).string(), name);
  }
};

TEST_F(Golden, TypeOneAt640) {
  Open(5, 1);
  Fill();
  Background();
  Frame(0.02f);
  Expect("hud_typei_640x480.png");
}

TEST_F(Golden, TypeTwoAt1024) {
  Open(7, 2);
  Fill();
  Background();
  Frame(0.02f);
  Background();  // the frame draws on demand: a second frame over a fresh view keeps it
  Frame(0.02f);
  Expect("hud_typeii_1024x768.png");
}

TEST_F(Golden, BannerHalfOpenWithItsStatic) {
  Open(5, 1);
  ASSERT_EQ(HudShowBanner("hud_beacon", "Relay tower", "Hold the ridge until the convoy has crossed the bridge.", 0.0f), 1);
  Background();
  Frame(0.2f);
  Background();
  Frame(0.1f);  // 0.3 s of 0.6: the plate halfway, the static at its strongest
  Expect("hud_banner_640x480.png");
}

TEST_F(Golden, ThreeRowScoreboard) {
  Open(5, 1);
  CNetPlayer players[3];
  const char* names[3] = {"Marrow", "Quillon", "Teskel"};
  const u32 colours[3] = {0x0000FF, 0x00FF00, 0xFF00FF};
  for (int i = 0; i < 3; ++i) {
    players[i].id = 1001 + i;
    std::snprintf(players[i].name, sizeof players[i].name, "%s", names[i]);
    players[i].kills = 3 * i + 1;
    players[i].colour = colours[i];
    HudScoreboardAdd(&players[i]);
    HudScoreboardUpdate(&players[i]);
  }
  Background();
  Frame(0.02f);
  Expect("hud_scoreboard_640x480.png");
}

}  // namespace
}  // namespace hudtest
