// net_settings: the settings a network game carries in the session's description and its
// game-start message: the option bits (maps allowed, name tags) and the game start.
//
// The option store is kept; the game start (message 20) is not built yet: its handler takes the
// message through the codec and changes nothing. Main thread only.
#pragma once

#include "qtypes.h"

// Maps allowed := bit 0, name tags := bit 1.
void NetSetGameOptions(int32 bits);
// 1 when the running network game lets the players open the tactical map.
int32 NetMapsAllowed();
// 1 when the running network game shows the name tags over remote vehicles.
int32 NetNameTagsOn();
// The handler of type 20 (game start).
int32 NetOnGameStart(int32 from, const u8* message);
