// Video layer front: the display pixel format, colour packing, fog colours and the 3D scene
// bracket.
#include <cmath>

#include "qVideo/qvid_internal.h"

// Holds how a display pixel is laid out and packs 8-bit or float channels into it, and keeps the
// fog colours, the pending draw modes and the scene flag. Packing reads the masks and shifts
// worked out here, so the format must be set first: for 5, 6 and 5 bits they are 0xF8, 0xFC and
// 0xF8, with shifts 8, 3 and 3. Fog colours are stored by the setters and reach the device later
// through the apply calls. All of this lives in the shared qVidState.
void qVidSetDisplayFormat(int32 redBits, int32 greenBits, int32 blueBits, u32 redMask, u32 greenMask,
                          u32 blueMask) {
  qVidPixelFormat& f = qVidState.display;
  f.redBits = redBits;
  f.greenBits = greenBits;
  f.blueBits = blueBits;
  f.redMask = redMask;
  f.greenMask = greenMask;
  f.blueMask = blueMask;
  f.redShift = redBits + greenBits + blueBits - 8;
  f.greenShift = greenBits + blueBits - 8;
  f.blueShift = 8 - blueBits;
  auto top = [](int32 bits) -> u32 { return bits <= 0 || bits > 8 ? 0u : ((1u << bits) - 1u) << (8 - bits); };
  f.red8Mask = top(redBits);
  f.green8Mask = top(greenBits);
  f.blue8Mask = top(blueBits);
}

void qVidGetPixelBits(int32* r, int32* g, int32* b) {
  *r = qVidState.display.redBits;
  *g = qVidState.display.greenBits;
  *b = qVidState.display.blueBits;
}

void qVidGetPixelMasks(u32* r, u32* g, u32* b) {
  *r = qVidState.display.redMask;
  *g = qVidState.display.greenMask;
  *b = qVidState.display.blueMask;
}

void qVidGetPixelShifts(int32* r, int32* g, int32* b) {
  *r = qVidState.display.redShift;
  *g = qVidState.display.greenShift;
  *b = qVidState.display.blueShift;
}

namespace {
// Before a format is known the shifts are negative; such a channel contributes nothing.
u32 shiftLeft(u32 v, int32 s) { return s < 0 || s > 24 ? 0u : v << s; }
// Blue's shift is 8 when no format is set, which pushes the whole byte out and also gives zero.
u32 shiftRight(u32 v, int32 s) { return s < 0 || s > 24 ? 0u : v >> s; }

u32 channelFromFloat(float v) {
  const float r = v + 0.5f;
  // The negated test also catches NaN, and keeps the cast below inside the int32 range.
  if (!(r > -1.0e9f && r < 1.0e9f)) return 0;
  return static_cast<u32>(static_cast<int32>(r));
}
}  // namespace

u16 qVidPackRGB(u8 red, u8 green, u8 blue) {
  const qVidPixelFormat& f = qVidState.display;
  return static_cast<u16>(shiftLeft(red & f.red8Mask, f.redShift) |
                          shiftLeft(green & f.green8Mask, f.greenShift) | shiftRight(blue, f.blueShift));
}

u16 qVidPackColorRef(u32 colour) {
  return qVidPackRGB(static_cast<u8>(colour), static_cast<u8>(colour >> 8), static_cast<u8>(colour >> 16));
}

// Channels are on the 0 to 255 scale and are masked, not clamped: 256 packs as 0.
u16 qVidPackVec3(const float* rgb) {
  const qVidPixelFormat& f = qVidState.display;
  const u32 r = channelFromFloat(rgb[0]), g = channelFromFloat(rgb[1]), b = channelFromFloat(rgb[2]);
  return static_cast<u16>(shiftLeft(r & f.red8Mask, f.redShift) | shiftLeft(g & f.green8Mask, f.greenShift) |
                          shiftRight(b & 0xFFu, f.blueShift));
}

namespace {
void store255(float* out, const float* rgb) {
  for (int i = 0; i < 3; ++i) out[i] = rgb[i] * 255.0f;
}

bool applyColour(const float* colour) {
  float* device = qVidState.deviceFogColor;
  if (device[0] == colour[0] && device[1] == colour[1] && device[2] == colour[2]) return false;
  // The hook takes no colour, so the shared copy must be written before the call;
  // qVidD3DSetFogColor reads it from there.
  for (int i = 0; i < 3; ++i) device[i] = colour[i];
  qVidState.displayOps.setFogColor();
  return true;
}
}  // namespace

void qVidSetFogColor(const float* rgb) { store255(qVidState.fogColor, rgb); }
void qVidSetBlendFogColor(const float* rgb) { store255(qVidState.blendFogColor, rgb); }

void qVidSetLightFogColor(const float* rgb) {
  store255(qVidState.lightFogColor, rgb);
  if (qVidState.driverType == 0) return;
  // Finds the largest channel, which litColour tests for overflow. Ties go to red, then green:
  // 0.2, 0.9, 0.9 selects 1.
  if (rgb[0] >= rgb[1] && rgb[0] >= rgb[2]) {
    qVidState.lightFogChannel = 0;
  } else if (rgb[1] >= rgb[2]) {
    qVidState.lightFogChannel = 1;
  } else {
    qVidState.lightFogChannel = 2;
  }
}

void qVidApplyFogColor() { applyColour(qVidState.fogColor); }
void qVidApplyBlendFogColor() { applyColour(qVidState.blendFogColor); }

// Kept until qVidD3DBeginScene sends it and sets it back to -1, meaning nothing is pending.
void qVidSetWireFrame(int32 mode) { qVidState.wireFrame = mode; }
void qVidSetDither(int32 on) { qVidState.dither = on; }

int32 qVidBeginScene() {
  if (qVidState.sceneOpen) return 0;
  qVidD3DBeginScene();
  qVidState.sceneOpen = 1;
  return 0;
}

int32 qVidEndScene() {
  if (!qVidState.sceneOpen) return 0;
  qVidD3DEndScene();
  qVidState.sceneOpen = 0;
  return 0;
}
