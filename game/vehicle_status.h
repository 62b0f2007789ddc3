// vehicle_status: what the cheat codes and the respawn ask of the damage module
// (vehicle_damage.cpp): the status effects cleared, and the player's steering and camera modes
// saved at the death (before any death: the settings as they are now). Main thread only.
#pragma once

#include "qtypes.h"

struct CVehicle;

// Clears the vehicle's status effects (scorch marks, frozen, self-damage, the thermal state).
void VehicleClearStatusEffects(CVehicle* vehicle);
// The steering mode (GameCtlOptions bit 0x2) and the player camera's mode saved when the
// player's vehicle died.
int32 PlayerDeathSteeringMode();
int32 PlayerDeathCameraMode();
