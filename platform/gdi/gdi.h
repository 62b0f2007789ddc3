// plat gdi: TrueType text drawn into 16-bit images, with the text metrics and measuring that
// menu layouts are made of (cell height, ascent, leadings, average width, DrawText's rectangle
// calculation and word breaks, text extents).
//
// A font is (face, height, weight, width, italic, character set, pitch and family). The height
// is the cell height (ascent + descent; negative: the character height, the em); a width above
// 0 scales x so that the average character width equals it; a weight of 600 or more takes the
// bold face. "Arial" is Liberation Sans, "Verdana" DejaVu Sans, other faces are found through
// fontconfig; the stock OEM font is DejaVu Sans Mono at 8 x 12. Glyphs are monochrome (no
// anti-aliasing: colour-keyed and recoloured text needs exact pixels) and are drawn in the exact
// 16-bit pixel value the caller packs, so this service knows nothing of the display format.
// Text bytes are Windows-1252.
// Owns: the open faces (shared by fonts of the same file and scale) with their glyph caches, and
// the face-name look-ups. Limits: cell heights and widths up to 256 pixels; lines of at most
// 4096 bytes are laid out, longer texts are cut there.
// Threads: any; one mutex guards the whole service (the briefing thread draws while the main
// thread loads).
#pragma once

#include <cstdint>
#include <string>

namespace plat {

struct GdiFont;

struct GdiFontDesc {
  std::string face;          // family name; empty takes the default face (DejaVu Sans)
  int32_t height = 0;        // cell height; negative: the em; 0: 12
  int32_t weight = 400;      // 600 and above: bold
  int32_t width = 0;         // above 0: the average character width in pixels
  bool italic = false;
  int32_t charSet = 0;         // carried; every face is read as Windows-1252
  int32_t pitchAndFamily = 0;  // carried
};

// A new font, or null when no font file can be found for it or any fallback face.
GdiFont* GdiCreateFont(const GdiFontDesc& desc);
// Frees a font from GdiCreateFont; null and the stock font are ignored.
void GdiDeleteFont(GdiFont* font);
// The stock OEM fixed font (never freed); null when its face is not installed.
GdiFont* GdiStockOemFont();
// The attributes the font was made with (the face as asked for, not the file's family).
GdiFontDesc GdiFontDescOf(const GdiFont* font);
// The font file the font draws with.
std::string GdiFontFileOf(const GdiFont* font);

struct GdiTextMetrics {
  int32_t tmHeight;  // the cell: tmAscent + tmDescent
  int32_t tmAscent;
  int32_t tmDescent;
  int32_t tmInternalLeading;  // tmHeight - the em
  int32_t tmExternalLeading;  // extra space the face asks for between lines
  int32_t tmAveCharWidth;
  int32_t tmMaxCharWidth;
};
// All zero for a null font.
GdiTextMetrics GdiGetTextMetrics(const GdiFont* font);

struct GdiSize {
  int32_t cx, cy;
};
// The advance width of count bytes (count < 0: up to the terminator) and the cell height: what
// GetTextExtentPoint32 gives. Line feeds are measured as glyphs of no width.
GdiSize GdiGetTextExtent(GdiFont* font, const char* text, int32_t count);

enum : uint32_t {
  kGdiDtLeft = 0x0,
  kGdiDtCenter = 0x1,
  kGdiDtRight = 0x2,
  kGdiDtWordBreak = 0x10,   // lines break between words to fit the rectangle's width
  kGdiDtSingleLine = 0x20,  // line feeds do not break lines
  kGdiDtCalcRect = 0x400,   // measure only: right and bottom are set, nothing is drawn
};
enum : int32_t { kGdiTransparent = 1, kGdiOpaque = 2 };

struct GdiRect {
  int32_t left, top, right, bottom;
};
// A 16-bit image to draw into; pitch in bytes.
struct GdiImage {
  uint16_t* pixels;
  int32_t width, height, pitch;
};
struct GdiPaint {
  uint16_t text;       // pixel value of the glyphs
  int32_t bkMode;      // kGdiTransparent, or kGdiOpaque: each line's cell is filled with bk
  uint16_t bk;
};

// DrawText. Lines break at line feeds (CR LF, CR or LF) unless kGdiDtSingleLine, and with
// kGdiDtWordBreak between words where the next word would pass the rectangle's right edge (a word
// wider than the rectangle stays whole). Each line is tmHeight high, placed left, centred or
// right in the rectangle. kGdiDtCalcRect sets right to left + the widest line and bottom to top
// + the lines' height, and draws nothing; otherwise the lines are drawn into image with paint,
// clipped to the rectangle and the image. Returns the height of the text; 0 for a null font.
int32_t GdiDrawText(GdiFont* font, const char* text, int32_t count, GdiRect* rect, uint32_t format,
                    const GdiImage* image, const GdiPaint* paint);

// Forgets every rendered glyph (the next draw renders them again); for measuring cold draws.
void GdiFlushGlyphCache();

}  // namespace plat
