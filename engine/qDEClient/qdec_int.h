// Module state and the build steps the crater and quicksand sources share.
#pragma once

#include <string>
#include <vector>

#include "qDEClient/qdeclient.h"
#include "qGeometry/qgeo_model.h"

struct qEffAnim;
struct Model3D;
struct vwWorldData;
struct vwAreaPartition;

struct qDecCraterTexture {
  vModMaterial* surface;  // key; null for entry 0
  vModMaterial* crater;
  qEffAnim* anim;
};

// One feature made; lives as the user data of its feature nodes until they are removed.
struct qDecInstance {
  int32 type;  // QDEC_TYPE_*
  qDecCraterParams crater;
  qDecQuickSandParams qsand;
  std::vector<Vec3> outline;
  float minX, minZ, maxX, maxZ;
  vwAreaPartition* cell;
  qGeoPatchClipResult* clip;
  const qDecCraterTexture* texture;  // null: untextured crater
  vwNode* nodes[2];
  // Its terrain's originals are held, so removing all features may take it away; cleared with
  // the history, after which the feature stays for good (its cut terrain has no original).
  bool removable;
};

struct qDecHistoryRecord {
  int32 type;
  qDecCraterParams crater;
  qDecQuickSandParams qsand;
};

struct qDecModified {
  vwNode* node;
  Model3D* original;  // one reference held
};

struct qDecState {
  int32 started = 0;
  int32 quickSandAvailable = 0;
  vwNode* world = nullptr;
  vwWorldData* worldData = nullptr;
  qDecCraterParams craterDefaults{};
  qDecQuickSandParams qsandDefaults{};
  std::vector<qDecCraterTexture> craterTextures;
  std::vector<std::string> frameNames;
  float cycleSpeed = 0.0f;
  vModMaterial* qsCycling = nullptr;
  vModMaterial* qsPlain = nullptr;
  std::vector<qDecHistoryRecord> history;
  std::vector<qDecModified> modified;
  std::vector<qDecInstance*> instances;
};

extern qDecState g_dec;

// Clamps the points and checks radius, depth and position; false for a block to refuse.
bool qDecCheckShape(int32* points, float radius, float depth, float x, float y, float z);
// Steps shared by both features: cell, keep-inside, outline, bounds, spacing. False = refused.
bool qDecPlace(qDecInstance* inst, int32 points, float radius, float* x, float y, float* z);
// Clips; false when the clip fails. The instance's outline becomes the refined one.
bool qDecClip(qDecInstance* inst);
// Feature node with description and user data; null on failure.
Model3D* qDecMakeNode(qDecInstance* inst, vwNode** outNode);
// Removes a feature node made by a failed build, with its model.
void qDecDropNode(vwNode* node);
// Frees an instance that never went live.
void qDecFreeInstance(qDecInstance* inst);
// Success: history record, modified set, clip applied, instance goes live.
void qDecCommit(qDecInstance* inst);
// The build both features share: shape check, placement, clip, the feature's own tessellation,
// then commit. On failure reports "Failed to instance <what>: ..." and frees the instance.
// The block's position is updated in place by the placement.
using qDecTessellator = bool (*)(qDecInstance* inst);
// The bowl both features sink into the ground: a ring of quads from the outline down to an inner
// ring halfway to the centre (at rimY - depth), then a fan to the centre. Texture coordinates run
// across the circle of the given radius around the centre, times uvScale, when textured.
// Fills *inner with the inner ring; false when the model store refuses a polygon.
bool qDecBuildBowl(Model3D* model, const std::vector<Vec3>& outline, const Vec3& centre, float rimY, float depth,
                   float radius, float uvScale, vModMaterial* material, bool textured, std::vector<Vec3>* inner);
bool qDecBuild(qDecInstance* inst, const char* what, int32* points, float radius, float depth, float* x,
               float y, float* z, qDecTessellator tessellate);
