// PNG pictures of the tools: the header's size is held to what a picture may be before any
// pixel memory is taken.
#include "platform/pngio/pngio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "tests/support/support.h"

namespace {

// CRC-32 computed bit by bit with the reflected polynomial 0xEDB88320, as PNG chunks use it. `0u -
// (c & 1u)` is all ones when the low bit is set and zero otherwise, so the polynomial is mixed in
// without a branch.
uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// PNG stores integers with the most significant byte first: 5000 (0x1388) becomes 00 00 13 88.
void StoreU32BE(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

TEST(PngRead, RefusesHeadersLargerThanAPictureMayBe) {
  ktest::TempDir dir;
  const std::string path = dir.str() + "/small.png";
  const std::vector<uint8_t> rgba = {1, 2, 3, 255, 4, 5, 6, 128, 7, 8, 9, 0, 10, 11, 12, 255, 13, 14, 15, 1, 16, 17, 18, 2};
  ASSERT_TRUE(plat::PngWriteRgba(path, 3, 2, rgba));
  int32_t w = 0, h = 0;
  std::vector<uint8_t> back;
  ASSERT_TRUE(plat::PngReadRgba(path, &w, &h, &back));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(back, rgba);

  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(path, &bytes));
  // The signature takes 8 bytes and the whole IHDR chunk 25, so the patches below, which end at
  // byte 32, stay inside the buffer.
  ASSERT_GT(bytes.size(), 33u);
  const struct {
    uint32_t width, height;
  } cases[] = {{5000, 4000}, {65536, 1}, {1, 70000}, {65535, 65535}};
  for (const auto& c : cases) {
    // IHDR's width and height, then its CRC over type and data.
    auto* p = reinterpret_cast<uint8_t*>(bytes.data());
    StoreU32BE(p + 16, c.width);
    StoreU32BE(p + 20, c.height);
    // The 17 bytes are 4 of type and 13 of data. With a stale CRC the file could be refused for
    // its checksum, and the size limit would go untested.
    StoreU32BE(p + 29, Crc32(p + 12, 17));
    const std::string big = dir.str() + "/big.png";
    ASSERT_TRUE(plat::WriteFileAtomic(big, bytes.data(), bytes.size()));
    std::string error;
    EXPECT_FALSE(plat::PngReadRgba(big, &w, &h, &back, &error)) << c.width << "x" << c.height;
    EXPECT_EQ(error, "image size out of range") << c.width << "x" << c.height;
  }
}

}  // namespace
