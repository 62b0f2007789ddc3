// Sequence (class 7), switch (class 11), animate (class 8) and LOD (class 6) nodes: the classes
// that select or shape what their children contribute.
//
// A sequence steps through its children, one at a time, each for its own duration, looping or
// bouncing at the ends; it is stepped by the per-frame update with the game's frame time. A
// LOD shows its subtree only within a range of squared camera distances. An animate moves its
// subtree along a key-frame track. A switch draws the children selected by its current state's
// mask. Switch and animate nodes have no constructor: their class data exists only where a node
// is given one. World files do not store sequences, switches or animates.
//
// Every operation returns 5 for a null node or class data and 3 ("Bad Class Found.") for a
// node of another class. Main thread only.
#pragma once

#include "qClass/cls_node.h"

struct vwSequenceSlot {
  vwNode* child;
  float duration;  // seconds
};

// Allocated with room for `count` slots and reallocated as children are added.
struct vwSequenceData {
  int32 active;  // steps only while non-zero
  int32 repeat;  // 0: becomes inactive when it passes an end
  int32 loop;    // 1: continues at the other end; 0: reverses (ping-pong)
  int32 pause;   // non-zero holds it
  int32 step;    // +1 or -1
  int32 current;
  float timer;  // seconds on the current slot
  int32 count;
  vwSequenceSlot slots[];
};

struct vwLODData {
  int32 mode;  // 1 measures its own camera distance; 0 uses the enclosing LOD's
  float nearSquared;
  float far;
  float farSquared;
  float scaleFadeDistance[3];
  float scaleFadeOn[3];
  float scaleFadeStart[3];
  float opacityFade[4];  // near distance, near on, far distance, far on
  int32 uniformScale;
  int32 fadeOn;
  float fadeDistanceSquared;
};

// A current state and one 32-bit child mask per state. The state count is kept with the record
// (switches are never stored) so that a state index is checked before a mask is read.
struct vwSwitchData {
  int32 current;
  int32 stateCount;
  uint32 masks[];
};

enum : uint32 {
  vwANIM_CHANGE_MATRIX = 1u << 0,  // change word: rebuild the animate matrix
  vwANIM_PLAYING = 1u << 2,        // flags
};
enum : int16 {
  vwANIM_STATE_FINISHED = 2,
  vwANIM_NO_LOOP = -1,
};

// One key of a track: rotation, translation, scale.
struct vwAnimateKey {
  Vec3 rotate;
  Vec3 translate;
  Vec3 scale;
};

struct vwAnimateData {
  uint32 change;  // vwANIM_CHANGE_MATRIX
  uint32 flags;   // vwANIM_PLAYING
  Matrix3x4 matrix;
  vwAnimateKey* keys;                               // keyCount keys, owned by whoever gave them
  Vec3 rotate, translate, scale;                    // current values
  Vec3 rotateFactor, translateFactor, scaleFactor;  // per-component multipliers
  float duration;
  float time;
  float loopStart, loopEnd;
  int16 state;  // vwANIM_STATE_FINISHED = finished
  int16 keyCount;
  int16 loopMode;  // vwANIM_NO_LOOP = no loop
};

// ---- Sequence ----
vwNode* vwSequenceNew();
// Index clamped to 0..count.
vwNodeStatus vwSequenceAddChild(vwNode* node, vwNode* child, int32 index, float duration);
vwNodeStatus vwSequenceDeleteChild(vwNode* node, vwNode* child);
vwNodeStatus vwSequenceSetActive(vwNode* node, int32 value);
vwNodeStatus vwSequenceSetRepeat(vwNode* node, int32 value);
vwNodeStatus vwSequenceSetLoop(vwNode* node, int32 value);
vwNodeStatus vwSequenceSetPause(vwNode* node, int32 value);
// Advances by the frame time. A sequence without slots does not step; when no slot has a
// positive duration it moves one slot per step.
vwNodeStatus vwSequenceStep(vwNode* node);
// The child shown now, or null (inactive, no slots, or not a sequence).
vwNode* vwSequenceGetCurrentChild(const vwNode* node);

// ---- LOD ----
vwNode* vwLODNew();
vwNodeStatus vwLODAddChild(vwNode* node, vwNode* child);
vwNodeStatus vwLODDeleteChild(vwNode* node, vwNode* child);  // 0 once the node checks out
vwNodeStatus vwLODSetMode(vwNode* node, int32 mode);
// fadeOn = on; when on, fadeDistanceSquared = distance squared.
vwNodeStatus vwLODSetFade(vwNode* node, int32 on, float distance);
// nearSquared = near squared, farSquared = far squared; `far` itself is not changed.
vwNodeStatus vwLODSetRange(vwNode* node, float nearDistance, float farDistance);
// 1 when a squared camera distance lies in [nearSquared, farSquared).
int32 vwLODIsInRange(const vwNode* node, float distanceSquared);

// ---- Switch ----
vwNodeStatus vwSwitchAddChild(vwNode* node, vwNode* child);
vwNodeStatus vwSwitchDeleteChild(vwNode* node, vwNode* child);
// 1 when the current state's mask has the bit of child index (modulo 32); 0 for a state index
// outside the record.
int32 vwSwitchIsChildSelected(const vwNode* node, int32 childIndex);

// ---- Animate ----
vwNodeStatus vwAnimateAddChild(vwNode* node, vwNode* child);
vwNodeStatus vwAnimateDeleteChild(vwNode* node, vwNode* child);
vwNodeStatus vwAnimateDelete(vwNode* node);  // vwNodeDestroy
// Advances a playing track by the frame time and marks the node changed.
vwNodeStatus vwAnimateStep(vwNode* node);
// Advances the track: 2 when it was finished on entry, else 1.
int32 vwAnimateAdvanceTrack(vwAnimateData* data, float dt);
// Interpolates the current values from the keys (nothing when finished or without keys).
void vwAnimateEvaluateTrack(vwAnimateData* data);
