/*
 * Serialises a StoredImage low byte first, without checking vector lengths against width, height
 * or paletteEntries, so a mismatched image is written as given.
 */
#include "tests/support/image_fixture.h"

namespace ktest {

namespace {
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v));
  Put16(out, static_cast<uint16_t>(v >> 16));
}
}  // namespace

std::vector<uint8_t> StoredImage::Bytes() const {
  std::vector<uint8_t> out;
  Put32(out, flags);
  Put16(out, width);
  Put16(out, height);
  Put32(out, headerWord);
  Put16(out, paletteEntries);
  Put16(out, texOptions);
  for (const uint16_t p : pixels16) Put16(out, p);
  out.insert(out.end(), indexes.begin(), indexes.end());
  if (flags & 0x08) out.insert(out.end(), alpha.begin(), alpha.end());
  // paletteEntries only switches the palette on; the number of colours written is palette.size().
  if (paletteEntries > 0 && !(flags & 0x10)) {
    for (const uint16_t c : palette) Put16(out, c);
  }
  return out;
}

}  // namespace ktest
