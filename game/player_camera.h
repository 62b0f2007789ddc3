// player_camera: the player's camera (chase, overhead and first-person modes). Until the player
// camera exists there is no camera to switch: PlayerCamSetMode does nothing. Main thread only.
#pragma once

#include "qtypes.h"

// Switches the player camera to mode 1 or 3 at once.
void PlayerCamSetMode(int32 mode);
