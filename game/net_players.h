// net_players: the players of a network game, local and remote: their records (id from the
// session layer's true sender, slot, colour, scores, vehicle, name and name tag), found by id,
// each pointing to the vehicle that stands for it.
//
// Until the network game's player bookkeeping exists there are no players: no record is ever
// made, NetFindPlayer finds none and no vehicle points to a record. Main thread only.
#pragma once

#include "gui/gui_text.h"
#include "qtypes.h"

struct vwNode;
struct CVehicle;

// One player of the running network game (a zeroed record).
struct CNetPlayer {
  int32 id = 0;        // the session's player id
  int32 slot = 0;      // 1..8 from the host's slot table; 0 before it is known
  u32 colour = 0;      // the slot's colour, 0x00BBGGRR
  int32 kills = 0;
  int32 laps = 0;
  float raceTime = 0.0f;
  vwNode* node = nullptr;        // a remote player's vehicle model (its clone)
  vwNode* turretNode = nullptr;  // the model's "turret"
  vwNode* gunNode = nullptr;     // the model's "gun"
  char name[64] = {};
  CGuiText nameTag;  // shown above a remote vehicle in the player's colour
  CVehicle* vehicle = nullptr;
  CNetPlayer* next = nullptr;
};

// The record with that player id, or null (always, until the player records exist).
CNetPlayer* NetFindPlayer(int32 id);
// Clears the record's pointer to its vehicle when it is that vehicle (the vehicle is going).
void NetPlayerForgetVehicle(CNetPlayer* player, const CVehicle* vehicle);
