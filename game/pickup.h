// pickup: the pickups of a mission: the fixed table of the 40 pickup types and what taking one
// does to a vehicle (ammunition and weapons for its rows, nanite repairs, nano-canisters, the
// amphibious, hover and sub abilities, and the cheat codes' effects). The live pickups (their
// placement, touch, removal and respawn) are not built yet: nothing lies in the world to take.
// Main thread only.
#pragma once

#include "qMath/qmath_types.h"
#include "qtypes.h"

struct CPickup;
struct CVehicle;
struct WeaponDef;
struct qImgImage;
struct qSndSound;
struct vwNode;

enum : int32 {
  PICKUP_TYPE_COUNT = 40,
  // Effects that are no type, for the cheat codes.
  PICKUP_ALL_WEAPONS = 901,          // every weapon with unlimited ammunition
  PICKUP_FULL_REPAIR = 902,          // full health (the revive form)
  PICKUP_UNLIMITED_CANISTERS = 903,  // the nano-canister count never runs out
};

// What a network game tells the peers of one pickup (and makes again from their messages).
struct PickupNetInfo {
  int32 id;
  int32 typeIndex;  // row of the pickup type table
  int32 amount;
  Vec3 position;
  Vec3 orientation;
  float respawnDelay;  // seconds
};

// One row of the type table: rows 0-16 are ammunition and 17-33 the weapon of the same weapon
// row and side; 34 and 35 repair, 36 a nano-canister, 37-39 the mode abilities.
struct PickupType {
  const char* weaponName;  // the weapons.qrd block of a weapon row (17-33), else null
  int32 messageId;         // the text of the pickup's name
  int32 typeId;            // equal to the row's index
  int32 amount;            // the default amount
  const char* key;         // the type's key in the data files
  int32 weaponRow;         // 1-9 for rows 0-33
  int32 weaponSide;        // 0 left, 1 right
};

// The row of that type id; null outside 0..39.
const PickupType* PickupTypeRow(int32 id);
// The type id whose key equals the key exactly; -1 when none.
int32 PickupFindType(const char* key);
// The pickup type whose key equals the name exactly: 1 with its id; 0 with id 0 when none.
int32 PickupTypeByKey(const char* key, int32* id);
// The vehicle touched the pickup node: 1 when the pickup was taken, else 0.
int32 PickupTouch(vwNode* node, CVehicle* vehicle);
// Tells the peers of a network game which pickups were made or went since the placement.
void PickupNetSync();
// Applies the type's effect (or PICKUP_ALL_WEAPONS .. PICKUP_UNLIMITED_CANISTERS) with the amount
// (0: the type's own) to the vehicle: 1 when it took it, 0 when refused (full health, a fourth
// canister, ammunition at its limit) or for an unknown type (reported). The player is told
// either way.
int32 PickupApply(int32 type, int32 amount, CVehicle* vehicle);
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
