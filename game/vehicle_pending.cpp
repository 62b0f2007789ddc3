// vehicle_pending: the vehicle steps whose modules are not built yet (remote smoothing, aiming,
// weapons, status, the water and hover modes): each does nothing, so a vehicle
// in those modes stays where it is.
#include "game/vehicle.h"
#include "game/vehicle_damage.h"

void CVehicle::UpdateRemote() {}
void CVehicle::AimGun() {}
void CVehicle::UpdateWeapons() {}
void CVehicle::UpdateStatus() {}
void CVehicle::SubDynamics() {}
void CVehicle::HoverDynamics() {}
void CVehicle::AmphibDynamics() {}

void VehicleApplyDamage(CVehicle*, float, int32) {}
void LowHealthAlarm(int32) {}
