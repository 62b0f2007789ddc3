// vehicle_status: vehicle damage, status effects (burning, freezing, self-damage, heat) and
// deaths, with the player's steering and camera modes saved at the death. Not built yet: no
// vehicle carries a status effect or dies, so there is nothing to clear, and the modes "saved at
// the death" are the settings as they are now. Main thread only.
#pragma once

#include "qtypes.h"

struct CVehicle;

// Clears the vehicle's status effects (scorch marks, frozen, self-damage, the thermal state).
void VehicleClearStatusEffects(CVehicle* vehicle);
// The steering mode (GameCtlOptions bit 0x2) and the player camera's mode saved when the
// player's vehicle died.
int32 PlayerDeathSteeringMode();
int32 PlayerDeathCameraMode();
