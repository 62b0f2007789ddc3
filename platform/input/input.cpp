// The input devices' common part: the keyboard queue, the mouse's motion and buttons, the
// joystick's ranges and dead zones, acquisition and loss; the back ends only feed it.
#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/input/input_internal.h"

namespace plat {

namespace {

// The classic default range of an axis before the program sets one.
constexpr int32_t kDefaultMin = 0, kDefaultMax = 65535;

// The state each device carries. InFeedLost clears acquired and sets lost, so after a loss the
// first read answers kInErrInputLost and later ones kInErrNotAcquired, until an acquire sets
// acquired and clears lost.
struct Acquisition {
  bool open = false;
  bool acquired = false;
  bool lost = false;  // taken away: the next read answers kInErrInputLost
};

// The answer of a read before it reads: not open, lost (once), not acquired.
int32_t ReadGate(Acquisition& a) {
  if (!a.open) return kInErrNotInitialized;
  if (a.lost) {
    a.lost = false;
    return kInErrInputLost;
  }
  return a.acquired ? kInOk : kInErrNotAcquired;
}

// The queue is a ring: head is the oldest event, and the next free slot is (head + count) %
// kInKeyQueue. sequence numbers the events stored since the keyboard was opened.
struct Keyboard {
  Acquisition state;
  InKeyEvent queue[kInKeyQueue];
  int32_t head = 0, count = 0;
  bool overflow = false;
  uint32_t sequence = 0;
};

// pending gathers what the back end feeds between reads: motion adds up, buttons hold their latest
// state.
struct Mouse {
  Acquisition state;
  HWND window = nullptr;
  int32_t level = 0;
  InMouseData pending{};
};

struct AxisSetting {
  int32_t min = kDefaultMin, max = kDefaultMax, deadZone = 0;
};

struct Joystick {
  Acquisition state;
  InJoyCaps caps{};
  AxisSetting axes[kInAxisCount];
  // Not owned: the creator frees each effect through InEffectRelease.
  std::vector<InEffect*> effects;  // live effects, detached when the joystick closes
};

// Null stands for the SDL back end.
InBackend* g_backend = nullptr;
bool g_open = false;
std::mutex g_kbdLock;  // the keyboard, which the pump fills and any thread may read
Keyboard g_kbd;
Mouse g_mouse;
Joystick g_joy;

bool Grabs(int32_t level) { return (level & 1) != 0; }

}  // namespace

InBackend& InCurrentBackend() { return g_backend != nullptr ? *g_backend : InSdlBackend(); }

void InUseBackend(InBackend* backend) {
  // The devices must close through the back end that opened them, so this comes before the switch.
  // The layer is then closed and needs a new InOpen.
  if (g_open) InClose();
  g_backend = backend;
}

int32_t InOpen() {
  if (g_open) return kInFalse;
  const int32_t result = InCurrentBackend().Open();
  // Error codes have the top bit set and so are negative as int32_t.
  if (result < 0) return result;
  g_open = true;
  return kInOk;
}

void InClose() {
  if (!g_open) return;
  // The devices go first, because closing the joystick or an acquired mouse still calls the back
  // end.
  InJoyClose();
  InMouseClose();
  InKbdClose();
  InCurrentBackend().Close();
  g_open = false;
}

bool InIsOpen() { return g_open; }

void InPollBegin() {
  if (g_open) InCurrentBackend().PollBegin();
}

// ---- Keyboard ----

int32_t InKbdOpen() {
  if (!g_open) return kInErrNotInitialized;
  if (!InCurrentBackend().HasKeyboard()) return kInErrDeviceNotReg;
  std::lock_guard<std::mutex> hold(g_kbdLock);
  g_kbd = Keyboard{};
  g_kbd.state.open = g_kbd.state.acquired = true;
  return kInOk;
}

void InKbdClose() {
  std::lock_guard<std::mutex> hold(g_kbdLock);
  g_kbd = Keyboard{};
}

int32_t InKbdAcquire() {
  std::lock_guard<std::mutex> hold(g_kbdLock);
  if (!g_kbd.state.open) return kInErrNotInitialized;
  const bool was = g_kbd.state.acquired;
  g_kbd.state.acquired = true;
  g_kbd.state.lost = false;
  return was ? kInFalse : kInOk;
}

int32_t InKbdUnacquire() {
  std::lock_guard<std::mutex> hold(g_kbdLock);
  if (!g_kbd.state.open) return kInErrNotInitialized;
  if (!g_kbd.state.acquired) return kInFalse;
  g_kbd.state.acquired = false;
  // Emptying the ring needs only count; head may stay anywhere, as slots are reckoned from it.
  g_kbd.count = 0;
  return kInOk;
}

int32_t InKbdRead(InKeyEvent* out, int32_t max, int32_t* count) {
  *count = 0;
  std::lock_guard<std::mutex> hold(g_kbdLock);
  const int32_t gate = ReadGate(g_kbd.state);
  if (gate != kInOk) return gate;
  // With head 126, count 4 and max 3, slots 126, 127 and 0 are taken, leaving head 1 and count 1.
  // A negative max takes nothing.
  const int32_t n = std::clamp(max, 0, g_kbd.count);
  for (int32_t i = 0; i < n; ++i) {
    out[i] = g_kbd.queue[g_kbd.head];
    g_kbd.head = (g_kbd.head + 1) % kInKeyQueue;
  }
  g_kbd.count -= n;
  *count = n;
  // The loss is reported once, together with the events that did fit, so kInFalse still comes with
  // valid events in out.
  const bool dropped = g_kbd.overflow;
  g_kbd.overflow = false;
  return dropped ? kInFalse : kInOk;
}

void InFeedKey(uint32_t scanCode, bool down) {
  std::lock_guard<std::mutex> hold(g_kbdLock);
  if (!g_kbd.state.open || !g_kbd.state.acquired) return;
  // When full, the new event is dropped and the older ones keep their order. The sequence number
  // does not advance, so only the overflow flag tells of the gap.
  if (g_kbd.count == kInKeyQueue) {
    g_kbd.overflow = true;
    return;
  }
  InKeyEvent& e = g_kbd.queue[(g_kbd.head + g_kbd.count) % kInKeyQueue];
  e = InKeyEvent{scanCode & 0xFF, down ? static_cast<uint32_t>(kInKeyDown) : 0u, ClockMilliseconds(),
                 g_kbd.sequence++};
  ++g_kbd.count;
}

// ---- Mouse ----

int32_t InMouseOpen(HWND window, int32_t level) {
  if (!g_open) return kInErrNotInitialized;
  // Reopening lets go of a pointer grabbed for the previous window before that window is
  // forgotten.
  InMouseClose();
  g_mouse.state.open = true;
  g_mouse.window = window;
  g_mouse.level = level;
  return kInOk;
}

void InMouseClose() {
  if (g_mouse.state.acquired) InCurrentBackend().MouseGrab(g_mouse.window, false);
  g_mouse = Mouse{};
}

int32_t InMouseAcquire() {
  if (!g_mouse.state.open) return kInErrNotInitialized;
  if (g_mouse.state.acquired) return kInFalse;
  g_mouse.state.acquired = true;
  g_mouse.state.lost = false;
  // Starts from rest: a button already held down reads as up until the back end feeds it again.
  g_mouse.pending = InMouseData{};
  if (Grabs(g_mouse.level)) InCurrentBackend().MouseGrab(g_mouse.window, true);
  return kInOk;
}

int32_t InMouseUnacquire() {
  if (!g_mouse.state.open) return kInErrNotInitialized;
  if (!g_mouse.state.acquired) return kInFalse;
  g_mouse.state.acquired = false;
  if (Grabs(g_mouse.level)) InCurrentBackend().MouseGrab(g_mouse.window, false);
  return kInOk;
}

int32_t InMouseRead(InMouseData* out) {
  const int32_t gate = ReadGate(g_mouse.state);
  if (gate != kInOk) return gate;
  *out = g_mouse.pending;
  // Only the motion is used up by a read; the buttons are a state and stay until the next button
  // event.
  g_mouse.pending.dx = g_mouse.pending.dy = g_mouse.pending.dz = 0;
  return kInOk;
}

bool InMouseWarp(int32_t x, int32_t y) {
  return g_mouse.state.open && InCurrentBackend().MouseWarp(g_mouse.window, x, y);
}

void InFeedMouseMotion(int32_t dx, int32_t dy, int32_t dz) {
  if (!g_mouse.state.open || !g_mouse.state.acquired) return;
  // Saturate rather than wrap: a scripted burst may add up past the int range.
  auto add = [](int32_t& total, int32_t d) {
    // The sum is made in 64 bits so that it cannot overflow before the clamp.
    total = static_cast<int32_t>(std::clamp<int64_t>(int64_t{total} + d, INT32_MIN, INT32_MAX));
  };
  add(g_mouse.pending.dx, dx);
  add(g_mouse.pending.dy, dy);
  add(g_mouse.pending.dz, dz);
}

void InFeedMouseButton(int32_t index, bool down) {
  if (!g_mouse.state.open || !g_mouse.state.acquired || index < 0 || index > 3) return;
  g_mouse.pending.buttons[index] = down ? kInKeyDown : 0;
}

// Only an acquired device can be lost, so repeated reports, or one after an unacquire, change
// nothing. Queued keys are thrown away with the keyboard; the mouse also lets go of the pointer.
void InFeedLost(InDevice device) {
  switch (device) {
    case InDevice::kKeyboard: {
      std::lock_guard<std::mutex> hold(g_kbdLock);
      if (g_kbd.state.acquired) {
        g_kbd.state.acquired = false;
        g_kbd.state.lost = true;
        g_kbd.count = 0;
      }
      break;
    }
    case InDevice::kMouse:
      if (g_mouse.state.acquired) {
        InCurrentBackend().MouseGrab(g_mouse.window, false);
        g_mouse.state.acquired = false;
        g_mouse.state.lost = true;
      }
      break;
    case InDevice::kJoystick:
      if (g_joy.state.acquired) {
        g_joy.state.acquired = false;
        g_joy.state.lost = true;
      }
      break;
  }
}

// ---- Joystick ----

bool InJoyOpen(InJoyCaps* caps) {
  if (!g_open) return false;
  // Closing first detaches the old joystick's effects and puts ranges and dead zones back to their
  // defaults.
  InJoyClose();
  InJoyCaps found{};
  if (!InCurrentBackend().JoyOpen(&found)) return false;
  // caps.axes bounds the axis checks and the loop in InJoyRead, so it must not pass the size of
  // the axes array.
  found.axes = std::clamp(found.axes, 0, static_cast<int32_t>(kInAxisCount));
  g_joy.state.open = true;
  g_joy.caps = found;
  if (caps != nullptr) *caps = found;
  return true;
}

void InJoyClose() {
  if (!g_joy.state.open) return;
  // Detached before the back end closes the device. The objects live on, and InEffectRelease can
  // still delete them once they are off this list.
  for (InEffect* e : g_joy.effects) e->Detach();
  g_joy.effects.clear();
  InCurrentBackend().JoyClose();
  g_joy = Joystick{};
}

bool InJoyIsOpen() { return g_joy.state.open; }

int32_t InJoySetRange(int32_t axis, int32_t min, int32_t max) {
  if (!g_joy.state.open) return kInErrNotInitialized;
  if (axis < 0 || axis >= g_joy.caps.axes) return kInErrObjectNotFound;
  if (min >= max) return kInErrInvalidParam;
  // Asked before anything is stored, so a refusal leaves the old range in force.
  if (!InCurrentBackend().JoyAcceptsRange(axis, min, max)) return kInErrUnsupported;
  g_joy.axes[axis].min = min;
  g_joy.axes[axis].max = max;
  return kInOk;
}

int32_t InJoyGetRange(int32_t axis, int32_t* min, int32_t* max) {
  if (!g_joy.state.open) return kInErrNotInitialized;
  if (axis < 0 || axis >= g_joy.caps.axes) return kInErrObjectNotFound;
  *min = g_joy.axes[axis].min;
  *max = g_joy.axes[axis].max;
  return kInOk;
}

int32_t InJoySetDeadZone(int32_t axis, int32_t deadZone) {
  if (!g_joy.state.open) return kInErrNotInitialized;
  if (axis < 0 || axis >= g_joy.caps.axes) return kInErrObjectNotFound;
  if (deadZone < 0 || deadZone > kInDeadZoneMax) return kInErrInvalidParam;
  g_joy.axes[axis].deadZone = deadZone;
  return kInOk;
}

int32_t InJoyAcquire() {
  if (!g_joy.state.open) return kInErrNotInitialized;
  // The back end is asked even when the joystick is already acquired; the earlier state only
  // decides between kInFalse and kInOk.
  const int32_t result = InCurrentBackend().JoyAcquire();
  if (result < 0) return result;
  const bool was = g_joy.state.acquired;
  g_joy.state.acquired = true;
  g_joy.state.lost = false;
  return was ? kInFalse : kInOk;
}

int32_t InJoyUnacquire() {
  if (!g_joy.state.open) return kInErrNotInitialized;
  if (!g_joy.state.acquired) return kInFalse;
  g_joy.state.acquired = false;
  return kInOk;
}

// Example: raw 19660 gives t = 52428 / 65535 * 2 - 1 = 0.6. With a dead zone of 2000 (0.2) that
// becomes 0.4 / 0.8 = 0.5, and in the range -100..100 the result is 50.
int32_t InJoyScaleAxis(int32_t raw, int32_t min, int32_t max, int32_t deadZone) {
  // -1..1 from the raw position, then the dead zone, then the range.
  double t = (static_cast<double>(std::clamp(raw, -32768, 32767)) + 32768.0) / 65535.0 * 2.0 - 1.0;
  const double dz = std::clamp(deadZone, 0, static_cast<int32_t>(kInDeadZoneMax)) / 10000.0;
  const double size = std::fabs(t);
  // The equal case matters: at the largest dead zone dz is 1, size is at most 1, and so the
  // division by 1 - dz is never reached with 0.
  if (size <= dz) {
    t = 0.0;
  } else {
    t = std::copysign((size - dz) / (1.0 - dz), t);
  }
  // Worked in double, since min + max or max - min could overflow an int32_t.
  const double centre = (static_cast<double>(min) + max) / 2.0;
  const double half = (static_cast<double>(max) - min) / 2.0;
  // Halves round away from zero: the centre of 0..65535 is 32767.5 and reads as 32768.
  return static_cast<int32_t>(std::lround(centre + t * half));
}

int32_t InJoyRead(InJoyState* out) {
  const int32_t gate = ReadGate(g_joy.state);
  if (gate != kInOk) return gate;
  InJoyRaw raw{};
  // 0 would mean north, so hats the back end does not fill must start as centred.
  for (uint32_t& p : raw.pov) p = kInPovCentred;
  const int32_t result = InCurrentBackend().JoyRead(&raw);
  // This read reports the loss itself, so lost stays unset and the next read answers
  // kInErrNotAcquired.
  if (result == kInErrInputLost) g_joy.state.acquired = false;
  if (result < 0) return result;
  *out = InJoyState{};
  // In the order of kInAxisX..kInAxisRz; the fourth axis is lRz, not lRx. Axes past caps.axes stay
  // 0, whatever their range.
  int32_t* const fields[kInAxisCount] = {&out->lX, &out->lY, &out->lZ, &out->lRz};
  for (int32_t a = 0; a < g_joy.caps.axes; ++a) {
    const AxisSetting& s = g_joy.axes[a];
    *fields[a] = InJoyScaleAxis(raw.axes[a], s.min, s.max, s.deadZone);
  }
  for (int32_t h = 0; h < kInJoyHats; ++h) out->rgdwPOV[h] = raw.pov[h];
  for (int32_t b = 0; b < kInJoyButtons; ++b) out->rgbButtons[b] = raw.buttons[b] & kInKeyDown;
  return kInOk;
}

InEffect* InEffectCreate(const InEffectDesc& desc) {
  if (!g_joy.state.open || !g_joy.caps.forceFeedback) return nullptr;
  InEffectDesc clamped = desc;
  clamped.gain = std::clamp(desc.gain, 0, 10000);
  clamped.magnitude = std::clamp(desc.magnitude, 0, 10000);
  InEffect* const effect = InCurrentBackend().EffectCreate(clamped);
  // Listed so that InJoyClose can detach it.
  if (effect != nullptr) g_joy.effects.push_back(effect);
  return effect;
}

void InEffectRelease(InEffect* effect) {
  if (effect == nullptr) return;
  // Off the list before the delete, or InJoyClose would call Detach on a freed object.
  std::erase(g_joy.effects, effect);
  delete effect;
}

}  // namespace plat
