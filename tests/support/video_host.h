// A window service for the video layer's memory display in tests: a 640 x 480 client area at
// the origin that is never minimised and ignores every request. Header only.
#pragma once

#include "platform/video/video.h"

namespace ktest {

struct NoWindowHost final : plat::VidWindowHost {
  bool clientRectOnScreen(HWND, plat::VidRect* out) override {
    *out = plat::VidRect{0, 0, 640, 480};
    return true;
  }
  bool isMinimised(HWND) override { return false; }
  void restore(HWND) override {}
  void setFullScreenStyle(HWND) override {}
  void showCursor(bool) override {}
  void* sdlWindow(HWND) override { return nullptr; }
};

}  // namespace ktest
