// What the display needs of windows, answered by the window service.
#include "platform/video/video.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "platform/window/window_sdl.h"

namespace plat {

namespace {

class WindowHost final : public VidWindowHost {
 public:
  bool clientRectOnScreen(HWND window, VidRect* out) override {
    RECT r{};
    if (out == nullptr || !WinClientRectOnScreen(window, &r)) {
      return false;
    }
    *out = VidRect{r.left, r.top, r.right, r.bottom};
    return true;
  }
  bool isMinimised(HWND window) override { return WinIsMinimized(window); }
  void restore(HWND window) override { WinRestore(window); }
  void setFullScreenStyle(HWND window) override { WinSetFullScreenStyle(window); }
  void showCursor(bool show) override { WinShowCursor(show); }
  void* sdlWindow(HWND window) override {
    // The display draws into the window from now on: whatever was drawn over it lets go.
    if (WinOverlay* overlay = WinGetOverlay()) {
      overlay->Release(window);
    }
    return SdlWindowOf(window);
  }
};

WindowHost g_host;

}  // namespace

// Called when the first window is made.
void WinInstallVideoHost() { vidSetWindowHost(&g_host); }

}  // namespace plat
