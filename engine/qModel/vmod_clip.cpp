// Polygon clippers of the model draw routines: near/far in view space, the four screen edges
// after projection, and the trivial reject of the mirror copies. Each public clipper is one
// instantiation for its attribute set, so no vertex asks which attributes it carries.

#include <cstring>

#include "qModel/vmod_project.h"

Vec3 vModPolyView[VMOD_POLY_MAX];
Vec3 vModPolyScreen[VMOD_POLY_MAX];
float vModPolyUV[VMOD_POLY_MAX][2];
float vModShadeA[VMOD_POLY_MAX];
float vModShadeB[VMOD_POLY_MAX];
float vModShadeC[VMOD_POLY_MAX];

namespace {

// Attribute sets.
enum : int32 {
  kZ = 1,   // screen depth (view-space clippers always carry the whole position)
  kUV = 2,  // texture u, v
  kA = 4,   // shade A (intensity)
  kBC = 8,  // shades B and C
};

// One pass emits at most one vertex per input vertex plus one per entering crossing; a convex
// polygon gains one vertex a plane, anything else at most half its count again.
constexpr int32 kScratch = VMOD_POLY_MAX * 2;

// A polygon's vertex data: the working arrays, or a scratch set on the stack.
struct PolyRef {
  Vec3* pos;
  float (*uv)[2];
  float* a;
  float* b;
  float* c;
};

struct Scratch {
  Vec3 pos[kScratch];
  float uv[kScratch][2];
  float a[kScratch];
  float b[kScratch];
  float c[kScratch];
  PolyRef Ref() { return PolyRef{pos, uv, a, b, c}; }
};

PolyRef Working(Vec3* pos) { return PolyRef{pos, vModPolyUV, vModShadeA, vModShadeB, vModShadeC}; }

inline float Lerp(float from, float to, float t) { return from + t * (to - from); }

template <int32 kAttr>
inline void CopyVertex(const PolyRef& src, int32 i, const PolyRef& dst, int32 o) {
  dst.pos[o] = src.pos[i];
  if constexpr ((kAttr & kUV) != 0) {
    dst.uv[o][0] = src.uv[i][0];
    dst.uv[o][1] = src.uv[i][1];
  }
  if constexpr ((kAttr & kA) != 0) dst.a[o] = src.a[i];
  if constexpr ((kAttr & kBC) != 0) {
    dst.b[o] = src.b[i];
    dst.c[o] = src.c[i];
  }
}

// The crossing of edge p -> q with the plane coordinate[axis] == bound, placed exactly on it.
// kAllAxes: every position coordinate is interpolated (view space, or screen with depth).
template <int32 kAttr, int32 kAxis, bool kAllAxes>
inline void EmitCrossing(const PolyRef& src, int32 p, int32 q, float bound, const PolyRef& dst, int32 o) {
  const float* a = &src.pos[p].x;
  const float* b = &src.pos[q].x;
  const float t = (bound - a[kAxis]) / (b[kAxis] - a[kAxis]);
  float* out = &dst.pos[o].x;
  for (int32 k = 0; k < 3; k++) {
    if (k == kAxis) {
      out[k] = bound;
    } else if (kAllAxes || k < 2) {
      out[k] = Lerp(a[k], b[k], t);
    } else {
      out[k] = 0.0f;
    }
  }
  if constexpr ((kAttr & kUV) != 0) {
    dst.uv[o][0] = Lerp(src.uv[p][0], src.uv[q][0], t);
    dst.uv[o][1] = Lerp(src.uv[p][1], src.uv[q][1], t);
  }
  if constexpr ((kAttr & kA) != 0) dst.a[o] = Lerp(src.a[p], src.a[q], t);
  if constexpr ((kAttr & kBC) != 0) {
    dst.b[o] = Lerp(src.b[p], src.b[q], t);
    dst.c[o] = Lerp(src.c[p], src.c[q], t);
  }
}

// One edge walk against one plane, from the edge (last, first) on: returns the output count.
// kLower: inside is coordinate >= bound; otherwise coordinate < bound.
template <int32 kAttr, int32 kAxis, bool kLower, bool kAllAxes>
int32 ClipPass(const PolyRef& src, int32 count, float bound, const PolyRef& dst) {
  auto inside = [&](int32 i) {
    const float v = (&src.pos[i].x)[kAxis];
    return kLower ? v >= bound : v < bound;
  };
  int32 out = 0;
  int32 prev = count - 1;
  bool prevIn = inside(prev);
  for (int32 cur = 0; cur < count; cur++) {
    const bool curIn = inside(cur);
    if (prevIn != curIn) EmitCrossing<kAttr, kAxis, kAllAxes>(src, prev, cur, bound, dst, out++);
    if (curIn) CopyVertex<kAttr>(src, cur, dst, out++);
    prev = cur;
    prevIn = curIn;
  }
  return out;
}

template <int32 kAttr>
void CopyBack(const PolyRef& src, int32 count, const PolyRef& dst) {
  std::memcpy(dst.pos, src.pos, sizeof(Vec3) * count);
  if constexpr ((kAttr & kUV) != 0) std::memcpy(dst.uv, src.uv, sizeof(float) * 2 * count);
  if constexpr ((kAttr & kA) != 0) std::memcpy(dst.a, src.a, sizeof(float) * count);
  if constexpr ((kAttr & kBC) != 0) {
    std::memcpy(dst.b, src.b, sizeof(float) * count);
    std::memcpy(dst.c, src.c, sizeof(float) * count);
  }
}

template <int32 kAttr>
int32 ClipDepth(const vModClipRect* rect, int32* count) {
  const int32 n = *count;
  if (n < 0 || n > VMOD_POLY_MAX) return 0;
  const Vec3* v = vModPolyView;
  if (rect->flags & VMOD_CLIP_FAR) {
    int32 i = 0;
    while (i < n && v[i].z >= rect->farClip) i++;
    if (i == n) return 0;  // wholly beyond: dropped, never cut
  }
  if (!(rect->flags & VMOD_CLIP_NEAR)) return 1;
  int32 i = 0;
  while (i < n && v[i].z >= rect->nearClip) i++;
  if (i == n) return n >= 3 ? 1 : 0;

  Scratch s;
  const PolyRef work = Working(vModPolyView);
  const int32 out = ClipPass<kAttr, 2, true, true>(work, n, rect->nearClip, s.Ref());
  *count = out;
  if (out < 3 || out > VMOD_POLY_MAX) return 0;
  CopyBack<kAttr>(s.Ref(), out, work);
  return 1;
}

template <int32 kAttr>
int32 ClipScreen(const vModClipRect* rect, int32* count) {
  int32 n = *count;
  if (n < 3 || n > VMOD_POLY_MAX) return 0;
  constexpr bool kDepth = (kAttr & kZ) != 0;
  const PolyRef work = Working(vModPolyScreen);
  Scratch s[2];
  PolyRef src = work;
  int32 next = 0;
  auto pass = [&](auto clip, float bound) {
    const PolyRef dst = s[next].Ref();
    n = clip(src, n, bound, dst);
    *count = n;
    src = dst;
    next ^= 1;
    return n >= 3 && n <= VMOD_POLY_MAX;
  };
  const int32 flags = rect->flags;
  if ((flags & VMOD_CLIP_LEFT) && !pass(ClipPass<kAttr, 0, true, kDepth>, rect->left)) return 0;
  if ((flags & VMOD_CLIP_RIGHT) && !pass(ClipPass<kAttr, 0, false, kDepth>, rect->clipRight)) return 0;
  if ((flags & VMOD_CLIP_TOP) && !pass(ClipPass<kAttr, 1, true, kDepth>, rect->top)) return 0;
  if ((flags & VMOD_CLIP_BOTTOM) && !pass(ClipPass<kAttr, 1, false, kDepth>, rect->clipBottom)) return 0;
  if (n < 3) return 0;
  if (src.pos != work.pos) CopyBack<kAttr>(src, n, work);
  return 1;
}

}  // namespace

int32 vModClipDepth(const vModClipRect* rect, int32* count) { return ClipDepth<0>(rect, count); }
int32 vModClipDepthShade(const vModClipRect* rect, int32* count) { return ClipDepth<kA | kBC>(rect, count); }
int32 vModClipDepthUV(const vModClipRect* rect, int32* count) { return ClipDepth<kUV>(rect, count); }
int32 vModClipDepthUVIntensity(const vModClipRect* rect, int32* count) {
  return ClipDepth<kUV | kA>(rect, count);
}
int32 vModClipDepthUVShade(const vModClipRect* rect, int32* count) {
  return ClipDepth<kUV | kA | kBC>(rect, count);
}

int32 vModClipScreenXY(const vModClipRect* rect, int32* count) { return ClipScreen<0>(rect, count); }
int32 vModClipScreenXYIntensity(const vModClipRect* rect, int32* count) {
  return ClipScreen<kA>(rect, count);
}
int32 vModClipScreenXYZ(const vModClipRect* rect, int32* count) { return ClipScreen<kZ>(rect, count); }
int32 vModClipScreenXYZShade(const vModClipRect* rect, int32* count) {
  return ClipScreen<kZ | kA | kBC>(rect, count);
}
int32 vModClipScreenXYZUV(const vModClipRect* rect, int32* count) {
  return ClipScreen<kZ | kUV>(rect, count);
}
int32 vModClipScreenXYZUVShade(const vModClipRect* rect, int32* count) {
  return ClipScreen<kZ | kUV | kA | kBC>(rect, count);
}

int32 vModClipRectMayContain(const vModClipRect* rect, int32 count) {
  if (count < 0 || count > VMOD_POLY_MAX) return 0;
  const Vec3* p = vModPolyScreen;
  auto all = [&](auto beyond) {
    for (int32 i = 0; i < count; i++) {
      if (!beyond(p[i])) return false;
    }
    return true;
  };
  const int32 f = rect->flags;
  if ((f & VMOD_CLIP_LEFT) && all([&](const Vec3& v) { return v.x < rect->left; })) return 0;
  if ((f & VMOD_CLIP_RIGHT) && all([&](const Vec3& v) { return v.x >= rect->right; })) return 0;
  if ((f & VMOD_CLIP_TOP) && all([&](const Vec3& v) { return v.y < rect->top; })) return 0;
  if ((f & VMOD_CLIP_BOTTOM) && all([&](const Vec3& v) { return v.y >= rect->bottom; })) return 0;
  return 1;
}
