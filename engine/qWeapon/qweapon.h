// qWeapon: the weapons module (projectiles, beams, mines, lock-on) and its weapon definitions.
//
// Only its start and shutdown exist so far: the engine start-up and shutdown call them. The
// module holds no weapon definitions or projectiles yet, so both have nothing to reset or free.
// Main thread only.
#pragma once

#include "qtypes.h"

// Weapons module start: resets the module state; returns 0 (success).
int32 qWepInit();
// Frees the weapon definitions and projectiles and returns the module to its initial state;
// returns 0.
int32 qWepShutdown();
