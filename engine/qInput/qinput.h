// qInput: keyboard, mouse and joystick, polled once a frame, and the command map that binds
// numbered game commands to keys and buttons.
//
// Owns the three devices (over platform/input) with their available and suspended marks and use
// counts, the key table (states and callbacks of 2014 key codes), the mouse record, the joystick
// state and axis table, and the command maps (the base map, whose bindings are the "CmdMap"
// setting, and the stack of pushed maps).
// Key codes: the scan code (0x01..0xDD) in bits 0-7, with 0x100 while Alt, 0x200 while Ctrl and
// 0x400 while Shift is held; codes of QIN_KEY_CODES and above are dropped everywhere.
// Threads: the keyboard (its states, callbacks and qInKbdGetKeyPress) sits under its own lock
// and may be read from a second thread while the main thread polls; callbacks run on the
// polling thread with the lock released. Everything else is main thread only.
#pragma once

#include "platform/input/input.h"
#include "qtypes.h"

// ---- Devices, activation and the poll (qin_init) --------------------------------------------

// The mouse's cooperative levels: exclusive and foreground (the pointer is grabbed while the
// mouse is acquired; the initial level), and non-exclusive foreground.
enum : int32 {
  QIN_MOUSE_LEVEL_EXCLUSIVE = 5,
  QIN_MOUSE_LEVEL_NONEXCLUSIVE = 6,
};

// 0 on success, 1 when already started, -1 when the device layer cannot be opened. Creates the
// keyboard, the mouse and the first joystick; enables the keyboard and the mouse.
int32 qInInit(HWND window, void* instance);
// 1 when not started, else 0: every device is released and the module is as before qInInit.
int32 qInShutdown();
int32 qInIsStarted();

// The window lost activation: marks the devices suspended and lets go of the mouse.
void qInDeactivate();
// The window became active (only when started): resumes the joystick, the keyboard and the
// mouse, flushing each that was suspended, and acquires the mouse.
void qInActivate();

// The keyboard alone: a suspended keyboard is not polled, its events wait for qInKbdGetKeyPress;
// resuming flushes it when it was suspended.
void qInKbdSuspend();
void qInKbdResume();

// Keyboard, joystick and mouse flush.
void qInFlush();
// Polls the mouse, the joystick and the keyboard, in that order, each when it is available, not
// suspended and enabled. With runHandlers non-zero the command handlers of pressed keys and
// buttons run.
void qInPoll(int32 runHandlers);

// 1 for a result of 0; otherwise reports "DirectInput Error [NAME]" and returns 0.
int32 qInReportError(int32 result, const char* file, int32 line);

// ---- Joystick (qin_init) --------------------------------------------------------------------

using qInJoyState = plat::InJoyState;

enum : int32 { QIN_JOY_AXIS_X, QIN_JOY_AXIS_Y, QIN_JOY_AXIS_Z, QIN_JOY_AXIS_RZ, QIN_JOY_AXES };

// Axes in the order X, Y, Z, Rz (80 bytes); dead zones in hundredths of a percent.
struct qInJoyAxis {
  int32 min;
  int32 max;
  float scale;   // 2 / (max - min)
  float centre;  // (min + max) / 2
  int32 deadZone;
};
struct qInJoyAxes {
  qInJoyAxis axis[QIN_JOY_AXES];
};

// Enables the joystick (flushing it the first time); 0 without a joystick, else the count.
u16 qInJoyEnable();
u16 qInJoyDisable();  // counts down, not below 0
u16 qInJoyGetEnableCount();
int32 qInJoyIsAvailable();
int32 qInJoyGetAxisCount();
// Applies the record: X and Y, Z with at least 3 axes, Rz with 4. A refused range is read back
// into the record; scale and centre follow. Becomes the module's table. 1 when every dead zone
// was accepted.
int32 qInJoySetAxes(qInJoyAxes* axes);
const qInJoyAxes* qInJoyGetAxes();
// Reads the joystick: the current state, or null without one or when the read failed.
qInJoyState* qInJoyPoll(int32 runHandlers);
qInJoyState* qInJoyGetState();
// Button 1..10: 0 up, 1 pressed since the previous poll, 2 held, 4 released.
int32 qInJoyButtonState(int32 button);
// Buttons 1..10 up in the current and previous state, hats centred.
void qInJoyFlush();
// Polls once; the first button 1..10 pressed now (1), else 0; then flushes.
int32 qInJoyWaitButton();
int32 qInJoyHasForceFeedback();  // QIN_JOY_FORCE_FEEDBACK or 0
int32 qInJoyRelease();           // 1
enum : int32 { QIN_JOY_FORCE_FEEDBACK = 0x100 };

// Force feedback: a constant force held by its creator.
using qInEffect = plat::InEffect;
enum : u32 { QIN_EFFECT_INFINITE = 0xFFFFFFFF };
struct qInEffectDesc {
  u32 durationUs;   // QIN_EFFECT_INFINITE: until stopped
  int32 gain;       // 0..10000
  int32 direction;  // polar, hundredths of a degree
  int32 magnitude;  // 0..10000
};
// Null without a force-feedback joystick or when the device refuses.
qInEffect* qInJoyCreateEffect(const qInEffectDesc* desc);
int32 qInEffectStart(qInEffect* effect, u32 iterations);
int32 qInEffectStop(qInEffect* effect);
int32 qInEffectSetGain(qInEffect* effect, int32 gain);
int32 qInEffectSetGainAndDirection(qInEffect* effect, int32 gain, int32 direction);
void qInEffectRelease(qInEffect* effect);  // null is allowed

// ---- Keyboard (qin_kbd) ---------------------------------------------------------------------

enum : int32 {
  QIN_KEY_CODES = 2014,  // valid key codes are 0..2013
  QIN_KEY_ALT = 0x100,
  QIN_KEY_CTRL = 0x200,
  QIN_KEY_SHIFT = 0x400,
};
// Key states: 0 up, 1 pressed since read, 2 held, 3 pressed again unread; QIN_KEY_RELEASED is
// added when the key was released.
enum : u32 { QIN_KEY_RELEASED = 4 };

using qInKeyCallback = void (*)(int32 keyCode);
using qInCharCallback = void (*)(int32 character, void* user);

int32 qInKbdCreate();  // 0 on success, 1 on failure (the keyboard stays unavailable)
int32 qInKbdRelease();  // 0
int32 qInKbdIsAvailable();
// The pending events: the first pass keeps the states and calls the character callback for each
// press; with runCallbacks the second pass calls the key callbacks of pressed keys.
void qInKbdPoll(int32 runCallbacks);
// 0 when unavailable; otherwise drains the events, sets every state to 0 (up), forgets the
// modifiers and returns 1.
int32 qInKbdFlush();
// Reading turns 1 into 2 and a released state into 0. 0 for codes outside 0..2013.
u32 qInKbdGetKeyState(int32 keyCode);
// -1 when the key already has a callback or the code is outside 0..2013, else 0.
int32 qInKbdSetKeyCallback(int32 keyCode, qInKeyCallback callback);
void qInKbdClearKeyCallback(int32 keyCode);
void qInKbdClearAllCallbacks();
// Receives (character, user) for every press during a poll; null switches it off.
void qInKbdSetCharCallback(qInCharCallback callback, void* user);
// Takes at most one pending event: the key code when it pressed a key other than Alt, Ctrl or
// Shift, else 0.
int32 qInKbdGetKeyPress();
// The character of a key code: the US layout, Shift giving upper case and the shifted row.
int32 qInKbdKeyToChar(int32 keyCode);

// ---- Mouse (qin_mouse) ----------------------------------------------------------------------

// The pointer inside the mouse area and this poll's motion and buttons (44 bytes). Buttons: 0
// up, 1 pressed since the previous poll, 2 held, 4 released.
struct qInMouseState {
  int32 x, y;
  float nx, ny;
  int32 dx, dy;
  float ndx, ndy;
  int32 left, right, middle;
};

// Motion in pixels of the pointer per device count: trunc(count x factor), in double precision.
constexpr float QIN_MOUSE_MOTION_FACTOR = 1.3f;

int32 qInMouseCreate();   // 1
int32 qInMouseRelease();  // 1: lets go of and releases the mouse
int32 qInMouseIsAvailable();
// Acquires the mouse when it is wanted, else lets go of it.
void qInMouseUpdateAcquire();
// Whether the mouse is wanted (the next read wants it again).
void qInMouseSetWanted(int32 wanted);
// The level the next creation uses; returns the previous one.
int32 qInMouseSetCooperativeLevel(int32 flags);
int32 qInMouseGetCooperativeLevel();
void qInMouseSetArea(int32 width, int32 height);
void qInMouseSetAreaFromWindow();
// Places the pointer at normalised coordinates (each clamped to -1..1) and moves the cursor.
int32 qInMouseSetPosition(float nx, float ny);
int32 qInMouseCenter();
int32 qInMouseCenterX();
// Puts the system cursor on the pointer; 1 when it could.
int32 qInMouseMoveCursor();
qInMouseState* qInMouseGetState();
// Copies the record when destination is not null; returns the last poll's result.
int32 qInMouseReadState(qInMouseState* destination);
// Reads the mouse once; the result is 0 or the device's error.
void qInMousePoll(int32 runHandlers);
void qInMouseFlush();
// Polls once; the first of left (1), right (2), middle (3) held, else 0; then flushes.
int32 qInMouseWaitButton();

// ---- Command map (qin_cmd) ------------------------------------------------------------------

// One binding word per command: first key bits 0-10, second key bits 11-21, joystick button bits
// 22-25 (1..10), mouse button bits 26-27 (1 left, 2 right, 3 middle); 0 is unbound.
using qInCmdBinding = u32;
using qInCmdHandler = void (*)(int32 command);

enum : int32 {
  QIN_CMD_NAME = 80,  // bytes of a command name, with its end
  QIN_CMD_JOY_BUTTONS = 16,
  QIN_CMD_MOUSE_BUTTONS = 4,
};

// A command map. The base map's bindings are the "CmdMap" setting's block; a pushed copy owns
// its own.
class CQCommandMap {
 public:
  int32 pushedCopy = 0;
  int32 count = 0;  // commands 1..count-1
  qInCmdBinding* bindings = nullptr;
  qInCmdHandler* handlers = nullptr;
  char (*names)[QIN_CMD_NAME] = nullptr;
  int32 keyTable[QIN_KEY_CODES] = {};
  int32 key2Table[QIN_KEY_CODES] = {};
  int32 joyTable[QIN_CMD_JOY_BUTTONS] = {};
  int32 mouseTable[QIN_CMD_MOUSE_BUTTONS] = {};
};

// Creates the base map of count commands (command 0 unused) over the setting "CmdMap" (binary,
// count x 4 bytes, user scope), all unbound, and makes it current; a map that existed is
// destroyed first. Refused with a report (no map) when count is below 1 or an existing setting
// of that name has another size. 1 when created.
int32 qInCmdMapCreate(int32 count);
// Frees the pushed copies and the base map (not its bindings: they are the setting's).
void qInCmdMapDestroy();
CQCommandMap* qInCmdMapGetCurrent();
// Rebuilds the reverse tables and the keyboard's key callbacks from the binding words; key codes
// of 2014 and above count as unbound.
void qInCmdMapRebuild();
void qInCmdMapClearBindings();  // every binding and handler cleared, then rebuilt
// Saves the current map and makes the given one (or, with null, a copy of the current one)
// current. A given map stays the caller's and must live until popped.
void qInCmdMapPush(CQCommandMap* map);
// Frees a pushed copy and makes the saved map current again. Refused with a report when nothing
// was pushed.
void qInCmdMapPop();
int32 qInCmdMapDepth();

int32 qInCmdDefine(int32 command, const char* name, int32 key, int32 key2, int32 joyButton, int32 mouseButton);
// The binding rule: the code is taken from the command that has it in this slot, and the
// command's previous code in this slot is freed. Command 0 frees the code; code 0 clears the slot.
void qInCmdSetKey(int32 keyCode, int32 command);
void qInCmdSetKey2(int32 keyCode, int32 command);
void qInCmdSetJoyButton(int32 button, int32 command);
void qInCmdSetMouseButton(int32 button, int32 command);
int32 qInCmdGetKey(int32 command);
int32 qInCmdGetKey2(int32 command);
int32 qInCmdGetJoyButton(int32 command);
int32 qInCmdGetMouseButton(int32 command);
int32 qInCmdFromKey(int32 keyCode);
int32 qInCmdFromKey2(int32 keyCode);
int32 qInCmdFromJoyButton(int32 button);
int32 qInCmdFromMouseButton(int32 button);
// 0 (nothing stored) when the command has no key; otherwise stores the handler, registers the
// key callbacks of its keys (a key with a callback keeps it) and returns 1.
int32 qInCmdSetHandler(int32 command, qInCmdHandler handler);
// The OR of the states of the command's keys, joystick button and mouse button.
u32 qInCmdGetState(int32 command);
void qInCmdGetName(int32 command, char* buffer, int32 length);
// "Ctrl-", "Alt-", "Shift-" and the key's name, cut to length; an empty text (buffer left alone)
// for a scan code without a name.
const char* qInKeyGetName(int32 keyCode, char* buffer, int32 length);
const char* qInJoyButtonGetName(int32 button, char* buffer, int32 length);
const char* qInMouseButtonGetName(int32 button, char* buffer, int32 length);
