// player_camera: no player camera exists yet.
#include "game/player_camera.h"

namespace {
vModZoneSet g_cameraZones{0, {255, 255, 255}};
}  // namespace

void PlayerCamSetMode(int32) {}
vModZoneSet* PlayerCameraZones() { return &g_cameraZones; }
void PlayerCameraUpdate(CVehicle*) {}
