// World database files: the whole built scene (textures, materials, models, the node array with
// every node's class data) in one file. Nodes are stored by array index.
//
// So far this holds the remembered file name and the node-index conversions; reading and writing
// are built with the world files themselves. Main thread only.
#pragma once

#include "qClass/cls_node.h"

enum : int32 {
  vCLS_QBD_NAME_MAX = 46,  // characters of the remembered file name
  // Sizes of the stored 32-bit records (written and read field by field).
  vCLS_NODE_RECORD_SIZE = 196,
  vCLS_CAMERA_RECORD_SIZE = 488,
  vCLS_WORLD_RECORD_SIZE = 172,
  vCLS_CELL_RECORD_SIZE = 64,
  vCLS_WINDOW_RECORD_SIZE = 248,
  vCLS_DISPLAY_RECORD_SIZE = 28,
  vCLS_OBJECT3D_RECORD_SIZE = 144,
  vCLS_LOD_RECORD_SIZE = 80,
  vCLS_LIGHT_RECORD_SIZE = 228,
  vCLS_SOUND_RECORD_SIZE = 148,
};

int32 vClsForgetFileName();                 // 0
const char* vClsGetFileName();              // "" when none
void vClsSetFileName(const char* path);     // remembered whole (the world-file reader and writer)
int32 vClsNodeToIndex(const vwNode* node);  // -1 for null
// The node's index when it was loaded from a world file (slot bit 24), else -1.
int32 vClsNodeToFileIndex(const vwNode* node);
// The node at that index; null for a negative index or one beyond the array.
vwNode* vClsIndexToNode(int32 index);
