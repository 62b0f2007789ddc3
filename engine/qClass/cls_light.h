// Light (class 9) and sound (class 10) nodes: a light of the model lighting and a sound of the
// sound module placed in the scene graph. Stored in world files as 228- and 148-byte records.
//
// Every operation returns 5 with a report for a null node or class data and 3 for a node of
// another class. A sound node plays through the sound module: in 3D when it hangs below other
// nodes or has an offset, and follows the node at each camera pass. Main thread only.
#pragma once

#include "qClass/cls_node.h"

struct qSndSound;
struct qSndVoice;

struct vwLightData {
  int32 changed;
  int32 rangeLimited;
  Vec3 orientation;  // the node's own rotation, radians
  Vec3 translate;    // the node's own position
  Vec3 worldOrientation;
  Vec3 worldPosition;
  Matrix3x4 matrix;
  Vec3 worldPositionCopy;
  float space[3];
  Vec3 viewPosition;
  Vec3 worldDirection;
  Vec3 viewDirection;
  float diffuse;
  float ambient;
  float color[3];
  int32 directional;
  int32 directedSource;
  int32 pointSource;
  int32 saturated;
  int32 affectsModels;
  float range1, range2;
  float range2Squared;
  float inverseRangeSpan;
  int32 worldCount;
  vwNode** worlds;
};

enum : uint32 {
  vwSND_CHANGED = 1u << 0,
  vwSND_OFFSET_SET = 1u << 1,
  vwSND_POSITIONAL = 1u << 2,
  vwSND_RESERVED = 1u << 3,
};

struct vwSoundData {
  qSndSound* sound;
  qSndVoice* voice;
  char name[36];
  uint32 flags;  // vwSND_*
  Vec3 offset;   // the node's own position
  Vec3 worldPosition;
  Matrix3x4 matrix;
  int32 word;
  float ranges[4];
  int32 worldCount;
  vwNode** worlds;
};

// Refused (1) while a world lists the node; otherwise frees its world list and vwNodeDestroy.
vwNodeStatus vwLightDelete(vwNode* light);
vwNodeStatus vwLightDeleteChild(vwNode* light, vwNode* child);
vwNodeStatus vwSoundDelete(vwNode* sound);
vwNodeStatus vwSoundDeleteChild(vwNode* sound, vwNode* child);
// 0 stops and lets go a playing voice; 1 sets vwNF_ACTIVE, 0 clears it; other values change nothing.
vwNodeStatus vwSoundSetActive(vwNode* sound, int32 on);

// ---- Lights ----

// A new active light: a point source of colour 1, 1, 1, ambient 1, ranges 32 and 64, on the
// lights list; null when the array is full.
vwNode* vwLightNew();
vwNodeStatus vwLightSetAmbient(vwNode* light, float ambient);
vwNodeStatus vwLightSetDiffuse(vwNode* light, float diffuse);
vwNodeStatus vwLightSetDirectional(vwNode* light, int32 flag);
vwNodeStatus vwLightSetDirectedSource(vwNode* light);  // a sun: directed, not a point source
vwNodeStatus vwLightSetPointSource(vwNode* light);
vwNodeStatus vwLightSetSaturated(vwNode* light, int32 flag);
// Range1 the smaller, Range2 the larger; equal ranges are reported and Range2 = Range1 + 10.
vwNodeStatus vwLightSetRanges(vwNode* light, float r1, float r2);
vwNodeStatus vwLightGetRanges(vwNode* light, float* r1, float* r2);
vwNodeStatus vwLightSetTranslate(vwNode* light, float x, float y, float z);
vwNodeStatus vwLightSetOrientation(vwNode* light, float x, float y, float z);  // radians
// The colour goes to the rasterizer's light fog, which clamps it to 0..1 in place.
vwNodeStatus vwLightSetColor(vwNode* light, float r, float g, float b);
vwNodeStatus vwLightGetColor(vwNode* light, float* r, float* g, float* b);
// World position and direction, and view position or direction under the current camera;
// nothing for an inactive light. 0.
vwNodeStatus vwLightUpdate(vwNode* light);

// ---- Sound nodes ----

// A new active sound node without a sound, on the sounds list; null when the array is full.
vwNode* vwSoundNew();
// Stores the name (at most 35 characters) and looks the sound up; a playing voice is let go to
// play to its end.
vwNodeStatus vwSoundSetName(vwNode* sound, const char* name);
vwNodeStatus vwSoundSetTranslate(vwNode* sound, float x, float y, float z);
vwNodeStatus vwSoundGetTranslate(vwNode* sound, float* x, float* y, float* z);
// Starts the sound at the first pass that finds the node active, moves a positional voice
// after the node; nothing for an inactive node. 0.
vwNodeStatus vwSoundUpdate(vwNode* sound);
