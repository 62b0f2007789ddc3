// Message boxes over SDL_ShowMessageBox, with the standard error stream as the headless form.
#include "platform/msgbox/msgbox.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/window/window_sdl.h"

namespace plat {

namespace {

// Asks the user through the first outlet that works: an installed sink, SDL's box when the
// environment names a display, and otherwise a line on the standard error stream with the default
// button as the answer. The buttons and the default are worked out from the flag bits by two
// helpers, which MsgBoxDefaultAnswer shares, so it agrees with what an unanswered box returns. The
// sinks are global and stay installed until replaced.
MsgBoxSink g_sink;
MsgBeepSink g_beepSink;

struct ButtonSet {
  int count;
  int ids[3];
  const char* texts[3];
};

// Only the low four bits choose the set; a value not listed gives a single OK button.
ButtonSet ButtonsOf(uint32_t flags) {
  switch (flags & 0xF) {
    case kMbOkCancel:
      return {2, {kIdOk, kIdCancel}, {"OK", "Cancel"}};
    case kMbYesNoCancel:
      return {3, {kIdYes, kIdNo, kIdCancel}, {"Yes", "No", "Cancel"}};
    case kMbYesNo:
      return {2, {kIdYes, kIdNo}, {"Yes", "No"}};
    case kMbRetryCancel:
      return {2, {kIdRetry, kIdCancel}, {"Retry", "Cancel"}};
    default:
      return {1, {kIdOk}, {"OK"}};
  }
}

// The third button wins if both bits are set. A default beyond the set falls back to the first
// button: kMbYesNo with kMbDefButton3 gives Yes.
int DefaultIndex(uint32_t flags, int count) {
  int index = 0;
  if ((flags & kMbDefButton3) != 0) {
    index = 2;
  } else if ((flags & kMbDefButton2) != 0) {
    index = 1;
  }
  return index < count ? index : 0;
}

// A headless SDL driver overrides a display that is set, and an empty display variable counts as
// unset.
bool HaveDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    return false;
  }
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

}  // namespace

int MsgBoxDefaultAnswer(uint32_t flags) {
  const ButtonSet set = ButtonsOf(flags);
  // For kMbYesNoCancel with kMbDefButton2 the index is 1, so the answer is kIdNo.
  return set.ids[DefaultIndex(flags, set.count)];
}

void MsgBoxSetSink(MsgBoxSink sink) { g_sink = std::move(sink); }

void MsgBeepSetSink(MsgBeepSink sink) { g_beepSink = std::move(sink); }

void MsgBeep(uint32_t type) {
  if (g_beepSink) {
    g_beepSink(type);
    return;
  }
  // Keeps the bell character out of redirected output.
  if (isatty(STDERR_FILENO)) {
    std::fputc('\a', stderr);
    std::fflush(stderr);
  }
}

int MsgBoxShow(HWND owner, const std::string& text, const std::string& caption, uint32_t flags) {
  if (g_sink) {
    return g_sink(owner, text, caption, flags);
  }
  const ButtonSet set = ButtonsOf(flags);
  const int defaultIndex = DefaultIndex(flags, set.count);
  if (HaveDisplay()) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    // SDL lays buttons out in reverse order of the array on some systems; keep ours as given.
    for (int i = 0; i < set.count; ++i) {
      SDL_MessageBoxButtonData b{};
      b.buttonid = set.ids[i];
      b.text = set.texts[i];
      if (i == defaultIndex) {
        b.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
      }
      // Escape means Cancel, or the only button there is. A Yes/No box gets no escape button.
      if (set.ids[i] == kIdCancel || set.count == 1) {
        b.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
      }
      buttons.push_back(b);
    }
    // Question and information icons share SDL's information box, as SDL has no question type.
    const uint32_t icon = flags & 0xF0;
    SDL_MessageBoxData data{};
    data.flags = icon == kMbIconError     ? SDL_MESSAGEBOX_ERROR
                 : icon == kMbIconWarning ? SDL_MESSAGEBOX_WARNING
                                          : SDL_MESSAGEBOX_INFORMATION;
    data.window = SdlWindowOf(owner);
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int answer = 0;
    if (SDL_ShowMessageBox(&data, &answer) == 0) {
      // SDL gives -1 when the box is closed without a button; that counts as the default. If the
      // box cannot be shown at all, the text goes to standard error below.
      return answer < 0 ? set.ids[defaultIndex] : answer;
    }
  }
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
  return set.ids[defaultIndex];
}

}  // namespace plat
