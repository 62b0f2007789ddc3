// The game start and the session's settings: a start during play, one for a world the install
// lacks, the host's own start, the host's session rewritten, a newcomer between games and the
// settings a joiner refuses.
#include <gtest/gtest.h>

#include "tests/game/net/net_match_fixture.h"

namespace nettest {
namespace {

// The order here is world, kills, minutes, options, while NetSendGameStart takes world, options,
// minutes, kills. All are integers, so swapped values would still compile.
NetMsg Start(int16 world, int16 kills, int32 minutes, int32 options) {
  NetMsg m{};
  m.type = NETMSG_GAME_START;
  m.start = NetGameStartMsg{world, kills, minutes, options};
  return m;
}

NetSessionRequest Session() {
  NetSessionRequest r{};
  qNetGetSessionSettings(&r);
  return r;
}

TEST_F(NetMatch, AGameStartDuringPlayEndsTheGameAndLoadsTheNext) {
  JoinPeer(false, 10);
  // Both options start off, so the two ones checked below can only come from the message, whose
  // options value 3 sets maps (1) and name tags (2).
  NetSetGameOptions(0);
  Arrive(Start(3, 5, 2, 3));
  EXPECT_EQ(g_next, (std::vector<NetNextState>{NET_NEXT_INTRO}));
  EXPECT_EQ(NetPlayerList(), nullptr) << "the records are dropped";
  EXPECT_EQ(CMission::GetMissionNumber(), 9);
  // The message gives minutes and the mission keeps seconds: 2 becomes 120.
  EXPECT_FLOAT_EQ(CMission::State().timeLimit, 120.0f);
  EXPECT_EQ(CMission::State().killLimit, 5);
  EXPECT_EQ(NetMapsAllowed(), 1);
  EXPECT_EQ(NetNameTagsOn(), 1);
  // The match's handlers are gone; another start is still heard.
  NetLogReset();
  Arrive(Scores({{peer.Id(), 4, 0}}));
  EXPECT_EQ(NetLogCountIn(NETMSG_SCORES), 0);
  // No handlers were registered again in between, so this shows that the start's own handler
  // survived the end of the game.
  Arrive(Start(1, 9, 10, 0));
  EXPECT_EQ(g_next.size(), 2u);
  EXPECT_EQ(CMission::GetMissionNumber(), 7);
}

TEST_F(NetMatch, AStartForAWorldTheInstallLacksChangesNothing) {
  JoinPeer(false, 10);
  // Tags on and maps off is the opposite of what the refused start asks for with options 1, so
  // taking even its options would show.
  NetSetGameOptions(2);
  Arrive(Start(2, 5, 2, 1));
  EXPECT_TRUE(g_next.empty());
  EXPECT_EQ(NetMsgRefusedCount(NETMSG_GAME_START), 1);
  EXPECT_EQ(NetPlayerCount(), 2);
  EXPECT_EQ(CMission::GetMissionNumber(), 7);
  EXPECT_EQ(CMission::State().killLimit, 10);
  EXPECT_EQ(NetMapsAllowed(), 0);
  EXPECT_EQ(NetNameTagsOn(), 1);
  Arrive(Kill(peer.Id()));
  EXPECT_EQ(NetLogCountIn(NETMSG_KILL), 1) << "the game goes on";
}

TEST_F(NetMatch, TheHostsOwnStartGoesToOthersAndAJoinersStartRewritesTheSession) {
  HostWithPeer(false, 10);
  NetSendGameStart(3, 1, 5, 7);
  const std::vector<NetMsg> starts = peer.Drain().OfType(NETMSG_GAME_START);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].start.world, 3);
  EXPECT_EQ(starts[0].start.options, 1);
  EXPECT_EQ(starts[0].start.timeLimit, 5);
  EXPECT_EQ(starts[0].start.killLimit, 7);
  // Gives the host's own start a chance to come back; it must neither set a next state nor drop
  // the records.
  qNetReceive(-1);
  EXPECT_TRUE(g_next.empty()) << "the sender sets its own machine up";
  EXPECT_EQ(NetPlayerCount(), 2);

  // The same kind of message from the peer does take effect, and the host rewrites its session
  // from it: world, options, minutes and kills go into user1 to user4. The player limit and the
  // name stay.
  Arrive(Start(3, 6, 4, 2));
  EXPECT_EQ(g_next, (std::vector<NetNextState>{NET_NEXT_INTRO}));
  const NetSessionRequest s = Session();
  EXPECT_EQ(s.user1, 3);
  EXPECT_EQ(s.user2, 2);
  EXPECT_EQ(s.user3, 4);
  EXPECT_EQ(s.user4, 6);
  EXPECT_EQ(s.maxPlayers, 4);
  EXPECT_STREQ(s.name, "Test Arena");
}

TEST_F(NetMatch, ANewcomerBetweenGamesWaitsForTheNextStart) {
  ASSERT_TRUE(peer.Host("host", 4, NET_SESSION_BETWEEN_GAMES));
  ASSERT_NE(NetGameJoin(hub_, "late"), 0);
  NetSessionRequest session{};
  // Minutes and kills stay 0 here, which is accepted between games because the next start brings
  // its own limits.
  session.user1 = NET_SESSION_BETWEEN_GAMES;
  session.user2 = 2;
  int32 mission = 0, between = 0;
  ASSERT_EQ(NetApplySessionSettings(session, &mission, &between), 1);
  EXPECT_EQ(mission, 7);
  EXPECT_EQ(between, 1);
  EXPECT_EQ(NetNameTagsOn(), 1);
  Arrive(Start(1, 8, 3, 0));
  EXPECT_EQ(g_next, (std::vector<NetNextState>{NET_NEXT_INTRO}));
  EXPECT_EQ(CMission::State().killLimit, 8);
}

// The cases sit on the edges: 511 kills are taken and 512 refused, options run from 0 to 3, and
// zero minutes or kills are refused for worlds 1 to 3 but accepted with 256.
TEST_F(NetMatch, AJoinerTakesOnlySettingsItCanPlay) {
  struct Case {
    int32 world, options, minutes, kills;
    int32 taken, mission;
  } cases[] = {
      {3, 1, 10, 20, 1, 9},   {1, 0, 1, 511, 1, 7},  {256, 3, 0, 0, 1, 7},
      {2, 0, 10, 10, 0, 0},   {8, 0, 10, 10, 0, 0},  {1, 4, 10, 10, 0, 0},
      {1, -1, 10, 10, 0, 0},  {1, 0, 0, 10, 0, 0},   {1, 0, 10, 0, 0, 0},
      {1, 0, 10, 512, 0, 0},  {300, 8, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    NetSetGameOptions(0);
    // A known kill limit of 1, which no accepted case uses, so a refusal that still wrote its
    // limits would be noticed.
    CMission::SetNetLimits(1.0f, 1);
    NetSessionRequest s{};
    s.user1 = c.world;
    s.user2 = c.options;
    s.user3 = c.minutes;
    s.user4 = c.kills;
    int32 mission = 0, between = 0;
    EXPECT_EQ(NetApplySessionSettings(s, &mission, &between), c.taken) << c.world << " " << c.options;
    EXPECT_EQ(mission, c.mission) << c.world;
    EXPECT_EQ(CMission::State().killLimit, c.taken ? c.kills : 1) << "a refusal takes nothing";
    EXPECT_EQ(NetMapsAllowed(), c.taken ? (c.options & 1) : 0);
  }
}

}  // namespace
}  // namespace nettest
