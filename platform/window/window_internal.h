// Inside the platform layer: the window record and what the event queue and the SDL back end
// need of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/window.h"
#include "platform/types/types.h"

struct SDL_Window;
union SDL_Event;

struct plat_Window {
  plat::WindowHandler* handler = nullptr;
  std::string title;
  int32_t width = 0, height = 0;  // client size
  int32_t x = 0, y = 0;           // client position on the screen
  bool shown = false;
  bool minimized = false;
  bool fullScreenStyle = false;
  bool openGl = true;
  uint32_t active = 0;           // kActive* state last announced
  std::vector<uint32_t> canvas;  // width * height
  bool invalid = false;
  RECT invalidRect{};
  SDL_Window* sdl = nullptr;
  uint32_t sdlId = 0;
};

namespace plat {

HWND WinFirstNeedingPaint();
intptr_t WinCallHandler(HWND window, uint32_t id, WPARAM wparam, LPARAM lparam);
void WinValidate(HWND window);

// What the window system reports; each posts the matching message when something changed.
void WinOnSystemActivate(HWND window, bool active);
void WinOnSystemResize(HWND window, int32_t width, int32_t height);
void WinOnSystemMove(HWND window, int32_t x, int32_t y);
void WinOnSystemMinimize(HWND window, bool minimized);
HWND WinFromSdlId(uint32_t id);
HWND WinFirst();
// Lets the display ask windows for their place and state (window_vidhost.cpp).
void WinInstallVideoHost();

// The SDL side (window_sdl.cpp).
bool SdlWindowCreate(HWND window);
void SdlWindowDestroy(HWND window);
void SdlWindowShow(HWND window);
void SdlWindowPresent(HWND window);
void SdlWindowSetTitle(HWND window);
void SdlWindowSetSize(HWND window);
void SdlWindowSetPosition(HWND window);
void SdlWindowMinimize(HWND window, bool minimize);
void SdlWindowFullScreenStyle(HWND window);
void SdlShowCursor(bool show);
void SdlWindowSetDecorated(HWND window, bool on);
void SdlWindowRaise(HWND window);
void SdlWindowBlockSystemKeys(HWND window, bool on);
bool SdlVideoWorks();

// Something drawn over a window's canvas on the desktop (the dialog service's menu bar and
// dialogs, platform/afx). While it presents a window, the canvas reaches the screen through it.
class WinOverlay {
 public:
  virtual ~WinOverlay() = default;
  // Shows the canvas with the overlay over it; false lets the window show its canvas itself.
  virtual bool Present(HWND window) = 0;
  // The display takes the window: the overlay lets go of it for good.
  virtual void Release(HWND window) = 0;
  // The window is being destroyed.
  virtual void Forget(HWND window) = 0;
  // Every SDL event, before it becomes a message.
  virtual void OnSdlEvent(const SDL_Event& event) = 0;
};
// One overlay for all windows (null: none).
void WinSetOverlay(WinOverlay* overlay);
WinOverlay* WinGetOverlay();

}  // namespace plat
