// Input start and shutdown, device marks and use counts, activation, the poll, the joystick and
// its effects, and the report of device errors.
#include <algorithm>
#include <cstring>

#include "qError/qerror.h"
#include "qInput/qin_internal.h"

namespace {

// Device marks: created, and suspended while the window is in the background.
enum : u8 { kAvailable = 1, kSuspended = 2 };

// Every entry point works on this record and g_joy. The marks say whether a device exists and is
// not suspended, the use counts whether somebody wants it, and qInPoll reads a device only when
// both agree.
struct Devices {
  int32 started = 0;
  HWND window = nullptr;
  // Bit sets of kAvailable and kSuspended. Suspending a device that was never created gives 2 and
  // resuming it gives 0 again, so it never passes for available.
  u8 kbdMark = 0, mouseMark = 0, joyMark = 0;
  u16 kbdUse = 0;
  int32 mouseUse = 0;
  u16 joyUse = 0;
};

struct JoyModule {
  int32 present = 0;
  int32 axisCount = 0;
  int32 forceFeedback = 0;
  // A read lands in scratch first and moves to current only when it succeeded; previous is the
  // state one successful poll earlier.
  qInJoyState current{}, previous{}, scratch{};
  qInJoyAxes axes{};
};

Devices g_dev;
JoyModule g_joy;

// Every axis -1000..1000; dead zones X 10 %, Y 10 %, Z none, Rz 25 %.
qInJoyAxes DefaultAxes() {
  // The scale is 2 / (1000 - -1000) = 0.001 and the centre 0. Dead zones count hundredths of a
  // percent, so 1000 is 10 %.
  qInJoyAxes a{};
  const int32 deadZones[QIN_JOY_AXES] = {1000, 1000, 0, 2500};
  for (int32 i = 0; i < QIN_JOY_AXES; ++i) a.axis[i] = qInJoyAxis{-1000, 1000, 0.001f, 0.0f, deadZones[i]};
  return a;
}

// Reads up to the polled state change: i is the button byte of button i + 1.
bool Down(const qInJoyState& s, int32 i) { return (s.rgbButtons[i] & plat::kInKeyDown) != 0; }

// Returns 1 when a joystick was opened. No use count is touched, so the joystick stays unpolled
// until qInJoyEnable.
int32 JoyCreate() {
  if (!plat::InIsOpen()) return 0;
  plat::InJoyCaps caps{};
  if (!plat::InJoyOpen(&caps)) return 0;
  // Must be set before qInJoySetAxes, which reads it to decide how many axes to apply.
  g_joy.axisCount = caps.axes;
  g_joy.forceFeedback = caps.forceFeedback ? QIN_JOY_FORCE_FEEDBACK : 0;
  qInJoyAxes defaults = DefaultAxes();
  qInJoySetAxes(&defaults);
  const int32 acquired = plat::InJoyAcquire();
  // A failed acquire is reported but does not lose the joystick: qInJoyPoll acquires again when a
  // read says the input is lost.
  if (acquired < 0) qInReportError(acquired, __FILE__, __LINE__);
  g_joy.present = 1;
  return 1;
}

const char* ErrorName(int32 result) {
  static const struct {
    int32 code;
    const char* name;
  } kNames[] = {
      {plat::kInErrUnsupported, "DIERR_UNSUPPORTED"},
      {plat::kInErrNoInterface, "DIERR_NOINTERFACE"},
      {plat::kInErrGeneric, "DIERR_GENERIC"},
      {plat::kInErrNoAggregation, "DIERR_NOAGGREGATION"},
      {plat::kInErrDeviceNotReg, "DIERR_DEVICENOTREG"},
      {plat::kInErrObjectNotFound, "DIERR_OBJECTNOTFOUND"},
      {plat::kInErrReadOnly, "DIERR_READONLY"},
      {plat::kInErrNotAcquired, "DIERR_NOTACQUIRED"},
      {plat::kInErrOutOfMemory, "DIERR_OUTOFMEMORY"},
      {plat::kInErrNotInitialized, "DIERR_NOTINITIALIZED"},
      {plat::kInErrInputLost, "DIERR_INPUTLOST"},
      {plat::kInErrInvalidParam, "DIERR_INVALIDPARAM"},
      {plat::kInErrBadDriverVer, "DIERR_BADDRIVERVER"},
      {plat::kInErrAcquired, "DIERR_ACQUIRED"},
      {plat::kInErrOldVersion, "DIERR_OLDDIRECTINPUTVERSION"},
      {plat::kInErrBetaVersion, "DIERR_BETADIRECTINPUTVERSION"},
      {plat::kInErrAlreadyInitialized, "DIERR_ALREADYINITIALIZED"},
  };
  for (const auto& n : kNames) {
    if (n.code == result) return n.name;
  }
  // Codes missing from the table still give a printable text, so the caller never has to check for
  // null.
  return "Unknown Error";
}

}  // namespace

HWND qInGetWindow() { return g_dev.window; }
int32 qInIsStarted() { return g_dev.started; }

int32 qInReportError(int32 result, const char* file, int32 line) {
  // Only 0 counts as success here; a positive result would be reported like an error.
  if (result == 0) return 1;
  qErrPrintf(QERR_ERROR, file, line, "DirectInput Error [%s]\n", ErrorName(result));
  return 0;
}

int32 qInInit(HWND window, void* /*instance*/) {
  if (g_dev.started) return 1;
  // Done before the device layer opens, so a failed start leaves started at 0 and qInInit can be
  // called again.
  g_dev = Devices{};
  const int32 opened = plat::InOpen();
  if (opened < 0) {
    qInReportError(opened, __FILE__, __LINE__);
    return -1;
  }
  g_dev.started = 1;
  // Has to come before qInMouseCreate, which asks qInGetWindow for the window it opens the mouse
  // on and may take its area from.
  g_dev.window = window;
  // qInKbdCreate returns 0 on success, the reverse of JoyCreate. Without a keyboard the mark stays
  // 0 and the start still succeeds.
  if (qInKbdCreate() == 0) g_dev.kbdMark = kAvailable;
  qInMouseCreate();
  g_dev.mouseMark = kAvailable;
  if (JoyCreate() != 0) g_dev.joyMark = kAvailable;
  g_dev.kbdUse = 1;
  qInKbdFlush();
  g_dev.mouseUse = 1;
  qInMouseFlush();
  return 0;
}

// The devices are released before the layer beneath them closes, and the records are cleared last.
// Clearing g_dev also drops the window and all use counts, so a later qInInit begins from the
// defaults.
int32 qInShutdown() {
  if (!g_dev.started) return 1;
  qInJoyRelease();
  qInKbdRelease();
  qInMouseRelease();
  plat::InClose();
  g_dev = Devices{};
  g_joy = JoyModule{};
  qInKbdResetModule();
  qInMouseResetModule();
  return 0;
}

void qInDeactivate() {
  if (!g_dev.started) return;
  // The available bit stays set beside the suspended one (1 becomes 3), so qInActivate can restore
  // the mark by clearing a single bit.
  for (u8* mark : {&g_dev.joyMark, &g_dev.kbdMark, &g_dev.mouseMark}) *mark |= kSuspended;
  qInMouseSetWanted(0);
  qInMouseUpdateAcquire();
}

// Flushing on resume keeps presses from before the suspension from showing up afterwards. Devices
// that were not suspended keep their state, so a second activation in a row flushes nothing.
void qInActivate() {
  if (!g_dev.started) return;
  if (g_dev.joyMark & kSuspended) {
    g_dev.joyMark &= static_cast<u8>(~kSuspended);
    qInJoyFlush();
  }
  qInKbdResume();
  if (g_dev.mouseMark & kSuspended) {
    g_dev.mouseMark &= static_cast<u8>(~kSuspended);
    qInMouseFlush();
  }
  // The wish must be set first, since qInMouseUpdateAcquire acquires or lets go according to it.
  qInMouseSetWanted(1);
  qInMouseUpdateAcquire();
}

void qInKbdSuspend() { g_dev.kbdMark |= kSuspended; }

void qInKbdResume() {
  if (g_dev.kbdMark & kSuspended) {
    g_dev.kbdMark &= static_cast<u8>(~kSuspended);
    qInKbdFlush();
  }
}

void qInFlush() {
  qInKbdFlush();
  qInJoyFlush();
  qInMouseFlush();
}

void qInPoll(int32 runHandlers) {
  if (!g_dev.started) return;
  plat::InPollBegin();
  // Comparing for equality, not testing a bit, rules out both a missing device (0 or 2) and a
  // suspended one (3).
  if (g_dev.mouseMark == kAvailable && g_dev.mouseUse != 0) qInMousePoll(runHandlers);
  if (g_dev.joyMark == kAvailable && g_dev.joyUse != 0) qInJoyPoll(runHandlers);
  if (g_dev.kbdMark == kAvailable && g_dev.kbdUse != 0) qInKbdPoll(runHandlers);
}

// ---- Joystick ----

u16 qInJoyEnable() {
  if (!g_joy.present) return 0;
  // The flush happens only when the count leaves 0, so a new user does not see old presses and
  // those already using the joystick lose nothing.
  if (g_dev.joyUse == 0) qInJoyFlush();
  // Stops at 65535; wrapping to 0 would switch the joystick off for everyone.
  if (g_dev.joyUse < 0xFFFF) ++g_dev.joyUse;
  return g_dev.joyUse;
}

u16 qInJoyDisable() {
  if (g_dev.joyUse > 0) --g_dev.joyUse;
  return g_dev.joyUse;
}

u16 qInJoyGetEnableCount() { return g_dev.joyUse; }
int32 qInJoyIsAvailable() { return g_joy.present == 1 ? 1 : 0; }
int32 qInJoyGetAxisCount() { return g_joy.axisCount; }
int32 qInJoyHasForceFeedback() { return g_joy.forceFeedback; }
const qInJoyAxes* qInJoyGetAxes() { return &g_joy.axes; }
// Points at the live record, which the next successful poll or a flush changes; it is never null,
// even without a joystick.
qInJoyState* qInJoyGetState() { return &g_joy.current; }

int32 qInJoySetAxes(qInJoyAxes* axes) {
  if (axes == nullptr) return 0;
  int32 accepted = 1;
  // With fewer than three axes, or none reported, X and Y are still applied.
  const int32 applied = g_joy.axisCount >= 4 ? 4 : g_joy.axisCount >= 3 ? 3 : 2;
  for (int32 i = 0; i < applied; ++i) {
    qInJoyAxis& a = axes->axis[i];
    // Writes the range the device really uses into the caller's record, so that scale and centre
    // below match it. A range of 0..1000 gives centre 500 and scale 0.002.
    if (plat::InJoySetRange(i, a.min, a.max) != plat::kInOk) plat::InJoyGetRange(i, &a.min, &a.max);
    // In float, so that no range overflows; an empty one has no scale.
    a.centre = (static_cast<float>(a.min) + static_cast<float>(a.max)) * 0.5f;
    a.scale = a.max != a.min ? 2.0f / (static_cast<float>(a.max) - static_cast<float>(a.min)) : 0.0f;
    if (plat::InJoySetDeadZone(i, a.deadZone) != plat::kInOk) accepted = 0;
  }
  // Copied after the loop to take in the ranges read back; axes beyond the applied ones are stored
  // as the caller gave them.
  g_joy.axes = *axes;
  return accepted;
}

qInJoyState* qInJoyPoll(int32 runHandlers) {
  if (!g_joy.present) return nullptr;
  const int32 result = plat::InJoyRead(&g_joy.scratch);
  // Axes the joystick lacks read as 0 in position, velocity, acceleration and force, whatever the
  // read left there.
  if (g_joy.axisCount < 3) g_joy.scratch.lZ = g_joy.scratch.lVZ = g_joy.scratch.lAZ = g_joy.scratch.lFZ = 0;
  if (g_joy.axisCount < 4) g_joy.scratch.lRz = g_joy.scratch.lVRz = g_joy.scratch.lARz = g_joy.scratch.lFRz = 0;
  if (result == plat::kInErrInputLost) {
    // Acquires for the next poll; this one returns null and leaves current and previous as they
    // were.
    plat::InJoyAcquire();
    return nullptr;
  }
  if (result < 0) return nullptr;
  // This order makes the pair one poll apart, which is what qInJoyButtonState compares. The
  // handlers run after both are in place.
  g_joy.previous = g_joy.current;
  g_joy.current = g_joy.scratch;
  if (runHandlers) qInCmdDispatchJoyButtons();
  return &g_joy.current;
}

int32 qInJoyButtonState(int32 button) {
  if (button < 1 || button > 10) return 0;
  // Button numbers start at 1 and the bytes at 0: button 3 reads rgbButtons[2].
  const bool now = Down(g_joy.current, button - 1), before = Down(g_joy.previous, button - 1);
  return now ? (before ? 2 : 1) : (before ? 4 : 0);
}

void qInJoyFlush() {
  if (!g_joy.present) return;
  // Both states are cleared, for clearing current alone would make a held button read as released
  // (4). A button still down after the flush reads as newly pressed (1) at the next poll. Axis
  // positions are left alone.
  for (qInJoyState* s : {&g_joy.current, &g_joy.previous}) {
    std::memset(s->rgbButtons, 0, 10);
    for (u32& pov : s->rgdwPOV) pov = plat::kInPovCentred;
  }
}

// Does not block: it polls once, running the command handlers too, and the lowest pressed number
// wins. Because of the flush, a button kept down counts as pressed again on the next call.
int32 qInJoyWaitButton() {
  qInJoyPoll(1);
  int32 pressed = 0;
  for (int32 b = 1; b <= 10 && pressed == 0; ++b) {
    if (qInJoyButtonState(b) == 1) pressed = b;
  }
  qInJoyFlush();
  return pressed;
}

int32 qInJoyRelease() {
  plat::InJoyUnacquire();
  plat::InJoyClose();
  // From here on polls return null, flushes do nothing and effects are refused.
  g_joy.present = 0;
  return 1;
}

// The description is copied field by field into the platform's own. The caller keeps the effect
// and hands it to qInEffectRelease.
qInEffect* qInJoyCreateEffect(const qInEffectDesc* desc) {
  if (!g_joy.present || desc == nullptr) return nullptr;
  return plat::InEffectCreate(plat::InEffectDesc{desc->durationUs, desc->gain, desc->direction, desc->magnitude});
}

// Like the other effect calls, takes the null of a failed qInJoyCreateEffect and answers with an
// error code, so callers need not check first.
int32 qInEffectStart(qInEffect* effect, u32 iterations) {
  return effect != nullptr ? effect->Start(iterations) : plat::kInErrInvalidParam;
}

int32 qInEffectStop(qInEffect* effect) { return effect != nullptr ? effect->Stop() : plat::kInErrInvalidParam; }

int32 qInEffectSetGain(qInEffect* effect, int32 gain) {
  return effect != nullptr ? effect->SetGain(gain) : plat::kInErrInvalidParam;
}

int32 qInEffectSetGainAndDirection(qInEffect* effect, int32 gain, int32 direction) {
  return effect != nullptr ? effect->SetGainAndDirection(gain, direction) : plat::kInErrInvalidParam;
}

void qInEffectRelease(qInEffect* effect) { plat::InEffectRelease(effect); }
