// The mode table, the surface set of every mode, failed mode sets and the pixel format.
#include "settings/qcfg.h"
#include "tests/engine/qVideo/video_fixture.h"

namespace {

using Modes = VideoTest;

// The render size is what the game draws, the display size what the screen is set to. Where
// doubled is 1 the display is twice as large both ways, as 320x200 shown at 640x400.
struct ModeCase {
  int32 mode;
  int32 renderW, renderH, displayW, displayH, doubled;
};
const ModeCase kModes[] = {
    {2, 320, 200, 640, 400, 1}, {3, 320, 240, 640, 480, 1}, {4, 640, 400, 640, 400, 0},
    {5, 640, 480, 640, 480, 0}, {6, 800, 600, 800, 600, 0}, {7, 1024, 768, 1024, 768, 0},
};

TEST_F(Modes, ModeTableAndUnknownNumbers) {
  for (const ModeCase& m : kModes) {
    SCOPED_TRACE(m.mode);
    // Applying a mode only fills in sizes and flags, so it works with no display open.
    qVidApplyMode(m.mode);
    EXPECT_EQ(qVidGetRenderWidth(), m.renderW);
    EXPECT_EQ(qVidGetRenderHeight(), m.renderH);
    EXPECT_EQ(qVidGetBackWidth(), m.displayW);
    EXPECT_EQ(qVidGetBackHeight(), m.displayH);
    EXPECT_EQ(qVidState.surfaces[QVID_FRONT].width, m.displayW);
    EXPECT_EQ(qVidState.surfaces[QVID_FRONT].height, m.displayH);
    EXPECT_EQ(qVidState.pixelDoubled, m.doubled);
    EXPECT_EQ(qVidGetBitsPerPixel(), 16);
  }
  qVidApplyMode(QVID_320x240x16);
  // Cleared by hand so that a bad mode number which wrote anything would show: 16 would come back
  // here. The 320x240 sizes must survive as well.
  qVidState.bitsPerPixel = 0;
  for (int32 bad : {1, 8, -1}) qVidApplyMode(bad);
  EXPECT_EQ(qVidGetRenderWidth(), 320);
  EXPECT_EQ(qVidGetBackWidth(), 640);
  EXPECT_EQ(qVidState.pixelDoubled, 1);
  EXPECT_EQ(qVidState.bitsPerPixel, 0);
}

TEST_F(Modes, EveryModeOpensWithItsSurfaceSet) {
  for (const ModeCase& m : kModes) {
    SCOPED_TRACE(m.mode);
    // Each pass has to close its display before the next one, because opening twice is refused.
    ASSERT_EQ(open(m.mode), 0);
    const qVidSurface* s = qVidState.surfaces;
    EXPECT_EQ(display()->width(), m.displayW);
    EXPECT_EQ(s[QVID_RENDER].width, m.renderW);
    EXPECT_EQ(s[QVID_RENDER].height, m.renderH);
    EXPECT_EQ(s[QVID_BACK].width, m.displayW);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NE(s[i].pixels, nullptr);
      // Rows carry 24 bytes of padding after their 16-bit pixels, so a 640 wide surface has a
      // pitch of 1304 bytes. Code that steps rows by width alone would drift into the padding.
      EXPECT_EQ(s[i].pitch, s[i].width * 2 + 24);  // the probe recorded the real pitch
      EXPECT_EQ(s[i].locked, 0);
    }
    // The flip chain is used in just the pixel-doubled modes.
    EXPECT_EQ(qVidState.flipChain, m.doubled);
    EXPECT_EQ(qVidState.surfaces[QVID_FRONT].surface, qVidState.primary);
    EXPECT_EQ(qVidGetBackRect()->right, m.displayW);
    ASSERT_EQ(qVidClose(), 0);
  }
}

TEST_F(Modes, FailedModeSetReportsAndCloses) {
  ASSERT_EQ(open(QVID_640x480x16), 0);
  // The fault is used up by one mode set. The display stays open after it, since qVidSetMode on a
  // closed one would return QVID_ERR_NOT_OPEN instead of 0 below.
  display()->faults.failModeSets = 1;
  EXPECT_EQ(qVidSetMode(QVID_800x600x16), 1);
  EXPECT_TRUE(reported("DDERR_INVALIDMODE"));
  EXPECT_EQ(qVidSetMode(QVID_800x600x16), 0);  // the next one works again
  EXPECT_EQ(qVidGetBackWidth(), 800);
  qVidClose();

  // Emptied so that the report expected below cannot be one left by the failure above.
  reports().clear();
  qVidInitState();  // surface sizes back to 0: a mode number outside the table cannot be set
  EXPECT_EQ(open(9), 1);
  EXPECT_TRUE(reported("Failed to set video mode"));
  // An open that fails at the mode set also gives up the display it had created.
  EXPECT_EQ(qVidState.open, 0);
  EXPECT_EQ(qVidState.dd, nullptr);
}

TEST_F(Modes, DriverTypesOnThisBuild) {
  // Type 2 draws like software: accepted as 0 with a report.
  ASSERT_EQ(qVidOpen(reinterpret_cast<HWND>(&window), 2, 1, QVID_640x480x16), 0);
  EXPECT_EQ(qVidState.driverType, 0);
  EXPECT_EQ(qVidHardware, 0);
  EXPECT_TRUE(reported("not available; using software"));
  qVidClose();
  // Type 1 needs a 3D driver, which the scripted device list does not offer: the mode set fails.
  EXPECT_EQ(qVidOpen(reinterpret_cast<HWND>(&window), 1, 1, QVID_640x480x16), 1);
  EXPECT_TRUE(reported("No 3D driver is selected"));
  EXPECT_TRUE(reported("Failed to set video mode"));
  EXPECT_EQ(qVidState.open, 0);
}

// Settings must exist before the video code starts and outlast its shutdown, hence the reversed
// order in TearDown. The mask override is global to the platform layer, so it is removed here or
// it would reach later tests.
class PixelFormats : public VideoTest {
 protected:
  void SetUp() override {
    qCfgInit("Test", "Video", "1");
    VideoTest::SetUp();
  }
  void TearDown() override {
    VideoTest::TearDown();
    plat::vidOverrideMasks(nullptr);
    qCfgShutdown();
  }
  // Declares the setting, then writes its value directly. A failed ASSERT_NE leaves only this
  // helper, not the calling test.
  void setFormat(int32 value) {
    qCfgValue* v = qCfgDeclare(QVID_PIXEL_FORMAT_SETTING, 0, 4, 2);
    ASSERT_NE(v, nullptr);
    v->value.i = value;
  }
};

TEST_F(PixelFormats, SettingChoosesTheDisplayFormat) {
  // The undeclared case must come first, because a setting declared by one pass stays declared for
  // those after it. The value 888 is not a usable format: it ends up as 565 and is reported.
  struct Case {
    int32 setting;  // 0: not declared
    int32 greenBits;
    u32 redMask, greenMask;
  } cases[] = {
      {0, 6, 0xF800, 0x07E0}, {565, 6, 0xF800, 0x07E0}, {555, 5, 0x7C00, 0x03E0}, {888, 6, 0xF800, 0x07E0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    if (c.setting) setFormat(c.setting);
    ASSERT_EQ(open(QVID_640x480x16), 0);
    int32 r, g, b;
    qVidGetPixelBits(&r, &g, &b);
    EXPECT_EQ(g, c.greenBits);
    EXPECT_EQ(r, 5);
    u32 rm, gm, bm;
    qVidGetPixelMasks(&rm, &gm, &bm);
    EXPECT_EQ(rm, c.redMask);
    EXPECT_EQ(gm, c.greenMask);
    EXPECT_EQ(bm, 0x001Fu);
    EXPECT_EQ(display()->masks().green, c.greenMask);
    qVidClose();
  }
  EXPECT_TRUE(reported("Pixel format 888"));
}

TEST_F(PixelFormats, UnknownGreenMaskFailsTheModeSet) {
  // The green and blue masks are exchanged, so green is 0x001F, which matches neither 0x07E0 nor
  // 0x03E0. The format is told by its green mask, so the mode set has to fail.
  const plat::VidPixelMasks odd{0xF800, 0x001F, 0x07E0};
  plat::vidOverrideMasks(&odd);
  EXPECT_EQ(open(QVID_640x480x16), QVID_ERR_DISPLAY);
  EXPECT_TRUE(reported("Unrecognized pixel format"));
  EXPECT_TRUE(reported("Failed to set video mode"));
  EXPECT_EQ(qVidState.open, 0);
  EXPECT_EQ(qVidState.dd, nullptr);
}

}  // namespace
