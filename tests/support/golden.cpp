/*
 * Widens a 16-bit frame to RGBA bytes, then either writes them as the new PNG or reads the stored
 * PNG and counts the bytes that differ. A failed read or a size mismatch ends the check before any
 * comparison.
 */
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/pngio/pngio.h"

namespace ktest {

namespace {

// Each channel is widened by repeating its top bits, so full intensity becomes 255; alpha is 255.
std::vector<uint8_t> FrameToRgba(const std::vector<uint16_t>& frame, int32_t w, int32_t h, bool is565) {
  // Filling with 255 sets alpha, which the loop never writes. The frame must hold w * h pixels to
  // match this buffer.
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
  for (size_t i = 0; i < frame.size(); ++i) {
    const uint16_t p = frame[i];
    const int r = is565 ? p >> 11 : (p >> 10) & 31, g = is565 ? (p >> 5) & 63 : (p >> 5) & 31, b = p & 31;
    // For five bits, 31 gives 248 | 7 = 255 and 16 gives 128 | 4 = 132.
    rgba[i * 4] = static_cast<uint8_t>(r << 3 | r >> 2);
    rgba[i * 4 + 1] = static_cast<uint8_t>(is565 ? (g << 2 | g >> 4) : (g << 3 | g >> 2));
    rgba[i * 4 + 2] = static_cast<uint8_t>(b << 3 | b >> 2);
  }
  return rgba;
}

}  // namespace

void ExpectGolden(const std::vector<uint16_t>& frame, int32_t w, int32_t h, bool is565,
                  const std::string& path, const std::string& name) {
  const std::vector<uint8_t> rgba = FrameToRgba(frame, w, h, is565);
  const char* update = std::getenv("KORVEL_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(plat::PngWriteRgba(path, w, h, rgba)) << path;
    return;
  }
  std::vector<uint8_t> golden;
  int32_t gw = 0, gh = 0;
  ASSERT_TRUE(plat::PngReadRgba(path, &gw, &gh, &golden)) << path;
  ASSERT_EQ(gw, w);
  ASSERT_EQ(gh, h);
  size_t differing = 0;
  // Counts channel bytes, so one pixel wrong in red and green adds 2.
  for (size_t i = 0; i < rgba.size(); ++i) differing += rgba[i] != golden[i];
  EXPECT_EQ(differing, 0u) << name;
}

}  // namespace ktest
