// Occlusion test of a bounding sphere against the software span buffer: the sphere's screen
// square at its nearest depth is tested on its top, bottom and middle rows and every eighth row,
// never on every row.

#include "qMath/qmath.h"
#include "qModel/vmod_project.h"
#include "qRender/qrender.h"

namespace {

// Truncation toward zero, held within a range that the row and column arithmetic cannot
// overflow (a huge sphere close to the eye has an enormous screen radius).
int32 ToInt(float v) {
  constexpr float kLimit = 1 << 28;
  if (!(v > -kLimit)) return -(1 << 28);
  if (v > kLimit) return 1 << 28;
  return static_cast<int32>(v);
}

// Tests one row with the square's span set up afresh (a test may shorten the span).
bool RowVisible(qRndrSpan* span, int32 xFrom, int32 row) {
  span->x0 = xFrom;
  span->invZ0 = span->invZ1;
  int32 visible = 0;
  qRndrSpanVisible(row, &visible);
  return visible != 0;
}

}  // namespace

int32 vModOcclusionTestSphere(const Vec3* centre, float radius) {
  Vec3 v = *centre;
  Matrix3x4 storage;
  qMthPush(&storage);
  qMthLoadWorldToView();
  qMthTransformPoints(&v, 1);
  qMthPop();
  const float d = v.z - radius;
  if (d <= 0.0001f) return 1;  // the sphere reaches the viewer

  Vec3 s;
  qMthProject(&v, &s, 1);
  const int32 r = ToInt(qMthGetProjectionScale().sx * radius / d);
  if (r < 1) return 0;

  qRndrSpan* span = qRndrSpanBuffer.cursor;
  if (!span) return 1;  // no span buffer to test against
  const vModClipRect& view = vModViewClip;
  const int32 cx = ToInt(s.x), cy = ToInt(s.y);
  int32 xFrom = cx - r;
  if (static_cast<float>(xFrom) >= view.right) return 0;
  int32 xTo = cx + r;
  if (static_cast<float>(xTo) < view.left) return 0;
  int32 y0 = cy - r;
  if (static_cast<float>(y0) > view.bottom - 2.0f) return 0;
  int32 y1 = cy + r;
  if (static_cast<float>(y1) <= view.top) return 0;
  if (xFrom < static_cast<int32>(view.left)) xFrom = static_cast<int32>(view.left);
  if (xTo > static_cast<int32>(view.right - 2.0f)) xTo = static_cast<int32>(view.right - 2.0f);
  span->x1 = xTo;
  span->invZ1 = 1.0f / d;
  span->invZStep = 0.0f;
  if (y0 < static_cast<int32>(view.top + 1.0f)) y0 = static_cast<int32>(view.top + 1.0f);
  if (y1 > static_cast<int32>(view.bottom - 2.0f)) y1 = static_cast<int32>(view.bottom - 2.0f);

  if (RowVisible(span, xFrom, y0) || RowVisible(span, xFrom, y1)) return 1;
  if (y1 - y0 <= 1) return 0;
  const int32 m = y0 + (y1 - y0) / 2;
  for (int32 row = m; row > y0; row -= 8) {
    if (RowVisible(span, xFrom, row)) return 1;
  }
  for (int32 row = m + 8; row < y1; row += 8) {
    if (RowVisible(span, xFrom, row)) return 1;
  }
  return 0;
}
