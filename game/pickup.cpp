// pickup: no pickup types or live pickups exist yet.
#include "game/pickup.h"

namespace {

int32 g_nextId = 0;

}  // namespace

int32 PickupTypeByKey(const char*, int32* id) {
  if (id) *id = 0;
  return 0;
}

int32 PickupTouch(vwNode*, CVehicle*) { return 0; }

// No pickup was placed, none was made or went: nothing to tell.
void PickupNetSync() {}

int32 PickupApply(int32, int32, CVehicle*) { return 0; }

void PickupRespawnTick(vwNode*) {}

CPickup* PickupFindById(int32) { return nullptr; }
int32 PickupTakeAnimRunning(const CPickup*) { return 0; }
int32 PickupTypeRowExists(int32) { return 0; }
CPickup* PickupSpawnFromNet(const PickupNetInfo&) { return nullptr; }
void PickupSetNextId(int32 id) { g_nextId = id; }
int32 PickupNextId() { return g_nextId; }
void PickupDelete(CPickup*) {}
void PickupTakenElsewhere(CPickup*) {}
void PickupAirdrop(int32, const Vec3&) {}
int32 PickupDescribe(const CPickup*, PickupNetInfo*) { return 0; }
CPickup* PickupDropWeapon(CVehicle*) { return nullptr; }
