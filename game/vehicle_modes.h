// vehicle_modes: a vehicle's changes between its modes (track, amphibious, hover, sub and fly),
// with their cooldown, animations and sounds. The mode changes are not built yet: every change
// is refused (0) and the vehicle stays as it is. Main thread only.
#pragma once

#include "qtypes.h"

struct CVehicle;

// The change that must happen now (a peer's state, a loaded game): the cooldown cannot refuse
// it, and quiet makes it forced and without animations.
void VehicleSetMode(CVehicle* vehicle, int32 mode, int32 quiet);
// To track mode (forced: also from a sub, and without the cooldown). 1 when changed, 0 refused.
int32 VehicleToTrack(CVehicle* vehicle, int32 forced);
// To amphibious mode; staySubmerged keeps a sub under water, noAnimations skips the change's
// animations. 1 when changed, 0 refused.
int32 VehicleToAmphib(CVehicle* vehicle, int32 staySubmerged, int32 noAnimations);
// To hover mode. 1 when changed, 0 refused.
int32 VehicleToHover(CVehicle* vehicle, int32 forced);
// To sub mode. 1 when changed (or already a sub, not forced), 0 refused.
int32 VehicleToSub(CVehicle* vehicle, int32 forced);
