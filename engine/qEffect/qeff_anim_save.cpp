// The activation log and the animation save chunks. Not built yet: the log keeps and sends
// nothing, and the three save handlers write no chunk and take none (a saved game carries no
// animation state, and loading one leaves the animations as they are).
#include "qEffect/qeff_internal.h"
#include "save/qsave.h"

namespace {

int SaveNothing(CQSaveContext*, void*) { return 1; }
int LoadNothing(CQSaveContext*, const char*, void*, int, void*) { return 1; }

}  // namespace

void qEffLogActivation(qEffAnim*, int32, vwNode*, const qEffActivationValues*) {}

void qEffFreeActivationLog() {}

void qEffRegisterSaveHandlers() {
  qSaveRegisterHandler("AnimActivation", SaveNothing, LoadNothing, QEFF_SAVE_ORDER_ACTIVATION, nullptr);
  qSaveRegisterHandler("RunningAnim", SaveNothing, LoadNothing, QEFF_SAVE_ORDER_RUNNING, nullptr);
  qSaveRegisterHandler("Anim", SaveNothing, LoadNothing, QEFF_SAVE_ORDER_ANIM, nullptr);
}
