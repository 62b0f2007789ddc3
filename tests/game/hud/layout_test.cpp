// The HUD's file, layouts and view geometry: the sensor rectangle, the lock radius, the offsets
// of larger displays, TYPEII's images by width, the screen masks, a missing file and the load
// checkpoints.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "qError/qerror.h"
#include "qModel/vmod_init.h"
#include "tests/game/hud/hud_fixture.h"

namespace hudtest {
namespace {

using Layout = HudTest;

TEST_F(Layout, SensorRectangleFullAndHalfSize) {
  const struct {
    int32 mode;
    RECT half;
    float halfW, halfH;
  } cases[] = {
      {5, {18, 378, 118, 458}, 25.0f, 20.0f},  // 100 x 80 under a magnification of 4
      {3, {9, 189, 59, 229}, 12.5f, 10.0f},    // Replicate: every coordinate halved
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Start(c.mode);
    RECT view{};
    HudGetViewRect(&view);
    EXPECT_EQ(view.left, 18);
    EXPECT_EQ(view.top, 378);
    EXPECT_EQ(view.right, 118);
    EXPECT_EQ(view.bottom, 458);
    EXPECT_EQ(S().sensorHalf.left, c.half.left);
    EXPECT_EQ(S().sensorHalf.top, c.half.top);
    EXPECT_EQ(S().sensorHalf.right, c.half.right);
    EXPECT_EQ(S().sensorHalf.bottom, c.half.bottom);
    EXPECT_FLOAT_EQ(S().halfWinW, c.halfW);
    EXPECT_FLOAT_EQ(S().halfWinH, c.halfH);
    const float* map = vModGetMapScreenRect();
    ASSERT_NE(map, nullptr);
    EXPECT_FLOAT_EQ(map[0], float(c.half.left));
    EXPECT_FLOAT_EQ(map[3], float(c.half.bottom));
    Stop();
  }
}

TEST_F(Layout, LockRadiusIsATenthOfTheSecondBlocksWidth) {
  Start();
  CfgRect window = *CfgGetWindow();
  CfgRectSetSize(&window, 512, 384);
  HudResetLayout(nullptr, &window);
  EXPECT_EQ(S().lockRadiusSq, 2601);
  EXPECT_EQ(S().display.width, 640);  // the stored Display block stays
}

TEST_F(Layout, LargerDisplaysShiftTheElements) {
  const struct {
    int32 mode, offsetX, offsetY;
  } cases[] = {{6, 160, 120}, {7, 384, 288}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Start(c.mode);
    EXPECT_EQ(S().offsetX, c.offsetX);
    EXPECT_EQ(S().offsetY, c.offsetY);
    EXPECT_EQ(S().sensorFrame.top, 370 + c.offsetY);          // down by the extra height
    EXPECT_EQ(S().typeII.partC.y, 400 + c.offsetY);
    EXPECT_EQ(S().modes[0].bitmap.x, 20 + c.offsetX);         // across by the extra width
    EXPECT_EQ(S().gaugeFrame.x, 600 + c.offsetX);
    EXPECT_EQ(S().score.x, 320 + c.offsetX / 2);              // by half of it
    EXPECT_EQ(S().slots[1].frame.x, 100 + c.offsetX / 2);
    EXPECT_EQ(S().timer.x, 560 + c.offsetX);
    EXPECT_EQ(S().scoreWidget.board.inPlay.boardX, 100 + c.offsetX);
    Stop();
  }
}

TEST_F(Layout, TypeTwoTakesItsImagesByTheDisplaysWidth) {
  const struct {
    int32 mode;
    u16 a, c;
  } cases[] = {{7, kPartA1024, kPartC1024}, {5, kPartA, kPartC}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Start(c.mode);
    EXPECT_EQ(HudSetType(2), 2);
    ASSERT_NE(S().typeII.partA.image, nullptr);
    ASSERT_NE(S().typeII.partC.image, nullptr);
    EXPECT_EQ(static_cast<const u16*>(S().typeII.partA.image->pixels)[0], c.a);
    EXPECT_EQ(static_cast<const u16*>(S().typeII.partC.image->pixels)[0], c.c);
    Stop();
  }
}

TEST_F(Layout, ActivationSetsTheViewAndTheScreenMasks) {
  Start();
  HudShow();
  HudSetType(2);
  // TYPEII: the view above the bottom panel, one mask over the sensor's columns down to it.
  EXPECT_EQ(CfgGetDisplay()->y, 20);
  EXPECT_EQ(CfgGetDisplay()->bottom, 400);
  EXPECT_EQ(CfgGetRender()->height, 380);
  ASSERT_EQ(qRndrSpanBuffer.maskCount, 1);
  const qRndrScreenMask& m = qRndrSpanBuffer.masks[0];
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (int32 i = 0; i < m.count; ++i) {
    minX = std::min(minX, m.points[i].x);
    maxX = std::max(maxX, m.points[i].x);
    minY = std::min(minY, m.points[i].y);
    maxY = std::max(maxY, m.points[i].y);
  }
  EXPECT_EQ(minX, 10.0f);
  EXPECT_EQ(maxX, 130.0f);
  EXPECT_EQ(minY, 370.0f);
  EXPECT_EQ(maxY, 400.0f);
  EXPECT_FLOAT_EQ(m.points[0].invZ, 1.0f);  // at the near plane
  // TYPEI: the whole screen, masks over the sensor, the health gauge and the four icons.
  HudSetType(1);
  EXPECT_EQ(CfgGetDisplay()->bottom, 480);
  EXPECT_EQ(qRndrSpanBuffer.maskCount, 6);
  // Hidden, the HUD leaves the render alone; other type numbers change nothing.
  HudHide();
  EXPECT_EQ(qRndrSpanBuffer.maskCount, 0);
  EXPECT_EQ(HudSetType(3), 1);
}

TEST_F(Layout, AMissingFileIsReportedAndTheDefaultsStay) {
  static std::vector<std::string> reports;
  reports.clear();
  qErrSetSink([](int32, const char*, int32, const std::string& text) { reports.push_back(text); });
  Start(5, "");
  EXPECT_EQ(HudLoad("hud.qrd"), 0);
  EXPECT_EQ(HudLoad(nullptr), 0);
  qErrSetSink(nullptr);
  EXPECT_NE(std::find(reports.begin(), reports.end(), "Failed to read hud.qrd"), reports.end());
  EXPECT_EQ(S().loaded, 0);
  // Without rectangles no layout is activated, and the frame still draws what it has.
  EXPECT_EQ(HudSetType(2), 2);
  EXPECT_EQ(CfgGetDisplay()->bottom, 480);
  HudShow();
  Frame();
}

TEST_F(Layout, OutOfShapeValuesKeepTheScreenWhole) {
  // A view off the back buffer or empty becomes the whole of it; a magnification out of reason 1.
  std::string hud = FixtureHud();
  hud.replace(hud.find("{ 0 0 640 480 }"), 15, "{ 0 700 640 -90 }");
  hud.replace(hud.find("4.0 { 8 8 }"), 3, "0.0");
  Start(5, hud);
  HudSetType(1);
  EXPECT_EQ(CfgGetDisplay()->y, 0);
  EXPECT_EQ(CfgGetDisplay()->height, 480);
  EXPECT_FLOAT_EQ(S().halfWinW, 100.0f);
  HudShow();
  const Vec3 nan{std::nanf(""), 0.0f, -10.0f};
  EXPECT_EQ(HudAddTargetMarker(nullptr, &nan), 0);
  EXPECT_EQ(S().placed, 0);
  HudAimCursor(2, nullptr, 1e30f, -1e30f);  // held to the view's corners
  EXPECT_EQ(S().cursorX, 640.0f);
  EXPECT_EQ(S().cursorY, 0.0f);
  Frame();
}

TEST_F(Layout, CheckpointsGiveTheFractionsOfATypicalLoad) {
  static std::vector<float> fractions;
  fractions.clear();
  hud::g_setProgress = [](float f) { fractions.push_back(f); };
  HudResetCheckpoints();
  testing::internal::CaptureStdout();
  for (int i = 0; i < 21; ++i) HudLoadCheckpoint(i == 0 ? "Loading common sounds" : nullptr);
  HudLoadCheckpoint("");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Loading common sounds\n\n");
  ASSERT_EQ(fractions.size(), 22u);
  const float times[19] = {0.001f, 0.137f, 0.237f, 0.34f, 0.9f, 9.3f, 12.4f, 13.4f, 20.0f, 26.0f,
                           26.3f,  28.7f,  31.5f,  34.0f, 36.2f, 36.4f, 53.3f, 53.6f, 53.7f};
  for (int i = 0; i < 22; ++i) EXPECT_FLOAT_EQ(fractions[size_t(i)], times[std::min(i, 18)] * 0.018621974f) << i;
  EXPECT_NEAR(fractions.back(), 1.0f, 1e-5f);
  HudResetCheckpoints();
  HudLoadCheckpoint(nullptr);
  EXPECT_FLOAT_EQ(fractions.back(), 0.001f * 0.018621974f);
}

}  // namespace
}  // namespace hudtest
