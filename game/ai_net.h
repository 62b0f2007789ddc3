// ai_net: the AI path networks (path points with up to three links each, one data file per
// network) and the breadcrumbs computer-driven vehicles drop when they leave their path.
// No network is loaded yet and no breadcrumb is ever dropped, so there is nothing to release.
// Main thread only.
#pragma once

struct CVehicle;

// Frees the breadcrumbs the vehicle's path runs through and puts its aiNode back on its network.
void AiReleasePath(CVehicle* vehicle);
// The AI step of an awake AI vehicle: its inputs for this frame's dynamics (nothing yet).
void AiVehicleStep(CVehicle* vehicle);
