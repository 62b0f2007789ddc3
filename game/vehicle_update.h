// vehicle_update: the per-frame vehicle tick. VehicleUpdateTick is the action callback
// (priority 2) of a node the player set-up makes at each mission load; it fixes the simulation
// step and decides for each vehicle, by its drive state, the controlled vehicle and the camera's
// zones, which of the controls, AI, remote smoothing, dynamics, aiming, weapons, status, camera
// and engine-sound steps run. No state of its own beyond the counts below. Main thread only.
#pragma once

#include "qtypes.h"

struct CVehicle;
struct vwNode;

// The node action callback; its argument is not used.
void VehicleUpdateTick(vwNode* node);
// AI vehicles seen by the last tick, and those whose AI ran.
int32 VehicleAiCount();
int32 VehicleAiRunCount();
