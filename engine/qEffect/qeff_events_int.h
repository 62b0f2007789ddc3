// The sequence event handlers and what they share (not part of the module's interface).
//
// Every handler has the dispatch table's form: (animation, sequence, event) -> the sequence's new
// state (QEFF_SEQ_DONE, QEFF_SEQ_IN_PROGRESS, QEFF_SEQ_DUE after a rewind) or -1 for corrupt
// data. Payload fields are read and written through the qEffEv* accessors at their offsets; the
// validator has checked every size and index of the buffer before it runs. Main thread only.
#pragma once

#include "qEffect/qeff_internal.h"

namespace qeff {

// ---- Scene, light and sound events (qeff_ev_scene) ----
int32 EvPlaySound(qEffAnim* anim, qEffSequence* seq, u8* ev);        // 1
int32 EvSoundNode(qEffAnim* anim, qEffSequence* seq, u8* ev);        // 2
int32 EvSpawnEffect(qEffAnim* anim, qEffSequence* seq, u8* ev);      // 3
int32 EvLight(qEffAnim* anim, qEffSequence* seq, u8* ev);            // 4
int32 EvFadeLight(qEffAnim* anim, qEffSequence* seq, u8* ev);        // 5
int32 EvNodeActive(qEffAnim* anim, qEffSequence* seq, u8* ev);       // 6
int32 EvOpacity(qEffAnim* anim, qEffSequence* seq, u8* ev);          // 13
int32 EvFadeOpacity(qEffAnim* anim, qEffSequence* seq, u8* ev);      // 14
int32 EvAddChild(qEffAnim* anim, qEffSequence* seq, u8* ev);         // 15
int32 EvRemoveChild(qEffAnim* anim, qEffSequence* seq, u8* ev);      // 16
int32 EvCycleTexture(qEffAnim* anim, qEffSequence* seq, u8* ev);     // 17
int32 EvCamera(qEffAnim* anim, qEffSequence* seq, u8* ev);           // 20
int32 EvInterpolateCamera(qEffAnim* anim, qEffSequence* seq, u8* ev);  // 21
int32 EvFog(qEffAnim* anim, qEffSequence* seq, u8* ev);              // 28

// ---- Transform and motion events (qeff_ev_motion) ----
int32 EvPosition(qEffAnim* anim, qEffSequence* seq, u8* ev);     // 7
int32 EvScale(qEffAnim* anim, qEffSequence* seq, u8* ev);        // 8
int32 EvOrientation(qEffAnim* anim, qEffSequence* seq, u8* ev);  // 9
int32 EvBallistic(qEffAnim* anim, qEffSequence* seq, u8* ev);    // 10
int32 EvInterpolate(qEffAnim* anim, qEffSequence* seq, u8* ev);  // 11
int32 EvKeyframes(qEffAnim* anim, qEffSequence* seq, u8* ev);    // 12
int32 EvBeam(qEffAnim* anim, qEffSequence* seq, u8* ev);         // 18

// ---- Control and condition events (qeff_ev_control) ----
int32 EvActivateBetween(qEffAnim* anim, qEffSequence* seq, u8* ev);  // 19
int32 EvStartSequence(qEffAnim* anim, qEffSequence* seq, u8* ev);    // 22
int32 EvEndSequence(qEffAnim* anim, qEffSequence* seq, u8* ev);      // 23
int32 EvActivate(qEffAnim* anim, qEffSequence* seq, u8* ev);         // 24
int32 EvStopAnim(qEffAnim* anim, qEffSequence* seq, u8* ev);         // 25
int32 EvResetAnim(qEffAnim* anim, qEffSequence* seq, u8* ev);        // 26
int32 EvDisableAnim(qEffAnim* anim, qEffSequence* seq, u8* ev);      // 27
int32 EvLoop(qEffAnim* anim, qEffSequence* seq, u8* ev);             // 30
int32 EvIf(qEffAnim* anim, qEffSequence* seq, u8* ev);               // 31
int32 EvSkipToEndIf(qEffAnim* anim, qEffSequence* seq, u8* ev);      // 32, 33 reached by running
int32 EvCallback(qEffAnim* anim, qEffSequence* seq, u8* ev);         // 35
int32 EvNop(qEffAnim* anim, qEffSequence* seq, u8* ev);              // 34, 39, 40

// ---- Screen events (qeff_ev_screen) ----
int32 EvScreenTint(qEffAnim* anim, qEffSequence* seq, u8* ev);  // 36
int32 EvScreenRing(qEffAnim* anim, qEffSequence* seq, u8* ev);  // 37
int32 EvMessage(qEffAnim* anim, qEffSequence* seq, u8* ev);     // 38

// ---- Shared steps (qeff_ev_common) ----

// The event's first frame: its start values are applied then.
inline bool FirstFrame(const qEffSequence* seq) { return seq->state == QEFF_SEQ_DUE; }

// Used time of a duration event this frame (qEffDurationUsedTime), spent from timeLeft.
float SpendDuration(const qEffSequence* seq, float duration, int32 atOrPast, bool* done);
// Spends u of the frame's time left (never below 0).
void Spend(float u);

// Transforms of camera and object3d nodes; other classes (and null) are left alone.
void SetTranslate(vwNode* node, const Vec3& v);
void AddTranslate(vwNode* node, const Vec3& v);
void SetRotate(vwNode* node, const Vec3& v);
void AddRotate(vwNode* node, const Vec3& v);
// The node's own rotation; false (and zero) for other classes.
bool GetRotate(vwNode* node, Vec3* out);
bool GetTranslate(vwNode* node, Vec3* out);
bool IsObject3D(const vwNode* node);
bool IsCamera(const vwNode* node);

// A reference point: the local point through node index `index` into world space. -200 is node A,
// where the point starts at the animation's offsetA; without a node the point is a world point.
// Returns the node used (null when none).
vwNode* ReferencePoint(qEffAnim* anim, int32 index, const Vec3& local, Vec3* world);
// The world position of a node's origin (the origin for null).
Vec3 WorldPosition(vwNode* node);
// The node's node-to-root matrix (identity for null or a path that cannot be built).
Matrix3x4 NodeToRoot(vwNode* node);

// Model fade: the engine's morph flag and weight of the node's model. A value above 1 is cut to
// 1; below 0.00001 switches the fade off. Nothing for a node without a model.
void SetModelFade(vwNode* node, float value);
float GetModelFade(const vwNode* node);

// The owned light (sound node) that an event names, through its index cache: the cached index,
// or the name resolved with qEffGetLight / qEffGetSoundNode and cached. Null when it cannot be
// had.
qEffOwnedNode* OwnedLight(qEffAnim* anim, u8* ev, int32 nameOffset, int32 cacheOffset);
qEffOwnedNode* OwnedSoundNode(qEffAnim* anim, u8* ev, int32 nameOffset, int32 cacheOffset);

// An animation of the table named by the event, through its index cache (resolved from slot 0
// when the cache is 0 or below; indexes above 0 are cached). Null when none.
qEffAnim* CachedAnimI16(u8* ev, int32 nameOffset, int32 cacheOffset);
qEffAnim* CachedAnimI32(u8* ev, int32 nameOffset, int32 cacheOffset);
// A sequence of the animation named by the event, through its int32 cache (-1: resolve).
qEffSequence* CachedSequence(qEffAnim* anim, u8* ev, int32 nameOffset, int32 cacheOffset);
// The chained-animation slot of an index, null outside the animation's slots.
qEffChainSlot* ChainSlot(qEffAnim* anim, int32 index);

// A float as an int32, truncated toward zero; not-a-number gives 0 and values beyond the range
// its ends, so data can never make the conversion undefined.
int32 ToInt(float f);

// The screen overlay's operations in use (qEffSetScreenOps).
const qEffScreenOps& ScreenOps();

}  // namespace qeff
