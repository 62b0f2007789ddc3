// The SDL side of windows: creation, showing, the canvas copy to the window surface.
#include "platform/window/window_sdl.h"

#include <SDL.h>

#include <cstring>

#include "platform/window/sdl_video.h"
#include "platform/window/window_internal.h"

namespace plat {

namespace {
// Mirrors a window record in an SDL window and copies its canvas to the screen. SdlWindowCreate
// takes a hold on SDL video and fills in sdl and sdlId; SdlWindowDestroy gives that hold back. In
// between, the functions skip their SDL window calls while sdl is null, so memory windows can go
// through the same calls. The overlay pointer is the only state kept here: an overlay may take
// over presenting, and it hears of a window's end before the SDL window goes.
WinOverlay* g_overlay = nullptr;
}  // namespace

void WinSetOverlay(WinOverlay* overlay) { g_overlay = overlay; }
WinOverlay* WinGetOverlay() { return g_overlay; }

SDL_Window* SdlWindowOf(HWND window) { return WinIsWindow(window) ? window->sdl : nullptr; }

bool SdlWindowCreate(HWND window) {
  if (!SdlVideoAcquire()) {
    return false;
  }
  // The splash is copied through SDL's plain window framebuffer: an accelerated one would put a
  // renderer on the window, and the display wants the window to itself later on.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const uint32_t base = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  SDL_Window* sdl = nullptr;
  if (window->openGl) {
    sdl = SDL_CreateWindow(window->title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                           window->width, window->height, base | SDL_WINDOW_OPENGL);
  }
  if (sdl == nullptr) {
    // No OpenGL here (headless without EGL, say): a plain window still shows the splash.
    sdl = SDL_CreateWindow(window->title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                           window->width, window->height, base);
  }
  if (sdl == nullptr) {
    // SdlWindowDestroy returns early while sdl is null, so a failed create has to give back its
    // video hold itself.
    SdlVideoRelease();
    return false;
  }
  window->sdl = sdl;
  window->sdlId = SDL_GetWindowID(sdl);
  // SDL chose the centred position, so the record learns its real x and y from the window.
  SDL_GetWindowPosition(sdl, &window->x, &window->y);
  return true;
}

void SdlWindowDestroy(HWND window) {
  if (window->sdl == nullptr) {
    return;
  }
  // The overlay is told while window->sdl still exists, so it can let go of anything tied to it.
  if (g_overlay != nullptr) {
    g_overlay->Forget(window);
  }
  SDL_DestroyWindow(window->sdl);
  // Cleared so that a second call returns early and does not release video twice.
  window->sdl = nullptr;
  SdlVideoRelease();
}

void SdlWindowShow(HWND window) {
  if (window->sdl != nullptr) {
    SDL_ShowWindow(window->sdl);
    SDL_RaiseWindow(window->sdl);
  }
}

void SdlWindowPresent(HWND window) {
  if (window->sdl == nullptr) {
    return;
  }
  if (g_overlay != nullptr && g_overlay->Present(window)) {
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window->sdl);
  if (surface == nullptr) {
    return;
  }
  // The surface borrows the canvas memory instead of copying it, so it must be freed before the
  // canvas changes size. The pitch is 4 bytes a pixel: a 640 pixel wide canvas has rows of 2560
  // bytes.
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormatFrom(
      window->canvas.data(), window->width, window->height, 32, window->width * 4, SDL_PIXELFORMAT_RGB888);
  if (canvas != nullptr) {
    SDL_BlitSurface(canvas, nullptr, surface, nullptr);
    SDL_FreeSurface(canvas);
    SDL_UpdateWindowSurface(window->sdl);
  }
}

void SdlWindowSetTitle(HWND window) {
  if (window->sdl != nullptr) {
    SDL_SetWindowTitle(window->sdl, window->title.c_str());
  }
}

void SdlWindowSetSize(HWND window) {
  if (window->sdl != nullptr) {
    SDL_SetWindowSize(window->sdl, window->width, window->height);
  }
}

void SdlWindowSetPosition(HWND window) {
  if (window->sdl != nullptr) {
    SDL_SetWindowPosition(window->sdl, window->x, window->y);
  }
}

void SdlWindowMinimize(HWND window, bool minimize) {
  if (window->sdl == nullptr) {
    return;
  }
  if (minimize) {
    SDL_MinimizeWindow(window->sdl);
  } else {
    SDL_RestoreWindow(window->sdl);
  }
}

void SdlWindowFullScreenStyle(HWND window) {
  if (window->sdl != nullptr) {
    SDL_SetWindowBordered(window->sdl, SDL_FALSE);
    SDL_RaiseWindow(window->sdl);
  }
}

void SdlWindowRaise(HWND window) {
  if (window->sdl != nullptr) SDL_RaiseWindow(window->sdl);
}

void SdlWindowBlockSystemKeys(HWND window, bool on) {
  // The screen saver switch belongs to SDL's video as a whole, so it is changed even for a window
  // without an SDL window; only the keyboard grab needs one.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
  if (window->sdl != nullptr) SDL_SetWindowKeyboardGrab(window->sdl, on ? SDL_TRUE : SDL_FALSE);
}

bool SdlVideoWorks() {
  // Tries video by taking a hold and giving it back at once, so asking leaves nothing held.
  if (!SdlVideoAcquire()) return false;
  SdlVideoRelease();
  return true;
}

void SdlWindowSetDecorated(HWND window, bool on) {
  if (window->sdl != nullptr) SDL_SetWindowBordered(window->sdl, on ? SDL_TRUE : SDL_FALSE);
}

void SdlShowCursor(bool show) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  }
}

}  // namespace plat
