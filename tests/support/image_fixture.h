// Builds images in the stored form of the image and texture archives: a 16-byte header
// (flags, width, height, header word, palette entries, texture options), the pixels, the alpha
// map when flag 0x08 is set and an own palette for palette images without flag 0x10.
#pragma once

#include <cstdint>
#include <vector>

namespace ktest {

struct StoredImage {
  uint32_t flags = 0x01;  // 16-bit by default
  uint16_t width = 1;
  uint16_t height = 1;
  uint32_t headerWord = 0;
  uint16_t paletteEntries = 0;
  uint16_t texOptions = 0;
  std::vector<uint16_t> pixels16;  // direct 16-bit images
  std::vector<uint8_t> indexes;    // palette images (or 8-bit direct images)
  std::vector<uint8_t> alpha;      // written when flags has 0x08
  std::vector<uint16_t> palette;   // written for palette images without flag 0x10

  // The stored bytes, little-endian, in the order above.
  std::vector<uint8_t> Bytes() const;
};

}  // namespace ktest
