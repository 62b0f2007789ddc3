// The 2D overlay: what is drawn over the 3D view once a frame. The program-wide overlay list
// (gui_effects.h) holds the one-frame screen flash, five ripple rings a frame and the mission's
// weather, each drawn once per viewport (at most two) on the surface the video layer locked; a
// list of simple 2D draw items that the HUD draws every frame; and the 2D and depth line clipper
// of the tactical map. This header is the C-style face of it, light enough for the video layer.
// Owns: the overlay list (between qGuiOverlayInit and qGuiOverlayShutdown), the surface record,
// the item list's links (not the items: their producer owns them) and the clip state.
// Limits: two viewports, five rings a frame, items of up to 31 polygon or 21 polyline points.
// Threads: main thread (or the briefing thread while it owns the display).
#pragma once

#include "qtypes.h"

struct qImgImage;
struct Vec3;
class CGuiOverlayList;

// ---- The overlay list ---------------------------------------------------------------------

// Builds the program-wide list (flash and rings appended and hidden, the list active); 0, or 1
// when it already exists. qGuiOverlayShutdown frees it and forgets the viewports, the surface,
// the items and the clip rectangle.
int32 qGuiOverlayInit();
void qGuiOverlayShutdown();
// The list, or null before qGuiOverlayInit. Weather widgets are added to and removed from it.
CGuiOverlayList* qGuiOverlayGetList();

// Stores the four values as the overlay's drawing surface; the video layer calls it each time it
// points the 2D users at a surface.
void qGuiOverlaySetSurface(u16* pixels, int32 width, int32 height, int32 pitch);
// The values last stored (all zero before the first call).
void qGuiOverlayGetSurface(u16** pixels, int32* width, int32* height, int32* pitch);
// Viewport 0 (the 3D view) or 1 (a second view); other indexes are ignored, null switches it
// off. The rectangle is copied: set it again when it changes.
void qGuiOverlaySetViewport(int32 index, const RECT* rect);
// UpdateAll on the list (drawing what is shown), then the next ring is ring 0 again.
void qGuiOverlayUpdate(float dt);
// Tints the viewports with the colour (display pixel) by amount (0..1) in the next update only.
void qGuiOverlayFlash(u16 colour, double amount);
// One ripple ring for the next update: the first five calls of a frame take rings 0-4, further
// calls of the same frame reuse ring 4.
void qGuiOverlayAddRing(int32 x, int32 y, int32 innerRadius, int32 outerRadius, int32 amplitude,
                        int32 wavelength, int32 phase);

// ---- 2D draw items ------------------------------------------------------------------------

enum : int32 {
  QGUI_ITEM_IMAGE = 1,
  QGUI_ITEM_LINE = 2,
  QGUI_ITEM_POLYGON = 3,      // filled; (x, y) is the first point
  QGUI_ITEM_TEXT = 4,         // bitmap-font text held in the item
  QGUI_ITEM_TEXT_POINTER = 5, // bitmap-font text the item points at
  QGUI_ITEM_PIXEL = 6,
  QGUI_ITEM_CLIPPED_LINE = 7, // clipped with qGuiClipLine2D first
  QGUI_ITEM_POLYLINE = 8,     // (x, y) is the first point
  QGUI_ITEM_EXPIRED = 9,      // a timed item whose lifetime ran out; not drawn
  QGUI_ITEM_POLYGON_POINTS = 31,
  QGUI_ITEM_POLYLINE_POINTS = 21,
  QGUI_ITEM_TEXT_SIZE = 246,  // characters and terminator of an inline text
};

struct qGuiItemPoint {
  int32 x, y;
};

// A 2D draw item. flags are the widget flags QGUI_TIMED, QGUI_REDRAW_ON_DEMAND and the two
// dirty bits (gui_widget.h). Colours are display pixels.
struct qGuiOverlayItem {
  qGuiOverlayItem* next;
  int32 type;  // QGUI_ITEM_*
  u32 flags;
  float lifetime;  // seconds left while Timed
  int32 x, y;
  union {
    struct {
      qImgImage* image;
      u32 colourKey;
      const RECT* source;  // null: the whole image
    } image;
    struct {
      int32 endX, endY;
      u32 colour;
    } line;  // QGUI_ITEM_LINE and QGUI_ITEM_CLIPPED_LINE
    struct {
      qGuiItemPoint more[QGUI_ITEM_POLYGON_POINTS - 1];  // the points after (x, y)
      int32 count;                                       // all points, (x, y) included
      u32 colour;
    } polygon;
    struct {
      int16 font;
      char text[QGUI_ITEM_TEXT_SIZE];
    } text;
    struct {
      int16 font;
      const char* text;
    } textPointer;
    struct {
      u32 colour;
    } pixel;
    struct {
      qGuiItemPoint more[QGUI_ITEM_POLYLINE_POINTS - 1];
      int32 count;  // points, (x, y) included: count - 1 segments
      u32 colour;
      const RECT* clip;
    } polyline;
  };
};

// Appends an item at the tail (it must not be in the list already; the caller keeps it alive
// until it is removed). qGuiRemoveItem unlinks an item; 1, or 0 when it is not in the list.
void qGuiAddItem(qGuiOverlayItem* item);
int32 qGuiRemoveItem(qGuiOverlayItem* item);
int32 qGuiItemCount();
// Draws the items in list order into the renderer's target; a timed item loses the frame
// clock's frame time and, at 0 or below, becomes QGUI_ITEM_EXPIRED and leaves the list.
void qGuiDrawItems();

// ---- Line clipping ------------------------------------------------------------------------

// The 2D clip rectangle {left, top, right, bottom}, inclusive; null changes nothing.
void qGuiSetClipRect(const RECT* rect);
// Clips the segment a-b ({x, y} pairs, changed in place) to the clip rectangle, x first, then y.
// 1 when some part of it lies inside, else 0. A moved end gets its flag set to 1 (both are set
// when the segment is rejected); the flags are otherwise left as they were.
int32 qGuiClipLine2D(float a[2], float b[2], int32* aMoved, int32* bMoved);
// Clips a 3D segment to the depth range [1, 1]: a segment that crosses depth 1 is reduced to the
// crossing point. 0 when both ends lie on one side of it, else 1.
int32 qGuiClipDepth(Vec3* a, Vec3* b);
