// qNetwork: multiplayer sessions, players and game messages.
//
// Owns the session, the local player and the message handlers. Of it, only the receive poll and
// the removal of the local player exist so far; until the layer starts there is no session.
// Main thread only.
#pragma once

#include "qtypes.h"

// Receives pending messages (at most maxMessages, -1: no limit) and hands them to their handlers.
// Returns the number received: 0 while the layer is not started, -1 once the session is lost.
int32 qNetReceive(int32 maxMessages);

// Destroys the local player: 1 when one was destroyed, 0 when there is none.
int32 qNetDestroyPlayer();
