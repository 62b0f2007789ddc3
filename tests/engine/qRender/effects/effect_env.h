// Shared helpers of the screen-effect, draw-list and light-point tests: a 16-bit surface with a
// guard band around it (so that a write outside the surface shows), pixel packing for both
// formats, and the golden-image comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "tests/engine/qRender/raster_env.h"
#include "tests/support/golden.h"

namespace etest {

constexpr u16 kGuard = 0xBEEF;

inline u16 Rgb(bool is565, int r, int g, int b) {
  return static_cast<u16>(is565 ? (r << 11) | (g << 5) | b : (r << 10) | (g << 5) | b);
}
inline int Red(bool is565, u16 p) { return is565 ? p >> 11 : (p >> 10) & 31; }
inline int Green(bool is565, u16 p) { return is565 ? (p >> 5) & 63 : (p >> 5) & 31; }
inline int Blue(u16 p) { return p & 31; }

// A w x h effect surface inside a buffer two pixels larger on every side.
struct GuardedSurface {
  static constexpr int kBand = 2;
  int w = 0, h = 0, stride = 0;
  std::vector<u16> buffer;
  void Make(int width, int height, u16 fill) {
    w = width;
    h = height;
    stride = w + 2 * kBand;
    buffer.assign(static_cast<size_t>(stride) * (h + 2 * kBand), kGuard);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) At(x, y) = fill;
    }
    qRndrSetEffectSurface(&At(0, 0), w, h, stride * 2);
  }
  u16& At(int x, int y) { return buffer[static_cast<size_t>(y + kBand) * stride + x + kBand]; }
  // Guard pixels that changed.
  int GuardDamage() const {
    int n = 0;
    for (int y = 0; y < h + 2 * kBand; ++y) {
      for (int x = 0; x < stride; ++x) {
        const bool inside = x >= kBand && x < kBand + w && y >= kBand && y < kBand + h;
        if (!inside && buffer[static_cast<size_t>(y) * stride + x] != kGuard) ++n;
      }
    }
    return n;
  }
  // Pixels of the surface outside [x0, x1) x [y0, y1) that differ from value.
  int ChangedOutside(int x0, int y0, int x1, int y1, u16 value) {
    int n = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if ((x < x0 || x >= x1 || y < y0 || y >= y1) && At(x, y) != value) ++n;
      }
    }
    return n;
  }
};

// The back buffer size the effect buffers are made for, without opening a display.
inline void SetBackSize(int w, int h) {
  qVidState.surfaces[QVID_BACK].width = w;
  qVidState.surfaces[QVID_BACK].height = h;
}

// Set KORVEL_UPDATE_GOLDEN=1 to write the image again (only after a deliberate change).
inline void ExpectGolden(const std::vector<u16>& frame, int w, int h, bool is565, const std::string& name) {
  ktest::ExpectGolden(
      frame, w, h, is565,
      std::string(KORVEL_SOURCE_DIR_DEFAULT) + "/tests/fixtures/qRender/effects/" + name + ".png", name);
}

}  // namespace etest
