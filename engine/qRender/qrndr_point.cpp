// Light points and lens flares. Points are queued by the model renderer during a camera pass,
// culled against the span buffer by that pass (the visible ones carrying a flare are listed),
// and drawn as single pixels into the frame after all passes. A flare is four sprites laid on
// the line from the light through the screen centre.
#include <cmath>

#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qMath/qmath.h"
#include "qRender/qrender.h"
#include "qRender/qrndr_pixel.h"
#include "qVideo/qvideo.h"

namespace {

// Live entries fill slots 0 to g_pointCount - 1. Their order is not kept, because culling moves
// the last entry into a freed slot.
qRndrPoint g_points[QRNDR_MAX_POINTS];
int32 g_pointCount = 0;

// Pointers into g_points, not copies. Emptying the queue only resets its count, so listed flares
// stay readable until newly queued points overwrite their slots.
qRndrPoint* g_flares[QRNDR_MAX_FLARES];
int32 g_flareCount = 0;

// Held by pointer and not freed here. The switch below is 1 only while no slot is null.
qImgTexture* g_flareTextures[QRNDR_FLARE_TEXTURES] = {};
int32 g_flaresEnabled = 0;

// The limit is on the point's slot, not on how many flares are listed. A z of 0 is refused because
// the flare distance is 1 / z.
bool CarriesFlare(const qRndrPoint& p, int32 index) {
  return p.source != nullptr && p.source->flare != 0 && index < QRNDR_MAX_FLARES && p.z != 0.0f;
}

void ListFlare(qRndrPoint* p) {
  if (g_flareCount < QRNDR_MAX_FLARES) g_flares[g_flareCount++] = p;
}

// trunc(v) when it is a usable pixel coordinate, else false.
bool ToPixel(float v, int32* out) {
  // Written as a negated test so that NaN fails too; the bound keeps the cast within int32.
  if (!(std::fabs(v) < 1.0e9f)) return false;
  *out = static_cast<int32>(v);
  return true;
}

}  // namespace

// ---- Light points -------------------------------------------------------------------------

void qRndrClearPoints() { g_pointCount = 0; }

// The caller's own position gets the depth bias, unless the call is refused for a null position or
// a full queue. The source pointer is stored as is, so it must outlive the drawing of both points
// and flares.
void qRndrAddPoint(Vec3* position, u32 colour, const qRndrPointFade* source) {
  if (position == nullptr || g_pointCount >= QRNDR_MAX_POINTS) return;
  position->z = position->z * qRndrDepthBias.scale + qRndrDepthBias.offset;
  g_points[g_pointCount++] = {position->x, position->y, position->z, colour, source};
}

int32 qRndrGetPointCount() { return g_pointCount; }

const qRndrPoint* qRndrGetPoint(int32 index) {
  return index >= 0 && index < g_pointCount ? &g_points[index] : nullptr;
}

// Tests the point as a span one pixel wide at constant depth, written over the record at the span
// buffer's cursor. Coordinates that cannot be converted count as hidden.
int32 qRndrPointVisible(const qRndrPoint* entry) {
  qRndrSpan* s = qRndrSpanBuffer.cursor;
  int32 x = 0, y = 0;
  if (entry == nullptr || s == nullptr || !ToPixel(entry->x, &x) || !ToPixel(entry->y, &y)) return 0;
  s->x0 = x;
  s->x1 = x;
  s->invZ0 = entry->z;
  s->invZ1 = entry->z;
  s->invZStep = 0.0f;
  int32 visible = 0;
  qRndrSpanVisible(y, &visible);
  return visible;
}

// Points before first are neither tested nor listed, though the flare list is emptied. Slots up to
// a listed point no longer change during the loop, so the pointers stored by ListFlare hold.
void qRndrCullPoints(int32 first) {
  g_flareCount = 0;
  int32 i = first < 0 ? 0 : first;
  while (i < g_pointCount) {
    if (qRndrPointVisible(&g_points[i])) {
      if (CarriesFlare(g_points[i], i)) ListFlare(&g_points[i]);
      ++i;
      continue;
    }
    // The last point fills the hole and i stays put, so the moved point is tested next. With 5
    // points and slot 1 hidden, point 4 moves to slot 1 and 4 remain.
    --g_pointCount;
    if (i != g_pointCount) g_points[i] = g_points[g_pointCount];
  }
}

void qRndrDrawPoint(const qRndrPoint* entry, int32 yOffset, float scale) {
  if (entry == nullptr || qRndrTarget.pixels == nullptr || qRndrTarget.bytesPerPixel != 2) return;
  const qRndrPointFade* fade = entry->source;
  bool fading = false;
  float d = 0.0f;
  // A farDistance of 0 means no distance fade, and then z is not looked at. Otherwise z = 0 would
  // be infinitely far, so nothing is drawn.
  if (fade != nullptr && fade->farDistance != 0.0f) {
    if (entry->z == 0.0f) return;
    d = 1.0f / entry->z;
    if (d >= fade->farDistance) return;
    fading = d > fade->nearDistance;
  }
  int32 px = 0, py = 0;
  if (!ToPixel(entry->x * scale, &px) || !ToPixel(entry->y * scale, &py)) return;
  // Summed in 64 bits so that a large yOffset cannot overflow before the bounds check.
  const int64_t row = static_cast<int64_t>(py) + yOffset;
  if (px < 0 || px >= qRndrTarget.width || row < 0 || row >= qRndrTarget.height) return;
  u16* p = reinterpret_cast<u16*>(reinterpret_cast<u8*>(qRndrTarget.pixels) +
                                  static_cast<intptr_t>(row) * qRndrTarget.pitch) +
           px;

  const qrndr::Masks m = qrndr::DisplayMasks();
  const int32 least = qrndr::BlendThreshold(m);
  u32 c = entry->colour & 0xFFFF;
  u16 tint = 0;
  double amount = 0.0;
  if (qRndrGetScreenTint(&tint, &amount)) {
    const double scaled = amount * 255.0;
    const int32 a = scaled >= 255.0 ? 255 : (scaled > 0.0 ? static_cast<int32>(scaled) : 0);
    // Near-full weights copy the colour, since blending falls short: a field going from 0 to 31 at
    // 255 reaches only 31 * 255 >> 8 = 30.
    if (a >= 252) {
      c = tint;
    } else if (a > least) {
      c = qrndr::BlendToward(c, tint, a, m);
    }
  }
  if (!fading) {
    *p = static_cast<u16>(c);
    return;
  }
  // With farDistance 1000 and fadeScale 0.51, a point at 750 weighs 127.5, cut to 127: about half.
  const float weight = (fade->farDistance - d) * fade->fadeScale;
  const int32 f = weight >= 255.0f ? 255 : (weight > 0.0f ? static_cast<int32>(weight) : 0);
  if (f <= least) return;
  *p = static_cast<u16>(f >= 252 ? c : qrndr::BlendToward(*p, c, f, m));
}

// The tint is cleared only after the loop, because each point reads it again.
void qRndrDrawPoints(int32 yOffset, float scale) {
  for (int32 i = 0; i < g_pointCount; ++i) qRndrDrawPoint(&g_points[i], yOffset, scale);
  g_pointCount = 0;
  qRndrClearScreenTint();
}

// ---- Lens flares --------------------------------------------------------------------------

// Engine start: no flares listed, and the textures of an earlier start are forgotten.
void qRndrClearFlares() {
  g_flareCount = 0;
  for (qImgTexture*& t : g_flareTextures) t = nullptr;
  g_flaresEnabled = 0;
}

// Passing null for one slot turns all flares off until it is filled again.
void qRndrSetLensFlareTexture(int32 index, qImgTexture* texture) {
  if (index < 0 || index >= QRNDR_FLARE_TEXTURES) return;
  g_flareTextures[index] = texture;
  g_flaresEnabled = 1;
  for (qImgTexture* t : g_flareTextures) g_flaresEnabled = g_flaresEnabled && t != nullptr;
}

int32 qRndrLensFlaresEnabled() { return g_flaresEnabled; }

// Lists flares without any visibility test, unlike qRndrCullPoints, and replaces the earlier list.
int32 qRndrCollectFlarePoints(int32 first) {
  g_flareCount = 0;
  for (int32 i = first < 0 ? 0 : first; i < g_pointCount; ++i) {
    if (CarriesFlare(g_points[i], i)) ListFlare(&g_points[i]);
  }
  return g_flareCount;
}

int32 qRndrGetFlareCount() { return g_flareCount; }

const qRndrPoint* qRndrGetFlarePoint(int32 index) {
  return index >= 0 && index < g_flareCount ? g_flares[index] : nullptr;
}

int32 qRndrUnprojectFlarePoint(int32 index, Vec3* out) {
  const qRndrPoint* p = qRndrGetFlarePoint(index);
  if (p == nullptr || out == nullptr) return 0;
  const Vec3 screen = {p->x, p->y, p->z};
  qMthUnprojectToWorld(&screen, out, 1);
  return 1;
}

void qRndrDrawLensFlare(int32 index) {
  const qRndrPoint* p = qRndrGetFlarePoint(index);
  if (!g_flaresEnabled || p == nullptr || p->source == nullptr || p->z == 0.0f) return;
  const qRndrPointFade& s = *p->source;
  const float d = 1.0f / p->z;
  if (!(d < s.flareFar)) return;
  // Reaching the division implies flareNear <= d < flareFar, so the divisor is positive. With near
  // 100 and far 300, d = 250 gives 0.25.
  const float fade = d < s.flareNear ? 1.0f : (s.flareFar - d) / (s.flareFar - s.flareNear);
  qRndrDrawFlareSprites(p, fade);
}

// The list is emptied even when flares are disabled.
void qRndrDrawLensFlares() {
  if (g_flaresEnabled) {
    for (int32 i = 0; i < g_flareCount; ++i) qRndrDrawLensFlare(i);
  }
  g_flareCount = 0;
}

// The fade shrinks the sprites instead of making them translucent. At width 640 and fade 1, s is
// 20 and the half-sizes are 40, 40, 20 and 60; the last sprite mirrors the light across the
// centre.
void qRndrDrawFlareSprites(const qRndrPoint* entry, float fade) {
  if (entry == nullptr) return;
  const float W = static_cast<float>(qRndrTarget.width), H = static_cast<float>(qRndrTarget.height);
  const float s = fade * W / 32.0f;
  const float cx = W / 2.0f, cy = H / 2.0f;
  const float dx = entry->x - cx, dy = entry->y - cy;
  const RECT clip = {qRndrTarget.clip[0], qRndrTarget.clip[1], qRndrTarget.clip[2], qRndrTarget.clip[3]};
  qRndrDrawSprite(entry->x, entry->y, g_flareTextures[0], 2.0f * s, &clip);
  qRndrDrawSprite(cx + 0.5f * dx, cy + 0.5f * dy, g_flareTextures[1], 2.0f * s, &clip);
  qRndrDrawSprite(cx + 0.1f * dx, cy + 0.1f * dy, g_flareTextures[2], s, &clip);
  qRndrDrawSprite(cx - dx, cy - dy, g_flareTextures[3], 3.0f * s, &clip);
}

// b is half the edge length, so k below is the texture fraction per pixel.
void qRndrDrawSprite(float x, float y, qImgTexture* texture, float b, const RECT* clip) {
  if (!(b >= 1.0f) || texture == nullptr) return;
  float left = x - b, top = y - b, right = x + b, bottom = y + b;
  const float bl = clip != nullptr ? static_cast<float>(clip->left) : 0.0f;
  const float bt = clip != nullptr ? static_cast<float>(clip->top) : 0.0f;
  const float br = clip != nullptr ? static_cast<float>(clip->right) : static_cast<float>(qRndrTarget.width);
  const float bb =
      clip != nullptr ? static_cast<float>(clip->bottom) : static_cast<float>(qRndrTarget.height);
  // Ensures at least one pixel between opposite edges after clipping, and rejects NaN positions.
  if (!(left <= br - 2.0f) || !(top <= bb - 2.0f) || !(right >= bl + 1.0f) || !(bottom >= bt + 1.0f)) return;
  const float k = 0.5f / b;
  float uLeft = 0.0f, vTop = 1.0f, uRight = 1.0f, vBottom = 0.0f;
  // Clipping moves the texture coordinate along with the edge, so the image is cut, not squeezed.
  // With x = 10, b = 20 and bl = 0, left is -10, k is 0.025 and uLeft becomes 0.25.
  if (left < bl) {
    uLeft = (bl - left) * k;
    left = bl;
  }
  if (top < bt) {
    vTop = 1.0f - (bt - top) * k;
    top = bt;
  }
  if (right > br - 1.0f) {
    uRight = 1.0f - (right + 1.0f - br) * k;
    right = br - 1.0f;
  }
  if (bottom > bb - 1.0f) {
    vBottom = (bottom + 1.0f - bb) * k;
    bottom = bb - 1.0f;
  }
  // Corners run bottom right, top right, top left, bottom left. The four arrays must keep the same
  // order, and the software path takes its plane and mapping from the first three.
  const float xs[4] = {right, right, left, left};
  const float ys[4] = {bottom, top, top, bottom};
  const float us[4] = {uRight, uRight, uLeft, uLeft};
  const float vs[4] = {vBottom, vTop, vTop, vBottom};

  if (qVidHardware != 0) {
    if (qVidOps.prim.drawTexturedPoly == nullptr) return;
    qVidScreenVertex v[4];
    qVidTexCoord uv[4];
    for (int i = 0; i < 4; ++i) {
      v[i] = {xs[i], ys[i], 0.5f};
      uv[i] = {us[i], vs[i]};
    }
    qVidOps.prim.drawTexturedPoly(v, uv, 4, texture->device, 16, 1.0f, 0);
    return;
  }
  // In front of the whole scene; the sprite is flat at one depth, so its screen-space texture
  // gradients are exact and no view-space points are needed.
  qRndrVertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {xs[i], ys[i], 10.0f};
  const qRndrDepthPlane plane = {{v[0], v[1], v[2]}};
  const qRndrTexMap map = {{{us[0], vs[0]}, {us[1], vs[1]}, {us[2], vs[2]}}};
  qRndrDrawTexturedPoly(v, nullptr, &plane, &map, 4, texture, 1.0f, 0);
}
