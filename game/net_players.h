// net_players: the records of the other players of a network game (CNetPlayer), each pointing
// to the vehicle that stands for it. No network player exists yet: nothing is created, so no
// vehicle points to a record. Main thread only.
#pragma once

struct CNetPlayer;
struct CVehicle;

// Clears the record's pointer to its vehicle when it is that vehicle (the vehicle is going).
void NetPlayerForgetVehicle(CNetPlayer* player, const CVehicle* vehicle);
