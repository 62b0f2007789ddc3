// GUI overlay surface: where the GUI's global overlay list draws. The video layer hands it the
// surface it points the 2D users at, each time it does so. Main thread (or the briefing thread
// while it owns the display).
#pragma once

#include "qtypes.h"

// Stores the four values as the overlay's drawing surface; nothing else.
void qGuiOverlaySetSurface(u16* pixels, int32 width, int32 height, int32 pitch);
// The values last stored (all zero before the first call); for the overlay list's drawing.
void qGuiOverlayGetSurface(u16** pixels, int32* width, int32* height, int32* pitch);
