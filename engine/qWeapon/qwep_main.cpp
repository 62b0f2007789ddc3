#include "qWeapon/qweapon.h"
#include "save/qsave.h"

namespace {

bool g_savingEnabled = false;
constexpr float kDefaultMaxTetherAltitude = 30.0f;
float g_maxTetherAltitude = kDefaultMaxTetherAltitude;

// There is no weapon state to store yet: the handler writes no chunk and ignores what it is given.
int SaveWeapons(CQSaveContext*, void*) { return 1; }
int LoadWeapons(CQSaveContext*, const char*, void*, int, void*) { return 1; }

}  // namespace

void qWepSetSavingEnabled(BOOL enabled) { g_savingEnabled = enabled != FALSE; }

int32 qWepInit() {
  g_maxTetherAltitude = kDefaultMaxTetherAltitude;
  if (g_savingEnabled) qSaveRegisterHandler("Weapons", SaveWeapons, LoadWeapons, QWEP_SAVE_ORDER, nullptr);
  return 0;
}

int32 qWepShutdown() {
  g_savingEnabled = false;
  g_maxTetherAltitude = kDefaultMaxTetherAltitude;
  return 0;
}

// Hit records belong to the projectiles and impacts, which do not exist yet: nothing is attached.
int32 qWepSetHitCallback(void*, vwNode*, qWepDamageCallback) { return 0; }
int32 qWepSetHitAnim(qEffAnim*, vwNode*, qWepAnimTrigger) { return 0; }
void qWepClearHitCallback(vwNode*) {}

void qWepSetMaxTetherAltitude(float height) { g_maxTetherAltitude = height; }
float qWepGetMaxTetherAltitude() { return g_maxTetherAltitude; }
