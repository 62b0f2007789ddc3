// pickup: the pickups of a mission (the 40 pickup types, the live pickups with their scene
// nodes, collection, removal and respawn). No pickup type or live pickup exists yet: no key
// names a type and nothing can be taken. Main thread only.
#pragma once

#include "qMath/qmath_types.h"
#include "qtypes.h"

struct CPickup;
struct CVehicle;
struct vwNode;

// What a network game tells the peers of one pickup (and makes again from their messages).
struct PickupNetInfo {
  int32 id;
  int32 typeIndex;  // row of the pickup type table
  int32 amount;
  Vec3 position;
  Vec3 orientation;
  float respawnDelay;  // seconds
};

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

// ---- What the network game asks of the pickups ----

// The live pickup with that id, or null.
CPickup* PickupFindById(int32 id);
// 1 while the pickup's take animation runs.
int32 PickupTakeAnimRunning(const CPickup* pickup);
// 1 when the type table has that row.
int32 PickupTypeRowExists(int32 typeIndex);
// A pickup made from the description, with its id; null when it cannot be made.
CPickup* PickupSpawnFromNet(const PickupNetInfo& info);
// The id the next pickup made here takes.
void PickupSetNextId(int32 id);
int32 PickupNextId();
// Deletes the pickup for good.
void PickupDelete(CPickup* pickup);
// Another player took it: out of reach (collision flags and intersect marks of its tree
// cleared) and hidden until its respawn delay has passed, without animation; nothing is sent.
void PickupTakenElsewhere(CPickup* pickup);
// The supply drop of that type falls at the position (the pickup takes the next id).
void PickupAirdrop(int32 typeIndex, const Vec3& position);
// The pickup as the network describes it: 1, or 0 when the type has no row.
int32 PickupDescribe(const CPickup* pickup, PickupNetInfo* out);
// A network player's respawn: its primary weapon dropped as a pickup of the weapon's pickup
// type where the vehicle stands; the pickup, or null when none was made.
CPickup* PickupDropWeapon(CVehicle* vehicle);
