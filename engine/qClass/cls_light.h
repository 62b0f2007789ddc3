// Light (class 9) and sound (class 10) nodes: a light of the model lighting and a sound of the
// sound module placed in the scene graph. Stored in world files as 228- and 148-byte records.
//
// So far this holds the records and what the shared node operations need: deletion, child
// removal and the sound node's active switch. Constructors, setters and the per-camera updates
// are built with the lights and sounds themselves. Main thread only.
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
// 1 sets vwNF_ACTIVE, 0 clears it (and stops a playing voice); other values change nothing.
vwNodeStatus vwSoundSetActive(vwNode* sound, int32 on);
