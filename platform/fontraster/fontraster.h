// Glyph rasterizing: TrueType faces opened at a pixel size, glyphs rendered as monochrome
// coverage (no anti-aliasing: keyed bitmap fonts need exact pixels), and the font files of the
// distribution's font packages found by family name.
// Owns: one FreeType library per open face (faces are independent of each other).
// Limits: pixel sizes 4..256; code points of the Basic Multilingual Plane.
// Threads: any thread, one face per thread at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct FontFace;

// Opens the face at path with an em of pixelSize pixels. Null, with the reason in *error (when
// given), for a missing or unreadable file or a size outside 4..256.
FontFace* FontFaceOpen(const std::string& path, int pixelSize, std::string* error);
void FontFaceClose(FontFace* face);

// Vertical metrics of the face at its size, in whole pixels: the cell is ascent + descent.
struct FontCellMetrics {
  int ascent;   // baseline to the cell's top
  int descent;  // baseline to the cell's bottom (positive)
};
FontCellMetrics FontFaceMetrics(const FontFace* face);

// Scales the face to fractional pixels per em, independently in x and y (text services fit a
// cell height or an average width exactly). False for a size outside 1..256 on either axis.
bool FontFaceSetScale(FontFace* face, double xPixelsPerEm, double yPixelsPerEm);

// The face's design metrics in font units, from its OS/2 and horizontal header tables (the ones
// Windows text metrics are made of); a face without an OS/2 table reports its header's values.
struct FontDesignMetrics {
  int unitsPerEm;
  int winAscent;     // usWinAscent: the cell above the baseline
  int winDescent;    // usWinDescent: the cell below it (positive)
  int avgCharWidth;  // xAvgCharWidth
  int maxAdvance;
  int lineAscender, lineDescender, lineGap;  // horizontal header (descender negative)
};
FontDesignMetrics FontFaceDesign(const FontFace* face);

// One rendered glyph. coverage holds rows x width bytes, 1 where the glyph is inked.
struct FontGlyph {
  int width;    // columns of the bitmap
  int rows;     // rows of the bitmap
  int left;     // pen position to the bitmap's first column
  int top;      // baseline to the bitmap's first row (up is positive)
  int advance;  // pen advance in whole pixels
  std::vector<uint8_t> coverage;
};
// A glyph's bitmap spans at most this many ems either way; a larger one is a damaged outline.
constexpr int kFontMaxGlyphEms = 8;

// Renders the code point; false when the face has no glyph for it, rendering fails or the glyph
// is wider or higher than kFontMaxGlyphEms ems.
bool FontRenderGlyph(FontFace* face, uint32_t codePoint, FontGlyph* out);

// The file of a font family from the installed font packages ("DejaVu Sans", "DejaVu Sans Mono",
// "DejaVu Sans Bold", "Liberation Sans", ...); empty when no such file is installed.
std::string FontFindFile(std::string_view family);

}  // namespace plat
