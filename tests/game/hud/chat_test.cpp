// The chat entry on the scripted keyboard: network games only, 31 characters, the keys taken and
// given back, an empty line that only closes the banner, the line's cut; the kill line.
#include <string>

#include "game/net_players.h"
#include "platform/input/script.h"
#include "qWeapon/qweapon.h"
#include "tests/game/hud/hud_fixture.h"

namespace hudtest {
namespace {

constexpr int32 kA = 0x1E, kEnter = 0x1C, kBackspace = 0x0E;

class Chat : public HudTest {
 protected:
  void SetUp() override {
    Start();
    HudShow();
    HudShowMessageLines();
    ASSERT_EQ(qInInit(nullptr, nullptr), 0);
  }
  void TearDown() override {
    HudDestroy();
    qInShutdown();
    HudTest::TearDown();
  }
  void Type(int32 scan) {
    script.Key(0, uint32_t(scan), true);
    qInPoll(1);
    script.Key(0, uint32_t(scan), false);
    qInPoll(1);
  }
  plat::InputScript script;
};

TEST_F(Chat, OutsideANetworkGameNothingHappens) {
  CfgSetNetwork(0);
  HudBeginChatEntry();
  EXPECT_EQ(S().chatTyping, 0);
  EXPECT_EQ(S().bannerState, 0);
  EXPECT_EQ(qInCmdMapDepth(), 0);
}

TEST_F(Chat, TypedKeysFillTheBannerUpTo31Characters) {
  CfgSetNetwork(1);
  HudBeginChatEntry();
  ASSERT_EQ(S().chatTyping, 1);
  EXPECT_EQ(qInCmdMapDepth(), 1);  // a copy of the map holds the keys' commands
  EXPECT_EQ(S().bannerState, 1);
  EXPECT_STREQ(S().title.text, "Message");
  for (int i = 0; i < 40; ++i) Type(kA);
  EXPECT_EQ(std::string(S().chatBuffer.GetText()), std::string(31, 'a'));
  EXPECT_EQ(std::string(S().text.text), std::string(31, 'a'));
  Type(kBackspace);
  EXPECT_EQ(std::string(S().text.text), std::string(30, 'a'));
  HudBeginChatEntry();  // already typing: nothing more is pushed
  EXPECT_EQ(qInCmdMapDepth(), 1);
  Type(kEnter);
  EXPECT_EQ(S().chatTyping, 0);
  EXPECT_EQ(qInCmdMapDepth(), 0);  // the map's own keys are back
  EXPECT_EQ(S().bannerState, 3);
  // The line is posted on the lower group (no player record yet: no name before the colon).
  EXPECT_EQ(std::string(S().chat.lines[0].text), ":" + std::string(30, 'a'));
  Type(kA);  // typing ended: the key is the map's again
  EXPECT_EQ(std::string(S().chatBuffer.GetText()), std::string(30, 'a'));
}

TEST_F(Chat, AnEmptyLineOnlyClosesTheBanner) {
  CfgSetNetwork(1);
  HudBeginChatEntry();
  Frames(1.0f);
  ASSERT_EQ(S().bannerState, 2);
  Type(kEnter);
  EXPECT_EQ(S().chatTyping, 0);
  EXPECT_EQ(S().bannerState, 3);
  EXPECT_FALSE(S().chat.lines[0].IsShown());
  EXPECT_EQ(qInCmdMapDepth(), 0);
}

TEST_F(Chat, LinesAreCutAt80Characters) {
  char line[hud::kChatLine + 1];
  const std::string name(63, 'n');
  hud::ChatLine(name.c_str(), std::string(31, 't').c_str(), line);
  EXPECT_EQ(std::string(line), name + ":" + std::string(16, 't'));
  hud::ChatLine("Ann", "hi", line);
  EXPECT_STREQ(line, "Ann:hi");
}

TEST_F(Chat, KillLines) {
  CNetPlayer killer, victim;
  std::snprintf(killer.name, sizeof killer.name, "Ann");
  std::snprintf(victim.name, sizeof victim.name, "Bo");
  HudShowKillLine(&killer, nullptr, &victim);
  EXPECT_STREQ(S().messages.lines[0].text, "Ann took out Bo");
  WeaponDef weapon{};
  HudShowKillLine(&killer, &weapon, &victim);  // a weapon without a verb
  EXPECT_STREQ(S().messages.lines[0].text, "Ann  Bo");
  std::snprintf(weapon.killVerb, sizeof weapon.killVerb, "flattened");
  HudShowKillLine(&killer, &weapon, &victim);
  EXPECT_STREQ(S().messages.lines[0].text, "Ann flattened Bo");
  std::snprintf(killer.name, sizeof killer.name, "%s", std::string(63, 'k').c_str());
  std::snprintf(victim.name, sizeof victim.name, "%s", std::string(63, 'v').c_str());
  HudShowKillLine(&killer, nullptr, &victim);
  EXPECT_EQ(std::string(S().messages.lines[0].text), std::string(63, 'k') + " took out " + std::string(6, 'v'));
  // A group that is not shown drops its lines.
  HudHideMessageLines();
  HudPostMessage("dropped", 1.0f);
  HudPostChatLine("dropped", 1.0f);
  EXPECT_FALSE(S().messages.lines[0].IsShown());
  EXPECT_FALSE(S().chat.lines[0].IsShown());
}

}  // namespace
}  // namespace hudtest
