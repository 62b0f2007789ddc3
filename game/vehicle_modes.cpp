// vehicle_modes: no mode change is built yet; each is refused.
#include "game/vehicle_modes.h"

void VehicleSetMode(CVehicle*, int32, int32) {}
int32 VehicleToTrack(CVehicle*, int32) { return 0; }
int32 VehicleToAmphib(CVehicle*, int32, int32) { return 0; }
int32 VehicleToHover(CVehicle*, int32) { return 0; }
int32 VehicleToSub(CVehicle*, int32) { return 0; }
