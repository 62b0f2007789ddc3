// Input start and stop, suspension by the window's activation, the order of the poll, and the
// report of device errors by name.

#include <string>
#include <vector>

#include "input_fixture.h"

namespace {

using namespace qintest;

TEST_F(InputTest, StartsOnceStopsOnceAndStartsAgain) {
  EXPECT_EQ(qInShutdown(), 1);
  Start();
  EXPECT_EQ(qInIsStarted(), 1);
  EXPECT_EQ(qInInit(nullptr, nullptr), 1);
  EXPECT_EQ(qInKbdIsAvailable(), 1);
  EXPECT_EQ(qInMouseIsAvailable(), 1);
  EXPECT_EQ(qInShutdown(), 0);
  EXPECT_EQ(qInShutdown(), 1);
  EXPECT_EQ(qInKbdIsAvailable(), 0);
  Start();
  Press(kA);
  qInPoll(0);
  EXPECT_EQ(qInKbdGetKeyState(kA), 1u);
}

TEST_F(InputTest, ADeviceLayerThatCannotOpenLeavesInputStopped) {
  script.FailOpen(plat::kInErrGeneric);
  EXPECT_EQ(qInInit(nullptr, nullptr), -1);
  EXPECT_TRUE(Reported("DirectInput Error [DIERR_GENERIC]"));
  EXPECT_EQ(qInIsStarted(), 0);
  qInPoll(1);
  qInActivate();
  EXPECT_EQ(qInKbdGetKeyPress(), 0);
  EXPECT_EQ(qInShutdown(), 1);
}

TEST_F(InputTest, DeactivationSuspendsAndActivationFlushesOnlyWhatWasSuspended) {
  script.AttachJoystick(plat::InputScript::Joystick{});
  Start();
  qInJoyEnable();
  // Active all along: activation flushes nothing.
  Press(kA);
  qInPoll(0);
  qInActivate();
  EXPECT_EQ(qInKbdGetKeyState(kA), 1u);

  qInDeactivate();
  Press(kB);
  script.JoyButton(0, 1, true).MouseButton(0, 1, true);
  qInPoll(0);  // nothing is polled while suspended
  EXPECT_EQ(qInKbdGetKeyState(kB), 0u);
  EXPECT_EQ(qInJoyButtonState(1), 0);
  EXPECT_EQ(qInMouseGetState()->left, 0);
  qInActivate();
  qInPoll(0);
  EXPECT_EQ(qInKbdGetKeyState(kB), 0u);   // flushed with the keyboard
  EXPECT_EQ(qInKbdGetKeyState(kA), 0u);   // the flush set every state up
  EXPECT_EQ(qInJoyButtonState(1), 1);     // a joystick flush makes a held button new
  EXPECT_EQ(qInMouseGetState()->left, 0);  // the mouse was let go while inactive
}

std::vector<std::string> g_order;
void MouseCommand(int32) { g_order.push_back("mouse"); }
void JoyCommand(int32) { g_order.push_back("joystick"); }
void KeyCommand(int32) { g_order.push_back("keyboard"); }

TEST_F(InputTest, ThePollReadsMouseThenJoystickThenKeyboardAndRunsHandlersOnlyWhenAsked) {
  script.AttachJoystick(plat::InputScript::Joystick{});
  Start();
  qInJoyEnable();
  ASSERT_EQ(qInCmdMapCreate(4), 1);
  // Handlers need a key; the buttons share the command of that key.
  qInCmdDefine(1, "mouse", kQ, 0, 0, 1);
  qInCmdDefine(2, "joystick", kW, 0, 4, 0);
  qInCmdDefine(3, "keyboard", kA, 0, 0, 0);
  qInCmdSetHandler(1, MouseCommand);
  qInCmdSetHandler(2, JoyCommand);
  qInCmdSetHandler(3, KeyCommand);
  g_order.clear();
  Press(kA);
  script.JoyButton(0, 4, true).MouseButton(0, 1, true);
  qInPoll(1);
  EXPECT_EQ(g_order, (std::vector<std::string>{"mouse", "joystick", "keyboard"}));

  Release(kA);
  script.JoyButton(0, 4, false).MouseButton(0, 1, false);
  qInPoll(1);
  g_order.clear();
  Press(kA);
  script.JoyButton(0, 4, true).MouseButton(0, 1, true);
  qInPoll(0);
  EXPECT_TRUE(g_order.empty());
}

TEST(InputErrors, ResultsAreReportedByName) {
  const struct {
    int32 result;
    const char* text;
  } cases[] = {
      {plat::kInErrInputLost, "DirectInput Error [DIERR_INPUTLOST]\n"},
      {plat::kInErrNotAcquired, "DirectInput Error [DIERR_NOTACQUIRED]\n"},
      {plat::kInErrAlreadyInitialized, "DirectInput Error [DIERR_ALREADYINITIALIZED]\n"},
      {plat::kInErrBetaVersion, "DirectInput Error [DIERR_BETADIRECTINPUTVERSION]\n"},
      {plat::kInFalse, "DirectInput Error [Unknown Error]\n"},
      {12345, "DirectInput Error [Unknown Error]\n"},
  };
  qErrSetSink(Collect);
  for (const auto& c : cases) {
    Reports().clear();
    EXPECT_EQ(qInReportError(c.result, "here.cpp", 7), 0);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], c.text);
  }
  Reports().clear();
  EXPECT_EQ(qInReportError(0, "here.cpp", 7), 1);
  EXPECT_TRUE(Reports().empty());
  qErrSetSink(nullptr);
}

}  // namespace
