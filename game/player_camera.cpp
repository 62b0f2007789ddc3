// player_camera: no player camera exists yet.
#include "game/player_camera.h"

void PlayerCamSetMode(int32) {}
