// The health gauge, canisters, weapon slots (ammunition, states, selection) and mode icons.
#include <cmath>
#include <limits>

#include "tests/game/hud/hud_fixture.h"

namespace hudtest {
namespace {

class Gauges : public HudTest {
 protected:
  void SetUp() override {
    Start();
    HudShow();
  }
  static u16 ImageColour(const qImgImage* image) {
    return image != nullptr ? static_cast<const u16*>(image->pixels)[0] : u16(0);
  }
  static u16 Frame(int32 row) { return ImageColour(S().slots[row].frame.image); }
  static u16 Corner(int32 row) { return ImageColour(S().slots[row].corner.image); }
};

TEST_F(Gauges, HealthGaugeColourTextAndBar) {
  const RECT& r = S().shieldBarRect;
  const int32 height = r.bottom - r.top + 1;
  const struct {
    float fraction;
    u32 colour;
    const char* text;
    int32 top;
  } cases[] = {
      {0.249f, qGuiRGB(255, 0, 0), "25", r.bottom + 1 - int32(std::ceil(0.249f * float(height)))},
      {0.25f, qGuiRGB(255, 255, 0), "25", r.bottom + 1 - int32(std::ceil(0.25f * float(height)))},
      {1.5f, qGuiRGB(255, 255, 0), "100", r.top},
      {-3.0f, qGuiRGB(255, 0, 0), "0", r.bottom + 1},
      {std::numeric_limits<float>::quiet_NaN(), qGuiRGB(255, 0, 0), "0", r.bottom + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fraction);
    HudSetNaniteGauge(c.fraction);
    EXPECT_EQ(S().shieldBar.colour, qVidPackColorRef(c.colour));
    EXPECT_STREQ(S().gaugeText.text, c.text);
    EXPECT_EQ(S().shieldBar.polygonPoints[0].y, float(c.top));
    EXPECT_EQ(S().shieldBar.polygonPoints[1].y, float(r.bottom + 1));
  }
}

TEST_F(Gauges, CanistersShowAtMostThree) {
  const RECT icon3{538, 404, 550, 416};  // part C + the third icon's place
  auto third = [&]() { return ktest::GuiDisplay().BackPixel(icon3.left + 5, icon3.top + 5); };
  ktest::GuiDisplay().FillBack(0);
  HudSetCanisterCount(4);
  EXPECT_EQ(S().canisters.count, 4);
  HudTest::Frame();
  EXPECT_EQ(third(), 0x3003);
  HudSetCanisterCount(-1);
  EXPECT_EQ(S().canisters.count, 0);
  ktest::GuiDisplay().FillBack(0);
  HudTest::Frame();
  EXPECT_EQ(third(), 0);
}

TEST_F(Gauges, AmmunitionOfTheSideShown) {
  HudSetWeaponSlotState(2, 0);  // left weapon shown
  HudSetWeaponAmmo(2, 0, 12.2f);
  EXPECT_STREQ(S().slots[2].ammo.text, "13");
  HudSetWeaponAmmo(2, 1, 99.0f);  // the right side is not shown: nothing
  EXPECT_STREQ(S().slots[2].ammo.text, "13");
  HudSetWeaponAmmo(2, 0, float(HUD_UNLIMITED_AMMO));
  EXPECT_STREQ(S().slots[2].ammo.text, "\xA5");
  HudSetWeaponAmmo(2, 0, std::numeric_limits<float>::quiet_NaN());  // no number: unlimited too
  EXPECT_STREQ(S().slots[2].ammo.text, "\xA5");
  HudSetWeaponAmmo(12, 0, 1.0f);  // no such row
  HudClearWeaponSlot(2);
  EXPECT_EQ(S().slots[2].frame.image, nullptr);
  EXPECT_STREQ(S().slots[2].ammo.text, "");
}

TEST_F(Gauges, SlotStatesAndPictures) {
  HudSetWeaponSlotState(3, 1);  // available right: B' shows, the corner shows A' (none yet)
  EXPECT_EQ(Frame(3), kS1);
  EXPECT_EQ(Corner(3), 0);
  EXPECT_EQ(S().slots[3].side, 1);
  HudSetWeaponSlotState(3, 3);  // selected left: A' := the left picture, the corner shows B'
  EXPECT_EQ(Frame(3), kS3);
  EXPECT_EQ(Corner(3), kWb);
  EXPECT_EQ(S().slots[3].side, 0);
  HudSetWeaponSlotState(3, 6);  // the right picture itself as the frame
  EXPECT_EQ(Frame(3), kWb);
  EXPECT_EQ(S().slots[3].side, 1);
  HudSetWeaponSlotImage(3, 0);
  EXPECT_EQ(Corner(3), kWa);
  HudSetWeaponSlotState(3, 9);  // no such state
  EXPECT_EQ(Frame(3), kWb);
}

TEST_F(Gauges, SelectionMovesTheHighlight) {
  HudSelectWeapon(3, 0, 10.0f);
  EXPECT_EQ(Frame(3), kS3);
  EXPECT_STREQ(S().slots[3].ammo.text, "10");
  // Row 5 without ammunition: the highlight moves, the frame stays; row 3 goes back to its side.
  HudSelectWeapon(5, 1, 0.0f);
  EXPECT_EQ(S().highlightRow, 5);
  EXPECT_EQ(S().highlightSide, 1);
  EXPECT_EQ(Frame(5), 0);
  EXPECT_STREQ(S().slots[5].ammo.text, "   ");  // side 1 is not the slot's side
  EXPECT_EQ(Frame(3), kS0);
  // The secondary row is never highlighted.
  HudSelectWeapon(1, 1, 4.0f);
  EXPECT_EQ(Frame(1), kS1);
  EXPECT_STREQ(S().slots[1].ammo.text, "4");
  EXPECT_EQ(S().highlightRow, 5);
  HudSelectWeapon(0, 0, 0.0f);
  EXPECT_EQ(S().highlightRow, 0);
}

TEST_F(Gauges, ModeIconsHaveOneCurrent) {
  auto shown = [](int32 i) { return ImageColour(S().modes[i].bitmap.image); };
  EXPECT_EQ(shown(0), kM0);
  HudSetModeIcon(1, 2);
  EXPECT_EQ(shown(0), kM1);  // the icon current after loading becomes available
  EXPECT_EQ(shown(1), kM2);
  HudSetModeIcon(2, 2);
  EXPECT_EQ(shown(1), kM1);
  EXPECT_EQ(shown(2), kM2);
  HudSetModeIcon(3, 1);
  EXPECT_EQ(shown(3), kM1);
  HudSetModeIcon(4, 1);
  HudSetModeIcon(3, 3);
  EXPECT_EQ(shown(3), kM1);
}

}  // namespace
}  // namespace hudtest
