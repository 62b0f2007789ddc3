// vehicle_pending: the vehicle steps whose modules are not built yet (remote smoothing): each does
// nothing.
#include "game/vehicle.h"

void CVehicle::UpdateRemote() {}
