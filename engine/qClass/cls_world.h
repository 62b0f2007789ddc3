// World nodes (class 2): the root of a scene, with its fog settings, its lights and sound nodes
// and a partition grid of cells over the x-z plane. Stored in world files as a 172-byte record
// (cells as 64-byte records).
//
// A child whose box fits one cell (up to the inclusion tolerance) is filed in that cell instead
// of the child list. Fog setters only record a change; the world's update hands it to the
// renderer. The grid holds at most vwWORLD_MAX_CELLS cells, a cell at most 32767 nodes.
// Operations check the class like every class operation (5 null, 3 another class). Main thread
// only.
#pragma once

#include "qClass/cls_node.h"

struct vwLightData;
struct vwSoundData;

enum : uint32 {
  vwWORLD_ENV_FOG_STATE = 1u << 0,
  vwWORLD_ENV_FOG_COLOR = 1u << 1,
  vwWORLD_ENV_FOG_RANGE = 1u << 2,
  vwWORLD_ENV_FOG_DENSITY = 1u << 3,
  vwWORLD_ENV_CELLS = 1u << 4,
  vwWORLD_ENV_FOG_ALTITUDE = 1u << 5,
};

enum : uint32 {
  vwCELL_QUEUED = 1u << 0,
  vwCELL_BOX_VALID = 1u << 8,
};

struct vwAreaPartition {
  uint32 flags;  // vwCELL_*
  int32 visibilityMask;
  float cellX;
  float cellZ;
  qMthBox box;
  Vec3 sphereCentre;
  float sphereRadius;
  u8 byte;
  u8 decFeatureCount;
  int16 nodeCount;
  vwNode** nodes;
};

struct vwWorldData {
  uint32 envChanged;  // vwWORLD_ENV_*
  int32 refreshCount, refreshCapacity;
  vwAreaPartition** refreshCells;
  int32 fogState;  // 0 off, 1 linear, 2 exponential
  float fogColor[3];
  float fogNear, fogFar;
  float fogAltitudeHigh, fogAltitudeLow;
  float fogDensity;
  float originX, originZ;
  float extentX, extentZ;  // extentZ is negative
  float limitX, limitZ;
  int32 maxDECFeatures;
  int32 virtualPartition;
  float cellSizeX, cellSizeZ;  // cellSizeZ is negative
  float halfCellX, halfCellZ;
  float invCellX, invCellZ;
  float halfDiagonal;
  float toleranceX, toleranceZ;
  int32 columns, rows;
  vwAreaPartition** cells;  // rows row pointers, each to columns cells
  float three[3];
  int32 lightCount;
  vwNode** lights;
  vwLightData** lightData;
  int32 soundCount;
  vwNode** sounds;
  vwSoundData** soundData;
  int32 cellsShared;  // the rows came from a world file in one block
};

// Files a node in the world: its cell when it fits one, else the world's child list.
vwNodeStatus vwWorldAddChild(vwNode* world, vwNode* node);
vwNodeStatus vwWorldDeleteChild(vwNode* world, vwNode* node);
// Frees the grid and the world's lists, then vwNodeDestroy.
vwNodeStatus vwWorldDelete(vwNode* world);
void vwWorldFreePartition(vwNode* world);
// The world's step of vwNodeUpdate.
vwNodeStatus vwWorldUpdateEnvironment(vwNode* world);
vwNodeStatus vwWorldDeleteLight(vwNode* world, vwNode* light);
vwNodeStatus vwWorldDeleteSound(vwNode* world, vwNode* sound);
// The cell that holds a box of the world's space, -1, -1 for none.
vwNodeStatus vwWorldFindCellForBox(vwNode* world, int32* column, float minX, float maxX, float minZ,
                                   float maxZ, int32* row);
// Files the node for the chosen cell (-1, -1: the child list).
vwNodeStatus vwWorldFileNode(vwNode* world, vwNode* node, int32 column, int32 row);
vwNodeStatus vwWorldRefreshCellAt(vwNode* world, int32 column, int32 row);
// Registers the "VWWorld" saved-game handler (order 1000); vwNodeArrayInit calls it.
void vwWorldRegisterSaveHandler();

enum : int32 {
  vwWORLD_MAX_CELLS = 1 << 18,  // columns x rows of one grid
  vwWORLD_MAX_DEC_FEATURES = 255,
  vwWORLD_SAVE_ORDER = 1000,
  vwWORLD_ENV_RECORD_SIZE = 36,  // the "VWWorld" chunk
};

// A new world (fog off, grid absent, 16 terrain features per cell), on the worlds list; null when
// the array is full.
vwNode* vwWorldNew();
vwNodeStatus vwWorldSetOrigin(vwNode* world, float x, float z);
vwNodeStatus vwWorldSetExtents(vwNode* world, float x, float z);  // z is negative
// Builds the grid over the area (an existing one is replaced; its nodes are filed again).
// Refused (1) unless size x > 0, size z < 0, extent x > 0, extent z < 0 and the grid stays
// within vwWORLD_MAX_CELLS.
vwNodeStatus vwWorldSetPartition(vwNode* world, float sizeX, float sizeZ);
vwNodeStatus vwWorldSetInclusionTolerance(vwNode* world, float x, float z);
// Counts above 255 are reported and stored as 255.
vwNodeStatus vwWorldSetMaxDECFeatures(vwNode* world, int32 count);
// On groups the nodes of the border cells under one object3d per cell; 5 without a grid.
vwNodeStatus vwWorldSetVirtualPartition(vwNode* world, int32 on);

vwNodeStatus vwWorldSetFogState(vwNode* world, int32 state);  // 0 off, 1 linear, 2 exponential
vwNodeStatus vwWorldSetFogColor(vwNode* world, float r, float g, float b);
vwNodeStatus vwWorldSetFogRange(vwNode* world, float fogNear, float fogFar);
vwNodeStatus vwWorldSetFogDensity(vwNode* world, float density);
vwNodeStatus vwWorldSetFogAltitude(vwNode* world, float low, float high);
vwNodeStatus vwWorldGetFogState(vwNode* world, int32* state);
vwNodeStatus vwWorldGetFogColor(vwNode* world, float* r, float* g, float* b);
vwNodeStatus vwWorldGetFogRange(vwNode* world, float* fogNear, float* fogFar);
vwNodeStatus vwWorldGetFogDensity(vwNode* world, float* density);
vwNodeStatus vwWorldGetFogAltitude(vwNode* world, float* low, float* high);

// Appends the light (sound node) to the world's list and the world to the node's (no duplicate
// check). Deleting gives 5 with a report when either side misses the entry.
vwNodeStatus vwWorldAddLight(vwNode* world, vwNode* light);
vwNodeStatus vwWorldAddSound(vwNode* world, vwNode* sound);
// Hands the world's lights to the model lighting; the camera passes call it.
vwNodeStatus vwWorldApplyLights(vwNode* world);
// The light update of each light, the sound update of each sound node, in list order.
vwNodeStatus vwWorldUpdateLights(vwNode* world);
vwNodeStatus vwWorldUpdateSounds(vwNode* world);

// The cell, or null for a position outside the grid (reported) or a world without one.
vwAreaPartition* vwWorldGetCell(vwNode* world, int32 column, int32 row);
// The cell of a point, the point first clamped to 0.1 inside the area.
vwNodeStatus vwWorldGetCellIndex(vwNode* world, int32* column, float x, float z, int32* row);
// The clamped cell of a point and, when the point lies outside the area (inside 0), the cell it
// would fall in beyond the grid.
vwNodeStatus vwWorldGetCellOfPoint(vwNode* world, int32* column, float x, float z, int32* row,
                                   int32* clampedColumn, int32* clampedRow, int32* inside);
