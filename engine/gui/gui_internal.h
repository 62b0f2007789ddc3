// Pieces shared by the toolkit's own files; not part of its interface.
#pragma once

#include "qtypes.h"

struct qImgImage;

// A zeroed 16-bit image of w x h that owns its pixels, with the extra flag bits (the colour key);
// null for an empty size or when out of memory.
qImgImage* qGuiNewImage16(int32 w, int32 h, u8 extraFlags);
