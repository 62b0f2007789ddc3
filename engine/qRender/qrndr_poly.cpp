// Flat polygons through the span buffer, screen masks, and the 2D polygon fill of the HUD and
// menus.
#include "qError/qerror.h"
#include "qRender/qrender.h"
#include "qRender/qrndr_scan.h"

namespace qrndr {

bool CheckCount(int32 count, const char* what) {
  if (count >= 3 && count <= QRNDR_MAX_VERTICES) return true;
  qERR(QERR_WARNING, "%s: %d vertices refused (3 to %d).", what, static_cast<int>(count),
       static_cast<int>(QRNDR_MAX_VERTICES));
  return false;
}

// Silent on refusal: null input, a count outside 3 to 64 or too few distinct points all give 0, so
// callers test only the result. The out array must hold as many points as were passed in.
int32 DropDuplicates(const qRndrVertex* in, int32 count, qRndrVertex* out) {
  if (in == nullptr || count < 3 || count > QRNDR_MAX_VERTICES) return 0;
  int32 n = 0;
  for (int32 i = 0; i < count; ++i) {
    // The comparison is with the last point kept and covers x and y only, so of a run of
    // coincident points the first one's invZ survives.
    if (n > 0 && in[i].x == out[n - 1].x && in[i].y == out[n - 1].y) continue;
    out[n++] = in[i];
  }
  // One step back is enough, because neighbours already differ: A, A, B, C, A becomes A, B, C, A
  // in the loop and A, B, C here.
  if (n > 1 && out[n - 1].x == out[0].x && out[n - 1].y == out[0].y) --n;
  return n >= 3 ? n : 0;
}

}  // namespace qrndr

namespace {

using qrndr::Gradient;

template <bool kAlpha>
void RasterFlat(const qRndrVertex* vertices, const qRndrDepthPlane* plane, int32 count, int32 alpha,
                u32 colour) {
  if (!qrndr::CheckCount(count, kAlpha ? "qRndrRasterFlatAlpha" : "qRndrRasterFlat")) return;
  if (vertices == nullptr || plane == nullptr || !qrndr::TargetReady()) return;
  Gradient w;
  qrndr::DepthPlane(plane, &w);
  const qRndrSpanRoutine clip = kAlpha ? qRndrRoutines.spanEmit : qRndrRoutines.spanInsert;
  const qRndrFlatSpanRoutine flat = qRndrRoutines.flatSpan;
  const qRndrFlatSpanAlphaRoutine flatAlpha = qRndrRoutines.flatSpanAlpha;
  // Only the filler this instantiation calls has to be present.
  if (clip == nullptr || (kAlpha ? flatAlpha == nullptr : flat == nullptr)) return;
  const int32 lastColumn = qrndr::LastDrawableColumn();
  qRndrSpan* pieces[QRNDR_MAX_PIECES];
  qrndr::ScanConvert(vertices, count, 0, qrndr::LastDrawableRow(), [&](int32 row, int32 x0, int32 x1) {
    if (x0 < 0) x0 = 0;
    if (x1 > lastColumn) x1 = lastColumn;
    // Tested after clamping, so it catches empty rows and spans wholly off one side: -9 to -3
    // becomes 0 to -3.
    if (x1 < x0) return;
    // The cursor record must be filled before clip runs, and from the clamped ends, since the
    // depths are evaluated at those pixels.
    qrndr::SetUpSpan(qRndrSpanBuffer.cursor, w, row, x0, x1);
    int32 n = 0;
    clip(pieces, row, &n);
    u16* const line = qrndr::RowPixels(row);
    for (int32 i = 0; i < n; ++i) {
      qRndrSpanParams.dest = line + pieces[i]->x0;
      // Piece ends are inclusive, so 10 to 14 is 5 pixels.
      const int32 length = pieces[i]->x1 - pieces[i]->x0 + 1;
      if (kAlpha) {
        flatAlpha(colour, alpha, length);
      } else {
        flat(colour, length);
      }
    }
  });
}

}  // namespace

void qRndrRasterFlat(const qRndrVertex* vertices, const qRndrDepthPlane* plane, int32 count, u32 colour) {
  RasterFlat<false>(vertices, plane, count, 255, colour);
}

void qRndrRasterFlatAlpha(const qRndrVertex* vertices, const qRndrDepthPlane* plane, int32 count, int32 alpha,
                          u32 colour) {
  RasterFlat<true>(vertices, plane, count, alpha, colour);
}

void qRndrRasterScreenMask(const qRndrVertex* points, int32 count) {
  qRndrVertex v[QRNDR_MAX_VERTICES];
  const int32 n = qrndr::DropDuplicates(points, count, v);
  const qRndrSpanRoutine insert = qRndrRoutines.spanInsert;
  if (n == 0 || insert == nullptr || qRndrSpanBuffer.cursor == nullptr) return;
  // The whole mask lies at one depth, that of its first point, with no depth bias applied.
  const float invZ = v[0].invZ;
  qRndrSpan* pieces[QRNDR_MAX_PIECES];
  // Nothing is drawn here, so the limits are those of the span buffer and not of the render
  // target.
  qrndr::ScanConvert(v, n, 0, qRndrSpanBuffer.rows - 1, [&](int32 row, int32 x0, int32 x1) {
    if (x0 < 0) x0 = 0;
    if (x1 > QRNDR_MAX_WIDTH - 1) x1 = QRNDR_MAX_WIDTH - 1;
    if (x1 < x0) return;
    qRndrSpan* s = qRndrSpanBuffer.cursor;
    s->x0 = x0;
    s->x1 = x1;
    s->invZ0 = invZ;
    s->invZ1 = invZ;
    s->invZStep = 0.0f;
    int32 pieceCount = 0;
    // The pieces are discarded; the insertion itself is what counts.
    insert(pieces, row, &pieceCount);
  });
}

void qRndrFillPolygon2D(const qRndrVertex* points, int32 count, u32 colour) {
  qRndrVertex v[QRNDR_MAX_VERTICES];
  // Only an excess of vertices is reported; fewer than 3 end quietly at the n == 0 test.
  if (count > QRNDR_MAX_VERTICES) {
    qrndr::CheckCount(count, "qRndrFillPolygon2D");
    return;
  }
  const int32 n = qrndr::DropDuplicates(points, count, v);
  const qRndrFlatSpanRoutine flat = qRndrRoutines.flatSpan;
  if (n == 0 || flat == nullptr || qRndrTarget.pixels == nullptr || qRndrTarget.bytesPerPixel != 2) return;
  const int32 lastColumn = qRndrTarget.width - 1;
  qrndr::ScanConvert(v, n, 0, qRndrTarget.height - 1, [&](int32 row, int32 x0, int32 x1) {
    // The row's last pixel is left out: x0 .. x1 - 1.
    int32 end = x1 - 1;
    if (x1 <= x0) return;
    if (x0 < 0) x0 = 0;
    // Clamping follows the removal of the last pixel, so a polygon running past the right border
    // still fills the last column: with width 640, x1 = 700 gives 699, then 639.
    if (end > lastColumn) end = lastColumn;
    if (end < x0) return;
    qRndrSpanParams.dest = qrndr::RowPixels(row) + x0;
    flat(colour, end - x0 + 1);
  });
}
