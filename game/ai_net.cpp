// ai_net: no path networks exist yet, so no vehicle holds a breadcrumb.
#include "game/ai_net.h"

void AiReleasePath(CVehicle*) {}
void AiVehicleStep(CVehicle*) {}
