// plat bitmap: 32-bit pictures for window painting, and the BMP files that hold them.
//
// Pixels are 0x00RRGGBB, rows top-down, tightly packed. The BMP reader takes uncompressed 24- and
// 32-bit files (bottom-up or top-down) and checks every size and offset against the file before
// it reads; the writer makes 24-bit bottom-up files. Limits: 1..8192 pixels per side.
// Callable from any thread (no state).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct Bitmap {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;  // width * height

  bool empty() const { return width <= 0 || height <= 0; }
  uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

constexpr int32_t kBitmapMaxSide = 8192;

// False with a reason in *error (when given) for anything but a well-formed supported file.
bool BmpDecode(const uint8_t* data, size_t size, Bitmap* out, std::string* error = nullptr);
std::vector<uint8_t> BmpEncode(const Bitmap& bitmap);

bool BitmapLoadFile(const std::string& path, Bitmap* out, std::string* error = nullptr);
bool BitmapSaveFile(const std::string& path, const Bitmap& bitmap);

}  // namespace plat
