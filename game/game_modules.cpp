// game_modules: the simulation modules are not built yet.
#include "game/game_modules.h"

int32 TurretInit() { return 0; }
void TurretShutdown() {}
void PickupFreeTypeImages() {}
void RegisterVehicleSaveHandlers() {}
void PlayerSetImmune(int32) {}
vwNode* PlayerHorizonFollowing() { return nullptr; }
void TargetSensorUpdate() {}
qEffAnim* ScriptedKeyWaitAnim() { return nullptr; }
void ScriptedClearKeyWait() {}
