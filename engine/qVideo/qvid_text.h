// qVideo text drawing: bitmap-font text (qImage fonts) drawn into the renderer's target.
// Threads: main thread; the briefing thread while the main thread does not draw.
#pragma once

#include "qtypes.h"

// Draws text with the font qImgGetFont(index) gives, its first line's top-left at (x, y): a
// space advances by the font's space, a line feed starts the next line at x, a carriage return
// is ignored, other characters blit their glyph (glyph 0 outside "!".."~") with the key colour
// transparent (qRndrBlitImage, clipped to the render target). Nothing is drawn without a font or
// when y plus the line height reaches the target's bottom.
void qVidDrawText(const char* text, int32 x, int32 y, int32 index);
