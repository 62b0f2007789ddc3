// Scan conversion shared by every polygon rasterizer of the renderer (internal header).
//
// Pixel (i, j) covers [i, i + 1) x [j, j + 1) and is sampled at its centre. Edges run in 16.16
// fixed point; a row is drawn from the first row whose centre is not above the top vertex to
// the last row whose centre lies at least about 0.001 above the bottom vertex; each row covers
// the pixels whose centres lie on or right of the left edge and strictly left of the right edge.
#pragma once

#include <cmath>
#include <cstdint>
#if defined(__SSE__) || defined(__x86_64__)
#include <immintrin.h>
#endif

#include "qRender/qrender.h"

namespace qrndr {

// Nearest integer, halves to even (the processor's default rounding), for |x| < 2^62.
inline int64_t RoundEven(float x) {
#if defined(__SSE__) || defined(__x86_64__)
  return _mm_cvtss_si64(_mm_set_ss(x));
#else
  return std::llrintf(x);
#endif
}

// value x 65536 to the nearest integer, halves to even; saturated far outside any target.
inline int32 Fix(float value) {
  const float scaled = value * 65536.0f;
  if (!(scaled > -1073741824.0f)) return -1073741824;
  if (!(scaled < 1073741824.0f)) return 1073741824;
  return static_cast<int32>(RoundEven(scaled));
}

inline int32 FirstRow(int32 y16) { return static_cast<int32>((static_cast<int64_t>(y16) + 0x7FFF) >> 16); }

struct Edge {
  int32 slope;
  int32 firstRow;
  int32 x;
};

// A linear quantity over the screen from three points: q(X, Y) = q0 + (X - x0) dx + (Y - y0) dy.
struct Gradient {
  float x0, y0, q0;
  float dx, dy;
  void Set(float ax, float ay, float aq, float bx, float by, float bq, float cx, float cy, float cq) {
    x0 = ax;
    y0 = ay;
    q0 = aq;
    const float d = (cy - by) * (ax - bx) - (ay - by) * (cx - bx);
    if (d == 0.0f) {
      dx = 0.0f;
      dy = 0.0f;
      return;
    }
    dx = ((aq - bq) * (cy - by) - (cq - bq) * (ay - by)) / d;
    dy = ((cq - bq) * (ax - bx) - (aq - bq) * (cx - bx)) / d;
  }
  // At the centre of pixel (X, Y).
  float AtPixel(int32 X, int32 Y) const {
    return q0 + (static_cast<float>(X) + 0.5f - x0) * dx + (static_cast<float>(Y) + 0.5f - y0) * dy;
  }
};

inline void DepthPlane(const qRndrDepthPlane* plane, Gradient* w) {
  const qRndrVertex* p = plane->points;
  w->Set(p[0].x, p[0].y, p[0].invZ, p[1].x, p[1].y, p[1].invZ, p[2].x, p[2].y, p[2].invZ);
}

// The current span record for [x0, x1] of a row, with the depth bias on both ends.
inline void SetUpSpan(qRndrSpan* s, const Gradient& w, int32 row, int32 x0, int32 x1) {
  const float scale = qRndrDepthBias.scale, offset = qRndrDepthBias.offset;
  s->x0 = x0;
  s->x1 = x1;
  s->invZ0 = w.AtPixel(x0, row) * scale + offset;
  s->invZ1 = w.AtPixel(x1, row) * scale + offset;
  s->invZStep = w.dx;
}

// 3..64 vertices, else refused with a report.
bool CheckCount(int32 count, const char* what);
// Copies the points without consecutive duplicates (and a last point equal to the first);
// returns the count left, 0 when fewer than 3 remain or more than 64 were given.
int32 DropDuplicates(const qRndrVertex* in, int32 count, qRndrVertex* out);

// Rows the span-buffer rasterizers may draw: inside the target and the span buffer.
inline int32 LastDrawableRow() {
  int32 h = qRndrTarget.height;
  if (qRndrSpanBuffer.rows < h) h = qRndrSpanBuffer.rows;
  return h - 1;
}
inline int32 LastDrawableColumn() {
  const int32 w = qRndrTarget.width < QRNDR_MAX_WIDTH ? qRndrTarget.width : QRNDR_MAX_WIDTH;
  return w - 1;
}
inline bool TargetReady() {
  return qRndrTarget.pixels != nullptr && qRndrTarget.bytesPerPixel == 2 && qRndrSpanBuffer.cursor != nullptr;
}
inline u16* RowPixels(int32 row) {
  return reinterpret_cast<u16*>(reinterpret_cast<u8*>(qRndrTarget.pixels) +
                                static_cast<intptr_t>(row) * qRndrTarget.pitch);
}

// Calls fn(row, x0, x1) for every row from the polygon's first to its last that lies within
// [rowLo, rowHi]; x1 < x0 is possible (an empty row) and is the caller's to skip.
template <class RowFn>
void ScanConvert(const qRndrVertex* v, int32 n, int32 rowLo, int32 rowHi, RowFn fn) {
  int32 top = 0, bottom = 0;
  for (int32 i = 1; i < n; ++i) {
    if (v[i].y < v[top].y) top = i;
    if (v[i].y > v[bottom].y) bottom = i;
  }
  const int32 rTop = FirstRow(Fix(v[top].y));
  const int32 rLast = static_cast<int32>((static_cast<int64_t>(Fix(v[bottom].y)) - 0x8041) >> 16);
  if (rLast < rTop || rLast < rowLo || rTop > rowHi) return;

  Edge tables[2][QRNDR_MAX_VERTICES];
  int32 counts[2];
  for (int32 c = 0; c < 2; ++c) {
    const int32 dir = c == 0 ? 1 : n - 1;
    Edge* tab = tables[c];
    int32 cnt = 0;
    int32 r = rTop;
    for (int32 i = top; i != bottom;) {
      const int32 j = (i + dir) % n;
      const qRndrVertex& a = v[i];
      const qRndrVertex& b = v[j];
      const float centre = static_cast<float>(r) + 0.5f;
      if (centre <= b.y && cnt < QRNDR_MAX_VERTICES) {
        Edge& e = tab[cnt++];
        e.firstRow = r;
        if (b.y != a.y) {
          const float slope = (b.x - a.x) / (b.y - a.y);
          e.slope = Fix(slope);
          e.x = Fix(a.x + (centre - a.y) * slope);
        } else {
          // A horizontal edge on a row centre: never drawn.
          e.slope = 0;
          e.x = Fix(b.x);
        }
        r = FirstRow(Fix(b.y));
      }
      i = j;
    }
    counts[c] = cnt;
  }
  if (counts[0] == 0 || counts[1] == 0) return;

  const Edge* ea = tables[0];
  const Edge* eb = tables[1];
  int32 ia = 0, ib = 0;
  u32 xa = static_cast<u32>(ea[0].x), sa = static_cast<u32>(ea[0].slope);
  u32 xb = static_cast<u32>(eb[0].x), sb = static_cast<u32>(eb[0].slope);
  const int32 last = rLast < rowHi ? rLast : rowHi;
  // The row at which each side's next edge takes over: one predictable test per row.
  constexpr int32 kNever = 0x7FFFFFFF;
  int32 nextA = counts[0] > 1 ? ea[1].firstRow : kNever;
  int32 nextB = counts[1] > 1 ? eb[1].firstRow : kNever;
  for (int32 row = rTop; row <= last; ++row) {
    while (row >= nextA) {
      ++ia;
      xa = static_cast<u32>(ea[ia].x);
      sa = static_cast<u32>(ea[ia].slope);
      nextA = ia + 1 < counts[0] ? ea[ia + 1].firstRow : kNever;
    }
    while (row >= nextB) {
      ++ib;
      xb = static_cast<u32>(eb[ib].x);
      sb = static_cast<u32>(eb[ib].slope);
      nextB = ib + 1 < counts[1] ? eb[ib + 1].firstRow : kNever;
    }
    if (row >= rowLo) {
      const int32 a = static_cast<int32>(xa), b = static_cast<int32>(xb);
      const int64_t left = a < b ? a : b;
      const int64_t right = a < b ? b : a;
      fn(row, static_cast<int32>((left + 0x7FFF) >> 16), static_cast<int32>((right - 0x8001) >> 16));
    }
    xa += sa;
    xb += sb;
  }
}

}  // namespace qrndr
