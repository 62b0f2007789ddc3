// plat events: the main thread's message queue.
//
// Window-system events become messages {window, id, wparam, lparam} in one queue, as a window
// procedure expects them: activation, size, move, paint, close, keys, timers, quit, and user
// messages such as the CD-audio notification (kMsgMciNotify, 0x3B9, which keeps its number).
// Paint and timer messages are made only when nothing else waits, as window systems do.
// Two back ends feed the queue: the desktop one over SDL2 (the default) and a scripted one for
// tests (platform/events/script.h). Windows created while the scripted back end is in use are
// memory windows that never touch SDL.
// The queue belongs to the main thread; EvPost and EvPostQuit may be called from any thread.
#pragma once

#include <cstdint>

#include "platform/types/types.h"

namespace plat {

// Message ids. The numbers are the classic ones so that values stored or compared by callers
// keep their meaning.
enum : uint32_t {
  kMsgNull = 0x0000,
  kMsgCreate = 0x0001,
  kMsgDestroy = 0x0002,
  kMsgMove = 0x0003,      // lparam: client position, MsgPack(x, y)
  kMsgSize = 0x0005,      // wparam: kSize*; lparam: client size, MsgPack(width, height)
  kMsgActivate = 0x0006,  // wparam: kActive*; lparam: 1 when minimised
  kMsgPaint = 0x000F,
  kMsgClose = 0x0010,
  kMsgQuit = 0x0012,     // wparam: the exit code
  kMsgKeyDown = 0x0100,  // wparam: kKey* (or the character's upper-case code)
  kMsgKeyUp = 0x0101,
  kMsgCommand = 0x0111,  // wparam: the command id of a chosen menu item
  kMsgSysKeyDown = 0x0104,  // a key with Alt held, or F10; wparam as kMsgKeyDown
  kMsgSysKeyUp = 0x0105,
  kMsgTimer = 0x0113,  // wparam: the timer id
  kMsgLButtonDown = 0x0201,
  kMsgMciNotify = 0x03B9,  // wparam: notification flags; lparam: device id
  kMsgUser = 0x0400,
};

// Activation states of kMsgActivate.
enum : uint32_t { kActiveNone = 0, kActive = 1, kActiveClick = 2 };
// Size kinds of kMsgSize.
enum : uint32_t { kSizeRestored = 0, kSizeMinimized = 1, kSizeMaximized = 2 };
// Key codes of kMsgKeyDown: letters and digits are their upper-case characters.
enum : uint32_t {
  kKeyBack = 0x08,
  kKeyTab = 0x09,
  kKeyReturn = 0x0D,
  kKeyEscape = 0x1B,
  kKeySpace = 0x20,
  kKeyF1 = 0x70,  // F1..F12 are kKeyF1 + 0..11
  kKeyF5 = 0x74,
  kKeyF9 = 0x78,
  kKeyF12 = 0x7B,
  kKeyOther = 0xFF,  // a key without a code of its own
};

// Two signed 16-bit values in one lparam, low word first.
constexpr LPARAM MsgPack(int32_t low, int32_t high) {
  return static_cast<LPARAM>((static_cast<uint32_t>(high & 0xFFFF) << 16) |
                             static_cast<uint32_t>(low & 0xFFFF));
}
constexpr int32_t MsgLow(LPARAM value) { return static_cast<int16_t>(value & 0xFFFF); }
constexpr int32_t MsgHigh(LPARAM value) { return static_cast<int16_t>((value >> 16) & 0xFFFF); }

struct Message {
  HWND window;  // null for thread messages (quit)
  uint32_t id;
  WPARAM wparam;
  LPARAM lparam;
};

// True when a message waits; it stays in the queue (copied to *out when out is not null).
bool EvPeek(Message* out = nullptr);
// Takes the first waiting message without waiting; false when none waits.
bool EvGet(Message* out);
// Takes the first queued message of that id without polling the back end (a headless run that
// has no window to dispatch to); false when none is queued.
bool EvTake(uint32_t id, Message* out);
// Hands a message to its window's handler; 0 for messages without a window.
intptr_t EvDispatch(const Message& message);
// Takes and dispatches one message. False when it was the quit message (its code in *quitCode).
// Without a waiting message it returns true at once.
bool EvPump(int* quitCode);
// Blocks until a message may be waiting or timeoutMs milliseconds have passed (at most).
void EvWait(int timeoutMs);

// Appends a message to the queue. Thread-safe; wakes a waiting EvWait.
void EvPost(HWND window, uint32_t id, WPARAM wparam, LPARAM lparam);
// Appends the quit message with its exit code.
void EvPostQuit(int code);
// Calls the window's handler at once, bypassing the queue.
intptr_t EvSend(HWND window, uint32_t id, WPARAM wparam, LPARAM lparam);

// A timer posts kMsgTimer (wparam id) to its window every periodMs milliseconds while the queue
// is otherwise empty. Setting an existing id restarts it.
void EvSetTimer(HWND window, uint32_t id, uint32_t periodMs);
void EvKillTimer(HWND window, uint32_t id);

// Drops every queued message and timer of a window (it is being destroyed).
void EvForgetWindow(HWND window);

// Empties the queue and the timers and closes the desktop back end. The next use opens it again.
void EvShutdown();

// ---- Back ends ----

class EvBackend {
 public:
  virtual ~EvBackend() = default;
  // Turns pending window-system events into messages (EvPost), without waiting.
  virtual void Poll() = 0;
  // Waits up to timeoutMs for a window-system event or a wake-up.
  virtual void Wait(int timeoutMs) = 0;
  // Ends a Wait early (any thread).
  virtual void Wake() = 0;
  // Milliseconds on the back end's clock (timers).
  virtual uint64_t NowMs() = 0;
  // True for the desktop back end: new windows are real SDL windows.
  virtual bool Desktop() const = 0;
};

// Installs a back end (not owned). nullptr goes back to the desktop back end.
void EvUseBackend(EvBackend* backend);
// The back end in use (the desktop one is opened on first use).
EvBackend& EvCurrentBackend();

}  // namespace plat
