// plat input: the keyboard, mouse and joystick devices that the engine's input module reads.
//
// Three devices in the manner of the classic game-input interface, with its result numbers:
// - the keyboard: buffered key events of classic scan codes (0x01..0xDD), at most kInKeyQueue
//   of them between two reads (later ones are dropped and the read reports kInFalse);
// - the mouse: immediate, the relative motion and four buttons as they are at the read;
// - the joystick (the first one that opens): immediate, four axes X, Y, Z, Rz scaled to the range
//   set for each (0..65535 until set) after its dead zone, 128 buttons and four hats in
//   hundredths of a degree clockwise from north (kInPovCentred when centred), and constant-force
//   effects when it has them.
// A device reads only while acquired; losing it (focus, unplugging) makes the next read answer
// kInErrInputLost, and it reads again once acquired again.
// Two back ends: SDL2 (the default: keys and the mouse arrive through the event pump of
// platform/events, the joystick is read from SDL at each read, effects go to SDL's haptic
// device) and a scripted one for tests (platform/input/script.h).
// Threads: the keyboard's queue may be read from any thread while the main thread's event pump
// fills it (it has its own lock); everything else is main thread only.
#pragma once

#include <cstdint>

#include "platform/types/types.h"

namespace plat {

// Results: the classic numbers, so that a report can name them.
enum : int32_t {
  kInOk = 0,
  kInFalse = 1,  // nothing was done (already acquired, not acquired), or key events were lost
  kInErrUnsupported = static_cast<int32_t>(0x80004001),
  kInErrNoInterface = static_cast<int32_t>(0x80004002),
  kInErrGeneric = static_cast<int32_t>(0x80004005),
  kInErrNoAggregation = static_cast<int32_t>(0x80040110),
  kInErrDeviceNotReg = static_cast<int32_t>(0x80040154),
  kInErrObjectNotFound = static_cast<int32_t>(0x80070002),
  kInErrReadOnly = static_cast<int32_t>(0x80070005),
  kInErrNotAcquired = static_cast<int32_t>(0x8007000C),
  kInErrOutOfMemory = static_cast<int32_t>(0x8007000E),
  kInErrNotInitialized = static_cast<int32_t>(0x80070015),
  kInErrInputLost = static_cast<int32_t>(0x8007001E),
  kInErrInvalidParam = static_cast<int32_t>(0x80070057),
  kInErrBadDriverVer = static_cast<int32_t>(0x80070077),
  kInErrAcquired = static_cast<int32_t>(0x800700AA),
  kInErrOldVersion = static_cast<int32_t>(0x8007047E),
  kInErrBetaVersion = static_cast<int32_t>(0x80070481),
  kInErrAlreadyInitialized = static_cast<int32_t>(0x800704DF),
};

enum : int32_t {
  kInKeyQueue = 128,
  kInKeyDown = 0x80,  // in InKeyEvent::data and the button bytes: pressed
  kInAxisX = 0,
  kInAxisY = 1,
  kInAxisZ = 2,
  kInAxisRz = 3,
  kInAxisCount = 4,
  kInJoyButtons = 128,
  kInJoyHats = 4,
  kInDeadZoneMax = 10000,  // dead zones in hundredths of a percent of the half range
};
constexpr uint32_t kInPovCentred = 0xFFFF;
constexpr uint32_t kInInfinite = 0xFFFFFFFF;  // an effect's duration: until stopped

// One buffered key event (the classic 16-byte record).
struct InKeyEvent {
  uint32_t scanCode;
  uint32_t data;  // kInKeyDown for a press; the other bits are the reader's to mark
  uint32_t timeMs;
  uint32_t sequence;
};

// The mouse at a read: motion since the previous read (dz is the wheel, 120 a notch) and the
// buttons left, right, middle, fourth (kInKeyDown while held).
struct InMouseData {
  int32_t dx, dy, dz;
  uint8_t buttons[4];
};

// The joystick at a read, in the classic 272-byte layout. Only X, Y, Z, Rz, the hats and the
// buttons are filled; the rest stays 0.
struct InJoyState {
  int32_t lX, lY, lZ, lRx, lRy, lRz;
  int32_t rglSlider[2];
  uint32_t rgdwPOV[4];
  uint8_t rgbButtons[128];
  int32_t lVX, lVY, lVZ, lVRx, lVRy, lVRz;
  int32_t rglVSlider[2];
  int32_t lAX, lAY, lAZ, lARx, lARy, lARz;
  int32_t rglASlider[2];
  int32_t lFX, lFY, lFZ, lFRx, lFRy, lFRz;
  int32_t rglFSlider[2];
};
static_assert(sizeof(InJoyState) == 272);

struct InJoyCaps {
  int32_t axes;     // of X, Y, Z, Rz, in that order
  int32_t buttons;
  int32_t hats;
  bool forceFeedback;  // a constant force can be played
};

// The device layer. Open before any device; Close closes every device.
int32_t InOpen();
void InClose();
bool InIsOpen();
// Marks the start of an input poll (the scripted back end hands over what it holds for it).
void InPollBegin();

// Keyboard. Open acquires it.
int32_t InKbdOpen();  // kInErrDeviceNotReg when there is none
void InKbdClose();
int32_t InKbdAcquire();
int32_t InKbdUnacquire();
// Takes up to max events, oldest first, into out; *count gets how many. kInFalse when events
// were dropped because the queue was full.
int32_t InKbdRead(InKeyEvent* out, int32_t max, int32_t* count);

// Mouse. level: the cooperative flags (1 exclusive: the pointer is grabbed while acquired).
int32_t InMouseOpen(HWND window, int32_t level);
void InMouseClose();
int32_t InMouseAcquire();
int32_t InMouseUnacquire();
int32_t InMouseRead(InMouseData* out);
// Puts the system pointer at (x, y) of the mouse's window; false without a window.
bool InMouseWarp(int32_t x, int32_t y);

// Joystick: false when none opens. Open does not acquire it.
bool InJoyOpen(InJoyCaps* caps);
void InJoyClose();
bool InJoyIsOpen();
// kInErrInvalidParam unless min < max; a device may refuse (kInErrUnsupported) and keep its own.
int32_t InJoySetRange(int32_t axis, int32_t min, int32_t max);
int32_t InJoyGetRange(int32_t axis, int32_t* min, int32_t* max);
int32_t InJoySetDeadZone(int32_t axis, int32_t deadZone);  // 0..kInDeadZoneMax
int32_t InJoyAcquire();
int32_t InJoyUnacquire();
int32_t InJoyRead(InJoyState* out);
// A raw axis position (-32768..32767) scaled to min..max after the dead zone: inside it the
// centre, outside it the rest of the way stretched over the whole half range.
int32_t InJoyScaleAxis(int32_t raw, int32_t min, int32_t max, int32_t deadZone);

// Force-feedback effects: a constant force on the joystick, held by its creator. Effects stay
// valid handles after the joystick closes but then do nothing; release each one.
struct InEffectDesc {
  uint32_t durationUs;  // kInInfinite: until stopped
  int32_t gain;         // 0..10000
  int32_t direction;    // hundredths of a degree clockwise from north, where the force comes from
  int32_t magnitude;    // 0..10000
};
class InEffect {
 public:
  virtual ~InEffect() = default;
  virtual int32_t Start(uint32_t iterations) = 0;
  virtual int32_t Stop() = 0;
  virtual int32_t SetGain(int32_t gain) = 0;
  virtual int32_t SetDirection(int32_t direction) = 0;
  // Both at once; a back end that can send them in one call to the device does.
  virtual int32_t SetGainAndDirection(int32_t gain, int32_t direction) {
    const int32_t result = SetDirection(direction);
    return result < 0 ? result : SetGain(gain);
  }
  // The joystick closed: from now on the effect does nothing.
  virtual void Detach() = 0;
};
// Null without a force-feedback joystick or when the device refuses.
InEffect* InEffectCreate(const InEffectDesc& desc);
void InEffectRelease(InEffect* effect);

// ---- Back ends ----

// What a back end reports of the joystick.
struct InJoyRaw {
  int32_t axes[kInAxisCount];  // -32768..32767
  uint32_t pov[kInJoyHats];
  uint8_t buttons[kInJoyButtons];
};

class InBackend {
 public:
  virtual ~InBackend() = default;
  virtual int32_t Open() = 0;
  virtual void Close() = 0;
  virtual bool HasKeyboard() = 0;
  virtual void PollBegin() = 0;
  // The mouse was acquired (grab: its level is exclusive) or let go (grab false).
  virtual void MouseGrab(HWND window, bool grab) = 0;
  virtual bool MouseWarp(HWND window, int32_t x, int32_t y) = 0;
  virtual bool JoyOpen(InJoyCaps* caps) = 0;
  virtual void JoyClose() = 0;
  virtual bool JoyAcceptsRange(int32_t axis, int32_t min, int32_t max) = 0;
  virtual int32_t JoyAcquire() = 0;
  virtual int32_t JoyRead(InJoyRaw* raw) = 0;
  virtual InEffect* EffectCreate(const InEffectDesc& desc) = 0;
};

// Installs a back end (not owned); nullptr goes back to SDL. Close the device layer first.
void InUseBackend(InBackend* backend);
InBackend& InCurrentBackend();

// What back ends feed in (the SDL pump, the script). Ignored while the device is not acquired.
void InFeedKey(uint32_t scanCode, bool down);
void InFeedMouseMotion(int32_t dx, int32_t dy, int32_t dz);
void InFeedMouseButton(int32_t index, bool down);  // 0 left, 1 right, 2 middle, 3 fourth
// The device was lost: its next read answers kInErrInputLost.
enum class InDevice { kKeyboard, kMouse, kJoystick };
void InFeedLost(InDevice device);

// ---- SDL events pushed ahead of the pump ----
// For scripted runs of the program: each call puts an SDL event at the end of SDL's queue (or
// changes a virtual joystick), so that it passes through the event pump and the SDL back end as
// a person's input would. False when SDL's events are not running or the argument is unknown.

bool InSdlPushKeyName(const char* name, bool down);  // an SDL scan code name ("Left Ctrl")
// The classic scan code of an SDL scan code name; 0 for a name SDL does not know or a key
// without a classic code. Needs no running SDL.
uint32_t InSdlScanCodeFromName(const char* name);
bool InSdlPushKey(uint32_t scanCode, bool down);     // a classic scan code
bool InSdlPushMouseMotion(int32_t dx, int32_t dy);
bool InSdlPushMouseButton(int32_t button, bool down);  // 1 left, 2 right, 3 middle
// A virtual joystick that the next joystick open finds (the first one, when no other is there).
bool InSdlJoyAttach(int32_t axes, int32_t buttons, int32_t hats);
bool InSdlJoySetAxis(int32_t axis, int32_t value);  // -32768..32767
bool InSdlJoySetButton(int32_t button, bool down);  // 0-based
bool InSdlJoySetHat(int32_t hat, uint32_t pov);     // hundredths of a degree, or kInPovCentred
void InSdlJoyDetach();

}  // namespace plat
