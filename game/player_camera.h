// player_camera: the player's camera (chase, overhead and first-person modes). Until the player
// camera exists there is no camera to switch: PlayerCamSetMode does nothing. Main thread only.
#pragma once

#include "qModel/qmodel.h"
#include "qtypes.h"

struct CVehicle;

// Switches the player camera to mode 1 or 3 at once.
void PlayerCamSetMode(int32 mode);
// The zone set under the player camera (cameraZones): the vehicles' queries put the global zone
// filter back to it, and only vehicles in it are updated. Empty (matching every zone) until the
// camera finds its ground.
vModZoneSet* PlayerCameraZones();
// The camera update of the vehicle that has the camera, once per tick (nothing yet).
void PlayerCameraUpdate(CVehicle* vehicle);
