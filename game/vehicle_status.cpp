// vehicle_status: no status effects or deaths exist yet.
#include "game/vehicle_status.h"

#include "game/cfg.h"

void VehicleClearStatusEffects(CVehicle*) {}
int32 PlayerDeathSteeringMode() { return CfgGetSteeringMode(); }
int32 PlayerDeathCameraMode() { return CfgGetCameraMode(); }
