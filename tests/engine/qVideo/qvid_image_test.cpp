// Screen grabs, image surfaces with their clipped keyed blits, drawing contexts, and the targets
// the lock hands to the renderer and the screen effects.
#include <cstdlib>

#include "qImage/qimage.h"
#include "qRender/qrender.h"
#include "tests/engine/qVideo/video_fixture.h"

namespace {

using Images = VideoTest;

u16 pixelAt(const qVidSurface& s, int32 x, int32 y) {
  return reinterpret_cast<const u16*>(reinterpret_cast<const u8*>(s.pixels) + y * s.pitch)[x];
}

void fillBack(u16 (*f)(int32, int32)) {
  qVidSurface& s = qVidState.surfaces[QVID_BACK];
  for (int32 y = 0; y < s.height; ++y) {
    u16* row = reinterpret_cast<u16*>(reinterpret_cast<u8*>(s.pixels) + y * s.pitch);
    for (int32 x = 0; x < s.width; ++x) row[x] = f(x, y);
  }
}

u16 coord(int32 x, int32 y) { return static_cast<u16>(y * 1000 + x); }

qImgImage* image16(int32 w, int32 h, u16 (*f)(int32, int32)) {
  qImgImage* image = qImgNew();
  qImgSetSize(image, w, h);
  u16* px = static_cast<u16*>(std::malloc(sizeof(u16) * w * h));
  for (int32 y = 0; y < h; ++y)
    for (int32 x = 0; x < w; ++x) px[y * w + x] = f(x, y);
  qImgSetBuffers(image, px, nullptr);
  qImgSetFlags(image, QIMG_FLAG_16BIT | QIMG_FLAG_OWNS_PIXELS);
  return image;
}

TEST_F(Images, LockPointsRendererAndEffectsAtTheSurface) {
  ASSERT_EQ(open(QVID_640x480x16), 0);
  ASSERT_EQ(qVidLock(), 0);
  int32 w, h, bpp, pitch;
  EXPECT_EQ(qRndrGetTarget(&w, &h, &bpp, &pitch), qVidGetBackPixels());
  EXPECT_EQ(pitch, qVidGetBackPitch());
  EXPECT_EQ(qRndrGetEffectSurface(&w, &h, &pitch), qVidGetBackPixels());
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  qVidUnlock();

  qVidSwitchMode(QVID_320x200x16);
  display()->faults.failLocks = 1;
  EXPECT_NE(qVidLock(), 0);
  EXPECT_NE(qRndrGetTarget(&w, &h, &bpp, &pitch), qVidState.surfaces[QVID_BACK].pixels);
  EXPECT_NE(qRndrGetEffectSurface(&w, &h, &pitch), qVidState.surfaces[QVID_BACK].pixels);
  ASSERT_EQ(qVidLockRender(), 0);
  EXPECT_EQ(qRndrGetEffectSurface(&w, &h, &pitch), qVidGetRenderPixels());
  EXPECT_EQ(w, 320);
}

TEST_F(Images, GrabSurfaceCopiesRowByRow) {
  ASSERT_EQ(open(QVID_640x480x16), 0);
  fillBack(coord);
  qImgImage* grab = qVidGrabSurface(QVID_BACK);
  ASSERT_NE(grab, nullptr);
  EXPECT_EQ(grab->width, 640);
  EXPECT_EQ(grab->flags & QIMG_FLAG_OWNS_PIXELS, QIMG_FLAG_OWNS_PIXELS);
  EXPECT_EQ(static_cast<u16*>(grab->pixels)[2 * 640 + 5], coord(5, 2));
  qImgRelease(grab);
  qImgImage* front = qVidGrabSurface(QVID_FRONT);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(qVidState.surfaces[QVID_FRONT].locked, 0);  // unlocked again
  qImgRelease(front);
  EXPECT_EQ(qVidGrabSurface(3), nullptr);
  EXPECT_EQ(qVidGrabSurface(-1), nullptr);
  qVidClose();
  ASSERT_EQ(open(QVID_640x480x16, 0), 0);
  // A window's front is the frame last presented (a movie's last picture is kept this way).
  fillBack(coord);
  ASSERT_EQ(qVidPresent(nullptr, nullptr, 1, 1), 0);
  fillBack([](int32, int32) -> u16 { return 0; });
  qImgImage* shown = qVidGrabSurface(QVID_FRONT);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(static_cast<u16*>(shown->pixels)[3 * 640 + 7], coord(7, 3));
  qImgRelease(shown);
}

TEST_F(Images, GrabRectClipping) {
  ASSERT_EQ(open(QVID_640x480x16), 0);
  fillBack(coord);
  const RECT left{-20, 0, -1, 10}, empty{5, 5, 5, 9}, below{0, 480, 10, 500};
  for (const RECT& r : {left, empty, below}) EXPECT_EQ(qVidGrabRect(QVID_BACK, &r, nullptr), nullptr);

  const RECT half{-4, 10, 4, 12};  // 8 wide, the left half outside
  qImgImage* cut = qVidGrabRect(QVID_BACK, &half, nullptr);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->width, 4);
  EXPECT_EQ(cut->height, 2);
  EXPECT_EQ(static_cast<u16*>(cut->pixels)[4 + 1], coord(1, 11));
  qImgRelease(cut);

  qImgImage* into = image16(8, 2, [](int32, int32) -> u16 { return 0xEEEE; });
  ASSERT_EQ(qVidGrabRect(QVID_BACK, &half, into), into);
  const u16* p = static_cast<u16*>(into->pixels);
  EXPECT_EQ(p[3], 0xEEEE);        // the part cut off on the left is not written
  EXPECT_EQ(p[4], coord(0, 10));  // written at column 4, the width cut off
  EXPECT_EQ(p[8 + 7], coord(3, 11));
  const RECT tall{-4, -10, 4, 2};  // 4 x 2 visible, written 10 rows down: past the 8 x 2 image
  EXPECT_EQ(qVidGrabRect(QVID_BACK, &tall, into), nullptr);
  EXPECT_TRUE(reported("does not fit"));
  qImgRelease(into);
}

TEST_F(Images, ImageSurfaceBlitIsClippedAndKeyed) {
  ASSERT_EQ(open(QVID_640x480x16), 0);
  fillBack([](int32, int32) -> u16 { return 0x1111; });
  // 16 x 8 image: 0 (the key) on its first column, otherwise its own coordinates plus one.
  qImgImage* image = image16(16, 8, [](int32 x, int32 y) -> u16 { return x == 0 ? 0 : coord(x, y) + 1; });
  qImgSetFlags(image, image->flags | QIMG_FLAG_KEYED);
  const RECT place{-4, 476, 0, 0};
  ASSERT_EQ(qVidOps.draw.blitImageToBack(image, 1, nullptr, &place), 0);
  ASSERT_NE(image->surface, nullptr);
  EXPECT_EQ(image->pitch, 16 + 12);  // the surface's pitch in pixels
  EXPECT_NE(image->flags & QIMG_FLAG_OWNS_PIXELS, 0);
  const qVidSurface& back = qVidState.surfaces[QVID_BACK];
  EXPECT_EQ(pixelAt(back, 0, 476), coord(4, 0) + 1);    // left 4 columns cut away
  EXPECT_EQ(pixelAt(back, 11, 479), coord(15, 3) + 1);  // bottom rows past the edge cut away
  EXPECT_EQ(pixelAt(back, 12, 479), 0x1111);

  // Keyed pixels are left out; while the back buffer is locked the blit still happens.
  ASSERT_EQ(qVidSwitchMode(QVID_320x200x16), 0);
  qVidLock();
  fillBack([](int32, int32) -> u16 { return 0x2222; });
  qVidBlitImageSurface(image, 10, 20, nullptr);  // image surfaces outlive mode changes
  EXPECT_EQ(qVidState.surfaces[QVID_BACK].locked, 1);
  EXPECT_EQ(pixelAt(qVidState.surfaces[QVID_BACK], 10, 20), 0x2222);  // key colour: transparent
  EXPECT_EQ(pixelAt(qVidState.surfaces[QVID_BACK], 11, 20), coord(1, 0) + 1);
  const RECT part{8, 2, 12, 4};
  qVidBlitImageSurface(image, 700, 0, &part);  // wholly right of the buffer: nothing
  qVidUnlock();
  qImgRelease(image);  // releases the surface, then frees nothing twice
}

TEST_F(Images, SurfacesOnlyFor16BitImagesWithoutAlpha) {
  ASSERT_EQ(open(QVID_640x480x16), 0);
  qImgImage* palette = image16(4, 4, [](int32, int32) -> u16 { return 1; });
  qImgSetFlags(palette, QIMG_FLAG_OWNS_PIXELS);  // 8-bit
  EXPECT_EQ(qVidDDMakeImageSurface(palette, plat::kVidSystemMemory), nullptr);
  qImgRelease(palette);
  EXPECT_EQ(qVidOps.draw.createImageSurface(nullptr), nullptr);  // neither pixel-doubled nor AGP

  qImgImage* text = image16(32, 8, [](int32, int32) -> u16 { return 0; });
  qVidImageDC dc{};
  ASSERT_EQ(qVidOps.draw.getImageDC(text, &dc), 1);
  EXPECT_EQ(dc.width, 32);
  dc.pixels[3] = 0xABCD;
  EXPECT_EQ(qVidOps.draw.releaseImageDC(text, &dc), 1);
  EXPECT_EQ(static_cast<u16*>(text->pixels)[3], 0xABCD);  // the image reads its surface
  EXPECT_EQ(qVidOps.draw.releaseImageDC(text, &dc), 0);   // not held
  qImgRelease(text);
}

TEST_F(Images, DefaultImage) {
  const qImgImage* d = qVidDefaultImage();
  EXPECT_EQ(d->width, 8);
  EXPECT_EQ(d->flags & QIMG_FLAG_16BIT, QIMG_FLAG_16BIT);
  EXPECT_EQ(static_cast<const u16*>(d->pixels)[3], 0x38E3);
}

}  // namespace

namespace {

TEST_F(Images, ImagesOutliveTheDisplay) {
  ASSERT_EQ(open(QVID_640x480x16), 0);
  qImgImage* image = image16(6, 3, coord);
  qVidImageDC dc{};
  ASSERT_EQ(qVidOps.draw.getImageDC(image, &dc), 1);
  qVidOps.draw.releaseImageDC(image, &dc);
  ASSERT_NE(image->surface, nullptr);
  qVidClose();
  EXPECT_EQ(image->surface, nullptr);
  ASSERT_NE(image->pixels, nullptr);
  EXPECT_EQ(image->pitch, 6);
  EXPECT_EQ(static_cast<u16*>(image->pixels)[2 * 6 + 5], coord(5, 2));
  qImgRelease(image);  // frees the buffer it was given back
}

}  // namespace
