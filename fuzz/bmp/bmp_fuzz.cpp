// The BMP reader of window bitmaps (the splash): any input is decoded or refused, never read
// out of bounds.
#include <cstddef>
#include <cstdint>

#include "platform/window/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::Bitmap bitmap;
  std::string error;
  if (plat::BmpDecode(data, size, &bitmap, &error)) {
    // A decoded picture re-encodes to a file that decodes to the same pixels.
    const std::vector<uint8_t> again = plat::BmpEncode(bitmap);
    plat::Bitmap back;
    if (!plat::BmpDecode(again.data(), again.size(), &back) || back.pixels != bitmap.pixels) {
      __builtin_trap();
    }
  }
  return 0;
}
