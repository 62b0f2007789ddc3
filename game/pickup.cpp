// pickup: no pickup types or live pickups exist yet.
#include "game/pickup.h"

int32 PickupTypeByKey(const char*, int32* id) {
  if (id) *id = 0;
  return 0;
}

int32 PickupTouch(vwNode*, CVehicle*) { return 0; }

// No pickup was placed, none was made or went: nothing to tell.
void PickupNetSync() {}

int32 PickupApply(int32, int32, CVehicle*) { return 0; }

void PickupRespawnTick(vwNode*) {}
