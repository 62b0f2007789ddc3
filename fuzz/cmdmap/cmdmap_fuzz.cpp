// The command map over arbitrary "CmdMap" bytes, rebuilt, then a burst of key, mouse and
// joystick events through the polls and their dispatch, with handlers that push, pop and read
// the map while they are called.
//
// Input: the first 188 bytes are the 47 binding words of the game's map (missing bytes are 0);
// every 3 bytes after them are one step {kind, a, b}: key down or up (scan code a), mouse motion
// (a, b as signed bytes) and buttons, a joystick axis (a, b high byte) and buttons, a poll with
// or without handlers, or a map or device operation chosen by a.
#include <cstdint>
#include <cstring>

#include "platform/input/script.h"
#include "qInput/qinput.h"
#include "settings/qcfg.h"

namespace {

constexpr int32 kCommands = 47;
constexpr size_t kMapBytes = kCommands * 4;

void Handler(int32 command) {
  qInCmdGetState(command);
  char name[QIN_CMD_NAME];
  qInCmdGetName(command, name, sizeof name);
  if (command % 5 == 0) qInCmdMapPush(nullptr);
  if (command % 7 == 0) qInCmdMapPop();
  if (command % 11 == 0) qInKbdFlush();
}

void CharTyped(int32, void*) { qInKbdGetKeyState(0x1E); }

void Step(plat::InputScript& script, uint8_t kind, uint8_t a, uint8_t b) {
  switch (kind % 8) {
    case 0: script.Key(0, a, true); break;
    case 1: script.Key(0, a, false); break;
    case 2: script.MouseMove(0, static_cast<int8_t>(a) * 64, static_cast<int8_t>(b) * 64); break;
    case 3: script.MouseButton(0, a % 4 + 1, (b & 1) != 0); break;
    case 4: script.JoyAxis(0, a % 4, (static_cast<int32_t>(b) - 128) * 256); break;
    case 5: script.JoyButton(0, a % 12 + 1, (b & 1) != 0); break;
    case 6: qInPoll(b & 1); break;
    default:
      switch (a % 10) {
        case 0: qInCmdMapPush(nullptr); break;
        case 1: qInCmdMapPop(); break;
        case 2: qInCmdMapRebuild(); break;
        case 3: qInKbdGetKeyPress(); break;
        case 4: qInFlush(); break;
        case 5: qInMouseWaitButton(); break;
        case 6: qInJoyWaitButton(); break;
        case 7: qInCmdSetKey(b * 8, b % kCommands); break;
        case 8: qInCmdSetHandler(b % kCommands, Handler); break;
        default:
          qInDeactivate();
          qInActivate();
          break;
      }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::InputScript script;
  script.AttachJoystick(plat::InputScript::Joystick{.axes = 3, .buttons = 12, .forceFeedback = true});
  if (qInInit(nullptr, nullptr) != 0) return 0;
  qInMouseSetArea(640, 480);
  qInJoyEnable();
  if (qInCmdMapCreate(kCommands) == 1) {
    // What a settings load leaves in the map: the stored bytes as they are.
    const size_t n = size < kMapBytes ? size : kMapBytes;
    if (n > 0) std::memcpy(qCfgBlock(qCfgFind("CmdMap")), data, n);
    qInCmdMapRebuild();
    for (int32 command = 1; command < kCommands; ++command) qInCmdSetHandler(command, Handler);
    qInKbdSetCharCallback(CharTyped, nullptr);
    for (size_t at = kMapBytes; at + 3 <= size; at += 3) Step(script, data[at], data[at + 1], data[at + 2]);
    qInPoll(1);
    char text[40];
    for (int32 command = 0; command <= kCommands; ++command) {
      qInCmdGetState(command);
      qInKeyGetName(qInCmdGetKey(command), text, sizeof text);
      qInJoyButtonGetName(qInCmdGetJoyButton(command), text, sizeof text);
      qInMouseButtonGetName(qInCmdGetMouseButton(command), text, sizeof text);
    }
  }
  qInKbdSetCharCallback(nullptr, nullptr);
  qInCmdMapDestroy();
  qInShutdown();
  return 0;
}
