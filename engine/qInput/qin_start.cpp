// Input module start and shutdown, and the mouse's cooperative level.
#include "qInput/qinput.h"

namespace {

struct InputState {
  int32 started = 0;
  HWND window = nullptr;
  int32 mouseLevel = QIN_MOUSE_LEVEL_DEFAULT;
};

InputState g_in;

}  // namespace

// Only records the window and the started flag; no device is opened. A second call returns 1 and
// keeps the first window.
int32 qInInit(HWND window, void* /*instance*/) {
  if (g_in.started) return 1;
  g_in.started = 1;
  g_in.window = window;
  return 0;
}

int32 qInShutdown() {
  if (!g_in.started) return 1;
  // Also returns the mouse level to its default, so a level set earlier must be set again.
  g_in = InputState{};
  return 0;
}

int32 qInMouseSetCooperativeLevel(int32 flags) {
  const int32 previous = g_in.mouseLevel;
  g_in.mouseLevel = flags;
  return previous;
}

int32 qInMouseGetCooperativeLevel() { return g_in.mouseLevel; }
int32 qInIsStarted() { return g_in.started; }
int32 qInJoystickAvailable() { return 0; }
