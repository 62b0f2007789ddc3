// Bitmap fonts: the font table, loading a font list, splitting font images into glyphs and
// measuring text.
#include "qImage/qimg_fonts.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "qError/qerror.h"
#include "qImage/qimg_tex_internal.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"

namespace {

// Turns a named list of 16-bit images into a table of fonts and measures text with them. A load
// frees the old table, fetches each image by name, checks its pixel format, scans its columns for
// glyph bounds and only then enters the font in the table. Table entries point into a single block
// of records, so both are replaced together. Lookups fall back to slot 0 and to glyph 0, which
// lets text measuring run without range checks of its own; only an empty slot 0 has to be handled.
qImgFont* g_fonts[QIMG_MAX_FONTS];
qImgFont* g_block = nullptr;  // every font of the loaded list

// The fonts' own image archive, opened for one list load.
struct FontArchive {
  // Set on the first lookup whether or not it succeeds, so an absent or refused archive is
  // searched for and reported once per list load.
  bool tried = false;
  plat::File* file = nullptr;
  qImgArchiveTable table;
};

// Pitch counts pixels, not bytes, so it indexes the 16-bit array directly. The image must have
// passed UsableFontImage first.
bool KeyColumn(const qImgImage* image, int32 column) {
  const u16* const pixels = static_cast<const u16*>(image->pixels);
  for (int32 row = 0; row < image->height; ++row) {
    if (pixels[static_cast<size_t>(row) * image->pitch + column] != QIMG_FONT_KEY_COLOUR) return false;
  }
  return true;
}

qImgImage* LoadFromFontArchive(FontArchive* archive, const char* name) {
  if (!archive->tried) {
    archive->tried = true;
    const std::string path = qUtlPathFind(qimg::g_texturePath, "fonts.qbd");
    if (!path.empty()) archive->file = plat::FileOpen(path, plat::FileMode::kRead);
    if (archive->file != nullptr && qImgArchiveReadTable(archive->file, &archive->table) != 0) {
      qERR(QERR_WARNING, "Font archive %s refused\n", path.c_str());
      plat::FileClose(archive->file);
      archive->file = nullptr;
    }
  }
  if (archive->file == nullptr) return nullptr;
  for (const qImgArchiveEntry& entry : archive->table.entries) {
    // The match ignores case and the first one decides: if its image cannot be read the result is
    // null, and later entries of the same name are not tried.
    if (strcasecmp(entry.name, name) != 0) continue;
    // The table check put every offset inside the file; the member ends with the file.
    plat::File* const member =
        plat::FileOpenMember(archive->file, entry.offset, plat::FileSize(archive->file) - entry.offset);
    qImgImage* const image = qImgReadFromFile(member);
    plat::FileClose(member);
    return image;
  }
  return nullptr;
}

// A font needs direct 16-bit pixels: the split and the key colour compare whole pixels.
bool UsableFontImage(const qImgImage* image) {
  return (image->flags & QIMG_FLAG_16BIT) && image->paletteSize == 0 && image->pixels != nullptr &&
         image->width >= 1 && image->height >= 1 && image->pitch >= image->width;
}

}  // namespace

// Images are released through the table before the block goes, because the font records holding
// the image pointers live inside that block.
void qImgFreeFonts() {
  if (g_block != nullptr) {
    for (qImgFont*& font : g_fonts) {
      if (font != nullptr) font->image = qImgRelease(font->image);
    }
    std::free(g_block);
    g_block = nullptr;
  }
  std::memset(g_fonts, 0, sizeof g_fonts);
}

qImgFont* qImgGetFont(int32 index) {
  if (index >= 0 && index < QIMG_MAX_FONTS && g_fonts[index] != nullptr) return g_fonts[index];
  return g_fonts[0];
}

const qImgGlyph* qImgFontGlyph(const qImgFont* font, int32 character) {
  // For example 'A' (0x41) gives slot 32. 0x7F would index the last slot, which the split never
  // fills, so it takes glyph 0 too.
  if (character < QIMG_FONT_FIRST_CHAR || character > QIMG_FONT_LAST_CHAR) return &font->glyphs[0];
  return &font->glyphs[character - QIMG_FONT_FIRST_CHAR];
}

// With ink in columns 1 to 3 and key columns at 0, 4 and 5, the glyph gets left 1 and right 5, an
// advance of 4. A key column inside a character would end it early and shift every later glyph by
// one slot.
int32 qImgSplitGlyphs(qImgFont* font, const qImgImage* image) {
  std::memset(font->glyphs, 0, sizeof font->glyphs);
  const int32 width = image->width;
  // A font narrower than 95 columns would move the pen back on every space.
  font->spaceAdvance = width / QIMG_FONT_GLYPHS - 1 > 0 ? width / QIMG_FONT_GLYPHS - 1 : 0;
  int32 column = 0;
  // Starts at 1, so the loop stops after 94 glyphs and a complete font returns 95, the value
  // qImgLoadFonts compares with.
  int32 count = 1;
  while (count < QIMG_FONT_GLYPHS && column < width) {
    while (column < width && KeyColumn(image, column)) ++column;
    if (column >= width) break;
    qImgGlyph& glyph = font->glyphs[count - 1];
    glyph.left = column;
    while (column < width && !KeyColumn(image, column)) ++column;
    // The key column that ends the glyph belongs to its advance; the last glyph of an image
    // without one ends at the edge.
    glyph.right = column < width ? column + 1 : width;
    glyph.top = 0;
    glyph.bottom = image->height - 1;
    while (column < width && KeyColumn(image, column)) ++column;
    ++count;
  }
  return count;
}

int qImgLoadFonts(const char* fontList) {
  if (fontList == nullptr) return -1;
  qRdrNode* const tree = qRdrOpen(fontList);
  if (tree == nullptr) {
    qERR(QERR_WARNING, "Font list %s not found\n", fontList);
    return -1;
  }
  // Must come before the loop, since LoadFromFontArchive searches the texture path for the
  // archive.
  qImgSetTextureDirectory("..\\data\\common\\fonts");
  qRdrNode* const list = qRdrFindKey(tree, "FONTS");
  if (list == nullptr || list->type != QRDR_LIST) {
    qERR(QERR_WARNING, "Font list %s has no FONTS list\n", fontList);
    qRdrFree(tree);
    return -1;
  }
  // Element 0 is the key itself, so a list of 21 elements names 20 fonts; the loop reads from slot
  // + 1 for the same reason.
  int32 names = qRdrListCount(list) - 1;
  if (names > QIMG_MAX_FONTS) {
    qERR(QERR_WARNING, "Font list %s names %d fonts; only the first %d are loaded\n", fontList, names,
         QIMG_MAX_FONTS);
    names = QIMG_MAX_FONTS;
  }
  qImgFont* block = nullptr;
  if (names > 0) {
    block = static_cast<qImgFont*>(std::calloc(static_cast<size_t>(names), sizeof(qImgFont)));
    if (block == nullptr) {
      qERR(QERR_ERROR, "No memory for the %d fonts of %s\n", names, fontList);
      qRdrFree(tree);
      return -1;
    }
  }
  // The new block is allocated before this point, so running out of memory leaves the loaded fonts
  // untouched.
  qImgFreeFonts();
  g_block = block;
  FontArchive archive;
  for (int32 slot = 0; slot < names; ++slot) {
    const qRdrNode& entry = list->value.list[slot + 1];
    if (entry.type != QRDR_STRING || entry.value.s == nullptr) {
      qERR(QERR_WARNING, "Font %d of %s is not a name; its slot stays empty\n", slot, fontList);
      continue;
    }
    const char* const name = entry.value.s;
    qImgImage* image = qImgLoad(name);
    if (image == nullptr) image = LoadFromFontArchive(&archive, name);
    if (image == nullptr) {
      qERR(QERR_WARNING, "Font image %s not found; font %d skipped\n", name, slot);
      continue;
    }
    if (!UsableFontImage(image)) {
      qERR(QERR_WARNING, "Font image %s is not a 16-bit image; font %d skipped\n", name, slot);
      qImgRelease(image);
      continue;
    }
    image->flags |= QIMG_FLAG_KEYED;
    qImgFont* const font = &block[slot];
    font->image = image;
    const int32 found = qImgSplitGlyphs(font, image);
    if (found != QIMG_FONT_GLYPHS) qERR(QERR_WARNING, "Only found %d characters in font %s\n", found, name);
    // Entered last, so every font in the table has an image and its glyphs. A skipped name leaves
    // its slot null and the later fonts keep their list positions.
    g_fonts[slot] = font;
  }
  plat::FileClose(archive.file);
  // Freed only after the loop, because list points into the tree.
  qRdrFree(tree);
  return 0;
}

void qImgGetTextExtent(const char* text, int32 index, int32* width, int32* height) {
  const qImgFont* const font = qImgGetFont(index);
  if (font == nullptr) return;
  const int32 lineHeight = font->image->height;
  int32 widest = 0;
  // Counting starts at one line, so empty text is one line high and "A\n" is two.
  int32 lines = lineHeight;
  int32 line = 0;
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    const int32 c = static_cast<unsigned char>(*p);
    if (c == ' ') {
      line += font->spaceAdvance;
    } else if (c == '\n') {
      lines += lineHeight;
      line = 0;
    } else if (c != '\r') {
      const qImgGlyph* const glyph = qImgFontGlyph(font, c);
      line += glyph->right - glyph->left;
    }
    // Checked after each character, so the last line counts without a closing line feed.
    if (line > widest) widest = line;
  }
  if (width != nullptr) *width = widest;
  if (height != nullptr) *height = lines;
}
