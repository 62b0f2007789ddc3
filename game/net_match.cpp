// net_match: kills, scores, laps, chat and the match clock of a network game (see net_match.h).
#include "game/net_match.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/cfg.h"
#include "game/hud.h"
#include "game/KorvelApp.h"
#include "game/mission.h"
#include "game/net_msg.h"
#include "game/net_players.h"
#include "game/net_settings.h"
#include "game/vehicle.h"
#include "qEffect/qeffect.h"
#include "qNetwork/qnetwork.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"

namespace {

// Referees a network match: the host turns kill and lap reports into the score table and steps the
// clock, and joiners follow its messages. Most senders here fill a NetMsg, send it and feed it to
// the matching handler, so the host changes its own state by the same path as a joiner.
// NetMatchStepAfterSend drives the timed part from the HUD timer, which TakeClock sets from each
// clock message. Senders flag a copy of g_clock because the handlers compare a message with the
// old record; setting game over in g_clock first would suppress the state request.
constexpr float kMessageSeconds = 5.0f;
constexpr float kResyncSeconds = 30.0f;
constexpr float kWarningSeconds = 60.0f;
constexpr float kCountdownSeconds = 10.0f;
constexpr float kRaceWaitSeconds = 36000.0f;

NetMatchClock g_clock;
int32 g_finalLapPosted = 0;
int32 g_hostHintArmed = 1;
int32 g_joinerHintArmed = 1;
NetStateRequest g_requestState = nullptr;

bool Race() { return CMission::State().isRace != 0; }
bool Host() { return qNetIsHost() != 0; }
int32 LapCount() { return CMission::State().killLimit; }

void Post(int32 text) {
  if (const char* t = qLocGetText(text)) HudPostMessage(t, kMessageSeconds);
}

// The host clock carries only direction, game over and the one-minute flag; match state leaves
// that last one out and adds the gate, lap-limit and countdown bits. A warned kill game counting
// down gives 0x1 | 0x4 = 5.
int16 ClockFlags(const NetMatchClock& c, bool hostClock) {
  int32 f = (c.countingDown ? NETCLOCK_COUNTING_DOWN : 0) | (c.gameOver ? NETCLOCK_GAME_OVER : 0);
  if (hostClock) return static_cast<int16>(f | (c.warned ? NETCLOCK_ONE_MINUTE : 0));
  f |= (c.gateOpen ? NETCLOCK_GATE_OPEN : 0) | (c.lapLimit ? NETCLOCK_LAP_LIMIT : 0) |
       (c.countdownStarted ? NETCLOCK_COUNTDOWN : 0);
  return static_cast<int16>(f);
}

void SendAndApply(NetMsg* m, NetHandlerFn handler) {
  // NetMsgSend writes the local player id into m->sender, so it must come first; otherwise the
  // handler would see the wrong sender and NetMsgAccept would refuse the message.
  NetMsgSend(m);
  NetMsgApply(m, handler);
}

// The clock value and its direction, as both clock messages carry them.
void TakeClock(const NetClockMsg& m) {
  g_clock.clock = m.clock;
  g_clock.countingDown = (m.flags & NETCLOCK_COUNTING_DOWN) != 0;
  HudTimerSetTimeAndRate(m.clock, g_clock.countingDown ? -1.0f : 1.0f);
}

void StartAnim(const char* name) { qEffAnimStart(qEffAnimFind(name), nullptr); }

// The whole seconds of t are a multiple of 10 (the hints' beat).
bool OnTheTen(float t) { return static_cast<int64_t>(t) % 10 == 0; }

// Posts the pair once on the first step of a beat; any other step re-arms it.
void Hint(bool beat, int32* armed, int32 first, int32 second) {
  // A beat lasts a whole second and can span many steps: at 35990.9 s the first step posts and
  // disarms, the steps down to 35990.0 do nothing, and at 35989.9 the pair is armed again.
  if (!beat) {
    *armed = 1;
    return;
  }
  if (*armed == 0) return;
  *armed = 0;
  Post(first);
  Post(second);
}

void MarkBetweenGames() {
  if (Host()) NetWriteSessionSettings(NET_SESSION_BETWEEN_GAMES, 0, 0, 0);
}

void GameOver() {
  NetRequestState(NET_NEXT_BETWEEN_GAMES);
}

// ---- Host steps ----

void RaceStep(float t, float dt) {
  NetMatchClock copy = g_clock;
  copy.clock = t;
  copy.countdownStarted = 0;
  bool beat = false;
  if (!g_clock.gateOpen) {
    // Less than a frame is left, so the gate opens now rather than after the timer has passed
    // zero. This also happens when the 36000 s wait runs out unasked. From here the clock counts
    // up from 0.
    if (t <= dt) {
      copy.gateOpen = 1;
      copy.countingDown = 0;
      copy.clock = 0.0f;
      StartAnim("startgate");
      NetSendMatchState(copy);
    } else if (!g_clock.countdownStarted && g_clock.startRequested) {
      HudTimerSetTimeAndRate(dt + kCountdownSeconds, -1.0f);
      copy.clock = kCountdownSeconds;
      copy.countdownStarted = 1;
      NetSendMatchState(copy);
      // NetOnMatchState starts the countdown animation whenever it sees this flag, so it must not
      // stay in the copy for a later send in this step.
      copy.countdownStarted = 0;
    } else {
      beat = t > kCountdownSeconds && OnTheTen(t);
    }
  }
  Hint(beat, &g_hostHintArmed, NET_TEXT_RACE_START_HOST_B, NET_TEXT_RACE_START_HOST_A);
  // NetOnLaps sets lapLimit through the first finisher's report; the next host step then ends the
  // race for everybody, whether or not the others have finished.
  if (copy.lapLimit && !copy.gameOver) {
    copy.gameOver = 1;
    NetSendMatchState(copy);
  }
}

void KillGameStep(float t, float dt) {
  g_clock.clock = t;
  NetMatchClock copy = g_clock;
  // With a frame of 0.05 s this goes out once t drops under 60.05 s. Applying the flagged copy
  // sets g_clock.warned, so the test fails from the next step on.
  if (!g_clock.warned && t < dt + kWarningSeconds) {
    copy.warned = 1;
    NetSendHostClock(copy);
  }
  if (!g_clock.gameOver && t < dt) {
    copy.gameOver = 1;
    NetSendHostClock(copy);
  }
  // Either send above has already moved nextBroadcast 30 s on, so this resynchronisation goes out
  // only when no other clock message just did.
  if (qFrameClock.gameTime > g_clock.nextBroadcast) NetSendHostClock(copy);
}

void JoinerHints() {
  const bool beat = !g_clock.gateOpen && !g_clock.countdownStarted && OnTheTen(HudTimerGetTime());
  Hint(beat, &g_joinerHintArmed, NET_TEXT_RACE_START_JOIN_B, NET_TEXT_RACE_START_JOIN_A);
}

// The name a chat line must begin with: the sender's record's, else the session's.
void SenderName(int32 from, char name[NET_NAME_SIZE]) {
  name[0] = '\0';
  if (const CNetPlayer* p = NetFindPlayer(from); p != nullptr && p->name[0] != '\0') {
    std::memcpy(name, p->name, NET_NAME_SIZE);
    name[NET_NAME_SIZE - 1] = '\0';
  } else if (qNetGetPlayerName(from, name, NET_NAME_SIZE) != 1) {
    name[0] = '\0';
  }
}

}  // namespace

// ---- Senders ----

void NetSendKill(CVehicle* killer, int32 weaponId) {
  const int32 local = qNetGetPlayerId();
  NetMsg m{};
  m.type = NETMSG_KILL;
  m.kill.weaponId = static_cast<int16>(weaponId);
  m.kill.killer = killer != nullptr && killer->netPlayer != nullptr ? killer->netPlayer->id : local;
  SendAndApply(&m, NetOnKill);
}

void CVehicle::NetSendLaps() {
  if (state == nullptr) return;
  NetMsg m{};
  m.type = NETMSG_LAPS;
  m.laps.laps = static_cast<int16>(std::clamp<int32>(state->laps, 0, NET_MAX_LAPS));
  m.laps.raceTime = state->raceTime;
  // The host is the judge of laps, so its own report is applied without being sent; the sender
  // must then be filled in by hand because NetMsgSend is skipped.
  if (Host()) {
    m.sender = qNetGetPlayerId();
    NetMsgApply(&m, NetOnLaps);
  } else {
    NetMsgSend(&m);
  }
}

void NetSendChat(const char* text) {
  if (text == nullptr) return;
  NetMsg m{};
  m.type = NETMSG_CHAT;
  m.chat.length = static_cast<int32>(std::min<size_t>(std::strlen(text), NETMSG_MAX_CHAT));
  std::memcpy(m.chat.text, text, static_cast<size_t>(m.chat.length));
  NetMsgSend(&m);
}

void NetSendScores() {
  if (!Host()) return;
  NetMsg m{};
  m.type = NETMSG_SCORES;
  for (const CNetPlayer* p = NetPlayerList(); p != nullptr && m.scores.count < NETMSG_MAX_SCORES; p = p->next) {
    // The clamps keep each value inside the packed score word: 511 kills fill its 9 low bits and
    // 127 laps its 7 high bits.
    m.scores.entries[m.scores.count++] =
        NetScoreEntry{p->id, std::clamp<int32>(p->kills, 0, NET_MAX_KILLS), std::clamp<int32>(p->laps, 0, NET_MAX_LAPS)};
  }
  SendAndApply(&m, NetOnScores);
}

void NetSendHostClock(const NetMatchClock& copy) {
  NetMsg m{};
  m.type = NETMSG_HOST_CLOCK;
  m.clock = NetClockMsg{copy.clock, ClockFlags(copy, true)};
  g_clock.nextBroadcast = qFrameClock.gameTime + kResyncSeconds;
  SendAndApply(&m, NetOnHostClock);
}

void NetSendMatchState(const NetMatchClock& copy) {
  NetMsg m{};
  m.type = NETMSG_MATCH_STATE;
  m.clock = NetClockMsg{copy.clock, ClockFlags(copy, false)};
  SendAndApply(&m, NetOnMatchState);
}

void NetRequestRaceStart() {
  if (CfgGetNetwork() != 0 && Race() && Host()) g_clock.startRequested = 1;
}

// ---- The clock through a game ----

void NetMatchClockStart() {
  g_clock.clock = CMission::State().timeLimit;
  g_clock.countingDown = 1;
  g_clock.nextBroadcast = kResyncSeconds;
}

void NetMatchClockClearEnd() {
  // NetOnHostClock acts on these flags only while its own copies are 0, so leaving them set would
  // silence the next game's warning and end.
  g_clock.gameOver = 0;
  g_clock.warned = 0;
}

void NetResetRaceClock() {
  g_clock.clock = kRaceWaitSeconds;
  g_clock.countingDown = 1;
  HudTimerSetTimeAndRate(kRaceWaitSeconds, -1.0f);
  g_clock.gateOpen = g_clock.countdownStarted = g_clock.startRequested = g_clock.lapLimit = 0;
  g_finalLapPosted = 0;
}

void NetSendMatchClockCatchUp() {
  if (!Host()) return;
  NetMatchClock copy = g_clock;
  copy.clock = HudTimerGetTime();
  copy.countdownStarted = 0;
  if (Race()) {
    NetSendMatchState(copy);
  } else {
    NetSendHostClock(copy);
  }
}

void NetMatchStepAfterSend() {
  const float t = HudTimerGetTime();
  const float dt = qFrameClock.frameTime;
  if (Host()) {
    if (Race()) {
      RaceStep(t, dt);
    } else {
      KillGameStep(t, dt);
    }
  } else if (Race()) {
    JoinerHints();
  }
}

const NetMatchClock& NetMatchClockState() { return g_clock; }

void NetMatchReset() {
  g_clock = NetMatchClock{};
  g_finalLapPosted = 0;
  g_hostHintArmed = g_joinerHintArmed = 1;
}

// ---- Handlers ----

int32 NetOnKill(int32 from, const u8* message) {
  NetMsg m;
  if (NetMsgAccept(from, message, NETMSG_KILL, &m) != 1) return 0;
  CNetPlayer* victim = NetFindPlayer(from);
  CNetPlayer* killer = NetFindPlayer(m.kill.killer);
  if (victim == nullptr || killer == nullptr) return 0;
  HudShowKillLine(killer, m.kill.weaponId != 0 ? qWepFindById(m.kill.weaponId) : nullptr, victim);
  if (!Host()) return 0;
  // A self-kill costs a point but never goes below 0; a kill of another player adds one, up to
  // 511. Joiners have returned by now and wait for the table that NetSendScores sends.
  if (killer == victim) {
    killer->kills = std::max(killer->kills - 1, 0);
  } else {
    killer->kills = std::min(killer->kills + 1, static_cast<int32>(NET_MAX_KILLS));
  }
  NetSendScores();
  return 0;
}

int32 NetOnScores(int32 from, const u8* message) {
  NetMsg m;
  if (NetMsgAccept(from, message, NETMSG_SCORES, &m) != 1) return 0;
  const bool race = Race();
  const CNetPlayer* lastLap = nullptr;
  for (int32 i = 0; i < m.scores.count; ++i) {
    const NetScoreEntry& e = m.scores.entries[i];
    CNetPlayer* p = NetFindPlayer(e.id);
    if (p == nullptr) continue;
    p->kills = e.kills;
    p->laps = e.laps;
    HudScoreboardUpdate(p);
    if (!g_finalLapPosted && lastLap == nullptr && p->laps == LapCount() - 1) lastLap = p;
    // Applying the clock sets g_clock.gameOver before the loop goes on, so a second player at the
    // limit in the same table does not end the game twice.
    if (Host() && !race && p->kills >= CMission::State().killLimit && !g_clock.gameOver) {
      NetMatchClock copy = g_clock;
      copy.clock = HudTimerGetTime();
      copy.gameOver = 1;
      NetSendHostClock(copy);
    }
  }
  if (race && !g_finalLapPosted && lastLap != nullptr) {
    char line[256];
    if (qLocFormatText(line, sizeof line, NET_TEXT_FINAL_LAP, lastLap->name) > 0) HudPostMessage(line, kMessageSeconds);
    g_finalLapPosted = 1;
    MarkBetweenGames();
  }
  return 0;
}

int32 NetOnChat(int32 from, const u8* message) {
  NetMsg m;
  if (NetMsgAccept(from, message, NETMSG_CHAT, &m) != 1) return 0;
  char name[NET_NAME_SIZE];
  SenderName(from, name);
  const size_t nameLength = std::strlen(name);
  const size_t textLength = static_cast<size_t>(m.chat.length);
  // A peer cannot speak in another's name: the line must open with its own.
  const bool named = textLength > nameLength && std::memcmp(m.chat.text, name, nameLength) == 0 &&
                     m.chat.text[nameLength] == ':';
  char line[NET_CHAT_SHOWN + 1];
  size_t n = 0;
  // The sender's own name goes in front when the text does not open with it: Ace sending "Bob: hi"
  // shows as "Ace:Bob: hi". Both loops stop at 80 characters, which leaves room for the
  // terminator.
  if (!named) {
    for (size_t i = 0; i < nameLength && n < NET_CHAT_SHOWN; ++i) line[n++] = name[i];
    if (n < NET_CHAT_SHOWN) line[n++] = ':';
  }
  for (size_t i = 0; i < textLength && n < NET_CHAT_SHOWN; ++i) line[n++] = m.chat.text[i];
  line[n] = '\0';
  HudPostChatLine(line, kMessageSeconds);
  return 0;
}

int32 NetOnHostClock(int32 from, const u8* message) {
  NetMsg m;
  if (NetMsgAccept(from, message, NETMSG_HOST_CLOCK, &m) != 1) return 0;
  TakeClock(m.clock);
  if (!Race() && (m.clock.flags & NETCLOCK_ONE_MINUTE) && !g_clock.warned) {
    g_clock.warned = 1;
    Post(NET_TEXT_ONE_MINUTE);
    MarkBetweenGames();
  }
  if ((m.clock.flags & NETCLOCK_GAME_OVER) && !g_clock.gameOver) {
    Post(NET_TEXT_GAME_OVER);
    g_clock.gameOver = 1;
    GameOver();
  }
  return 0;
}

int32 NetOnMatchState(int32 from, const u8* message) {
  NetMsg m;
  if (NetMsgAccept(from, message, NETMSG_MATCH_STATE, &m) != 1) return 0;
  TakeClock(m.clock);
  const int32 f = m.clock.flags;
  // Gate and lap limit only latch on: a message without the flag does not clear them, and
  // NetResetRaceClock does so for the next race. Game over follows the flag both ways.
  if (f & NETCLOCK_GATE_OPEN) g_clock.gateOpen = 1;
  if (f & NETCLOCK_COUNTDOWN) {
    StartAnim("startcountdown");
    g_clock.countdownStarted = 1;
  }
  if (f & NETCLOCK_LAP_LIMIT) g_clock.lapLimit = 1;
  const int32 wasOver = g_clock.gameOver;
  g_clock.gameOver = (f & NETCLOCK_GAME_OVER) != 0;
  // One request per game over: a repeated flag must not leave the between-games state again.
  if (g_clock.gameOver && !wasOver) GameOver();
  return 0;
}

int32 NetOnLaps(int32 from, const u8* message) {
  NetMsg m;
  if (NetMsgAccept(from, message, NETMSG_LAPS, &m) != 1) return 0;
  CNetPlayer* p = NetFindPlayer(from);
  if (p == nullptr) return 0;
  // One lap at a time, never back in time: a forged report cannot win the race.
  if (m.laps.laps != p->laps + 1 || m.laps.raceTime < p->raceTime) {
    NetMsgRefuse(NETMSG_LAPS, from, "not the next lap");
    return 0;
  }
  p->laps = m.laps.laps;
  p->raceTime = m.laps.raceTime;
  NetSendScores();
  if (p->laps >= LapCount()) {
    NetMatchClock copy = g_clock;
    copy.clock = HudTimerGetTime();
    copy.lapLimit = 1;
    bool all = true;
    for (const CNetPlayer* q = NetPlayerList(); q != nullptr; q = q->next) all = all && q->laps >= LapCount();
    // When every record has the full count this message itself ends the race; otherwise the lap
    // limit goes out alone and RaceStep ends it on its next step.
    if (all) copy.gameOver = 1;
    copy.countdownStarted = 0;
    NetSendMatchState(copy);
  }
  return 0;
}

// ---- Leaving play ----

void NetSetStateRequest(NetStateRequest request) { g_requestState = request; }

void NetRequestState(NetNextState next) {
  // An installed hook takes the request instead of the application, so no application object is
  // needed then.
  if (g_requestState != nullptr) return g_requestState(next);
  CQKorvelApp* app = KorvelApp();
  if (app == nullptr) return;
  app->ChangeState(next == NET_NEXT_INTRO ? static_cast<CQGameState*>(&app->intro) : &app->mpWait, 0);
}
