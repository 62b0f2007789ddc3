// Palette shade tables. The shade registry belongs to the texture directory; until shades are
// registered there, a palette has no levels to add and keeps its 256 base entries.
#include "qImage/qimage.h"

u16* qImgAddShadeTables(u16* palette, int count) {
  (void)count;
  return palette;
}
