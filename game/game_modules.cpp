// game_modules: the simulation modules are not built yet.
#include "game/game_modules.h"

#include "game/vehicle.h"

int32 TurretInit() { return 0; }
void TurretShutdown() {}
void TurretsStop() {}
void PickupFreeTypeImages() {}
void VehicleSelectPrimaryWeapon(CVehicle*, WeaponSlot*, WeaponSlot*) {}
void VehicleSelectSecondaryWeapon(CVehicle*, WeaponSlot*, WeaponSlot*) {}
WeaponSlot* VehicleFindWeaponSlot(CVehicle* vehicle, int32) {
  return vehicle != nullptr && vehicle->state != nullptr ? &vehicle->state->weaponRows[1].left : nullptr;
}

// No weapon slot holds a weapon yet: nothing to disarm, no mines laid.
void CVehicle::DisarmWeapons() {}
void CVehicle::DetonateMines() {}
void CVehicle::FireWeapon() {}

void CVehicle::ClearControls() {
  if (state == nullptr) return;
  CVehicleState& s = *state;
  s.velocity = s.localVelocity = s.prevVelocity = Vec3{0.0f, 0.0f, 0.0f};
  s.pitchRate = s.yawRate = s.rollRate = 0.0f;
  s.throttle = s.steer = s.lift = 0.0f;
  s.throttleApplied = s.steerApplied = s.liftApplied = 0.0f;
}
void PlayerSetImmune(int32) {}
vwNode* PlayerHorizonFollowing() { return nullptr; }
void TargetSensorUpdate() {}
void TurretsResume() {}
void SupplyDropStart() {}
void PickupAtNode(int32, float, const char*) {}
