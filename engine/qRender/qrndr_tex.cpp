// Textured polygons: mip level choice, texture and depth gradients, perspective sub-spans,
// colour-keyed affine spans, lit fans, and the palette shade selection. Every visible piece of a
// row goes to a span filler through the routine table; backward fillers get the values of the
// piece's end and steps toward its start, forward ones the start and steps toward the end, so
// that a texture keeps its orientation whichever filler the flags put in a slot.
#include <cmath>
#include <cstdint>

#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qMath/qmath.h"
#include "qRender/qrender.h"
#include "qRender/qrndr_scan.h"

#if defined(__SSE2__)
#include <immintrin.h>
// RasterPerspective has a vector and a scalar body that must draw the same pixels, so a change to
// one needs its counterpart in the other.
#define QRNDR_TEX_SSE 1
#else
#define QRNDR_TEX_SSE 0
#endif

// Palette table used for shading, as shade index x QIMG_SHADE_LEVELS + level; -1 means the image's
// unshaded palette.
int32 qRndrCurrentShade = -1;
// Shade record for lit triangles, without a level, since the level varies along the span; -1
// derives the record from the current fog colour.
int32 qRndrLitShade = -1;

namespace {

using qrndr::Gradient;

constexpr float kViewSpaceNear = 10.0f;  // view points nearer than this use the view-space gradients

// w is 1/z, and su and sv are the base image's texel positions times 1/z. These three are linear
// across the screen while u and v are not, so they are interpolated first and divided by w
// afterwards.
struct TexSetup {
  qImgTexture* texture;
  qImgImage* image;  // the mip level sampled
  float texelScale;  // 12.20 per texture unit of the base image
  Gradient w, su, sv;
};

TexSetup g_litFan;  // shared by the triangles of one lit fan
bool g_litFanValid = false;

// 12.20 coordinates wrap: the integer is taken modulo 2^32.
inline int32 Wrap(float x) {
  // The negated comparison also catches NaN, which gives 0 like values too large for a 64-bit
  // integer. Otherwise texel 4097, which is 2^32 + 2^20 in 12.20, wraps to texel 1.
  if (!(std::fabs(x) < 4.0e18f)) return 0;
  return static_cast<int32>(static_cast<u32>(static_cast<uint64_t>(qrndr::RoundEven(x))));
}

// Takes a raw screen position such as a vertex, without the half-pixel offset used for pixel
// centres.
inline float At(const Gradient& g, float x, float y) { return g.q0 + (x - g.x0) * g.dx + (y - g.y0) * g.dy; }

// Goes by the function's address, because a slot may hold either kind. A new filler that works
// from the end of a run must be added here, or it is given the start values and forward steps and
// the texture comes out reversed.
bool IsBackward(qRndrTexSpanRoutine f) {
  return f == qRndrTexSpan16 || f == qRndrTexSpan8 || f == qRndrKeyedSpan16 || f == qRndrKeyedSpan8 ||
         f == qRndrLitSpan8;
}

// Builds the gradients of w, su and sv and picks the mip level. On false, t may be partly filled
// and must not be used. Keyed polygons pass no view points and so always take the screen-space
// branch.
bool Prepare(qImgTexture* texture, const qRndrDepthPlane* plane, const qRndrTexMap* map,
             const qRndrViewPoints* view, bool allowView, TexSetup* t) {
  if (texture == nullptr || plane == nullptr || map == nullptr || texture->image == nullptr) return false;
  qImgImage* const base = texture->image;
  const float W = static_cast<float>(base->width), H = static_cast<float>(base->height);
  const qRndrVertex* p = plane->points;
  float su[3], sv[3];
  for (int i = 0; i < 3; ++i) {
    // For u = 0.5, a width of 256 and 1/z = 0.01 this is 1.28; dividing by the same 0.01 later
    // gives back texel 128.
    su[i] = map->points[i].u * W * p[i].invZ;
    sv[i] = map->points[i].v * H * p[i].invZ;
  }
  bool viewSpace = false;
  if (allowView && view != nullptr) {
    // One near point is enough to switch. Screen positions and 1/z grow without bound as z
    // approaches zero, so gradients taken from projected points lose their precision there.
    for (int i = 0; i < 3; ++i) viewSpace = viewSpace || view->points[i].z < kViewSpaceNear;
  }
  if (!viewSpace) {
    t->w.Set(p[0].x, p[0].y, p[0].invZ, p[1].x, p[1].y, p[1].invZ, p[2].x, p[2].y, p[2].invZ);
    t->su.Set(p[0].x, p[0].y, su[0], p[1].x, p[1].y, su[1], p[2].x, p[2].y, su[2]);
    t->sv.Set(p[0].x, p[0].y, sv[0], p[1].x, p[1].y, sv[1], p[2].x, p[2].y, sv[2]);
  } else {
    Vec3 pts[3];
    float uv[6];
    for (int i = 0; i < 3; ++i) {
      pts[i] = {view->points[i].x, view->points[i].y, view->points[i].z};
      uv[2 * i] = map->points[i].u;
      uv[2 * i + 1] = map->points[i].v;
    }
    float wGrad[2], uGrad[2], vGrad[2], wc, uc, vc;
    qMthTextureGradients(pts, uv, wGrad, &wc, uGrad, &uc, vGrad, &vc);
    // The projection centre: where the view axis lands on the screen.
    Vec3 axis = {0.0f, 0.0f, 1.0f};
    qMthProject(&axis, &axis, 1);
    const float cx = axis.x, cy = axis.y;
    // All three gradients share one reference point here, as they do in the branch above.
    // PieceEval depends on this, because it reads the reference from w alone.
    t->w = {cx, cy, wc, wGrad[0], wGrad[1]};
    t->su = {cx, cy, uc * W, uGrad[0] * W, uGrad[1] * W};
    t->sv = {cx, cy, vc * H, vGrad[0] * H, vGrad[1] * H};
  }
  t->texture = texture;
  t->image = base;
  if (texture->next != nullptr) {
    const float wg[2] = {t->w.dx, t->w.dy}, ug[2] = {t->su.dx, t->su.dy}, vg[2] = {t->sv.dx, t->sv.dy};
    // Needs the finished gradients, so the level is chosen last. A texture without a chain keeps
    // its base image.
    t->image = qRndrChooseMipLevel(texture, plane, 3, su, sv, wg, ug, vg);
  }
  if (t->image == nullptr || t->image->pixels == nullptr) return false;
  if (texture->next != nullptr && !(t->image->scale > 0.0f)) return false;
  // 2^20 turns texels into 12.20, and the level's scale converts base texels to its own: at scale
  // 2, base texel 128 becomes texel 64.
  t->texelScale = texture->next != nullptr ? 1048576.0f / t->image->scale : 1048576.0f;
  return true;
}

// Loads the sampling state that the fillers read from the shared span parameters, so it must run
// before the first row of a polygon. The unshaded palette comes first in memory, which is why
// shade 0 starts one table further on.
void SetTexture(const qImgImage* image, int32 shade) {
  qRndrSpanParamsRec& sp = qRndrSpanParams;
  sp.texels = image->pixels;
  sp.alphaMap = image->alphaMap;
  sp.vShift = image->vShift;
  sp.uMask = static_cast<u32>(image->uMask);
  sp.vMask = static_cast<u32>(image->vMask);
  sp.palette = image->palette;
  if (image->palette != nullptr && shade != -1)
    sp.palette = image->palette + (shade + 1) * QIMG_PALETTE_ENTRIES;
}

// Runs every row span of the polygon through the clip routine and hands each visible piece to
// piece(row, line, x0, x1).
template <class PieceFn>
void Rows(const qRndrVertex* vertices, int32 count, const Gradient& w, qRndrSpanRoutine clip, PieceFn piece) {
  const int32 lastColumn = qrndr::LastDrawableColumn();
  qRndrSpan* pieces[QRNDR_MAX_PIECES];
  qrndr::ScanConvert(vertices, count, 0, qrndr::LastDrawableRow(), [&](int32 row, int32 x0, int32 x1) {
    if (x0 < 0) x0 = 0;
    if (x1 > lastColumn) x1 = lastColumn;
    if (x1 < x0) return;
    // The clip routine takes its input from the cursor record, so the span has to be written there
    // directly before the call.
    qrndr::SetUpSpan(qRndrSpanBuffer.cursor, w, row, x0, x1);
    int32 n = 0;
    // Gives no pieces when the span is hidden or the pass has run out of records. Emitted pieces
    // lie in records that are not taken and that the next row may overwrite, so they are drawn at
    // once.
    clip(pieces, row, &n);
    if (n == 0) return;
    u16* const line = qrndr::RowPixels(row);
    for (int32 i = 0; i < n; ++i) piece(row, line, pieces[i]->x0, pieces[i]->x1);
  });
}

// One affine run of n pixels from dest with texture positions (start, end) in texture units of
// the sampled level's 12.20 space.
inline void Feed(qRndrTexSpanRoutine filler, bool backward, u16* dest, int32 n, float us, float vs, float ue,
                 float ve) {
  qRndrSpanParamsRec& sp = qRndrSpanParams;
  sp.dest = dest;
  const float fn = static_cast<float>(n);
  if (backward) {
    // Going from texel 0 to 64 over 16 pixels, a backward filler gets 64 and a step of -4, a
    // forward one 0 and +4. n is at least 1, because empty spans never get this far.
    sp.du = Wrap((us - ue) / fn);
    sp.dv = Wrap((vs - ve) / fn);
    filler(Wrap(ue), Wrap(ve), n, sp.vShift);
  } else {
    sp.du = Wrap((ue - us) / fn);
    sp.dv = Wrap((ve - vs) / fn);
    filler(Wrap(us), Wrap(vs), n, sp.vShift);
  }
}

#if QRNDR_TEX_SSE
// The same run from a vector {us, vs, ue, ve}: every lane is rounded exactly as the scalar
// operations round, so the pixels do not change; only the divisions and conversions are shared.
inline void Feed4(qRndrTexSpanRoutine filler, bool backward, u16* dest, int32 n, __m128 uv) {
  qRndrSpanParamsRec& sp = qRndrSpanParams;
  sp.dest = dest;
  const __m128 other = _mm_shuffle_ps(uv, uv, _MM_SHUFFLE(1, 0, 3, 2));  // {ue, ve, us, vs}
  // Backward: steps (start - end) / n and the end values; forward: (end - start) / n and the start.
  const __m128 from = backward ? uv : other, to = backward ? other : uv;
  const __m128 steps = _mm_div_ps(_mm_sub_ps(from, to), _mm_set1_ps(static_cast<float>(n)));
  const __m128 vals = _mm_movelh_ps(steps, to);  // {du, dv, u, v}
  const __m128 mag = _mm_andnot_ps(_mm_set1_ps(-0.0f), vals);
  // The vector conversion is valid only below 2^31 in magnitude. If any lane is larger or NaN, all
  // four go through Wrap, which wraps them modulo 2^32 or returns 0.
  if (_mm_movemask_ps(_mm_cmplt_ps(mag, _mm_set1_ps(2147483648.0f))) == 0xF) {
    // Lanes taken out through registers: a wide store read back in pieces stalls.
    const __m128i i = _mm_cvtps_epi32(vals);
    sp.du = _mm_cvtsi128_si32(i);
    sp.dv = _mm_cvtsi128_si32(_mm_shuffle_epi32(i, _MM_SHUFFLE(1, 1, 1, 1)));
    filler(_mm_cvtsi128_si32(_mm_shuffle_epi32(i, _MM_SHUFFLE(2, 2, 2, 2))),
           _mm_cvtsi128_si32(_mm_shuffle_epi32(i, _MM_SHUFFLE(3, 3, 3, 3))), n, sp.vShift);
    return;
  }
  alignas(16) float f[4];
  _mm_store_ps(f, vals);
  sp.du = Wrap(f[0]);
  sp.dv = Wrap(f[1]);
  filler(Wrap(f[2]), Wrap(f[3]), n, sp.vShift);
}

// w, SU and SV of a perspective polygon at pixel centres, four lanes at a time. The three
// gradients share their reference point, and each lane computes q0 + (X + 0.5 - xr) dq/dx +
// (Y + 0.5 - yr) dq/dy in the scalar order.
struct PieceEval {
  // The uv lanes hold su and sv twice, so one multiplication serves both ends of a piece.
  __m128 xr, uvQ0, uvDx, uvDy, wQ0, wDx, wDy;
  explicit PieceEval(const TexSetup& t)
      : xr(_mm_set1_ps(t.w.x0)),
        uvQ0(_mm_setr_ps(t.su.q0, t.sv.q0, t.su.q0, t.sv.q0)),
        uvDx(_mm_setr_ps(t.su.dx, t.sv.dx, t.su.dx, t.sv.dx)),
        uvDy(_mm_setr_ps(t.su.dy, t.sv.dy, t.su.dy, t.sv.dy)),
        wQ0(_mm_set1_ps(t.w.q0)),
        wDx(_mm_set1_ps(t.w.dx)),
        wDy(_mm_set1_ps(t.w.dy)) {}
  // The row's (Y + 0.5 - yr) products.
  struct Row {
    __m128 uv, w;
  };
  // The y terms are constant along a row, so they are worked out once and reused for all of the
  // row's pieces.
  Row AtRow(const TexSetup& t, int32 row) const {
    const __m128 fy = _mm_set1_ps(static_cast<float>(row) + 0.5f - t.w.y0);
    return {_mm_mul_ps(fy, uvDy), _mm_mul_ps(fy, wDy)};
  }
  // {SU(x0), SV(x0), SU(x1), SV(x1)} and {w(x0), w(x0), w(x1), w(x1)}.
  void Ends(const Row& r, int32 x0, int32 x1, __m128* uv, __m128* w) const {
    const __m128 fx = _mm_sub_ps(_mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(x0, x0, x1, x1)), _mm_set1_ps(0.5f)), xr);
    *uv = _mm_add_ps(_mm_add_ps(uvQ0, _mm_mul_ps(fx, uvDx)), r.uv);
    *w = _mm_add_ps(_mm_add_ps(wQ0, _mm_mul_ps(fx, wDx)), r.w);
  }
};
#endif

bool Ready(int32 count, const char* what, const qRndrVertex* vertices) {
  return qrndr::CheckCount(count, what) && vertices != nullptr && qrndr::TargetReady();
}

// Draws each visible piece as one affine run: it divides by w at the two ends only and steps
// linearly between them. Opaque keyed polygons also use spanEmit and are never linked into the
// span buffer, since spans with holes must not hide what is drawn later behind them.
void RasterKeyedAny(qImgTexture* texture, const qRndrVertex* vertices, const qRndrDepthPlane* plane,
                    const qRndrTexMap* map, int32 count, bool translucent, float alpha, int32 shade) {
  if (!Ready(count, translucent ? "qRndrRasterKeyedAlpha" : "qRndrRasterKeyed", vertices)) return;
  TexSetup t;
  if (!Prepare(texture, plane, map, nullptr, false, &t)) return;
  const qImgImage* image = t.image;
  qRndrRoutineTable& r = qRndrRoutines;
  const bool hasMap = image->alphaMap != nullptr;
  if (!translucent) {
    // The choice goes through the current keyed slots, so it stays in the routine table after the
    // polygon.
    r.curKeyedSpan16 = hasMap ? r.alphaMapSpan16 : r.keyedSpan16;
    r.curKeyedSpan8 = hasMap ? r.alphaMapSpan8 : r.keyedSpan8;
  } else if (hasMap) {
    qRndrSpanParams.alphaF = alpha;
    r.curKeyedSpan16 = r.alphaMapSpanAlpha16;
    r.curKeyedSpan8 = r.alphaMapSpanAlpha8;
  } else {
    // Without an alpha map the fillers take a whole number from 0 to 255, so 0.5 becomes 128;
    // those with a map take the fraction itself.
    qRndrSpanParams.alpha = static_cast<int32>(qrndr::RoundEven(alpha * 255.0f));
    r.curKeyedSpan16 = r.keyedSpanAlpha16;
    r.curKeyedSpan8 = r.keyedSpanAlpha8;
  }
  const qRndrTexSpanRoutine filler = image->palette == nullptr ? r.curKeyedSpan16 : r.curKeyedSpan8;
  if (filler == nullptr || r.spanEmit == nullptr) return;
  SetTexture(image, shade);
  const bool backward = IsBackward(filler);
  const float ts = t.texelScale;
  Rows(vertices, count, t.w, r.spanEmit, [&](int32 row, u16* line, int32 x0, int32 x1) {
    const int32 n = x1 - x0 + 1;
    const float w0 = t.w.AtPixel(x0, row), w1 = t.w.AtPixel(x1, row);
    const float us = t.su.AtPixel(x0, row) / w0 * ts, vs = t.sv.AtPixel(x0, row) / w0 * ts;
    const float ue = t.su.AtPixel(x1, row) / w1 * ts, ve = t.sv.AtPixel(x1, row) / w1 * ts;
    if (!translucent) {
      Feed(filler, backward, line + x0, n, us, vs, ue, ve);
      return;
    }
    // The translucent variant steps by the rounded 12.20 difference divided as integers.
    qRndrSpanParamsRec& sp = qRndrSpanParams;
    sp.dest = line + x0;
    if (backward) {
      // Truncates where Feed rounds: a difference of 11 units over 4 pixels steps by 2 here and by
      // 3 there.
      sp.du = Wrap(us - ue) / n;
      sp.dv = Wrap(vs - ve) / n;
      filler(Wrap(ue), Wrap(ve), n, sp.vShift);
    } else {
      sp.du = Wrap(ue - us) / n;
      sp.dv = Wrap(ve - vs) / n;
      filler(Wrap(us), Wrap(vs), n, sp.vShift);
    }
  });
}

// The smallest 1/z belongs to the farthest vertex and gives the shortest sub-span, so that one
// length suits the whole polygon. Values of zero or less are skipped; if none is left the result
// is 1000.
float SmallestInvZ(const qRndrVertex* vertices, int32 count, const Gradient& w) {
  float wMin = 1000.0f;
  for (int32 i = 0; i < count; ++i) {
    const float wv = At(w, vertices[i].x, vertices[i].y);
    if (wv > 0.0f && wv < wMin) wMin = wv;
  }
  return wMin;
}

// Perspective pieces: one division per sub-span end. extra(dest, n, startX, endX) runs after each
// sub-span is drawn (the lit triangles' fog pass); startX/endX are the pixel positions whose
// centres give the start and end values.
template <class Extra>
void RasterPerspective(const qRndrVertex* vertices, int32 count, const TexSetup& t, qRndrSpanRoutine clip,
                       qRndrTexSpanRoutine filler, Extra extra) {
  // One length for the whole polygon lets the steps of w, su and sv per sub-span be multiplied out
  // once, before the rows.
  const int32 L = qRndrSubSpanLength(SmallestInvZ(vertices, count, t.w), t.w.dx);
  const bool backward = IsBackward(filler);
  const float ts = t.texelScale;
  const float fl = static_cast<float>(L);
  const float wL = t.w.dx * fl, suL = t.su.dx * fl, svL = t.sv.dx * fl;
#if QRNDR_TEX_SSE
  const PieceEval ev(t);
  const __m128 ts4 = _mm_set1_ps(ts);
  // No row is -1, so the first piece always computes its row terms.
  int32 evRow = -1;
  PieceEval::Row rowTerms{};
  Rows(vertices, count, t.w, clip, [&](int32 row, u16* line, int32 x0, int32 x1) {
    if (row != evRow) {
      rowTerms = ev.AtRow(t, row);
      evRow = row;
    }
    __m128 uvEnds, wEnds;
    ev.Ends(rowTerms, x0, x1, &uvEnds, &wEnds);
    const __m128 q = _mm_div_ps(uvEnds, wEnds);  // {u(x0), v(x0), u(x1), v(x1)}
    int32 n = x1 - x0 + 1;
    u16* dest = line + x0;
    // A piece of at most one sub-span needs only the division already made for its two ends.
    if (n <= L) {
      Feed4(filler, backward, dest, n, _mm_mul_ps(q, ts4));
      extra(row, dest, n, x0, x1);
      return;
    }
    float w = _mm_cvtss_f32(wEnds), su = _mm_cvtss_f32(uvEnds);
    float sv = _mm_cvtss_f32(_mm_shuffle_ps(uvEnds, uvEnds, _MM_SHUFFLE(1, 1, 1, 1)));
    __m128 start = q;  // lanes 0, 1: u, v of the sub-span's first pixel
    int32 x = x0;
    // Strictly greater, so 1 to L pixels always remain for the last run: 70 pixels at L = 32 are
    // drawn as 32, 32 and 6. Each run ends on the value where the next one starts, so the texture
    // joins up.
    while (n > L) {
      w += wL;
      su += suL;
      sv += svL;
      const __m128 next = _mm_div_ps(_mm_setr_ps(su, sv, su, sv), _mm_set1_ps(w));
      Feed4(filler, backward, dest, L, _mm_mul_ps(_mm_movelh_ps(start, next), ts4));
      extra(row, dest, L, x, x + L);
      dest += L;
      x += L;
      start = next;
      n -= L;
    }
    // Takes the start from the last division and the end from the piece's own right end, which
    // keeps the rounding error summed up in w, su and sv out of the final pixels.
    Feed4(filler, backward, dest, n, _mm_mul_ps(_mm_shuffle_ps(start, q, _MM_SHUFFLE(3, 2, 1, 0)), ts4));
    extra(row, dest, n, x, x1);
  });
#else
  Rows(vertices, count, t.w, clip, [&](int32 row, u16* line, int32 x0, int32 x1) {
    float w = t.w.AtPixel(x0, row), su = t.su.AtPixel(x0, row), sv = t.sv.AtPixel(x0, row);
    float u = su / w, v = sv / w;
    int32 n = x1 - x0 + 1;
    u16* dest = line + x0;
    int32 x = x0;
    while (n > L) {
      w += wL;
      su += suL;
      sv += svL;
      const float u2 = su / w, v2 = sv / w;
      Feed(filler, backward, dest, L, u * ts, v * ts, u2 * ts, v2 * ts);
      extra(row, dest, L, x, x + L);
      dest += L;
      x += L;
      u = u2;
      v = v2;
      n -= L;
    }
    // The right end is evaluated afresh instead of from the running sums, as in the vector body.
    const float we = t.w.AtPixel(x1, row);
    const float ue = t.su.AtPixel(x1, row) / we, ve = t.sv.AtPixel(x1, row) / we;
    Feed(filler, backward, dest, n, u * ts, v * ts, ue * ts, ve * ts);
    extra(row, dest, n, x, x1);
  });
#endif
}

struct NoExtra {
  void operator()(int32, u16*, int32, int32, int32) const {}
};

void RasterTexturedAny(qImgTexture* texture, const qRndrVertex* vertices, const qRndrViewPoints* view,
                       const qRndrDepthPlane* plane, const qRndrTexMap* map, int32 count, bool translucent,
                       int32 alpha, int32 shade) {
  if (!Ready(count, translucent ? "qRndrRasterTexturedAlpha" : "qRndrRasterTextured", vertices)) return;
  TexSetup t;
  if (!Prepare(texture, plane, map, view, true, &t)) return;
  const qRndrRoutineTable& r = qRndrRoutines;
  const bool pal = t.image->palette != nullptr;
  const qRndrTexSpanRoutine filler =
      translucent ? (pal ? r.texSpanAlpha8 : r.texSpanAlpha16) : (pal ? r.texSpan8 : r.texSpan16);
  // Opaque polygons are linked into the span buffer and hide what comes later behind them;
  // translucent ones are only clipped against it.
  const qRndrSpanRoutine clip = translucent ? r.spanEmit : r.spanInsert;
  if (filler == nullptr || clip == nullptr) return;
  SetTexture(t.image, shade);
  qRndrSpanParams.alpha = alpha;
  RasterPerspective(vertices, count, t, clip, filler, NoExtra{});
}

inline float Clamp255(float i) { return i < 0.0f ? 0.0f : (i > 255.0f ? 255.0f : i); }

}  // namespace

// Pixels between perspective divisions. The length shrinks as 1/z changes faster in proportion to
// its size: 0.01 x 0.1 / 0.0001 gives 10, which a minimum of 32 raises to 32. With no change along
// x the maximum is used.
int32 qRndrSubSpanLength(float wMin, float dwdx) {
  const qRndrPerspectiveRec& p = qRndrPerspective;
  if (p.adaptiveMin == 0) return p.step > 0 ? p.step : 1;
  int32 L = p.adaptiveMax;
  if (dwdx != 0.0f) {
    const float f = std::fabs(wMin * p.adaptiveFactor / dwdx);
    // The comparison comes before the conversion, so a huge quotient never reaches the integer
    // cast.
    L = f < static_cast<float>(p.adaptiveMax) ? static_cast<int32>(qrndr::RoundEven(f)) : p.adaptiveMax;
    if (L < p.adaptiveMin) L = p.adaptiveMin;
  }
  // The sub-span loops subtract this length until the piece is used up, so it must be at least 1.
  return L > 0 ? L : 1;
}

// Works at the nearest of the first three points, the one with the greatest 1/z. It compares the
// texel position there with those one pixel to the right and one pixel down, and the largest
// increase sets the level: 1.2 texels give level 0, 3 give 1 and 5 give 2.
qImgImage* qRndrChooseMipLevel(qImgTexture* texture, const qRndrDepthPlane* plane, int32 count,
                               const float* su, const float* sv, const float* wGrad, const float* suGrad,
                               const float* svGrad) {
  int32 k = 0;
  const int32 n = count < 3 ? count : 3;
  for (int32 i = 1; i < n; ++i) {
    if (plane->points[i].invZ > plane->points[k].invZ) k = i;
  }
  const float w = plane->points[k].invZ;
  const float u = su[k] / w, v = sv[k] / w;
  const float ux = (su[k] + suGrad[0]) / (w + wGrad[0]), vx = (sv[k] + svGrad[0]) / (w + wGrad[0]);
  const float uy = (su[k] + suGrad[1]) / (w + wGrad[1]), vy = (sv[k] + svGrad[1]) / (w + wGrad[1]);
  float m = ux - u;
  if (uy - u > m) m = uy - u;
  if (vx - v > m) m = vx - v;
  if (vy - v > m) m = vy - v;
  int32 level = 0;
  // Also takes the infinite result of a zero divisor, before anything is converted to an integer.
  if (m >= 1.0e6f) {
    level = QRNDR_MAX_VERTICES;  // past any chain: its last frame
  } else if (m > 0.0f) {
    level = static_cast<int32>(qrndr::RoundEven(m)) >> 1;
  }
  return qImgGetChainFrame(texture, level);
}

void qRndrRasterKeyed(qImgTexture* texture, const qRndrVertex* vertices, const qRndrDepthPlane* plane,
                      const qRndrTexMap* map, int32 count, int32 shade) {
  RasterKeyedAny(texture, vertices, plane, map, count, false, 1.0f, shade);
}

void qRndrRasterKeyedAlpha(qImgTexture* texture, const qRndrVertex* vertices, const qRndrDepthPlane* plane,
                           const qRndrTexMap* map, int32 count, float alpha, int32 shade) {
  RasterKeyedAny(texture, vertices, plane, map, count, true, alpha, shade);
}

void qRndrRasterTextured(qImgTexture* texture, const qRndrVertex* vertices, const qRndrViewPoints* view,
                         const qRndrDepthPlane* plane, const qRndrTexMap* map, int32 count, int32 shade) {
  RasterTexturedAny(texture, vertices, view, plane, map, count, false, 255, shade);
}

void qRndrRasterTexturedAlpha(qImgTexture* texture, const qRndrVertex* vertices, const qRndrViewPoints* view,
                              const qRndrDepthPlane* plane, const qRndrTexMap* map, int32 count, int32 alpha,
                              int32 shade) {
  RasterTexturedAny(texture, vertices, view, plane, map, count, true, alpha, shade);
}

// Draws the first three vertices as one triangle of a fan; count is only checked. Texture
// gradients come from the plane at fanIndex 0 and are shared by the rest of the fan, so the
// texture runs on across inner edges. Every polygon must therefore start with index 0, or one with
// the same texture would reuse the previous gradients.
void qRndrRasterLitTriangle(qImgTexture* texture, const qRndrVertex* vertices, const qRndrViewPoints* view,
                            const qRndrDepthPlane* plane, const qRndrTexMap* map, const float* intensities,
                            int32 count, int32 fanIndex, int32 shade) {
  if (!Ready(count, "qRndrRasterLitTriangle", vertices) || intensities == nullptr) return;
  if (fanIndex == 0 || !g_litFanValid || g_litFan.texture != texture) {
    g_litFanValid = Prepare(texture, plane, map, view, true, &g_litFan);
  }
  if (!g_litFanValid) return;
  const TexSetup& t = g_litFan;
  const qImgImage* image = t.image;
  const qRndrRoutineTable& r = qRndrRoutines;
  if (r.spanInsert == nullptr || r.fogSpan == nullptr || r.texSpan16 == nullptr || r.texSpan8 == nullptr)
    return;

  // Light is interpolated linearly on the screen and set up per triangle, unlike the shared
  // texture gradients.
  Gradient light;
  light.Set(vertices[0].x, vertices[0].y, intensities[0], vertices[1].x, vertices[1].y, intensities[1],
            vertices[2].x, vertices[2].y, intensities[2]);
  SetTexture(image, shade);

  // The shaded-palette filler picks a level per pixel; otherwise the fog span lights the pixels.
  int32 record = -1;
  // An explicit shade has already selected a fixed palette table, so the per-pixel choice applies
  // only without one. If no record is found, record stays negative and the fog span does the
  // lighting.
  if (image->palette != nullptr && shade == -1) {
    record = qRndrLitShade >= 0 ? qRndrLitShade
                                : qImgFindShadeForColor(qRndrCurrentFog.rgb[0], qRndrCurrentFog.rgb[1],
                                                        qRndrCurrentFog.rgb[2]);
  }
  const qRndrFogSpanRoutine fog = r.fogSpan;
  // 16.16 fixed point, so full light is 255 x 65536 = 16711680. Clamping comes first because a
  // pixel centre can lie slightly outside the triangle, where the gradient passes the vertex
  // values.
  auto lightAt = [&](int32 x, int32 row) { return Clamp255(light.AtPixel(x, row)) * 65536.0f; };
  if (record >= 0) {
    // Shaded-palette filler (backward): the shade of each sub-span's end and its step toward
    // the start.
    qRndrSpanParams.palette = image->palette + QIMG_PALETTE_ENTRIES + record * QIMG_SHADE_ENTRIES;
    const int32 L = qRndrSubSpanLength(SmallestInvZ(vertices, 3, t.w), t.w.dx);
    const float ts = t.texelScale;
    const float fl = static_cast<float>(L);
    const float wL = t.w.dx * fl, suL = t.su.dx * fl, svL = t.sv.dx * fl;
    Rows(vertices, 3, t.w, r.spanInsert, [&](int32 row, u16* line, int32 x0, int32 x1) {
      float w = t.w.AtPixel(x0, row), su = t.su.AtPixel(x0, row), sv = t.sv.AtPixel(x0, row);
      float u = su / w, v = sv / w;
      int32 n = x1 - x0 + 1;
      u16* dest = line + x0;
      int32 x = x0;
      auto draw = [&](int32 len, float u2, float v2, int32 endX) {
        const float ls = lightAt(x, row), le = lightAt(endX, row);
        qRndrSpanParams.shade = static_cast<int32>(qrndr::RoundEven(le));
        // Runs from end to start, like the texture steps: light 100 at the start and 50 at the end
        // of 10 pixels gives +5 per pixel, in 16.16.
        qRndrSpanParams.shadeStep = static_cast<int32>(qrndr::RoundEven((ls - le) / static_cast<float>(len)));
        Feed(qRndrLitSpan8, true, dest, len, u * ts, v * ts, u2 * ts, v2 * ts);
      };
      // The same division into sub-spans as RasterPerspective, written out here because shade and
      // shadeStep must be set before each run is drawn.
      while (n > L) {
        w += wL;
        su += suL;
        sv += svL;
        const float u2 = su / w, v2 = sv / w;
        draw(L, u2, v2, x + L);
        dest += L;
        x += L;
        u = u2;
        v = v2;
        n -= L;
      }
      const float we = t.w.AtPixel(x1, row);
      draw(n, t.su.AtPixel(x1, row) / we, t.sv.AtPixel(x1, row) / we, x1);
    });
    return;
  }
  const qRndrTexSpanRoutine filler = image->palette == nullptr ? r.texSpan16 : r.texSpan8;
  // The fog span works forward over the pixels just drawn, so it gets the start light and a step
  // toward the end, whichever way the texture filler ran.
  RasterPerspective(vertices, 3, t, r.spanInsert, filler,
                    [&](int32 row, u16* dest, int32 n, int32 sx, int32 ex) {
                      const float ls = lightAt(sx, row), le = lightAt(ex, row);
                      fog(dest, n, static_cast<int32>(qrndr::RoundEven(ls)),
                          static_cast<int32>(qrndr::RoundEven((le - ls) / static_cast<float>(n))));
                    });
}

// ---- Palette shades ----

void qRndrSetShade(const qImgShade* shade, float intensity) {
  if (shade == nullptr) {
    qRndrCurrentShade = -1;
    return;
  }
  const int32 index = qImgAddShade(shade);
  // A shade that could not be added falls back to the unshaded palette.
  if (index < 0) {
    qRndrCurrentShade = -1;
    return;
  }
  // Eight intensity steps share a level: 200 gives 25, and 248 or more gives 31. The limits are
  // tested on the float, so huge values never reach the cast and NaN gives 0.
  const float l = std::trunc(intensity * 0.125f);
  const int32 level = l >= 31.0f ? 31 : (l > 0.0f ? static_cast<int32>(l) : 0);
  qRndrCurrentShade = index * QIMG_SHADE_LEVELS + level;
}

void qRndrSetShadeColor(const float* rgb, float intensity) {
  if (rgb == nullptr) {
    qRndrCurrentShade = -1;
    return;
  }
  const qImgShade shade = {0.0f, 0.0f, 0.0f, rgb[0], rgb[1], rgb[2], 0.0f, 1.0f};
  qRndrSetShade(&shade, intensity);
}

void qRndrSetShadeRecord(const qImgShade* shade) {
  // Null goes back to choosing the record by fog colour.
  qRndrLitShade = shade != nullptr ? qImgAddShade(shade) : -1;
}

void qRndrResetRasterState() {
  qRndrCurrentShade = -1;
  qRndrLitShade = -1;
  // Drops the texture pointer kept from the last fan, so the next lit triangle computes its own
  // gradients whatever its fan index.
  g_litFan = {};
  g_litFanValid = false;
  qRndrSpanParams = {};
}
