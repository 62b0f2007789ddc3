// The video layer over the real SDL + OpenGL display (SDL's offscreen driver): every mode in
// both pixel formats shows what was drawn into the locked back buffer. Runs in a child process
// that ends with _Exit, as the GL driver keeps allocations to the end of the process.
#include <cstdlib>
#include <vector>

#include "settings/qcfg.h"
#include "tests/engine/qVideo/video_fixture.h"

namespace {

// 0 when all went well, else 100 x format step + mode, to tell in the failure which one broke.
int everyModeShowsItsFrame() {
  plat::vidSelectBackEnd(plat::VidBackEnd::kSdlGl);
  plat::vidSetWindowHost(nullptr);  // no game window: the display makes its own
  qCfgValue* format = qCfgDeclare(QVID_PIXEL_FORMAT_SETTING, QCFG_INT, 4, QCFG_SCOPE_SESSION);
  qVidInitState();
  const int32 formats[2] = {565, 555};
  for (int f = 0; f < 2; ++f) {
    format->value.i = formats[f];
    for (int32 mode = QVID_320x200x16; mode <= QVID_1024x768x16; ++mode) {
      const int failure = 100 * (f + 1) + mode;
      if (qVidOpen(nullptr, 0, 1, mode) != 0) return failure;
      qVidState.dd->captureFrames = true;
      if (qVidLock() != 0) return failure;
      const int32 w = qVidGetBackWidth(), h = qVidGetBackHeight(), pitch = qVidGetBackPitch();
      for (int32 y = 0; y < h; ++y) {
        u16* row = reinterpret_cast<u16*>(reinterpret_cast<u8*>(qVidGetBackPixels()) + y * pitch);
        for (int32 x = 0; x < w; ++x) row[x] = x < w / 2 ? qVidPackRGB(255, 0, 0) : qVidPackRGB(0, 255, 255);
      }
      qVidUnlock();
      if (qVidPresent(nullptr, nullptr, 0, 1) != 0) return failure;
      std::vector<uint32_t> rgb;
      int32 sw = 0, sh = 0;
      if (!qVidState.dd->lastShownRgb(&rgb, &sw, &sh) || sw != w || sh != h) return failure;
      if (rgb[static_cast<size_t>(h / 2) * w + 1] != 0xFF0000u) return failure;
      if (rgb[static_cast<size_t>(h / 2) * w + w - 2] != 0x00FFFFu) return failure;
      if (qVidClose() != 0) return failure;
    }
  }
  return 0;
}

TEST(VideoOnSdl, EveryModeInBothFormatsShowsTheBackBuffer) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(everyModeShowsItsFrame()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
