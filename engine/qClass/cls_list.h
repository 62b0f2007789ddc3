// The sixteen global node lists and the per-frame scene update.
//
// Lists 0-5 hold the nodes with an action callback by priority, 6 every node, 7 the dirty
// nodes, 8-15 the nodes of the classes that need a pass of their own. Entries come from one
// pool and are freed only with the node array. Removing an entry only marks it; a later sweep
// unlinks it. While a walk that calls out (callbacks, sequence and animate steps) runs, changes
// are deferred: sweeps are refused and destroyed nodes wait on the release queue, so callbacks
// may destroy any node, their own included.
//
// Each node's entries are reachable from the node (a side table beside the array), and each list
// keeps its marked entries apart, so removing and sweeping cost nothing per list length.
//
// Main thread only.
#pragma once

#include "qClass/cls_node.h"
#include "qtypes.h"

enum vwNodeListIndex : int32 {
  vwLIST_ACTION0 = 0,  // 0..5: action callbacks by priority
  vwLIST_ALL = 6,
  vwLIST_DIRTY = 7,
  vwLIST_CAMERAS = 8,
  vwLIST_LIGHTS = 9,
  vwLIST_SOUNDS = 10,
  vwLIST_SEQUENCES = 11,
  vwLIST_ANIMATES = 12,
  vwLIST_WORLDS = 13,
  vwLIST_WINDOWS = 14,
  vwLIST_DISPLAYS = 15,
  vwLIST_COUNT = 16,
};

struct vwListEntry {
  vwNode* node;
  vwListEntry* prev;
  vwListEntry* next;
  int32 removed;  // set while the entry waits for the sweep
  // Bookkeeping of this module (never stored):
  vwListEntry* nodeNext;   // the same node's next entry on the same list
  vwListEntry* sweepNext;  // the list's next marked entry
};

struct vwNodeList {
  vwListEntry* head;
  vwListEntry* tail;
  int32 sweep;  // set when an entry has been marked removed
  // Bookkeeping of this module (never stored):
  int32 count;          // entries, marked ones included
  int32 unmarked;       // entries not marked removed
  vwListEntry* marked;  // chain of marked entries through sweepNext
};

// Entry at the head / the tail. On the dirty list the node gets vwNF_ON_DIRTY_LIST and every
// non-world ancestor not yet on the list is appended. 0; 1 for a bad list index or null node.
int32 vwListAdd(int32 list, vwNode* node);
int32 vwListAppend(int32 list, vwNode* node);
// Marks the node's first unmarked entry removed. 0, also when the node is not on the list;
// 1 for an empty list.
int32 vwListRemove(int32 list, vwNode* node);
// While a walk defers changes: gives back the entry the node lost during it (its place kept),
// 1; 0 when it has none or changes are not deferred.
int32 vwListRearm(int32 list, vwNode* node);
// Marks the node removed on every list it is on. 0.
int32 vwNodeRemoveFromLists(vwNode* node);
// Unlinks the list's marked entries (dirty entries whose node needs an update again are kept).
// Nothing while changes are deferred. 0.
int32 vwListSweep(int32 list);
// Sweeps every flagged list, then releases the queued nodes; 1 at once while changes are
// deferred.
int32 vwListSweepAll();
// Releases every node of the release queue.
void vwListReleaseQueued();
int32 vwNodeQueueRelease(vwNode* node);
// 1 unless a walk defers changes.
int32 vwListChangesAllowed();

// The per-frame update: each non-empty action list in priority order, each followed by
// vwListUpdateNodes.
void vwListProcessActions();
void vwListRunActions(int32 list);
// Steps sequences, steps active animates, brings the dirty nodes up to date.
void vwListUpdateNodes();
void vwListStepSequences();
void vwListStepAnimates();
int32 vwListUpdateDirty();
// The node (children with pending updates first) and then its non-world ancestors.
void vwNodeUpdateUpward(vwNode* node);
void vwNodeUpdateWithChildren(vwNode* node);

int32 vwListCount(int32 list);  // entries, marked ones included
// Prints "Node %d desc: %s\n" for each entry to the standard output.
void vwListPrint(int32 list);
vwListEntry* vwListGetHead(int32 list);
// The first entry's node whose description equals the text (marked entries included), or null.
vwNode* vwListFindNode(int32 list, const char* description);
// With a prefix (name): starts an iteration over the list and returns null; with null: the
// next node whose description begins with the prefix (equals the name), null at the end.
vwNode* vwListFindNodeByPrefix(const char* prefix, int32 list);
vwNode* vwListFindNodeByName(const char* name, int32 list);

// Deletes every node of the list that can be deleted; 1 when some are left.
int32 vwListDeleteAll(int32 list);
vwNodeStatus _vwListDeleteANode(vwNode* node);

// Runs every active camera of list 8 through the render pass of the current render path.
// 1 with "ERROR: No camera on camera list.\n" on the standard error when there is none.
int32 vwCameraRenderAll();
