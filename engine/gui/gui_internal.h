// Pieces shared by the toolkit's own files; not part of its interface.
#pragma once

#include "qtypes.h"

struct qImgImage;

// A zeroed 16-bit image of w x h that owns its pixels, with the extra flag bits (the colour key);
// null for an empty size or when out of memory.
qImgImage* qGuiNewImage16(int32 w, int32 h, u8 extraFlags);

// The overlay's item list forgets every item, and the clip rectangle goes back to its start
// (gui_items.cpp); part of qGuiOverlayShutdown.
void qGuiOverlayClearItems();
void qGuiOverlayResetClip();

// A float as an int32, truncated toward zero; NaN gives 0 and values past the range saturate, so
// data and arithmetic that go wild never convert out of range.
int32 qGuiTruncate(float value);
