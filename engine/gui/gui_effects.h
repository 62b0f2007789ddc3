// Overlay effects: widgets that change the finished 3D view in screen space (a colour flash, a
// ripple ring, the weather of gui_weather.h) and the program-wide overlay list that draws each
// of them once per viewport. The list itself is made by qGuiOverlayInit (gui_overlay.h).
// Owns: the list owns its flash and rings; weather widgets stay their loader's.
// Threads: main thread.
#pragma once

#include "gui/gui_list.h"
#include "gui/gui_overlay.h"
#include "gui/gui_widget.h"

class CGuiOverlayEffect : public CGuiWidget {
 public:
  // Erases, then DrawEffect once per set viewport of its overlay list (on the list's surface),
  // or once with the current clipRect when it is in no overlay list; clipRect ends as viewport 0.
  void Draw() override;
  virtual void DrawEffect();  // 29: nothing

  const RECT* clipRect = nullptr;  // the viewport being drawn, null for the whole surface
};

class CGuiRing : public CGuiOverlayEffect {
 public:
  void DrawEffect() override;  // the ripple around (x, y) within clipRect
  void SetRing(int32 x, int32 y, int32 innerRadius, int32 outerRadius, int32 amplitude, int32 wavelength,
               int32 phase);

  int32 innerRadius = 0, outerRadius = 0, amplitude = 0, wavelength = 0, phase = 0;
};

class CGuiFlashRect : public CGuiOverlayEffect {
 public:
  void DrawEffect() override;  // the screen tint of clipRect

  u16 tintColour = 0;
  double tintAmount = 0.0;
};

class CGuiOverlayList : public CGuiWidgetList {
 public:
  enum : int32 { RING_COUNT = 5, VIEWPORTS = 2 };

  CGuiOverlayList();  // flash and rings appended and hidden; active
  ~CGuiOverlayList() override;

  void Update(float dt) override;  // 0: UpdateAll, then ringIndex = 0

  void SetViewport(int32 index, const RECT* rect);
  // The set viewport, or null.
  const RECT* Viewport(int32 index) const;
  void Flash(u16 colour, double amount);
  void AddRing(int32 x, int32 y, int32 innerRadius, int32 outerRadius, int32 amplitude, int32 wavelength,
               int32 phase);

  CGuiFlashRect flash;
  CGuiRing rings[RING_COUNT];
  int32 ringIndex = 0;  // rings used in the current frame

 private:
  RECT viewportStore_[VIEWPORTS] = {};
  const RECT* viewports_[VIEWPORTS] = {};
};
