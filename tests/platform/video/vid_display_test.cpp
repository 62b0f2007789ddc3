// Heap surfaces, fills and blits, fault injection, the pixel table, PNG frames and the SDL +
// OpenGL display run headless.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/video/video.h"

namespace {

plat::VidDisplayConfig config(const plat::VidPixelMasks& masks, int32_t padding = 0) {
  plat::VidDisplayConfig c;
  c.masks = masks;
  c.rowPadding = padding;
  return c;
}

uint16_t& px(const plat::VidSurfaceDesc& d, int32_t x, int32_t y) {
  return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(d.pixels) + y * d.pitch)[x];
}

TEST(VidSurfaces, StableAddressesPaddingAndLocks) {
  plat::VidMemoryDisplay d(config(plat::vidMasks565(), 6));
  plat::VidSurface* s = d.createSurface(10, 4, plat::kVidSystemMemory);
  ASSERT_NE(s, nullptr);
  plat::VidSurfaceDesc a;
  ASSERT_EQ(d.lock(s, &a), plat::kVidOk);
  EXPECT_EQ(a.pitch, 26);
  EXPECT_EQ(d.lock(s, &a), plat::kVidErrSurfaceBusy);
  EXPECT_EQ(d.fill(s, nullptr, 1), plat::kVidErrSurfaceBusy);  // no fill into a locked surface
  px(a, 9, 3) = 7;
  EXPECT_TRUE(d.paddingIntact(s));
  px(a, 10, 1) = 7;  // one pixel past the row: the kind of write a wrong pitch makes
  EXPECT_FALSE(d.paddingIntact(s));
  EXPECT_EQ(d.unlock(s), plat::kVidOk);
  EXPECT_EQ(d.unlock(s), plat::kVidErrNotLocked);
  d.loseSurface(s);
  plat::VidSurfaceDesc b;
  EXPECT_EQ(d.lock(s, &b), plat::kVidErrSurfaceLost);
  d.faults.failRestores = 1;
  EXPECT_NE(d.restore(s), plat::kVidOk);
  EXPECT_EQ(d.restore(s), plat::kVidOk);
  ASSERT_EQ(d.lock(s, &b), plat::kVidOk);
  EXPECT_EQ(b.pixels, a.pixels);
  EXPECT_EQ(px(b, 9, 3), 7);
  EXPECT_EQ(d.createSurface(0, 4, 0), nullptr);
  EXPECT_EQ(d.createSurface(4097, 4, 0), nullptr);
}

TEST(VidSurfaces, FillAndStretchingKeyedBlits) {
  plat::VidMemoryDisplay d(config(plat::vidMasks555()));
  plat::VidSurface* small = d.createSurface(2, 2, 0);
  plat::VidSurface* big = d.createSurface(4, 4, 0);
  const plat::VidRect one{1, 0, 2, 1};
  ASSERT_EQ(d.fill(small, nullptr, 5), plat::kVidOk);
  ASSERT_EQ(d.fill(small, &one, 0), plat::kVidOk);  // the key colour
  ASSERT_EQ(d.fill(big, nullptr, 9), plat::kVidOk);
  ASSERT_EQ(d.blit(big, nullptr, small, nullptr, true), plat::kVidOk);
  const plat::VidSurfaceDesc b = d.describe(big);
  EXPECT_EQ(px(b, 0, 0), 5);
  EXPECT_EQ(px(b, 1, 1), 5);
  EXPECT_EQ(px(b, 2, 0), 9);  // keyed out, twice as wide
  EXPECT_EQ(px(b, 3, 1), 9);
  EXPECT_EQ(px(b, 3, 3), 5);
  ASSERT_EQ(d.blit(big, nullptr, small, nullptr, false), plat::kVidOk);
  EXPECT_EQ(px(b, 2, 0), 0);
  const plat::VidRect outside{3, 3, 5, 5};
  EXPECT_EQ(d.blit(big, &outside, small, nullptr, false), plat::kVidErrInvalidRect);
  EXPECT_EQ(d.fill(big, &outside, 1), plat::kVidErrInvalidRect);
  // A blit within one surface reads the source as it was.
  const plat::VidRect top{0, 0, 4, 2}, lower{0, 1, 4, 3};
  ASSERT_EQ(d.fill(big, nullptr, 1), plat::kVidOk);
  ASSERT_EQ(d.fill(big, &top, 2), plat::kVidOk);
  ASSERT_EQ(d.blit(big, &lower, big, &top, false), plat::kVidOk);
  EXPECT_EQ(px(b, 0, 2), 2);
}

TEST(VidSurfaces, PrimaryChangesAreShownAndModeSetsCanFail) {
  plat::VidMemoryDisplay d(config(plat::vidMasks565()));
  d.faults.failModeSets = 1;
  EXPECT_EQ(d.setDisplayMode(nullptr, 64, 32, 16), plat::kVidErrInvalidMode);
  EXPECT_EQ(d.setDisplayMode(nullptr, 64, 32, 8), plat::kVidErrUnsupportedMode);
  ASSERT_EQ(d.setDisplayMode(nullptr, 64, 32, 16), plat::kVidOk);
  plat::VidSurface* primary = d.createSurface(64, 32, plat::kVidPrimary);
  plat::VidSurface* back = d.createSurface(64, 32, 0);
  d.fill(back, nullptr, 0xF800);
  EXPECT_EQ(d.framesShown(), 0);
  d.blit(primary, nullptr, back, nullptr, false);
  EXPECT_EQ(d.framesShown(), 1);
  EXPECT_EQ(d.lastFrame().pixels[64 * 32 - 1], 0xF800);
  std::vector<uint32_t> rgb;
  int32_t w, h;
  ASSERT_TRUE(d.lastShownRgb(&rgb, &w, &h));
  EXPECT_EQ(rgb[0], 0xFF0000u);
  d.releaseSurface(back);
  EXPECT_EQ(d.surfaceCount(), 1);
}

TEST(VidPixels, TableWidensEveryChannelInBothFormats) {
  std::vector<uint32_t> t(65536);
  plat::vidBuildRgbTable(plat::vidMasks565(), t.data());
  EXPECT_EQ(t[0xFFFF], 0xFFFFFFu);
  EXPECT_EQ(t[0x07E0], 0x00FF00u);
  EXPECT_EQ(t[0x0020], 0x000400u);  // lowest of six green bits
  EXPECT_EQ(t[0x8000], 0x840000u);
  plat::vidBuildRgbTable(plat::vidMasks555(), t.data());
  EXPECT_EQ(t[0x7FFF], 0xFFFFFFu);
  EXPECT_EQ(t[0x03E0], 0x00FF00u);
  EXPECT_EQ(t[0x0020], 0x000800u);  // lowest of five green bits
  EXPECT_EQ(t[0x8000], 0x000000u);  // the spare top bit means nothing
}

TEST(VidPixels, PngFrames) {
  const std::string path = (std::filesystem::temp_directory_path() / "vid_frame_test.png").string();
  const uint16_t frame[2 * 3] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0, 0x0020};
  ASSERT_TRUE(plat::vidWritePng(path, frame, 3, 2, 6, plat::vidMasks565()));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  EXPECT_EQ(rgb[0], 255);  // red
  EXPECT_EQ(rgb[4], 255);  // green
  EXPECT_EQ(rgb[8], 255);  // blue
  EXPECT_EQ(rgb[16], 4);   // 0x0020: green 1 of 63
  std::filesystem::remove(path);
  EXPECT_FALSE(plat::vidWritePng("/nonexistent-dir/x.png", frame, 3, 2, 6, plat::vidMasks565()));
  EXPECT_FALSE(plat::vidWritePng(path, frame, 3, 2, 4, plat::vidMasks565()));  // pitch below the width
}

TEST(VidErrors, NamesRoundTrip) {
  EXPECT_EQ(plat::vidErrorCount(), 143);
  EXPECT_STREQ(plat::vidErrorName(plat::kVidErrSurfaceLost), "DDERR_SURFACELOST");
  EXPECT_STREQ(plat::vidErrorName(plat::vidErrorCode("DDERR_UNSUPPORTED")), "DDERR_UNSUPPORTED");
  EXPECT_EQ(plat::vidErrorName(0), nullptr);
  EXPECT_EQ(plat::vidErrorName(1), nullptr);
  EXPECT_EQ(plat::vidErrorCode("NOT_A_CODE"), 0);
  EXPECT_LT(plat::kVidErrGeneric, 0);
}

// The real display under SDL's offscreen driver: a frame in each format comes back as drawn.
// Runs in a child process that ends with _Exit: the GL driver keeps a few allocations to the
// end of the process, which the leak checker would otherwise count against us.
int glFramesInBothFormats() {
  for (const plat::VidPixelMasks& masks : {plat::vidMasks565(), plat::vidMasks555()}) {
    plat::vidSelectBackEnd(plat::VidBackEnd::kSdlGl);
    std::unique_ptr<plat::VidDisplay> d = plat::vidCreateDisplay(nullptr, config(masks));
    if (!d || d->setDisplayMode(nullptr, 320, 200, 16) != plat::kVidOk) return 2;
    d->captureFrames = true;
    plat::VidSurface* primary = d->createSurface(320, 200, plat::kVidPrimary);
    const plat::VidRect left{0, 0, 160, 200};
    d->fill(primary, nullptr, static_cast<uint16_t>(masks.blue));
    d->fill(primary, &left, static_cast<uint16_t>(masks.red | masks.green));
    std::vector<uint32_t> rgb;
    int32_t w = 0, h = 0;
    if (!d->lastShownRgb(&rgb, &w, &h) || w != 320 || h != 200) return 3;  // window made at the mode's size
    if (rgb[10 * 320 + 5] != 0xFFFF00u || rgb[150 * 320 + 300] != 0x0000FFu) return 4;
    d->releaseWindow();
  }
  return 0;
}

TEST(VidGlDisplay, PresentsFramesInBothFormats) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(glFramesInBothFormats()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
