// vehicle_pending: the vehicle steps whose modules are not built yet (remote smoothing, the water
// and hover modes): each does nothing, so a vehicle in those modes stays where it is.
#include "game/vehicle.h"

void CVehicle::UpdateRemote() {}
void CVehicle::SubDynamics() {}
void CVehicle::HoverDynamics() {}
void CVehicle::AmphibDynamics() {}
