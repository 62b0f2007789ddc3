// Window records, activation, invalid regions and canvas painting; the SDL calls are in
// window_sdl.cpp.
#include "platform/window/window.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/events/events.h"
#include "platform/window/window_internal.h"

namespace plat {

namespace {

// Holds the live windows, the active one, and for each window a canvas of pixels with one
// rectangle that needs repainting. A handle is the address of a record owned by this list, so
// functions look it up here before using it. Size, position and minimize changes go through the
// WinOnSystem functions, which update the record and post a message; the program's own setters
// call the same functions and then SDL. Painting runs from WinInvalidate through WinBeginPaint and
// the Paint calls, which write to the canvas, to WinEndPaint, which presents it.
std::vector<std::unique_ptr<plat_Window>> g_windows;
HWND g_active = nullptr;

// Compares addresses without following the pointer, so the handle of a destroyed window may be
// asked about.
bool Known(HWND window) {
  return window != nullptr &&
         std::any_of(g_windows.begin(), g_windows.end(), [&](const auto& w) { return w.get() == window; });
}

// Right and bottom edges are exclusive, so rectangles that only touch do not overlap. An empty
// result becomes all zeros, which lets callers test one axis and makes their row loops run zero
// times.
RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.right <= r.left || r.bottom <= r.top) {
    return RECT{0, 0, 0, 0};
  }
  return r;
}

// Gives the bounding box, which can cover area in neither input: {0,0,10,10} and {90,90,100,100}
// give {0,0,100,100}. An empty rectangle would stretch it to its own corner, so callers filter
// those out first.
RECT Union(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// Keeps the overlapping top-left part and fills new area with 0. The record's old width is the row
// length of the old canvas, so the size fields change only after the copy.
void ResizeCanvas(HWND w, int32_t width, int32_t height) {
  std::vector<uint32_t> canvas(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  const int32_t keepW = std::min(width, w->width);
  const int32_t keepH = std::min(height, w->height);
  for (int32_t y = 0; y < keepH; ++y) {
    std::copy_n(&w->canvas[static_cast<size_t>(y) * w->width], keepW,
                &canvas[static_cast<size_t>(y) * width]);
  }
  w->canvas.swap(canvas);
  w->width = width;
  w->height = height;
}

// Posts only on a real change, so repeated activations produce one message. g_active is left to
// WinSetActive.
void Announce(HWND window, uint32_t state) {
  if (window->active == state) {
    return;
  }
  window->active = state;
  EvPost(window, kMsgActivate, state, window->minimized ? 1 : 0);
}

}  // namespace

HWND WinCreate(const WindowDesc& desc, WindowHandler* handler) {
  if (desc.clientWidth < 1 || desc.clientHeight < 1) {
    return nullptr;
  }
  WinInstallVideoHost();
  auto record = std::make_unique<plat_Window>();
  HWND window = record.get();
  window->handler = handler;
  window->title = desc.title;
  window->openGl = desc.openGl;
  ResizeCanvas(window, desc.clientWidth, desc.clientHeight);
  if (EvCurrentBackend().Desktop() && !SdlWindowCreate(window)) {
    return nullptr;
  }
  // The record must be listed before the create message, since WinCallHandler ignores unknown
  // windows. Moving the owner does not move the record, so the handle stays valid.
  g_windows.push_back(std::move(record));
  // A handler refuses creation by returning -1; it then also receives the destroy message through
  // WinDestroy.
  if (WinCallHandler(window, kMsgCreate, 0, 0) == -1) {
    WinDestroy(window);
    return nullptr;
  }
  return window;
}

void WinDestroy(HWND window) {
  if (!Known(window)) {
    return;
  }
  // Sent while the window is still listed and whole, so the handler can use it. Clearing the
  // handler next keeps later calls during teardown from reaching it.
  WinCallHandler(window, kMsgDestroy, 0, 0);
  window->handler = nullptr;
  EvForgetWindow(window);
  if (g_active == window) {
    g_active = nullptr;
  }
  SdlWindowDestroy(window);
  // Frees the record, so it has to come last; the handle is dangling afterwards.
  std::erase_if(g_windows, [&](const auto& w) { return w.get() == window; });
}

bool WinIsWindow(HWND window) { return Known(window); }

HWND WinFirst() { return g_windows.empty() ? nullptr : g_windows.front().get(); }

HWND WinFromSdlId(uint32_t id) {
  for (const auto& w : g_windows) {
    if (w->sdl != nullptr && w->sdlId == id) {
      return w.get();
    }
  }
  return nullptr;
}

// Returns 0 when there is no window or handler, the same as a handler that answers 0.
intptr_t WinCallHandler(HWND window, uint32_t id, WPARAM wparam, LPARAM lparam) {
  if (!Known(window) || window->handler == nullptr) {
    return 0;
  }
  return window->handler->OnMessage(window, id, wparam, lparam);
}

void WinShow(HWND window) {
  if (!Known(window)) {
    return;
  }
  if (!window->shown) {
    window->shown = true;
    SdlWindowShow(window);
    WinInvalidate(window, nullptr);
  }
  // Activation is requested on every call, while showing and the full repaint happen only the
  // first time.
  WinSetActive(window, kActive);
}

void WinUpdate(HWND window) {
  // Dispatches the paint at once. Unlike WinFirstNeedingPaint, it does not ask whether the window
  // is shown or minimized.
  if (Known(window) && window->invalid) {
    EvDispatch({window, kMsgPaint, 0, 0});
  }
}

void WinSetTitle(HWND window, const std::string& title) {
  if (Known(window)) {
    window->title = title;
    SdlWindowSetTitle(window);
  }
}

RECT WinClientRect(HWND window) {
  if (!Known(window)) {
    return RECT{0, 0, 0, 0};
  }
  return RECT{0, 0, window->width, window->height};
}

bool WinClientRectOnScreen(HWND window, RECT* out) {
  if (!Known(window) || out == nullptr) {
    return false;
  }
  *out = RECT{window->x, window->y, window->x + window->width, window->y + window->height};
  return true;
}

void WinOnSystemResize(HWND window, int32_t width, int32_t height) {
  // Equal sizes are ignored, so when a size set by WinSetClientSize is reported back, no second
  // message is posted. Sizes below 1 leave the canvas alone.
  if (!Known(window) || width < 1 || height < 1 || (width == window->width && height == window->height)) {
    return;
  }
  ResizeCanvas(window, width, height);
  WinInvalidate(window, nullptr);
  EvPost(window, kMsgSize, kSizeRestored, MsgPack(width, height));
}

void WinSetClientSize(HWND window, int32_t width, int32_t height) {
  if (!Known(window)) {
    return;
  }
  WinOnSystemResize(window, width, height);
  SdlWindowSetSize(window);
}

void WinOnSystemMove(HWND window, int32_t x, int32_t y) {
  if (!Known(window) || (x == window->x && y == window->y)) {
    return;
  }
  window->x = x;
  window->y = y;
  EvPost(window, kMsgMove, 0, MsgPack(x, y));
}

void WinSetPosition(HWND window, int32_t x, int32_t y) {
  if (!Known(window)) {
    return;
  }
  // The record changes first because the SDL call is given no coordinates of its own.
  WinOnSystemMove(window, x, y);
  SdlWindowSetPosition(window);
}

void WinOnSystemMinimize(HWND window, bool minimized) {
  if (!Known(window) || window->minimized == minimized) {
    return;
  }
  window->minimized = minimized;
  if (!minimized) {
    WinInvalidate(window, nullptr);
  }
  // The size sent is the client size in the record, which minimizing does not change.
  EvPost(window, kMsgSize, minimized ? kSizeMinimized : kSizeRestored,
         MsgPack(window->width, window->height));
}

void WinMinimize(HWND window) {
  if (!Known(window)) {
    return;
  }
  WinOnSystemMinimize(window, true);
  SdlWindowMinimize(window, true);
}

void WinRestore(HWND window) {
  if (!Known(window)) {
    return;
  }
  WinOnSystemMinimize(window, false);
  SdlWindowMinimize(window, false);
}

bool WinIsMinimized(HWND window) { return Known(window) && window->minimized; }

void WinOnSystemActivate(HWND window, bool active) { WinSetActive(window, active ? kActive : kActiveNone); }

void WinSetActive(HWND window, uint32_t state) {
  if (!Known(window)) {
    return;
  }
  if (state == kActiveNone) {
    // Deactivating a window that is not the active one leaves g_active alone.
    Announce(window, kActiveNone);
    if (g_active == window) {
      g_active = nullptr;
    }
    return;
  }
  // The old window hears first: with A active, activating B posts kActiveNone to A and then the
  // new state to B.
  if (g_active != nullptr && g_active != window) {
    Announce(g_active, kActiveNone);
  }
  g_active = window;
  Announce(window, state);
}

HWND WinActiveWindow() { return g_active; }

void WinSetFullScreenStyle(HWND window) {
  if (Known(window)) {
    window->fullScreenStyle = true;
    SdlWindowFullScreenStyle(window);
  }
}

void WinShowCursor(bool show) { SdlShowCursor(show); }

void WinRaise(HWND window) {
  if (!Known(window)) return;
  if (window->minimized) WinRestore(window);
  WinShow(window);
  SdlWindowRaise(window);
  // Posts nothing if the activation made by WinShow still stands.
  WinSetActive(window, kActive);
}

void WinBlockSystemKeys(HWND window, bool on) {
  if (Known(window)) SdlWindowBlockSystemKeys(window, on);
}

bool WinVideoAvailable() { return EvCurrentBackend().Desktop() && SdlVideoWorks(); }

void WinSetDecorated(HWND window, bool on) {
  if (Known(window)) SdlWindowSetDecorated(window, on);
}

void WinInvalidate(HWND window, const RECT* rect) {
  if (!Known(window)) {
    return;
  }
  const RECT all{0, 0, window->width, window->height};
  const RECT part = rect != nullptr ? Intersect(*rect, all) : all;
  // A rectangle wholly outside the client area marks nothing, so it causes no paint.
  if (part.right <= part.left) {
    return;
  }
  window->invalidRect = window->invalid ? Union(window->invalidRect, part) : part;
  window->invalid = true;
}

void WinValidate(HWND window) {
  if (Known(window)) {
    // The old rectangle stays behind but is not used: the next WinInvalidate replaces it instead
    // of joining it.
    window->invalid = false;
  }
}

// Windows are tried in creation order. One that stays invalid after its paint message is returned
// again and holds up those behind it.
HWND WinFirstNeedingPaint() {
  for (const auto& w : g_windows) {
    if (w->invalid && w->shown && !w->minimized) {
      return w.get();
    }
  }
  return nullptr;
}

PaintContext WinBeginPaint(HWND window) {
  PaintContext paint{window, RECT{0, 0, 0, 0}, false};
  if (Known(window) && window->invalid) {
    // Clipped again because the window may have shrunk since: {0,0,800,600} becomes {0,0,640,480}
    // in a 640 x 480 window. A window with nothing invalid gets an empty update, and drawing then
    // has no effect.
    paint.update = Intersect(window->invalidRect, RECT{0, 0, window->width, window->height});
    // Cleared before drawing, so an invalidation made while painting leads to another paint.
    window->invalid = false;
  }
  return paint;
}

void WinEndPaint(PaintContext& paint) {
  // Nothing is presented if every drawing call was clipped away. Resetting drew keeps a second
  // call from presenting again.
  if (paint.drew && Known(paint.window)) {
    SdlWindowPresent(paint.window);
  }
  paint.drew = false;
}

void PaintBlit(PaintContext& paint, int32_t x, int32_t y, int32_t width, int32_t height, const Bitmap& bitmap,
               int32_t srcX, int32_t srcY) {
  if (!Known(paint.window) || bitmap.empty()) {
    return;
  }
  HWND w = paint.window;
  // Clip against the update rectangle and against the bitmap's own extent.
  RECT dest = Intersect(RECT{x, y, x + width, y + height}, paint.update);
  // This is where the whole bitmap would lie in the window: x = 10, srcX = 4 and a 20-pixel width
  // give columns 6 to 26. Clipping to it keeps the source index below in range, also for a
  // negative srcX.
  dest = Intersect(dest, RECT{x - srcX, y - srcY, x - srcX + bitmap.width, y - srcY + bitmap.height});
  for (int32_t dy = dest.top; dy < dest.bottom; ++dy) {
    const uint32_t* src =
        &bitmap.pixels[static_cast<size_t>(dy - y + srcY) * bitmap.width + (dest.left - x + srcX)];
    std::copy(src, src + (dest.right - dest.left),
              &w->canvas[static_cast<size_t>(dy) * w->width + dest.left]);
    paint.drew = true;
  }
}

void PaintStretch(PaintContext& paint, const RECT& dest, const Bitmap& bitmap, const RECT& source) {
  const int64_t dw = dest.right - dest.left, dh = dest.bottom - dest.top;
  const int64_t sw = source.right - source.left, sh = source.bottom - source.top;
  if (!Known(paint.window) || bitmap.empty() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) {
    return;
  }
  HWND w = paint.window;
  // Only the loops are clipped; the scaling below uses the full dest, so a partial repaint picks
  // the same source pixels as a full one.
  const RECT clip = Intersect(dest, paint.update);
  for (int32_t dy = clip.top; dy < clip.bottom; ++dy) {
    // Nearest source pixel to the centre of the destination pixel.
    const int64_t sy = source.top + ((2 * (dy - dest.top) + 1) * sh) / (2 * dh);
    // With 2 source rows on 4 destination rows, the formula gives 0, 0, 1, 1. A source rectangle
    // may reach past the bitmap; canvas pixels that map there keep their old colour.
    if (sy < 0 || sy >= bitmap.height) {
      continue;
    }
    for (int32_t dx = clip.left; dx < clip.right; ++dx) {
      const int64_t sx = source.left + ((2 * (dx - dest.left) + 1) * sw) / (2 * dw);
      if (sx < 0 || sx >= bitmap.width) {
        continue;
      }
      w->canvas[static_cast<size_t>(dy) * w->width + dx] =
          bitmap.at(static_cast<int32_t>(sx), static_cast<int32_t>(sy));
      paint.drew = true;
    }
  }
}

void PaintFill(PaintContext& paint, const RECT& rect, uint32_t colour) {
  if (!Known(paint.window)) {
    return;
  }
  HWND w = paint.window;
  // An empty clip runs no rows and leaves drew unchanged.
  const RECT clip = Intersect(rect, paint.update);
  for (int32_t y = clip.top; y < clip.bottom; ++y) {
    std::fill_n(&w->canvas[static_cast<size_t>(y) * w->width + clip.left], clip.right - clip.left, colour);
    paint.drew = true;
  }
}

// Outside the canvas the answer is 0, which a black pixel gives as well.
uint32_t WinCanvasPixel(HWND window, int32_t x, int32_t y) {
  if (!Known(window) || x < 0 || y < 0 || x >= window->width || y >= window->height) {
    return 0;
  }
  return window->canvas[static_cast<size_t>(y) * window->width + x];
}

}  // namespace plat
