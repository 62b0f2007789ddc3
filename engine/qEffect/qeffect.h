// qEffect: effects and animations (explosions, debris, key-framed animations started in the
// scene).
//
// Owns the effect instances, the loaded animations and the module's own random generator with a
// table of random floats. So far only the start, the shutdown and the animation lookups exist;
// no animation file is read yet, so no animation is ever found or started. Limits: 256 random
// floats. Main thread only.
#pragma once

#include "qtypes.h"

struct vwNode;
struct qEffAnim;     // one loaded animation
struct qEffRunning;  // one running animation instance

enum : int32 {
  QEFF_RANDOM_FLOATS = 256,
  QEFF_SAVE_ORDER_ACTIVATION = 50,  // "AnimActivation"
  QEFF_SAVE_ORDER_RUNNING = 51,     // "RunningAnim"
  QEFF_SAVE_ORDER_ANIM = 52,        // "Anim"
};

// While set, qEffInit registers the three save handlers. Off by default.
void qEffSetSavingEnabled(BOOL enabled);
// Clears the effect state and counters, seeds the random generator from the clock, fills the
// random table and registers the save handlers when saving is enabled. 0.
int32 qEffInit();
// Frees the effects and animations; the module back to its initial state. 0.
int32 qEffShutdown();
// The loaded animation of that name, or null (also for a null name or none loaded).
qEffAnim* qEffAnimFind(const char* name);
// Starts an animation at a position; null when it does not start (null animation).
qEffRunning* qEffAnimActivateAt(qEffAnim* anim, vwNode* node, float x, float y, float z, float ox, float oy,
                                float oz, float vx, float vy, float vz);
// The random table filled by the start (values in [0, 1)), and the seed it used.
const float* qEffRandomTable();
uint32 qEffRandomSeed();
int32 qEffIsStarted();

// ---- Set by the scene scripts (qeff_animname.cpp) ----
enum : int32 { QEFF_ANIM_FILE_NAME_MAX = 128 };
// Stores the name of the compiled animation file that the mission load reads; a longer name is
// reported and the previous one stays.
void AnimSetQBDFile(const char* name);
const char* qEffAnimFileName();  // "" until set
// The presented-frame count plus one, kept for debugging; nothing reads it.
void AnimSetDebugFrame();
int32 qEffAnimDebugFrame();
// Both back to their initial state (for the module's shutdown).
void qEffAnimNamesReset();
