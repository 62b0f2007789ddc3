// The banner's opening, open, closing and reversal, its automatic close, its static, its refusal
// while chat is typed; the objective panel's slide; the timer that stays when the HUD hides.
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/hud/hud_fixture.h"

namespace hudtest {
namespace {

class Banner : public HudTest {
 protected:
  void SetUp() override {
    Start();
    HudShow();
  }
};

TEST_F(Banner, AShowWhileClosingReversesIt) {
  ASSERT_EQ(HudShowBanner(nullptr, "Title", "Text", 0.0f), 1);
  EXPECT_EQ(S().bannerState, 1);
  EXPECT_TRUE(S().plate.IsShown());
  EXPECT_FALSE(S().title.IsShown());
  Frames(1.1f);
  ASSERT_EQ(S().bannerState, 2);
  EXPECT_TRUE(S().title.IsShown());
  EXPECT_TRUE(S().text.IsShown());
  EXPECT_EQ(HudShowBanner(nullptr, "Again", "Text", 0.0f), 0);  // open: only the picture changes
  HudCloseBanner();
  ASSERT_EQ(S().bannerState, 3);
  EXPECT_FALSE(S().title.IsShown());
  Frames(0.3f, 0.1f);
  EXPECT_EQ(HudShowBanner(nullptr, "Back", "Text", 0.0f), 1);
  EXPECT_EQ(S().bannerState, 1);
  EXPECT_NEAR(S().bannerElapsed, 0.7f, 1e-4f);
  // Closed for good: the plate back at its start, hidden, the sensor's cover and mirror back.
  HudCloseBanner();
  Frames(1.1f);
  EXPECT_EQ(S().bannerState, 0);
  EXPECT_EQ(S().bannerActive, 0);
  EXPECT_FALSE(S().plate.IsShown());
  EXPECT_TRUE(S().cover.IsShown());
  EXPECT_EQ(vModGetMapMirror(), 1);
  EXPECT_EQ(S().back.x, S().backX);
}

TEST_F(Banner, ClosesByItselfAfterItsTime) {
  ASSERT_EQ(HudShowBanner(nullptr, "Title", "Text", 4.0f), 1);
  Frames(3.9f);
  EXPECT_EQ(S().bannerState, 2);
  Frames(0.2f);
  EXPECT_EQ(S().bannerState, 3);  // 4 s after it began to open, though open only since 1 s
  EXPECT_EQ(S().closeAfter, 0.0f);
  EXPECT_EQ(S().bannerActive, 1);
}

TEST_F(Banner, NeedsBothTextsAndNoChat) {
  EXPECT_EQ(HudShowBanner(nullptr, nullptr, "Text", 0.0f), 0);
  EXPECT_EQ(HudShowBanner(nullptr, "Title", nullptr, 0.0f), 0);
  EXPECT_EQ(S().bannerState, 0);
  CfgSetNetwork(1);
  HudBeginChatEntry();
  ASSERT_EQ(S().chatTyping, 1);
  EXPECT_EQ(HudShowBanner(nullptr, "Title", "Text", 0.0f), 0);
  EXPECT_STREQ(S().title.text, "Message");
  HudCloseBanner();  // ignored while typing
  EXPECT_EQ(S().bannerState, 1);
}

TEST_F(Banner, StaticFadesThePictureInAndOut) {
  static std::vector<double> amounts;
  amounts.clear();
  hud::g_drawStatic = [](const RECT*, double amount) { amounts.push_back(amount); };
  ASSERT_EQ(HudShowBanner("aim", "Title", "Text", 0.0f), 1);
  const double opening[] = {0.2, 0.4, 0.6, 0.8, 1.0, 0.8, 0.6, 0.4, 0.2};
  std::vector<bool> pictureShown;
  for (int i = 0; i < 9; ++i) {
    Frame(0.1f);
    pictureShown.push_back(S().picture.IsShown());
  }
  ASSERT_EQ(amounts.size(), 9u);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(amounts[size_t(i)], opening[i], 1e-5) << i;
  EXPECT_EQ(pictureShown, (std::vector<bool>{false, false, false, false, true, true, true, true, true}));
  Frame(0.2f);
  EXPECT_EQ(S().bannerState, 2);
  EXPECT_EQ(amounts.size(), 9u);  // no static once open
  amounts.clear();
  HudCloseBanner();
  Frame(0.1f);  // closing runs f from 1 down: the picture goes at once
  EXPECT_NEAR(amounts.back(), 0.2, 1e-5);
  EXPECT_FALSE(S().picture.IsShown());
  // Without a picture there is no static at all.
  Frames(1.0f);
  amounts.clear();
  ASSERT_EQ(HudShowBanner(nullptr, "Title", "Text", 0.0f), 1);
  Frames(0.5f);
  EXPECT_TRUE(amounts.empty());
}

TEST_F(Banner, PlateSlidesOutByItsWidth) {
  ASSERT_EQ(HudShowBanner(nullptr, "Title", "Text", 0.0f), 1);
  const RECT& r = S().plateRect;
  EXPECT_EQ(r.left, 130);  // the end cap's rest: the sensor frame + 120
  Frames(0.5f);
  EXPECT_NEAR(S().plate.polygonPoints[2].x, float(r.left + 100), 1.0f);
  Frames(0.6f);
  EXPECT_EQ(S().plate.polygonPoints[2].x, float(r.right));
  EXPECT_EQ(S().back.x, r.right - 1);
}

TEST_F(Banner, ObjectivePanelIsOutAfterThreeSeconds) {
  HudShowObjectivePanel(1);
  EXPECT_TRUE(S().caption.IsShown());
  EXPECT_STREQ(S().caption.text, "Objectives");
  const RECT& r = S().panelRect;
  EXPECT_EQ(S().panelPlate.polygonPoints[0].y, float(r.bottom));
  Frames(1.5f);
  EXPECT_EQ(S().panelPlate.polygonPoints[0].y, float(r.bottom) - std::ceil(0.5f * float(r.bottom - r.top)));
  EXPECT_EQ(S().panelSliding, 1);
  Frames(1.5f);
  EXPECT_EQ(S().panelSliding, 0);
  EXPECT_EQ(S().panelPlate.polygonPoints[0].y, float(r.top));
  HudShowObjectivePanel(0);
  EXPECT_FALSE(S().panelPlate.IsShown());
}

TEST_F(Banner, HidingKeepsTheTimerRunningAndDrawn) {
  HudTimerSetTimeAndRate(5.0f, 1.0f);
  HudTimerRun(1);
  HudHide();
  EXPECT_FALSE(S().plate.IsShown());
  EXPECT_FALSE(S().back.IsShown());
  EXPECT_EQ(vModGetMapMirror(), 0);
  ktest::GuiDisplay().FillBack(0);
  Frames(1.0f);
  EXPECT_TRUE(S().timer.IsShown());
  EXPECT_STREQ(S().timer.text, "00:00:06");
  // Its text is drawn although the HUD's list is not.
  const std::vector<u16> back = Back();
  int drawn = 0;
  for (int32 y = 4; y < 16; ++y) {
    for (int32 x = 560; x < 620; ++x) drawn += back[size_t(y) * 640 + size_t(x)] != 0;
  }
  EXPECT_GT(drawn, 0);
  EXPECT_EQ(HudShow(), 0);
  EXPECT_EQ(HudHide(), 1);
}

}  // namespace
}  // namespace hudtest
