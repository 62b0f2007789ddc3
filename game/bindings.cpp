// bindings: the command table and the command sets.
#include "game/bindings.h"

#include <string>
#include <vector>

#include "qInput/qinput.h"
#include "qUtil/qutil.h"

namespace {

// Fills the input library's command map from a constant table and keeps what a key-binding screen
// needs beside it: ordered sets of command numbers and one name-text number for each command.
// DefineCommands drops the old sets, opens a new one where the set text changes between rows, and
// passes each table row to DefineCommand, which appends to the set opened last. The getters read
// these two stores and answer a bad number with an empty value.
struct CommandSet {
  std::string name;
  std::vector<int32> commands;
};

std::vector<CommandSet> g_sets;
// Indexed by command number; 0 marks a command without a name. Freeing the sets leaves these
// numbers in place.
int32 g_nameText[KORVEL_COMMANDS] = {};

// Joystick and mouse buttons of the table.
enum : int32 { kJoy1 = 1, kJoy2 = 2, kJoy3 = 3, kJoy5 = 5, kJoy6 = 6, kMouseLeft = 1, kMouseRight = 2 };

struct Row {
  int32 set;  // name text of the set
  // Modifiers sit above the low byte of a key code: B is 0x30 and Ctrl-B 0x230, O is 0x18 and
  // Shift-O 0x418.
  int32 command, nameText, key, key2, joy, mouse;
};

// In set order, and in display order inside each set.
constexpr Row kTable[] = {
    {1872, 4, 2054, 0xC8, 0, 0, 0},  // Up
    {1872, 1, 2048, 0xD0, 0, 0, 0},  // Down
    {1872, 2, 2050, 0xCB, 0, 0, 0},  // Left
    {1872, 3, 2052, 0xCD, 0, 0, 0},  // Right
    {1872, 43, 2246, 0x1F, 0, 0, 0},  // S
    {1872, 37, 2164, 0x3B, 0, 0, 0},  // F1
    {1872, 38, 2166, 0x3C, 0, 0, 0},  // F2
    {1872, 39, 2168, 0x3D, 0, 0, 0},  // F3
    {1872, 40, 2170, 0x3E, 0, 0, 0},  // F4
    {1872, 5, 2062, 0x1E, 0, 0, 0},  // A
    {1872, 6, 2064, 0x2C, 0, 0, 0},  // Z
    {1872, 7, 2090, 0x2E, 0, kJoy6, 0},  // C
    {1872, 8, 2092, 0x2B, 0, kJoy5, 0},  // backslash
    {1872, 9, 2162, 0x30, 0, 0, 0},  // B
    {1872, 10, 2242, 0x230, 0, 0, 0},  // Ctrl-B
    {1873, 11, 2188, 0, 0, kJoy1, kMouseLeft},
    {1873, 12, 2190, 0, 0, kJoy2, kMouseRight},
    {1873, 13, 2232, 0x39, 0, kJoy3, 0},  // Space
    {1873, 15, 2066, 0x02, 0x4F, 0, 0},  // 1, keypad 1
    {1873, 16, 2068, 0x03, 0x50, 0, 0},
    {1873, 17, 2070, 0x04, 0x51, 0, 0},
    {1873, 18, 2072, 0x05, 0x4B, 0, 0},
    {1873, 19, 2074, 0x06, 0x4C, 0, 0},
    {1873, 20, 2076, 0x07, 0x4D, 0, 0},
    {1873, 21, 2078, 0x08, 0x47, 0, 0},
    {1873, 22, 2080, 0x09, 0x48, 0, 0},
    {1873, 23, 2082, 0x0A, 0x49, 0, 0},  // 9, keypad 9
    {1874, 30, 2126, 0x2F, 0, 0, 0},  // V
    {1874, 32, 2184, 0x3F, 0, 0, 0},  // F5
    {1874, 33, 2214, 0x40, 0, 0, 0},  // F6
    {1874, 34, 2216, 0x41, 0, 0, 0},  // F7
    {1875, 25, 2212, 0x13, 0, 0, 0},  // R
    {1875, 24, 2086, 0x18, 0, 0, 0},  // O
    {1875, 26, 2244, 0x11, 0, 0, 0},  // W
    {1876, 45, 2230, 0x42, 0, 0, 0},  // F8
    {1876, 44, 2228, 0x43, 0, 0, 0},  // F9
    {1876, 42, 2236, 0x14, 0, 0, 0},  // T
    {1876, 27, 2148, 0x32, 0, 0, 0},  // M
    {1876, 28, 2150, 0x34, 0, 0, 0},  // period
    {1876, 29, 2152, 0x33, 0, 0, 0},  // comma
    {1876, 35, 2186, 0x22D, 0, 0, 0},  // Ctrl-X
};

// Enabled by cheat codes; listed in no set.
constexpr Row kHidden[] = {
    {0, 36, 2108, 0x418, 0, 0, 0},  // Shift-O
    {0, 31, 2128, 0x22, 0, 0, 0},   // G
};

bool ValidCommand(int32 command) { return command >= 0 && command < KORVEL_COMMANDS; }
bool ValidSet(int32 set) { return set >= 0 && set < static_cast<int32>(g_sets.size()); }

// Copies the text at once, because the next lookup reuses the shared buffer, and turns null into
// "", since a std::string must not be built from null.
std::string Text(int32 id) {
  const char* t = qLocGetText(id);
  return t != nullptr ? t : "";
}

}  // namespace

void DefineCommand(int32 command, int32 nameText, int32 key, int32 key2, int32 joyButton, int32 mouseButton) {
  const std::string name = Text(nameText);
  qInCmdDefine(command, name.c_str(), key, key2, joyButton, mouseButton);
  if (!g_sets.empty()) g_sets.back().commands.push_back(command);
  if (ValidCommand(command)) g_nameText[command] = nameText;
}

int32 DefineCommands() {
  CmdSetFreeAll();
  int32 current = -1;
  for (const Row& r : kTable) {
    // A set is a run of adjacent rows: going from 1872 to 1873 opens the second set. A set number
    // that came back further down would open another set of the same name.
    if (r.set != current) {
      current = r.set;
      g_sets.push_back({Text(r.set), {}});
    }
    DefineCommand(r.command, r.nameText, r.key, r.key2, r.joy, r.mouse);
  }
  for (const Row& r : kHidden) {
    // Bypasses DefineCommand, which would list these commands in the last set built.
    qInCmdDefine(r.command, Text(r.nameText).c_str(), r.key, r.key2, r.joy, r.mouse);
    g_nameText[r.command] = r.nameText;
  }
  return 1;
}

int32 CmdSetCount() { return static_cast<int32>(g_sets.size()); }
// The pointer is into the set's own string, so it lasts only until the sets are freed or rebuilt.
const char* CmdSetGetName(int32 set) { return ValidSet(set) ? g_sets[set].name.c_str() : ""; }
int32 CmdSetGetCommandCount(int32 set) { return ValidSet(set) ? static_cast<int32>(g_sets[set].commands.size()) : 0; }

int32 CmdSetGetCommand(int32 set, int32 index) {
  if (!ValidSet(set) || index < 0 || index >= CmdSetGetCommandCount(set)) return 0;
  return g_sets[set].commands[index];
}

void CmdSetFreeAll() { g_sets.clear(); }

int32 CmdGetNameTextNumber(int32 command) { return ValidCommand(command) ? g_nameText[command] : 0; }

const char* CmdGetNameText(int32 command) {
  const int32 n = CmdGetNameTextNumber(command);
  return n != 0 ? qLocGetText(n) : nullptr;
}

const char* CmdGetDescriptionText(int32 command) {
  const int32 n = CmdGetNameTextNumber(command);
  // Command 4 has name text 2054, so its description is 2055. The test for 0 comes first, or a
  // nameless command would fetch text 1.
  return n != 0 ? qLocGetText(n + 1) : nullptr;
}
