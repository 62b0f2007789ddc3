// net_settings: the settings a network game carries in the session's description and its
// game-start message (20): the world, the option bits (maps allowed, name tags), the time limit
// in minutes and the kill limit (the lap count in races).
//
// The host keeps them in the session (user words 1 to 4), where a newcomer reads them; the
// player who starts the next game announces them to everybody else with message 20, which ends
// the running game on each machine and loads the new one. While no game runs that a newcomer
// could join, world is NET_SESSION_BETWEEN_GAMES.
//
// Owns: the option store. Main thread only.
#pragma once

#include "qtypes.h"

struct NetSessionRequest;

enum : int32 {
  NET_SESSION_BETWEEN_GAMES = 256,  // user word 1 while no game runs
  NET_WORLD_MISSION_OFFSET = 6,     // world N is mission N + 6
};

// Maps allowed := bit 0, name tags := bit 1.
void NetSetGameOptions(int32 bits);
// 1 when the running network game lets the players open the tactical map.
int32 NetMapsAllowed();
// 1 when the running network game shows the name tags over remote vehicles.
int32 NetNameTagsOn();

// Message 20 to everybody else (the sender sets its own machine up itself).
void NetSendGameStart(int32 world, int32 options, int32 timeLimit, int32 killLimit);
// Host only: the session's words 1 to 4 rewritten (maximum players and name kept) when the
// current settings can be read.
void NetWriteSessionSettings(int32 world, int32 killLimit, int32 timeLimit, int32 options);
// A world this install can play: an arena it ships. 1 or 0.
int32 NetWorldPlayable(int32 world);
// The joining code's step after joining and creating its player: checks the session's settings
// (a playable world or between games; while a game runs, a time limit of a minute or more and a
// kill limit of 1..511; options 0..3) and takes them: options, limits, and between games the
// game-start handler. 1 with the mission to load in *mission (world + 6, or the first arena's
// between games) and *betweenGames; 0 (nothing taken) for settings this game cannot play.
int32 NetApplySessionSettings(const NetSessionRequest& session, int32* mission, int32* betweenGames);

// The handler of type 20 (game start): on every machine but the sender's, the running game ends
// (handlers and players dropped), the limits, world and options are taken and the intro state
// follows; the host writes the new settings into the session. A world this install lacks
// changes nothing.
int32 NetOnGameStart(int32 from, const u8* message);
