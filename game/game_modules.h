// game_modules: what the application, the play state and the network players call of the game's
// simulation modules that are not built yet, each under the name its module will give it: the
// pickups' images, the player set-up and the vehicles' saved records, weapon
// selection, the target sensor, the supply drop and placed pickups. With
// none of those modules there are no pickups, set-up vehicles or animations of theirs:
// each call does nothing and each question answers "none". Main thread only.
#pragma once

#include "game/player_load.h"
#include "qtypes.h"

struct CPickup;
struct CVehicle;
struct Vec3;
struct WeaponSlot;
struct vwNode;

// Pickups: frees the images of the pickup types.
void PickupFreeTypeImages();
// A pickup of the type (amount 0: the type's default) at the position, rotation optional; null
// (no pickup types exist yet).
CPickup* PickupCreate(int32 type, int32 amount, const Vec3* position, const Vec3* rotation, int32 placed);
// The horizon node that follows the player camera, while the follow flag is set; null.
vwNode* PlayerHorizonFollowing();
// The target sensor's per-frame update.
void TargetSensorUpdate();
// The supply drop's aircraft sets off (a scripted event; no drop yet).
void SupplyDropStart();
// A pickup of the type and amount placed at the named node (no pickups yet).
void PickupAtNode(int32 type, float amount, const char* node);
