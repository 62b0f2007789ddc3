// Palette shade tables. The shade registry belongs to the texture directory, and so does
// qImgAddShadeTables: see qimg_texshade.cpp.
#include "qImage/qimage.h"
