// The mouse: relative motion moving a pointer inside the mouse area, three buttons, and the
// system cursor following the pointer.
#include <algorithm>
#include <cmath>

#include "platform/window/window.h"
#include "qInput/qin_internal.h"

namespace {

// The motion factor, applied in wider precision than the float it is, so that +10 moves 12.
constexpr double kMotionFactor = static_cast<double>(QIN_MOUSE_MOTION_FACTOR);
// More than any area is wide; keeps the pointer arithmetic far from overflow.
constexpr double kMotionLimit = 1 << 30;

// qInMousePoll has Read turn device counts into pointer motion and button states here. The pointer
// is kept by this module, and the system cursor is moved to it only by the centring and
// positioning calls.
struct MouseModule {
  int32 available = 0;
  // Whether the mouse should be acquired; qInMouseUpdateAcquire corrects it when the device does
  // not follow.
  int32 wanted = 0;
  int32 width = 0, height = 0;
  int32 centreX = 0, centreY = 0;
  float invCentreX = 0.0f, invCentreY = 0.0f;
  plat::InMouseData current{}, previous{};
  int32 level = QIN_MOUSE_LEVEL_EXCLUSIVE;
  // Stays 1 until the first poll, then 0 or the device's error.
  int32 lastPollResult = 1;
  qInMouseState state{};
};

MouseModule g_mouse;

bool Held(const plat::InMouseData& d, int32 i) { return (d.buttons[i] & plat::kInKeyDown) != 0; }

// Compares the last two successful reads: 1 just pressed, 2 held, 4 just released, 0 up.
int32 ButtonState(int32 i) {
  const bool now = Held(g_mouse.current, i), before = Held(g_mouse.previous, i);
  return now ? (before ? 2 : 1) : (before ? 4 : 0);
}

// Maps the area to about -1..1 around the centre. In a width of 640, x = 0 gives -320 / 320 = -1
// and x = 639 gives 319 / 320.
void Normalise() {
  qInMouseState& s = g_mouse.state;
  s.nx = static_cast<float>(s.x - g_mouse.centreX) * g_mouse.invCentreX;
  s.ny = static_cast<float>(s.y - g_mouse.centreY) * g_mouse.invCentreY;
  s.ndx = static_cast<float>(s.dx) * g_mouse.invCentreX;
  s.ndy = static_cast<float>(s.dy) * g_mouse.invCentreY;
}

// Truncates towards zero, so 10 counts move 12 and -10 move -12; the lost fraction is not carried
// into the next poll.
int32 Scaled(int32 raw) {
  return static_cast<int32>(std::clamp(std::trunc(raw * kMotionFactor), -kMotionLimit, kMotionLimit));
}

// Moves a coordinate by d inside 0..size-1 (0 for an empty area).
int32 Moved(int32 at, int32 d, int32 size) {
  // The sum is 64-bit so that it cannot overflow before the clamp. At 630 a motion of 26 in a
  // width of 640 stops at 639.
  return static_cast<int32>(std::clamp<int64_t>(int64_t{at} + d, 0, std::max(size - 1, 0)));
}

int32 Read(int32 runHandlers) {
  qInMouseState& s = g_mouse.state;
  // Cleared before anything can fail, so a failed read never repeats the last motion.
  s.dx = s.dy = 0;
  if (!g_mouse.wanted) {
    // A read asks for the mouse again by itself. qInMouseUpdateAcquire takes the wish back when
    // acquiring fails, and the poll then ends as lost input.
    g_mouse.wanted = 1;
    qInMouseUpdateAcquire();
    if (!g_mouse.wanted) return plat::kInErrInputLost;
  }
  plat::InMouseData data{};
  const int32 result = plat::InMouseRead(&data);
  if (result == plat::kInErrInputLost) {
    // Acquires for the next poll; pointer and buttons keep their values in this one.
    plat::InMouseAcquire();
    return result;
  }
  if (result < 0) return result;
  // Only a successful read shifts the pair, and it must do so before ButtonState compares it
  // below.
  g_mouse.previous = g_mouse.current;
  g_mouse.current = data;
  s.dx = Scaled(data.dx);
  s.dy = Scaled(data.dy);
  s.x = Moved(s.x, s.dx, g_mouse.width);
  s.y = Moved(s.y, s.dy, g_mouse.height);
  Normalise();
  s.left = ButtonState(0);
  s.right = ButtonState(1);
  s.middle = ButtonState(2);
  // Only the low byte of runHandlers counts, and the handlers run last so that they see the
  // finished state.
  if ((runHandlers & 0xFF) != 0 && qInCmdMapExists()) qInCmdDispatchMouseButtons();
  return 0;
}

}  // namespace

// Also forgets the area and the level. qInInit does not call this, so a level or area set before
// the start is used by qInMouseCreate.
void qInMouseResetModule() { g_mouse = MouseModule{}; }
void qInMouseSetWanted(int32 wanted) { g_mouse.wanted = wanted != 0; }

int32 qInMouseCreate() {
  plat::InMouseOpen(qInGetWindow(), g_mouse.level);
  g_mouse.state.left = g_mouse.state.right = g_mouse.state.middle = 0;
  g_mouse.available = g_mouse.wanted = 1;
  plat::InMouseAcquire();
  // An area set earlier is kept; only an empty one is taken from the window. Centring follows
  // because it needs the centre worked out there.
  if (g_mouse.width < 1) qInMouseSetAreaFromWindow();
  qInMouseCenter();
  return 1;
}

int32 qInMouseRelease() {
  g_mouse.wanted = 0;
  plat::InMouseUnacquire();
  plat::InMouseClose();
  g_mouse.available = 0;
  return 1;
}

int32 qInMouseIsAvailable() { return g_mouse.available; }

void qInMouseUpdateAcquire() {
  if (g_mouse.wanted) {
    const int32 result = plat::InMouseAcquire();
    // kInFalse counts as success too. Any other result clears the wish, which Read checks to learn
    // whether acquiring worked.
    if (result != plat::kInOk && result != plat::kInFalse) g_mouse.wanted = 0;
  } else if (plat::InMouseUnacquire() < 0) {
    // Letting go failed, so the mouse is recorded as still wanted.
    g_mouse.wanted = 1;
  }
}

int32 qInMouseSetCooperativeLevel(int32 flags) {
  const int32 previous = g_mouse.level;
  g_mouse.level = flags;
  return previous;
}

int32 qInMouseGetCooperativeLevel() { return g_mouse.level; }

// Does not move the pointer: a position outside the new area is pulled in by the next successful
// read.
void qInMouseSetArea(int32 width, int32 height) {
  g_mouse.width = width;
  g_mouse.height = height;
  g_mouse.centreX = width / 2;
  g_mouse.centreY = height / 2;
  // An area without a centre (no window yet) has no normalised coordinates.
  g_mouse.invCentreX = g_mouse.centreX != 0 ? 1.0f / static_cast<float>(g_mouse.centreX) : 0.0f;
  g_mouse.invCentreY = g_mouse.centreY != 0 ? 1.0f / static_cast<float>(g_mouse.centreY) : 0.0f;
}

void qInMouseSetAreaFromWindow() {
  const RECT r = plat::WinClientRect(qInGetWindow());
  qInMouseSetArea(r.right - r.left, r.bottom - r.top);
}

int32 qInMouseSetPosition(float nx, float ny) {
  qInMouseState& s = g_mouse.state;
  s.nx = std::clamp(nx, -1.0f, 1.0f);
  s.ny = std::clamp(ny, -1.0f, 1.0f);
  // In a width of 640, nx = 0.5 gives 160 + 320 = 480.
  s.x = static_cast<int32>(std::trunc(static_cast<float>(g_mouse.centreX) * s.nx)) + g_mouse.centreX;
  s.y = static_cast<int32>(std::trunc(static_cast<float>(g_mouse.centreY) * s.ny)) + g_mouse.centreY;
  return qInMouseMoveCursor();
}

int32 qInMouseCenter() {
  qInMouseState& s = g_mouse.state;
  s.x = g_mouse.centreX;
  s.y = g_mouse.centreY;
  s.nx = s.ny = 0.0f;
  return qInMouseMoveCursor();
}

int32 qInMouseCenterX() {
  g_mouse.state.x = g_mouse.centreX;
  return qInMouseMoveCursor();
}

int32 qInMouseMoveCursor() { return plat::InMouseWarp(g_mouse.state.x, g_mouse.state.y) ? 1 : 0; }

qInMouseState* qInMouseGetState() { return &g_mouse.state; }

int32 qInMouseReadState(qInMouseState* destination) {
  if (destination != nullptr) *destination = g_mouse.state;
  return g_mouse.lastPollResult;
}

void qInMousePoll(int32 runHandlers) { g_mouse.lastPollResult = Read(runHandlers); }

void qInMouseFlush() {
  if (!g_mouse.available) return;
  qInMouseState& s = g_mouse.state;
  // Makes both reads equal, so a button still down reads as held (2) at the next poll, not as
  // pressed anew. The pointer keeps its place.
  g_mouse.previous = g_mouse.current;
  s.dx = s.dy = 0;
  s.left = s.right = s.middle = 0;
  Normalise();
}

int32 qInMouseWaitButton() {
  qInMousePoll(1);
  const qInMouseState& s = g_mouse.state;
  // Looks for held, not pressed: a button that just went down gives 0, and its number comes from
  // the next call if it is still down.
  const int32 held = s.left == 2 ? 1 : s.right == 2 ? 2 : s.middle == 2 ? 3 : 0;
  qInMouseFlush();
  return held;
}
