// net_players: no network player records exist yet.
#include "game/net_players.h"

CNetPlayer* NetFindPlayer(int32) { return nullptr; }

void NetPlayerForgetVehicle(CNetPlayer*, const CVehicle*) {}
