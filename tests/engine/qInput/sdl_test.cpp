// The SDL back end under the offscreen video driver: SDL events pushed ahead of the desktop
// event pump reach the keyboard as classic scan codes, the mouse as motion and buttons, and a
// virtual joystick is read like a real one.

#include <gtest/gtest.h>

#include <string>

#include "platform/events/events.h"
#include "platform/input/input.h"
#include "qInput/qinput.h"

namespace {

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::EvCurrentBackend();  // the desktop pump, which starts SDL's video
    ASSERT_EQ(qInInit(nullptr, nullptr), 0);
  }
  void TearDown() override {
    qInShutdown();
    plat::InSdlJoyDetach();
    plat::EvShutdown();
  }
  // What a frame's message loop does before input is polled.
  static void Pump() {
    for (int i = 0; i < 4; ++i) plat::EvPeek(nullptr);
  }
};

TEST_F(SdlInputTest, EveryNamedKeyReachesTheKeyboardAsItsScanCode) {
  char name[40];
  int pushed = 0;
  for (int32 scan = 1; scan < 256; ++scan) {
    if (qInKeyGetName(scan, name, sizeof name)[0] == '\0') continue;
    const bool known = plat::InSdlPushKey(static_cast<uint32_t>(scan), true);
    // Only two keys of old Japanese layouts have no SDL counterpart.
    if (!known) {
      EXPECT_TRUE(scan == 0x96 || scan == 0x97) << std::hex << scan;
      continue;
    }
    ASSERT_TRUE(plat::InSdlPushKey(static_cast<uint32_t>(scan), false));
    ++pushed;
    Pump();
    const bool modifier = scan == 0x1D || scan == 0x9D || scan == 0x2A || scan == 0x36 || scan == 0x38 || scan == 0xB8;
    EXPECT_EQ(qInKbdGetKeyPress(), modifier ? 0 : scan) << name;
    EXPECT_EQ(qInKbdGetKeyPress(), 0) << name;  // its release
  }
  EXPECT_EQ(pushed, 118);
}

TEST_F(SdlInputTest, KeysPushedBySdlNameFoldWithTheirModifiers) {
  const struct {
    const char* name;
    int32 code;
  } keys[] = {{"A", 0x1E},        {"Escape", 0x01},   {"Keypad Enter", 0x9C}, {"Up", 0xC8},
              {"PageDown", 0xD1}, {"F12", 0x58},      {"Keypad /", 0xB5},     {"Left GUI", 0xDB},
              {"Backspace", 0x0E}, {"Keypad 7", 0x47}};
  for (const auto& k : keys) {
    ASSERT_TRUE(plat::InSdlPushKeyName(k.name, true)) << k.name;
    ASSERT_TRUE(plat::InSdlPushKeyName(k.name, false));
    Pump();
    EXPECT_EQ(qInKbdGetKeyPress(), k.code) << k.name;
    EXPECT_EQ(qInKbdGetKeyPress(), 0);
  }
  ASSERT_TRUE(plat::InSdlPushKeyName("Right Ctrl", true));
  ASSERT_TRUE(plat::InSdlPushKeyName("B", true));
  Pump();
  qInPoll(0);
  EXPECT_EQ(qInKbdGetKeyState(QIN_KEY_CTRL | 0x30), 1u);
  EXPECT_FALSE(plat::InSdlPushKeyName("No Such Key", true));
}

TEST_F(SdlInputTest, PushedMouseMotionAndButtonsReachTheMouse) {
  ASSERT_TRUE(plat::InSdlPushMouseMotion(10, -5));
  ASSERT_TRUE(plat::InSdlPushMouseMotion(90, 0));
  ASSERT_TRUE(plat::InSdlPushMouseButton(1, true));
  Pump();
  qInPoll(0);
  EXPECT_EQ(qInMouseGetState()->dx, 129);
  EXPECT_EQ(qInMouseGetState()->dy, -6);
  EXPECT_EQ(qInMouseGetState()->left, 1);
  ASSERT_TRUE(plat::InSdlPushMouseButton(1, false));
  ASSERT_TRUE(plat::InSdlPushMouseButton(3, true));
  Pump();
  qInPoll(0);
  EXPECT_EQ(qInMouseGetState()->left, 4);
  EXPECT_EQ(qInMouseGetState()->middle, 1);
  EXPECT_FALSE(plat::InSdlPushMouseButton(4, true));
}

TEST_F(SdlInputTest, AVirtualJoystickIsReadLikeARealOne) {
  qInShutdown();
  ASSERT_TRUE(plat::InSdlJoyAttach(4, 10, 1));
  ASSERT_EQ(qInInit(nullptr, nullptr), 0);
  ASSERT_EQ(qInJoyIsAvailable(), 1);
  EXPECT_EQ(qInJoyGetAxisCount(), 4);
  EXPECT_EQ(qInJoyHasForceFeedback(), 0);  // SDL's virtual joysticks have no haptic device
  ASSERT_EQ(qInJoyEnable(), 1);
  ASSERT_TRUE(plat::InSdlJoySetAxis(0, 32767));
  ASSERT_TRUE(plat::InSdlJoySetAxis(3, -32768));
  ASSERT_TRUE(plat::InSdlJoySetButton(0, true));
  ASSERT_TRUE(plat::InSdlJoySetHat(0, 9000));
  Pump();
  qInPoll(0);
  const qInJoyState* s = qInJoyGetState();
  EXPECT_EQ(s->lX, 1000);
  EXPECT_EQ(s->lRz, -1000);
  EXPECT_EQ(s->lY, 0);
  EXPECT_EQ(s->rgdwPOV[0], 9000u);
  EXPECT_EQ(qInJoyButtonState(1), 1);

  plat::InSdlJoyDetach();  // unplugged: reads fail until it is back
  EXPECT_EQ(qInJoyPoll(0), nullptr);
}

}  // namespace
