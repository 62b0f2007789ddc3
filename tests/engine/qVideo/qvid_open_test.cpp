// Start, open and close, modes, the window rectangle and restore.
#include "tests/engine/qVideo/video_fixture.h"

namespace {

using OpenClose = VideoTest;

TEST_F(OpenClose, ResultCodesOfOpenAndClose) {
  EXPECT_EQ(qVidClose(), QVID_ERR_NOT_OPEN);
  EXPECT_EQ(qVidSetMode(QVID_640x480x16), QVID_ERR_NOT_OPEN);
  EXPECT_EQ(qVidApplyPalette(nullptr), QVID_ERR_NOT_OPEN);
  ASSERT_EQ(open(QVID_640x480x16), 0);
  EXPECT_EQ(qVidState.open, 1);
  EXPECT_EQ(window.cursorShown, 0);
  // Kept to show that the refused second open neither replaced the display nor resized the back
  // buffer.
  plat::VidDisplay* first = qVidState.dd;
  EXPECT_EQ(open(QVID_800x600x16), QVID_ERR_ALREADY_OPEN);
  EXPECT_EQ(qVidState.dd, first);  // the second open changed nothing
  EXPECT_EQ(qVidGetBackWidth(), 640);
  EXPECT_EQ(qVidClose(), 0);
  EXPECT_EQ(qVidState.open, 0);
  EXPECT_EQ(qVidState.dd, nullptr);
  EXPECT_EQ(window.cursorShown, 1);
  EXPECT_EQ(qVidClose(), QVID_ERR_NOT_OPEN);
}

// These values hold before any open. Brightness 4 is the neutral level, and the operation tables
// are already filled, so a test can replace single entries.
TEST_F(OpenClose, InitStateDefaults) {
  EXPECT_EQ(qVidState.fullScreen, 1);
  EXPECT_EQ(qVidState.dither, -1);
  EXPECT_EQ(qVidState.brightness, 4);
  EXPECT_EQ(qVidState.bitsPerPixel, 0);
  EXPECT_EQ(qVidFrameCount, 0);
  EXPECT_NE(qVidState.displayOps.open, nullptr);
  EXPECT_NE(qVidOps.prim.flushClearRects, nullptr);
  EXPECT_STREQ(qVidGetDeviceName(), "Default");
  EXPECT_STREQ(qVidGetDriverName(), "Vexal");
}

TEST_F(OpenClose, FailedDisplayCreationReportsAndStaysClosed) {
  plat::vidFailDisplayCreates(1);
  EXPECT_EQ(open(QVID_640x480x16), 1);
  EXPECT_TRUE(reported("Failed to open video mode"));
  EXPECT_EQ(qVidState.open, 0);
}

TEST_F(OpenClose, WindowRectangleAndRestore) {
  ASSERT_EQ(open(QVID_640x480x16), 0);
  // The rectangle is read at open: the client area starts at (100, 50), and 50 plus 480 rows gives
  // the bottom of 530. After the window moves, qVidUpdateWindowRect has to be called to read it
  // again.
  EXPECT_EQ(qVidState.windowRect.left, 100);
  EXPECT_EQ(qVidState.windowRect.bottom, 530);
  window.rect = plat::VidRect{10, 20, 650, 500};
  EXPECT_EQ(qVidUpdateWindowRect(), 0);
  EXPECT_EQ(qVidState.windowRect.top, 20);

  // A restore needs three things together: an open display, full screen and a minimised window.
  // The steps below take away one condition at a time and watch the count stay at 1.
  window.minimised = true;
  EXPECT_EQ(qVidRestoreWindow(), 0);
  EXPECT_EQ(window.restores, 1);
  qVidState.fullScreen = 0;  // a windowed display is never restored from an icon
  window.minimised = true;
  qVidRestoreWindow();
  EXPECT_EQ(window.restores, 1);
  // Set back so that the closed display is what stops the next call.
  qVidState.fullScreen = 1;
  qVidClose();
  qVidRestoreWindow();  // not open: nothing
  EXPECT_EQ(window.restores, 1);
}

}  // namespace
