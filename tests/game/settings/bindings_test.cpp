// The bindings table through the real command map: the defaults after a reset, a reset over a
// player's own binding, the command sets the key-binding screen lists, and stored bindings
// that replace the defaults at start-up.
#include <gtest/gtest.h>

#include <string>

#include "game/bindings.h"
#include "tests/game/settings/settings_fixture.h"

namespace {

constexpr int32 kKeyB = 0x30, kKeyV = 0x2F, kKey1 = 0x02, kKeypad1 = 0x4F, kKeyG = 0x22;

using Bindings = ktest::SettingsTest;

const char* const kNoRules = "{ }";

TEST_F(Bindings, DefaultsAfterAReset) {
  ASSERT_TRUE(Start(kNoRules));
  // A binding of the player's, then the reset.
  qInCmdSetKey(kKey1, 12);
  qInCmdSetMouseButton(1, 4);
  DefineCommands();
  EXPECT_EQ(qInCmdGetKey(11), 0);
  EXPECT_EQ(qInCmdGetKey2(11), 0);
  EXPECT_EQ(qInCmdGetMouseButton(11), 1);
  EXPECT_EQ(qInCmdGetJoyButton(11), 1);
  EXPECT_EQ(qInCmdGetMouseButton(4), 0);
  EXPECT_EQ(qInCmdFromKey(kKey1), 15);
  EXPECT_EQ(qInCmdFromKey2(kKeypad1), 15);
  EXPECT_EQ(qInCmdGetKey(12), 0);
  EXPECT_EQ(qInCmdGetKey(35), 0x22D);   // Ctrl-X
  EXPECT_EQ(qInCmdGetKey(36), 0x418);   // Shift-O
  EXPECT_EQ(qInCmdGetJoyButton(7), 6);
  for (int32 unused : {0, 14, 41, 46}) {
    EXPECT_EQ(CmdGetNameTextNumber(unused), 0) << unused;
    EXPECT_EQ(CmdGetNameText(unused), nullptr);
  }
}

TEST_F(Bindings, AResetGivesTakenKeysBack) {
  ASSERT_TRUE(Start(kNoRules));
  qInCmdSetKey(kKeyV, 9);
  EXPECT_EQ(qInCmdFromKey(kKeyV), 9);
  EXPECT_EQ(qInCmdGetKey(30), 0);
  DefineCommands();
  qInCmdMapRebuild();
  EXPECT_EQ(qInCmdFromKey(kKeyV), 30);
  EXPECT_EQ(qInCmdFromKey(kKeyB), 9);
}

TEST_F(Bindings, TheSetsTheKeyBindingScreenLists) {
  ASSERT_TRUE(Start(kNoRules));
  ASSERT_EQ(CmdSetCount(), 5);
  const int32 counts[] = {15, 12, 4, 3, 7};
  const char* names[] = {"Driving", "Weapons", "View", "Mission", "Game"};
  for (int32 s = 0; s < 5; ++s) {
    EXPECT_EQ(CmdSetGetCommandCount(s), counts[s]) << s;
    EXPECT_STREQ(CmdSetGetName(s), names[s]);
    for (int32 i = 0; i < CmdSetGetCommandCount(s); ++i) {
      EXPECT_NE(CmdSetGetCommand(s, i), 36);
      EXPECT_NE(CmdSetGetCommand(s, i), 31);
    }
  }
  EXPECT_EQ(CmdSetGetCommand(0, 0), 4);
  EXPECT_EQ(CmdSetGetCommand(4, 6), 35);
  EXPECT_EQ(CmdSetGetCommand(5, 0), 0);
  EXPECT_STREQ(CmdSetGetName(-1), "");
  EXPECT_STREQ(CmdGetNameText(4), "Forward");
  EXPECT_STREQ(CmdGetDescriptionText(4), "Drives forwards.");
  char name[QIN_CMD_NAME];
  qInCmdGetName(31, name, sizeof name);
  EXPECT_STREQ(name, "Free view");
  EXPECT_EQ(qInCmdFromKey(kKeyG), 31);
  // Saving the settings frees the sets.
  SaveGameSettings();
  EXPECT_EQ(CmdSetCount(), 0);
}

TEST_F(Bindings, StoredBindingsReplaceTheDefaults) {
  ASSERT_TRUE(Start(kNoRules));
  qInCmdSetKey(kKeyV, 9);
  ASSERT_EQ(SaveGameSettings(), 1);
  Stop();
  ASSERT_TRUE(Start(kNoRules));
  EXPECT_EQ(qInCmdFromKey(kKeyV), 9);
  EXPECT_EQ(qInCmdGetKey(30), 0);
}

}  // namespace
