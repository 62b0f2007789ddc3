// World nodes (class 2): the root of a scene, with its fog settings, its lights and sound nodes
// and a partition grid of cells over the x-z plane. Stored in world files as a 172-byte record
// (cells as 64-byte records).
//
// So far this holds the records and what the shared node operations need of a world: filing a
// child in its child list, taking it out again, deleting the world and the lists it keeps. The
// grid, the fog and the saved-game chunk are built with the world itself. Main thread only.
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
