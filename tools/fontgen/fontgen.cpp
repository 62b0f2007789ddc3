// Rendering font rows and storing them as images.
#include "tools/fontgen/fontgen.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "qImage/qimage.h"
#include "qImage/qimg_fonts.h"
#include "qImage/qimg_texture.h"

namespace fontgen {
namespace {

// The whole text must be one number, so "12px" fails. Base 0 lets a prefix choose the notation:
// "0x10" is 16 and "010" is octal 8. std::stol throws on text without digits or on overflow; both
// end as false, with *out untouched.
bool ParseNumber(const std::string& text, long min, long max, long* out) {
  if (text.empty()) return false;
  try {
    size_t used = 0;
    const long value = std::stol(text, &used, 0);
    if (used != text.size() || value < min || value > max) return false;
    *out = value;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// A colour the key test would take for the key colour, on either display format.
bool TurnsTransparent(u16 colour) { return colour == 0 || qImgConvert565To555(colour) == 0; }

// One glyph's columns, height rows each, column-major.
struct Cell {
  // Ink columns, plus one when there is a shadow; the key column between glyphs is not counted.
  int width = 0;
  std::vector<u16> pixels;  // width x height, row-major
};

}  // namespace

// Fields are collected in a local entry, so *out changes only on success, and omitted colours keep
// the defaults of Style. std::getline yields no part after a final ':', so "a:b:12:" reads like
// "a:b:12".
bool ParseFontEntry(const std::string& text, FontEntry* out, std::string* error) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ':');) parts.push_back(part);
  if (parts.size() < 3 || parts.size() > 5 || parts[0].empty() || parts[1].empty()) {
    *error = "'" + text + "' is not member:font:size[:colour[:shadow]]";
    return false;
  }
  // Uses >= because a name of exactly the limit would leave no room for the terminator.
  if (parts[0].size() >= QIMG_ARCHIVE_NAME_SIZE) {
    *error = "member name '" + parts[0] + "' is longer than 31 characters";
    return false;
  }
  FontEntry entry;
  entry.member = parts[0];
  entry.font = parts[1];
  long value = 0;
  if (!ParseNumber(parts[2], 4, 256, &value)) {
    *error = "size '" + parts[2] + "' is not a number of pixels in 4..256";
    return false;
  }
  entry.style.pixelSize = static_cast<int>(value);
  if (parts.size() > 3) {
    if (!ParseNumber(parts[3], 0, 0xFFFF, &value) || TurnsTransparent(static_cast<u16>(value))) {
      *error = "colour '" + parts[3] + "' is not a 5-6-5 colour that stays visible on both displays";
      return false;
    }
    entry.style.colour = static_cast<u16>(value);
  }
  if (parts.size() > 4) {
    // Zero is let through before the key test since it means no shadow here.
    if (!ParseNumber(parts[4], 0, 0xFFFF, &value) ||
        (value != 0 && TurnsTransparent(static_cast<u16>(value)))) {
      *error = "shadow '" + parts[4] + "' is not 0 or a 5-6-5 colour that stays visible on both displays";
      return false;
    }
    entry.style.shadow = static_cast<u16>(value);
  }
  *out = entry;
  return true;
}

std::string ResolveFont(const std::string& font) {
  // The error_code overload reports trouble by returning false instead of throwing, so a family
  // name simply falls through to the installed fonts. A file of the same name wins.
  std::error_code ec;
  if (std::filesystem::is_regular_file(font, ec)) return font;
  return plat::FontFindFile(font);
}

// Draws every character into its own Cell first, because the row's width is known only once all
// are measured, then copies the cells side by side. *out is written after the last check, so a
// failure leaves it alone.
bool Render(plat::FontFace* face, const Style& style, FontImage* out, std::string* error) {
  const plat::FontCellMetrics metrics = plat::FontFaceMetrics(face);
  const bool shadow = style.shadow != 0;
  const int height = metrics.ascent + metrics.descent + (shadow ? 1 : 0);
  if (height < 1 || height > QIMG_MAX_SIZE) {
    *error = "the face's cell of " + std::to_string(height) + " rows cannot be stored";
    return false;
  }
  const u16 bridge = shadow ? style.shadow : 0x0001;
  std::vector<Cell> cells;
  for (u32 c = QIMG_FONT_FIRST_CHAR; c <= QIMG_FONT_LAST_CHAR; ++c) {
    plat::FontGlyph glyph;
    if (!plat::FontRenderGlyph(face, c, &glyph)) {
      *error = "the face has no glyph for '" + std::string(1, static_cast<char>(c)) + "'";
      return false;
    }
    // Inked columns, keeping only the rows that fall inside the cell.
    auto inked = [&](int x, int y) {
      // Maps a bitmap row to a cell row: with ascent 10 and top 8, y 0 lands on row 2.
      const int row = metrics.ascent - glyph.top + y;
      return row >= 0 && row < height && glyph.coverage[static_cast<size_t>(y) * glyph.width + x] != 0;
    };
    // These start values mean no ink: last stays below first unless a column has some.
    int first = glyph.width, last = -1;
    for (int x = 0; x < glyph.width; ++x) {
      for (int y = 0; y < glyph.rows; ++y) {
        if (!inked(x, y)) continue;
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
    Cell cell;
    const int inkWidth = last >= first ? last - first + 1 : 1;
    cell.width = inkWidth + (shadow ? 1 : 0);
    cell.pixels.assign(static_cast<size_t>(cell.width) * height, 0);
    auto put = [&](int x, int row, u16 colour) {
      cell.pixels[static_cast<size_t>(row) * cell.width + x] = colour;
    };
    if (last < first) {
      // A glyph with no ink still needs a column: just above the baseline, inside the cell even
      // when the face's descender lies above the baseline and the cell is shorter than the ascent.
      put(0, std::clamp(metrics.ascent - 1, 0, height - 1), style.colour);
    }
    // The shadow pass runs first so that the ink overwrites it where they overlap; without a
    // shadow only the ink pass runs.
    for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
      const int d = pass == 0 ? 1 : 0;
      for (int x = first; x <= last; ++x) {
        for (int y = 0; y < glyph.rows; ++y) {
          const int row = metrics.ascent - glyph.top + y + d;
          // Ink may itself reach the extra bottom row, and its shadow would then fall at row ==
          // height, outside the cell.
          if (!inked(x, y) || row >= height) continue;
          put(x - first + d, row, pass == 0 ? style.shadow : style.colour);
        }
      }
    }
    // A column left empty inside the glyph would split it in two.
    int lowest = 0;
    // Column 0 always has ink, so lowest is set before it is needed. If column 2 ends at row 7 and
    // column 3 is empty, column 3 gets its pixel at row 7. This also fills the shadow column of a
    // glyph without ink.
    for (int x = 0; x < cell.width; ++x) {
      int bottom = -1;
      for (int row = 0; row < height; ++row) {
        if (cell.pixels[static_cast<size_t>(row) * cell.width + x] != 0) bottom = row;
      }
      if (bottom >= 0) {
        lowest = bottom;
      } else {
        put(x, lowest, bridge);
      }
    }
    cells.push_back(std::move(cell));
  }
  plat::FontGlyph space;
  const int spaceAdvance = plat::FontRenderGlyph(face, ' ', &space) ? space.advance : style.pixelSize / 3;
  int width = 0;
  for (const Cell& cell : cells) width += cell.width + 1;
  // A space advance of 4 needs at least 5 * 95 = 475 columns, and 475 / 95 - 1 gives 4 back. Wider
  // glyphs can make the row, and so the space, larger.
  width = std::max(width, (std::max(spaceAdvance, 1) + 1) * QIMG_FONT_GLYPHS);
  if (width > QIMG_MAX_SIZE) {
    *error =
        "the row of " + std::to_string(width) + " columns is wider than " + std::to_string(QIMG_MAX_SIZE);
    return false;
  }
  out->width = width;
  out->height = height;
  // The zero fill supplies the key columns after the glyphs and the padding at the end; the copy
  // below writes only cells.
  out->pixels.assign(static_cast<size_t>(width) * height, 0);
  int x = 0;
  for (const Cell& cell : cells) {
    for (int row = 0; row < height; ++row) {
      std::copy_n(&cell.pixels[static_cast<size_t>(row) * cell.width], cell.width,
                  &out->pixels[static_cast<size_t>(row) * width + x]);
    }
    x += cell.width + 1;
  }
  return true;
}

namespace {

// An image record over the row's pixels, owning nothing.
qImgImage View(const FontImage& image) {
  qImgImage record{};
  qImgSetSize(&record, image.width, image.height);
  record.flags = QIMG_FLAG_16BIT;
  // The record borrows the pixels, so the image must outlive it and its vector must not be resized
  // meanwhile.
  record.pixels = const_cast<u16*>(image.pixels.data());
  return record;
}

}  // namespace

int32 CountGlyphs(const FontImage& image) {
  const qImgImage record = View(image);
  qImgFont font{};
  // The split's count is one more than the characters found: 95 for a complete font.
  return qImgSplitGlyphs(&font, &record) - 1;
}

std::vector<u8> Store(const FontImage& image) {
  const qImgImage record = View(image);
  return qImgStoreImage(&record);
}

}  // namespace fontgen
