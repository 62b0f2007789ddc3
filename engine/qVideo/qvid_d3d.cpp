// The 3D device back end: device set-up at mode set, device textures from images, fog, the
// screen-space primitives of the hardware path with their deferred overwrite and transparent
// lists, the clear rectangles of the screen effects, scenes and the flip present. States go to
// the device through a cache of the last value sent, so the device sees each change once.
// Vertices are stored in reverse order (the caller's last vertex first); rhw is the caller's z.
#include <algorithm>
#include <cmath>
#include <vector>

#include "qError/qerror.h"
#include "qImage/qimage.h"
#include "qVideo/qvid_internal.h"

namespace {

using plat::Vid3DState;
constexpr const char* kSource = "qvid_ddd3d";
// A macro, so that __LINE__ is the line of the call that failed.
#define QVID_D3D_REPORT(code) qVidReportError((code), kSource, __LINE__)

// Sizes g_stage and the vertex array of both list entries, so acceptCount must turn away longer
// polygons before anything is staged.
constexpr int32 kMaxVertices = plat::kVid3DMaxFan;

// Tells flushOverwrite which states to set when it replays a queued polygon. The three untextured
// opaque kinds share one branch there, and the two lit textured kinds fall to its default branch,
// which is also where a new kind would land unless it gets a case of its own.
enum Kind : int32 {
  kTranslucent = 0,
  kFlat,
  kVertexColour,
  kLitFlat,
  kTextured,
  kLitTextured,
  kVertexLitTextured
};

// Owns a copy of its vertices, because g_stage is overwritten by the next polygon. The texture is
// only borrowed and is read at the flush, so it has to stay allocated until then.
struct OverwritePoly {
  int32 kind;
  int32 count;
  qVidTexture* texture;
  int32 priority;
  qVidTLVertex vertices[kMaxVertices];
};

struct TransparentPoly {
  int32 count;
  qVidTexture* texture;
  int32 priority;
  qVidTLVertex vertices[kMaxVertices];
};

// Entries at or past the count are leftovers from earlier use. A flush, a device creation or a
// release empties a list by setting its count to zero.
OverwritePoly g_overwrite[QVID_MAX_OVERWRITE_POLYS];
int32 g_overwriteCount = 0;
TransparentPoly g_transparent[QVID_MAX_TRANSPARENT_POLYS];
int32 g_transparentCount = 0;
// Four corners to a rectangle. Specular, z and rhw are filled in ahead for the whole array, so
// qVidAddClearRect writes just position and colour.
qVidTLVertex g_clear[QVID_MAX_CLEAR_RECTS * 4];
int32 g_clearCount = 0;
qVidTLVertex g_stage[kMaxVertices];  // every immediate draw builds its vertices here

// Records stay here after the device is released, with their device parts nulled, so pointers held
// by callers remain valid until freeTexture.
std::vector<qVidTexture*> g_textures;  // every record not yet freed
qVidTexture* g_default = nullptr;      // the device's default texture

// ---- Render-state cache ---------------------------------------------------------------------
enum Cached : int32 {
  kHandle,
  kShade,
  kBlend,
  kAddressU,
  kAddressV,
  kAlphaBlend,
  kZWrite,
  kFogEnable,
  // Must stay behind the slots that kCachedState covers: it is a light state with no entry in that
  // table, and cachedFogMode sends it instead of cached().
  kFogMode,
  kCachedCount
};
// Indexed by the Cached slots, so the order here must match the enum entry for entry.
constexpr Vid3DState kCachedState[] = {
    Vid3DState::kTextureHandle, Vid3DState::kShadeMode,  Vid3DState::kTextureBlend, Vid3DState::kAddressU,
    Vid3DState::kAddressV,      Vid3DState::kAlphaBlend, Vid3DState::kZWrite,       Vid3DState::kFogEnable};
constexpr u32 kUnknown = 0xFFFFFFFFu;  // never sent yet: the next value goes out
u32 g_cache[kCachedCount];
// NaN compares unequal to everything, so the first start and end given always go out.
float g_fogStart = NAN, g_fogEnd = NAN;

plat::Vid3DDevice* device() { return qVidState.d3d; }

// A new device knows nothing of the values sent to the last one. Without this reset, a value equal
// to the old one would be held back and the new device would keep its own default.
void resetCache() {
  std::fill(std::begin(g_cache), std::end(g_cache), kUnknown);
  g_fogStart = g_fogEnd = NAN;
}

// Goes straight to the device and leaves the cache alone. For a state that has a slot, the caller
// must record the value in g_cache itself, as setFog does, or later cached() calls compare with a
// stale value.
void send(Vid3DState state, u32 value) {
  if (!device()) return;
  const int32 r = device()->setState(state, value);
  if (r != 0) QVID_D3D_REPORT(r);
}

void sendLight(plat::Vid3DLightState state, float value) {
  if (!device()) return;
  const int32 r = device()->setLightState(state, value);
  if (r != 0) QVID_D3D_REPORT(r);
}

// Without a device the cache is left untouched, so it does not claim a value that had nowhere to
// go.
void cached(Cached slot, u32 value) {
  if (!device() || g_cache[slot] == value) return;
  g_cache[slot] = value;
  send(kCachedState[slot], value);
}

void cachedFogMode() {
  if (!device() || g_cache[kFogMode] == plat::kVidFogLinear) return;
  g_cache[kFogMode] = plat::kVidFogLinear;
  sendLight(plat::Vid3DLightState::kFogMode, static_cast<float>(plat::kVidFogLinear));
}

// ---- Colours ----------------------------------------------------------------------------------
u32 clampByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  // Values of 255 and above are caught before the cast, which is undefined for floats that do not
  // fit. The cast truncates: 254.9 gives 254, where roundByte gives 255.
  return v >= 255.0f ? 255u : static_cast<u32>(v);
}
u32 roundByte(float v) { return clampByte(std::floor(v + 0.5f)); }

// Channels are clamped one by one, so none can spill into its neighbour.
u32 argb(u32 alpha, float r, float g, float b) {
  return (std::min(alpha, 255u) << 24) | (clampByte(r) << 16) | (clampByte(g) << 8) | clampByte(b);
}

// A display pixel as 0x00RRGGBB with 8-bit channels whose low bits are zero.
u32 deviceColour(u16 c) {
  // Undoes qVidPackRGB, so red and green move right and blue moves left. With 5, 6 and 5 bits,
  // 0xF81F gives red 0xF800 >> 8 = 0xF8, green 0 and blue 0x1F << 3 = 0xF8, which makes
  // 0x00F800F8.
  const qVidPixelFormat& f = qVidState.display;
  auto right = [](u32 v, int32 s) { return s < 0 || s > 24 ? 0u : v >> s; };
  auto left = [](u32 v, int32 s) { return s < 0 || s > 24 ? 0u : v << s; };
  const u32 r = right(c & f.redMask, f.redShift) & 0xFF;
  const u32 g = right(c & f.greenMask, f.greenShift) & 0xFF;
  const u32 b = left(c & f.blueMask, f.blueShift) & 0xFF;
  return (r << 16) | (g << 8) | b;
}

// Truncates, so an opacity of 0.5 becomes 127.
u32 alphaOf(float opacity) { return opacity >= 1.0f ? 255u : clampByte(opacity * 255.0f); }
// The top byte of specular carries the fog factor, where 255 means no fog. An amount of 0 gives
// 0xFF000000, 0.25 gives 191 in the top byte and 1 gives 0, which is full fog.
u32 fogSpecular(float amount) { return roundByte((1.0f - amount) * 255.0f) << 24; }
u32 packFogColour(const float* rgb) {
  return (roundByte(rgb[0]) << 16) | (roundByte(rgb[1]) << 8) | roundByte(rgb[2]);
}

// Colour of a lit vertex: base plus coloured light, scaled down when the light's largest channel
// overflows.
u32 litColour(u32 alpha, const float* base, const float* a, int32 j) {
  // Light this weak would shift a channel by about one step at most, so it is dropped. drawLitPoly
  // tests the same threshold to choose its own path; keep the two equal.
  if (!a || a[j] <= 1.0f / 255.0f) return argb(alpha, base[0], base[1], base[2]);
  float c[3];
  for (int32 k = 0; k < 3; ++k) c[k] = base[k] + a[j] * qVidState.lightFogColor[k];
  // Keeps the index inside c whatever the shared state holds.
  const int32 ch = std::clamp(qVidState.lightFogChannel, 0, 2);
  // All three channels are scaled by one factor, which keeps the hue. A base of 210 with light 0.5
  // of colour 180, 100, 0 gives 300, 260, 210; the factor is 0.85 and the result 255, 221, 178.
  // Only the chosen channel is tested, so an excess in another one is left to the clamp in argb.
  if (c[ch] > 255.0f) {
    const float scale = 255.0f / c[ch];
    for (float& v : c) v *= scale;
  }
  return argb(alpha, c[0], c[1], c[2]);
}

// ---- Staging and lists ----------------------------------------------------------------------
bool acceptCount(const void* vertices, int32 count) {
  if (vertices && count >= 3 && count <= kMaxVertices) return true;
  qErrPrintf(QERR_ERROR, kSource, __LINE__, "Polygon of %d vertices refused", count);
  return false;
}

// Stored vertex i is the caller's vertex count - 1 - i.
void stage(const qVidScreenVertex* v, const qVidTexCoord* uv, int32 count) {
  for (int32 i = 0; i < count; ++i) {
    const int32 j = count - 1 - i;
    qVidTLVertex& t = g_stage[i];
    t.x = v[j].x;
    t.y = v[j].y;
    t.z = v[j].z;
    t.rhw = v[j].z;
    t.colour = 0;
    t.specular = 0xFF000000u;
    t.tu = uv ? uv[j].u : 0.0f;
    t.tv = uv ? uv[j].v : 0.0f;
  }
}

// Appends the staged polygon, so the list keeps the order of submission. When the list is full the
// polygon is dropped and reported; verb only changes the wording of that message.
void queueOverwrite(Kind kind, qVidTexture* texture, int32 count, int32 priority, const char* verb) {
  if (g_overwriteCount >= QVID_MAX_OVERWRITE_POLYS) {
    qErrPrintf(QERR_ERROR, kSource, __LINE__, "Not enough QVID_MAX_OVERWRITE_POLYS: %s %d", verb,
               g_overwriteCount);
    return;
  }
  OverwritePoly& p = g_overwrite[g_overwriteCount++];
  p.kind = kind;
  p.count = count;
  p.texture = texture;
  p.priority = priority;
  std::copy(g_stage, g_stage + count, p.vertices);
}

// Works like queueOverwrite, but stores no kind, because all entries of this list are drawn with
// the same states.
void queueTransparent(qVidTexture* texture, int32 count, int32 priority) {
  if (g_transparentCount >= QVID_MAX_TRANSPARENT_POLYS) {
    qErrPrintf(QERR_ERROR, kSource, __LINE__, "Not enough MAX_TRANSPARENT_POLYS: need %d",
               g_transparentCount);
    return;
  }
  TransparentPoly& p = g_transparent[g_transparentCount++];
  p.count = count;
  p.texture = texture;
  p.priority = priority;
  std::copy(g_stage, g_stage + count, p.vertices);
}

void queueTranslucent(qVidTexture* texture, int32 count, int32 priority, int32 overwrite) {
  // An overwriting translucent polygon joins the opaque overwrite ones so that it keeps its place
  // among them. In the transparent list it would be sorted by depth and tested against the depth
  // buffer.
  if (overwrite) {
    queueOverwrite(kTranslucent, texture, count, priority, "need");
  } else {
    queueTransparent(texture, count, priority);
  }
}

void fan(const qVidTLVertex* v, int32 count) {
  if (!device()) return;
  const int32 r = device()->drawFan(v, count);
  if (r != 0) QVID_D3D_REPORT(r);
}

// A textured primitive without a device texture draws with the default texture.
qVidTexture* orDefault(qVidTexture* texture) { return texture ? texture : qVidState.defaultTexture; }

// Sets no shade mode, so callers choose that themselves. Going through the cache makes a run of
// polygons with one texture cost no repeated state changes.
void selectTexture(const qVidTexture* t, u32 blend) {
  cached(kHandle, t->handle);
  cached(kBlend, blend);
  cached(kAddressU, static_cast<u32>(t->addressU));
  cached(kAddressV, static_cast<u32>(t->addressV));
}

// A translucent entry: its texture's own blend when that is modulate-alpha or the polygon is
// opaque after all, else modulate-alpha.
void drawTranslucent(const qVidTLVertex* v, int32 count, const qVidTexture* t) {
  if (t) {
    // One vertex speaks for the polygon, since the primitives give all its vertices the same
    // alpha.
    const bool own = t->blend == QVID_BLEND_MODULATE_ALPHA || (v[0].colour >> 24) == 0xFF;
    selectTexture(t, own ? static_cast<u32>(t->blend) : static_cast<u32>(QVID_BLEND_MODULATE_ALPHA));
  } else {
    cached(kHandle, 0);
  }
  fan(v, count);
}

// Relies on alpha blending being off and depth writes on, which is how the flushes leave them.
void drawUntexturedNow(int32 count) {
  cached(kHandle, 0);
  cached(kShade, plat::kVidShadeFlat);
  fan(g_stage, count);
}

// The lit callers pass modulate in place of the texture's own blend, because a decal blend would
// ignore the light stored in the vertex colours. A null texture arrives here only when there is no
// default texture either, and then the polygon is drawn untextured.
void drawTexturedNow(const qVidTexture* t, u32 shade, u32 blend, int32 count) {
  if (!t) {
    cached(kHandle, 0);
    cached(kShade, shade);
  } else {
    cached(kHandle, t->handle);
    cached(kShade, shade);
    cached(kBlend, blend);
    cached(kAddressU, static_cast<u32>(t->addressU));
    cached(kAddressV, static_cast<u32>(t->addressV));
  }
  fan(g_stage, count);
}

// A masked texture counts as opaque, since its pixels are either drawn or skipped. One with an
// alpha map is translucent even at full opacity and goes to a list.
bool isOpaqueTexture(const qVidTexture* t, float opacity) {
  return opacity >= 1.0f && !(t && t->blend == QVID_BLEND_MODULATE_ALPHA);
}

// ---- Primitives -------------------------------------------------------------------------------
void drawFlatPoly(const qVidScreenVertex* v, u16 colour, int32 alpha, int32 count, int32 priority,
                  int32 overwrite) {
  if (!acceptCount(v, count)) return;
  stage(v, nullptr, count);
  // Clamped before the shift, as the bits of a negative or larger value would be wrong in the top
  // byte: 300 becomes 255 and -5 becomes 0.
  const u32 a = static_cast<u32>(std::clamp(alpha, 0, 255));
  const u32 c = (a << 24) | deviceColour(colour);
  for (int32 i = 0; i < count; ++i) g_stage[i].colour = c;
  if (alpha >= 255) {
    if (overwrite) {
      queueOverwrite(kFlat, nullptr, count, priority, "needs");
    } else {
      drawUntexturedNow(count);
    }
  } else {
    queueTranslucent(nullptr, count, priority, overwrite);
  }
}

void drawVertexColourPoly(const qVidScreenVertex* v, const u16* colours, int32 alpha, int32 count,
                          int32 priority, int32 overwrite) {
  if (!acceptCount(v, count) || !colours) return;
  stage(v, nullptr, count);
  const u32 a = static_cast<u32>(std::clamp(alpha, 0, 255));
  for (int32 i = 0; i < count; ++i) g_stage[i].colour = (a << 24) | deviceColour(colours[count - 1 - i]);
  if (alpha >= 255) {
    if (overwrite) {
      queueOverwrite(kVertexColour, nullptr, count, priority, "need");
    } else {
      drawUntexturedNow(count);
    }
  } else {
    queueTranslucent(nullptr, count, priority, overwrite);
  }
}

// Takes its colour from material, on the 0 to 255 scale, and ignores the packed pixel. Of b only
// the first element is used, and it darkens the whole polygon; a adds coloured light and c sets
// the fog, both per vertex. Each of the three may be null.
void drawLitPoly(const qVidScreenVertex* v, u16, const float* material, const float* b, const float* a,
                 const float* c, int32 alpha, int32 count, int32 priority, int32 overwrite) {
  if (!acceptCount(v, count) || !material) return;
  stage(v, nullptr, count);
  // A darkness of 0.25 leaves 0.75 of the material, so a channel of 200 becomes 150.
  const float s = 1.0f - (b ? b[0] : 0.0f);
  const u32 alphaByte = alpha >= 255 ? 255u : static_cast<u32>(std::max(alpha, 0));
  for (int32 i = 0; i < count; ++i) {
    const int32 j = count - 1 - i;
    const bool plain = !a || a[j] <= 1.0f / 255.0f;
    if (plain) {
      // This path rounds while litColour truncates, so 127.5 becomes 128 here and 127 there.
      g_stage[i].colour = (alphaByte << 24) | (roundByte(material[0] * s) << 16) |
                          (roundByte(material[1] * s) << 8) | roundByte(material[2] * s);
    } else {
      const float base[3] = {material[0] * s, material[1] * s, material[2] * s};
      g_stage[i].colour = litColour(alphaByte, base, a, j);
    }
    if (c) g_stage[i].specular = fogSpecular(c[j]);
  }
  if (alpha >= 255) {
    if (overwrite) {
      queueOverwrite(kLitFlat, nullptr, count, priority, "need");
    } else {
      drawUntexturedNow(count);
    }
  } else {
    queueTranslucent(nullptr, count, priority, overwrite);
  }
}

void drawTexturedPoly(const qVidScreenVertex* v, const qVidTexCoord* uv, int32 count, qVidTexture* texture,
                      int32 priority, float opacity, int32 overwrite) {
  if (!acceptCount(v, count) || !uv) return;
  qVidTexture* t = orDefault(texture);
  stage(v, uv, count);
  const bool opaque = isOpaqueTexture(t, opacity);
  // White leaves the texture's colours as they are, and only the alpha varies: an opacity of 0.5
  // gives 0x7FFFFFFF.
  const u32 c = opaque ? 0xFFFFFFFFu : (alphaOf(opacity) << 24) | 0x00FFFFFFu;
  for (int32 i = 0; i < count; ++i) g_stage[i].colour = c;
  if (opaque) {
    if (overwrite) {
      queueOverwrite(kTextured, t, count, priority, "need");
    } else {
      drawTexturedNow(t, plat::kVidShadeFlat, t ? static_cast<u32>(t->blend) : 0u, count);
    }
  } else {
    queueTranslucent(t, count, priority, overwrite);
  }
}

// Shared body of the two lit textured calls. The kind decides whether the darkness in b is read
// per vertex or from its first element for the whole polygon, and it is also stored with an
// overwrite entry.
void drawLitTextured(Kind kind, const qVidScreenVertex* v, const qVidTexCoord* uv, const float* b,
                     const float* a, const float* c, int32 count, qVidTexture* texture, int32 priority,
                     float opacity, int32 overwrite) {
  if (!acceptCount(v, count) || !uv) return;
  qVidTexture* t = orDefault(texture);
  stage(v, uv, count);
  const u32 alphaByte = alphaOf(opacity);
  for (int32 i = 0; i < count; ++i) {
    const int32 j = count - 1 - i;
    const float light = b ? (kind == kVertexLitTextured ? b[j] : b[0]) : 0.0f;
    // The light is a grey that the texture is multiplied by: a darkness of 0.25 gives 191.25,
    // stored as 191, and a missing b gives full white.
    const float d = (1.0f - light) * 255.0f;
    const float grey[3] = {d, d, d};
    g_stage[i].colour = litColour(alphaByte, grey, a, j);
    if (c) g_stage[i].specular = fogSpecular(c[j]);
  }
  if (isOpaqueTexture(t, opacity)) {
    if (overwrite) {
      queueOverwrite(kind, t, count, priority, "need");
    } else {
      drawTexturedNow(t, plat::kVidShadeGouraud, QVID_BLEND_MODULATE, count);
    }
  } else {
    queueTranslucent(t, count, priority, overwrite);
  }
}

void drawTexturedPolyLit(const qVidScreenVertex* v, const qVidTexCoord* uv, const float* b, const float* a,
                         const float* c, int32 count, qVidTexture* texture, int32 priority, float opacity,
                         int32 overwrite) {
  drawLitTextured(kLitTextured, v, uv, b, a, c, count, texture, priority, opacity, overwrite);
}

void drawTexturedPolyVertexLit(const qVidScreenVertex* v, const qVidTexCoord* uv, const float* b,
                               const float* a, const float* c, int32 count, qVidTexture* texture,
                               int32 priority, float opacity, int32 overwrite) {
  drawLitTextured(kVertexLitTextured, v, uv, b, a, c, count, texture, priority, opacity, overwrite);
}

// Drawn at once and always opaque, from a local vertex, so g_stage is not touched.
void drawPoint(const qVidScreenVertex* point, u16 colour, int32) {
  if (!point || !device()) return;
  qVidTLVertex p{point->x,    point->y, point->z, point->z, 0xFF000000u | deviceColour(colour),
                 0xFF000000u, 0,        0};
  cached(kHandle, 0);
  cached(kShade, plat::kVidShadeFlat);
  const int32 r = device()->drawPoints(&p, 1);
  if (r != 0) QVID_D3D_REPORT(r);
}

void flushTransparent() {
  if (g_transparentCount == 0) return;
  // The depth test stays on, so nearer opaque surfaces still hide these polygons. Depth writes are
  // off so that one translucent polygon cannot block another behind or level with it.
  cached(kShade, plat::kVidShadeGouraud);
  cached(kAlphaBlend, 1);
  cached(kZWrite, 0);
  // Last submitted first, then farthest (smallest z) first; equal depths keep that order.
  int32 order[QVID_MAX_TRANSPARENT_POLYS];
  // Sorts indices, not the large entries themselves. With depths 0.5, 0.2 and 0.5 the order starts
  // as 2, 1, 0 and ends as 1, 2, 0. The sort must be stable to keep equal depths in reverse order
  // of submission. The depth compared is that of stored vertex 0, the caller's last.
  for (int32 i = 0; i < g_transparentCount; ++i) order[i] = g_transparentCount - 1 - i;
  std::stable_sort(order, order + g_transparentCount, [](int32 l, int32 r) {
    return g_transparent[l].vertices[0].z < g_transparent[r].vertices[0].z;
  });
  for (int32 i = 0; i < g_transparentCount; ++i) {
    const TransparentPoly& p = g_transparent[order[i]];
    drawTranslucent(p.vertices, p.count, p.texture);
  }
  // Back to the states that the immediate opaque draws depend on.
  cached(kAlphaBlend, 0);
  cached(kZWrite, 1);
  g_transparentCount = 0;
}

void flushOverwrite() {
  // With the depth test always passing, these polygons cover what is already there whatever their
  // depth, and each covers the ones queued before it. The normal test has to be put back after the
  // loop, or later polygons would ignore depth as well.
  send(Vid3DState::kZFunc, plat::kVidCmpAlways);
  for (int32 i = 0; i < g_overwriteCount; ++i) {
    const OverwritePoly& p = g_overwrite[i];
    switch (p.kind) {
      case kTranslucent:
        // Blending is switched on and off around each translucent entry, because the next one in
        // the list may be opaque.
        cached(kShade, plat::kVidShadeGouraud);
        cached(kAlphaBlend, 1);
        cached(kZWrite, 0);
        drawTranslucent(p.vertices, p.count, p.texture);
        cached(kAlphaBlend, 0);
        cached(kZWrite, 1);
        break;
      // The colours were worked out when the polygon was queued, so these kinds need the same
      // states now.
      case kFlat:
      case kVertexColour:
      case kLitFlat:
        cached(kHandle, 0);
        cached(kShade, plat::kVidShadeFlat);
        fan(p.vertices, p.count);
        break;
      case kTextured:
        cached(kShade, plat::kVidShadeFlat);
        if (p.texture) {
          selectTexture(p.texture, static_cast<u32>(p.texture->blend));
        } else {
          cached(kHandle, 0);
        }
        fan(p.vertices, p.count);
        break;
      default:
        cached(kShade, plat::kVidShadeGouraud);
        if (p.texture) {
          selectTexture(p.texture, QVID_BLEND_MODULATE);
        } else {
          cached(kHandle, 0);
        }
        fan(p.vertices, p.count);
        break;
    }
  }
  send(Vid3DState::kZFunc, plat::kVidCmpGreaterEqual);
  g_overwriteCount = 0;
}

// Blends the queued rectangles over the picture in the order they were added. The depth test is
// opened for them and depth writes are off, so they cover everything but leave the depth buffer as
// it was. An empty list sends nothing.
void flushClearRects() {
  if (g_clearCount > 0) {
    cached(kShade, plat::kVidShadeGouraud);
    cached(kAlphaBlend, 1);
    cached(kZWrite, 0);
    cached(kHandle, 0);
    send(Vid3DState::kZFunc, plat::kVidCmpAlways);
    for (int32 i = 0; i < g_clearCount; ++i) fan(&g_clear[i * 4], 4);
    g_clearCount = 0;
    send(Vid3DState::kZFunc, plat::kVidCmpGreaterEqual);
    cached(kAlphaBlend, 0);
    cached(kZWrite, 1);
  }
}

// ---- Fog --------------------------------------------------------------------------------------
void setFogEnable(int32 on) {
  cached(kFogEnable, static_cast<u32>(on));
  // Sent with both on and off; after the first time the cache holds it back.
  cachedFogMode();
}

void setFogStart(float start) {
  if (!device() || start == g_fogStart) return;
  g_fogStart = start;
  sendLight(plat::Vid3DLightState::kFogStart, start);
}

void setFogEnd(float end) {
  if (!device() || end == g_fogEnd) return;
  g_fogEnd = end;
  sendLight(plat::Vid3DLightState::kFogEnd, end);
}

// Sends the whole fog set-up. The cache learns what was sent, so a later setFogEnable(0) or a
// change back to an earlier start or end still reaches the device.
void setFog(float start, float end) {
  if (!device()) return;
  send(Vid3DState::kFogEnable, 1);
  // qVidD3DSetFogColor writes the same device state from deviceFogColor, so whichever of the two
  // ran last decides the colour.
  send(Vid3DState::kFogColor, packFogColour(qVidState.fogColor));
  sendLight(plat::Vid3DLightState::kFogMode, static_cast<float>(plat::kVidFogLinear));
  sendLight(plat::Vid3DLightState::kFogStart, start);
  sendLight(plat::Vid3DLightState::kFogEnd, end);
  g_cache[kFogEnable] = 1;
  g_cache[kFogMode] = plat::kVidFogLinear;
  g_fogStart = start;
  g_fogEnd = end;
}

// ---- Textures -----------------------------------------------------------------------------------
const plat::VidDeviceDesc& driverDesc() {
  // Stands in when no driver is chosen, with a texture limit of 256 by 256. It is static because
  // the function returns a reference to it.
  static const plat::VidDeviceDesc kNone = [] {
    plat::VidDeviceDesc d;
    d.maxTextureWidth = d.maxTextureHeight = 256;
    return d;
  }();
  return qVidState.driver ? qVidState.driver->hardwareDesc : kNone;
}

// Fills the source with the image's pixels in the source's format.
void upload(plat::Vid3DSource* source, const qImgImage* image) {
  plat::VidSurfaceDesc d;
  if (device()->lockSource(source, &d) != plat::kVidOk) return;
  const u16* in = static_cast<const u16*>(image->pixels);
  const int32 w = source->width, h = source->height;
  // The image's pitch counts pixels, and zero or less means tightly packed rows. The locked
  // surface's pitch counts bytes, hence the division by 2 below.
  const int32 pitch = image->pitch > 0 ? image->pitch : w;
  // Six green bits mean the image is read as 5-6-5; otherwise it is read as 5-5-5.
  const bool six = qVidState.display.greenBits == 6;
  for (int32 y = 0; y < h; ++y) {
    const u16* row = in + static_cast<size_t>(y) * pitch;
    u16* out = d.pixels + static_cast<size_t>(y) * (d.pitch / 2);
    switch (source->format) {
      case plat::Vid3DFormat::kDisplay:
        std::copy(row, row + w, out);
        break;
      case plat::Vid3DFormat::k4444:
        for (int32 x = 0; x < w; ++x) {
          const u32 p = row[x];
          // The alpha map has one byte per pixel in rows of exactly w, whatever the pitch of the
          // pixels. Without a map the pixel is opaque.
          const u32 map = image->alphaMap ? image->alphaMap[static_cast<size_t>(y) * w + x] : 0xFF;
          // Keeps the top four bits of each channel. The 5-6-5 pixel 0xFFFF with a map value of
          // 0x80 gives 0x8000, 0x0F00, 0x00F0 and 0x000F, together 0x8FFF.
          const u32 rg =
              six ? ((p & 0xF000) >> 4) | ((p & 0x0780) >> 3) : ((p & 0x7800) >> 3) | ((p & 0x03C0) >> 2);
          out[x] = static_cast<u16>(((map >> 4) << 12) | rg | ((p >> 1) & 0x000F));
        }
        break;
      case plat::Vid3DFormat::k1555:
        for (int32 x = 0; x < w; ++x) {
          const u32 p = row[x];
          // Going from 5-6-5 drops the lowest green bit so that green fits in five bits.
          const u32 colour = six ? ((p & 0xF800) >> 1) | ((p & 0x07C0) >> 1) | (p & 0x001F) : p & 0x7FFF;
          // The pixel value 0 is the transparent one. The test uses the source pixel, not the
          // converted colour, so 0x0020, which loses its only bit above, still comes out as opaque
          // black, 0x8000.
          out[x] = static_cast<u16>(colour | (p != 0 ? 0x8000u : 0u));
        }
        break;
    }
  }
  device()->unlockSource(source);
}

// Logs why a texture was turned down and hands back the default one. The format must take a string
// and two integers, in that order.
qVidTexture* refuse(const char* format, const char* name, int32 w, int32 h) {
  qErrPrintf(QERR_WARNING, kSource, __LINE__, format, name ? name : "", w, h);
  return qVidState.defaultTexture;
}

// Checks the image against the driver's limits, then builds a source, fills it and loads it into a
// device texture. A record is made only after all of that worked. On failure the caller gets the
// shared default texture, which freeTexture leaves alone, so the result can be freed in the same
// way in both cases.
qVidTexture* createTexture(const char* name, qImgImage* image, int32 alpha, int32 clampU, int32 clampV) {
  const bool isDefault = !name && image == qVidDefaultImage();
  // Asking for the default again gives the existing record as long as it still has its device
  // texture.
  if (isDefault && g_default && g_default->surface) return g_default;
  if (!device() || !image) return qVidState.defaultTexture;
  int32 w = image->width, h = image->height;
  const plat::VidDeviceDesc& desc = driverDesc();
  if (w > desc.maxTextureWidth || h > desc.maxTextureHeight) {
    return refuse("Texture [%s] dimensions [%d x %d] are too large.  Using default texture.", name, w, h);
  }
  if ((desc.textureCaps & plat::kVidTexCapsPow2) && (qVidFloorPow2(w) != w || qVidFloorPow2(h) != h)) {
    return refuse("Texture [%s] dimensions [%d x %d] are not power of 2.Using default texture.", name, w, h);
  }
  // One side may be at most eight times the other: 256 by 32 passes and 256 by 16 is refused.
  if (w > 8 * h || h > 8 * w) {
    return refuse("Texture [%s] dimensions [%d x %d] have bad aspect ratio.Using default texture.", name, w,
                  h);
  }
  if ((desc.textureCaps & plat::kVidTexCapsSquareOnly) && w != h && image->paletteSize == 0) {
    // Picks a square of about the same area, rounded down to a power of two: 256 by 64 has the
    // root 128 and becomes 128 by 128. The caller's own image is resampled, and w and h must
    // follow it because the source is created from them. Images with a palette skip this and are
    // refused below.
    const int32 side = qVidFloorPow2(static_cast<int32>(std::sqrt(static_cast<double>(w) * h)));
    if (qImgResampleSquare(image, side) != 0) {
      qErrPrintf(QERR_ERROR, kSource, __LINE__, "Texture [%s] cannot be made square.  Using default texture.",
                 name ? name : "");
      return qVidState.defaultTexture;
    }
    w = h = side;
  }
  if (image->paletteSize > 0) {
    qErrPrintf(QERR_WARNING, kSource, __LINE__, "Texture [%s] Palettes not supported  Using default texture.",
               name ? name : "");
    return qVidState.defaultTexture;
  }
  if (w <= 0 || h <= 0 || !image->pixels || !(image->flags & QIMG_FLAG_16BIT)) {
    qErrPrintf(QERR_ERROR, kSource, __LINE__, "Texture [%s] has no 16-bit pixels.  Using default texture.",
               name ? name : "");
    return qVidState.defaultTexture;
  }
  // Without alpha the pixels are copied as they are. Alpha with a map needs four bits of it per
  // pixel and a modulating blend; alpha without a map needs just the one bit that marks pixel 0 as
  // transparent.
  plat::Vid3DFormat format = plat::Vid3DFormat::kDisplay;
  int32 blend = QVID_BLEND_DECAL;
  if (alpha && image->alphaMap) {
    format = plat::Vid3DFormat::k4444;
    blend = QVID_BLEND_MODULATE_ALPHA;
  } else if (alpha) {
    format = plat::Vid3DFormat::k1555;
    blend = QVID_BLEND_DECAL_MASK;
  }
  // The source is kept beside the device texture, because lockTexture and reloadTexture work on
  // it. Each failure from here on must release what was made so far.
  plat::Vid3DSource* source = device()->createSource(w, h, format);
  if (!source) {
    QVID_D3D_REPORT(plat::kVidErrOutOfMemory);
    return qVidState.defaultTexture;
  }
  upload(source, image);
  plat::Vid3DTexture* surface = device()->createTexture(w, h, format);
  if (!surface) {
    QVID_D3D_REPORT(plat::vidErrorCode("D3DERR_TEXTURE_CREATE_FAILED"));
    device()->releaseSource(source);
    return qVidState.defaultTexture;
  }
  const int32 r = device()->loadTexture(surface, source);
  if (r != plat::kVidOk) {
    QVID_D3D_REPORT(r);
    device()->releaseTexture(surface);
    device()->releaseSource(source);
    return qVidState.defaultTexture;
  }
  auto* t = new qVidTexture{};
  t->source = source;
  t->surface = surface;
  t->handle = surface->handle;
  t->blend = blend;
  t->addressU = clampU ? QVID_ADDRESS_CLAMP : QVID_ADDRESS_WRAP;
  t->addressV = clampV ? QVID_ADDRESS_CLAMP : QVID_ADDRESS_WRAP;
  g_textures.push_back(t);
  if (isDefault) g_default = t;
  return t;
}

// Gives access to the source, not to the device texture, so changes show only after reloadTexture.
// The outputs are cleared first, so a failed call leaves null and 0. The pitch is in bytes. A
// return of 1 must be matched by unlockTexture.
int32 lockTexture(qVidTexture* texture, u16** pixels, int32* pitch) {
  if (pixels) *pixels = nullptr;
  if (pitch) *pitch = 0;
  if (!texture || !texture->source || !device()) return 0;
  plat::VidSurfaceDesc d;
  const int32 r = device()->lockSource(texture->source, &d);
  if (r != plat::kVidOk) {
    QVID_D3D_REPORT(r);
    return 0;
  }
  if (pixels) *pixels = d.pixels;
  if (pitch) *pitch = d.pitch;
  return 1;
}

int32 unlockTexture(qVidTexture* texture) {
  if (!texture || !texture->source || !device()) return 0;
  const int32 r = device()->unlockSource(texture->source);
  if (r != plat::kVidOk) {
    QVID_D3D_REPORT(r);
    return 0;
  }
  return 1;
}

// Drawing goes on from the device texture, but locking and reloading the texture do nothing from
// then on.
void releaseTextureSource(qVidTexture* texture) {
  if (!texture || !texture->source || !device()) return;
  device()->releaseSource(texture->source);
  texture->source = nullptr;
}

// With a null image it sends the source again, which is how edits made through lockTexture reach
// the device. The rectangle is ignored and the whole texture is loaded. An image that does not
// match is reported, and the source is sent as it stood.
void reloadTexture(qVidTexture* texture, const RECT*, qImgImage* image) {
  if (!texture || !texture->source || !device()) return;
  if (image) {
    if (image->width == texture->source->width && image->height == texture->source->height && image->pixels &&
        image->paletteSize == 0) {
      upload(texture->source, image);
    } else {
      qErrPrintf(QERR_ERROR, kSource, __LINE__,
                 "Texture reload from an image of another size or kind refused");
    }
  }
  const int32 r = device()->loadTexture(texture->surface, texture->source);
  if (r != plat::kVidOk) QVID_D3D_REPORT(r);
}

// Expects a live record. After qVidD3DRelease its device parts are null, so only the memory is
// freed.
void destroyRecord(qVidTexture* texture) {
  if (device()) {
    if (texture->source) device()->releaseSource(texture->source);
    if (texture->surface) device()->releaseTexture(texture->surface);
  }
  std::erase(g_textures, texture);
  delete texture;
}

void freeTexture(qVidTexture* texture) {
  // The default is shared by every caller whose texture could not be made, so it must outlive
  // them; qVidD3DRelease destroys it.
  if (!texture || texture == g_default || texture == qVidState.defaultTexture) return;
  // Compared by address before anything is read through it, so a pointer that is not on the list
  // is ignored.
  if (std::find(g_textures.begin(), g_textures.end(), texture) == g_textures.end()) return;
  destroyRecord(texture);
}

}  // namespace

// The functions above have internal linkage, and this table is how the rest of the engine reaches
// them. Slots not named here keep what they had.
void qVidD3DFillSlots(qVidOpsBlock* ops) {
  qVidDrawOps& d = ops->draw;
  d.createTexture = createTexture;
  d.lockTexture = lockTexture;
  d.unlockTexture = unlockTexture;
  d.releaseTextureSource = releaseTextureSource;
  d.reloadTexture = reloadTexture;
  d.freeTexture = freeTexture;
  d.setFogEnable = setFogEnable;
  d.setFogStart = setFogStart;
  d.setFogEnd = setFogEnd;
  d.setFog = setFog;
  qVidPrimOps& p = ops->prim;
  p.drawFlatPoly = drawFlatPoly;
  p.drawVertexColourPoly = drawVertexColourPoly;
  p.drawLitPoly = drawLitPoly;
  p.drawTexturedPoly = drawTexturedPoly;
  p.drawTexturedPolyLit = drawTexturedPolyLit;
  p.drawTexturedPolyVertexLit = drawTexturedPolyVertexLit;
  p.drawPoint = drawPoint;
  p.flushTransparent = flushTransparent;
  p.flushOverwrite = flushOverwrite;
  p.flushClearRects = flushClearRects;
}

// Gives the largest power of two not above n, and 0 for n below 1: 100 gives 64. Testing against n
// / 2 keeps the doubling from overflowing for large n.
int32 qVidFloorPow2(int32 n) {
  if (n < 1) return 0;
  int32 p = 1;
  while (p <= n / 2) p *= 2;
  return p;
}

// Replaces any device already there, so the old one is gone even when this fails. It needs the
// display object and the render surface to exist, and returns 0 on success or -1 with no device
// left.
int32 qVidD3DCreateDevice() {
  qVidState.clearScreen = 1;
  qVidD3DRelease();
  plat::VidSurface* target = qVidState.surfaces[QVID_RENDER].surface;
  if (!qVidState.dd || !target) {
    QVID_D3D_REPORT(plat::vidErrorCode("D3DERR_INVALID_DEVICE"));
    return -1;
  }
  // Opened with the 3D driver type but no driver chosen: the device's first driver.
  if (!qVidState.driver && qVidState.device && qVidState.device->driverCount > 0) {
    qVidState.driver = &qVidState.device->drivers[0];
  }
  if (!qVidState.driver) {
    qErrPrintf(QERR_ERROR, kSource, __LINE__, "No 3D driver is selected");
    return -1;
  }
  std::unique_ptr<plat::Vid3DDevice> d = plat::vid3DCreateDevice(qVidState.dd, target);
  if (!d) {
    QVID_D3D_REPORT(plat::vidErrorCode("D3DERR_INVALID_DEVICE"));
    return -1;
  }
  // Ownership passes to qVidState here and ends in qVidD3DRelease. The pointer must be set before
  // any state is sent, because send() and cached() do nothing without it.
  qVidState.d3d = d.release();
  resetCache();
  g_overwriteCount = g_transparentCount = g_clearCount = 0;
  for (qVidTLVertex& v : g_clear) v.specular = 0xFF000000u;
  const qVidSurface& front = qVidState.surfaces[QVID_FRONT];
  int32 r = qVidState.d3d->setViewport(0, 0, front.width, front.height);
  if (r != 0) {
    QVID_D3D_REPORT(r);
    qVidD3DRelease();
    return -1;
  }
  send(Vid3DState::kCullMode, plat::kVidCullNone);
  send(Vid3DState::kZEnable, 1);
  // Larger z is nearer: the depth buffer is cleared to 0 and a pixel passes when its z is at least
  // the stored one.
  send(Vid3DState::kZFunc, plat::kVidCmpGreaterEqual);
  send(Vid3DState::kSpecularEnable, 0);
  cached(kShade, plat::kVidShadeFlat);
  send(Vid3DState::kPerspective, 1);
  send(Vid3DState::kTexMag, plat::kVidFilterLinear);
  send(Vid3DState::kTexMin, plat::kVidFilterLinear);
  // Takes effect only while a flush has blending on. A vertex alpha of 127 then mixes about half
  // of the polygon with half of what lies behind it.
  send(Vid3DState::kSrcBlend, plat::kVidFactorSrcAlpha);
  send(Vid3DState::kDestBlend, plat::kVidFactorInvSrcAlpha);
  qVidState.wireFrame = -1;
  setFogEnable(1);
  qVidSetClearRectDepth(0.99f);
  // Textures made on an earlier device are gone with it; the default comes back at once.
  qVidState.defaultTexture = createTexture(nullptr, qVidDefaultImage(), 0, 0, 0);
  return 0;
}

void qVidD3DRelease() {
  // Done while the device still exists, so that destroyRecord can give back the source and the
  // surface.
  if (g_default) {
    if (qVidState.defaultTexture == g_default) qVidState.defaultTexture = nullptr;
    qVidTexture* t = g_default;
    g_default = nullptr;
    destroyRecord(t);
  }
  // Queued polygons may point to the default texture that was just deleted.
  g_overwriteCount = g_transparentCount = g_clearCount = 0;
  if (!qVidState.d3d) return;
  // Nulled so that a later freeTexture does not hand these to a new device. Handle 0 is the one
  // used for untextured drawing, so a record still in use draws without its texture.
  for (qVidTexture* t : g_textures) {
    t->source = nullptr;
    t->surface = nullptr;
    t->handle = 0;
  }
  delete qVidState.d3d;
  qVidState.d3d = nullptr;
}

// Fills with 0, the farthest depth under the greater-or-equal test. A null rectangle clears the
// whole buffer.
int32 qVidD3DFillDepth(const RECT* rect) {
  if (!device()) return 0;
  plat::VidRect r;
  if (rect) r = plat::VidRect{rect->left, rect->top, rect->right, rect->bottom};
  const int32 result = device()->clearDepth(rect ? &r : nullptr, 0.0f);
  if (result != 0) QVID_D3D_REPORT(result);
  return result;
}

int32 qVidD3DPresent(const RECT*, const RECT*, int32, int32 keep) {
  plat::VidDisplay* dd = qVidState.dd;
  if (!dd || !qVidState.primary) return 0x400;
  // The flip chain's back buffer: the 3D target, or the back buffer in the pixel-doubled modes.
  qVidSurface& flipped = qVidState.surfaces[qVidState.pixelDoubled ? QVID_BACK : QVID_RENDER];
  qVidSurface& render = qVidState.surfaces[QVID_RENDER];
  qVidSurface& back = qVidState.surfaces[QVID_BACK];
  // Tries again after a lost surface has been restored, at most four times; any other error ends
  // the call at once.
  for (int32 attempt = 0; attempt < 4; ++attempt) {
    // With keep set, the back surface is first copied into the render target, unless they are the
    // same surface. A lost surface is not reported here, because the blit to the primary below
    // deals with that.
    if (keep && back.surface && render.surface && back.surface != render.surface) {
      const int32 b = dd->blit(render.surface, nullptr, back.surface, nullptr, false);
      if (b != plat::kVidOk && b != plat::kVidErrSurfaceLost) QVID_D3D_REPORT(b);
    }
    const int32 r = dd->blit(qVidState.primary, nullptr, flipped.surface, nullptr, false);
    if (r == plat::kVidOk) return 0;
    if (r != plat::kVidErrSurfaceLost) {
      QVID_D3D_REPORT(r);
      return QVID_ERR_DISPLAY;
    }
    // If the primary cannot be restored, more attempts are pointless, and the loss is reported
    // below.
    if (dd->restore(qVidState.primary) != plat::kVidOk) break;
    dd->restore(flipped.surface);
    if (keep) {
      dd->restore(render.surface);
      dd->restore(back.surface);
    }
  }
  QVID_D3D_REPORT(plat::kVidErrSurfaceLost);
  return QVID_ERR_DISPLAY;
}

// applyColour stores the colour in deviceFogColor before it calls the display hook, and this reads
// it from there.
int32 qVidD3DSetFogColor() {
  send(Vid3DState::kFogColor, packFogColour(qVidState.deviceFogColor));
  return 0;
}

int32 qVidD3DBeginScene() {
  if (!device()) return QVID_ERR_DISPLAY;
  const int32 r = device()->beginScene();
  if (r != 0) {
    QVID_D3D_REPORT(r);
    return QVID_ERR_DISPLAY;
  }
  // Pending modes are sent once the scene has opened, so they stay pending if it could not.
  // Setting -1 afterwards keeps them from being sent again with every scene.
  if (qVidState.wireFrame == 0 || qVidState.wireFrame == 1) {
    send(Vid3DState::kFillMode, qVidState.wireFrame == 1 ? plat::kVidFillWireframe : plat::kVidFillSolid);
    qVidState.wireFrame = -1;
  }
  if (qVidState.dither != -1) {
    send(Vid3DState::kDither, static_cast<u32>(qVidState.dither));
    qVidState.dither = -1;
  }
  return 0;
}

int32 qVidD3DEndScene() {
  if (!device()) return QVID_ERR_DISPLAY;
  const int32 r = device()->endScene();
  if (r != 0) {
    QVID_D3D_REPORT(r);
    return QVID_ERR_DISPLAY;
  }
  return 0;
}

// Queues a rectangle for flushClearRects. A null rectangle means the whole back buffer, alpha runs
// from 0 to 1, so 0.5 becomes 127, and a rectangle that finds the list full is dropped.
void qVidAddClearRect(u16 colour, const RECT* rect, double alpha) {
  if (g_clearCount >= QVID_MAX_CLEAR_RECTS) return;
  const RECT r = rect ? *rect : RECT{0, 0, qVidGetBackWidth(), qVidGetBackHeight()};
  // The corners run around the rectangle, from top left to top right, bottom right and bottom
  // left, because each group of four is drawn as a fan.
  const float xs[4] = {static_cast<float>(r.left), static_cast<float>(r.right), static_cast<float>(r.right),
                       static_cast<float>(r.left)};
  const float ys[4] = {static_cast<float>(r.top), static_cast<float>(r.top), static_cast<float>(r.bottom),
                       static_cast<float>(r.bottom)};
  const u32 c = (clampByte(static_cast<float>(alpha * 255.0)) << 24) | deviceColour(colour);
  for (int32 k = 0; k < 4; ++k) {
    qVidTLVertex& v = g_clear[g_clearCount * 4 + k];
    v.x = xs[k];
    v.y = ys[k];
    v.colour = c;
  }
  ++g_clearCount;
}

// Changes the whole array, so rectangles already queued move to the new depth too.
void qVidSetClearRectDepth(float depth) {
  for (qVidTLVertex& v : g_clear) v.z = v.rhw = depth;
}

// These counts tell how many entries wait for the next flush.
int32 qVidD3DTransparentCount() { return g_transparentCount; }
int32 qVidD3DOverwriteCount() { return g_overwriteCount; }
int32 qVidD3DClearRectCount() { return g_clearCount; }
