// The command map: binding words kept in the "CmdMap" setting, the reverse tables, handlers,
// the stack of pushed maps, and the names of keys and buttons.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/bytes/bytes.h"
#include "qError/qerror.h"
#include "qInput/qin_internal.h"
#include "settings/qcfg.h"

namespace {

// More commands than any map needs; keeps the setting's size far from overflow.
constexpr int32 kMaxCommands = 1 << 16;

// The four slots of a binding word.
enum SlotId { kKey, kKey2, kJoy, kMouse };

// The map that all lookups and changes here work on. Each binding is held twice, as a field in the
// command's packed word and as an entry in a reverse table from code to command. Bind updates both
// together, and qInCmdMapRebuild derives the tables from the words whenever the map is switched.
// Keys reach handlers through keyboard callbacks, while joystick and mouse buttons do so when the
// dispatch functions poll them.
CQCommandMap* g_current = nullptr;
// Non-empty only while g_current is set, since a push needs a current map. Pop and destroy rely on
// this when they read g_current.
std::vector<CQCommandMap*> g_saved;  // pushed over, most recent last

// The reverse table of a slot: indexed by key or button code, it holds the command number, with 0
// for none.
int32* Table(CQCommandMap* map, SlotId slot) {
  switch (slot) {
    case kKey: return map->keyTable;
    case kKey2: return map->key2Table;
    case kJoy: return map->joyTable;
    case kMouse: return map->mouseTable;
  }
  return nullptr;
}

// From bit 0 up, a word holds 11 bits of first key, 11 of second key, 4 of joystick button and 2
// of mouse button. Key 0x1E, second key 0xC8, joystick button 2 and mouse button 1 pack to
// 0x0486401E.
constexpr u32 kShift[] = {0, 11, 22, 26};
constexpr u32 kMask[] = {0x7FF, 0x7FF, 0xF, 0x3};
constexpr int32 kLimit[] = {QIN_KEY_CODES, QIN_KEY_CODES, QIN_CMD_JOY_BUTTONS, QIN_CMD_MOUSE_BUTTONS};

// Binding words are stored little-endian, as the setting's bytes are written.
u32 Word(const CQCommandMap* map, int32 command) {
  return plat::LoadU32LE(reinterpret_cast<const u8*>(map->bindings + command));
}
void SetWord(CQCommandMap* map, int32 command, u32 word) {
  plat::StoreU32LE(reinterpret_cast<u8*>(map->bindings + command), word);
}

// A field of a command's word; stored key codes outside the key table count as unbound.
int32 Field(const CQCommandMap* map, int32 command, SlotId slot) {
  // A value at or past the slot's limit reads as 0, so every result can index the slot's reverse
  // table.
  const int32 value = static_cast<int32>((Word(map, command) >> kShift[slot]) & kMask[slot]);
  return value < kLimit[slot] ? value : 0;
}
void SetField(CQCommandMap* map, int32 command, SlotId slot, int32 value) {
  // Clears and refills only this slot's bits, leaving the command's other three bindings as they
  // were.
  const u32 mask = kMask[slot] << kShift[slot];
  SetWord(map, command, (Word(map, command) & ~mask) | ((static_cast<u32>(value) << kShift[slot]) & mask));
}

// Command 0 is excluded because the reverse tables use 0 for "no command".
bool ValidCommand(const CQCommandMap* map, int32 command) { return map != nullptr && command > 0 && command < map->count; }

void KeyCallback(int32 keyCode);

// Every bound key gets the same KeyCallback, which looks the command up again at each press.
void RegisterKeys(CQCommandMap* map, int32 command) {
  for (const SlotId slot : {kKey, kKey2}) {
    if (const int32 key = Field(map, command, slot)) qInKbdSetKeyCallback(key, KeyCallback);
  }
}

// The command pressed through a key: first keys before second keys.
void KeyCallback(int32 keyCode) {
  CQCommandMap* const map = g_current;
  if (map == nullptr || keyCode <= 0 || keyCode >= QIN_KEY_CODES) return;
  // The tables are indexed by the full key code, modifier bits included, so the same key with and
  // without Ctrl can run different commands. A second-key binding counts only when no command has
  // the code as its first key.
  int32 command = map->keyTable[keyCode];
  if (command == 0) command = map->key2Table[keyCode];
  if (ValidCommand(map, command) && map->handlers[command] != nullptr) map->handlers[command](command);
}

// Keeps one code per command and one command per code within a slot. If key 30 belongs to command
// 5 and is given to command 7, command 5 loses its field, table[30] becomes 7, and the key command
// 7 had before is freed. Code 0 unbinds the command, and command 0 only frees the code. No
// keyboard callback is registered here; that happens in qInCmdSetHandler and qInCmdMapRebuild.
void Bind(SlotId slot, int32 code, int32 command) {
  CQCommandMap* const map = g_current;
  if (map == nullptr) return;
  if (command < 0 || command >= map->count || code < 0 || code >= kLimit[slot]) {
    qERR(QERR_WARNING, "qInCmd: binding %d to command %d is out of range", code, command);
    return;
  }
  int32* const table = Table(map, slot);
  if (code != 0) {
    const int32 holder = table[code];
    if (ValidCommand(map, holder)) SetField(map, holder, slot, 0);
    table[code] = command;
  }
  if (command == 0) return;
  const int32 previous = Field(map, command, slot);
  // Stored words can give commands 3 and 8 the same key 30, with the table naming 8. Binding 30 to
  // 3 then finds 30 as its previous code too, and without the second test the table entry just
  // written would be erased.
  if (previous != 0 && previous != code) table[previous] = 0;
  SetField(map, command, slot, code);
}

int32 Get(int32 command, SlotId slot) { return ValidCommand(g_current, command) ? Field(g_current, command, slot) : 0; }

// Without a map, or for a code outside the slot's range, the answer is 0, the same as for an
// unbound code.
int32 From(int32 code, SlotId slot) {
  return g_current != nullptr && code >= 0 && code < kLimit[slot] ? Table(g_current, slot)[code] : 0;
}

// Handlers and names start out zeroed. The caller must supply the bindings and then run
// qInCmdMapRebuild, which fills the reverse tables.
CQCommandMap* NewMap(int32 count) {
  auto* map = new CQCommandMap;
  map->count = count;
  map->handlers = new qInCmdHandler[static_cast<size_t>(count)]();
  map->names = new char[static_cast<size_t>(count)][QIN_CMD_NAME]();
  return map;
}

void FreeMap(CQCommandMap* map) {
  // Only a pushed copy owns its binding words; the map made by qInCmdMapCreate points into the
  // setting's block.
  if (map->pushedCopy) delete[] map->bindings;
  delete[] map->handlers;
  delete[] map->names;
  delete map;
}

// The button indexes the table unchecked, so callers stay within its range: 1 to 10 for the
// joystick and 1 to 3 for the mouse.
void DispatchButton(int32 button, SlotId slot) {
  CQCommandMap* const map = g_current;
  if (map == nullptr) return;
  const int32 command = Table(map, slot)[button];
  if (ValidCommand(map, command) && map->handlers[command] != nullptr) map->handlers[command](command);
}

// The key names: the classic key constants' names without their prefix.
const char* const* KeyNames() {
  // Built once, on the first call. Codes missing from the list stay null, which qInKeyGetName
  // turns into an empty string.
  static const std::array<const char*, 256> names = [] {
    std::array<const char*, 256> t{};
    const struct {
      int scan;
      const char* name;
    } kNames[] = {
        {0x01, "ESCAPE"},    {0x02, "1"},          {0x03, "2"},          {0x04, "3"},
        {0x05, "4"},         {0x06, "5"},          {0x07, "6"},          {0x08, "7"},
        {0x09, "8"},         {0x0A, "9"},          {0x0B, "0"},          {0x0C, "MINUS"},
        {0x0D, "EQUALS"},    {0x0E, "BACK"},       {0x0F, "TAB"},        {0x10, "Q"},
        {0x11, "W"},         {0x12, "E"},          {0x13, "R"},          {0x14, "T"},
        {0x15, "Y"},         {0x16, "U"},          {0x17, "I"},          {0x18, "O"},
        {0x19, "P"},         {0x1A, "LBRACKET"},   {0x1B, "RBRACKET"},   {0x1C, "RETURN"},
        {0x1D, "LCONTROL"},  {0x1E, "A"},          {0x1F, "S"},          {0x20, "D"},
        {0x21, "F"},         {0x22, "G"},          {0x23, "H"},          {0x24, "J"},
        {0x25, "K"},         {0x26, "L"},          {0x27, "SEMICOLON"},  {0x28, "APOSTROPHE"},
        {0x29, "GRAVE"},     {0x2A, "LSHIFT"},     {0x2B, "BACKSLASH"},  {0x2C, "Z"},
        {0x2D, "X"},         {0x2E, "C"},          {0x2F, "V"},          {0x30, "B"},
        {0x31, "N"},         {0x32, "M"},          {0x33, "COMMA"},      {0x34, "PERIOD"},
        {0x35, "SLASH"},     {0x36, "RSHIFT"},     {0x37, "MULTIPLY"},   {0x38, "LMENU"},
        {0x39, "SPACE"},     {0x3A, "CAPITAL"},    {0x3B, "F1"},         {0x3C, "F2"},
        {0x3D, "F3"},        {0x3E, "F4"},         {0x3F, "F5"},         {0x40, "F6"},
        {0x41, "F7"},        {0x42, "F8"},         {0x43, "F9"},         {0x44, "F10"},
        {0x45, "NUMLOCK"},   {0x46, "SCROLL"},     {0x47, "NUMPAD7"},    {0x48, "NUMPAD8"},
        {0x49, "NUMPAD9"},   {0x4A, "SUBTRACT"},   {0x4B, "NUMPAD4"},    {0x4C, "NUMPAD5"},
        {0x4D, "NUMPAD6"},   {0x4E, "ADD"},        {0x4F, "NUMPAD1"},    {0x50, "NUMPAD2"},
        {0x51, "NUMPAD3"},   {0x52, "NUMPAD0"},    {0x53, "DECIMAL"},    {0x57, "F11"},
        {0x58, "F12"},       {0x64, "F13"},        {0x65, "F14"},        {0x66, "F15"},
        {0x70, "KANA"},      {0x79, "CONVERT"},    {0x7B, "NOCONVERT"},  {0x7D, "YEN"},
        {0x8D, "NUMPADEQUALS"}, {0x90, "CIRCUMFLEX"}, {0x91, "AT"},      {0x92, "COLON"},
        {0x93, "UNDERLINE"}, {0x94, "KANJI"},      {0x95, "STOP"},       {0x96, "AX"},
        {0x97, "UNLABELED"}, {0x9C, "NUMPADENTER"}, {0x9D, "RCONTROL"},  {0xB3, "NUMPADCOMMA"},
        {0xB5, "DIVIDE"},    {0xB7, "SYSRQ"},      {0xB8, "RMENU"},      {0xC7, "HOME"},
        {0xC8, "UP"},        {0xC9, "PRIOR"},      {0xCB, "LEFT"},       {0xCD, "RIGHT"},
        {0xCF, "END"},       {0xD0, "DOWN"},       {0xD1, "NEXT"},       {0xD2, "INSERT"},
        {0xD3, "DELETE"},    {0xDB, "LWIN"},       {0xDC, "RWIN"},       {0xDD, "APPS"},
    };
    for (const auto& n : kNames) t[n.scan] = n.name;
    return t;
  }();
  return names.data();
}

// A null name returns "" and leaves the buffer untouched. Otherwise the text is cut to fit and
// always terminated.
const char* CopyName(const char* name, char* buffer, int32 length) {
  if (name == nullptr || buffer == nullptr || length <= 0) return "";
  std::snprintf(buffer, static_cast<size_t>(length), "%s", name);
  return buffer;
}

}  // namespace

int32 qInCmdMapExists() { return g_current != nullptr; }
CQCommandMap* qInCmdMapGetCurrent() { return g_current; }
int32 qInCmdMapDepth() { return static_cast<int32>(g_saved.size()); }

int32 qInCmdMapCreate(int32 count) {
  // At the upper limit of 65536 commands the setting takes 262144 bytes, so count * 4 cannot
  // overflow.
  if (count < 1 || count > kMaxCommands) {
    qERR(QERR_ERROR, "qInCmdMapCreate: %d commands", count);
    return 0;
  }
  // Drops the old map and everything pushed over it before the setting is checked, so a failure
  // below leaves no current map.
  if (g_current != nullptr) qInCmdMapDestroy();
  const qCfgValue* const setting = qCfgDeclare("CmdMap", 7, count * 4, QCFG_SCOPE_USER);
  // A setting kept from a map of another size would be written past its block.
  if (setting == nullptr || setting->type < QCFG_BLOCK || setting->size != count * 4) {
    qERR(QERR_ERROR, "qInCmdMapCreate: the CmdMap setting holds %d bytes, %d commands need %d",
         setting != nullptr ? setting->size : 0, count, count * 4);
    return 0;
  }
  CQCommandMap* const map = NewMap(count);
  // The map writes straight into the setting's block, so each later binding change is at once a
  // change of the setting. Words left in the block by an earlier map are cleared.
  map->bindings = static_cast<qInCmdBinding*>(qCfgBlock(setting));
  std::memset(map->bindings, 0, static_cast<size_t>(count) * 4);
  g_current = map;
  // Works on g_current, so the new map has to be installed first.
  qInCmdMapRebuild();
  return 1;
}

void qInCmdMapDestroy() {
  // Tearing down: nothing is rebuilt on the way (the setting may already be gone).
  while (!g_saved.empty()) {
    // Maps that a caller pushed are only dropped from the stack, while copies made by
    // qInCmdMapPush are freed.
    if (g_current->pushedCopy) FreeMap(g_current);
    g_current = g_saved.back();
    g_saved.pop_back();
  }
  if (g_current != nullptr) {
    FreeMap(g_current);
    g_current = nullptr;
    qInKbdClearAllCallbacks();
  }
}

// Has to run after the words change by any way other than Bind, or the reverse tables and
// callbacks describe old bindings.
void qInCmdMapRebuild() {
  CQCommandMap* const map = g_current;
  if (map == nullptr) return;
  std::fill(std::begin(map->keyTable), std::end(map->keyTable), 0);
  std::fill(std::begin(map->key2Table), std::end(map->key2Table), 0);
  std::fill(std::begin(map->joyTable), std::end(map->joyTable), 0);
  std::fill(std::begin(map->mouseTable), std::end(map->mouseTable), 0);
  // Removes every keyboard callback, not only those of this map. Commands with a handler register
  // their keys again below.
  qInKbdClearAllCallbacks();
  // Commands are visited in rising order, so when two words hold the same code the higher command
  // gets the table entry, while the lower one keeps the code in its word.
  for (int32 command = 1; command < map->count; ++command) {
    for (const SlotId slot : {kKey, kKey2, kJoy, kMouse}) {
      if (const int32 code = Field(map, command, slot)) Table(map, slot)[code] = command;
    }
    if (map->handlers[command] != nullptr) RegisterKeys(map, command);
  }
}

void qInCmdMapClearBindings() {
  CQCommandMap* const map = g_current;
  if (map == nullptr) return;
  // Handlers go together with the bindings, so both have to be set again afterwards. Names are
  // kept.
  for (int32 command = 0; command < map->count; ++command) {
    SetWord(map, command, 0);
    map->handlers[command] = nullptr;
  }
  qInCmdMapRebuild();
}

// A null map pushes a copy of the current one; any other map is used directly and is not freed
// when popped.
void qInCmdMapPush(CQCommandMap* map) {
  if (g_current == nullptr) {
    qERR(QERR_WARNING, "qInCmdMapPush: there is no command map");
    return;
  }
  CQCommandMap* next = map;
  if (next == nullptr) {
    const CQCommandMap* const from = g_current;
    next = NewMap(from->count);
    next->pushedCopy = 1;
    // The copy has its own words, so rebinding while it is on top changes neither the setting nor
    // the map below.
    next->bindings = new qInCmdBinding[static_cast<size_t>(from->count)];
    std::memcpy(next->bindings, from->bindings, static_cast<size_t>(from->count) * 4);
    std::copy(from->handlers, from->handlers + from->count, next->handlers);
    std::memcpy(next->names, from->names, static_cast<size_t>(from->count) * QIN_CMD_NAME);
  }
  g_saved.push_back(g_current);
  g_current = next;
  // Callbacks still belong to the map underneath, and a new copy's tables are not filled yet; the
  // rebuild settles both.
  qInCmdMapRebuild();
}

void qInCmdMapPop() {
  if (g_saved.empty()) {
    qERR(QERR_WARNING, "qInCmdMapPop: no command map was pushed");
    return;
  }
  if (g_current->pushedCopy) FreeMap(g_current);
  g_current = g_saved.back();
  g_saved.pop_back();
  // The keyboard callbacks are those of the map just removed, so they are set up again from the
  // restored one.
  qInCmdMapRebuild();
}

// A null or empty name keeps the present one, but a 0 for a key or button removes that binding.
// The command number is returned even when it is refused.
int32 qInCmdDefine(int32 command, const char* name, int32 key, int32 key2, int32 joyButton, int32 mouseButton) {
  if (!ValidCommand(g_current, command)) {
    qERR(QERR_WARNING, "qInCmdDefine: no command %d", command);
    return command;
  }
  if (name != nullptr && name[0] != '\0') std::snprintf(g_current->names[command], QIN_CMD_NAME, "%s", name);
  qInCmdSetKey(key, command);
  qInCmdSetKey2(key2, command);
  qInCmdSetJoyButton(joyButton, command);
  qInCmdSetMouseButton(mouseButton, command);
  return command;
}

void qInCmdSetKey(int32 keyCode, int32 command) { Bind(kKey, keyCode, command); }
void qInCmdSetKey2(int32 keyCode, int32 command) { Bind(kKey2, keyCode, command); }
void qInCmdSetJoyButton(int32 button, int32 command) { Bind(kJoy, button, command); }
void qInCmdSetMouseButton(int32 button, int32 command) { Bind(kMouse, button, command); }
int32 qInCmdGetKey(int32 command) { return Get(command, kKey); }
int32 qInCmdGetKey2(int32 command) { return Get(command, kKey2); }
int32 qInCmdGetJoyButton(int32 command) { return Get(command, kJoy); }
int32 qInCmdGetMouseButton(int32 command) { return Get(command, kMouse); }
int32 qInCmdFromKey(int32 keyCode) { return From(keyCode, kKey); }
int32 qInCmdFromKey2(int32 keyCode) { return From(keyCode, kKey2); }
int32 qInCmdFromJoyButton(int32 button) { return From(button, kJoy); }
int32 qInCmdFromMouseButton(int32 button) { return From(button, kMouse); }

int32 qInCmdSetHandler(int32 command, qInCmdHandler handler) {
  CQCommandMap* const map = g_current;
  if (!ValidCommand(map, command)) return 0;
  // A handler needs a first or second key, so keys are bound before this call. A command with only
  // a button returns 0 and its handler stays unchanged.
  if (Field(map, command, kKey) == 0 && Field(map, command, kKey2) == 0) return 0;
  map->handlers[command] = handler;
  RegisterKeys(map, command);
  return 1;
}

// Combines the state bits of all the command's inputs with OR, so a bit is set when it is set for
// at least one of them.
u32 qInCmdGetState(int32 command) {
  CQCommandMap* const map = g_current;
  if (!ValidCommand(map, command)) return 0;
  u32 state = 0;
  for (const SlotId slot : {kKey, kKey2}) {
    if (const int32 key = Field(map, command, slot)) state |= qInKbdGetKeyState(key);
  }
  const int32 joy = Field(map, command, kJoy);
  if (joy >= 1 && joy <= 10) state |= static_cast<u32>(qInJoyButtonState(joy));
  const qInMouseState* const mouse = qInMouseGetState();
  // Numbers the buttons 1 left, 2 right and 3 middle, the same order as
  // qInCmdDispatchMouseButtons. An unbound command falls to the default and adds nothing.
  switch (Field(map, command, kMouse)) {
    case 1: state |= static_cast<u32>(mouse->left); break;
    case 2: state |= static_cast<u32>(mouse->right); break;
    case 3: state |= static_cast<u32>(mouse->middle); break;
    default: break;
  }
  return state;
}

void qInCmdGetName(int32 command, char* buffer, int32 length) {
  if (buffer == nullptr || length <= 0) return;
  // An invalid command writes an empty string, so the buffer is terminated in either case.
  CopyName(ValidCommand(g_current, command) ? g_current->names[command] : "", buffer, length);
}

const char* qInKeyGetName(int32 keyCode, char* buffer, int32 length) {
  // The low byte selects the name and the modifier bits add prefixes: 0x1E with the Ctrl and Shift
  // bits gives "Ctrl-Shift-A". Negative codes are turned away first, since masking would give them
  // a name.
  const char* const name = keyCode >= 0 ? KeyNames()[keyCode & 0xFF] : nullptr;
  if (name == nullptr || buffer == nullptr || length <= 0) return "";
  std::snprintf(buffer, static_cast<size_t>(length), "%s%s%s%s", (keyCode & QIN_KEY_CTRL) ? "Ctrl-" : "",
                (keyCode & QIN_KEY_ALT) ? "Alt-" : "", (keyCode & QIN_KEY_SHIFT) ? "Shift-" : "", name);
  return buffer;
}

const char* qInJoyButtonGetName(int32 button, char* buffer, int32 length) {
  static const char* const kNames[] = {nullptr, "Button 1", "Button 2", "Button 3", "Button 4",
                                       "Button 5", "Button 6", "Button 7", "Button 8"};
  return CopyName(button >= 1 && button <= 8 ? kNames[button] : nullptr, buffer, length);
}

const char* qInMouseButtonGetName(int32 button, char* buffer, int32 length) {
  static const char* const kNames[] = {nullptr, "Left", "Right", "Middle"};
  return CopyName(button >= 1 && button <= 3 ? kNames[button] : nullptr, buffer, length);
}

// Runs a handler only when the state is exactly 1. DispatchButton reads g_current each time, so a
// map pushed by one handler already applies to the remaining buttons.
void qInCmdDispatchJoyButtons() {
  for (int32 button = 1; button <= 10; ++button) {
    if (qInJoyButtonState(button) == 1) DispatchButton(button, kJoy);
  }
}

void qInCmdDispatchMouseButtons() {
  for (int32 button = 1; button <= 3; ++button) {
    // Read again for each button, because the handler run for the previous one may have changed
    // the mouse state.
    const qInMouseState* const m = qInMouseGetState();
    const int32 state = button == 1 ? m->left : button == 2 ? m->right : m->middle;
    if (state == 1) DispatchButton(button, kMouse);
  }
}
