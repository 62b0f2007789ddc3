// Fog colours: world fog, blend fog and light fog, each kept as a ready-made 32-step ramp in the
// display's pixel format; the current ramp is a copy of one of them and is what the fog span and
// the lit rasterizers blend toward.
#include <cmath>

#include "qRender/qrender.h"
#include "qVideo/qvideo.h"

qRndrFogRamp qRndrWorldFog;
qRndrFogRamp qRndrBlendFog;
qRndrFogRamp qRndrLightFog;
qRndrFogRamp qRndrCurrentFog;

namespace {

constexpr float kSameColour = 0.01f;

u32 ShiftLeft(u32 value, int32 shift) { return shift >= 0 ? value << shift : value >> -shift; }

// Packs the ramp's colour with the display format of the last routine selection.
void Pack(qRndrFogRamp* ramp) {
  const qRndrPixelFormatRec& d = qRndrDisplay;
  u32 c8[3];
  for (int i = 0; i < 3; ++i) c8[i] = static_cast<u32>(std::trunc(ramp->rgb[i] * 255.0f + 0.5f));
  const u32 red = ShiftLeft(c8[0], d.redShift) & d.redMask;
  const u32 green = ShiftLeft(c8[1], d.greenShift) & d.greenMask;
  const u32 blue = ShiftLeft(c8[2], -d.blueShift);
  qRndrBuildFogRamp(ramp, red, green, blue);
}

bool SameColour(const float* a, const float* b) {
  for (int i = 0; i < 3; ++i) {
    if (!(std::fabs(a[i] - b[i]) < kSameColour)) return false;
  }
  return true;
}

void SetRamp(qRndrFogRamp* ramp, float* rgb, void (*toDevice)(const float*)) {
  // A colour that is not a number counts as 0.
  for (int i = 0; i < 3; ++i) rgb[i] = !(rgb[i] > 0.0f) ? 0.0f : (rgb[i] > 1.0f ? 1.0f : rgb[i]);
  if (SameColour(rgb, ramp->rgb)) return;
  for (int i = 0; i < 3; ++i) ramp->rgb[i] = rgb[i];
  if (qVidHardware != 0) toDevice(rgb);
  Pack(ramp);
}

void Use(const qRndrFogRamp& ramp) {
  if (!SameColour(qRndrCurrentFog.rgb, ramp.rgb)) qRndrCurrentFog = ramp;
}

}  // namespace

void qRndrBuildFogRamp(qRndrFogRamp* ramp, u32 red, u32 green, u32 blue) {
  ramp->red = red;
  ramp->green = green;
  ramp->blue = blue;
  ramp->pixel = static_cast<u16>(red | green | blue);
  ramp->pixel2 = static_cast<u32>(ramp->pixel) | (static_cast<u32>(ramp->pixel) << 16);
  const u32 step = ((red | blue) << 11) | (green >> 5);
  u32 acc = 0;
  for (int k = 31; k >= 0; --k) {
    ramp->steps[k] = acc;
    acc += step;
  }
}

void qRndrSetFogColor(float* rgb) { SetRamp(&qRndrWorldFog, rgb, qVidSetFogColor); }
void qRndrSetBlendFogColor(float* rgb) { SetRamp(&qRndrBlendFog, rgb, qVidSetBlendFogColor); }
void qRndrSetLightFogColor(float* rgb) { SetRamp(&qRndrLightFog, rgb, qVidSetLightFogColor); }

void qRndrUseFogColor() { Use(qRndrWorldFog); }
void qRndrUseBlendFogColor() { Use(qRndrBlendFog); }
void qRndrUseLightFogColor() { Use(qRndrLightFog); }

void qRndrRebuildFogRamps() {
  Pack(&qRndrWorldFog);
  Pack(&qRndrBlendFog);
  Pack(&qRndrLightFog);
  Pack(&qRndrCurrentFog);
}

void qRndrBlendToFog(u32* pixel, int32 amount) {
  const qRndrPixelFormatRec& d = qRndrDisplay;
  const qRndrFogRamp& fog = qRndrCurrentFog;
  const int32 p = static_cast<int32>(*pixel);
  // The bits below each field are cleared keeping the sign, so a darker fog never borrows from
  // the neighbouring channel.
  auto part = [&](u32 fogField, u32 mask) {
    const int32 delta = (static_cast<int32>(fogField) - (p & static_cast<int32>(mask))) * amount >> 8;
    const int32 low = mask != 0 ? static_cast<int32>(mask & (~mask + 1u)) - 1 : 0;
    return delta & ~low;
  };
  const int32 g = part(fog.green, d.greenMask);
  const int32 r = part(fog.red, d.redMask);
  const int32 b = (static_cast<int32>(fog.blue) - (p & static_cast<int32>(d.blueMask))) * amount >> 8;
  *pixel = static_cast<u32>(p + r + b + g);
}
