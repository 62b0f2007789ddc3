// The match fixture: the game under test hosting with a peer joined, or joined to a peer's
// session, each player known from its first state; the state requests recorded; message
// builders of the match's types.
#pragma once

#include <string>
#include <vector>

#include "game/mission.h"
#include "game/net_match.h"
#include "game/net_settings.h"
#include "tests/game/net/net_game_fixture.h"

namespace nettest {

inline std::vector<NetNextState> g_next;
inline void KeepNext(NetNextState next) { g_next.push_back(next); }

inline std::vector<std::string> Chats() {
  std::vector<std::string> out;
  for (int32 i = CGuiMessageLines::LINE_COUNT - 1; i >= 0; --i) {
    const CGuiText& line = hud::g->chat.lines[i];
    if (line.IsShown()) out.emplace_back(line.text);
  }
  return out;
}

inline NetMsg Kill(int32 killer, int16 weapon = 0) {
  NetMsg m{};
  m.type = NETMSG_KILL;
  m.kill = NetKillMsg{weapon, killer};
  return m;
}

inline NetMsg Laps(int16 laps, float time) {
  NetMsg m{};
  m.type = NETMSG_LAPS;
  m.laps = NetLapsMsg{laps, time};
  return m;
}

inline NetMsg Clock(int16 type, float value, int16 flags) {
  NetMsg m{};
  m.type = type;
  m.clock = NetClockMsg{value, flags};
  return m;
}

inline NetMsg Scores(std::vector<NetScoreEntry> entries) {
  NetMsg m{};
  m.type = NETMSG_SCORES;
  m.scores.count = static_cast<int32>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) m.scores.entries[i] = entries[i];
  return m;
}

inline NetMsg Chat(const std::string& text) {
  NetMsg m{};
  m.type = NETMSG_CHAT;
  m.chat.length = static_cast<int32>(text.size());
  text.copy(m.chat.text, text.size());
  return m;
}

inline std::vector<int16> Flags(const std::vector<NetMsg>& clocks) {
  std::vector<int16> out;
  for (const NetMsg& m : clocks) out.push_back(m.clock.flags);
  return out;
}

inline int32 SessionWorld() {
  NetSessionRequest r{};
  return qNetGetSessionSettings(&r) == 1 ? r.user1 : -1;
}

class NetMatch : public NetGameTest {
 protected:
  void SetUp() override {
    NetGameTest::SetUp();
    g_next.clear();
    NetMatchReset();
    NetSetStateRequest(KeepNext);
    qFrameClock.gameTime = 1.0f;
    qFrameClock.frameTime = 0.02f;
  }
  void TearDown() override {
    NetSetStateRequest(nullptr);
    CMission::State().isRace = 0;
    NetGameTest::TearDown();
  }

  // The game hosts; the peer joins and is known from its first state. race: lap count 2.
  void HostWithPeer(bool race, int32 limit) {
    CMission::State().isRace = race ? 1 : 0;
    CMission::State().killLimit = limit;
    ASSERT_NE(NetGameHost(hub_, "host", 4), 0);
    NetRegisterHandlers();
    NetMissionStart();
    ASSERT_TRUE(peer.Join("peer"));
    peer.SendState(VMODE_TRACK, 2, Vec3{20, 0, -40});
    qNetReceive(-1);
    ASSERT_NE(Record(peer), nullptr);
    peer.Drain();
    ClearPosted();
  }

  // The peer hosts; the game joins in slot 2 and knows the host from its first state.
  void JoinPeer(bool race, int32 limit) {
    CMission::State().isRace = race ? 1 : 0;
    CMission::State().killLimit = limit;
    JoinPeerSession(peer);
    NetRegisterHandlers();
    peer.SendSlots({{peer.Id(), 1}, {qNetGetPlayerId(), 2}});
    NetMissionStart();
    peer.SendState(VMODE_TRACK, 1, Vec3{10, 0, -40});
    qNetReceive(-1);
    ASSERT_NE(Record(peer), nullptr);
    peer.Drain();
    ClearPosted();
  }

  // The peer's message arrives; what the game sent back.
  NetPeer::Inbox Arrive(const NetMsg& m) {
    peer.Send(m);
    qNetReceive(-1);
    return peer.Drain();
  }
  NetPeer::Inbox Step() {
    NetMatchStepAfterSend();
    return peer.Drain();
  }

  NetPeer peer{hub_};
};

}  // namespace nettest
