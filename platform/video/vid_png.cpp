// PNG output of 16-bit frames through libpng, and the pixel-to-RGB table both back ends use.
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/video/video.h"

namespace plat {
namespace {

int shiftOf(uint32_t mask) {
  int s = 0;
  while (mask && !(mask & 1u)) {
    mask >>= 1;
    ++s;
  }
  return s;
}

int bitsOf(uint32_t mask) {
  int n = 0;
  for (; mask; mask &= mask - 1) ++n;
  return n;
}

// Widens a channel of n bits to 8 by repeating its top bits, so full scale maps to 255.
uint32_t widen(uint32_t value, int bits) {
  if (bits <= 0) return 0;
  uint32_t v = value << (8 - bits);
  for (int have = bits; have < 8; have += bits) v |= v >> bits;
  return v & 0xFF;
}

// libpng reports errors by long jump: the writing lives in its own frame with no locals to lose.
bool writeRows(png_structp png, png_infop info, FILE* f, const uint16_t* pixels, int32_t width,
               int32_t height, int32_t pitchBytes, const uint32_t* table, png_byte* row) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, f);
  // Frames are written far more often than kept: zlib's default level was most of a capture
  // run's time, its fastest level costs a little size.
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int32_t y = 0; y < height; ++y) {
    const uint16_t* in = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                           static_cast<size_t>(y) * pitchBytes);
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t c = table[in[x]];
      row[x * 3] = static_cast<png_byte>(c >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(c >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(c);
    }
    png_write_row(png, row);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

void vidBuildRgbTable(const VidPixelMasks& masks, uint32_t* table) {
  const int rs = shiftOf(masks.red), gs = shiftOf(masks.green), bs = shiftOf(masks.blue);
  const int rb = bitsOf(masks.red), gb = bitsOf(masks.green), bb = bitsOf(masks.blue);
  for (uint32_t p = 0; p < 65536; ++p) {
    const uint32_t r = widen((p & masks.red) >> rs, rb);
    const uint32_t g = widen((p & masks.green) >> gs, gb);
    const uint32_t b = widen((p & masks.blue) >> bs, bb);
    table[p] = (r << 16) | (g << 8) | b;
  }
}

bool vidWritePng(const std::string& path, const uint16_t* pixels, int32_t width, int32_t height,
                 int32_t pitchBytes, const VidPixelMasks& masks) {
  if (!pixels || width <= 0 || height <= 0 || pitchBytes < width * 2) return false;
  std::vector<uint32_t> table(65536);
  vidBuildRgbTable(masks, table.data());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  const bool ok =
      png && info && writeRows(png, info, f, pixels, width, height, pitchBytes, table.data(), row.data());
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  return std::fclose(f) == 0 && ok;
}

}  // namespace plat
