// net_players: no network player records exist yet.
#include "game/net_players.h"

void NetPlayerForgetVehicle(CNetPlayer*, const CVehicle*) {}
