/*
 * Checks the BMP encoder and decoder against each other and against files altered by hand. The
 * tests encode a small generated picture, patch header fields at fixed byte offsets and decode the
 * result. Good files must give back the same pixels, while damaged ones must fail with a message
 * and leave the output empty.
 */
#include "platform/window/bitmap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Gives neighbouring pixels different colours, so swapped rows, columns or channels show up. Pixel
// (1, 2) is 40, 60, 3, or 0x283C03. Widths up to 7 keep red within its byte.
plat::Bitmap Sample(int w, int h) {
  plat::Bitmap b;
  b.width = w;
  b.height = h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      b.pixels.push_back(static_cast<uint32_t>((x * 40) << 16 | (y * 30) << 8 | (x + y)));
    }
  }
  return b;
}

// Writes little-endian, as BMP fields are stored. There is no bounds check: v must already hold at
// + 4 bytes.
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) {
    v[at + i] = static_cast<uint8_t>(x >> (8 * i));
  }
}

TEST(Bmp, RoundTripWithRowPadding) {
  const plat::Bitmap in = Sample(5, 3);  // 15-byte rows padded to 16
  const std::vector<uint8_t> file = plat::BmpEncode(in);
  ASSERT_EQ(file.size(), 54u + 16u * 3u);
  plat::Bitmap out;
  ASSERT_TRUE(plat::BmpDecode(file.data(), file.size(), &out));
  EXPECT_EQ(out.width, 5);
  EXPECT_EQ(out.height, 3);
  EXPECT_EQ(out.pixels, in.pixels);
}

TEST(Bmp, TopDown32BitFiles) {
  std::vector<uint8_t> file = plat::BmpEncode(Sample(2, 2));
  // Rewrite as a top-down 32-bit file: rows of B, G, R, X.
  file.resize(54);
  // Offset 22 is the height, and a negative one marks rows stored from the top down. Offset 28,
  // patched next, is the number of bits per pixel.
  Put32(file, 22, static_cast<uint32_t>(-2));
  file[28] = 32;
  const uint8_t rows[] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0};
  file.insert(file.end(), rows, rows + sizeof rows);
  plat::Bitmap out;
  ASSERT_TRUE(plat::BmpDecode(file.data(), file.size(), &out));
  // The first stored row is y = 0 here, and its bytes 1, 2, 3 are blue, green, red, hence
  // 0x030201.
  EXPECT_EQ(out.at(0, 0), 0x030201u);
  EXPECT_EQ(out.at(1, 1), 0x0C0B0Au);
}

struct BadCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
};

TEST(Bmp, RefusesDamagedFiles) {
  // The patched offsets are 10 for the start of the pixels, 14 for the info header's size, 18 for
  // width, 22 for height, 28 for bits per pixel and 30 for compression. The lowest height, -2^31,
  // has no positive counterpart in 32 bits, so a decoder cannot simply negate it.
  const std::vector<BadCase> cases = {
      {"empty", [](std::vector<uint8_t>& f) { f.clear(); }},
      {"header cut", [](std::vector<uint8_t>& f) { f.resize(40); }},
      {"signature", [](std::vector<uint8_t>& f) { f[0] = 'X'; }},
      {"pixels cut", [](std::vector<uint8_t>& f) { f.pop_back(); }},
      {"8-bit", [](std::vector<uint8_t>& f) { f[28] = 8; }},
      {"compressed", [](std::vector<uint8_t>& f) { f[30] = 1; }},
      {"zero width", [](std::vector<uint8_t>& f) { Put32(f, 18, 0); }},
      {"negative width", [](std::vector<uint8_t>& f) { Put32(f, 18, static_cast<uint32_t>(-4)); }},
      {"huge height", [](std::vector<uint8_t>& f) { Put32(f, 22, 0x7FFFFFFF); }},
      {"lowest height", [](std::vector<uint8_t>& f) { Put32(f, 22, 0x80000000u); }},
      {"offset past end", [](std::vector<uint8_t>& f) { Put32(f, 10, 0xFFFFFFF0u); }},
      {"offset inside header", [](std::vector<uint8_t>& f) { Put32(f, 10, 20); }},
      {"info size", [](std::vector<uint8_t>& f) { Put32(f, 14, 0xFFFFFFFFu); }},
  };
  for (const BadCase& c : cases) {
    // Each case damages a fresh file. Rows of 4 pixels take 12 bytes and need no padding, so
    // "pixels cut" removes real pixel data.
    std::vector<uint8_t> file = plat::BmpEncode(Sample(4, 4));
    c.damage(file);
    plat::Bitmap out;
    std::string error;
    EXPECT_FALSE(plat::BmpDecode(file.data(), file.size(), &out, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_TRUE(out.empty()) << c.name;
  }
  // No data, no output and no error string must still give a plain refusal.
  EXPECT_FALSE(plat::BmpDecode(nullptr, 0, nullptr));
}

}  // namespace
