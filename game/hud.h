// hud: the head-up display drawn over play: its frame layouts, view geometry, sensor, aim
// cursor, target markers, banner, message groups and the load-progress checkpoints. The play
// state and the start-up call these; the HUD module itself fills them in.
// Until it does, no HUD exists: nothing is created, loaded or drawn, the view rectangle is
// empty and the getters answer "none". Main thread only.
#pragma once

#include "qtypes.h"

struct CfgRect;
struct Vec3;

// Creates the HUD's widgets for the Display and Window blocks; 1 when they exist.
int32 HudCreate(const CfgRect* display, const CfgRect* window);
void HudDestroy();
// Reads the layouts ("hud.qrd"); 1 when loaded.
int32 HudLoad(const char* file);
// Activates layout 1 (TYPEI) or 2 (TYPEII); the stored type, 0 without a HUD.
int32 HudSetType(int32 type);
// Shows or hides the HUD; the previous shown flag.
int32 HudShow();
int32 HudHide();
void HudRedrawFrame();
// The view geometry for the video mode's blocks.
void HudResetLayout(const CfgRect* display, const CfgRect* window);
// The per-frame draw, into the locked frame buffer.
void HudDraw();
// The sensor view rectangle, for the overlay's second viewport; empty without a HUD.
void HudGetViewRect(RECT* out);
// 1 while the frame step must clear the whole window (it counts down), else 0.
int32 HudFullClearPending();
// 0 hides the aim cursor, 1 shows it, 2 places it at normalised (x, y); 0.
int32 HudAimCursor(int32 mode, Vec3* aimPoint, float x, float y);
void HudClearDebugLines();
// Both message groups cleared, then activated or deactivated.
void HudShowMessageLines();
void HudHideMessageLines();
// Load progress: the checkpoints of a mission load.
void HudResetCheckpoints();
void HudLoadCheckpoint(const char* text);
