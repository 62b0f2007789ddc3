// Stored images from untrusted bytes: the reader must refuse what does not fit, never read or
// write out of bounds, and hand back images that release cleanly. The first byte picks the
// display format, so both colour conversions run.
#include <cstddef>
#include <cstdint>

#include "platform/fs/fs.h"
#include "qImage/qimage.h"
#include "qVideo/qvideo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (data == nullptr || size == 0) {
    return 0;
  }
  if (data[0] & 1) {
    qVidSetDisplayFormat(5, 5, 5, 0x7C00, 0x03E0, 0x001F);
  } else {
    qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F);
  }
  plat::File* const file = plat::FileOpenMemory(data + 1, size - 1);
  qImgImage* const image = qImgReadFromFile(file);
  if (image != nullptr) {
    // Touch every byte the image claims to have.
    volatile uint32_t sum = 0;
    const uint8_t* const pixels = static_cast<const uint8_t*>(image->pixels);
    for (int32_t i = 0; i < qImgDataSize(image); ++i) sum = sum + pixels[i];
    if (image->alphaMap != nullptr) {
      for (int32_t i = 0; i < image->pixelCount; ++i) sum = sum + image->alphaMap[i];
    }
    if (image->palette != nullptr) {
      for (int32_t i = 0; i < QIMG_PALETTE_ENTRIES; ++i) sum = sum + image->palette[i];
    }
    qImgResampleSquare(image, 1 + (data[0] >> 4));
    qImgRelease(image);
  }
  plat::FileClose(file);
  return 0;
}
