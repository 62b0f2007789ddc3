// player_camera: the player camera. Once a frame it places the mission's camera node from the
// camera vehicle by the vehicle's camMode: 1 a chase view the player turns and tilts, 2 overhead,
// 3 first person, 4 a fixed offset (while the vehicle turns to face a point), 7 riding the
// player's guided projectile; 0 and 8 leave the node where it is. The chase view is kept off
// walls, 2 units clear of the sides, 0.5 above the ground and, for a sub, 2.2 below the water
// surface. Every frame it also finds the zone set under the camera (the engine's zone filter,
// the camera's and the animations' zones), shows or hides the mission's weather (hidden under a
// roof within 50 units, and always in a sub), and publishes the view direction.
// Owns: the reset request, the saved steering mode, the follow alignment and the zone set under
// the camera. The last valid zone set is the player set-up's zone filter copy
// (PlayerZoneFilterCopy). Limits: 32 hits per query. Main thread only.
#pragma once

#include "qModel/qmodel.h"
#include "qtypes.h"

struct CVehicle;

// The per-frame update of the vehicle that has the camera (CVehicle::UpdateCamera), also while
// it is dead.
void PlayerCameraUpdate(CVehicle* vehicle);
// Requests a camera mode for the camera vehicle: 0 cycles (1 -> 3 -> 1, overhead back to the
// mode before it), 1 chase, 2 overhead, 3 first person, 4 fixed offset, 7 the guided view (only
// while the primary slot has a projectile in flight, never from overhead), 8 leaves the guided
// or overhead view for the mode before it. Nothing without a camera vehicle or for the mode in
// force.
void PlayerCamSetMode(int32 mode);
// Command 9: the player vehicle's look reset, then the steering mode toggled.
void PlayerCamResetLook();
// The player vehicle takes the camera (hasCamera, the camera vehicle).
void PlayerCamAttach();
// The camera vehicle lets go of the camera; in a network game nothing happens and the network
// setting's value is returned, otherwise 0.
int32 PlayerCamRelease();
// The next update measures the chase distance and direction from where the camera node stands
// (a scripted camera hands the camera back).
void PlayerCamRequestReset();
// At each mission load, after the player set-up: the camera node at the origin unturned, the
// zone set under the camera that of the player vehicle (or empty without one).
void PlayerCameraMissionStart();
// The zone set under the player camera (cameraZones): the vehicles' queries put the global zone
// filter back to it, and only vehicles in it are updated. Empty (matching every zone) until the
// camera finds its ground.
vModZoneSet* PlayerCameraZones();
// The zone set under the camera from the ground hit's zones (null: no hit) and the camera
// vehicle's: the hit's own ids first, then the vehicle's it lacks, at most three. A hit without
// zones, or a set holding the invalid id 255, gives *last; a valid set becomes *last.
vModZoneSet PlayerCamMergeZones(const vModZoneSet* hitZones, const vModZoneSet* vehicleZones, vModZoneSet* last);
