// qWeapon: the weapons module (projectiles, beams, mines, lock-on) and its weapon definitions.
//
// Only its start and shutdown exist so far: the engine start-up and shutdown call them. The
// module holds no weapon definitions or projectiles yet, so there is nothing to reset, free or
// store in a saved game. Main thread only.
#pragma once

#include "qtypes.h"

enum : int32 {
  QWEP_SAVE_ORDER = 1000,  // position of the "Weapons" save handler in the saving order
};

// The module switch that enables saving: while set, qWepInit registers the save handler
// "Weapons". Off by default; set it before qWepInit.
void qWepSetSavingEnabled(BOOL enabled);
// Weapons module start: resets the module state and, when saving is enabled, registers the save
// handler "Weapons" (order 1000; a second registration is refused by the registry). Returns 0.
int32 qWepInit();
// Frees the weapon definitions and projectiles and turns the saving switch off again; returns 0.
int32 qWepShutdown();
