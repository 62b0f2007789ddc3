// vehicle_damage: what the vehicle simulation asks of the damage module (damage handlers, the
// low-health alarm). Until that module exists no damage is taken and the alarm stays silent.
// Main thread only.
#pragma once

#include "qtypes.h"

struct CVehicle;

enum : int32 {
  DAMAGE_SOURCE_WATER = 1,
  DAMAGE_SOURCE_LAVA = 2,
};

// Damage to the vehicle through its handler (the player's or an AI vehicle's).
void VehicleApplyDamage(CVehicle* vehicle, float damage, int32 source);
// Starts (1) or stops (0) the player's looping low-health alarm.
void LowHealthAlarm(int32 on);
