// The display check: colour bars over a grey ramp with a one-pixel white border, drawn through
// the back buffer's own pitch, presented and read back from the window.
#include "game/video_test_pattern.h"

#include <cstdio>
#include <vector>

#include "platform/clock/clock.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"

namespace {

struct Rgb {
  u8 r, g, b;
};
constexpr Rgb kBars[8] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                          {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};

// Bars on the upper three quarters, a grey ramp below, the border around it all.
u16 patternPixel(int32 x, int32 y, int32 w, int32 h) {
  if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return qVidPackRGB(255, 255, 255);
  if (y < h * 3 / 4) {
    const Rgb& c = kBars[x * 8 / w];
    return qVidPackRGB(c.r, c.g, c.b);
  }
  const u8 v = static_cast<u8>(x * 255 / (w - 1));
  return qVidPackRGB(v, v, v);
}

void drawPattern() {
  u16* pixels = qVidGetBackPixels();
  const int32 w = qVidGetBackWidth(), h = qVidGetBackHeight(), pitch = qVidGetBackPitch();
  for (int32 y = 0; y < h; ++y) {
    u16* row = reinterpret_cast<u16*>(reinterpret_cast<u8*>(pixels) + static_cast<size_t>(y) * pitch);
    for (int32 x = 0; x < w; ++x) row[x] = patternPixel(x, y, w, h);
  }
}

// The middle of every bar as the window shows it, against the pattern's own colours.
bool barsShown() {
  std::vector<uint32_t> rgb;
  int32 w = 0, h = 0;
  if (!qVidState.dd || !qVidState.dd->lastShownRgb(&rgb, &w, &h) || w <= 0 || h <= 0) return false;
  for (int32 i = 0; i < 8; ++i) {
    const Rgb& c = kBars[i];
    const uint32_t want = static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
    const int32 x = (2 * i + 1) * w / 16, y = h * 3 / 8;
    if (rgb[static_cast<size_t>(y) * w + x] != want) return false;
  }
  return true;
}

int runMode(int32 format, int32 mode, int holdFrames) {
  if (qVidOpen(nullptr, 0, 1, mode) != 0) {
    std::printf("video test: %d mode %d: FAILED to open\n", format, mode);
    return 1;
  }
  qVidState.dd->captureFrames = true;
  int failed = 0;
  for (int frame = 0; frame < holdFrames; ++frame) {
    if (qVidLock() != 0) {
      failed = 1;
      break;
    }
    drawPattern();
    qVidUnlock();
    if (qVidPresent(nullptr, nullptr, 0, 1) != 0) failed = 1;
    if (frame + 1 < holdFrames) plat::Sleep(16);
  }
  if (!failed && !barsShown()) failed = 1;
  std::printf("video test: %d mode %d (%d x %d): %s\n", format, mode, qVidGetBackWidth(), qVidGetBackHeight(),
              failed ? "FAILED" : "ok");
  qVidClose();
  return failed;
}

}  // namespace

int KorvelVideoTestPattern(int holdFrames) {
  if (holdFrames < 1) holdFrames = 1;
  qCfgValue* format = qCfgDeclare(QVID_PIXEL_FORMAT_SETTING, QCFG_INT, 4, QCFG_SCOPE_SESSION);
  if (!format) return 1;
  qVidInitState();
  int failures = 0;
  for (int32 f : {565, 555}) {
    format->value.i = f;
    for (int32 mode = QVID_320x200x16; mode <= QVID_1024x768x16; ++mode)
      failures += runMode(f, mode, holdFrames);
  }
  std::fflush(stdout);
  return failures == 0 ? 0 : 1;
}
