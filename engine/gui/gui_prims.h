// Primitive widgets: lines through up to 21 points (the edit field's caret is one), a filled
// polygon of up to 21 points (the HUD's), and a circle outline with a round hit area (the
// briefing's). They draw into the renderer's target in their colour, a display pixel.
// Owns nothing. Threads: as the widgets (gui_widget.h).
#pragma once

#include "gui/gui_widget.h"
#include "qRender/qrender.h"

enum : int32 { QGUI_PRIM_POINTS = 21 };

class CGuiPolyline : public CGuiWidget {
 public:
  void Draw() override;  // erase, then the segments (one clipped polyline when clipRect is set)

  // Point i of 0..20 (others store nothing); point 0 also moves the widget. Invalidates always.
  void SetPoint(int32 i, int32 px, int32 py);

  qRndrLinePoint points[QGUI_PRIM_POINTS] = {};
  int32 pointCount = 0;
  u16 colour = 0;
  const RECT* clipRect = nullptr;  // borrowed; null: each segment clipped to the target only
};

class CGuiPolygon : public CGuiWidget {
 public:
  void Draw() override;  // erase, then the filled polygon

  // Point i of 0..20 (others store nothing); point 0 also moves the widget (truncated toward
  // zero). Invalidates always.
  void SetPoint(int32 i, float px, float py);

  qRndrVertex polygonPoints[QGUI_PRIM_POINTS] = {};  // x and y used
  int32 pointCount = 0;
  u16 colour = 0;
};

class CGuiCircle : public CGuiWidget {
 public:
  CGuiCircle(int32 x = 0, int32 y = 0, int32 radius = 0, u32 colour = 0);

  void Draw() override;                    // erase, then the outline
  bool HitTest(int32 x, int32 y) override; // strictly inside the radius, while shown

  int32 radius = 0;
  int32 radiusSquared = 0;
  u32 colour = 0;
};
