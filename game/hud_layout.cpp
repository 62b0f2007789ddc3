// hud_layout: the two frame layouts, the view geometry, showing and hiding the HUD and its
// per-frame draw.
#include <algorithm>
#include <cmath>

#include "game/hud_internal.h"
#include "game/map.h"
#include "game/mission.h"
#include "game/vehicle.h"
#include "game/vehicle_types.h"
#include "gui/gui_overlay.h"
#include "qClass/qclass.h"
#include "qImage/qimage.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_project.h"
#include "qRender/qrender.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

namespace hud {

// Holds the HUD's shared state pointer and moves the HUD between two layouts. HudSetType ends in
// Select, which hides the HUD, deactivates the old layout, activates the new one and shows the HUD
// again. Activation derives a view rectangle, passes it to the Display, the Render block and the
// camera, then has ResetGeometry recompute the sizes that markers, cursor and sensor read. HudDraw
// runs once a frame and ends by dropping the markers, so they must be placed again before the next
// draw. The Hud entry points test g before using it; helpers such as SetSensorRect do not.
State* g = nullptr;
int32 g_type = HUD_TYPEI;

namespace {

// Vehicles aim at their target point; turrets are not known until their module exists.
int32 DefaultReadTarget(const TargetEntry* entry, HudTargetInfo* out) {
  // The kind is tested before the cast because static_cast does no check at run time. A refused
  // entry returns 0 and leaves *out untouched.
  if (entry == nullptr || entry->kind != TARGET_VEHICLE || entry->object == nullptr) return 0;
  const CVehicle* const vehicle = static_cast<const CVehicle*>(entry->object);
  // The result holds pointers to this state's target point and velocity, not copies, so it must
  // not be kept longer than the vehicle.
  CVehicleState* const s = vehicle->state;
  if (s == nullptr) return 0;
  *out = HudTargetInfo{vehicle, &s->targetPoint, &s->velocity, s->health,
                       s->common != nullptr ? s->common->health : 0.0f};
  return 1;
}

// The camera's world past the player vehicle's model, out to the far plane: the primary weapon's
// range comes with the vehicles' weapons.
void DefaultReadAim(HudAimInfo* out) {
  *out = HudAimInfo{};
  vwNode* const camera = CfgGetCameraNode();
  // Without a camera the world stays null, which makes CastAimRay return the far point and no hit.
  if (camera == nullptr || camera->classData == nullptr) return;
  out->world = static_cast<vwCameraData*>(camera->classData)->world;
  float nearClip = 0.0f, farClip = 0.0f;
  vwCameraGetNearFarClip(camera, &nearClip, &farClip);
  out->range = farClip;
  // Keeps the aim ray from stopping at the player's own model. The second exclude slot stays null.
  if (const CVehicle* player = VehiclePlayer(); player != nullptr && player->state != nullptr) {
    out->exclude[0] = player->state->modelNode;
  }
}

int32 MissionIsRace() { return CMission::State().isRace; }
int32 MissionKillLimit() { return CMission::State().killLimit; }

constexpr HudGameReaders kDefaultReaders = {DefaultReadTarget, DefaultReadAim, MissionIsRace, MissionKillLimit};
// Every slot holds a function at all times, so callers use the table without null tests.
HudGameReaders g_readers = kDefaultReaders;

// Falls back to the Display's right edge while the video layer reports no width, and to 0 without
// a state.
int32 BackWidth() {
  const int32 w = qVidGetBackWidth();
  return w > 0 ? w : (g != nullptr ? g->display.right : 0);
}

int32 BackHeight() {
  const int32 h = qVidGetBackHeight();
  return h > 0 ? h : (g != nullptr ? g->display.bottom : 0);
}

// The result is always above zero because AddMask divides by it. A missing camera, or a near plane
// of zero or less, gives 1.
float NearClip() {
  float nearClip = 1.0f, farClip = 0.0f;
  if (vwNode* camera = CfgGetCameraNode()) vwCameraGetNearFarClip(camera, &nearClip, &farClip);
  return nearClip > 0.0f ? nearClip : 1.0f;
}

void AddMask(const RECT& r) { qRndrAddScreenMaskRect(&r, Replicate() ? 1 : 0, 1.0f / NearClip()); }

// TYPEI's masks: the 3D render leaves the sensor frame, the health gauge and the mode icons alone.
void AddMasksI() {
  // Cleared first, so that calling this again replaces the masks instead of piling them up.
  qRndrClearScreenMasks();
  AddMask(g->sensorFrame);
  AddMask(g->shieldRect);
  for (const ModeIcon& icon : g->modes) AddMask(icon.rect);
}

// TYPEII's mask: the sensor frame's columns down to the Display's bottom.
void AddMasksII() {
  qRndrClearScreenMasks();
  AddMask(RECT{g->sensorFrame.left, g->sensorFrame.top, g->sensorFrame.right, g->display.bottom});
}

// A null image also passes a null rectangle, which is how TYPEII takes its backgrounds away on
// leaving.
void SetErase(CGuiWidget* w, qImgImage* image, const RECT& rect) { w->SetBackground(image, image != nullptr ? &rect : nullptr); }

}  // namespace

const HudGameReaders& Readers() { return g_readers; }

bool Software() { return CfgGetHWCardFlag() == 0; }
// When set, the Render block is half the Display's size each way: render coordinates are doubled
// to reach the screen, and screen rectangles halved to reach the render.
bool Replicate() { return CfgGetReplicate() != 0; }
u16 Pack(u32 colour) { return qVidPackColorRef(colour); }

void HudText(CGuiText* text) {
  text->SetColours(kHudGreen, kHudGreen);
  text->SetFont("Arial", 10, 500, 6, 0, 0, 2);
  text->shadow = 1;
  text->shadowDx = text->shadowDy = -1;
}

// Right and bottom are inclusive, and the polygon reaches past them: left 10, top 20, right 14,
// bottom 29 gives x from 10 to 16 and y from 20 to 30.
void SetBar(CGuiPolygon* bar, int32 left, int32 top, int32 right, int32 bottom) {
  bar->SetPoint(0, float(left), float(top));
  bar->SetPoint(1, float(left), float(bottom + 1));
  bar->SetPoint(2, float(right + 2), float(bottom + 1));
  bar->SetPoint(3, float(right + 2), float(top));
}

// The bar grows upwards from the rectangle's bottom. With top 100 and bottom 149 the height is 50;
// a fraction of 0.25 rounds 12.5 up to 13 rows, so the bar starts at 137. Rounding up keeps a row
// visible for a small positive fraction, while 0 starts at 150 and has no height. A fraction that
// is not finite counts as 0.
void SetBarFraction(CGuiPolygon* bar, const RECT& rect, float fraction) {
  const float f = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
  const int32 height = rect.bottom - rect.top + 1;
  const int32 top = rect.bottom + 1 - int32(std::ceil(float(height) * f));
  SetBar(bar, rect.left, top, rect.right, rect.bottom);
  // The erase background is given from the rectangle's corner, whatever the fill.
  bar->x = rect.left;
  bar->y = rect.top;
}

void SetRectPolygon(CGuiPolygon* poly, float left, float top, float right, float bottom) {
  poly->SetPoint(0, left, top);
  poly->SetPoint(1, left, bottom);
  poly->SetPoint(2, right, bottom);
  poly->SetPoint(3, right, top);
}

// Sets the sensor rectangle and everything derived from it. The half-window is the render-space
// size divided by the magnification, which must not be zero: a sensor 128 wide at magnification 4
// gives 32, or 16 with pixel doubling. PlaceSensorWindow reaches that far to each side of the
// cursor.
void SetSensorRect(int32 left, int32 top, int32 width, int32 height) {
  g->sensorView = RECT{left, top, left + width, top + height};
  g->sensorW = width;
  g->sensorH = height;
  g->sensorFull = g->sensorView;
  const RECT& f = g->sensorFull;
  g->sensorHalf = Replicate() ? RECT{f.left / 2, f.top / 2, f.right / 2, f.bottom / 2} : f;
  const float m = g->magnification;
  g->halfWinW = float(g->sensorHalf.right - g->sensorHalf.left) / m;
  g->halfWinH = float(g->sensorHalf.bottom - g->sensorHalf.top) / m;
  // Comes last because it reads both sensorHalf and sensorView.
  SetMapScreenRect();
}

void SetMapScreenRect() {
  const RECT& h = g->sensorHalf;
  vModSetMapScreenRect(float(h.left), float(h.top), float(h.right), float(h.bottom));
  // The tactical map is drawn inside the sensor view, clear of its frame.
  const RECT& v = g->sensorView;
  const RECT mapView = {v.left + 1, v.top + 1, v.right - 1, v.bottom - 1};
  CMission::Map().SetViewRect(&mapView, nullptr);
}

// A null rectangle keeps the stored one. The copies come first since all later values derive from
// them.
void ResetGeometry(const CfgRect* display, const CfgRect* second, bool last) {
  if (display != nullptr) g->display = *display;
  if (second != nullptr) g->second = *second;
  g->dispW = float(g->display.width);
  g->dispH = float(g->display.height);
  g->halfW = g->dispW * 0.5f;
  g->halfH = g->dispH * 0.5f;
  g->originX = float(g->display.x);
  g->originY = float(g->display.y);
  // Kept squared so that HudPickTarget can compare squared distances without a root: a width of
  // 640 gives radius 64 and a limit of 4096.
  const int32 radius = g->second.width / 10;
  g->lockRadiusSq = radius * radius;
  // The sensor keeps its place and size; the call refreshes its halved rectangle and half-window
  // in case pixel doubling has changed.
  SetSensorRect(g->sensorView.left, g->sensorView.top, g->sensorW, g->sensorH);
  g->layout->RedrawFrame();
  ShowBannerParts();
  for (CGuiMessageLines* group : {static_cast<CGuiMessageLines*>(&g->messages), static_cast<CGuiMessageLines*>(&g->chat)}) {
    group->SetColours(kHudGreen, kHudGreen);
    group->SetX(BackWidth() / 2);
  }
  g->chat.SetY(BackHeight() - 136);
  // HudResetLayout passes true; a layout's Activate passes false and so leaves the gauge selection
  // alone.
  if (last) {
    g->gaugeSelect[0] = 0;
    g->gaugeSelect[1] = -1;
    g->rebuild = 1;
  }
}

// The Display takes the view as it is and the Render block takes it halved under pixel doubling: a
// 640 by 480 view gives a 320 by 240 render.
void SetViewRects(const RECT& view) {
  const int32 w = view.right - view.left, h = view.bottom - view.top;
  if (CfgRect* d = CfgGetDisplay()) {
    CfgRectSetOrigin(d, view.left, view.top);
    CfgRectSetSize(d, w, h);
    if (d->node != nullptr) CfgSetDisplayNode(d->node);
  }
  if (CfgRect* r = CfgGetRender()) {
    const int32 div = Replicate() ? 2 : 1;
    CfgRectSetOrigin(r, view.left / div, view.top / div);
    CfgRectSetSize(r, w / div, h / div);
    if (r->node != nullptr) CfgSetRenderWindowNode(r->node);
  }
  // The vertical angle follows the view's shape: a horizontal 80 at 640 by 480 gives 60. The width
  // test guards the division.
  if (vwNode* camera = CfgGetCameraNode(); camera != nullptr && w > 0) {
    float fx = 0.0f, fy = 0.0f;
    vwCameraGetFOV(camera, &fx, &fy);
    vwCameraSetFOV(camera, fx, fx * float(h) / float(w));
  }
}

// The plate shows from state 1 on, but title, text and picture only in state 2, so state 3 shows
// the plate without them.
void ShowBannerParts() {
  g->back.Show(true);
  g->plate.Show(g->bannerState >= 1);
  const bool open = g->bannerState == 2;
  g->title.Show(open);
  g->text.Show(open);
  g->picture.Show(open);
}

// Entry pointers are dropped along with the markers, and placed returns to 0 so that
// HudAddTargetMarker fills from the first slot again. g->locked is left alone, so a lock outlasts
// the frame.
void HideMarkers() {
  for (CHudMarker& marker : g->markers) {
    marker.Show(false);
    marker.code = 0;
    marker.entry = nullptr;
  }
  g->placed = 0;
}

// ---- Layouts ---------------------------------------------------------------------------------

void CQHudLayout::Update(float dt) { CGuiWidgetList::Update(dt); }
void CQHudLayout::SetActive(int32 on) { CGuiWidgetList::SetActive(on); }

// The base ignores its argument: leaving a layout recomputes the view as well, and the layout
// activated last decides it.
void CQHudLayout::Activate(int32) {
  if (Software()) qRndrClearScreenMasks();
  // The file's view must lie on the back buffer and hold a pixel; else the view is all of it.
  const int32 w = BackWidth(), h = BackHeight();
  // The view runs from the frame's left edge to the back buffer's right edge. A frame from 0 to
  // 400 with offsetY 20 on a 640 by 480 buffer gives 640 by 420.
  view = RECT{rect.left, rect.top, w, rect.bottom + g->offsetY};
  if (view.left < 0 || view.top < 0 || view.left >= view.right || view.top >= view.bottom || view.bottom > h) {
    view = RECT{0, 0, w, h};
  }
  SetViewRects(view);
  ResetGeometry(CfgGetDisplay(), CfgGetRender(), false);
}

void CQHudLayout::Show() {
  SetActive(1);
  if (!Software()) return;
  if (type == HUD_TYPEI) {
    AddMasksI();
  } else {
    AddMasksII();
  }
}

void CQHudLayout::Hide() { SetActive(0); }

// The order matters. HudHide must still reach the old layout through g->layout, the old one is
// deactivated before the new one writes its view, and HudShow runs only once g->layout names the
// new one.
void CQHudLayout::Select() {
  const bool wasShown = g->shown != 0;
  if (wasShown) {
    HudHide();
  } else {
    g->fullClear = 2;
  }
  g->layout->Activate(0);
  Activate(1);
  g->layout = this;
  if (wasShown) HudShow();
}

void CQHudLayoutI::Activate(int32 on) {
  CQHudLayout::Activate(on);
  if (!on) return;
  // Must follow the base Activate: its ResetGeometry calls RedrawFrame on g->layout, which during
  // Select is still the old layout, and TYPEII's version puts g->list on demand.
  g->list.SetRedrawFlags(0);
  SetRedrawFlags(0);
  SetMapScreenRect();
  // The base Activate has cleared the masks, so a HUD that is shown needs them again. Within
  // Select the HUD is hidden here and HudShow adds them.
  if (g->shown && Software()) AddMasksI();
}

void CQHudLayoutII::Activate(int32 on) {
  CQHudLayout::Activate(on);
  if (!on) {
    SetErase(&g->score, nullptr, {});
    SetErase(&g->timer, nullptr, {});
    SetErase(&g->canisters, nullptr, {});
    for (HudWeaponSlot& slot : g->slots) {
      SetErase(&slot.frame, nullptr, {});
      SetErase(&slot.ammo, nullptr, {});
    }
    // The frame leaves the whole picture once.
    const int32 clear = qVidSetClearScreen(1);
    // Clearing is turned on for this one call, and the value returned by the setter is put back
    // after it.
    qVidClearBack(qVidGetBackRect());
    qVidSetClearScreen(clear);
    return;
  }
  // Called directly because g->layout may still name the old layout, in which case ResetGeometry
  // redrew that one instead.
  RedrawFrame();
  // Score and timer sit on part A, which lies at the screen's origin; the others on part C.
  SetErase(&g->score, partA.image, g->score.backgroundRect);
  SetErase(&g->timer, partA.image, g->timer.backgroundRect);
  SetErase(&g->canisters, partC.image, g->canisterRect);
  for (HudWeaponSlot& slot : g->slots) {
    SetErase(&slot.frame, partC.image, slot.frameErase);
    SetErase(&slot.ammo, partC.image, slot.ammoErase);
  }
  SetMapScreenRect();
  if (Software()) AddMasksII();
}

void CQHudLayoutII::RedrawFrame() {
  qGuiSetRedrawBothBuffers(Replicate() ? 0 : 1);
  constexpr u32 kOnDemand = QGUI_REDRAW_ON_DEMAND | QGUI_DIRTY_A | QGUI_DIRTY_B;
  g->list.SetRedrawFlags(kOnDemand);
  SetRedrawFlags(kOnDemand);
  // Strips the on-demand and dirty bits that SetRedrawFlags has just set, so it must run after it.
  // The hidden bit is kept, or hidden widgets would appear.
  auto everyFrame = [](CGuiWidget* w) { w->flags &= QGUI_HIDDEN; };
  for (CGuiWidget* w : {static_cast<CGuiWidget*>(&partB), static_cast<CGuiWidget*>(&g->back),
                        static_cast<CGuiWidget*>(&g->panelPlate), static_cast<CGuiWidget*>(&g->caption),
                        static_cast<CGuiWidget*>(&g->cover)}) {
    everyFrame(w);
  }
  for (HudWeaponSlot& slot : g->slots) {
    if (slot.corner.image != nullptr) everyFrame(&slot.corner);
  }
  g->scoreWidget.board.Rebuild();
  const int32 width = BackWidth();
  // Back buffers 800 and 1024 wide have their own images for parts A and C; other widths, such as
  // 640, use ownA and ownC.
  partA.SetImage(width == 800 ? sized[0] : width == 1024 ? sized[1] : ownA);
  partC.SetImage(width == 800 ? sized[2] : width == 1024 ? sized[3] : ownC);
  if (g->loaded) {
    if (const CfgRect* r = CfgGetRender()) {
      const RECT render{r->x, r->y, r->right, r->bottom};
      partC.AddDirtyRect(&render);
    }
  }
}

void CQHudLayoutII::RedrawBannerFrame() {
  partC.AddDirtyRect(&g->plateRect);
  partB.AddDirtyRect(&g->plateRect);
  // The canisters are erased with part C's image, so they are drawn again once that part is
  // repainted beneath them.
  g->canisters.Invalidate();
}

void CQHudLayoutII::Update(float dt) {
  // Copies the sensor from the render, doubled, before the base update draws the frame. A sensor
  // outside the Render block is left to SensorZoom in HudDraw.
  if (g->shown && Replicate() && g->bannerState == 0 && !SensorOutsideRender() &&
      qVidOps.draw.copyRenderToBack != nullptr) {
    qVidOps.draw.copyRenderToBack(&g->sensorHalf, &g->sensorFull);
  }
  CQHudLayout::Update(dt);
}

// ---- State -----------------------------------------------------------------------------------

State::State() {
  typeI.Add(&typeI.frame);
  typeII.Add(&typeII.partA);
  typeII.Add(&typeII.partB);
  typeII.Add(&typeII.partC);
}

State::~State() {
  for (qImgImage* image : images) qImgRelease(image);
}

}  // namespace hud

using namespace hud;

// Starts from the defaults each time, so nothing stays from an earlier call. Null restores them
// all, and a null member keeps its own default.
void HudSetGameReaders(const HudGameReaders* readers) {
  g_readers = kDefaultReaders;
  if (readers == nullptr) return;
  if (readers->readTarget != nullptr) g_readers.readTarget = readers->readTarget;
  if (readers->readAim != nullptr) g_readers.readAim = readers->readAim;
  if (readers->isRace != nullptr) g_readers.isRace = readers->isRace;
  if (readers->killLimit != nullptr) g_readers.killLimit = readers->killLimit;
}

// An unknown type changes nothing and returns the current one. Before the layout file is loaded
// the type is only remembered.
int32 HudSetType(int32 type) {
  if (type != HUD_TYPEI && type != HUD_TYPEII) return g_type;
  g_type = type;
  // Without the file the layouts have no rectangles to give the view.
  if (g != nullptr && g->loaded) {
    if (type == HUD_TYPEI) {
      g->typeI.Select();
    } else {
      g->typeII.Select();
    }
  }
  return g_type;
}

void HudToggleType() { CfgSetHUDType(g_type == HUD_TYPEI ? HUD_TYPEII : HUD_TYPEI); }

// Returns the shown flag from before the call, so 0 means it was hidden or there is no state.
int32 HudShow() {
  if (g == nullptr) return 0;
  const int32 previous = g->shown;
  g->list.SetActive(1);
  g->shown = 1;
  g->layout->Show();
  ShowBannerParts();
  SetMapScreenRect();
  // An opening or open banner keeps its picture in the sensor.
  if (g->bannerState == 0 || g->bannerState == 3) vModSetMapMirror(1);
  return previous;
}

int32 HudHide() {
  if (g == nullptr) return 0;
  const int32 previous = g->shown;
  HideMarkers();
  g->list.SetActive(0);
  g->shown = 0;
  g->layout->Hide();
  // bannerState itself is kept, so HudShow can bring back the parts that belong to it.
  for (CGuiWidget* w : {static_cast<CGuiWidget*>(&g->back), static_cast<CGuiWidget*>(&g->plate),
                        static_cast<CGuiWidget*>(&g->picture), static_cast<CGuiWidget*>(&g->title),
                        static_cast<CGuiWidget*>(&g->text), static_cast<CGuiWidget*>(&g->caption),
                        static_cast<CGuiWidget*>(&g->panelPlate)}) {
    w->Show(false);
  }
  vModSetMapMirror(0);
  if (Software()) qRndrClearScreenMasks();
  if (g_type == HUD_TYPEII) g->fullClear = 2;
  return previous;
}

void HudToggle() {
  if (g == nullptr) return;
  if (g->shown) {
    HudHide();
  } else {
    HudShow();
  }
}

void HudRedrawFrame() {
  if (g != nullptr) g->layout->RedrawFrame();
}

void HudResetLayout(const CfgRect* display, const CfgRect* window) {
  if (g != nullptr) ResetGeometry(display, window, true);
}

void HudGetViewRect(RECT* out) {
  if (out == nullptr) return;
  *out = g != nullptr ? g->sensorView : RECT{0, 0, 0, 0};
}

// Each call uses up one pending clear: after HudHide under TYPEII sets 2, two calls return 1 and
// the third returns 0.
int32 HudFullClearPending() {
  if (g == nullptr || g->fullClear <= 0) return 0;
  --g->fullClear;
  return 1;
}

// Maps a world point to -1..1 across the Display, the inverse of HudAimCursor's mapping. With a
// 640 wide Display at x 0, screen x 480 gives 480 / 320 - 1 = 0.5. Points beyond the edges are
// clamped.
void HudProjectToView(const Vec3* world, float out[2]) {
  if (out == nullptr) return;
  // Written before the tests, so a call without a state or a point reports the centre.
  out[0] = out[1] = 0.0f;
  if (g == nullptr || world == nullptr || g->halfW <= 0.0f || g->halfH <= 0.0f) return;
  Vec3 s{};
  vModProjectPointClamped(world, &s);
  const float scale = Replicate() ? 2.0f : 1.0f;
  out[0] = std::clamp((s.x * scale - g->originX) / g->halfW - 1.0f, -1.0f, 1.0f);
  out[1] = std::clamp((s.y * scale - g->originY) / g->halfH - 1.0f, -1.0f, 1.0f);
}

void HudDraw() {
  if (g == nullptr) return;
  const float dt = qFrameClock.realDelta;
  // The banner advances only while the HUD is shown; the panel's slide below goes on in either
  // case.
  if (!g->shown) {
    if (g->chatTyping) {
      g->title.Draw();
      g->text.Draw();
    }
    g->timer.Update(dt);
  } else if (g->bannerActive) {
    BannerStep(dt);
  }
  if (g->panelSliding) PanelStep(dt);
  CMission::Map().Draw();
  qGuiDrawItems();
  g->layout->Update(dt);
  // Over the frame, under the sensor's own widgets.
  if (g->shown && g->bannerState == 0 && SensorOutsideRender()) SensorZoom();
  g->list.Update(dt);
  g->messages.Update(dt);
  g->chat.Update(dt);
  g->debugList.Update(dt);
  g->frameSum += qFrameClock.frameTime;
  ++g->frames;
  // The rate is averaged over at least 1.0 of summed frame time: 30 frames adding up to 1.02 read
  // 29.4.
  if (g->frameSum >= 1.0f) {
    g->fps = float(g->frames) / g->frameSum;
    g->readout.Printf("%2.1f", double(g->fps));
    g->frames = 0;
    g->frameSum = 0.0f;
  }
  g->readout.Update(dt);
  g->cursor.Update(dt);
  // Only now, after drawing, may the markers go. HudPickTarget reads them too, so it has to run
  // between placing them and this call.
  HideMarkers();
}
