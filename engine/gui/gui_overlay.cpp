// The overlay list, its surface and viewports, and the flash and ring effects.
#include "gui/gui_overlay.h"

#include <memory>

#include "gui/gui_effects.h"
#include "gui/gui_internal.h"
#include "qRender/qrender.h"
#include "qRender/qrndr_scene.h"
#include "qVideo/qvideo.h"

namespace {

// Keeps the screen flash and ripple rings that are drawn over the 3D view, along with the surface
// and viewports they are drawn on. The C-style functions at the end forward to a single list in
// g_list, and the forwarding calls do nothing while that list does not exist. Flash and AddRing
// only store values and show a widget for one frame; the drawing comes with Update. There
// CGuiOverlayEffect::Draw hands the stored surface to the renderer and runs DrawEffect once per
// viewport that is set. Surface, viewports and effects must therefore be in place before the
// frame's update.
struct OverlaySurface {
  u16* pixels;
  int32 width;
  int32 height;
  int32 pitch;  // bytes
};
OverlaySurface g_surface = {};
std::unique_ptr<CGuiOverlayList> g_list;

}  // namespace

// ---- Effects ------------------------------------------------------------------------------

void CGuiOverlayEffect::Draw() {
  EraseBackground();
  // An effect whose owner is not an overlay list has no viewports to go through, so it draws once
  // with the clipRect it already has.
  auto* list = dynamic_cast<CGuiOverlayList*>(owner);
  if (list == nullptr) {
    DrawEffect();
    return;
  }
  if (g_surface.pixels != nullptr) {
    qRndrSetEffectSurface(g_surface.pixels, g_surface.width, g_surface.height, g_surface.pitch);
  }
  for (int32 i = 0; i < CGuiOverlayList::VIEWPORTS; ++i) {
    if (list->Viewport(i) == nullptr) continue;
    // DrawEffect takes no argument; clipRect is how it learns which viewport to draw in.
    clipRect = list->Viewport(i);
    DrawEffect();
  }
  // Leaves the first viewport as the resting clip, which is null when viewport 0 is off.
  clipRect = list->Viewport(0);
}

void CGuiOverlayEffect::DrawEffect() {}

void CGuiRing::SetRing(int32 nx, int32 ny, int32 inner, int32 outer, int32 amp, int32 wave, int32 ph) {
  SetPosition(nx, ny);
  innerRadius = inner;
  outerRadius = outer;
  amplitude = amp;
  wavelength = wave;
  phase = ph;
}

void CGuiRing::DrawEffect() {
  qRndrRippleScreen(x, y, innerRadius, outerRadius, amplitude, static_cast<float>(wavelength),
                    static_cast<float>(phase), clipRect);
}

// In software a tint is only stored, and the second viewport's would replace the first's: blend
// each at once. It stays pending for the light points, which take the screen's tint.
void CGuiFlashRect::DrawEffect() {
  qRndrSetScreenTint(tintColour, clipRect, tintAmount);
  if (qVidHardware == 0) qRndrApplyScreenTint();
}

// ---- The list -----------------------------------------------------------------------------

namespace {

// Shown for the next update only.
void ShowOneFrame(CGuiWidget* w) {
  w->SetLifetime(0.0f);
  w->Show(true);
}

}  // namespace

CGuiOverlayList::CGuiOverlayList() {
  // The flash and the rings are members linked in once and kept hidden, so showing an effect
  // allocates nothing.
  Add(&flash);
  flash.Show(false);
  for (CGuiRing& ring : rings) {
    Add(&ring);
    ring.Show(false);
  }
  SetActive(1);
}

CGuiOverlayList::~CGuiOverlayList() {
  // Members go before the base unlinks its widgets: take them out first.
  Remove(&flash);
  for (CGuiRing& ring : rings) Remove(&ring);
}

void CGuiOverlayList::Update(float dt) {
  UpdateAll(dt);
  ringIndex = 0;
}

void CGuiOverlayList::SetViewport(int32 index, const RECT* rect) {
  if (index < 0 || index >= VIEWPORTS) return;
  if (rect == nullptr) {
    viewports_[index] = nullptr;
    return;
  }
  // The copy lets the caller's rectangle go away; the pointer beside it doubles as the on/off
  // switch that Draw tests.
  viewportStore_[index] = *rect;
  viewports_[index] = &viewportStore_[index];
}

const RECT* CGuiOverlayList::Viewport(int32 index) const {
  return index >= 0 && index < VIEWPORTS ? viewports_[index] : nullptr;
}

void CGuiOverlayList::Flash(u16 colour, double amount) {
  flash.tintColour = colour;
  flash.tintAmount = amount;
  ShowOneFrame(&flash);
}

void CGuiOverlayList::AddRing(int32 rx, int32 ry, int32 inner, int32 outer, int32 amp, int32 wave, int32 ph) {
  CGuiRing& ring = rings[ringIndex];
  // The index stops at the last ring: with five rings the fifth call leaves it at 4, so a sixth
  // overwrites ring 4 instead of running past the array.
  if (ringIndex < RING_COUNT - 1) ++ringIndex;
  ring.SetRing(rx, ry, inner, outer, amp, wave, ph);
  ShowOneFrame(&ring);
}

// ---- The C-style face ---------------------------------------------------------------------

int32 qGuiOverlayInit() {
  // A second call keeps the existing list with its viewports and effects.
  if (g_list != nullptr) return 1;
  g_list = std::make_unique<CGuiOverlayList>();
  return 0;
}

void qGuiOverlayShutdown() {
  g_list.reset();
  g_surface = OverlaySurface{};
  qGuiOverlayClearItems();
  qGuiOverlayResetClip();
}

CGuiOverlayList* qGuiOverlayGetList() { return g_list.get(); }

void qGuiOverlaySetSurface(u16* pixels, int32 width, int32 height, int32 pitch) {
  g_surface = OverlaySurface{pixels, width, height, pitch};
}

void qGuiOverlayGetSurface(u16** pixels, int32* width, int32* height, int32* pitch) {
  // Each output is optional; a null pointer skips that value.
  if (pixels) *pixels = g_surface.pixels;
  if (width) *width = g_surface.width;
  if (height) *height = g_surface.height;
  if (pitch) *pitch = g_surface.pitch;
}

void qGuiOverlaySetViewport(int32 index, const RECT* rect) {
  if (g_list != nullptr) g_list->SetViewport(index, rect);
}

void qGuiOverlayUpdate(float dt) {
  if (g_list != nullptr) g_list->Update(dt);
}

void qGuiOverlayFlash(u16 colour, double amount) {
  if (g_list != nullptr) g_list->Flash(colour, amount);
}

void qGuiOverlayAddRing(int32 x, int32 y, int32 innerRadius, int32 outerRadius, int32 amplitude,
                        int32 wavelength, int32 phase) {
  if (g_list != nullptr) g_list->AddRing(x, y, innerRadius, outerRadius, amplitude, wavelength, phase);
}
