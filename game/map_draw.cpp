// map_draw: the map's frame step: the zoom animation, the areas clipped to the view and kept
// out of the hole, and the vehicle markers, drawn with the renderer's line and pixel routines
// into the locked target.
#include <algorithm>
#include <cmath>

#include "qNetwork/qnetwork.h"
#include "game/cfg.h"
#include "game/map.h"
#include "game/net_players.h"
#include "game/vehicle.h"
#include "gui/gui_overlay.h"
#include "qRender/qrender.h"
#include "qRender/qrndr_raster.h"
#include "qVideo/qvideo.h"

namespace {

// Draw advances the zoom animation, settles which point and direction the map is built around, and
// then hands areas and markers to Transform, which turns world x and z into pixels about the
// centre. Area edges are clipped to the rectangle Draw has set and then split around the hole,
// while markers are tested against viewRect. Transform reads focus and direction without a null
// test, so both must be set before anything is drawn. Points that come out infinite or NaN are
// dropped before they are turned into pixels.
constexpr u32 kPlayerGreen = 0x0000FF00;  // 0x00BBGGRR
constexpr u32 kEnemyRed = 0x000000FF;

bool Finite(const float p[2]) { return std::isfinite(p[0]) && std::isfinite(p[1]); }

// A screen coordinate already held inside the view (or one the renderer clips): the nearest
// pixel, halves rounded up (floor of v + 0.5 without the library call).
int32 Pixel(float v) {
  // The clamp keeps the value within int32 range; converting a larger float would be undefined.
  const float up = std::clamp(v, -1.0e6f, 1.0e6f) + 0.5f;
  const int32 i = static_cast<int32>(up);
  // The cast cuts toward zero, which is one too high for negative fractions: -2.7 gives up = -2.2
  // and i = -2, so the result steps down to -3.
  return static_cast<float>(i) > up ? i - 1 : i;
}

void Line(const float a[2], const float b[2], u32 colour) {
  qRndrDrawLine(Pixel(a[0]), Pixel(a[1]), Pixel(b[0]), Pixel(b[1]), colour);
}

void Plus(int32 x, int32 y, int32 half, u32 colour) {
  qRndrDrawLine(x - half, y, x + half, y, colour);
  qRndrDrawLine(x, y - half, x, y + half, colour);
}

bool StrictlyInside(const RECT& r, int32 x, int32 y) {
  return x > r.left && x < r.right && y > r.top && y < r.bottom;
}

// The part [t0, t1] of a + t (b - a) that lies in the closed rectangle; false when none.
bool SpanInside(const float a[2], const float b[2], const RECT& r, float* t0, float* t1) {
  // The span starts as the whole segment and each axis narrows it. For a (0, 5), b (10, 5) and a
  // rectangle from x 2 to 6 and y 0 to 10, x gives 0.2 to 0.6, y is flat and inside, and the
  // result is 0.2 to 0.6.
  float lo = 0.0f, hi = 1.0f;
  const float d[2] = {b[0] - a[0], b[1] - a[1]};
  const float minimum[2] = {float(r.left), float(r.top)};
  const float maximum[2] = {float(r.right), float(r.bottom)};
  for (int axis = 0; axis < 2; ++axis) {
    // A segment parallel to this axis would divide by zero; it is either wholly between the two
    // sides or misses the rectangle.
    if (d[axis] == 0.0f) {
      if (a[axis] < minimum[axis] || a[axis] > maximum[axis]) return false;
      continue;
    }
    float e0 = (minimum[axis] - a[axis]) / d[axis];
    float e1 = (maximum[axis] - a[axis]) / d[axis];
    // A segment running toward smaller coordinates meets the far side first, so the two crossings
    // are put in order.
    if (e0 > e1) std::swap(e0, e1);
    lo = std::max(lo, e0);
    hi = std::min(hi, e1);
    if (lo > hi) return false;
  }
  *t0 = lo;
  *t1 = hi;
  return true;
}

// Draws the segment less the part that lies inside the hole: the one or two pieces outside it.
void LineAroundHole(const float a[2], const float b[2], const RECT& hole, u32 colour) {
  float t0 = 0.0f, t1 = 0.0f;
  // The OR is zero exactly when all four sides are zero, the mark for no hole.
  const bool noHole = (hole.left | hole.top | hole.right | hole.bottom) == 0;
  // Most edges pass the hole by: their box misses it.
  const bool apart = std::max(a[0], b[0]) < float(hole.left) || std::min(a[0], b[0]) > float(hole.right) ||
                     std::max(a[1], b[1]) < float(hole.top) || std::min(a[1], b[1]) > float(hole.bottom);
  // Touching the hole's border is allowed: the hole is the frame grown by a pixel.
  if (noHole || apart || !SpanInside(a, b, hole, &t0, &t1) || t0 == t1) {
    Line(a, b, colour);
    return;
  }
  const float d[2] = {b[0] - a[0], b[1] - a[1]};
  // t0 is 0 when the segment starts inside the hole, so there is no leading piece; likewise t1 is
  // 1 when it ends inside.
  if (t0 > 0.0f) {
    const float p[2] = {a[0] + d[0] * t0, a[1] + d[1] * t0};
    Line(a, p, colour);
  }
  if (t1 < 1.0f) {
    const float p[2] = {a[0] + d[0] * t1, a[1] + d[1] * t1};
    Line(p, b, colour);
  }
}

u32 PlayerColour(const CNetPlayer* player) { return player != nullptr ? player->colour : 0; }

}  // namespace

void CMissionMap::Transform(const Vec3& p, float out[2]) const {
  // Height is ignored, and the view direction is turned to point up the screen. With direction x
  // 0, z -1 and a scale times zoom of 1, a point at dx 10, dz -20 lands 10 pixels right of the
  // centre and 20 above it.
  const float dx = p.x - focus->x;
  const float dz = p.z - focus->z;
  const float b = scale.x * zoom * dx;
  const float c = scale.z * zoom * dz;
  const float fx = direction->x, fz = direction->z;
  out[0] = float(centreX) + fx * c - fz * b;
  out[1] = float(centreY) - fx * b - fz * c;
}

void CMissionMap::DrawArea(CMapArea* area) {
  if (area->blinking) {
    // The timer counts draws, not seconds: 0.25 falls below zero on the fourth draw, so the two
    // colours swap every four frames.
    area->blinkTimer -= 0.075f;
    if (area->blinkTimer <= 0.0f) {
      area->blinkTimer = 0.25f;
      // Swapping the halves changes which one is drawn: 0x12345678 becomes 0x56781234.
      area->colours = area->colours >> 16 | area->colours << 16;
    }
  }
  if (area->count <= 0) return;
  const u32 colour = area->colours & 0xFFFF;
  float first[2], previous[2];
  Transform(area->points[0], first);
  previous[0] = first[0];
  previous[1] = first[1];
  // The loop runs one past the last point to close the outline: with 3 points it draws 0-1, 1-2
  // and then 2 back to the first.
  for (int32 i = 1; i <= area->count; ++i) {
    float current[2];
    if (i < area->count) {
      Transform(area->points[i], current);
    } else {
      current[0] = first[0];
      current[1] = first[1];
    }
    // The clipper gets copies, and previous moves on before the tests below, so the next edge
    // starts at the true corner even when this one is cut or skipped.
    float a[2] = {previous[0], previous[1]};
    float b[2] = {current[0], current[1]};
    previous[0] = current[0];
    previous[1] = current[1];
    if (!Finite(a) || !Finite(b)) continue;
    if (qGuiClipLine2D(a, b, nullptr, nullptr) == 0) continue;
    LineAroundHole(a, b, holeRect, colour);
  }
  if (area->selectedPoint >= 0 && area->selectedPoint < area->count) {
    float p[2];
    Transform(area->points[area->selectedPoint], p);
    if (Finite(p)) {
      const int32 x = Pixel(p[0]), y = Pixel(p[1]);
      const u32 dim = area->colours >> 16;
      qRndrDrawLine(x, y - 4, x + 4, y, dim);
      qRndrDrawLine(x + 4, y, x, y + 4, dim);
      qRndrDrawLine(x, y + 4, x - 4, y, dim);
      qRndrDrawLine(x - 4, y, x, y - 4, dim);
    }
  }
}

void CMissionMap::DrawMarkers() {
  const bool network = CfgGetNetwork() != 0;
  for (CVehicle* v = VehicleListHead(); v != nullptr; v = v->next) {
    // The followed vehicle is left out here because it gets its own mark after the loop.
    if (v == vehicle || v->state == nullptr || v->state->driveState == DRIVE_DEAD) continue;
    const Vec3& at = v->state->position;
    const float dx = at.x - focus->x, dz = at.z - focus->z;
    const float d2 = dx * dx + dz * dz;
    const u32 colour = network ? qVidPackColorRef(PlayerColour(v->netPlayer)) : qVidPackColorRef(kEnemyRed);
    float p[2];
    // A radius of 0 means no limit; the default is 450 world units, compared as squares to avoid a
    // root for nearby vehicles.
    if (radiusSquared == 0.0f || d2 <= radiusSquared) {
      Transform(at, p);
      if (!Finite(p)) continue;
      const int32 x = Pixel(p[0]), y = Pixel(p[1]);
      if (StrictlyInside(viewRect, x, y)) qRndrPutPixel(x, y, colour);
    } else if (network) {
      // In a network game a distant vehicle is pulled in along its bearing to the radius: at
      // distance 900 with radius 450, k is 0.5. Otherwise it is not drawn.
      const float k = std::sqrt(radiusSquared / d2);
      const Vec3 edge = {focus->x + (at.x - focus->x) * k, focus->y + (at.y - focus->y) * k,
                         focus->z + (at.z - focus->z) * k};
      Transform(edge, p);
      if (!Finite(p)) continue;
      const int32 x = Pixel(p[0]), y = Pixel(p[1]);
      if (StrictlyInside(viewRect, x, y)) Plus(x, y, 3, colour);
    }
  }
  if (loaded && vehicle != nullptr) {
    float p[2];
    // The focus has no offset from itself, so this mark lands on the map's centre.
    Transform(*focus, p);
    if (Finite(p)) {
      const u32 colour = network ? qVidPackColorRef(PlayerColour(NetFindPlayer(qNetGetPlayerId())))
                                 : qVidPackColorRef(kPlayerGreen);
      Plus(Pixel(p[0]), Pixel(p[1]), 3, colour);
    }
  }
}

BOOL CMissionMap::Draw() {
  // The step is set again each frame, so a value stored in animStep elsewhere lasts no longer than
  // the next Draw. At 0.15 the zoom takes seven frames, the last held at 1 so that the scale ends
  // exactly on scaleTo.
  animStep = 0.15f;
  // A map that is closing has shown at 0 but is still animating, so it goes on being drawn until
  // the zoom ends.
  if (!shown && !animating) return FALSE;
  if (animating) {
    animT += animStep;
    if (animT >= 1.0f) {
      animT = 1.0f;
      animating = 0;
    }
    scale.x = scaleFrom.x + (scaleTo.x - scaleFrom.x) * animT;
    scale.y = scaleFrom.y + (scaleTo.y - scaleFrom.y) * animT;
    scale.z = scaleFrom.z + (scaleTo.z - scaleFrom.z) * animT;
  }
  if (vehicle == nullptr) {
    focus = &extentCentre;
    direction = &kFixedDirection;
  }
  if (CfgGetNetwork() == 0) {
    // DrawArea's clipping depends on this rectangle, so it is set before the first area.
    qGuiSetClipRect(&viewRect);
    for (CMapArea* a = areas; a != nullptr; a = a->next) DrawArea(a);
  }
  DrawMarkers();
  return TRUE;
}
