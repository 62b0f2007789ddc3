// game_modules: the simulation modules are not built yet.
#include "game/game_modules.h"

#include "game/vehicle.h"

// Answers the calls into the simulation modules with no effect or null; only
// CVehicle::ClearControls does real work.
void PickupFreeTypeImages() {}
CPickup* PickupCreate(int32, int32, const Vec3*, const Vec3*, int32) { return nullptr; }

// Clears motion, control inputs and their applied values together, so no old value carries over.
void CVehicle::ClearControls() {
  if (state == nullptr) return;
  CVehicleState& s = *state;
  s.velocity = s.localVelocity = s.prevVelocity = Vec3{0.0f, 0.0f, 0.0f};
  s.pitchRate = s.yawRate = s.rollRate = 0.0f;
  s.throttle = s.steer = s.lift = 0.0f;
  s.throttleApplied = s.steerApplied = s.liftApplied = 0.0f;
}
vwNode* PlayerHorizonFollowing() { return nullptr; }
void TargetSensorUpdate() {}
void SupplyDropStart() {}
void PickupAtNode(int32, float, const char*) {}
