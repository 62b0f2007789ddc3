// Font images from untrusted bytes, loaded through a font list as the program loads them, then
// measured and drawn: the loader must refuse what is not a font image and the split, measuring
// and drawing must stay inside the image and the target whatever the columns hold.
// Input: display format bit, x, y (signed bytes), text length n, n bytes of text, then the stored
// image that becomes the font archive's one member.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "qImage/qimg_fonts.h"
#include "qImage/qimg_texture.h"
#include "qReader/qreader.h"
#include "qRender/qrender.h"
#include "qUtil/qarchive.h"
#include "qVideo/qvid_text.h"
#include "qVideo/qvideo.h"
#include "tools/qrdc/qrd_text.h"

namespace {

std::string g_dir;

// Once per process: a data archive holding the font list, and the fonts folder on the texture
// search path.
bool Start() {
  if (!g_dir.empty()) return true;
  std::string unique;
  plat::FileClose(plat::FileCreateTemp(&unique));
  if (unique.empty()) return false;
  plat::RemoveFile(unique);
  const std::string dir = unique + ".fonts";
  if (!plat::MakeDirectories(dir)) return false;
  std::atexit([] { std::filesystem::remove_all(g_dir); });
  std::string error;
  qRdrNode* const tree = QrdParseText("{ FONTS { f } }", "fonts.qrd", &error);
  const std::string bytes = QrdEncode(tree);
  qRdrFree(tree);
  CQArchive archive;
  const std::string data = dir + "/qrdr.qbd";
  if (!archive.Create(data.c_str()) ||
      !archive.AddFile("fonts.qrd", bytes.data(), static_cast<int>(bytes.size())) || !archive.Close()) {
    return false;
  }
  qRdrInit(nullptr);
  if (!qRdrOpenArchive(data.c_str(), 1)) return false;
  qImgInit(nullptr);
  qRndrInit();
  g_dir = dir;
  qImgSetTextureDirectory(dir.c_str());
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (data == nullptr || size < 4 || !Start()) return 0;
  if (data[0] & 1) {
    qVidSetDisplayFormat(5, 5, 5, 0x7C00, 0x03E0, 0x001F);
  } else {
    qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F);
  }
  const int32 x = static_cast<int8_t>(data[1]);
  const int32 y = static_cast<int8_t>(data[2]);
  size_t textLength = data[3];
  if (textLength > size - 4) textLength = size - 4;
  const std::string text(reinterpret_cast<const char*>(data + 4), textLength);
  const std::vector<u8> stored(data + 4 + textLength, data + size);
  const std::vector<u8> archive = qImgArchiveBuild({{"f", stored, -1}}, {});
  if (archive.empty()) return 0;
  if (!plat::WriteFileAtomic(g_dir + "/fonts.qbd", archive.data(), archive.size())) return 0;

  qImgLoadFonts("fonts.qrd");
  int32 width = 0, height = 0;
  qImgGetTextExtent(text.c_str(), 0, &width, &height);
  std::vector<u16> target(24 * 16, 0x1234);
  const RECT rect{0, 0, 24, 16};
  qRndrSetTarget(target.data(), &rect, 16, 24 * 2);
  qVidDrawText(text.c_str(), x, y, 0);
  qVidDrawText(text.c_str(), x, y, 7);
  qImgFreeFonts();
  return 0;
}
