// The match: kills and the score table, the kill game's clock, the race from its start request
// to its end, laps, chat; the game under test as host and as joiner.
#include <gtest/gtest.h>

#include "tests/game/net/net_match_fixture.h"

namespace nettest {
namespace {

// Runs the match rules with the game hosting or joined to a scripted peer, and checks what it
// counts, posts on screen and sends. HostWithPeer or JoinPeer comes first and empties the peer's
// inbox and the posted lines, so later counts hold just what the test caused. Messages then come
// in through Arrive, while Step runs the timed side of the match; both return what reached the
// peer. The tests set qFrameClock and the HUD timer by hand. Posted lines and g_next pile up until
// cleared, which is how a test shows that something happens once.
TEST_F(NetMatch, TheHostCountsKillsAndSelfKillsNeverGoBelowZero) {
  HostWithPeer(false, 10);
  CNetPlayer* self = NetPlayerList();
  CNetPlayer* other = Record(peer);
  const std::string verb = Text(595);

  NetPeer::Inbox in = Arrive(Kill(peer.Id()));  // the peer killed itself at 0
  // A self-kill takes one kill away, as the host's own death further down shows (1 to 0), so this
  // is the floor at work; the table sent back proves the message was handled.
  EXPECT_EQ(other->kills, 0);
  ASSERT_EQ(in.OfType(NETMSG_SCORES).size(), 1u);
  EXPECT_EQ(Posted(), (std::vector<std::string>{"peer " + verb + " peer"})) << "weapon 0: no weapon's verb";

  in = Arrive(Kill(self->id));  // the host killed the peer
  EXPECT_EQ(self->kills, 1);
  const std::vector<NetMsg> tables = in.OfType(NETMSG_SCORES);
  ASSERT_EQ(tables.size(), 1u);
  const NetScoresMsg& t = tables[0].scores;
  ASSERT_EQ(t.count, 2);
  EXPECT_EQ(t.entries[0].id, self->id) << "the host's own entry first";
  EXPECT_EQ(t.entries[0].kills, 1);
  EXPECT_EQ(t.entries[1].id, peer.Id());
  EXPECT_EQ(t.entries[1].kills, 0);

  // With no killer the message names the sender itself, so it counts as a self-kill: 1 - 1 = 0.
  NetSendKill(nullptr, 0);  // the host's own death without a killer
  EXPECT_EQ(self->kills, 0);
  in = peer.Drain();
  ASSERT_EQ(in.OfType(NETMSG_KILL).size(), 1u);
  EXPECT_EQ(in.OfType(NETMSG_KILL)[0].kill.killer, self->id);
  EXPECT_EQ(in.OfType(NETMSG_SCORES).back().scores.entries[0].kills, 0);
  EXPECT_TRUE(g_next.empty());
}

// A joiner reports its own death and posts the line at once, but leaves the counts alone until the
// host's table arrives.
TEST_F(NetMatch, AJoinersKillChangesScoresOnlyWithTheHostsTable) {
  JoinPeer(false, 10);
  CNetPlayer* host = Record(peer);
  NetSendKill(host->vehicle, 0);
  const NetPeer::Inbox in = peer.Drain();
  ASSERT_EQ(in.OfType(NETMSG_KILL).size(), 1u);
  EXPECT_EQ(in.OfType(NETMSG_KILL)[0].sender, qNetGetPlayerId());
  EXPECT_EQ(in.OfType(NETMSG_KILL)[0].kill.killer, peer.Id());
  EXPECT_EQ(Posted().size(), 1u) << "the kill line shows at once";
  EXPECT_EQ(host->kills, 0);
  // The third row names an id that neither player has; the two known rows must still be applied.
  Arrive(Scores({{peer.Id(), 1, 0}, {qNetGetPlayerId(), 0, 0}, {4242, 7, 0}}));
  EXPECT_EQ(host->kills, 1);
  EXPECT_EQ(NetPlayerList()->kills, 0);
}

TEST_F(NetMatch, TheKillLimitEndsTheGameEverywhere) {
  HostWithPeer(false, 2);
  Arrive(Kill(NetPlayerList()->id));
  EXPECT_TRUE(g_next.empty());
  // The limit is 2: the first kill left the count at 1 and requested nothing, this one reaches 2
  // and ends the game.
  const NetPeer::Inbox in = Arrive(Kill(NetPlayerList()->id));
  ASSERT_EQ(in.OfType(NETMSG_HOST_CLOCK).size(), 1u);
  EXPECT_NE(in.OfType(NETMSG_HOST_CLOCK)[0].clock.flags & NETCLOCK_GAME_OVER, 0);
  EXPECT_EQ(g_next, (std::vector<NetNextState>{NET_NEXT_BETWEEN_GAMES}));
  EXPECT_EQ(Posted().back(), Text(NET_TEXT_GAME_OVER));
  Arrive(Kill(NetPlayerList()->id));
  EXPECT_EQ(g_next.size(), 1u) << "the end comes once";
}

TEST_F(NetMatch, TheKillGameClockWarnsEndsAndResynchronises) {
  HostWithPeer(false, 10);
  // A broadcast every 30 s of game time: the newcomer's catch-up at 1 s put the next at 31 s.
  HudTimerSetTimeAndRate(500.0f, -1.0f);
  EXPECT_TRUE(Step().OfType(NETMSG_HOST_CLOCK).empty());
  qFrameClock.gameTime = 31.5f;
  std::vector<NetMsg> clocks = Step().OfType(NETMSG_HOST_CLOCK);
  ASSERT_EQ(clocks.size(), 1u);
  EXPECT_FLOAT_EQ(clocks[0].clock.clock, 500.0f);
  EXPECT_EQ(clocks[0].clock.flags, NETCLOCK_COUNTING_DOWN);
  // Counted from the broadcast at 31.5 s, the next is due at 61.5 s, so 61.0 is early and 61.6 is
  // past it.
  qFrameClock.gameTime = 61.0f;
  EXPECT_TRUE(Step().OfType(NETMSG_HOST_CLOCK).empty());
  qFrameClock.gameTime = 61.6f;
  EXPECT_EQ(Step().OfType(NETMSG_HOST_CLOCK).size(), 1u);
  EXPECT_EQ(SessionWorld(), 1);

  // The timer crosses both thresholds in one step: the warning and the end go out together.
  HudTimerSetTimeAndRate(0.01f, -1.0f);
  clocks = Step().OfType(NETMSG_HOST_CLOCK);
  // The flags describe the whole state, not the latest event, so the second message repeats the
  // one-minute flag beside the game-over flag.
  EXPECT_EQ(Flags(clocks), (std::vector<int16>{NETCLOCK_COUNTING_DOWN | NETCLOCK_ONE_MINUTE,
                                               NETCLOCK_COUNTING_DOWN | NETCLOCK_ONE_MINUTE | NETCLOCK_GAME_OVER}));
  EXPECT_EQ(SessionWorld(), NET_SESSION_BETWEEN_GAMES);
  EXPECT_EQ(Posted(), (std::vector<std::string>{Text(NET_TEXT_ONE_MINUTE), Text(NET_TEXT_GAME_OVER)}));
  EXPECT_EQ(g_next, (std::vector<NetNextState>{NET_NEXT_BETWEEN_GAMES}));
  EXPECT_TRUE(Step().OfType(NETMSG_HOST_CLOCK).empty());
}

// Walks one race through its phases in order: waiting, countdown, open gate, final lap, lap limit,
// end. Each phase starts from the state the one before it left, so the steps cannot be reordered.
TEST_F(NetMatch, ARaceRunsFromTheStartRequestToTheLapLimit) {
  HostWithPeer(true, 2);
  EXPECT_FLOAT_EQ(HudTimerGetTime(), 36000.0f);
  // Waiting: the host's hint once per beat of ten seconds.
  EXPECT_TRUE(Step().messages.empty());
  EXPECT_EQ(Posted(), (std::vector<std::string>{Text(NET_TEXT_RACE_START_HOST_B), Text(NET_TEXT_RACE_START_HOST_A)}));
  ClearPosted();
  // The game time has not moved, so this step falls in the same ten-second beat and posts no
  // second hint.
  Step();
  EXPECT_TRUE(Posted().empty());

  // The request sends nothing by itself; the next match step starts the countdown and tells the
  // peer.
  NetRequestRaceStart();
  std::vector<NetMsg> states = Step().OfType(NETMSG_MATCH_STATE);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_FLOAT_EQ(states[0].clock.clock, 10.0f);
  EXPECT_EQ(states[0].clock.flags, NETCLOCK_COUNTING_DOWN | NETCLOCK_COUNTDOWN);
  EXPECT_EQ(NetMatchClockState().countdownStarted, 1);
  EXPECT_TRUE(Step().OfType(NETMSG_MATCH_STATE).empty()) << "the countdown starts once";

  // Less than one 0.02 s frame is left, so the next step ends the countdown. Its message drops
  // both countdown flags and carries a clock of 0.
  HudTimerSetTimeAndRate(0.015f, -1.0f);
  states = Step().OfType(NETMSG_MATCH_STATE);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0].clock.flags, NETCLOCK_GATE_OPEN);
  EXPECT_FLOAT_EQ(states[0].clock.clock, 0.0f);
  EXPECT_EQ(NetMatchClockState().gateOpen, 1);
  EXPECT_EQ(NetMatchClockState().countingDown, 0);

  // Laps: one at a time, never back in time; the first into its last lap is announced once.
  HudTimerSetTimeAndRate(40.0f, 1.0f);
  // With a lap count of 2, one finished lap already puts the peer into its last one. The session
  // is marked as between games here, before the race ends.
  NetPeer::Inbox in = Arrive(Laps(1, 40.0f));
  EXPECT_EQ(Record(peer)->laps, 1);
  ASSERT_EQ(in.OfType(NETMSG_SCORES).size(), 1u);
  EXPECT_EQ(in.OfType(NETMSG_SCORES)[0].scores.entries[1].laps, 1);
  char line[128];
  qLocFormatText(line, sizeof line, NET_TEXT_FINAL_LAP, "peer");
  EXPECT_EQ(Posted(), (std::vector<std::string>{line}));
  EXPECT_EQ(SessionWorld(), NET_SESSION_BETWEEN_GAMES);
  // The peer stands at 1 lap and 40 s: 3 skips a lap, 2 at 39 s goes back in time, and 1 at 45 s
  // repeats a lap. Each is refused and leaves the record alone.
  for (const NetMsg& forged : {Laps(3, 60.0f), Laps(2, 39.0f), Laps(1, 45.0f)}) Arrive(forged);
  EXPECT_EQ(NetMsgRefusedCount(NETMSG_LAPS), 3);
  EXPECT_EQ(Record(peer)->laps, 1);

  local_->state->laps = 1;
  local_->state->raceTime = 41.0f;
  local_->NetSendLaps();  // the host's own lap is applied, not sent
  EXPECT_EQ(NetPlayerList()->laps, 1);
  in = peer.Drain();
  EXPECT_TRUE(in.OfType(NETMSG_LAPS).empty());
  EXPECT_EQ(Posted().size(), 1u) << "the final-lap line is posted once";

  in = Arrive(Laps(2, 80.0f));
  // Handling the peer's second lap raises only the lap-limit flag; the game-over flag and the
  // state request come with the next match step.
  states = in.OfType(NETMSG_MATCH_STATE);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0].clock.flags, NETCLOCK_GATE_OPEN | NETCLOCK_LAP_LIMIT) << "not everybody is through";
  EXPECT_TRUE(g_next.empty());
  states = Step().OfType(NETMSG_MATCH_STATE);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0].clock.flags, NETCLOCK_GATE_OPEN | NETCLOCK_LAP_LIMIT | NETCLOCK_GAME_OVER);
  EXPECT_EQ(g_next, (std::vector<NetNextState>{NET_NEXT_BETWEEN_GAMES}));
}

TEST_F(NetMatch, ARaceJoinerFollowsTheHostsMatchStates) {
  JoinPeer(true, 3);
  NetMatchStepAfterSend();
  EXPECT_EQ(Posted(), (std::vector<std::string>{Text(NET_TEXT_RACE_START_JOIN_B), Text(NET_TEXT_RACE_START_JOIN_A)}));
  Arrive(Clock(NETMSG_MATCH_STATE, 10.0f, NETCLOCK_COUNTING_DOWN | NETCLOCK_COUNTDOWN));
  EXPECT_EQ(NetMatchClockState().countdownStarted, 1);
  EXPECT_FLOAT_EQ(HudTimerGetTime(), 10.0f);
  Arrive(Clock(NETMSG_MATCH_STATE, 0.0f, NETCLOCK_GATE_OPEN));
  // The two flags behave differently on a joiner: an open gate stays open when a later state lacks
  // its flag, while game over follows each state. The request in g_next is made once and not
  // withdrawn.
  Arrive(Clock(NETMSG_MATCH_STATE, 5.0f, 0));
  EXPECT_EQ(NetMatchClockState().gateOpen, 1) << "the gate never closes again";
  Arrive(Clock(NETMSG_MATCH_STATE, 90.0f, NETCLOCK_GATE_OPEN | NETCLOCK_GAME_OVER));
  EXPECT_EQ(NetMatchClockState().gameOver, 1);
  Arrive(Clock(NETMSG_MATCH_STATE, 91.0f, NETCLOCK_GATE_OPEN));
  EXPECT_EQ(NetMatchClockState().gameOver, 0) << "a later state without the flag clears it";
  EXPECT_EQ(g_next, (std::vector<NetNextState>{NET_NEXT_BETWEEN_GAMES})) << "requested by the first";
  // Laps reaching a joiner and clocks from someone else are not the host's.
  EXPECT_EQ(NetMsgRefusedCount(0), 0);
}

TEST_F(NetMatch, ChatLinesAreCutAndCarryTheirSendersName) {
  JoinPeer(false, 10);
  const std::string hostName = "host";
  struct Case {
    std::string sent, shown;
  } cases[] = {
      {"host:hello", "host:hello"},
      {"other:hello", "host:other:hello"},  // another's name is not taken
      {"hostile:hi", "host:hostile:hi"},
      {"host:" + std::string(195, 'x'), "host:" + std::string(75, 'x')},
      {std::string(200, 'y'), "host:" + std::string(75, 'y')},
  };
  // A line is shown with at most 80 characters, name included: "host:" takes 5 and leaves 75. The
  // name is added before the cut unless the text already starts with the name and its colon, so
  // "hostile:hi" still gets it.
  for (const Case& c : cases) {
    hud::g->chat.Clear();
    Arrive(Chat(c.sent));
    EXPECT_EQ(Chats(), (std::vector<std::string>{c.shown})) << c.sent;
  }
  NetSendChat("local:hi");
  const std::vector<NetMsg> sent = peer.Drain().OfType(NETMSG_CHAT);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(std::string(sent[0].chat.text, sent[0].chat.length), "local:hi");
}

}  // namespace
}  // namespace nettest
