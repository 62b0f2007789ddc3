// FreeType back end of the glyph rasterizer.
#include "platform/fontraster/fontraster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cctype>
#include <filesystem>

namespace plat {

// Opens TrueType faces with FreeType, reports their metrics in pixels or font units, and turns
// single glyphs into one byte per pixel. FontFaceOpen sets a size at once, so metrics and glyphs
// can be asked for straight away; FontFaceSetScale changes that size in place and affects the
// calls after it. The handle keeps the library beside the face because both are released together
// in FontFaceClose. FontFindFile is independent of the handles and yields a path that FontFaceOpen
// can take.
struct FontFace {
  FT_Library library;
  FT_Face face;
  int pixelSize;
};

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

// 26.6 fixed point to whole pixels, rounded up for extents so no inked row falls outside.
int CeilPixels(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }

// Folds a family name to the form of the table keys: "DejaVu Sans-Bold" becomes "dejavusansbold".
std::string Lower(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '-' && c != '_')
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

FontFace* FontFaceOpen(const std::string& path, int pixelSize, std::string* error) {
  if (pixelSize < 4 || pixelSize > 256) {
    SetError(error, "pixel size " + std::to_string(pixelSize) + " is outside 4..256");
    return nullptr;
  }
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    SetError(error, "the font library cannot start");
    return nullptr;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    FT_Done_FreeType(library);
    SetError(error, "cannot read the font file " + path);
    return nullptr;
  }
  // A width of 0 tells FreeType to use the height for both axes.
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    SetError(error, "the font " + path + " has no size " + std::to_string(pixelSize));
    return nullptr;
  }
  return new FontFace{library, face, pixelSize};
}

void FontFaceClose(FontFace* face) {
  if (face == nullptr) return;
  // The face goes first: FT_Done_FreeType destroys the faces of its library, which would leave
  // this pointer dangling.
  FT_Done_Face(face->face);
  FT_Done_FreeType(face->library);
  delete face;
}

FontCellMetrics FontFaceMetrics(const FontFace* face) {
  const FT_Size_Metrics& m = face->face->size->metrics;
  // FreeType's descender is negative below the baseline, hence the sign change. An ascender of 928
  // is 14.5 pixels and gives (928 + 63) >> 6 = 15.
  return FontCellMetrics{CeilPixels(m.ascender), CeilPixels(-m.descender)};
}

bool FontFaceSetScale(FontFace* face, double xPixelsPerEm, double yPixelsPerEm) {
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(xPixelsPerEm >= 1.0 && xPixelsPerEm <= 256.0 && yPixelsPerEm >= 1.0 && yPixelsPerEm <= 256.0)) {
    return false;
  }
  // At 72 dpi one point is one pixel, so the value passed is pixels per em in 26.6 form: 12.5
  // becomes 800.
  const auto to26_6 = [](double v) { return static_cast<FT_F26Dot6>(v * 64.0 + 0.5); };
  return FT_Set_Char_Size(face->face, to26_6(xPixelsPerEm), to26_6(yPixelsPerEm), 72, 72) == 0;
}

FontDesignMetrics FontFaceDesign(const FontFace* face) {
  const FT_Face f = face->face;
  FontDesignMetrics m{};
  m.unitsPerEm = f->units_per_EM;
  m.lineAscender = f->ascender;
  m.lineDescender = f->descender;
  // The descender is negative, so ascender 1900, descender -500 and height 2500 leave a gap of
  // 2500 - 2400 = 100.
  m.lineGap = f->height - (f->ascender - f->descender);
  m.maxAdvance = f->max_advance_width;
  // These three are fallbacks from the header, replaced below when the OS/2 table has usable
  // values.
  m.winAscent = f->ascender;
  m.winDescent = -f->descender;
  m.avgCharWidth = f->max_advance_width / 2;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
  // FreeType marks an absent OS/2 table with version 0xFFFF.
  if (os2 != nullptr && os2->version != 0xFFFF) {
    if (os2->usWinAscent + os2->usWinDescent > 0) {
      m.winAscent = os2->usWinAscent;
      m.winDescent = os2->usWinDescent;
    }
    if (os2->xAvgCharWidth > 0) m.avgCharWidth = os2->xAvgCharWidth;
  }
  if (m.unitsPerEm <= 0) m.unitsPerEm = 2048;
  // Keeps the cell height above zero for callers that divide by it or scale to it.
  if (m.winAscent + m.winDescent <= 0) {
    m.winAscent = m.unitsPerEm;
    m.winDescent = 0;
  }
  return m;
}

bool FontRenderGlyph(FontFace* face, uint32_t codePoint, FontGlyph* out) {
  const FT_UInt index = FT_Get_Char_Index(face->face, codePoint);
  // Index 0 is the font's missing-glyph shape; it is reported as a failure instead of being drawn.
  if (index == 0) return false;
  if (FT_Load_Glyph(face->face, index, FT_LOAD_TARGET_MONO) != 0) return false;
  const FT_GlyphSlot slot = face->face->glyph;
  // A damaged outline can span thousands of ems: measure before rendering what it covers.
  const long most = static_cast<long>(kFontMaxGlyphEms) * face->pixelSize;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    // The box is in 26.6 units. At 16 pixels per em the limit is 8 * 16 = 128 pixels.
    if ((box.xMax - box.xMin) / 64 > most || (box.yMax - box.yMin) / 64 > most) return false;
  }
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
    return false;
  }
  const FT_Bitmap& bitmap = slot->bitmap;
  // A glyph without rows, such as a space, passes in any pixel mode and still delivers its advance
  // with empty coverage.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.rows > 0) return false;
  // Embedded bitmaps skip the outline test above, so the size is checked again here.
  if (static_cast<long>(bitmap.width) > most || static_cast<long>(bitmap.rows) > most) return false;
  out->width = static_cast<int>(bitmap.width);
  out->rows = static_cast<int>(bitmap.rows);
  out->left = slot->bitmap_left;
  out->top = slot->bitmap_top;
  // Rounds to the nearest pixel: 616 is 9.625 pixels and gives (616 + 32) >> 6 = 10.
  out->advance = static_cast<int>((slot->advance.x + 32) >> 6);
  out->coverage.assign(static_cast<size_t>(out->width) * static_cast<size_t>(out->rows), 0);
  for (int y = 0; y < out->rows; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < out->width; ++x) {
      // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1, bit 5.
      out->coverage[static_cast<size_t>(y) * out->width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
  }
  return true;
}

std::string FontFindFile(std::string_view family) {
  static const struct {
    const char* family;  // lower case, no spaces
    const char* file;
  } kFiles[] = {
      {"dejavusans", "dejavu/DejaVuSans.ttf"},
      {"dejavusansbold", "dejavu/DejaVuSans-Bold.ttf"},
      {"dejavusansmono", "dejavu/DejaVuSansMono.ttf"},
      {"dejavusansmonobold", "dejavu/DejaVuSansMono-Bold.ttf"},
      {"dejavuserif", "dejavu/DejaVuSerif.ttf"},
      {"liberationsans", "liberation2/LiberationSans-Regular.ttf"},
      {"liberationsansbold", "liberation2/LiberationSans-Bold.ttf"},
      {"liberationmono", "liberation2/LiberationMono-Regular.ttf"},
      {"liberationserif", "liberation2/LiberationSerif-Regular.ttf"},
  };
  const std::string key = Lower(family);
  for (const auto& entry : kFiles) {
    if (key != entry.family) continue;
    const std::filesystem::path path = std::filesystem::path("/usr/share/fonts/truetype") / entry.file;
    std::error_code ec;
    // The overload with an error code does not throw; a file that is not there ends in the empty
    // result.
    if (std::filesystem::is_regular_file(path, ec)) return path.string();
  }
  return {};
}

}  // namespace plat
