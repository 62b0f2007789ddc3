// The desktop back end of the message queue: SDL events turned into window messages.
#include <SDL.h>

#include <memory>

#include "platform/events/events_internal.h"
#include "platform/input/input_internal.h"
#include "platform/window/sdl_video.h"
#include "platform/window/window_internal.h"

namespace plat {

namespace {

// Drains SDL's event queue and posts the window messages that follow from it. Poll and Wait both
// pass events to Translate, which shows each one to the overlay and the input module before it
// looks at quit, key, mouse and window events. Focus, size, move, minimise and exposure changes go
// to the window layer instead of being posted here. A single SdlBackend is built on first use and
// can be closed and built again.
uint32_t KeyCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return kKeyEscape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kKeyReturn;
    case SDLK_SPACE:
      return kKeySpace;
    case SDLK_BACKSPACE:
      return kKeyBack;
    case SDLK_TAB:
      return kKeyTab;
    default:
      break;
  }
  // SDL's letter codes are lower-case ASCII and messages carry upper case: SDLK_c becomes 'A' + 2
  // = 'C'.
  if (key >= SDLK_a && key <= SDLK_z) {
    return static_cast<uint32_t>('A' + (key - SDLK_a));
  }
  if (key >= SDLK_0 && key <= SDLK_9) {
    return static_cast<uint32_t>(key);
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    // F5 gives 0x70 + 4 = 0x74, the value of kKeyF5.
    return kKeyF1 + static_cast<uint32_t>(key - SDLK_F1);
  }
  return kKeyOther;
}

class SdlBackend final : public EvBackend {
 public:
  SdlBackend() {
    started_ = SdlVideoAcquire();
    if (started_) {
      wakeType_ = SDL_RegisterEvents(1);
    }
  }
  ~SdlBackend() override {
    if (started_) {
      SdlVideoRelease();
    }
  }

  void Poll() override {
    if (!started_) {
      return;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
      Translate(e);
    }
  }

  void Wait(int timeoutMs) override {
    if (!started_) {
      SDL_Delay(static_cast<uint32_t>(timeoutMs > 0 ? timeoutMs : 0));
      return;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeoutMs) != 0) {
      // SDL_WaitEventTimeout has already removed this event from SDL's queue, so a later Poll
      // would not see it.
      Translate(e);
    }
  }

  void Wake() override {
    // SDL_RegisterEvents returns this same all-ones value when it has no type left to give, so one
    // test covers both cases.
    if (started_ && wakeType_ != static_cast<uint32_t>(-1)) {
      SDL_Event e{};
      // The switch in Translate has no case for this type; the push is there to make
      // SDL_WaitEventTimeout return.
      e.type = wakeType_;
      SDL_PushEvent(&e);
    }
  }

  uint64_t NowMs() override { return SDL_GetTicks64(); }
  bool Desktop() const override { return true; }

 private:
  static void Translate(const SDL_Event& e) {
    if (WinOverlay* overlay = WinGetOverlay()) {
      overlay->OnSdlEvent(e);
    }
    InSdlFeed(e);
    switch (e.type) {
      case SDL_QUIT:
        // An interrupt from outside: close the main window as if the user had.
        if (HWND first = WinFirst()) {
          EvPost(first, kMsgClose, 0, 0);
        } else {
          EvPostQuit(0);
        }
        break;
      case SDL_WINDOWEVENT:
        TranslateWindow(e.window);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is dropped: a held key gives one down message and one up message.
        if (e.key.repeat == 0) {
          HWND w = WinFromSdlId(e.key.windowID);
          if (w == nullptr) {
            w = WinActiveWindow();
          }
          if (w != nullptr) {
            // As the system keys of the platform we stand in for: Alt held, or F10.
            const bool system = (e.key.keysym.mod & KMOD_ALT) != 0 || e.key.keysym.sym == SDLK_F10;
            const bool down = e.type == SDL_KEYDOWN;
            // Alt+Enter posts kMsgSysKeyDown with kKeyReturn; F10 posts it with 0x70 + 9 = 0x79
            // even without Alt.
            EvPost(w, system ? (down ? kMsgSysKeyDown : kMsgSysKeyUp) : (down ? kMsgKeyDown : kMsgKeyUp),
                   KeyCode(e.key.keysym.sym), 0);
          }
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          if (HWND w = WinFromSdlId(e.button.windowID)) {
            EvPost(w, kMsgLButtonDown, 0, MsgPack(e.button.x, e.button.y));
          }
        }
        break;
      default:
        break;
    }
  }

  static void TranslateWindow(const SDL_WindowEvent& e) {
    HWND w = WinFromSdlId(e.windowID);
    if (w == nullptr) {
      return;
    }
    switch (e.event) {
      case SDL_WINDOWEVENT_CLOSE:
        EvPost(w, kMsgClose, 0, 0);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        WinOnSystemActivate(w, true);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        WinOnSystemActivate(w, false);
        break;
      // SDL sends this for size changes made by the program as well as by the user, unlike
      // SDL_WINDOWEVENT_RESIZED.
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        WinOnSystemResize(w, e.data1, e.data2);
        break;
      case SDL_WINDOWEVENT_MOVED:
        WinOnSystemMove(w, e.data1, e.data2);
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        WinInvalidate(w, nullptr);
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        WinOnSystemMinimize(w, true);
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        WinOnSystemMinimize(w, false);
        break;
      default:
        break;
    }
  }

  bool started_ = false;
  uint32_t wakeType_ = static_cast<uint32_t>(-1);
};

std::unique_ptr<SdlBackend> g_desktop;

}  // namespace

EvBackend& EvDesktopBackend() {
  if (!g_desktop) {
    g_desktop = std::make_unique<SdlBackend>();
  }
  return *g_desktop;
}

void EvDesktopBackendClose() { g_desktop.reset(); }

}  // namespace plat
