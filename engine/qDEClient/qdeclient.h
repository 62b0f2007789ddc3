// qDEClient: the terrain-feature client. Cuts craters and quicksand pools into the terrain of the
// loaded world at run time: a regular outline around the impact is cut out of the terrain of its
// partition cell (qGeometry patch clipping) and sunken polygons are added as "QDEC_FEATURE"
// nodes. Every feature made is kept in a history that is saved with the game ("qDEClient"
// chunks), replayed on load and offered to network peers through the two hooks.
//
// Owns: the default parameter blocks read from "declient.qrd", the crater texture table, the
// quicksand frame names and materials, the history, the live feature instances (user data of
// their feature nodes) and, for every terrain node a feature changed, its original model (one
// reference held) so that removing all features can put the terrain back.
// Limits: outline points 3..QDEC_MAX_POINTS; radius in (0, kDecMaxRadius] and small enough
// for the circle to fit its cell; depth in [0, kDecMaxDepth]; saved records are 52 bytes.
// Threads: main thread only.
#pragma once

#include "qtypes.h"

struct vwNode;
struct vModMaterial;
struct CQSaveContext;

enum : uint32 {
  QDEC_FLAG_TEXTURED_MASK = 0x1008,  // any of these bits: the feature is textured
  QDEC_CRATER_DEFAULT_FLAGS = 0x100C,
  QDEC_QSAND_DEFAULT_FLAGS = 0x1008,
};

enum : int32 {
  QDEC_TYPE_CRATER = 1,
  QDEC_TYPE_QSAND = 3,
  QDEC_RECORD_SIZE = 52,  // one saved "Dummy", "Crater%d" or "QSand%d" chunk
  QDEC_SAVE_ORDER = 1000,
  QDEC_MIN_POINTS = 3,
  // An outline of this many points still fits the clipper's side tables against a terrain quad
  // (n x (4 + 1) entries).
  QDEC_MAX_POINTS = 256,
};

constexpr float kDecMaxRadius = 1000.0f;
constexpr float kDecMaxDepth = 1000.0f;
constexpr float kDecWeldTolerance = 0.005f;
constexpr float kDecSpacing = 5.0f;  // features of one cell stay this far apart

struct qDecCraterParams {
  uint32 flags;
  int32 points;
  vModMaterial* surface;  // the material hit; selects the crater texture entry
  float slope;            // carried, not used
  float depth;
  float radius;
  float x, y, z;  // y is the impact height
  vwNode* owner;  // read only by the hooks
};

struct qDecQuickSandParams {
  uint32 flags;
  int32 points;
  vModMaterial* cycling;  // textured with both null: the module's quicksand materials
  vModMaterial* plain;
  float slope;  // carried, not used
  float depth;
  float radius;
  float x, y, z;
  vwNode* owner;
};

// The network layer's send hooks: non-zero lets the feature be built here, 0 refuses it. They
// may change the block. Null: every feature is built locally.
using qDecCraterHookFn = int32 (*)(qDecCraterParams* block);
using qDecQuickSandHookFn = int32 (*)(qDecQuickSandParams* block);
extern qDecCraterHookFn qDecCraterHook;
extern qDecQuickSandHookFn qDecQuickSandHook;

// Reads "declient.qrd" (defaults when it cannot be read), builds the tables and materials and
// registers the "qDEClient" save handler. 0, or -1 for a null world or a node that is not one.
// A client already started is shut down first.
int32 qDecInit(vwNode* world);
// Clears the history, the modified-node set (releasing the originals) and the live instances,
// frees the tables; back to the initial state. 0.
int32 qDecShutdown();
int32 qDecIsStarted();
// 1 when "declient.qrd" had a QUICK_SAND section (quicksand may be asked for through
// qDecInstanceQuickSand).
int32 qDecQuickSandAvailable();

int32 qDecGetCraterDefaults(qDecCraterParams* block);
int32 qDecGetQuickSandDefaults(qDecQuickSandParams* block);

// Asks qDecCraterHook (when set), then builds with the animation. 0 made, -1 refused or failed.
int32 qDecInstanceCrater(qDecCraterParams* block);
// Builds without asking the hook; the animation starts only with startAnim.
int32 qDecMakeCrater(qDecCraterParams* block, int32 startAnim);
// Asks qDecQuickSandHook (when set), refuses unless quicksand is available, then builds.
int32 qDecInstanceQuickSand(qDecQuickSandParams* block);
// Builds without asking the hook (saved-game replay).
int32 qDecMakeQuickSand(qDecQuickSandParams* block);

using qDecCraterCallback = void (*)(const qDecCraterParams* block);
using qDecQuickSandCallback = void (*)(const qDecQuickSandParams* block);
// For each history record in order, the callback of its type (when given) with a copy.
void qDecForEachFeature(qDecCraterCallback crater, qDecQuickSandCallback quickSand);
int32 qDecHistoryCount();

// Puts every changed terrain node's original model back (cell counts to 0) and deletes every
// "QDEC_FEATURE" node. 0; -1 (reported, nothing changed) when an original can no longer be put
// back (its node or model is gone).
int32 qDecRemoveAllFeatures();
// Empties the history and the modified-node set (the originals are released).
void qDecClearHistory();

// The save handler's callbacks.
int qDecSave(CQSaveContext* context, void* user);
int qDecLoad(CQSaveContext* context, const char* chunk, void* data, int size, void* user);

// The 52-byte saved record of a history entry and back. Materials are stored as table index + 1
// (0 none), the owner as its node index (0xFFFFFFFF none). Decoding checks the material indexes
// against the table, clamps the points and refuses (0) any other size, a non-finite or
// out-of-range radius, depth or position; a reset record gives *reset 1.
int32 qDecEncodeCrater(const qDecCraterParams* block, u8 out[QDEC_RECORD_SIZE]);
int32 qDecEncodeQuickSand(const qDecQuickSandParams* block, u8 out[QDEC_RECORD_SIZE]);
