// hud_sensor: the aim cursor and its ray, the sensor's magnified window around it, the target
// markers with their edge arrows and lock, and the sensor's gauge of the locked target.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "game/hud_internal.h"
#include "game/vehicle_weapons.h"
#include "qClass/cls_di.h"
#include "qClass/qclass.h"
#include "qMath/qmath.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_project.h"
#include "qRender/qrender.h"

namespace hud {

void CHudMarker::Update(float dt) {
  if (!IsShown()) return;
  arrow.Update(dt);
  lock.Update(dt);
}

void CHudMarker::Show(bool on) {
  CGuiWidget::Show(on);
  if (!on) {
    arrow.Show(false);
    lock.Show(false);
  }
}

namespace {

// Keeps a node out of line queries while the aim ray is cast, then puts its flag back.
struct QueryExclusion {
  vwNode* node = nullptr;
  int32 was = 0;
  void Take(vwNode* n) {
    node = n;
    if (node != nullptr) {
      vwNodeGetIntersectSurface(node, &was);
      vwNodeSetIntersectSurface(node, 0);
    }
  }
  ~QueryExclusion() {
    if (node != nullptr) vwNodeSetIntersectSurface(node, was);
  }
};

// The cursor image drawn only where it lies over the Display rectangle, this frame's part alone.
void PlaceCursor(float sx, float sy) {
  CGuiBitmap& c = g->cursor;
  c.SetPosition(int32(sx) - g->cursorHalfW, int32(sy) - g->cursorHalfH);
  for (qGuiPartSlot& part : c.parts) part.count = 0;
  c.dirtyCount = 0;
  const RECT area{c.x, c.y, c.x + c.ImageWidth(), c.y + c.ImageHeight()};
  const RECT display{g->display.x, g->display.y, g->display.right, g->display.bottom};
  const RECT overlap{std::max(area.left, display.left), std::max(area.top, display.top),
                     std::min(area.right, display.right), std::min(area.bottom, display.bottom)};
  if (overlap.left < overlap.right && overlap.top < overlap.bottom) c.AddDirtyRect(&overlap);
}

// The renderer's mirror window: the half-window around the point, kept inside the Render block.
void PlaceSensorWindow(float sx, float sy) {
  const CfgRect* render = CfgGetRender();
  if (render == nullptr) return;
  float p[2] = {sx, sy};
  CfgScreenToRender(p);
  const float hw = g->halfWinW, hh = g->halfWinH;
  p[0] = std::clamp(p[0], float(render->x) + hw, std::max(float(render->x) + hw, float(render->right) - hw));
  p[1] = std::clamp(p[1], float(render->y) + hh, std::max(float(render->y) + hh, float(render->bottom) - hh));
  const float window[4] = {p[0] - hw, p[1] - hh, p[0] + hw, p[1] + hh};
  vModSetMapWorldWindow(window, Replicate() ? 1 : 0);
  std::copy(window, window + 4, g->sensorWindow);
}

// Casts the aim ray through the screen point: 1 with the hit point, 0 with the far point.
int32 CastAimRay(float sx, float sy, Vec3* out) {
  HudAimInfo aim{};
  Readers().readAim(&aim);
  float nearClip = 1.0f, farClip = 0.0f;
  vwNode* const camera = CfgGetCameraNode();
  if (camera != nullptr) vwCameraGetNearFarClip(camera, &nearClip, &farClip);
  if (!(nearClip > 0.0f)) nearClip = 1.0f;
  float range = aim.range > 0.0f ? aim.range : farClip;
  if (!(range > nearClip)) range = nearClip * 2.0f;
  float p[2] = {sx, sy};
  CfgScreenToRender(p);
  const Vec3 screen[2] = {{p[0], p[1], 1.0f / nearClip}, {p[0], p[1], 1.0f / range}};
  Vec3 world[2] = {};
  qMthUnprojectToWorld(screen, world, 2);
  *out = world[1];
  g->cursor.SetImage(g->reticules[1]);
  if (aim.world == nullptr) return 0;
  QueryExclusion keepOutA, keepOutB;
  keepOutA.Take(aim.exclude[0]);
  keepOutB.Take(aim.exclude[1]);
  static vClsDIResult result;  // large; one query at a time on the main thread
  vClsDISetExcludeFlags(vwDI_EXCLUDE_GAME);
  if (vClsDILineNearest(aim.world, &world[0], &world[1], &result) != 0) return 0;
  if (result.count < 0 || result.count >= vwDI_MAX_HITS) return 0;
  const vClsDIHit& hit = result.hits[result.count];
  *out = hit.point;
  // A node that weapons can hit shows the target reticule.
  g->cursor.SetImage(hit.node != nullptr && hit.node->hitRecord != nullptr ? g->reticules[2] : g->reticules[0]);
  return 1;
}

VehicleLockTarget LockTargetOf(const TargetEntry* entry) {
  HudTargetInfo info{};
  if (entry == nullptr || Readers().readTarget(entry, &info) == 0) return VehicleLockTarget{nullptr, nullptr};
  return VehicleLockTarget{info.point, info.velocity};
}

}  // namespace

bool SensorOutsideRender() {
  const CfgRect* r = CfgGetRender();
  if (r == nullptr) return false;
  const RECT& h = g->sensorHalf;
  return h.left < r->x || h.top < r->y || h.right > r->right || h.bottom > r->bottom;
}

void SensorZoom() {
  int32 width = 0, height = 0, bpp = 0, pitch = 0;
  u16* const pixels = qRndrGetTarget(&width, &height, &bpp, &pitch);
  const RECT& d = g->sensorFull;
  if (pixels == nullptr || pitch <= 0 || d.right <= d.left || d.bottom <= d.top) return;
  // The window as drawn on the screen (doubled in the pixel-doubled modes), kept on the target.
  const float scale = Replicate() ? 2.0f : 1.0f;
  auto onTarget = [](float v, int32 low, int32 high) {
    return std::isfinite(v) ? int32(std::clamp(v, float(low), float(high))) : low;
  };
  const int32 sl = onTarget(g->sensorWindow[0] * scale, 0, std::max(width - 1, 0));
  const int32 st = onTarget(g->sensorWindow[1] * scale, 0, std::max(height - 1, 0));
  const int32 sr = onTarget(g->sensorWindow[2] * scale, sl + 1, std::max(width, sl + 1));
  const int32 sb = onTarget(g->sensorWindow[3] * scale, st + 1, std::max(height, st + 1));
  const int32 sw = sr - sl, sh = sb - st;
  const int32 rowPixels = pitch / 2;
  // The window may overlap the sensor: copy it first.
  g->zoomCopy.resize(size_t(sw) * size_t(sh));
  for (int32 y = 0; y < sh && st + y < height; ++y) {
    const u16* from = pixels + ptrdiff_t(st + y) * rowPixels + sl;
    std::copy(from, from + std::min(sw, width - sl), g->zoomCopy.begin() + ptrdiff_t(y) * sw);
  }
  const int32 dw = d.right - d.left, dh = d.bottom - d.top;
  for (int32 y = std::max(d.top, 0); y < std::min<int32>(d.bottom, height); ++y) {
    const u16* from = g->zoomCopy.data() + ptrdiff_t((y - d.top) * sh / dh) * sw;
    u16* to = pixels + ptrdiff_t(y) * rowPixels;
    for (int32 x = std::max(d.left, 0); x < std::min<int32>(d.right, width); ++x) to[x] = from[(x - d.left) * sw / dw];
  }
}

}  // namespace hud

using namespace hud;

int32 HudAimCursor(int32 mode, Vec3* aimPoint, float x, float y) {
  if (g == nullptr) return 0;
  if (mode == 0 || mode == 1) {
    g->cursor.Show(mode == 1);
    return 0;
  }
  if (mode != 2) return 0;
  if (!std::isfinite(x) || !std::isfinite(y)) x = y = 0.0f;
  x = std::clamp(x, -1.0f, 1.0f);
  y = std::clamp(y, -1.0f, 1.0f);
  const float sx = (x + 1.0f) * g->dispW * 0.5f + g->originX;
  const float sy = (y + 1.0f) * g->dispH * 0.5f + g->originY;
  g->cursorX = sx;
  g->cursorY = sy;
  PlaceCursor(sx, sy);
  const int32 hit = CastAimRay(sx, sy, &g->aimPoint);
  PlaceSensorWindow(sx, sy);
  if (aimPoint != nullptr) *aimPoint = g->aimPoint;
  return hit;
}

void HudGetAimPoint(Vec3* out) {
  if (out != nullptr) *out = g != nullptr ? g->aimPoint : Vec3{};
}

int32 HudAddTargetMarker(const TargetEntry* entry, const Vec3* position) {
  if (g == nullptr || position == nullptr || g->placed >= HUD_MAX_MARKERS) return 0;
  Vec3 s{};
  const int32 code = vModProjectPointClamped(position, &s);
  // A point that is no number has no place on the screen.
  if (!std::isfinite(s.x) || !std::isfinite(s.y)) return 0;
  CHudMarker& m = g->markers[g->placed++];
  const float scale = Replicate() ? 2.0f : 1.0f;
  m.sx = s.x * scale;
  m.sy = s.y * scale;
  m.code = code;
  m.entry = entry;
  m.SetPosition(int32(m.sx), int32(m.sy));
  m.Show(true);
  m.lock.Show(false);
  if (code == VMOD_POINT_INSIDE) {
    m.arrow.Show(false);
    return 1;
  }
  const int32 image = code == VMOD_POINT_LEFT ? 1 : code == VMOD_POINT_RIGHT ? 2 : code == VMOD_POINT_ABOVE ? 3 : 4;
  m.arrow.SetImage(g->targetImages[image]);
  const int32 w = m.arrow.ImageWidth(), h = m.arrow.ImageHeight();
  const int32 mx = int32(m.sx), my = int32(m.sy);
  int32 ax = mx, ay = my;
  // Side arrows stay below the Display's top and above the sensor frame.
  auto sideY = [&]() {
    int32 ty = std::max(my - h / 2, g->display.y);
    if (ty + h > g->sensorFrame.top) ty = g->sensorFrame.top - h;
    return ty;
  };
  switch (code) {
    case VMOD_POINT_LEFT:
      ay = sideY();
      break;
    case VMOD_POINT_RIGHT:
      ax = mx - w + 1;
      ay = sideY();
      break;
    case VMOD_POINT_ABOVE:
      ax = mx - w / 2;
      ay = my + 1;
      break;
    default:
      ax = mx - w / 2;
      ay = my - h;
      // Over the sensor and its banner the arrow sits on the frame's top.
      if (mx < int32(g->plate.polygonPoints[2].x)) ay = g->sensorFrame.top - h;
      break;
  }
  m.arrow.SetPosition(ax, ay);
  m.arrow.Show(true);
  return 0;
}

int32 HudPickTarget(int32 mode, VehicleLockTarget* out) {
  if (g == nullptr) return 0;
  CHudMarker* nearest = nullptr;
  float best = FLT_MAX;
  int32 count = 0;
  for (int32 i = 0; i < g->placed; ++i) {
    CHudMarker& m = g->markers[i];
    if (m.code != VMOD_POINT_INSIDE) continue;
    if (mode == 2 && out != nullptr) out[count] = LockTargetOf(m.entry);
    ++count;
    const float dx = m.sx - g->cursorX, dy = m.sy - g->cursorY;
    const float d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      nearest = &m;
    }
  }
  if (mode == 2) return count;
  if (mode != 1) return 0;
  if (nearest == nullptr || !(best < float(g->lockRadiusSq))) {
    g->locked = nullptr;
    return 0;
  }
  nearest->lock.SetPosition(int32(nearest->sx), int32(nearest->sy));
  nearest->lock.Show(true);
  if (out != nullptr) out[0] = LockTargetOf(nearest->entry);
  g->locked = nearest->entry;
  const float scale = Replicate() ? 0.5f : 1.0f;
  g->lockedX = nearest->sx * scale;
  g->lockedY = nearest->sy * scale;
  return 1;
}

void HudUpdateTargetGauge(const void* clear) {
  if (g == nullptr) return;
  if (clear != nullptr) g->locked = nullptr;
  if (!g->shown || g->bannerState != 0 || g->locked == nullptr) return;
  HudTargetInfo info{};
  if (Readers().readTarget(g->locked, &info) == 0 || info.health == 0.0f) {
    g->gaugeBar.Show(false);
    return;
  }
  const float fraction = info.maxHealth > 0.0f ? info.health / info.maxHealth : 0.0f;
  float point[2] = {g->lockedX, g->lockedY};
  if (vModMapWorldPoint(point) == 0) return;
  SetBarFraction(&g->gaugeBar, g->gaugeRect, fraction);
  g->gaugeBar.Show(true);
}

void HudReleaseTarget(const void* object) {
  if (g == nullptr || g->locked == nullptr) return;
  HudTargetInfo info{};
  if (Readers().readTarget(g->locked, &info) == 0 || info.object != object) return;
  g->gaugeBar.Show(false);
  // The entry goes with its object: the lock must not outlive it.
  g->locked = nullptr;
}
