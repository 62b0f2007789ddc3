// game_modules: what the application and the play state call of the game's simulation modules
// that are not built yet, each under the name its module will give it: the turrets, the
// pickups' images, the vehicle and player records, the target sensor and the scripted key
// wait. With none of those modules
// there are no turrets, pickups, vehicles or animations of theirs: each call does nothing and
// each question answers "none". Main thread only.
#pragma once

#include "qtypes.h"

struct qEffAnim;
struct vwNode;

// Turrets: the module start (no turrets yet; 0) and shut-down.
int32 TurretInit();
void TurretShutdown();
// Pickups: frees the images of the pickup types.
void PickupFreeTypeImages();
// The player's vehicle and the other vehicles' saved records.
void RegisterVehicleSaveHandlers();
// The player's vehicle takes no damage while immune.
void PlayerSetImmune(int32 on);
// The horizon node that follows the player camera, while the follow flag is set; null.
vwNode* PlayerHorizonFollowing();
// The target sensor's per-frame update.
void TargetSensorUpdate();
// The animation a scripted event set to wait for a key, or null; and clearing the wait.
qEffAnim* ScriptedKeyWaitAnim();
void ScriptedClearKeyWait();
