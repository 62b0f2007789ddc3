// Rasterizer state: render target, perspective sub-spans, depth bias, the display format copy,
// the graphics flags and the routine table.
#include <cstring>

#include "qImage/qimage.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"

// Rasterizer state kept in plain globals. qRndrInit gives them working defaults,
// qRndrSelectRoutines fills the display format and the 16-bit routine slots, and qRndrShutdown
// zeroes them again.
qRndrTargetRec qRndrTarget;
qRndrPerspectiveRec qRndrPerspective;
qRndrDepthBiasRec qRndrDepthBias;
int32 qRndrWinding;
qRndrToleranceRec qRndrTolerance;
qRndrPixelFormatRec qRndrDisplay;
qRndrRoutineTable qRndrRoutines;

namespace {

constexpr float kDefaultTolerance = 0.0001f;
constexpr int32 kDefaultStep = 32;
constexpr float kDefaultInvFarZ = 0.00333f;
constexpr float kWorldFog[3] = {0.04f, 0.04f, 0.04f};

// Depends on both the step and the pixel size, so it has to run after a change of either: 32
// pixels of 2 bytes give 64.
void RecomputeStepBytes() { qRndrPerspective.stepBytes = qRndrPerspective.step * qRndrTarget.bytesPerPixel; }

// The flags word of the graphics-flags variant for the render path. Only an integer setting
// can stand for it: the value of any other type may hold a pointer.
int32* LookUpFlags() {
  const qCfgValue* const setting = qCfgFind(qVidHardware != 0 ? "GfxFlags_HW" : "GfxFlags_SW");
  if (setting != nullptr && setting->type == QCFG_INT) {
    // Points at the setting's own value: later changes of the setting are seen through the flags,
    // and writes to the flags land in the setting.
    return const_cast<int32*>(&setting->value.i);
  }
  return &qRndrRoutines.defaultFlags;
}

// Base-2 logarithm rounded down: 256 gives 8, 100 gives 6, and sizes of 1 or less give 0.
int32 HalvingsToOne(int32 size) {
  int32 halvings = 0;
  while (size > 1) {
    size >>= 1;
    ++halvings;
  }
  return halvings;
}

void FillFixedSlots(bool is565) {
  qRndrRoutineTable& r = qRndrRoutines;
  r.flatSpan = qRndrFlatSpan16;
  r.flatSpanAlpha = is565 ? qRndrFlatSpanAlpha565 : qRndrFlatSpanAlpha555;
  r.texSpan16 = qRndrTexSpan16;
  r.texSpan8 = qRndrTexSpan8;
  // Only a starting value; RasterKeyedAny replaces the current keyed slots for each polygon it
  // draws.
  r.curKeyedSpan16 = qRndrKeyedSpan16;
  r.drawLine = qRndrLine16;
  r.drawDashedLine = qRndrDashedLine16;
  r.drawPolyline = qRndrClippedLine16;
  r.putPixelSpare = qRndrPutPixel16;
  r.putPixel = qRndrPutPixel16;
  r.fogSpan = is565 ? qRndrFogSpan565 : qRndrFogSpan555;
  r.mmxEnd = nullptr;
}

void FillTranslucentSlots(bool is565, bool blended) {
  qRndrRoutineTable& r = qRndrRoutines;
  r.keyedSpan16 = qRndrKeyedSpan16;
  r.keyedSpan8 = qRndrKeyedSpan8;
  if (!blended) {
    // Without blending every translucent draw falls back to the opaque or keyed filler.
    r.alphaMapSpan16 = qRndrKeyedSpan16;
    r.alphaMapSpan8 = qRndrKeyedSpan8;
    // These opaque fillers run backward, which is why the polygon code asks IsBackward about the
    // function found in a slot instead of assuming a direction per slot.
    r.texSpanAlpha16 = qRndrTexSpan16;
    r.texSpanAlpha8 = qRndrTexSpan8;
    r.alphaMapSpanAlpha16 = qRndrKeyedSpan16;
    r.alphaMapSpanAlpha8 = qRndrKeyedSpan8;
    r.keyedSpanAlpha16 = qRndrKeyedSpan16;
    r.keyedSpanAlpha8 = qRndrKeyedSpan8;
    return;
  }
  r.alphaMapSpan16 = is565 ? qRndrAlphaMapSpan16_565 : qRndrAlphaMapSpan16_555;
  r.alphaMapSpan8 = is565 ? qRndrAlphaMapSpan8_565 : qRndrAlphaMapSpan8_555;
  r.texSpanAlpha16 = is565 ? qRndrTexSpanAlpha16_565 : qRndrTexSpanAlpha16_555;
  r.texSpanAlpha8 = is565 ? qRndrTexSpanAlpha8_565 : qRndrTexSpanAlpha8_555;
  r.alphaMapSpanAlpha16 = is565 ? qRndrAlphaMapSpanAlpha16_565 : qRndrAlphaMapSpanAlpha16_555;
  r.alphaMapSpanAlpha8 = is565 ? qRndrAlphaMapSpanAlpha8_565 : qRndrAlphaMapSpanAlpha8_555;
  r.keyedSpanAlpha16 = qRndrKeyedSpanAlpha16;
  r.keyedSpanAlpha8 = is565 ? qRndrKeyedSpanAlpha8_565 : qRndrKeyedSpanAlpha8_555;
}

}  // namespace

// Run this before qRndrAllocSpanBuffer: it frees the span buffer and empties the routine table,
// including the span slots that the allocation fills.
int32 qRndrInit() {
  qRndrFreeSpanBuffer();
  qRndrSetPerspectiveInverseZTolerance(kDefaultTolerance);

  qRndrPerspective = {};
  qRndrPerspective.requestedStep = kDefaultStep;
  qRndrPerspective.step = kDefaultStep;
  qRndrPerspective.stepF = static_cast<float>(kDefaultStep);
  qRndrPerspective.invFarZ = kDefaultInvFarZ;
  // Zero switches adaptive lengths off, so qRndrSubSpanLength returns the fixed step of 32 until
  // qRndrSelectRoutines sets the bounds.
  qRndrPerspective.adaptiveMin = 0;

  qRndrDepthBias.offset = 0.0f;
  qRndrDepthBias.scale = 1.0f;
  qRndrWinding = 1;

  qRndrClearDrawLists();
  qRndrClearPoints();
  qRndrClearFlares();
  qRndrClearScreenTint();
  qRndrResetRasterState();

  float fog[3] = {kWorldFog[0], kWorldFog[1], kWorldFog[2]};
  qRndrSetFogColor(fog);
  qRndrLightFog = qRndrWorldFog;
  qRndrCurrentFog = qRndrWorldFog;

  qRndrTarget = {};
  qRndrTarget.bytesPerPixel = 1;
  qRndrTarget.vStride[0] = 1;
  qRndrTarget.vStride[1] = 1;

  qRndrRoutines = {};
  qRndrRoutines.blitImage = qRndrBlitImageSoftware;
  // All bits set: without an integer setting every optional feature starts switched on.
  qRndrRoutines.defaultFlags = -1;
  qRndrRoutines.flags = LookUpFlags();

  RecomputeStepBytes();
  return 0;
}

int32 qRndrShutdown() {
  qRndrFreeEffectBuffers();
  // Back to the state before the first start, so that the renderer can start again.
  qRndrFreeSpanBuffer();
  qRndrSetEffectSurface(nullptr, 0, 0, 0);
  // Nothing may keep pointing into the settings store once the engine stops.
  qRndrRoutines = {};
  qRndrRoutines.defaultFlags = -1;
  // The flags pointer always needs a valid word behind it, so it moves to the table's own default
  // instead of becoming null.
  qRndrRoutines.flags = &qRndrRoutines.defaultFlags;
  qRndrTarget = {};
  qRndrPerspective = {};
  qRndrDepthBias = {};
  qRndrWinding = 0;
  qRndrTolerance = {};
  qRndrDisplay = {};
  qRndrWorldFog = {};
  qRndrBlendFog = {};
  qRndrLightFog = {};
  qRndrCurrentFog = {};
  return 0;
}

// The target's pixel size must be set by now, because qRndrSelectRoutines fills the drawing slots
// only for 2-byte pixels.
int32 qRndrReset() {
  qRndrAllocEffectBuffers();
  qRndrSelectRoutines();
  return 0;
}

void qRndrSelectRoutines() {
  qRndrPixelFormatRec& d = qRndrDisplay;
  qVidGetPixelBits(&d.redBits, &d.greenBits, &d.blueBits);
  qVidGetPixelMasks(&d.redMask, &d.greenMask, &d.blueMask);
  qVidGetPixelShifts(&d.redShift, &d.greenShift, &d.blueShift);
  // The fog ramps are packed for the display: a new format needs them packed again.
  qRndrRebuildFogRamps();

  // Covers a call before qRndrInit, when the table is still zero.
  if (qRndrRoutines.flags == nullptr) {
    qRndrRoutines.flags = &qRndrRoutines.defaultFlags;
  }
  int32& flags = *qRndrRoutines.flags;
  // Through the reference this clears the bit in the setting itself when the flags come from
  // there.
  flags &= ~QRNDR_FLAG_MMX;
  // The bounds limit the pixels between perspective divisions. With a smallest 1/z of 0.01 and a
  // change of 0.00001 per pixel the wanted length is 0.01 x 0.1 / 0.00001 = 100: the fine setting
  // cuts it to 64, the other keeps 100.
  if (flags & QRNDR_FLAG_FINE_PERSPECTIVE) {
    qRndrSetPerspectiveAdaptiveCorrection(16, 64, 0.1f);
  } else {
    qRndrSetPerspectiveAdaptiveCorrection(32, 512, 0.1f);
  }

  // At other depths the slots keep what they held; after qRndrInit most are null, and the textured
  // polygon routines then draw nothing.
  if (qRndrTarget.bytesPerPixel != 2) {
    return;
  }
  const bool is565 = d.greenBits == 6;
  FillFixedSlots(is565);
  FillTranslucentSlots(is565, (flags & QRNDR_FLAG_TRANSLUCENCY) != 0);
}

qImgImage* qRndrPrepareTexture(qImgImage* image) {
  if (image == nullptr) {
    return nullptr;
  }
  const int32 log2W = HalvingsToOne(image->width);
  const int32 log2H = HalvingsToOne(image->height);
  image->log2Width = static_cast<u8>(log2W);
  image->log2Height = static_cast<u8>(log2H);
  image->scale = 1.0f;
  // For a 256 x 64 image this is 12. The 12.20 row bits sit 20 places up, so masking with vMask
  // and shifting right by 12 leaves row x 256, the offset of the row's first texel.
  image->vShift = 20 - log2W;
  image->uMask = static_cast<int32>((1u << log2W) - 1u);
  // Unsigned: a 4096-row texture fills all twelve integer bits of the 12.20 coordinate.
  image->vMask = static_cast<int32>(((1u << log2H) << 20) - (1u << 20));
  return image;
}

void qRndrGetMaxIntensity(float* out) {
  if (out != nullptr) {
    *out = 255.0f;
  }
}

// A null rectangle keeps the size and clip, and 0 bits keeps the pixel size, but pixels and pitch
// are always replaced. A change of depth does not refill the routine slots; qRndrSelectRoutines
// has to follow.
void qRndrSetTarget(u16* pixels, const RECT* rect, int32 bitsPerPixel, int32 pitch) {
  qRndrTarget.pixels = pixels;
  qRndrTarget.pitch = pitch;
  if (rect != nullptr) {
    qRndrTarget.width = rect->right - rect->left;
    qRndrTarget.height = rect->bottom - rect->top;
    qRndrTarget.clip[0] = rect->left;
    qRndrTarget.clip[1] = rect->top;
    qRndrTarget.clip[2] = rect->right;
    qRndrTarget.clip[3] = rect->bottom;
  }
  if (bitsPerPixel != 0) {
    qRndrTarget.bytesPerPixel = bitsPerPixel / 8;
  }
  RecomputeStepBytes();
}

// Changes the size only; the clip rectangle stays as qRndrSetTarget left it.
void qRndrSetViewport(const RECT* rect) {
  if (rect != nullptr) {
    qRndrTarget.width = rect->right - rect->left;
    qRndrTarget.height = rect->bottom - rect->top;
  }
}

void qRndrSetVStride(int32 value) {
  qRndrTarget.vStride[0] = value;
  qRndrTarget.vStride[1] = value;
}

u16* qRndrGetTarget(int32* width, int32* height, int32* bitsPerPixel, int32* pitch) {
  if (width != nullptr) *width = qRndrTarget.width;
  if (height != nullptr) *height = qRndrTarget.height;
  if (bitsPerPixel != nullptr) *bitsPerPixel = qRndrTarget.bytesPerPixel * 8;
  if (pitch != nullptr) *pitch = qRndrTarget.pitch;
  return qRndrTarget.pixels;
}

// Rounds down to a power of two, at least 8: 40 gives 32 and 5 gives 8. Comparing with n / 2 keeps
// the doubling from overflowing.
void qRndrSetPerspectiveTextureDeltaX(int32 length) {
  qRndrPerspective.requestedStep = length;
  const int32 n = length > 8 ? length : 8;
  int32 step = 8;
  while (step <= n / 2) {
    step *= 2;
  }
  qRndrPerspective.step = step;
  qRndrPerspective.stepF = static_cast<float>(step);
  RecomputeStepBytes();
}

// A min of 0 returns to the fixed step.
void qRndrSetPerspectiveAdaptiveCorrection(int32 min, int32 max, float factor) {
  qRndrPerspective.adaptiveMin = min;
  qRndrPerspective.adaptiveMax = max;
  qRndrPerspective.adaptiveFactor = factor;
}

void qRndrSetPerspectiveTextureFarZ(float farZ) {
  // Zero has no reciprocal, so it leaves the previous value in place.
  if (farZ != 0.0f) {
    qRndrPerspective.invFarZ = 1.0f / farZ;
  }
}

// The span tests use t itself as an absolute margin and the other two as factors: 0.0001 gives
// 1.0001 and about 0.9999.
void qRndrSetPerspectiveInverseZTolerance(float t) {
  qRndrTolerance.tolerance = t;
  qRndrTolerance.tolerancePlus = 1.0f + t;
  qRndrTolerance.toleranceInverse =
      qRndrTolerance.tolerancePlus != 0.0f ? 1.0f / qRndrTolerance.tolerancePlus : 0.0f;
}
