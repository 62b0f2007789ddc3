// fontgen's reader on untrusted font files: the TrueType face opened by path at a pixel size,
// every character rendered into the keyed row the engine splits, and the stored image read
// back by the engine. A font fontgen accepts must split into exactly one glyph per character
// (fontgen refuses any other) and store as a 16-bit image of its size.
// Input: the pixel size (4..35, the first byte's low five bits) and the shadow (its bit 6), then
// the font file.
// Seeds: small TrueType fonts built here, table by table (fuzz_truetype --write-seeds).
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "platform/bytes/bytes.h"
#include "platform/fontraster/fontraster.h"
#include "platform/fs/fs.h"
#include "qImage/qimage.h"
#include "qImage/qimg_fonts.h"
#include "tools/fontgen/fontgen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (data == nullptr || size < 2) return 0;
  const std::string path = kfuzz::WriteFile("face.ttf", data + 1, size - 1);
  if (path.empty()) return 0;
  fontgen::Style style;
  style.pixelSize = 4 + data[0] % 32;
  style.shadow = (data[0] & 0x40) ? 0x0841 : 0;
  std::string error;
  plat::FontFace* const face = plat::FontFaceOpen(path, style.pixelSize, &error);
  if (face == nullptr) return 0;
  fontgen::FontImage image;
  const bool drawn = fontgen::Render(face, style, &image, &error);
  plat::FontFaceClose(face);
  if (!drawn) return 0;
  KFUZZ_CHECK(image.pixels.size() == static_cast<size_t>(image.width) * image.height);
  KFUZZ_CHECK(fontgen::CountGlyphs(image) == QIMG_FONT_GLYPHS - 1);
  const std::vector<u8> stored = fontgen::Store(image);
  plat::File* const file = plat::FileOpenMemory(stored.data(), stored.size());
  qImgImage* const back = qImgReadFromFile(file);
  plat::FileClose(file);
  KFUZZ_CHECK(back != nullptr && back->width == image.width && back->height == image.height);
  qImgRelease(back);
  return 0;
}

namespace {

// Big-endian writers: TrueType stores every field most significant byte first.
void U16(std::string* out, uint32_t v) {
  out->push_back(static_cast<char>(v >> 8));
  out->push_back(static_cast<char>(v));
}
void U32(std::string* out, uint32_t v) {
  U16(out, v >> 16);
  U16(out, v & 0xFFFF);
}

uint32_t Checksum(const std::string& table) {
  std::string t = table;
  t.resize((t.size() + 3) & ~size_t{3}, '\0');
  uint32_t sum = 0;
  for (size_t i = 0; i < t.size(); i += 4) {
    sum += (uint32_t(uint8_t(t[i])) << 24) | (uint32_t(uint8_t(t[i + 1])) << 16) |
           (uint32_t(uint8_t(t[i + 2])) << 8) | uint8_t(t[i + 3]);
  }
  return sum;
}

// A face of 96 glyphs: .notdef, an empty space, and a box for each of '!'..'~' whose width
// steps with the character, but for the character blank, which has no outline. descender is
// in font units (negative below the baseline).
std::string BuildFont(int descender, int boxHeight, int blank = 0) {
  constexpr int kGlyphs = 96;
  std::string glyf, loca, hmtx;
  U32(&loca, 0);
  U32(&loca, 0);  // .notdef: no outline
  U32(&loca, 0);  // space: no outline
  U16(&hmtx, 500), U16(&hmtx, 0);
  U16(&hmtx, 300), U16(&hmtx, 0);
  for (int g = 2; g < kGlyphs; ++g) {
    const int right = 100 + (g % 5) * 90;
    if (g - 2 + QIMG_FONT_FIRST_CHAR == blank) {
      U32(&loca, static_cast<uint32_t>(glyf.size()));
      U16(&hmtx, 400), U16(&hmtx, 0);
      continue;
    }
    U16(&glyf, 1);  // one contour
    U16(&glyf, 100), U16(&glyf, 0), U16(&glyf, right), U16(&glyf, boxHeight);
    U16(&glyf, 3);  // the last point of the contour
    U16(&glyf, 0);  // no instructions
    for (int p = 0; p < 4; ++p) glyf.push_back('\x01');  // on-curve points, 16-bit deltas
    for (int dx : {100, 0, right - 100, 0}) U16(&glyf, static_cast<uint16_t>(dx));
    for (int dy : {0, boxHeight, 0, -boxHeight}) U16(&glyf, static_cast<uint16_t>(dy));
    while (glyf.size() % 4 != 0) glyf.push_back('\0');
    U32(&loca, static_cast<uint32_t>(glyf.size()));
    U16(&hmtx, static_cast<uint16_t>(right + 100)), U16(&hmtx, 100);
  }
  std::string head;
  U32(&head, 0x00010000), U32(&head, 0x00010000), U32(&head, 0), U32(&head, 0x5F0F3CF5);
  U16(&head, 0x000B), U16(&head, 1000);
  for (int i = 0; i < 4; ++i) U32(&head, 0);  // created, modified
  U16(&head, 0), U16(&head, static_cast<uint16_t>(descender)), U16(&head, 600), U16(&head, 800);
  U16(&head, 0), U16(&head, 8), U16(&head, 2), U16(&head, 1), U16(&head, 0);  // long offsets
  std::string hhea;
  U32(&hhea, 0x00010000), U16(&hhea, 800), U16(&hhea, static_cast<uint16_t>(descender)), U16(&hhea, 0);
  U16(&hhea, 600), U16(&hhea, 0), U16(&hhea, 0), U16(&hhea, 560), U16(&hhea, 1), U16(&hhea, 0);
  for (int i = 0; i < 5; ++i) U16(&hhea, 0);
  U16(&hhea, 0), U16(&hhea, kGlyphs);
  std::string maxp;
  U32(&maxp, 0x00010000), U16(&maxp, kGlyphs), U16(&maxp, 4), U16(&maxp, 1), U16(&maxp, 0), U16(&maxp, 0);
  U16(&maxp, 2);
  for (int i = 0; i < 8; ++i) U16(&maxp, 0);
  std::string cmap;  // one Windows Unicode subtable, format 4: ' '..'~' -> glyphs 1..95
  U16(&cmap, 0), U16(&cmap, 1), U16(&cmap, 3), U16(&cmap, 1), U32(&cmap, 12);
  U16(&cmap, 4), U16(&cmap, 32), U16(&cmap, 0), U16(&cmap, 4), U16(&cmap, 4), U16(&cmap, 1), U16(&cmap, 0);
  U16(&cmap, 0x7E), U16(&cmap, 0xFFFF), U16(&cmap, 0), U16(&cmap, 0x20), U16(&cmap, 0xFFFF);
  U16(&cmap, (1 - 0x20) & 0xFFFF), U16(&cmap, 1), U16(&cmap, 0), U16(&cmap, 0);

  const std::vector<std::pair<const char*, const std::string*>> tables = {
      {"cmap", &cmap}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
      {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}};  // sorted by tag
  std::string font;
  const uint16_t n = static_cast<uint16_t>(tables.size());
  U32(&font, 0x00010000), U16(&font, n), U16(&font, 64), U16(&font, 2), U16(&font, n * 16 - 64);
  uint32_t offset = 12 + 16 * n;
  std::string body;
  for (const auto& [tag, table] : tables) {
    font.append(tag, 4);
    U32(&font, Checksum(*table)), U32(&font, offset + static_cast<uint32_t>(body.size()));
    U32(&font, static_cast<uint32_t>(table->size()));
    body += *table;
    while (body.size() % 4 != 0) body.push_back('\0');
  }
  return font + body;
}

}  // namespace

// The same face at two sizes, with a shadow, and one whose descender lies above the baseline
// with a character of no ink.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  const struct {
    const char* name;
    char control;
    std::string font;
  } seeds[] = {
      {"boxes-12", 8, BuildFont(-200, 700)},
      {"boxes-shadow", static_cast<char>(0x40 | 20), BuildFont(-200, 700)},
      {"raised-descender", 10, BuildFont(300, 650, '|')},
  };
  for (const auto& s : seeds) {
    const std::string bytes = std::string(1, s.control) + s.font;
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + s.name, bytes.data(), bytes.size())) return 1;
  }
  return 0;
}
