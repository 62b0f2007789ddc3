// net_match: the match of a network game: kills, the score table, laps, chat and the match clock
// (messages 8, 9, 11, 12, 13 and 14), refereed by the host.
//
// The host keeps the official kills and laps and runs the clock; every other machine reports
// its own deaths and laps and follows the host's messages. Whatever the host sends it applies to
// itself at once, through its own handler. A kill game ends at the kill limit or when the time
// runs out (a warning a minute before); a race waits (36000 s counting down) until the host's
// player asks for the start, counts 10 s down, opens the gate, counts up and ends once a player
// has completed the lap count. Senders change a copy of the clock record; the record itself
// changes only where a message is applied.
//
// Owns: the match clock record, the final-lap and hint flags. Limits: kills 0..511 and laps
// 0..127 (the score word's bits); chat lines of 80 characters. Main thread only.
#pragma once

#include "qtypes.h"

struct CVehicle;

// Message texts of this module.
enum : int32 {
  NET_TEXT_RACE_START_HOST_A = 49,  // posted after 50
  NET_TEXT_RACE_START_HOST_B = 50,
  NET_TEXT_RACE_START_JOIN_A = 51,  // posted after 52
  NET_TEXT_RACE_START_JOIN_B = 52,
  NET_TEXT_ONE_MINUTE = 2324,
  NET_TEXT_GAME_OVER = 2325,
  NET_TEXT_FINAL_LAP = 2328,  // %1: the player's name
};

enum : int32 {
  NET_CHAT_SHOWN = 80,  // characters of a chat line shown
  NET_MAX_KILLS = 511,
  NET_MAX_LAPS = 127,
};

// Host clock (12) and match state (13) flags.
enum : int16 {
  NETCLOCK_COUNTING_DOWN = 0x1,
  NETCLOCK_GAME_OVER = 0x2,
  NETCLOCK_ONE_MINUTE = 0x4,
  NETCLOCK_GATE_OPEN = 0x8,
  NETCLOCK_LAP_LIMIT = 0x10,
  NETCLOCK_COUNTDOWN = 0x20,
};

// The one match clock of the game.
struct NetMatchClock {
  float clock = 0.0f;          // seconds, the HUD timer when last set from a message
  float nextBroadcast = 0.0f;  // game time of the host's next clock resynchronisation
  int32 countingDown = 0;
  int32 gateOpen = 0;
  int32 gameOver = 0;
  int32 lapLimit = 0;
  int32 warned = 0;
  int32 countdownStarted = 0;
  int32 startRequested = 0;
};

// ---- Senders ----

// The player's vehicle was destroyed: message 8 with the killer's player id (none, or a vehicle
// without a player: the player's own, a self-kill) and the weapon id (0 none), applied here too.
void NetSendKill(CVehicle* killer, int32 weaponId);
// Sends a chat line to the other players (the sender's own copy is not posted here).
void NetSendChat(const char* text);
// Host only: the score table of every record to everybody, applied here too.
void NetSendScores();
// Host only: message 12 (13) from the copy, sent and applied here; a host clock also puts the
// next resynchronisation 30 s of game time ahead.
void NetSendHostClock(const NetMatchClock& copy);
void NetSendMatchState(const NetMatchClock& copy);
// The host's player asks for the race start (its mine command; only in a network race).
void NetRequestRaceStart();

// ---- The clock through a game ----

// Host, at the mission's network start outside races: the match clock counts down from the
// mission's time limit (the HUD timer is set by the caller) and the first clock broadcast is due
// at game time 30 s.
void NetMatchClockStart();
// At the mission's network start: the game-over and one-minute-warning flags cleared.
void NetMatchClockClearEnd();
// Race set-up at the mission's network start: clock 36000 s counting down, gate, countdown,
// start request, lap limit and final-lap line cleared.
void NetResetRaceClock();
// Host, for a new player: the match clock as it stands (the match state in races, without the
// countdown's start; the host clock otherwise).
void NetSendMatchClockCatchUp();
// Right after each vehicle-state send: the host's match-clock step, a race joiner's start hints.
void NetMatchStepAfterSend();
// The record as it stands.
const NetMatchClock& NetMatchClockState();
// Everything back to its initial state.
void NetMatchReset();

// The handlers of types 8 (kill), 9 (scores), 11 (chat), 12 (host clock), 13 (match state) and
// 14 (laps).
int32 NetOnKill(int32 from, const u8* message);
int32 NetOnScores(int32 from, const u8* message);
int32 NetOnChat(int32 from, const u8* message);
int32 NetOnHostClock(int32 from, const u8* message);
int32 NetOnMatchState(int32 from, const u8* message);
int32 NetOnLaps(int32 from, const u8* message);

// ---- Where a game leaves play ----

enum NetNextState : int32 {
  NET_NEXT_BETWEEN_GAMES,  // the game is over
  NET_NEXT_INTRO,          // a new game starts
};
// Asks the application for the state (null: the application's own; tests record it).
using NetStateRequest = void (*)(NetNextState next);
void NetSetStateRequest(NetStateRequest request);
void NetRequestState(NetNextState next);
