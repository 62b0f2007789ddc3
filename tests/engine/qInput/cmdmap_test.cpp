// The command map: the binding rule in each slot, names, handlers and states, the stack of
// pushed maps (also from inside a handler), and the bindings kept in the CmdMap setting.

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "input_fixture.h"
#include "platform/registry/registry.h"
#include "tests/support/support.h"

namespace {

using namespace qintest;

class CmdMapTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    plat::RegSetFolder(folder_.str());
    qCfgInit("Testers", "Input", "1.0");
    script.AttachJoystick(plat::InputScript::Joystick{});
    Start();
    qInJoyEnable();
    ASSERT_EQ(qInCmdMapCreate(8), 1);
  }
  void TearDown() override {
    InputTest::TearDown();
    plat::RegSetFolder("");
  }
  // The stored bytes of the base map.
  static std::vector<u8> Setting() {
    const qCfgValue* v = qCfgFind("CmdMap");
    const u8* block = static_cast<const u8*>(qCfgBlock(v));
    return std::vector<u8>(block, block + v->size);
  }
  void Restart(int32 count) {
    qInCmdMapDestroy();
    qCfgShutdown();
    qCfgInit("Testers", "Input", "1.0");
    ASSERT_EQ(qInCmdMapCreate(count), 1);
  }

  ktest::TempDir folder_;
};

struct Fields {
  int32 key, key2, joy, mouse;
  bool operator==(const Fields&) const = default;
};
Fields Of(int32 command) {
  return {qInCmdGetKey(command), qInCmdGetKey2(command), qInCmdGetJoyButton(command), qInCmdGetMouseButton(command)};
}

TEST_F(CmdMapTest, TheBindingRuleInEverySlot) {
  using Setter = void (*)(int32, int32);
  using From = int32 (*)(int32);
  struct Lookup {
    From from;
    int32 code, command;
  };
  const struct {
    const char* name;
    Fields five, six;  // before
    Setter set;
    int32 code, command;
    Fields fiveAfter, sixAfter;
    std::vector<Lookup> lookups;
  } cases[] = {
      {"a first key is taken from the command that had it",
       {0x10, 0, 0, 0}, {0x1E, 0, 0, 0}, qInCmdSetKey, 0x1E, 5, {0x1E, 0, 0, 0}, {0, 0, 0, 0},
       {{qInCmdFromKey, 0x1E, 5}, {qInCmdFromKey, 0x10, 0}}},
      {"a code moves only within its slot",
       {0x10, 0, 0, 0}, {0, 0x1E, 0, 0}, qInCmdSetKey, 0x1E, 5, {0x1E, 0, 0, 0}, {0, 0x1E, 0, 0},
       {{qInCmdFromKey, 0x1E, 5}, {qInCmdFromKey2, 0x1E, 6}}},
      {"code 0 clears the command's slot",
       {0x10, 0x11, 0, 0}, {0, 0, 0, 0}, qInCmdSetKey, 0, 5, {0, 0x11, 0, 0}, {0, 0, 0, 0},
       {{qInCmdFromKey, 0x10, 0}, {qInCmdFromKey2, 0x11, 5}}},
      {"command 0 frees the code",
       {0x10, 0, 0, 0}, {0, 0, 0, 0}, qInCmdSetKey, 0x10, 0, {0, 0, 0, 0}, {0, 0, 0, 0},
       {{qInCmdFromKey, 0x10, 0}}},
      {"binding the key a command already has keeps it",
       {0x10, 0, 0, 0}, {0, 0, 0, 0}, qInCmdSetKey, 0x10, 5, {0x10, 0, 0, 0}, {0, 0, 0, 0},
       {{qInCmdFromKey, 0x10, 5}}},
      {"second keys with modifiers",
       {0, 0x11, 0, 0}, {0, 0x630, 0, 0}, qInCmdSetKey2, 0x630, 5, {0, 0x630, 0, 0}, {0, 0, 0, 0},
       {{qInCmdFromKey2, 0x11, 0}, {qInCmdFromKey2, 0x630, 5}}},
      {"joystick buttons",
       {0, 0, 2, 0}, {0, 0, 3, 0}, qInCmdSetJoyButton, 3, 5, {0, 0, 3, 0}, {0, 0, 0, 0},
       {{qInCmdFromJoyButton, 2, 0}, {qInCmdFromJoyButton, 3, 5}}},
      {"mouse buttons",
       {0, 0, 0, 1}, {0, 0, 0, 2}, qInCmdSetMouseButton, 2, 5, {0, 0, 0, 2}, {0, 0, 0, 0},
       {{qInCmdFromMouseButton, 1, 0}, {qInCmdFromMouseButton, 2, 5}}},
      {"out of range is refused and changes nothing",
       {0x10, 0, 0, 0}, {0, 0, 0, 0}, qInCmdSetKey, QIN_KEY_CODES, 5, {0x10, 0, 0, 0}, {0, 0, 0, 0},
       {{qInCmdFromKey, 0x10, 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qInCmdMapClearBindings();
    qInCmdDefine(5, "five", c.five.key, c.five.key2, c.five.joy, c.five.mouse);
    qInCmdDefine(6, "six", c.six.key, c.six.key2, c.six.joy, c.six.mouse);
    c.set(c.code, c.command);
    EXPECT_EQ(Of(5), c.fiveAfter);
    EXPECT_EQ(Of(6), c.sixAfter);
    for (const Lookup& l : c.lookups) EXPECT_EQ(l.from(l.code), l.command) << std::hex << l.code;
  }
  EXPECT_EQ(qInCmdGetKey(8), 0);  // past the last command
  qInCmdSetKey(0x10, 8);
  EXPECT_EQ(qInCmdFromKey(0x10), 5);
}

TEST(CmdNames, KeysButtonsAndTheirModifiers) {
  const struct {
    int32 code, length;
    const char* text;
  } keys[] = {
      {0x630, 40, "Ctrl-Shift-B"}, {0x11E, 40, "Alt-A"}, {0x71E, 40, "Ctrl-Alt-Shift-A"}, {0xC8, 40, "UP"},
      {0x9D, 40, "RCONTROL"},      {0x97, 40, "UNLABELED"}, {0x630, 6, "Ctrl-"},       {0x5F, 40, ""},
      {0x7FF, 40, ""},             {-1, 40, ""},
  };
  for (const auto& k : keys) {
    char buffer[40] = "#";
    EXPECT_STREQ(qInKeyGetName(k.code, buffer, k.length), k.text) << std::hex << k.code;
    if (k.text[0] == '\0') {
      EXPECT_STREQ(buffer, "#");  // left alone
    }
  }
  char buffer[16];
  EXPECT_STREQ(qInJoyButtonGetName(1, buffer, 16), "Button 1");
  EXPECT_STREQ(qInJoyButtonGetName(8, buffer, 16), "Button 8");
  EXPECT_STREQ(qInJoyButtonGetName(9, buffer, 16), "");
  EXPECT_STREQ(qInJoyButtonGetName(0, buffer, 16), "");
  EXPECT_STREQ(qInMouseButtonGetName(3, buffer, 16), "Middle");
  EXPECT_STREQ(qInMouseButtonGetName(4, buffer, 16), "");
  EXPECT_STREQ(qInMouseButtonGetName(1, buffer, 3), "Le");
}

TEST_F(CmdMapTest, NamesAreCutTo79Characters) {
  const std::string longName(100, 'n');
  qInCmdDefine(2, longName.c_str(), 0, 0, 0, 0);
  char name[QIN_CMD_NAME + 20];
  qInCmdGetName(2, name, sizeof name);
  EXPECT_EQ(std::string(name), std::string(79, 'n'));
  qInCmdDefine(2, "", 0, 0, 0, 0);  // an empty name keeps the old one
  qInCmdGetName(2, name, 4);
  EXPECT_STREQ(name, "nnn");
}

std::vector<int32> g_commands;
void Handle(int32 command) { g_commands.push_back(command); }

TEST_F(CmdMapTest, HandlersActOnPressesAndStatesCombineEveryInput) {
  g_commands.clear();
  qInCmdDefine(1, "fire", kA, kS, 2, 0);
  qInCmdDefine(2, "look", 0, 0, 0, 1);  // a mouse button only
  qInCmdDefine(3, "steer", kD, kB, 3, 2);
  EXPECT_EQ(qInCmdSetHandler(1, Handle), 1);
  EXPECT_EQ(qInCmdSetHandler(2, Handle), 0);

  Press(kA);
  qInPoll(1);
  Press(kS);
  script.JoyButton(0, 2, true).MouseButton(0, 1, true);
  qInPoll(1);
  EXPECT_EQ(g_commands, (std::vector<int32>{1, 1, 1}));  // first key, joystick button, second key
  EXPECT_EQ(qInCmdGetState(2), 1u);                      // no handler, but the state says pressed

  // A polled command: the OR of its inputs' states, keys consumed as they are read.
  Press(kD);
  script.MouseButton(0, 2, true).JoyButton(0, 3, true);
  qInPoll(1);
  EXPECT_EQ(qInCmdGetState(3), 1u);
  EXPECT_EQ(qInCmdGetState(3), 3u);  // key read as held now, buttons still pressed this poll
  Release(kD);
  script.MouseButton(0, 2, false);
  qInPoll(1);
  EXPECT_EQ(qInCmdGetState(3), 2u | 4u);
  EXPECT_EQ(qInCmdGetState(0), 0u);
}

TEST_F(CmdMapTest, APushedCopyChangesNeitherTheBaseMapNorTheSetting) {
  g_commands.clear();
  qInCmdDefine(1, "fire", kA, 0, 0, 0);
  qInCmdSetHandler(1, Handle);
  const std::vector<u8> before = Setting();
  CQCommandMap* const base = qInCmdMapGetCurrent();

  qInCmdMapPush(nullptr);
  EXPECT_EQ(qInCmdMapDepth(), 1);
  EXPECT_NE(qInCmdMapGetCurrent(), base);
  EXPECT_EQ(qInCmdGetKey(1), kA);  // a copy
  qInCmdMapClearBindings();
  qInCmdDefine(2, "other", kB, 0, 0, 0);
  Press(kA);
  qInPoll(1);
  EXPECT_TRUE(g_commands.empty());
  EXPECT_EQ(Setting(), before);

  qInCmdMapPop();
  EXPECT_EQ(qInCmdMapGetCurrent(), base);
  EXPECT_EQ(qInCmdGetKey(1), kA);
  EXPECT_EQ(qInCmdFromKey(kB), 0);
  Release(kA);
  Press(kA);
  qInPoll(1);
  EXPECT_EQ(g_commands, std::vector<int32>{1});  // the handler listens again
  EXPECT_EQ(Setting(), before);

  // A pop without a push is refused and changes nothing.
  qInCmdMapPop();
  EXPECT_TRUE(Reported("no command map was pushed"));
  EXPECT_EQ(qInCmdMapGetCurrent(), base);
  EXPECT_EQ(qInCmdGetKey(1), kA);
}

void PushAndClear(int32 command) {
  g_commands.push_back(command);
  qInCmdMapPush(nullptr);
  qInCmdMapClearBindings();
  qInCmdDefine(3, "close", kD, 0, 0, 0);
  qInCmdSetHandler(3, [](int32 c) {
    g_commands.push_back(c);
    qInCmdMapPop();
  });
}

TEST_F(CmdMapTest, HandlersMayPushAndPopTheMapWhileTheyAreDispatched) {
  g_commands.clear();
  qInCmdDefine(1, "open", kA, 0, 0, 0);
  qInCmdDefine(2, "fire", kB, 0, 0, 0);
  qInCmdDefine(4, "jump", kW, 0, 0, 0);
  qInCmdSetHandler(1, PushAndClear);
  qInCmdSetHandler(2, Handle);
  qInCmdSetHandler(4, Handle);

  // A opens a panel whose map has only D: B, in the same poll, finds no callback any more.
  Press(kA);
  Press(kB);
  qInPoll(1);
  EXPECT_EQ(g_commands, std::vector<int32>{1});
  EXPECT_EQ(qInCmdMapDepth(), 1);

  // D closes it: W, in the same poll, already finds the base map's callback.
  Press(kD);
  Press(kW);
  qInPoll(1);
  EXPECT_EQ(g_commands, (std::vector<int32>{1, 3, 4}));
  EXPECT_EQ(qInCmdMapDepth(), 0);
}

TEST_F(CmdMapTest, BindingsSurviveARestartThroughTheSetting) {
  qInCmdDefine(1, "fire", kA, 0, 0, 1);
  ASSERT_EQ(qCfgLoadAll(), 0);  // nothing stored yet
  qInCmdSetKey(kB, 1);          // the player's choice
  ASSERT_EQ(qCfgSaveAll(), 1);

  Restart(8);
  qInCmdDefine(1, "fire", kA, 0, 0, 1);  // the defaults, then what is stored
  ASSERT_EQ(qCfgLoadAll(), 1);
  qInCmdMapRebuild();
  EXPECT_EQ(qInCmdGetKey(1), kB);
  EXPECT_EQ(qInCmdFromKey(kB), 1);
  EXPECT_EQ(qInCmdFromKey(kA), 0);
  g_commands.clear();
  qInCmdSetHandler(1, Handle);
  Press(kB);
  qInPoll(1);
  EXPECT_EQ(g_commands, std::vector<int32>{1});

  // A map of another size ignores what is stored and keeps its defaults.
  Restart(9);
  qInCmdDefine(1, "fire", kA, 0, 0, 1);
  qCfgLoadAll();
  qInCmdMapRebuild();
  EXPECT_EQ(qInCmdGetKey(1), kA);
}

TEST_F(CmdMapTest, ASecondCreateOfAnotherSizeIsRefused) {
  qInCmdDefine(1, "fire", kA, 0, 0, 0);
  EXPECT_EQ(qInCmdMapCreate(12), 0);
  EXPECT_TRUE(Reported("the CmdMap setting holds 32 bytes, 12 commands need 48"));
  EXPECT_EQ(qInCmdMapGetCurrent(), nullptr);
  EXPECT_EQ(qCfgFind("CmdMap")->size, 32);
  qInCmdSetKey(kA, 1);  // no map: nothing happens
  EXPECT_EQ(qInCmdGetState(1), 0u);
  ASSERT_EQ(qInCmdMapCreate(8), 1);  // the same size again: a fresh, unbound map
  EXPECT_EQ(qInCmdGetKey(1), 0);
  EXPECT_EQ(qInCmdMapCreate(0), 0);
}

TEST_F(CmdMapTest, StoredKeyCodesPastTheKeyTableCountAsUnbound) {
  // What a damaged settings file could hold: every field at its largest.
  std::vector<u8> damaged(8 * 4, 0xFF);
  std::memcpy(qCfgBlock(qCfgFind("CmdMap")), damaged.data(), damaged.size());
  qInCmdMapRebuild();
  for (int32 command = 1; command < 8; ++command) {
    EXPECT_EQ(qInCmdGetKey(command), 0);
    EXPECT_EQ(qInCmdGetKey2(command), 0);
    EXPECT_EQ(qInCmdGetJoyButton(command), 15);
    EXPECT_EQ(qInCmdSetHandler(command, Handle), 0);
  }
  EXPECT_EQ(qInCmdFromKey(0x7FF), 0);
  EXPECT_EQ(qInCmdFromMouseButton(3), 7);
  script.MouseButton(0, 3, true).JoyButton(0, 10, true);
  qInPoll(1);
  EXPECT_EQ(qInCmdGetState(7), 1u);  // the middle button; button 15 has no state
}

}  // namespace
