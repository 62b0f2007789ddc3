// plat window: top-level windows, their messages and their painting.
//
// A window has a handler that receives its messages (kMsg* of platform/events/events.h): create
// and destroy are sent at once, the others come through the queue. Every window keeps a canvas,
// a 0x00RRGGBB copy of its client area that painting draws into and that is shown in the window
// when a paint that drew something ends; tests read it back. A window is an SDL window while
// the desktop event back end is in use, else a memory window that exists only as its record.
// Showing a window activates it; only one window is active at a time.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window/bitmap.h"
#include "platform/types/types.h"

namespace plat {

class WindowHandler {
 public:
  virtual ~WindowHandler() = default;
  // The result matters for kMsgCreate (-1 refuses the window) and user messages.
  virtual intptr_t OnMessage(HWND window, uint32_t id, WPARAM wparam, LPARAM lparam) = 0;
};

struct WindowDesc {
  std::string title;
  int32_t clientWidth = 640;
  int32_t clientHeight = 480;
  // The display draws into the window with OpenGL; tools and tests that only paint may go without.
  bool openGl = true;
};

// Creates the window (hidden) and sends kMsgCreate; null when that answers -1 (the window is
// destroyed again, with kMsgDestroy) or the window system refuses.
HWND WinCreate(const WindowDesc& desc, WindowHandler* handler);
// Sends kMsgDestroy, forgets the window's queued messages and timers, and frees it.
void WinDestroy(HWND window);
bool WinIsWindow(HWND window);

void WinShow(HWND window);    // shows it and makes it the active window
void WinUpdate(HWND window);  // paints it now when part of it needs painting
void WinSetTitle(HWND window, const std::string& title);

// Client area: {0, 0, width, height}, and the same rectangle in screen coordinates.
RECT WinClientRect(HWND window);
bool WinClientRectOnScreen(HWND window, RECT* out);

// Size, position, state and activation changes as the user makes them; each posts its message
// (kMsgSize, kMsgMove, kMsgActivate) when something changed.
void WinSetClientSize(HWND window, int32_t width, int32_t height);
void WinSetPosition(HWND window, int32_t x, int32_t y);
void WinMinimize(HWND window);
void WinRestore(HWND window);
bool WinIsMinimized(HWND window);
void WinSetActive(HWND window, uint32_t state);  // kActive, kActiveClick or kActiveNone
HWND WinActiveWindow();
// Borderless, focused: the video layer's full-screen form.
void WinSetFullScreenStyle(HWND window);
void WinShowCursor(bool show);
// Brings the window in front of the others and gives it the focus (un-minimised).
void WinRaise(HWND window);
// While on, the screen saver stays off and the window grabs the keyboard, so that the system's
// task-switch keys reach the game (a full-screen game's screen-saver mode); off gives both back.
void WinBlockSystemKeys(HWND window, bool on);
// True when the window system's video can be started (the desktop back end); the scripted back
// end has none.
bool WinVideoAvailable();

// With or without the window system's title bar and border (the menu bar's window decoration).
void WinSetDecorated(HWND window, bool on);

// Marks part of the client area (nullptr: all of it) as needing a paint.
void WinInvalidate(HWND window, const RECT* rect);

// Painting, between WinBeginPaint and WinEndPaint, clipped to the client area.
struct PaintContext {
  HWND window;
  RECT update;  // the part that needs painting (empty when none)
  bool drew;
};
PaintContext WinBeginPaint(HWND window);
void WinEndPaint(PaintContext& paint);
// Copies width x height pixels of the bitmap from (srcX, srcY) to (x, y). Parts outside the bitmap
// are left as they are.
void PaintBlit(PaintContext& paint, int32_t x, int32_t y, int32_t width, int32_t height, const Bitmap& bitmap,
               int32_t srcX, int32_t srcY);
// Scales the source rectangle of the bitmap onto the destination (nearest pixel).
void PaintStretch(PaintContext& paint, const RECT& dest, const Bitmap& bitmap, const RECT& source);
void PaintFill(PaintContext& paint, const RECT& rect, uint32_t colour);

// The canvas pixel at (x, y) of the client area; 0 outside.
uint32_t WinCanvasPixel(HWND window, int32_t x, int32_t y);

}  // namespace plat
