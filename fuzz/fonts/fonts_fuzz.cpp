// Bitmap fonts from untrusted files, loaded as the program loads them: the font list is a data
// tree read from the data archive, the font images come from the font archive
// ..\data\common\fonts\fonts.qbd of the program folder. Then text is measured and drawn with
// every loaded slot: the loader must refuse what is not a font and the split, measuring and
// drawing must stay inside the images and the target whatever the columns hold.
// Input, in parts (kfuzz::SplitParts): control bytes (display format bit, x, y as signed bytes)
// followed by the text; the font list (a .qrd file); the font archive.
// Seeds: the demo's own font list with small fonts made here (fuzz_fonts --write-seeds).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_engine.h"
#include "platform/fs/fs.h"
#include "qImage/qimg_fonts.h"
#include "qImage/qimg_texture.h"
#include "qReader/qreader.h"
#include "qRender/qrender.h"
#include "qVideo/qvid_text.h"
#include "qVideo/qvideo.h"
#include "tools/qrdc/qrd_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts = kfuzz::SplitParts(data, size, 3);
  if (parts.size() < 3 || parts[0].size() < 3) return 0;
  const std::string_view control = parts[0];
  if (control[0] & 1) {
    qVidSetDisplayFormat(5, 5, 5, 0x7C00, 0x03E0, 0x001F);
  } else {
    qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F);
  }
  const int32 x = static_cast<int8_t>(control[1]);
  const int32 y = static_cast<int8_t>(control[2]);
  const std::string text(control.substr(3));
  if (!kfuzz::OpenDataArchive("bin/qbd/qrdr.qbd", {{"fonts.qrd", parts[1]}}) ||
      kfuzz::WriteFile("data/common/fonts/fonts.qbd", parts[2]).empty()) {
    qRdrShutdown();
    return 0;
  }
  {
    const kfuzz::InFolder program("bin");
    qImgInit(nullptr);
    qRndrInit();
    qImgLoadFonts("fonts.qrd");
  }
  std::vector<u16> target(24 * 16, 0x1234);
  const RECT rect{0, 0, 24, 16};
  qRndrSetTarget(target.data(), &rect, 16, 24 * 2);
  for (int32 slot = 0; slot <= QIMG_MAX_FONTS; ++slot) {
    if (slot > 0 && qImgGetFont(slot) == qImgGetFont(0)) continue;  // an empty slot draws with 0
    int32 width = 0, height = 0;
    qImgGetTextExtent(text.c_str(), slot, &width, &height);
    qVidDrawText(text.c_str(), x, y, slot);
  }
  qImgShutdown();
  qRdrShutdown();
  return 0;
}

namespace {

// A font image of the split's form: 94 glyphs of width glyph, each ended by a key column, then
// key columns up to width, height rows.
std::vector<u8> FontImage(int32 glyph, int32 width, int32 height, bool eightBit) {
  std::vector<u16> pixels(static_cast<size_t>(width) * height, 0);
  std::vector<u8> indexes(pixels.size(), 0);
  for (int32 g = 0; g < QIMG_FONT_GLYPHS - 1; ++g) {
    for (int32 c = 0; c < glyph; ++c) {
      for (int32 r = 0; r < height; ++r) {
        const size_t at = static_cast<size_t>(r) * width + g * (glyph + 1) + c;
        if ((r + c + g) % 3 != 0) pixels[at] = 0xFFFF, indexes[at] = 1;
      }
      pixels[static_cast<size_t>(height - 1) * width + g * (glyph + 1) + c] = 0x0841;  // never an empty column
    }
  }
  qImgImage image{};
  qImgSetSize(&image, width, height);
  image.flags = QIMG_FLAG_16BIT;
  image.pixels = pixels.data();
  u16 palette[2] = {0, 0xFFFF};
  if (eightBit) {
    image.flags = 0;
    image.pixels = indexes.data();
    image.palette = palette;
    image.paletteSize = 2;
  }
  return qImgStoreImage(&image);
}

std::string Tree(const std::string& text) {
  std::string error;
  qRdrNode* const tree = QrdParseText(text, "fonts.qrd", &error);
  const std::string bytes = tree != nullptr ? QrdEncode(tree) : std::string();
  qRdrFree(tree);
  return bytes;
}

std::string Archive(const std::vector<qImgArchiveMember>& members) {
  const std::vector<u8> bytes = qImgArchiveBuild(members, {});
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// The demo's font list with two of its three fonts (the third is missing), a list with a slot
// that is not a name, a font that is not a 16-bit image and one two rows high.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  std::string list;
  if (!plat::ReadWholeFile(std::string(KFUZZ_SOURCE_DIR) + "/data/common/qrdr/fonts.qrd.txt", &list)) return 1;
  const std::string demoList = Tree(list);
  const std::vector<u8> small = FontImage(1, 2 * 95, 4, false), mono = FontImage(2, 3 * 95 + 6, 5, false);
  const std::vector<u8> paletted = FontImage(1, 2 * 95, 3, true), narrow = FontImage(1, 190, 2, false);
  struct Seed {
    const char* name;
    std::string control, list, archive;
  } seeds[] = {
      {"demo", std::string("\0\4\3", 3) + "Score 100\nLap 2/3 ~", demoList,
       Archive({{"font_small", small, -1}, {"font_mono", mono, -1}})},
      {"odd_list", std::string("\1\xF8\xFC", 3) + "A\r\nB\x7F\x80", Tree("{ FONTS { font_mono 7 pal tiny font_mono } }"),
       Archive({{"font_mono", mono, -1}, {"pal", paletted, -1}, {"tiny", narrow, -1}})},
  };
  for (const Seed& s : seeds) {
    if (s.list.empty() || s.archive.empty()) return 1;
    const std::string bytes = kfuzz::JoinParts({s.control, s.list, s.archive});
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + s.name, bytes.data(), bytes.size())) return 1;
  }
  return 0;
}
