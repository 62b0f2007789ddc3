// Locking for the 2D users, clears, present in its synchronous and asynchronous forms, lost
// surfaces and the pixel-doubled copy.
#include "gui/gui_overlay.h"
#include "tests/engine/qVideo/video_fixture.h"

namespace {

using Present = VideoTest;

// Neighbours differ by 31 across and 7 down, so a shifted or skewed copy shows. The largest value
// at 640x480 is 23163, so nothing wraps in 16 bits, and the added 1 keeps the first pixel from
// being zero.
u16 pattern(int32 x, int32 y) { return static_cast<u16>(x * 31 + y * 7 + 1); }

// The pitch is in bytes, so rows are stepped through a byte pointer before the pixels are indexed.
void drawPattern(u16* pixels, int32 w, int32 h, int32 pitch) {
  for (int32 y = 0; y < h; ++y) {
    u16* row = reinterpret_cast<u16*>(reinterpret_cast<u8*>(pixels) + y * pitch);
    for (int32 x = 0; x < w; ++x) row[x] = pattern(x, y);
  }
}

TEST_F(Present, SoftwareLockPointsTheUsersAtTheBackBuffer) {
  ASSERT_EQ(open(QVID_640x480x16), 0);
  ASSERT_EQ(qVidLock(), 0);
  EXPECT_EQ(qVidState.surfaces[QVID_BACK].locked, 0);  // modes 4..7 draw through the stable address
  u16* px;
  int32 w, h, pitch;
  qGuiOverlayGetSurface(&px, &w, &h, &pitch);
  EXPECT_EQ(px, qVidGetBackPixels());
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(pitch, qVidGetBackPitch());
  drawPattern(px, w, h, pitch);
  EXPECT_EQ(qVidUnlock(), 0);
  EXPECT_EQ(qVidPresent(nullptr, nullptr, 0, 1), 0);
  EXPECT_EQ(qVidFrameCount, 1);
  const plat::VidFrame& f = display()->lastFrame();
  ASSERT_EQ(f.width, 640);
  EXPECT_EQ(f.pixels[0], pattern(0, 0));
  EXPECT_EQ(f.pixels[479 * 640 + 639], pattern(639, 479));
  // Drawing by width within each row must leave the bytes between the row's end and the pitch
  // untouched.
  EXPECT_TRUE(display()->paddingIntact(qVidState.surfaces[QVID_BACK].surface));
}

TEST_F(Present, WindowRectanglesAreScreenCoordinates) {
  ASSERT_EQ(open(QVID_640x480x16), 0);  // window client area at (100, 50)
  drawPattern(qVidGetBackPixels(), 640, 480, qVidGetBackPitch());
  const RECT r = qVidState.windowRect;
  EXPECT_EQ(qVidPresent(&r, &r, 0, 0), 0);
  // Pixel (7, 5) of the buffer is (107, 55) on the screen. The origin has to be taken off the
  // rectangles, or the copy would be shifted by the window's position.
  EXPECT_EQ(display()->lastFrame().pixels[5 * 640 + 7], pattern(7, 5));
}

TEST_F(Present, PixelDoubledLockAndStretch) {
  ASSERT_EQ(open(QVID_320x240x16), 0);
  ASSERT_EQ(qVidLockRender(), 0);
  drawPattern(qVidGetRenderPixels(), 320, 240, qVidGetRenderPitch());
  ASSERT_EQ(qVidUnlockRender(), 0);
  const RECT from{0, 0, 320, 240}, to{0, 0, 640, 480};
  ASSERT_EQ(qVidOps.draw.copyRenderToBack(&from, &to), 0);
  ASSERT_EQ(qVidLock(), 0);
  // Unlike modes 4..7, a pixel-doubled mode holds a real lock on the back buffer until qVidUnlock.
  EXPECT_EQ(qVidState.surfaces[QVID_BACK].locked, 1);
  const qVidSurface& back = qVidState.surfaces[QVID_BACK];
  const u16* row = reinterpret_cast<const u16*>(reinterpret_cast<const u8*>(back.pixels) + 201 * back.pitch);
  // Both coordinates are halved and rounded down: row 201 and column 301 come from row 100 and
  // column 150. Odd numbers test the second copy of a doubled pixel.
  EXPECT_EQ(row[301], pattern(150, 100));
  EXPECT_EQ(qVidUnlock(), 0);
  EXPECT_EQ(back.locked, 0);
  EXPECT_EQ(qVidPresent(nullptr, nullptr, 1, 1), 0);
  EXPECT_EQ(display()->lastFrame().pixels[479 * 640 + 639], pattern(319, 239));
}

TEST_F(Present, FailedLockLeavesTheUsersAlone) {
  ASSERT_EQ(open(QVID_320x200x16), 0);
  u16 sentinel = 0;
  // A recognisable surface is handed to the overlay first, so that a failed lock which changed the
  // overlay's target would be noticed.
  qGuiOverlaySetSurface(&sentinel, 1, 1, 2);
  display()->faults.failLocks = 1;
  EXPECT_EQ(qVidLock(), QVID_ERR_DISPLAY);
  EXPECT_TRUE(reported("DirectDraw Error [DDERR_GENERIC]"));
  u16* px;
  int32 w, h, pitch;
  qGuiOverlayGetSurface(&px, &w, &h, &pitch);
  EXPECT_EQ(px, &sentinel);
  EXPECT_EQ(qVidState.surfaces[QVID_BACK].locked, 0);
  // The earlier fault was used up by qVidLock, so it is set again for the render lock.
  display()->faults.failLocks = 1;
  EXPECT_EQ(qVidLockRender(), QVID_ERR_DISPLAY);
  qGuiOverlayGetSurface(&px, &w, &h, &pitch);
  EXPECT_EQ(px, &sentinel);
  qVidClose();
  EXPECT_EQ(qVidLock(), QVID_ERR_DISPLAY);  // no surfaces: nothing handed out
  qGuiOverlayGetSurface(&px, &w, &h, &pitch);
  EXPECT_EQ(px, &sentinel);
  // The code returned on a closed display depends on the mode still set: the doubled 320x200 gives
  // QVID_ERR_DISPLAY above, and 640x480 gives QVID_ERR_NOT_OPEN.
  qVidApplyMode(QVID_640x480x16);
  EXPECT_EQ(qVidLock(), QVID_ERR_NOT_OPEN);
}

TEST_F(Present, LostSurfacesAreRestoredAndTheCallRepeatedOnce) {
  ASSERT_EQ(open(QVID_320x200x16), 0);
  display()->loseSurfaces();
  EXPECT_EQ(qVidLock(), 0);
  EXPECT_EQ(qVidUnlock(), 0);
  display()->loseSurfaces();
  const int shown = display()->framesShown();
  EXPECT_EQ(qVidPresent(nullptr, nullptr, 0, 1), 0);
  // The first attempt fails on the lost surface and shows nothing, so the repeat after the restore
  // adds exactly one frame.
  EXPECT_EQ(display()->framesShown(), shown + 1);

  display()->loseSurfaces();
  // When the restore itself fails, the call gives up, reports the lost surface and returns an
  // error.
  display()->faults.failRestores = 1;
  EXPECT_EQ(qVidLock(), QVID_ERR_DISPLAY);
  EXPECT_TRUE(reported("DDERR_SURFACELOST"));
  display()->loseSurfaces();
  display()->faults.failRestores = 1;
  EXPECT_EQ(qVidPresent(nullptr, nullptr, 0, 1), QVID_ERR_DISPLAY);
  EXPECT_EQ(qVidFrameCount, 2);  // counted even when the blit failed
}

TEST_F(Present, NothingToPresentWithoutSurfaces) { EXPECT_EQ(qVidPresent(nullptr, nullptr, 0, 1), 0x400); }

TEST_F(Present, FrontLockWindowed) {
  ASSERT_EQ(open(QVID_640x480x16, 0), 0);
  const qVidSurface before = qVidState.surfaces[QVID_FRONT];
  EXPECT_EQ(before.pixels, nullptr);  // never locked, so never given an address
  // A windowed front lock succeeds without taking a lock or giving an address, so a caller must
  // check pixels and not rely on the 0 result. The full screen display below takes a real lock.
  EXPECT_EQ(qVidLockFront(), 0);
  EXPECT_EQ(qVidState.surfaces[QVID_FRONT].locked, 0);
  EXPECT_EQ(qVidState.surfaces[QVID_FRONT].pixels, nullptr);
  EXPECT_EQ(qVidUnlockFront(), 0);
  qVidClose();
  ASSERT_EQ(open(QVID_640x480x16, 1), 0);
  EXPECT_EQ(qVidLockFront(), 0);
  EXPECT_EQ(qVidState.surfaces[QVID_FRONT].locked, 1);
  EXPECT_EQ(qVidUnlockFront(), 0);
}

TEST_F(Present, ClearsFillOnlyWhenAsked) {
  ASSERT_EQ(open(QVID_640x480x16), 0);
  drawPattern(qVidGetBackPixels(), 640, 480, qVidGetBackPitch());
  qVidSetClearColor(0x1234);
  EXPECT_EQ(qVidClearBack(nullptr), 0);  // clearScreen off: no colour fill
  EXPECT_EQ(qVidGetBackPixels()[0], pattern(0, 0));
  EXPECT_EQ(qVidSetClearScreen(1), 0);
  EXPECT_EQ(qVidGetClearScreen(), 1);
  // The right and bottom edges are exclusive: column 10 is filled and column 20 keeps its pattern.
  const RECT part{10, 10, 20, 20};
  EXPECT_EQ(qVidClearBack(&part), 0);
  const u16* row10 = reinterpret_cast<const u16*>(reinterpret_cast<const u8*>(qVidGetBackPixels()) +
                                                  10 * qVidGetBackPitch());
  EXPECT_EQ(row10[10], 0x1234);
  EXPECT_EQ(row10[20], pattern(20, 10));
  EXPECT_EQ(qVidClearRender(nullptr, nullptr), 0);
  EXPECT_EQ(qVidGetRenderPixels()[639], 0x1234);
  EXPECT_EQ(qVidClearDepthRect(nullptr), 0);
  EXPECT_TRUE(display()->paddingIntact(qVidState.surfaces[QVID_RENDER].surface));
  // This reaches past the right edge at 640. Clears are not clipped but refused, so the caller has
  // to clip the rectangle first.
  const RECT outside{600, 0, 700, 10};
  EXPECT_NE(qVidClearBack(&outside), 0);
  EXPECT_TRUE(reported("DDERR_INVALIDRECT"));
}

TEST_F(Present, AsynchronousPresentSwapsRecordsUnlessKept) {
  ASSERT_EQ(open(QVID_640x480x16), 0);
  // The setter returns the previous value, which is why the three calls give 0, 0 and 1.
  EXPECT_EQ(qVidSetAsyncPresent(0), 0);  // the current value
  EXPECT_EQ(qVidSetAsyncPresent(1), 0);
  EXPECT_EQ(qVidSetAsyncPresent(1), 1);
  plat::VidSurface* render = qVidState.surfaces[QVID_RENDER].surface;
  plat::VidSurface* back = qVidState.surfaces[QVID_BACK].surface;
  drawPattern(qVidGetBackPixels(), 640, 480, qVidGetBackPitch());

  EXPECT_EQ(qVidPresent(nullptr, nullptr, 0, 1), 0);  // keep: no swap, the back stays page-locked
  EXPECT_EQ(qVidState.surfaces[QVID_BACK].surface, back);
  EXPECT_EQ(qVidState.surfaces[QVID_BACK].pageLocked, 1);

  // Without keep, the two records exchange their surfaces. The presented one moves to the render
  // record and stays page-locked, while the old render surface becomes the new back buffer. Back
  // buffer addresses taken before the call now belong to the render record, so they must be
  // fetched again.
  EXPECT_EQ(qVidPresent(nullptr, nullptr, 0, 0), 0);
  EXPECT_EQ(qVidState.surfaces[QVID_RENDER].surface, back);
  EXPECT_EQ(qVidState.surfaces[QVID_BACK].surface, render);
  EXPECT_EQ(qVidState.surfaces[QVID_RENDER].pageLocked, 1);  // the presented buffer
  EXPECT_EQ(qVidState.surfaces[QVID_BACK].pageLocked, 0);
  EXPECT_EQ(display()->lastFrame().pixels[640 + 3], pattern(3, 1));

  // Turning it off copies the screen's frame into the render record.
  EXPECT_EQ(qVidSetAsyncPresent(0), 1);
  EXPECT_EQ(qVidGetRenderPixels()[5], qVidGetBackPixels()[5]);
  // A failed page lock is reported, but the frame is still presented and the call returns 0.
  display()->faults.failPageLocks = 1;
  qVidSetAsyncPresent(1);
  EXPECT_EQ(qVidPresent(nullptr, nullptr, 0, 0), 0);
  EXPECT_TRUE(reported("DDERR_CANTPAGELOCK"));
  qVidClose();  // releases page-locked surfaces cleanly
}

TEST_F(Present, AsyncPresentIsRefusedInPixelDoubledModes) {
  ASSERT_EQ(open(QVID_320x200x16), 0);
  // 0 is also the previous value, so the return alone does not show the refusal; the flag has to
  // be read.
  EXPECT_EQ(qVidSetAsyncPresent(1), 0);
  EXPECT_EQ(qVidState.asyncPresent, 0);
}

}  // namespace

namespace {

TEST_F(Present, RectangleBlitsOnlyReportALostSurface) {
  ASSERT_EQ(open(QVID_320x200x16), 0);
  display()->loseSurfaces();
  // Unlike a lock or present, this copy does not restore and repeat: it reports, returns -1 and
  // leaves the back buffer lost.
  EXPECT_EQ(qVidOps.draw.copyRenderToBack(nullptr, nullptr), -1);
  EXPECT_TRUE(reported("DDERR_SURFACELOST"));
  EXPECT_TRUE(display()->isLost(qVidState.surfaces[QVID_BACK].surface));
  // Needed so that qVidClearBack really fills, since the fill is what restores the back buffer.
  // The render lock then restores the other surface, and only with both back can the copy succeed.
  qVidSetClearScreen(1);
  EXPECT_EQ(qVidClearBack(nullptr), 0);  // a fill follows the restore rule
  EXPECT_EQ(qVidLockRender(), 0);
  EXPECT_EQ(qVidUnlockRender(), 0);
  EXPECT_EQ(qVidOps.draw.copyRenderToBack(nullptr, nullptr), 0);
}

}  // namespace
