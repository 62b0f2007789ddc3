// BMP reading and writing, field by field, little-endian.
#include "platform/window/bitmap.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/bytes/bytes.h"

namespace plat {

namespace {

// Turns BMP bytes into top-down 0x00RRGGBB pictures and back, with file reading and writing
// wrapped around both directions. The decoder checks the header fields before it touches a pixel,
// and each refusal goes out through Fail, which stores the reason if the caller wants one and
// returns false. Loading is a whole-file read handed to the decoder. Saving encodes first and
// opens the file only when there is something to write.
bool Fail(std::string* error, const char* why) {
  if (error != nullptr) {
    *error = why;
  }
  return false;
}

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;

}  // namespace

bool BmpDecode(const uint8_t* data, size_t size, Bitmap* out, std::string* error) {
  if (data == nullptr || size < kFileHeader + kInfoHeader) {
    return Fail(error, "file too short for a bitmap header");
  }
  if (data[0] != 'B' || data[1] != 'M') {
    return Fail(error, "not a bitmap (no BM signature)");
  }
  const uint32_t pixelOffset = LoadU32LE(data + 10);
  const uint32_t infoSize = LoadU32LE(data + 14);
  // The length check above guarantees 54 bytes, so this subtraction cannot wrap. Info headers
  // longer than 40 bytes pass; their extra fields are not read.
  if (infoSize < kInfoHeader || infoSize > size - kFileHeader) {
    return Fail(error, "bad bitmap info header size");
  }
  const int32_t width = LoadS32LE(data + 18);
  const int32_t rawHeight = LoadS32LE(data + 22);
  const uint32_t planes = LoadU16LE(data + 26);
  const uint32_t bits = LoadU16LE(data + 28);
  const uint32_t compression = LoadU32LE(data + 30);
  if (planes != 1) {
    return Fail(error, "bad plane count");
  }
  if (bits != 24 && bits != 32) {
    return Fail(error, "only 24- and 32-bit bitmaps are supported");
  }
  // 0: plain; 3 (bit fields) is accepted for 32-bit files in the usual BGRX layout.
  if (compression != 0 && !(compression == 3 && bits == 32)) {
    return Fail(error, "compressed bitmaps are not supported");
  }
  // INT32_MIN has no positive counterpart in 32 bits, so it must be refused before the negation
  // below.
  if (rawHeight == INT32_MIN) {
    return Fail(error, "bad bitmap height");
  }
  const bool topDown = rawHeight < 0;
  const int32_t height = topDown ? -rawHeight : rawHeight;
  if (width < 1 || width > kBitmapMaxSide || height < 1 || height > kBitmapMaxSide) {
    return Fail(error, "bitmap size out of range");
  }
  // Rows are padded to whole 4-byte units: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3
  // units, so 12 bytes. The 64-bit sums keep a huge pixelOffset from wrapping past the size check.
  const uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
  const uint64_t needed = static_cast<uint64_t>(pixelOffset) + stride * static_cast<uint64_t>(height);
  if (pixelOffset < kFileHeader + infoSize || needed > size) {
    return Fail(error, "bitmap pixel data lies outside the file");
  }
  // Built locally and moved out at the end, so a refused file leaves *out as it was.
  Bitmap result;
  result.width = width;
  result.height = height;
  result.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  const size_t step = bits / 8;
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* src = data + pixelOffset + stride * static_cast<uint64_t>(row);
    // In a bottom-up file of height 3, file row 0 lands in y = 2 and file row 2 in y = 0.
    const int32_t y = topDown ? row : height - 1 - row;
    uint32_t* dst = &result.pixels[static_cast<size_t>(y) * width];
    for (int32_t x = 0; x < width; ++x, src += step) {
      // Bytes are stored blue, green, red. The fourth byte of a 32-bit pixel is skipped, which
      // leaves the top byte 0.
      dst[x] = (static_cast<uint32_t>(src[2]) << 16) | (static_cast<uint32_t>(src[1]) << 8) | src[0];
    }
  }
  *out = std::move(result);
  return true;
}

// An empty bitmap gives an empty vector, which BitmapSaveFile takes as failure. Otherwise pixels
// must hold width * height entries, because at() does no range check.
std::vector<uint8_t> BmpEncode(const Bitmap& bitmap) {
  std::vector<uint8_t> v;
  if (bitmap.empty()) {
    return v;
  }
  const uint32_t stride = ((static_cast<uint32_t>(bitmap.width) * 24 + 31) / 32) * 4;
  const uint32_t pixelBytes = stride * static_cast<uint32_t>(bitmap.height);
  const uint32_t offset = kFileHeader + kInfoHeader;
  v.reserve(offset + pixelBytes);
  v.push_back('B');
  v.push_back('M');
  AppendU32LE(&v, offset + pixelBytes);
  AppendU32LE(&v, 0);
  AppendU32LE(&v, offset);
  AppendU32LE(&v, kInfoHeader);
  AppendU32LE(&v, static_cast<uint32_t>(bitmap.width));
  // A positive height marks the rows as bottom-up, so the loop below has to start with the last
  // one.
  AppendU32LE(&v, static_cast<uint32_t>(bitmap.height));
  AppendU16LE(&v, 1);
  AppendU16LE(&v, 24);
  AppendU32LE(&v, 0);
  AppendU32LE(&v, pixelBytes);
  AppendU32LE(&v, 2835);  // 72 dpi
  AppendU32LE(&v, 2835);
  AppendU32LE(&v, 0);
  AppendU32LE(&v, 0);
  for (int32_t row = bitmap.height - 1; row >= 0; --row) {
    const size_t start = v.size();
    for (int32_t x = 0; x < bitmap.width; ++x) {
      const uint32_t p = bitmap.at(x, row);
      v.push_back(static_cast<uint8_t>(p));
      v.push_back(static_cast<uint8_t>(p >> 8));
      v.push_back(static_cast<uint8_t>(p >> 16));
    }
    // Zero-fills the row up to the stride: 3 pixels push 9 bytes and this adds 3.
    v.resize(start + stride, 0);
  }
  return v;
}

bool BitmapLoadFile(const std::string& path, Bitmap* out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return Fail(error, "cannot open the file");
  }
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return BmpDecode(bytes.data(), bytes.size(), out, error);
}

bool BitmapSaveFile(const std::string& path, const Bitmap& bitmap) {
  const std::vector<uint8_t> bytes = BmpEncode(bitmap);
  if (bytes.empty()) {
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Buffered bytes may fail to reach the disk until fclose, so its result counts too. It stands
  // first so that the file is closed even after a short write.
  return std::fclose(f) == 0 && ok;
}

}  // namespace plat
