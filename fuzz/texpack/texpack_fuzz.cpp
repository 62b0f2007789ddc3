// texpack's readers on untrusted files: the manifest (its text form) and the PNG pictures it
// names, read by path as the tool reads them (from the scratch folder: item n takes picture
// n modulo the pictures given, whatever file the manifest names). What the tool packs must be
// an archive the engine reads whole: its table, every frame of every item, each image.
// Input, in parts (kfuzz::SplitParts): the manifest, then up to four PNG files.
// Seeds: the demo's texture manifests with pictures made by PngWriteRgba (--write-seeds).
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "platform/fs/fs.h"
#include "platform/pngio/pngio.h"
#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "tools/texpack/texpack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts = kfuzz::SplitParts(data, size, 5);
  std::vector<texpack::Item> items;
  std::string error;
  if (!texpack::ParseManifest(std::string(parts[0]), kfuzz::Scratch(), &items, &error)) {
    KFUZZ_CHECK(error.rfind("line ", 0) == 0);
    return 0;
  }
  if (items.empty() || items.size() > 8 || parts.size() < 2) return 0;
  std::vector<std::string> pictures;
  for (size_t i = 1; i < parts.size(); ++i) {
    pictures.push_back(kfuzz::WriteFile("picture" + std::to_string(i) + ".png", parts[i]));
    if (pictures.back().empty()) return 0;
  }
  int32 frames = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    items[i].png = pictures[i % pictures.size()];
    frames += items[i].mips;
  }
  const std::vector<u8> archive = texpack::Pack(items, 16, &error);
  if (archive.empty()) return 0;

  plat::File* const file = plat::FileOpenMemory(archive.data(), archive.size());
  qImgArchiveTable table;
  KFUZZ_CHECK(qImgArchiveReadTable(file, &table) == 0);
  KFUZZ_CHECK(static_cast<int32>(table.entries.size()) == frames);
  for (const qImgArchiveEntry& entry : table.entries) {
    plat::File* const member = plat::FileOpenMember(file, entry.offset, plat::FileSize(file) - entry.offset);
    qImgImage* const image = qImgReadFromFile(member);
    plat::FileClose(member);
    KFUZZ_CHECK(image != nullptr && image->width >= 1 && image->width <= 16 && image->height <= 16);
    qImgRelease(image);
  }
  plat::FileClose(file);
  return 0;
}

// Pictures made here (a gradient with holes in its alpha, a checker, one pixel), with a
// manifest of every format and one with mistakes.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  auto picture = [](int32 w, int32 h, int kind) {
    std::vector<uint8_t> rgba;
    for (int32 y = 0; y < h; ++y) {
      for (int32 x = 0; x < w; ++x) {
        const bool on = ((x / 4) + (y / 4)) % 2 == 0;
        rgba.push_back(static_cast<uint8_t>(kind == 0 ? x * 255 / w : on ? 250 : 10));
        rgba.push_back(static_cast<uint8_t>(kind == 0 ? y * 255 / h : on ? 200 : 40));
        rgba.push_back(static_cast<uint8_t>(kind == 0 ? 128 : on ? 30 : 90));
        rgba.push_back(static_cast<uint8_t>(kind == 0 && (x + y) % 5 == 0 ? 0 : 255));
      }
    }
    const std::string path = kfuzz::ScratchPath("seed.png");
    std::string bytes;
    if (!plat::PngWriteRgba(path, w, h, rgba) || !plat::ReadWholeFile(path, &bytes)) bytes.clear();
    return bytes;
  };
  const std::string gradient = picture(24, 20, 0), checker = picture(16, 16, 1), dot = picture(1, 1, 1);
  if (gradient.empty() || checker.empty() || dot.empty()) return 1;
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {
      {"formats", kfuzz::JoinParts({"# name picture format [mips]\nsky a.png 16 mips=3\nfence b.png 16a\n"
                                    "rock a.png 8\nleaf b.png 8a\nground a.png 8@land\nwater b.png 8a@land mips=2\n",
                                    gradient, checker, dot})},
      {"one", kfuzz::JoinParts({"dot d.png 8@g\n", dot})},
      {"mistakes", kfuzz::JoinParts({"a b.png 16@g\nlong_name_of_twenty1 x.png 16\nm x.png 8 mips=10\nn x.png 9\n", dot})},
  };
  for (const auto& s : seeds) {
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + s.name, s.bytes.data(), s.bytes.size())) return 1;
  }
  return 0;
}
