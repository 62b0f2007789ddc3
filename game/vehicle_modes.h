// vehicle_modes: a vehicle's changes between its modes (track, amphibious, hover, sub and fly):
// the cooldown and the ability each mode needs, the transition animations of the mode left, the
// tidying of an old mode (the under-water view, the sonar, the chassis tilt), the player's
// message and mode icon, the trail that follows the vehicle, and the muting of the two support
// helicopters while the player is under water.
//
// Owns: the helicopters' nodes, found lazily by name and forgotten by VehicleModesShutdown, and
// the horizon-follow flag. Main thread only.
#pragma once

#include "qtypes.h"

struct CVehicle;
struct vwNode;

// The change that must happen now (a peer's state, a loaded game): the cooldown cannot refuse
// it, and quiet makes it forced and without animations. Mode 0 and unknown ids only reset the
// cooldown.
void VehicleSetMode(CVehicle* vehicle, int32 mode, int32 quiet);
// To track mode (forced: also from a sub, without animations). 1 when changed, 0 refused.
int32 VehicleToTrack(CVehicle* vehicle, int32 forced);
// To amphibious mode; staySubmerged keeps a sub under water, noAnimations skips the change's
// animations. 1 when changed, 0 refused.
int32 VehicleToAmphib(CVehicle* vehicle, int32 staySubmerged, int32 noAnimations);
// To hover mode. 1 when changed, 0 refused.
int32 VehicleToHover(CVehicle* vehicle, int32 forced);
// To sub mode. 1 when changed (or already a sub, not forced), 0 refused; the kick-back of the
// launchers is reset and modeChanged set even when refused.
int32 VehicleToSub(CVehicle* vehicle, int32 forced);
// To fly mode: the cooldown only; the next change waits 5 s. 1 when changed, 0 refused.
int32 VehicleToFly(CVehicle* vehicle);
// Stops and forgets the vehicle's bubble trail when it runs (also at the player's death).
void VehicleStopBubbles(CVehicle* vehicle);

// The support helicopters ("copter01", "copter02") silenced, and heard again when intact (their
// "healthy" node active).
void HelicoptersQuiet();
void HelicoptersAudible();

// The horizon follows the camera while set (1 at start; cleared under water, set on surfacing).
int32 VehicleHorizonFollow();
void VehicleSetHorizonFollow(int32 on);
// The cycling textures of the node's model run at that speed (frames per second); null is fine.
void NodeSetCycleSpeed(vwNode* node, float speed);

// Forgets the helicopters' nodes and sets the horizon flag again (mission unload).
void VehicleModesShutdown();
