// pickup: the pickups of a mission (the 40 pickup types, the live pickups with their scene
// nodes, collection, removal and respawn). No pickup type or live pickup exists yet: no key
// names a type and nothing can be taken. Main thread only.
#pragma once

#include "qtypes.h"

struct CPickup;
struct CVehicle;
struct vwNode;

// The pickup type whose key equals the name exactly: 1 with its id; 0 with id 0 when none.
int32 PickupTypeByKey(const char* key, int32* id);
// The vehicle touched the pickup node: 1 when the pickup was taken, else 0.
int32 PickupTouch(vwNode* node, CVehicle* vehicle);
// Tells the peers of a network game which pickups were made or went since the placement.
void PickupNetSync();
// Applies the pickup type's effect to the vehicle (also the cheat types 901 every weapon, 902
// full repair, 903 unlimited nano-canisters); 1 when something was applied, else 0.
int32 PickupApply(int32 type, int32 arg, CVehicle* vehicle);
// The respawn tick of taken pickups (the action callback, priority 2, of a set-up node).
void PickupRespawnTick(vwNode* node);
