// qImage bitmap fonts: 16-bit images holding the characters "!" to "~" in one row, each glyph
// ended by a column of the key colour, loaded from a font list and measured here; drawn by the
// video layer (qVidDrawText).
//
// Owns: the font table and the one block of records of the loaded list, with the font images.
// Limits: 20 fonts; 95 glyph slots per font (characters 0x21..0x7F), of which the split fills
// the first 94; any other character is measured and drawn with glyph 0.
// Threads: main thread; the briefing thread may measure and draw with loaded fonts.
#pragma once

#include "qImage/qimage.h"
#include "qtypes.h"

enum : int32 {
  QIMG_MAX_FONTS = 20,
  QIMG_FONT_GLYPHS = 95,
  QIMG_FONT_FIRST_CHAR = 0x21,
  QIMG_FONT_LAST_CHAR = 0x7E,  // the last character the split gives a glyph
  QIMG_FONT_KEY_COLOUR = 0,
};

// Columns left..right-1 of the image; right includes the key column that ends the glyph, so
// right - left is the advance.
struct qImgGlyph {
  int32 left;
  int32 top;  // 0
  int32 right;
  int32 bottom;  // image height - 1
};

struct qImgFont {
  qImgImage* image;                    // 16-bit, keyed
  int32 spaceAdvance;                  // image width / 95 - 1
  qImgGlyph glyphs[QIMG_FONT_GLYPHS];  // by character - 0x21
};

// Loads the fonts named under "FONTS" in the data tree file (from the open data archives), in
// list order from slot 0, replacing the fonts loaded before. Each image comes from the image
// archives, else from the font archive "fonts.qbd" along the texture search path, to which
// "..\data\common\fonts" is added. A name whose image is missing or is not a 16-bit direct
// image is reported and its slot stays empty; names beyond 20 are reported and ignored.
// 0, or -1 (reported, fonts unchanged) for a missing file, a missing "FONTS" list or no memory.
int qImgLoadFonts(const char* fontList);
// Frees every font and its image; the table is empty again.
void qImgFreeFonts();
// The font of the slot, or of slot 0 when the slot is empty or the index is outside 0..19; null
// when that is empty too.
qImgFont* qImgGetFont(int32 index);
// The glyph a character is measured and drawn with: its own for 0x21..0x7E, else glyph 0.
const qImgGlyph* qImgFontGlyph(const qImgFont* font, int32 character);
// Splits a 16-bit image into the font's glyphs and sets spaceAdvance; returns 1 + the glyphs
// found (95 for a complete font). Slots not found are zero. A glyph with no key column after it
// ends at the image's right edge.
int32 qImgSplitGlyphs(qImgFont* font, const qImgImage* image);
// Width of the widest line and height of all lines (line feed starts a line, carriage return is
// ignored) in the font qImgGetFont(index) gives. No font leaves both outputs unchanged; either
// output may be null.
void qImgGetTextExtent(const char* text, int32 index, int32* width, int32* height);
