// fontgen: renders the characters "!" to "~" of a TrueType face into one 16-bit image row, each
// glyph followed by one column of the key colour (0), the way the engine's fonts split them.
#pragma once

#include <string>
#include <vector>

#include "platform/fontraster/fontraster.h"
#include "qtypes.h"

namespace fontgen {

struct Style {
  int pixelSize = 12;
  u16 colour = 0xFFFF;  // 5-6-5 ink
  u16 shadow = 0x0841;  // 5-6-5 drop shadow one pixel right and down; 0 for none
};

// One font to make: the archive member's name, a font file or family name, and its look.
struct FontEntry {
  std::string member;
  std::string font;
  Style style;
};

struct FontImage {
  int width = 0;
  int height = 0;
  std::vector<u16> pixels;  // rows top to bottom, 5-6-5
};

// "member:font:size[:colour[:shadow]]", colours as numbers (0xFFE0). False with the reason for
// a missing part, a bad number, a member name of 32 characters or more, or a colour that is the
// key colour on a 5-6-5 or a 5-5-5 display (ink would turn transparent).
bool ParseFontEntry(const std::string& text, FontEntry* out, std::string* error);

// The font file an entry names: the path itself when it is a file, else the installed family's.
std::string ResolveFont(const std::string& font);

// Draws the 94 glyphs. Every glyph's columns hold at least one non-key pixel, so the split finds
// exactly one glyph per character: an inner column the ink leaves empty gets one pixel of the
// shadow colour (or of the darkest blue without a shadow) under the ink to its left. The row
// is padded with key columns until width / 95 - 1 is the face's space advance. False with the
// reason when the face lacks a character.
bool Render(plat::FontFace* face, const Style& style, FontImage* out, std::string* error);

// The glyphs the engine's own split finds in the row: 94 for a complete font.
int32 CountGlyphs(const FontImage& image);

// The stored image (16-bit, no alpha map) of the image archives.
std::vector<u8> Store(const FontImage& image);

}  // namespace fontgen
