// Effects module start and shutdown, and the animation lookups (no animation is loaded yet).
#include "platform/clock/clock.h"
#include "qEffect/qeffect.h"
#include "save/qsave.h"

namespace {

struct EffectState {
  int32 started = 0;
  uint32 seed = 0;
  uint32 random = 0;
  float table[QEFF_RANDOM_FLOATS] = {};
};

EffectState g_eff;
bool g_savingEnabled = false;

// Small linear congruential generator of the module's own, so effects never disturb the
// sequence of other random users.
uint32 nextRandom() {
  g_eff.random = g_eff.random * 1664525u + 1013904223u;
  return g_eff.random;
}

// Nothing is running yet: the handlers store no chunk and ignore what they are given.
int SaveNothing(CQSaveContext*, void*) { return 1; }
int LoadNothing(CQSaveContext*, const char*, void*, int, void*) { return 1; }

}  // namespace

void qEffSetSavingEnabled(BOOL enabled) { g_savingEnabled = enabled != FALSE; }

int32 qEffInit() {
  g_eff = EffectState{};
  g_eff.started = 1;
  g_eff.seed = plat::ClockMilliseconds();
  g_eff.random = g_eff.seed;
  for (float& f : g_eff.table) f = static_cast<float>(nextRandom() >> 8) / 16777216.0f;
  if (g_savingEnabled) {
    qSaveRegisterHandler("AnimActivation", SaveNothing, LoadNothing, QEFF_SAVE_ORDER_ACTIVATION, nullptr);
    qSaveRegisterHandler("RunningAnim", SaveNothing, LoadNothing, QEFF_SAVE_ORDER_RUNNING, nullptr);
    qSaveRegisterHandler("Anim", SaveNothing, LoadNothing, QEFF_SAVE_ORDER_ANIM, nullptr);
  }
  return 0;
}

int32 qEffShutdown() {
  g_eff = EffectState{};
  g_savingEnabled = false;
  qEffAnimNamesReset();
  return 0;
}

qEffAnim* qEffAnimFind(const char* /*name*/) { return nullptr; }

qEffRunning* qEffAnimActivateAt(qEffAnim* /*anim*/, vwNode* /*node*/, float, float, float, float, float,
                                float, float, float, float) {
  return nullptr;
}

const float* qEffRandomTable() { return g_eff.table; }
uint32 qEffRandomSeed() { return g_eff.seed; }
int32 qEffIsStarted() { return g_eff.started; }
