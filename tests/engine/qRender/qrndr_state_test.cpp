// Rasterizer state: the routine table chosen by display format and graphics flags, the flags
// lookup, perspective settings, the render target and texture preparation.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "qImage/qimage.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"

namespace {

constexpr int kSlots = 26;
// Ties the count to the table's layout: a slot added or removed before defaultFlags stops the
// build until the count and the expected rows are updated.
static_assert(offsetof(qRndrRoutineTable, defaultFlags) == kSlots * sizeof(void*));

void Use565() { qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F); }
void Use555() { qVidSetDisplayFormat(5, 5, 5, 0x7C00, 0x03E0, 0x001F); }

// Copies the leading pointers out with memcpy so that members of different function types can be
// read by index. The assertion above guarantees that the copy ends exactly where defaultFlags
// begins.
const void* SlotsOf(int i) {
  const void* slots[kSlots];
  std::memcpy(slots, &qRndrRoutines, sizeof slots);
  return slots[i];
}

// Turns routines of different signatures into one pointer type, so they can share a table of
// expected values and be compared with SlotsOf.
template <typename F>
const void* Fn(F f) {
  return reinterpret_cast<const void*>(f);
}

class RenderStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qVidSetDriverType(0);
    qCfgInit("Tests", "Render", "1");
    Use565();
  }
  void TearDown() override {
    // The renderer goes first because its flags pointer may lead into the settings store, which
    // the next call frees.
    qRndrShutdown();
    qCfgShutdown();
    qVidSetDriverType(0);
  }
  // Has to run before qRndrInit, which looks the setting up and keeps a pointer to its value.
  static void DeclareFlags(const char* name, int32 value) {
    qCfgDeclare(name, QCFG_INT, 4, QCFG_SCOPE_SESSION)->value.i = value;
  }
  // What a video mode set-up does before drawing: a 2-byte target and the span buffer.
  static void SetUpMode() {
    // Static because the target keeps the pointer after this function returns.
    static u16 frame[640 * 480];
    const RECT rect = {0, 0, 640, 480};
    qRndrSetTarget(frame, &rect, 16, 640 * 2);
    qRndrAllocSpanBuffer(480);
    // Comes last because the choice depends on the target: while it has one byte per pixel, the
    // drawing slots stay empty.
    qRndrSelectRoutines();
  }
};

TEST_F(RenderStateTest, RoutineTableByFormatAndTranslucencyFlag) {
  struct Row {
    int slot;
    const void* fn[4];  // translucency set 565, set 555, clear 565, clear 555
  };
  // Without translucency, the alpha-map and alpha texture slots fall back to their opaque or keyed
  // versions. Slots 4 and 24, flat alpha and fog, depend only on the pixel format. Slots 8 and 25
  // stay null in all four columns.
  const Row rows[] = {
      {0, {Fn(qRndrSpanInsert), Fn(qRndrSpanInsert), Fn(qRndrSpanInsert), Fn(qRndrSpanInsert)}},
      {1, {Fn(qRndrSpanEmit), Fn(qRndrSpanEmit), Fn(qRndrSpanEmit), Fn(qRndrSpanEmit)}},
      {2,
       {Fn(qRndrBlitImageSoftware), Fn(qRndrBlitImageSoftware), Fn(qRndrBlitImageSoftware),
        Fn(qRndrBlitImageSoftware)}},
      {3, {Fn(qRndrFlatSpan16), Fn(qRndrFlatSpan16), Fn(qRndrFlatSpan16), Fn(qRndrFlatSpan16)}},
      {4,
       {Fn(qRndrFlatSpanAlpha565), Fn(qRndrFlatSpanAlpha555), Fn(qRndrFlatSpanAlpha565),
        Fn(qRndrFlatSpanAlpha555)}},
      {5, {Fn(qRndrTexSpan16), Fn(qRndrTexSpan16), Fn(qRndrTexSpan16), Fn(qRndrTexSpan16)}},
      {6, {Fn(qRndrTexSpan8), Fn(qRndrTexSpan8), Fn(qRndrTexSpan8), Fn(qRndrTexSpan8)}},
      {7, {Fn(qRndrKeyedSpan16), Fn(qRndrKeyedSpan16), Fn(qRndrKeyedSpan16), Fn(qRndrKeyedSpan16)}},
      {8, {nullptr, nullptr, nullptr, nullptr}},
      {9,
       {Fn(qRndrAlphaMapSpan16_565), Fn(qRndrAlphaMapSpan16_555), Fn(qRndrKeyedSpan16),
        Fn(qRndrKeyedSpan16)}},
      {10, {Fn(qRndrKeyedSpan16), Fn(qRndrKeyedSpan16), Fn(qRndrKeyedSpan16), Fn(qRndrKeyedSpan16)}},
      {11,
       {Fn(qRndrAlphaMapSpan8_565), Fn(qRndrAlphaMapSpan8_555), Fn(qRndrKeyedSpan8), Fn(qRndrKeyedSpan8)}},
      {12, {Fn(qRndrKeyedSpan8), Fn(qRndrKeyedSpan8), Fn(qRndrKeyedSpan8), Fn(qRndrKeyedSpan8)}},
      {13,
       {Fn(qRndrTexSpanAlpha16_565), Fn(qRndrTexSpanAlpha16_555), Fn(qRndrTexSpan16), Fn(qRndrTexSpan16)}},
      {14, {Fn(qRndrTexSpanAlpha8_565), Fn(qRndrTexSpanAlpha8_555), Fn(qRndrTexSpan8), Fn(qRndrTexSpan8)}},
      {15,
       {Fn(qRndrAlphaMapSpanAlpha16_565), Fn(qRndrAlphaMapSpanAlpha16_555), Fn(qRndrKeyedSpan16),
        Fn(qRndrKeyedSpan16)}},
      {16,
       {Fn(qRndrAlphaMapSpanAlpha8_565), Fn(qRndrAlphaMapSpanAlpha8_555), Fn(qRndrKeyedSpan8),
        Fn(qRndrKeyedSpan8)}},
      {17,
       {Fn(qRndrKeyedSpanAlpha16), Fn(qRndrKeyedSpanAlpha16), Fn(qRndrKeyedSpan16), Fn(qRndrKeyedSpan16)}},
      {18,
       {Fn(qRndrKeyedSpanAlpha8_565), Fn(qRndrKeyedSpanAlpha8_555), Fn(qRndrKeyedSpan8),
        Fn(qRndrKeyedSpan8)}},
      {19, {Fn(qRndrLine16), Fn(qRndrLine16), Fn(qRndrLine16), Fn(qRndrLine16)}},
      {20, {Fn(qRndrDashedLine16), Fn(qRndrDashedLine16), Fn(qRndrDashedLine16), Fn(qRndrDashedLine16)}},
      {21, {Fn(qRndrClippedLine16), Fn(qRndrClippedLine16), Fn(qRndrClippedLine16), Fn(qRndrClippedLine16)}},
      {22, {Fn(qRndrPutPixel16), Fn(qRndrPutPixel16), Fn(qRndrPutPixel16), Fn(qRndrPutPixel16)}},
      {23, {Fn(qRndrPutPixel16), Fn(qRndrPutPixel16), Fn(qRndrPutPixel16), Fn(qRndrPutPixel16)}},
      {24, {Fn(qRndrFogSpan565), Fn(qRndrFogSpan555), Fn(qRndrFogSpan565), Fn(qRndrFogSpan555)}},
      {25, {nullptr, nullptr, nullptr, nullptr}},
  };
  static_assert(sizeof rows / sizeof rows[0] == kSlots);
  DeclareFlags("GfxFlags_SW", 0);
  for (int column = 0; column < 4; ++column) {
    // Columns 0 and 1 have the flag set, and even columns are 565, which matches the order of fn:
    // column 2 is 565 without translucency.
    const bool blended = column < 2;
    const bool is565 = column % 2 == 0;
    SCOPED_TRACE(::testing::Message()
                 << (blended ? "translucency " : "no translucency ") << (is565 ? "565" : "555"));
    // Flag and format are both set before qRndrInit, so each column goes through a complete start.
    qCfgFind("GfxFlags_SW")->value.i = blended ? QRNDR_FLAG_TRANSLUCENCY : 0;
    is565 ? Use565() : Use555();
    qRndrInit();
    SetUpMode();
    EXPECT_EQ(qRndrDisplay.greenBits, is565 ? 6 : 5);
    for (const Row& row : rows) {
      EXPECT_EQ(SlotsOf(row.slot), row.fn[column]) << "slot " << row.slot;
    }
    // TearDown calls this again after the last column, so a second shutdown in a row has to be
    // harmless.
    qRndrShutdown();
  }
}

TEST_F(RenderStateTest, GraphicsFlagsLookup) {
  struct Case {
    const char* name;
    int32 driverType;
    bool declareSw, declareHw, swIsBlock;
    int32 swValue, hwValue;
    bool expectDefault;
    int32 expectFlags;  // after qRndrSelectRoutines
    int32 expectMin, expectMax;
  };
  // Selection drops the MMX bit from whichever word is in use: 0x6 becomes 0x2 and 0xC becomes
  // 0x8. Of the two results, 0x8 brings the limits 16 and 64, and 0x2 brings 32 and 512.
  const Case cases[] = {
      // Missing setting: every bit but MMX, hence blending and the fine limits.
      {"missing", 0, false, false, false, 0, 0, true, ~QRNDR_FLAG_MMX, 16, 64},
      {"software value", 0, true, true, false, 0x6, 0x8, false, 0x2, 32, 512},
      {"hardware value", 1, true, true, false, 0x6, 0xC, false, 0x8, 16, 64},
      {"hardware missing", 1, true, false, false, 0x6, 0, true, ~QRNDR_FLAG_MMX, 16, 64},
      // A block setting's value holds a pointer; it must never be taken as the flags word.
      {"not an integer", 0, true, false, true, 0, 0, true, ~QRNDR_FLAG_MMX, 16, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh store for each case removes the settings the previous one declared, otherwise
    // "hardware missing" would still find GfxFlags_HW.
    qCfgShutdown();
    qCfgInit("Tests", "Render", "1");
    if (c.declareSw) {
      // The cast to void gives both branches the same type, as DeclareFlags returns nothing.
      c.swIsBlock ? (void)qCfgDeclare("GfxFlags_SW", QCFG_BLOCK, 16, QCFG_SCOPE_SESSION)
                  : DeclareFlags("GfxFlags_SW", c.swValue);
    }
    if (c.declareHw) DeclareFlags("GfxFlags_HW", c.hwValue);
    // The driver type picks which setting is looked up, so it must be set before qRndrInit.
    qVidSetDriverType(c.driverType);
    qRndrInit();
    qRndrSelectRoutines();
    if (c.expectDefault) {
      EXPECT_EQ(qRndrRoutines.flags, &qRndrRoutines.defaultFlags);
    } else {
      const char* const name = c.driverType != 0 ? "GfxFlags_HW" : "GfxFlags_SW";
      // Compares addresses, not values: the table points at the live setting. Clearing the MMX bit
      // therefore changes the stored setting itself.
      EXPECT_EQ(qRndrRoutines.flags, &qCfgFind(name)->value.i);
    }
    EXPECT_EQ(*qRndrRoutines.flags, c.expectFlags);
    EXPECT_EQ(qRndrPerspective.adaptiveMin, c.expectMin);
    EXPECT_EQ(qRndrPerspective.adaptiveMax, c.expectMax);
    EXPECT_FLOAT_EQ(qRndrPerspective.adaptiveFactor, 0.1f);
    qRndrShutdown();
    qVidSetDriverType(0);
  }
}

TEST_F(RenderStateTest, ChangedFlagsTakeEffectOnTheNextSelection) {
  DeclareFlags("GfxFlags_SW", 0);
  qRndrInit();
  SetUpMode();
  EXPECT_EQ(qRndrRoutines.texSpanAlpha16, qRndrTexSpan16);
  // Written straight into the store. The renderer sees it through its pointer, so a new selection
  // is enough and no restart is needed, but until then the table keeps the old routines.
  qCfgFind("GfxFlags_SW")->value.i = QRNDR_FLAG_TRANSLUCENCY | QRNDR_FLAG_FINE_PERSPECTIVE;
  qRndrSelectRoutines();
  EXPECT_EQ(qRndrRoutines.texSpanAlpha16, qRndrTexSpanAlpha16_565);
  EXPECT_EQ(qRndrPerspective.adaptiveMax, 64);
}

// No target is set here, so the depth stays at the one byte that qRndrInit leaves. Selection then
// still updates the flags and limits, and the software image blit is the only filled slot.
TEST_F(RenderStateTest, OneByteTargetChangesOnlyFlagsAndLimits) {
  qRndrInit();
  qRndrSelectRoutines();
  EXPECT_EQ(qRndrRoutines.defaultFlags, ~QRNDR_FLAG_MMX);
  EXPECT_EQ(qRndrPerspective.adaptiveMin, 16);
  for (int slot = 0; slot < kSlots; ++slot) {
    EXPECT_EQ(SlotsOf(slot), slot == 2 ? Fn(qRndrBlitImageSoftware) : nullptr) << "slot " << slot;
  }
}

TEST_F(RenderStateTest, InitialState) {
  // The target depth and the step are moved off their defaults first, so the checks show that
  // qRndrInit resets them.
  qRndrSetTarget(nullptr, nullptr, 16, 0);
  qRndrSetPerspectiveTextureDeltaX(100);
  qRndrInit();
  EXPECT_EQ(qRndrTarget.pixels, nullptr);
  EXPECT_EQ(qRndrTarget.width, 0);
  EXPECT_EQ(qRndrTarget.bytesPerPixel, 1);
  EXPECT_EQ(qRndrTarget.vStride[0], 1);
  EXPECT_EQ(qRndrTarget.vStride[1], 1);
  EXPECT_EQ(qRndrPerspective.requestedStep, 32);
  EXPECT_EQ(qRndrPerspective.step, 32);
  EXPECT_EQ(qRndrPerspective.stepF, 32.0f);
  // Step times bytes per pixel: 32 * 1 on the initial one-byte target.
  EXPECT_EQ(qRndrPerspective.stepBytes, 32);
  EXPECT_EQ(qRndrPerspective.adaptiveMin, 0);
  EXPECT_FLOAT_EQ(qRndrPerspective.invFarZ, 0.00333f);
  EXPECT_EQ(qRndrDepthBias.offset, 0.0f);
  EXPECT_EQ(qRndrDepthBias.scale, 1.0f);
  EXPECT_EQ(qRndrWinding, 1);
  EXPECT_FLOAT_EQ(qRndrTolerance.tolerance, 0.0001f);
  EXPECT_FLOAT_EQ(qRndrTolerance.tolerancePlus, 1.0001f);
  EXPECT_FLOAT_EQ(qRndrTolerance.toleranceInverse, 1.0f / 1.0001f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(qRndrWorldFog.rgb[i], 0.04f);
    EXPECT_FLOAT_EQ(qRndrLightFog.rgb[i], 0.04f);
    EXPECT_FLOAT_EQ(qRndrCurrentFog.rgb[i], 0.04f);
  }
  // All bits are still set here; the MMX bit goes only at the first selection.
  EXPECT_EQ(qRndrRoutines.defaultFlags, -1);
  float intensity = 0;
  qRndrGetMaxIntensity(&intensity);
  EXPECT_EQ(intensity, 255.0f);
}

TEST_F(RenderStateTest, TargetAndViewport) {
  qRndrInit();
  // Four pixels are enough because nothing is drawn; only the pointer is stored and read back.
  u16 pixels[4];
  // The size is the difference of the edges, 330 - 10 = 320 by 260 - 20 = 240, while the clip
  // rectangle keeps the edges themselves.
  const RECT rect = {10, 20, 330, 260};
  qRndrSetTarget(pixels, &rect, 16, 1280);
  int32 w = 0, h = 0, bpp = 0, pitch = 0;
  EXPECT_EQ(qRndrGetTarget(&w, &h, &bpp, &pitch), pixels);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  EXPECT_EQ(bpp, 16);
  EXPECT_EQ(pitch, 1280);
  EXPECT_EQ(qRndrTarget.clip[0], 10);
  EXPECT_EQ(qRndrTarget.clip[3], 260);
  EXPECT_EQ(qRndrPerspective.stepBytes, 64);
  // No rect and no depth: only pixels and pitch change.
  qRndrSetTarget(nullptr, nullptr, 0, 640);
  EXPECT_EQ(qRndrGetTarget(&w, &h, &bpp, &pitch), nullptr);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(bpp, 16);
  EXPECT_EQ(pitch, 640);
  const RECT view = {0, 0, 100, 50};
  qRndrSetViewport(&view);
  // A null viewport changes nothing, so the 100 by 50 set just before must still be there.
  qRndrSetViewport(nullptr);
  EXPECT_EQ(qRndrTarget.width, 100);
  EXPECT_EQ(qRndrTarget.height, 50);
  EXPECT_EQ(qRndrTarget.clip[2], 330);  // the viewport leaves the clip rectangle alone
  qRndrSetVStride(3);
  EXPECT_EQ(qRndrTarget.vStride[0], 3);
  EXPECT_EQ(qRndrTarget.vStride[1], 3);
}

TEST_F(RenderStateTest, PerspectiveSettings) {
  qRndrInit();
  const RECT rect = {0, 0, 8, 8};
  qRndrSetTarget(nullptr, &rect, 16, 16);
  // The step is the request rounded down to a power of two and held between 8 and 512: 100 gives
  // 64, 9 gives 8, and 0 and -3 are raised to 8. The request itself is kept unrounded.
  const struct {
    int32 length, step;
  } steps[] = {{5, 8}, {100, 64}, {32, 32}, {8, 8}, {9, 8}, {0, 8}, {-3, 8}, {1000, 512}};
  for (const auto& s : steps) {
    qRndrSetPerspectiveTextureDeltaX(s.length);
    EXPECT_EQ(qRndrPerspective.requestedStep, s.length);
    EXPECT_EQ(qRndrPerspective.step, s.step) << s.length;
    EXPECT_EQ(qRndrPerspective.stepF, static_cast<float>(s.step));
    EXPECT_EQ(qRndrPerspective.stepBytes, s.step * 2);
  }
  qRndrSetPerspectiveTextureFarZ(4.0f);
  EXPECT_EQ(qRndrPerspective.invFarZ, 0.25f);
  // Zero has no reciprocal, so the call is ignored and 1 / 4 from before stays.
  qRndrSetPerspectiveTextureFarZ(0.0f);
  EXPECT_EQ(qRndrPerspective.invFarZ, 0.25f);
  qRndrSetPerspectiveAdaptiveCorrection(0, 7, 0.5f);
  EXPECT_EQ(qRndrPerspective.adaptiveMin, 0);
  EXPECT_EQ(qRndrPerspective.adaptiveMax, 7);
  // A tolerance of -1 makes the sum 0. Its inverse is then set to 0 instead of dividing by it.
  qRndrSetPerspectiveInverseZTolerance(-1.0f);
  EXPECT_EQ(qRndrTolerance.tolerancePlus, 0.0f);
  EXPECT_EQ(qRndrTolerance.toleranceInverse, 0.0f);
}

TEST_F(RenderStateTest, PrepareTextureAddressing) {
  // The row bits start at bit 20 and vShift is 20 - log2W. For width 256, masking v and shifting
  // right by 12 leaves the row times 256, the offset of its first texel. A size of 100 by 3 is
  // addressed as 64 by 2.
  const struct {
    int w, h;
    int log2W, log2H, vShift, uMask;
    u32 vMask;
  } cases[] = {
      {256, 64, 8, 6, 12, 255, 63u << 20},
      {1, 1, 0, 0, 20, 0, 0},
      {100, 3, 6, 1, 14, 63, 1u << 20},  // not powers of two: the power below
      {1024, 4096, 10, 12, 10, 1023, 4095u << 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
    qImgImage image = {};
    qImgSetSize(&image, c.w, c.h);
    // Set to something other than 1 so that the reset to 1 can be seen.
    image.scale = 0.5f;
    EXPECT_EQ(qRndrPrepareTexture(&image), &image);
    EXPECT_EQ(image.log2Width, c.log2W);
    EXPECT_EQ(image.log2Height, c.log2H);
    EXPECT_EQ(image.vShift, c.vShift);
    EXPECT_EQ(image.uMask, c.uMask);
    // With 4096 rows the mask reaches bit 31, so it is compared as unsigned.
    EXPECT_EQ(static_cast<u32>(image.vMask), c.vMask);
    EXPECT_EQ(image.scale, 1.0f);
  }
  EXPECT_EQ(qRndrPrepareTexture(nullptr), nullptr);
}

TEST_F(RenderStateTest, ShutdownLetsGoOfTheSettingsStore) {
  DeclareFlags("GfxFlags_SW", 0x2);
  qRndrInit();
  qRndrShutdown();
  qCfgShutdown();  // frees the setting the flags pointed at
  // The store is gone by now. Had shutdown left the old pointer in place, this call would read
  // freed memory; it has to fall back to the table's own word.
  qRndrSelectRoutines();
  EXPECT_EQ(qRndrRoutines.flags, &qRndrRoutines.defaultFlags);
  // TearDown closes the store, and the second start needs one to declare the setting in.
  qCfgInit("Tests", "Render", "1");
  // A second start finds the setting again.
  DeclareFlags("GfxFlags_SW", 0x2);
  qRndrInit();
  EXPECT_EQ(qRndrRoutines.flags, &qCfgFind("GfxFlags_SW")->value.i);
}

}  // namespace
