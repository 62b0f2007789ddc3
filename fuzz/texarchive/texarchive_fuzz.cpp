// Image/texture archives from untrusted bytes: the table reader must refuse what does not fit
// the file, and loading every member by name (with shared palettes and a shade added) must
// never read or write out of bounds or leak. The first byte picks the display format and the
// shade; the rest is the archive, read from memory for the table and then, as the program
// loads textures, as the image archive found along the texture path (a file in the scratch
// folder).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/kfuzz.h"
#include "platform/fs/fs.h"
#include "qImage/qimg_texture.h"
#include "qVideo/qvideo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (data == nullptr || size == 0) return 0;
  if (data[0] & 1) {
    qVidSetDisplayFormat(5, 5, 5, 0x7C00, 0x03E0, 0x001F);
  } else {
    qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F);
  }
  plat::File* const memory = plat::FileOpenMemory(data + 1, size - 1);
  qImgArchiveTable table;
  const int result = qImgArchiveReadTable(memory, &table);
  plat::FileClose(memory);
  if (result != 0) return 0;

  // A readable table: load every member the way the program does, from the image archive.
  if (kfuzz::WriteFile("image.qbd", data + 1, size - 1).empty()) return 0;
  qImgSetTextureDirectory(kfuzz::Scratch().c_str());
  qImgBeginTextures();
  if (data[0] & 2) {
    const qImgShade shade = {0, 0, 0, 1, 0.5f, 0.25f, 0.5f, 1};
    qImgAddShade(&shade);
  }
  size_t loaded = 0;
  for (const qImgArchiveEntry& entry : table.entries) {
    if (++loaded > 64) break;
    qImgImage* const image = qImgLoad(entry.name);
    if (image == nullptr) continue;
    volatile uint32_t sum = 0;
    const uint8_t* const pixels = static_cast<const uint8_t*>(image->pixels);
    for (int32_t i = 0; i < qImgDataSize(image); ++i) sum = sum + pixels[i];
    if (image->palette != nullptr) {
      for (int32_t i = 0; i < QIMG_PALETTE_ENTRIES; ++i) sum = sum + image->palette[i];
    }
    qImgRelease(image);
  }
  qImgShutdown();
  return 0;
}
