// net_match: the match messages of a network game (kills, scores, laps, the match clock and
// chat). No network session runs yet, so nothing is sent.
#include "game/net_match.h"

#include "game/vehicle.h"

void CVehicle::NetSendLaps() {}

void NetSendChat(const char*) {}
