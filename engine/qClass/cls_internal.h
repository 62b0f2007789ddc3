// State shared between the files of the scene graph module (not part of its interface).
#pragma once

#include "qClass/cls_list.h"
#include "qClass/cls_node.h"
#include "qError/qerror.h"

// Per-slot bookkeeping kept beside the node array, so the stored record never changes.
struct vwNodeSide {
  vwListEntry* entries[vwLIST_COUNT];  // the node's entries on each list, newest first
  uint32 stamp;                        // visit mark of graph walks
  u8 inUse;
};

// The side record of a slot of the array, null for anything else.
vwNodeSide* vwNodeSideOf(const vwNode* node);
// A fresh visit mark for a walk (marks of earlier walks never equal it).
uint32 vwNodeNextStamp();

// List module housekeeping used by the array's start and stop.
void vwListModuleReset();  // lists, pool, queue and iteration back to empty (frees the pool)
// 1 when the node has an entry on the list that is not marked removed.
int32 vwListHasUnmarkedEntry(int32 list, const vwNode* node);

// Reports "Null node pointer." and gives 5.
vwNodeStatus vwClsNullNode();
// Reports a walk cut at vwNODE_MAX_DEPTH levels.
void vwClsReportDepth(const vwNode* node);

// Growable pointer arrays of nodes: capacity is the next power of two of the count.
int32 vwNodeArrayAppend(vwNode*** array, int32* count, vwNode* node);       // 0, or 1 when out of memory
int32 vwNodeArrayRemove(vwNode** array, int32* count, const vwNode* node);  // 1 when found

// The frame time of the game (the frame clock's scaled, clamped delta).
float vwClsFrameTime();
