// The GUI overlay's drawing surface.
#include "gui/gui_overlay.h"

namespace {
struct OverlaySurface {
  u16* pixels;
  int32 width;
  int32 height;
  int32 pitch;  // bytes
};
OverlaySurface g_surface = {};
}  // namespace

void qGuiOverlaySetSurface(u16* pixels, int32 width, int32 height, int32 pitch) {
  g_surface = OverlaySurface{pixels, width, height, pitch};
}

void qGuiOverlayGetSurface(u16** pixels, int32* width, int32* height, int32* pitch) {
  if (pixels) *pixels = g_surface.pixels;
  if (width) *width = g_surface.width;
  if (height) *height = g_surface.height;
  if (pitch) *pitch = g_surface.pitch;
}
