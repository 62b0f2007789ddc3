// Polylines, polygons and circles.
#include "gui/gui_prims.h"

#include <cstdint>

#include "gui/gui_internal.h"

// Stores the points of lines and polygons and draws them, and tests clicks against a circle.
// SetPoint fills a fixed array and raises pointCount to cover the highest index set, and Draw
// passes that many points to the renderer after erasing the old picture.
void CGuiPolyline::SetPoint(int32 i, int32 px, int32 py) {
  if (i >= 0 && i < QGUI_PRIM_POINTS) {
    points[i] = {px, py};
    // Setting point 4 first makes the count 5, so points 0 to 3 are drawn at their initial zeros
    // until they are set.
    if (pointCount < i + 1) pointCount = i + 1;
    if (i == 0) SetPosition(px, py);
  }
  Invalidate();
}

void CGuiPolyline::Draw() {
  EraseBackground();
  if (pointCount <= 0) return;
  if (clipRect != nullptr) {
    // The renderer takes segments here, not points: three points give 2.
    qRndrDrawPolyline(points, pointCount - 1, clipRect, colour);
    return;
  }
  for (int32 i = 0; i + 1 < pointCount; ++i) {
    qRndrDrawLine(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, colour);
  }
}

void CGuiPolygon::SetPoint(int32 i, float px, float py) {
  if (i >= 0 && i < QGUI_PRIM_POINTS) {
    polygonPoints[i] = {px, py, 0.0f};
    if (pointCount < i + 1) pointCount = i + 1;
    if (i == 0) SetPosition(qGuiTruncate(px), qGuiTruncate(py));
  }
  Invalidate();
}

void CGuiPolygon::Draw() {
  EraseBackground();
  if (pointCount > 0) qRndrFillPolygon2D(polygonPoints, pointCount, colour);
}

CGuiCircle::CGuiCircle(int32 cx, int32 cy, int32 r, u32 c) : CGuiWidget(cx, cy), radius(r), colour(c) {
  // Radii past 46340 would overflow the square; no screen needs them.
  const int64_t square = static_cast<int64_t>(r) * r;
  radiusSquared = square > INT32_MAX ? INT32_MAX : static_cast<int32>(square);
}

void CGuiCircle::Draw() {
  EraseBackground();
  qRndrDrawCircle(x, y, radius, colour, 0);
}

bool CGuiCircle::HitTest(int32 mx, int32 my) {
  if (!IsShown()) return false;
  const int64_t dx = static_cast<int64_t>(mx) - x, dy = static_cast<int64_t>(my) - y;
  // With radius 10, an offset of (6, 8) gives 100, which is not below 100 and misses.
  return dx * dx + dy * dy < radiusSquared;
}
