// The node array and the operations every node class shares.
//
// Every node of the loaded scene is one vwNode slot of a preallocated array (8250 slots unless
// vwNodeArraySetSize chose another size before vwNodeArrayInit). Free slots form a chain through
// their slotWord; creation and release are constant time. Nodes are passed as pointers; world
// files store them as array indexes and keep the 196-byte 32-bit record layout (written field
// by field), so the in-memory record may be larger on 64-bit.
//
// A node owns its class data, its parent and child arrays; its model is referenced (one
// reference per node). Operations return a vwNodeStatus (below) and report through qErrPrintf.
//
// Fixed limits: the node-to-root path of a transform holds at most vwNODE_MAX_PATH nodes;
// recursive walks over a subtree or up the ancestors stop at vwNODE_MAX_DEPTH levels (reported).
//
// Main thread only; no locks.
#pragma once

#include "qMath/qmath.h"
#include "qModel/qmodel.h"
#include "qtypes.h"

struct vwNode;

// Status of node operations.
using vwNodeStatus = int32;
enum : int32 {
  vwSTATUS_OK = 0,
  vwSTATUS_FAILED = 1,     // refused or failed
  vwSTATUS_BAD_CLASS = 3,  // wrong or unrecognised class type
  vwSTATUS_NULL = 5,       // null node or null class data
};

// vwClassType: the class of a node and of its class data.
enum vwClassType : int32 {
  vwCLASS_PLAIN = 0,
  vwCLASS_CAMERA = 1,
  vwCLASS_WORLD = 2,
  vwCLASS_WINDOW = 3,
  vwCLASS_DISPLAY = 4,
  vwCLASS_OBJECT3D = 5,
  vwCLASS_LOD = 6,
  vwCLASS_SEQUENCE = 7,
  vwCLASS_ANIMATE = 8,
  vwCLASS_LIGHT = 9,
  vwCLASS_SOUND = 10,
  vwCLASS_SWITCH = 11,
  vwCLASS_COUNT = 12,
};

// vwNodeFlags. Bits 18, 20, 21 and 27 belong to the game; bits 28-30 are carried over by node
// copies; the others not named here are free.
enum : uint32 {
  vwNF_ON_DIRTY_LIST = 1u << 0,
  vwNF_NEEDS_UPDATE = 1u << 1,
  vwNF_ACTIVE = 1u << 2,
  vwNF_ALTITUDE_SURFACE = 1u << 3,
  vwNF_INTERSECT_SURFACE = 1u << 4,
  vwNF_INTERSECT_BBOX = 1u << 5,
  vwNF_PROXIMITY = 1u << 6,
  vwNF_LANDMARK = 1u << 7,
  vwNF_BBOX_VALID = 1u << 8,
  vwNF_GRAPHICS_BBOX_VALID = 1u << 9,
  vwNF_CHILDREN_BBOX_VALID = 1u << 10,
  vwNF_CAN_MODIFY = 1u << 16,
  vwNF_CLIP_TO = 1u << 17,
  vwNF_SINGLE_PARENT_CHAIN = 1u << 19,  // the node and all its ancestors have at most one parent
  vwNF_PROXIMITY_LOS = 1u << 22,
  vwNF_OVERWRITE = 1u << 23,
  vwNF_DI_ZONE_CHECK = 1u << 24,
  vwNF_TRANSFORM_CHANGED = 1u << 25,
  vwNF_COPY_SHARES_NODE = 1u << 26,
  vwNF_DRAWN = 1u << 31,
  vwNF_DEFAULT = 0x0108001Cu,  // active, altitude and intersect surface, single-parent chain, zone check
};

// changedMask bits.
enum : uint32 {
  vwCM_GRAPHICS_BBOX = 1u << 0,  // graphics box stale
  vwCM_CHILDREN_BBOX = 1u << 1,  // children box stale
  vwCM_SPHERE = 1u << 2,         // bounding sphere stale
};

// vwNodeSlotWord: bits 0-23 the next free slot while free (vwSLOT_END ends the chain); bit 24
// set on slots loaded from a world file.
enum : uint32 {
  vwSLOT_NEXT_MASK = 0x00FFFFFFu,
  vwSLOT_END = 0x00FFFFFFu,
  vwSLOT_FROM_FILE = 1u << 24,
};

enum : int32 {
  vwNODE_DEFAULT_ARRAY_SIZE = 8250,
  vwNODE_MAX_ARRAY_SIZE = 0x00FFFFFE,  // what the slot word's 24-bit chain can address
  vwNODE_DESCRIPTION_SIZE = 36,
  vwNODE_ACTION_PRIORITIES = 6,
  vwNODE_MAX_PATH = 15,     // nodes on the node-to-root path of a transform
  vwNODE_MAX_DEPTH = 1024,  // levels of a recursive walk over the graph
  vwNODE_NO_ZONE = 255,
};

// The per-frame action of a node, called with the node.
using vwActionCallback = void (*)(vwNode* node);

struct vwNode {
  char description[vwNODE_DESCRIPTION_SIZE];  // "Default_node_name" when created
  uint32 flags;                               // vwNF_*
  uint32 appMask;                             // the game word: the scene graph never interprets it
  uint32 changedMask;                         // vwCM_*
  u8 zoneID;                                  // 255 = none
  int32 classType;                            // vwClassType
  void* classData;                            // the class's record, owned by the node
  Model3D* graphics;                          // one reference held
  void* environmentData;                      // the game's user-data pointer; never copied
  int32 actionPriority;                       // 0..5, 1 when created
  vwActionCallback action;
  int32 cellColumn, cellRow;  // partition cell of the world holding the node, -1 none
  int32 parentCount;
  vwNode** parents;
  int32 childCount;
  vwNode** children;  // in order of addition
  Vec3 sphereCentre;
  float sphereRadius;
  qMthBox bbox;          // own space: union of the two boxes below
  qMthBox graphicsBBox;  // the model's box
  qMthBox childrenBBox;  // the children's boxes carried into this node's space
  void* hitRecord;       // the weapons module's; null when created, never read here
  uint32 slotWord;       // vwSLOT_*; creation does not touch it
};

// ---- Array and module ----

// Sets the capacity while it is 0 (before vwNodeArrayInit or after vwNodeArrayFree); otherwise
// reports and changes nothing. Counts outside 1..vwNODE_MAX_ARRAY_SIZE are refused. 0 or 1.
int32 vwNodeArraySetSize(int32 count);
// Allocates and chains the array (8250 slots when no size was set) and sets the initialised
// switch. 0; 1 when the allocation fails.
int32 vwNodeArrayInit();
// Deletes every node, frees the list entries and the array; capacity back to 0. 0.
int32 vwNodeArrayFree();
int32 vwNodeArrayIsInitialized();
// The engine shutdown: vwNodeArrayFree, and the module back to its initial state. 0.
int32 vClsShutdown();

// Read-only views of the array for the node-index conversions and the world files.
vwNode* vwNodeArrayGet();                 // the array, or null
int32 vwNodeArrayCapacity();              // 0 while not allocated
int32 vwNodeArrayUsedCount();             // slots in use
int32 vwNodeArrayFreeHead();              // first free slot, -1 when full or absent
// Changes whenever the slots go away (the array freed, or moved by vwNodeArrayGrow): a node
// pointer kept across a change is stale.
uint32 vwNodeArrayGeneration();
int32 vwNodeIndex(const vwNode* node);    // index of a slot of the array, -1 for anything else
int32 vwNodeIsInUse(const vwNode* node);  // 1 for a slot of the array that is in use

// For the world-file reader, which fills the array record by record:
// Grows the array to `count` slots (new slots zeroed, outside the free chain); allocates it when
// absent. Refused (1) while any node is in use, since growing moves every slot.
int32 vwNodeArrayGrow(int32 count);
void vwNodeArraySetFreeHead(int32 index);  // -1 for none; other values outside the array refused
// Counts a slot in use (1) or free (0) after its record was read.
void vwNodeArraySetSlotInUse(vwNode* node, int32 inUse);

// ---- Nodes ----

// A new plain node (flags vwNF_DEFAULT, priority 1, no cell, zone 255, on list 6); null with a
// report when the array is full or absent. Class constructors call it.
vwNode* vwNodeNew();
// Deletes a node by its class; refused (1) while the node has parents.
vwNodeStatus vwNodeDelete(vwNode* node);
// Takes the node off its lists and releases its slot, or queues the release while a list walk
// runs. 0 (1 for a node that is not in use).
vwNodeStatus vwNodeDestroy(vwNode* node);
// Frees the slot; refused (1) while the node has children, parents or a model.
vwNodeStatus vwNodeReleaseSlot(vwNode* node);

// Stores at most 35 characters of text.
vwNodeStatus vwNodeSetDescription(vwNode* node, const char* text);
const char* vwNodeGetDescription(const vwNode* node);
// Depth first: the node itself, then each child's subtree in child order. Exact match.
vwNode* vwNodeFindDescendant(vwNode* node, const char* text);

// Camera, world, object3d, LOD, light: 1 sets vwNF_ACTIVE, 0 clears it, other values change
// nothing; sound nodes go to vwSoundSetActive; other classes 3.
vwNodeStatus vwNodeSetActive(vwNode* node, int32 on);

// Flag setters: non-zero sets the bit, zero clears it. Getters give 0/1.
vwNodeStatus vwNodeSetAltitudeSurface(vwNode* node, int32 flag);
vwNodeStatus vwNodeSetIntersectSurface(vwNode* node, int32 flag);
vwNodeStatus vwNodeSetIntersectBBOX(vwNode* node, int32 flag);
vwNodeStatus vwNodeSetProximity(vwNode* node, int32 flag);
vwNodeStatus vwNodeSetLandmark(vwNode* node, int32 flag);
vwNodeStatus vwNodeSetCanModify(vwNode* node, int32 flag);
vwNodeStatus vwNodeSetClipTo(vwNode* node, int32 flag);
vwNodeStatus vwNodeSetOverwrite(vwNode* node, int32 flag);
vwNodeStatus vwNodeGetAltitudeSurface(const vwNode* node, int32* out);
vwNodeStatus vwNodeGetIntersectSurface(const vwNode* node, int32* out);
vwNodeStatus vwNodeGetIntersectBBOX(const vwNode* node, int32* out);
vwNodeStatus vwNodeSetZoneID(vwNode* node, u8 zone);
vwNodeStatus vwNodeGetZoneID(const vwNode* node, u8* out);

// Swaps the node's model (reference counts kept), recomputes the graphics box and marks the
// node dirty.
vwNodeStatus vwNodeSetGraphicsData(vwNode* node, Model3D* model);
vwNodeStatus vwNodeGetGraphicsData(const vwNode* node, Model3D** out);

// A first callback goes to the head of the node's priority list (Append: the tail); null takes
// the node off it; replacing one callback by another changes only the field. 1 when the
// priority is outside 0..5.
vwNodeStatus vwNodeSetActionCallback(vwNode* node, vwActionCallback callback);
vwNodeStatus vwNodeAppendActionCallback(vwNode* node, vwActionCallback callback);
// Moves a node with a callback to the head of the new priority's list; the value is stored in
// any case.
vwNodeStatus vwNodeSetActionCallbackPriority(vwNode* node, int32 priority);

// Adds or removes a child through the parent's class (sequences use vwSequenceAddChild).
vwNodeStatus vwNodeAddChild(vwNode* parent, vwNode* child);
vwNodeStatus vwNodeDeleteChild(vwNode* parent, vwNode* child);
// The generic steps that every class's add and delete end in. Attaching refuses (1) a child
// that is the parent itself or one of its ancestors, since a cycle would never end a walk.
vwNodeStatus vwNodeAttachChild(vwNode* parent, vwNode* child);
vwNodeStatus vwNodeDetachChild(vwNode* parent, vwNode* child);
// 1 when ancestor is node itself or lies on any path from node up to a root.
int32 vwNodeHasAncestor(const vwNode* node, const vwNode* ancestor);

// Marks a node dirty: changedBits into changedMask, onto the dirty list (with its non-world
// ancestors) unless there already, vwNF_NEEDS_UPDATE set.
void vwNodeMarkDirty(vwNode* node, uint32 changedBits);
// Marks the subtree's transforms changed (object3d world-matrix caches stale, spheres stale).
void vwNodeMarkTransformChanged(vwNode* node);
// on: sets vwNF_SINGLE_PARENT_CHAIN below node, stopping at nodes with several parents;
// off: clears it in the whole subtree.
void vwNodeMarkSingleParentChain(vwNode* node, int32 on);

// Brings the node's boxes and matrices up to date (the dirty-list walk calls it).
vwNodeStatus vwNodeUpdate(vwNode* node);
vwNodeStatus vwNodeComputeBBox(vwNode* node);
vwNodeStatus vwNodeComputeChildrenBBox(vwNode* node);

// Multiplies the node-to-root transform onto the matrix stack top. 1 for a node below one with
// several parents or a path longer than vwNODE_MAX_PATH (top unchanged); 3 when a node of the
// path has a class without a transform (the others are applied).
vwNodeStatus vwNodeBuildNodeToAncestorMatrix(vwNode* node, int32 mode);
// World position of the node's origin; 1 for a null node or a path that cannot be built.
vwNodeStatus vwNodeGetWorldTranslate(vwNode* node, Vec3* out);
// A point of the node's space to world space, in place.
vwNodeStatus vwNodeLocalToWorld(vwNode* node, Vec3* point);
// point: non-zero is carried to world space in place, zero becomes the world origin of the
// node; angles: pitch and heading of the node's -z axis, pitch of its x axis.
vwNodeStatus vwNodeGetWorldOrientation(vwNode* node, Vec3* point, Vec3* angles);
// The root above single parents, or null (reported) when a node on the way has several.
vwNode* vwNodeGetRoot(vwNode* node);
// The ancestor (or the node) whose only parent is a world node; null when there is none.
vwNode* vwNodeGetTopNode(vwNode* node);

vwNodeStatus vwNodeGetBBox(const vwNode* node, qMthBox* out);
// The box's 8 corners through the node's own transform (and then the stack top).
vwNodeStatus vwNodeGetParentSpaceCorners(const vwNode* node, Vec3 out[8]);
vwNodeStatus vwNodeGetTransformedCorners(const vwNode* node, Vec3 out[8]);

// Spheres around a box or around the extents of 8 points (approximate square root).
void vwBBoxToSphere(const qMthBox* box, Vec3* centre, float* radius);
void vwCornersToSphere(const Vec3 corners[8], Vec3* centre, float* radius);

// Checks that node is non-null, of class `wanted` and has class data: 0, 5 ("Null node
// pointer." / "Null class data pointer") or 3 ("Bad Class Found.").
vwNodeStatus vwNodeCheckClass(const vwNode* node, int32 wanted);
