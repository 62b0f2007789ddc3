// net_match: the match of a network game: kills, the score table, laps, chat and the match clock
// (messages 8, 9, 11, 12, 13 and 14), refereed by the host.
//
// Until the match protocol exists nothing is sent and the handlers only take their messages
// through the codec (a refused message is counted and logged; an accepted one changes nothing).
// Main thread only.
#pragma once

#include "qtypes.h"

// Sends a chat line to the other players (the sender's own copy is not posted here).
void NetSendChat(const char* text);
// Host only: the score table of every record to everybody, applied here too.
void NetSendScores();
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

// The handlers of types 8 (kill), 9 (scores), 11 (chat), 12 (host clock), 13 (match state) and
// 14 (laps).
int32 NetOnKill(int32 from, const u8* message);
int32 NetOnScores(int32 from, const u8* message);
int32 NetOnChat(int32 from, const u8* message);
int32 NetOnHostClock(int32 from, const u8* message);
int32 NetOnMatchState(int32 from, const u8* message);
int32 NetOnLaps(int32 from, const u8* message);
