// net_settings: the option store, the session's settings and the game start (see net_settings.h).
#include "game/net_settings.h"

#include "game/KorvelFrame.h"
#include "game/mission.h"
#include "game/net_match.h"
#include "game/net_msg.h"
#include "game/net_players.h"
#include "qNetwork/qnetwork.h"

namespace {

constexpr float kSecondsPerMinute = 60.0f;

// Both options hold 0 or 1 and are written by NetSetGameOptions alone.
int32 g_mapsAllowed = 0;
int32 g_nameTags = 0;

bool OptionsValid(int32 options) { return options >= 0 && options <= 3; }

}  // namespace

// Bits above the second are masked off, so 2 gives maps 0 and name tags 1.
void NetSetGameOptions(int32 bits) {
  g_mapsAllowed = bits & 1;
  g_nameTags = (bits >> 1) & 1;
}

int32 NetMapsAllowed() { return g_mapsAllowed; }
int32 NetNameTagsOn() { return g_nameTags; }

// The world and the kill limit are narrowed to 16 bits, so callers must pass values that fit; the
// time limit travels in minutes.
void NetSendGameStart(int32 world, int32 options, int32 timeLimit, int32 killLimit) {
  NetMsg m{};
  m.type = NETMSG_GAME_START;
  m.start = NetGameStartMsg{static_cast<int16>(world), static_cast<int16>(killLimit), timeLimit, options};
  NetMsgSend(&m);
}

void NetWriteSessionSettings(int32 world, int32 killLimit, int32 timeLimit, int32 options) {
  if (qNetIsHost() == 0) return;
  NetSessionRequest r{};
  // The current settings are read first because the request is written back whole: fields not set
  // below keep their values, and a failed read writes nothing.
  if (qNetGetSessionSettings(&r) != 1) return;
  r.user1 = world;
  r.user2 = options;
  r.user3 = timeLimit;
  r.user4 = killLimit;
  qNetSetSessionSettings(&r);
}

int32 NetWorldPlayable(int32 world) { return KorvelArenaMission(world) != 0 ? 1 : 0; }

int32 NetApplySessionSettings(const NetSessionRequest& session, int32* mission, int32* betweenGames) {
  const bool between = session.user1 >= NET_SESSION_BETWEEN_GAMES;
  if (!OptionsValid(session.user2)) return 0;
  // Between games user1 is no world number, so the world and both limits go unchecked; the options
  // are checked either way. All checks come before the first store, so a 0 leaves the outputs
  // untouched too.
  if (!between && (NetWorldPlayable(session.user1) == 0 || session.user3 < 1 || session.user4 < 1 ||
                   session.user4 > NETMSG_MAX_KILL_LIMIT)) {
    return 0;
  }
  NetSetGameOptions(session.user2);
  CMission::SetNetLimits(static_cast<float>(session.user3) * kSecondsPerMinute, session.user4);
  if (between) {
    // Removed before it is added, so a handler registered earlier is not listed twice.
    qNetRemoveHandler(NETMSG_GAME_START, NetOnGameStart);
    qNetAddHandler(NETMSG_GAME_START, NetOnGameStart);
  }
  if (mission != nullptr) *mission = KorvelArenaMission(between ? 1 : session.user1);
  if (betweenGames != nullptr) *betweenGames = between ? 1 : 0;
  return 1;
}

int32 NetOnGameStart(int32 from, const u8* message) {
  NetMsg m;
  if (NetMsgAccept(from, message, NETMSG_GAME_START, &m) != 1 || from == qNetGetPlayerId()) return 0;
  const NetGameStartMsg& s = m.start;
  if (NetWorldPlayable(s.world) == 0) {
    NetMsgRefuse(NETMSG_GAME_START, from, "a world this install does not ship");
    return 0;
  }
  // The handlers go before the records they look up are freed.
  NetUnregisterHandlers();
  NetFreePlayers();
  CMission::SetNetLimits(static_cast<float>(s.timeLimit) * kSecondsPerMinute, s.killLimit);
  // World 3, for example, loads mission 9.
  CMission::SetMission(s.world + NET_WORLD_MISSION_OFFSET, CMission::GetPackedData());
  NetSetGameOptions(s.options);
  NetRequestState(NET_NEXT_INTRO);
  // Does nothing on a joiner, since the function itself tests for the host.
  NetWriteSessionSettings(s.world, s.killLimit, s.timeLimit, s.options);
  return 0;
}
