// hud: no HUD exists yet; every operation does nothing.
#include "game/hud.h"

// Stands in for the HUD with empty bodies and zero results, so creating and loading it report 0
// and nothing is drawn.
int32 HudCreate(const CfgRect*, const CfgRect*) { return 0; }
void HudDestroy() {}
int32 HudLoad(const char*) { return 0; }
int32 HudSetType(int32) { return 0; }
int32 HudShow() { return 0; }
int32 HudHide() { return 0; }
void HudRedrawFrame() {}
void HudResetLayout(const CfgRect*, const CfgRect*) {}
void HudDraw() {}
// Writes an empty rectangle so the caller has defined values; null is ignored.
void HudGetViewRect(RECT* out) {
  if (out != nullptr) *out = RECT{0, 0, 0, 0};
}
int32 HudFullClearPending() { return 0; }
int32 HudAimCursor(int32, Vec3*, float, float) { return 0; }
void HudClearDebugLines() {}
void HudShowMessageLines() {}
void HudHideMessageLines() {}
void HudResetCheckpoints() {}
void HudLoadCheckpoint(const char*) {}
