// Device textures: refusals, the square-only resample, the 4-4-4-4 and 1-5-5-5 conversions in
// both display formats, CPU access to the source, reloads and the lifetime of the records.
#include <gmock/gmock.h>

#include <cstdlib>

#include "qImage/qimage.h"
#include "tests/engine/qVideo/d3d/d3d_fixture.h"

namespace {

// A 16-bit image owning its pixels (and an alpha map when asked), every pixel `pixel`.
qImgImage* makeImage(int w, int h, u16 pixel, bool alphaMap = false, u8 alpha = 0x80) {
  qImgImage* image = qImgNew();
  qImgSetSize(image, w, h);
  // The buffers come from malloc because the ownership flags set below hand them to the image; the
  // tests free nothing but the image itself.
  auto* pixels = static_cast<u16*>(std::malloc(sizeof(u16) * w * h));
  for (int i = 0; i < w * h; ++i) pixels[i] = pixel;
  u8* map = nullptr;
  if (alphaMap) {
    map = static_cast<u8*>(std::malloc(static_cast<size_t>(w) * h));
    for (int i = 0; i < w * h; ++i) map[i] = alpha;
  }
  qImgSetBuffers(image, pixels, map);
  // The alpha ownership and keyed flags are set only when a map was made, so an image without one
  // does not claim a buffer it lacks.
  qImgSetFlags(image,
               QIMG_FLAG_16BIT | QIMG_FLAG_OWNS_PIXELS | (map ? QIMG_FLAG_OWNS_ALPHA | QIMG_FLAG_KEYED : 0));
  return image;
}

// One size tried against one set of driver caps, with the end of the expected warning; the size
// part of the text is built from w and h.
struct Refusal {
  int w, h;
  u32 caps;
  const char* message;  // nullptr: accepted
};

TEST_F(D3DTest, TexturesTheDriverCannotTakeBecomeTheDefaultTexture) {
  ASSERT_EQ(open3D(), 0);
  // The power-of-two rule depends on the driver's caps, so 48 x 32 is refused with the cap and
  // accepted without it. The ratio limit applies either way: 256 / 32 = 8 passes, while 256 / 16 =
  // 16 and 128 / 8 = 16 are refused.
  const Refusal cases[] = {
      {512, 512, 0, "are too large.  Using default texture."},
      {48, 32, plat::kVidTexCapsPow2, "are not power of 2.Using default texture."},
      {48, 32, 0, nullptr},
      {256, 32, plat::kVidTexCapsPow2, nullptr},  // 8:1 is still accepted
      {256, 16, plat::kVidTexCapsPow2, "have bad aspect ratio.Using default texture."},
      {8, 128, 0, "have bad aspect ratio.Using default texture."},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    qVidState.driver->hardwareDesc.textureCaps = c.caps;
    // Emptied for each case, so that exactly one report, or none, can be asked for below.
    reports().clear();
    qImgImage* image = makeImage(c.w, c.h, 0x1234);
    qVidTexture* t = qVidOps.draw.createTexture("wall", image, 0, 0, 0);
    if (c.message) {
      EXPECT_EQ(t, qVidState.defaultTexture);
      ASSERT_EQ(reports().size(), 1u);
      EXPECT_EQ(reports()[0].severity, QERR_WARNING);
      EXPECT_NE(reports()[0].text.find("Texture [wall] dimensions [" + std::to_string(c.w) + " x " +
                                       std::to_string(c.h) + "] " + c.message),
                std::string::npos);
    } else {
      EXPECT_NE(t, qVidState.defaultTexture);
      EXPECT_TRUE(reports().empty());
      qVidOps.draw.freeTexture(t);
    }
    qImgDestroy(image);
  }
  // An image with a palette.
  qImgImage* indexed = qImgNew();
  qImgSetSize(indexed, 16, 16);
  u8 indexes[256] = {};
  u16 palette[256] = {};
  // Both arrays live on the stack, and no ownership flag is set on this image. Its 16 x 16 size is
  // acceptable, so the palette attached next is the reason for the refusal.
  qImgSetBuffers(indexed, indexes, nullptr);
  indexed->palette = palette;
  indexed->paletteSize = 256;
  EXPECT_EQ(qVidOps.draw.createTexture("sky", indexed, 0, 0, 0), qVidState.defaultTexture);
  EXPECT_TRUE(reported("Texture [sky] Palettes not supported  Using default texture."));
  qImgDestroy(indexed);
}

TEST_F(D3DTest, ASquareOnlyDeviceGetsTheImageResampled) {
  ASSERT_EQ(open3D(), 0);
  qVidState.driver->hardwareDesc.textureCaps = plat::kVidTexCapsPow2 | plat::kVidTexCapsSquareOnly;
  qImgImage* image = makeImage(64, 16, 0x4321);
  const size_t m = mark();
  qVidTexture* t = qVidOps.draw.createTexture("strip", image, 0, 1, 0);
  ASSERT_NE(t, qVidState.defaultTexture);
  // The resample changes the caller's image in place, so its old dimensions no longer hold after
  // createTexture. Here 64 x 16 becomes 32 x 32, the same 1024 pixels.
  EXPECT_EQ(image->width, 32);
  EXPECT_EQ(image->height, 32);
  const std::vector<plat::Vid3DCall> c = callsSince(m);
  ASSERT_FALSE(c.empty());
  EXPECT_EQ(c[0].what, "createTexture");
  EXPECT_EQ(c[0].rect.right, 32);
  EXPECT_EQ(c[0].rect.bottom, 32);
  // The two addressing modes are independent: the arguments 1 and 0 clamp across and wrap down.
  EXPECT_EQ(t->addressU, QVID_ADDRESS_CLAMP);
  EXPECT_EQ(t->addressV, QVID_ADDRESS_WRAP);
  qVidOps.draw.freeTexture(t);
  qImgDestroy(image);
}

// One display format, with or without an alpha map, and the texel and blend mode that must come
// out.
struct Conversion {
  bool display555;
  bool alphaMap;
  u16 expected;  // the texel made from the colour (0xF0, 0xA0, 0x30)
  int32 blend;
};

TEST_F(D3DTest, AlphaTexturesConvertTheDisplayColours) {
  // The same colour gives the same texel from either display format: 4-4-4-4 keeps the top four
  // bits of each channel and of the map, 1-5-5-5 the top five with the alpha bit set.
  const Conversion cases[] = {
      {false, true, 0x8FA3, QVID_BLEND_MODULATE_ALPHA},
      {true, true, 0x8FA3, QVID_BLEND_MODULATE_ALPHA},
      {false, false, 0xFA86, QVID_BLEND_DECAL_MASK},
      {true, false, 0xFA86, QVID_BLEND_DECAL_MASK},
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.display555 ? "555" : "565") << (c.alphaMap ? " map" : " key"));
    const plat::VidPixelMasks masks = c.display555 ? plat::vidMasks555() : plat::vidMasks565();
    // The masks are set before the display opens and the colour is packed after it, so the pixel
    // is in the format under test.
    plat::vidOverrideMasks(&masks);
    ASSERT_EQ(open3D(), 0);
    const u16 pixel = qVidPackRGB(0xF0, 0xA0, 0x30);
    qImgImage* image = makeImage(2, 2, pixel, c.alphaMap);
    static_cast<u16*>(image->pixels)[3] = 0;  // the key colour
    qVidTexture* t = qVidOps.draw.createTexture("alpha", image, 1, 0, 0);
    ASSERT_NE(t, qVidState.defaultTexture);
    EXPECT_EQ(t->blend, c.blend);
    const std::vector<uint16_t>* loaded = rec()->loadedPixels(t->handle);
    ASSERT_NE(loaded, nullptr);
    // With the map, alpha 0x80 and the colour keep their top four bits: 8, F, A, 3. Without it,
    // five bits each give 30, 20 and 6, so 0x8000 + (30 << 10) + (20 << 5) + 6 = 0xFA86.
    EXPECT_EQ((*loaded)[0], c.expected);
    EXPECT_EQ((*loaded)[3], c.alphaMap ? 0x8000 : 0x0000);  // black with the map's alpha, or transparent
    // Without the alpha flag the pixels go over unchanged.
    qVidTexture* plain = qVidOps.draw.createTexture("plain", image, 0, 0, 0);
    // The alpha argument decides, not the image: even the image with a map gives a plain decal
    // texture here.
    EXPECT_EQ(plain->blend, QVID_BLEND_DECAL);
    EXPECT_EQ((*rec()->loadedPixels(plain->handle))[0], pixel);
    qVidOps.draw.freeTexture(t);
    qVidOps.draw.freeTexture(plain);
    qImgDestroy(image);
    // Closed within the loop so that the next case opens the display again with its own masks.
    qVidClose();
  }
}

TEST_F(D3DTest, TheSourceIsLockableUntilReleased) {
  ASSERT_EQ(open3D(), 0);
  qImgImage* image = makeImage(4, 4, 0x1111);
  qVidTexture* t = qVidOps.draw.createTexture("panel", image, 0, 0, 0);
  u16* pixels = nullptr;
  int32 pitch = 0;
  ASSERT_EQ(qVidOps.draw.lockTexture(t, &pixels, &pitch), 1);
  // The pitch is in bytes: 4 pixels of 2 bytes each.
  EXPECT_EQ(pitch, 8);
  EXPECT_EQ(pixels[0], 0x1111);
  pixels[0] = 0x2222;
  EXPECT_EQ(qVidOps.draw.lockTexture(t, &pixels, &pitch), 0);  // already locked
  ASSERT_EQ(qVidOps.draw.unlockTexture(t), 1);
  EXPECT_EQ(qVidOps.draw.unlockTexture(t), 0);
  // A null image means the texture's own source is loaded again, which is how the pixel written
  // under the lock reaches the device.
  qVidOps.draw.reloadTexture(t, nullptr, nullptr);
  EXPECT_EQ((*rec()->loadedPixels(t->handle))[0], 0x2222);
  // With an image, its pixels go up again.
  qImgImage* other = makeImage(4, 4, 0x3333);
  qVidOps.draw.reloadTexture(t, nullptr, other);
  EXPECT_EQ((*rec()->loadedPixels(t->handle))[0], 0x3333);
  qImgImage* wrong = makeImage(8, 8, 0x4444);
  // An image of another size is reported and ignored, leaving the pixels loaded before it in
  // place.
  qVidOps.draw.reloadTexture(t, nullptr, wrong);
  EXPECT_TRUE(reported("another size"));
  EXPECT_EQ((*rec()->loadedPixels(t->handle))[0], 0x3333);
  qVidOps.draw.releaseTextureSource(t);
  EXPECT_EQ(t->source, nullptr);
  EXPECT_EQ(qVidOps.draw.lockTexture(t, &pixels, &pitch), 0);
  // A refused lock also clears the caller's pointer, so the address from the earlier lock cannot
  // be used by mistake.
  EXPECT_EQ(pixels, nullptr);
  const size_t m = mark();
  qVidOps.draw.reloadTexture(t, nullptr, other);  // nothing left to load from
  EXPECT_TRUE(since(m).empty());
  qVidOps.draw.freeTexture(t);
  EXPECT_EQ(rec()->textureCount(), 1);  // the default texture
  // Freeing the default texture has no effect on the device's count, since other polygons and
  // failed creations fall back on it.
  qVidOps.draw.freeTexture(qVidState.defaultTexture);
  EXPECT_EQ(rec()->textureCount(), 1);
  qImgDestroy(image);
  qImgDestroy(other);
  qImgDestroy(wrong);
}

TEST_F(D3DTest, DeviceFailuresReleaseWhatWasMadeAndGiveTheDefault) {
  ASSERT_EQ(open3D(), 0);
  qImgImage* image = makeImage(4, 4, 0x1111);
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    // One stage fails per step, first the source, then the texture, then the load, and the
    // assignments also switch off the fault of the step before.
    rec()->faults.failSources = step == 0;
    rec()->faults.failTextures = step == 1;
    rec()->faults.failLoads = step == 2;
    reports().clear();
    EXPECT_EQ(qVidOps.draw.createTexture("x", image, 0, 0, 0), qVidState.defaultTexture);
    EXPECT_EQ(reports().size(), 1u);
    // The single source and texture left belong to the default texture; whatever was made before
    // the failing stage has been released.
    EXPECT_EQ(rec()->sourceCount(), 1);
    EXPECT_EQ(rec()->textureCount(), 1);
  }
  qImgDestroy(image);
}

TEST_F(D3DTest, TexturesOutliveTheirDeviceWithoutItsObjects) {
  ASSERT_EQ(open3D(), 0);
  qImgImage* image = makeImage(4, 4, 0x1111);
  qVidTexture* t = qVidOps.draw.createTexture("old", image, 0, 0, 0);
  ASSERT_EQ(qVidSetMode(QVID_800x600x16), 0);  // a new device
  // The record stays valid for its holder, but its device objects went with the old device, so the
  // handle and source are cleared and a lock is refused.
  EXPECT_EQ(t->handle, 0u);
  EXPECT_EQ(t->source, nullptr);
  u16* pixels = nullptr;
  int32 pitch = 0;
  EXPECT_EQ(qVidOps.draw.lockTexture(t, &pixels, &pitch), 0);
  ASSERT_NE(qVidState.defaultTexture, nullptr);  // made again on the new device
  EXPECT_NE(rec()->loadedPixels(qVidState.defaultTexture->handle), nullptr);
  // The holder still has to free the record, and this must work with no handle or source left.
  qVidOps.draw.freeTexture(t);
  qImgDestroy(image);
}

}  // namespace
