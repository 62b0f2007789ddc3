// Operations on whole subtrees of the scene graph: deleting a subtree, copying a node tree (its
// models shared or duplicated), finding a node by description, testing a predicate over a
// subtree and applying model settings to every model of a subtree.
//
// Copies exist for camera, object3d and LOD nodes; a node with vwNF_COPY_SHARES_NODE is its own
// copy. A copy that fails part way deletes what it built (and its model references) and gives
// null. Walks stop at vwNODE_MAX_DEPTH levels (reported). Main thread only.
#pragma once

#include "qClass/cls_node.h"

// Deletes the node and every descendant that has no other parent; a descendant that still has
// one survives. 1 for a null node or one with parents; otherwise the first failing status.
vwNodeStatus vwNodeDeleteTree(vwNode* node);
// Depth first: the node, then each child's subtree from the last child to the first; exact,
// case-sensitive match. vwNodeFindDescendant takes the children in order.
vwNode* vwNodeFindSubNode(vwNode* node, const char* text);

// A copy of the node tree. copyModels 0 shares each model (one more reference); 1 duplicates it
// with vModCopyModel(copyMode, onlyWhenNeeded), except that with onlyWhenNeeded a model that
// does not change over time is shared. Null (reported) for a node that cannot be copied.
vwNode* vwNodeCopyWithGraphics(vwNode* node, int32 copyModels, int32 copyMode);
vwNode* vwNodeCopyWithGraphicsEx(vwNode* node, int32 copyModels, int32 copyMode, int32 onlyWhenNeeded);
// The copy under the switches of the call above (models shared outside such a call).
vwNode* vwNodeCopy(vwNode* node);
// Copies the shared part of a node (description, flags, model, action, zone) onto another. 0;
// 1 (reported) at the first step that fails.
vwNodeStatus vwNodeCopyHeader(vwNode* source, vwNode* copy);
vwNode* vwCameraCopy(vwNode* node);
vwNode* vwObject3DCopy(vwNode* node);
vwNode* vwLODCopy(vwNode* node);

// The predicate on the node, then on each child's subtree from the last child to the first:
// 1 as soon as a call gives 1, else 0.
using vwNodePredicate = int32 (*)(vwNode* node);
int32 vwNodeTestSubtree(vwNode* node, vwNodePredicate predicate);
// 1 when the node's model is a facade that turns about the vertical axis only.
int32 vwNodeIsFacade(vwNode* node);

// Model settings over a subtree (children in order); nodes without a model are passed over.
void vwNodeSetMaterialsWritable(vwNode* node, int32 flag);
// Frees the writable texture pixels of every model of the subtree, then runs one texture load
// pass; nothing for null.
void vwNodeReloadWritableTextures(vwNode* node);
void vwNodeSetLighting(vwNode* node, int32 flag);
