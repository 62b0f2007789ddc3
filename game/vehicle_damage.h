// vehicle_damage: what hurts vehicles and what follows: the three damage callbacks that the
// vehicles' model nodes carry as their hit records (the player's vehicle, computer-driven ones,
// remote players'), the weapons' side effects (fire, heat and freeze), health and revival with
// nano-canisters, the per-frame status step, the choice of death animation, the drops of
// destroyed computer vehicles and the player's low-health warning. The CVehicle members are
// declared in vehicle.h; the saved modes of the player's death are in vehicle_status.h.
//
// Owns: the count of destroyed computer vehicles, the steering and camera modes saved at the
// player's death, the low-health voices and the warning's next time (DamageReset clears them
// at each mission load and unload). Threads: main thread only, inside the vehicle tick, the
// weapon tick and the scripted events.
#pragma once

#include "qClass/cls_di.h"
#include "qtypes.h"

struct CVehicle;
struct WeaponDef;

enum : int32 {
  DAMAGE_SOURCE_WATER = 1,
  DAMAGE_SOURCE_LAVA = 2,
};

enum : int32 {
  TEXT_PLAYER_DESTROYED = 574,
  TEXT_CANISTER_USED = 582,
  TEXT_HEALED_FULLY = 2306,
  TEXT_HEALED_BY = 2307,  // %1!d! percent
  PICKUP_TYPE_NANITE = 34,
};

constexpr int32 kUnlimitedCanisters = 123456789;

// The damage callbacks (user = the vehicle; weapon null for burning and the vehicle's own
// status): the burning flag, or 0 once the vehicle is dead.
int32 PlayerDamage(void* user, WeaponDef* weapon, vClsDIHit* hit, float damage);
int32 AiVehicleDamage(void* user, WeaponDef* weapon, vClsDIHit* hit, float damage);
int32 NetVehicleDamage(void* user, WeaponDef* weapon, vClsDIHit* hit, float damage);
// The callback for an instance name: "tank_00" the player's, names with "net" remote, else AI.
void VehicleInstallDamage(CVehicle* vehicle, const char* instance);
// Damage to the vehicle through its own callback (no weapon): water, lava, burning, self-damage.
void VehicleApplyDamage(CVehicle* vehicle, float damage, int32 source);

// The player's vehicle takes no damage while immune (the start hold of play).
void PlayerSetImmune(int32 on);
// Starts (1) or stops (0) the player's looping low-health alarm; both health sounds off.
void LowHealthAlarm(int32 on);
void StopHealthSounds();

// Computer vehicles destroyed since the last reset; the drops they left (with the last one's
// pickup type and amount).
int32 DestroyedVehicleCount();
int32 DamageDropCount(int32* lastType, int32* lastAmount);
// The module values back to their start (mission load and unload).
void DamageReset();
