// The keyboard: buffered key events folded with the modifiers into key codes, key states and
// callbacks, and the characters of key codes for text entry.
#include <mutex>

#include "qInput/qin_internal.h"

namespace {

// The marks the first pass leaves in an event's data byte for the second.
enum : u32 { kMarkAlt = 0x40, kMarkCtrl = 0x20, kMarkShift = 0x10 };

struct Keyboard {
  int32 available = 0;
  u32 modifiers = 0;
  u32 state[QIN_KEY_CODES] = {};
  qInKeyCallback callback[QIN_KEY_CODES] = {};
  qInCharCallback charCallback = nullptr;
  void* charUser = nullptr;
};

// Guards the whole record: the briefing thread reads key presses while the main thread polls.
std::mutex g_lock;
Keyboard g_kbd;

// Alt, Ctrl or Shift, left or right: its modifier bit; else 0.
u32 ModifierBit(u32 scan) {
  switch (scan) {
    case 0x38:
    case 0xB8:
      return QIN_KEY_ALT;
    case 0x1D:
    case 0x9D:
      return QIN_KEY_CTRL;
    case 0x2A:
    case 0x36:
      return QIN_KEY_SHIFT;
    default:
      return 0;
  }
}

bool IsPress(const plat::InKeyEvent& e) { return (e.data & plat::kInKeyDown) != 0; }

// The first pass over one event, under the lock: modifiers, marks and the key state. The key
// code, or -1 when the code is outside the table (a scan code above 0xDD with every modifier).
int32 TakeEvent(plat::InKeyEvent& e) {
  const u32 scan = e.scanCode & 0xFF;
  int32 code = static_cast<int32>(scan);
  if (const u32 bit = ModifierBit(scan)) {
    g_kbd.modifiers = IsPress(e) ? (g_kbd.modifiers | bit) : (g_kbd.modifiers & ~bit);
  } else {
    code = static_cast<int32>(scan | g_kbd.modifiers);
    if (code >= QIN_KEY_CODES) return -1;
    // A key pressed alone reads as released once it comes again under a modifier.
    if (g_kbd.modifiers != 0 && g_kbd.state[scan] != 0) g_kbd.state[scan] = QIN_KEY_RELEASED;
    if (g_kbd.modifiers & QIN_KEY_ALT) e.data |= kMarkAlt;
    if (g_kbd.modifiers & QIN_KEY_CTRL) e.data |= kMarkCtrl;
    if (g_kbd.modifiers & QIN_KEY_SHIFT) e.data |= kMarkShift;
  }
  u32& state = g_kbd.state[code];
  if (IsPress(e)) {
    state = state == 1 ? 3 : 1;
  } else {
    state |= QIN_KEY_RELEASED;
  }
  return code;
}

// The key code the first pass gave an event, from its marks.
int32 MarkedCode(const plat::InKeyEvent& e) {
  int32 code = static_cast<int32>(e.scanCode & 0xFF);
  if (e.data & kMarkAlt) code += QIN_KEY_ALT;
  if (e.data & kMarkCtrl) code += QIN_KEY_CTRL;
  if (e.data & kMarkShift) code += QIN_KEY_SHIFT;
  return code;
}

// Reads the pending events; a lost keyboard is acquired again (what came meanwhile is gone).
// False on any other error, which is reported.
bool ReadEvents(plat::InKeyEvent* events, int32 max, int32* count) {
  const int32 result = plat::InKbdRead(events, max, count);
  if (result == plat::kInErrInputLost) {
    plat::InKbdAcquire();
    return true;
  }
  if (result < 0) {
    qInReportError(result, __FILE__, __LINE__);
    return false;
  }
  return true;
}

bool ValidCode(int32 code) { return code >= 0 && code < QIN_KEY_CODES; }

// The US layout by scan code, and the shifted characters.
struct CharTables {
  char plain[256] = {};
  char shifted[256] = {};
};
// Characters of consecutive scan codes from first on.
constexpr void Put(char* table, int first, const char* chars) {
  for (int i = 0; chars[i] != '\0'; ++i) table[first + i] = chars[i];
}
constexpr CharTables MakeCharTables() {
  CharTables t{};
  Put(t.plain, 0x02, "1234567890-=\b\tqwertyuiop[]\r");
  Put(t.plain, 0x1E, "asdfghjkl;'~");
  Put(t.plain, 0x2B, "\\zxcvbnm,./");
  t.plain[0x37] = '*';
  t.plain[0x39] = ' ';
  Put(t.plain, 0x47, "789-456+1230.");
  Put(t.plain, 0x90, "~@:_");
  t.plain[0x8D] = '=';
  t.plain[0x9C] = '\r';
  t.plain[0xB3] = ',';
  t.plain[0xB5] = '/';
  t.plain[0xCB] = 2;
  t.plain[0xCD] = 6;
  t.plain[0xD3] = 127;
  Put(t.shifted, 0x02, "!@#$%^&*()_+");
  Put(t.shifted, 0x1A, "{}");
  Put(t.shifted, 0x27, ":\"~");
  t.shifted[0x2B] = '|';
  Put(t.shifted, 0x33, "<>?");
  return t;
}
constexpr CharTables kChars = MakeCharTables();

}  // namespace

void qInKbdResetModule() {
  std::lock_guard<std::mutex> hold(g_lock);
  g_kbd = Keyboard{};
}

int32 qInKbdCreate() {
  const int32 result = plat::InKbdOpen();
  if (result != plat::kInOk) {
    qInReportError(result, __FILE__, __LINE__);
    return 1;
  }
  {
    std::lock_guard<std::mutex> hold(g_lock);
    g_kbd.available = 1;
  }
  qInKbdFlush();
  qInKbdClearAllCallbacks();
  return 0;
}

int32 qInKbdRelease() {
  plat::InKbdUnacquire();
  plat::InKbdClose();
  std::lock_guard<std::mutex> hold(g_lock);
  g_kbd.available = 0;
  return 0;
}

int32 qInKbdIsAvailable() {
  std::lock_guard<std::mutex> hold(g_lock);
  return g_kbd.available;
}

void qInKbdPoll(int32 runCallbacks) {
  // The events live here, not in the module: a callback may poll again or flush.
  plat::InKeyEvent events[plat::kInKeyQueue];
  int32 count = 0;
  int32 codes[plat::kInKeyQueue];
  {
    std::lock_guard<std::mutex> hold(g_lock);
    if (!g_kbd.available || !ReadEvents(events, plat::kInKeyQueue, &count)) return;
    for (int32 i = 0; i < count; ++i) codes[i] = TakeEvent(events[i]);
  }
  // Callbacks run unlocked: they come back into the keyboard (a push or pop of the command map
  // rebuilds the callbacks, commands read states). Each is looked up afresh.
  for (int32 i = 0; i < count; ++i) {
    if (codes[i] < 0 || !IsPress(events[i])) continue;
    qInCharCallback callback;
    void* user;
    {
      std::lock_guard<std::mutex> hold(g_lock);
      callback = g_kbd.charCallback;
      user = g_kbd.charUser;
    }
    if (callback != nullptr) callback(qInKbdKeyToChar(codes[i]), user);
  }
  if (!runCallbacks) return;
  for (int32 i = 0; i < count; ++i) {
    const int32 code = MarkedCode(events[i]);
    if (!ValidCode(code)) continue;
    qInKeyCallback callback = nullptr;
    {
      std::lock_guard<std::mutex> hold(g_lock);
      if (g_kbd.state[code] & 1) callback = g_kbd.callback[code];
    }
    if (callback == nullptr) continue;
    callback(code);
    std::lock_guard<std::mutex> hold(g_lock);
    g_kbd.state[code] = 0;
  }
}

int32 qInKbdFlush() {
  std::lock_guard<std::mutex> hold(g_lock);
  if (!g_kbd.available) return 0;
  plat::InKeyEvent events[plat::kInKeyQueue];
  int32 count = 0;
  // The queue holds at most one batch; a second read takes what the pump added meanwhile.
  for (int pass = 0; pass < 2 && ReadEvents(events, plat::kInKeyQueue, &count) && count > 0; ++pass) {
    for (int32 i = 0; i < count; ++i) TakeEvent(events[i]);
  }
  for (u32& s : g_kbd.state) s = 0;
  g_kbd.modifiers = 0;
  return 1;
}

u32 qInKbdGetKeyState(int32 keyCode) {
  if (!ValidCode(keyCode)) return 0;
  std::lock_guard<std::mutex> hold(g_lock);
  u32& state = g_kbd.state[keyCode];
  const u32 read = state;
  if (state == 1) {
    state = 2;
  } else if (state & QIN_KEY_RELEASED) {
    state = 0;
  }
  return read;
}

int32 qInKbdSetKeyCallback(int32 keyCode, qInKeyCallback callback) {
  if (!ValidCode(keyCode)) return -1;
  std::lock_guard<std::mutex> hold(g_lock);
  if (g_kbd.callback[keyCode] != nullptr) return -1;
  g_kbd.callback[keyCode] = callback;
  return 0;
}

void qInKbdClearKeyCallback(int32 keyCode) {
  if (!ValidCode(keyCode)) return;
  std::lock_guard<std::mutex> hold(g_lock);
  g_kbd.callback[keyCode] = nullptr;
}

void qInKbdClearAllCallbacks() {
  std::lock_guard<std::mutex> hold(g_lock);
  for (qInKeyCallback& c : g_kbd.callback) c = nullptr;
}

void qInKbdSetCharCallback(qInCharCallback callback, void* user) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_kbd.charCallback = callback;
  g_kbd.charUser = callback != nullptr ? user : nullptr;
}

int32 qInKbdGetKeyPress() {
  std::lock_guard<std::mutex> hold(g_lock);
  if (!g_kbd.available) return 0;
  plat::InKeyEvent e{};
  int32 count = 0;
  if (!ReadEvents(&e, 1, &count) || count == 0) return 0;
  const int32 code = TakeEvent(e);
  if (code < 0 || !IsPress(e) || ModifierBit(e.scanCode & 0xFF) != 0) return 0;
  return code;
}

int32 qInKbdKeyToChar(int32 keyCode) {
  const int32 scan = keyCode & 0xFF;
  if (keyCode == (QIN_KEY_SHIFT | scan) && kChars.shifted[scan] != 0) return kChars.shifted[scan];
  const int32 c = kChars.plain[scan];
  if ((keyCode & QIN_KEY_SHIFT) && c >= 'a' && c <= 'z') return c - 'a' + 'A';
  return c;
}
