// The node array, node creation and release, naming, flags, callbacks and parent-child links.

#include <cstdlib>
#include <cstring>
#include <vector>

#include "qClass/cls_camera.h"
#include "qClass/cls_di.h"
#include "qClass/cls_footprint.h"
#include "qClass/cls_internal.h"
#include "qClass/cls_light.h"
#include "qClass/cls_object3d.h"
#include "qClass/cls_qbd.h"
#include "qClass/cls_render.h"
#include "qClass/cls_seq.h"
#include "qClass/cls_window.h"
#include "qClass/cls_world.h"
#include "qModel/vmod_project.h"

namespace {

// Hands out nodes from one array whose free slots are chained by index through slotWord, with a
// parallel side table for bookkeeping. vwNodeNew takes the head slot and lists the node;
// vwNodeDestroy takes it off the lists and gives the slot back at once or through the release
// queue. Attaching and detaching change the parent's and the child's link arrays together, then
// mark transforms, parent chains and bounds as changed. The array must exist before the first node
// is made, and pointers into it die with vwNodeArrayFree.
int32 g_capacity = 0;  // 0 = not set
vwNode* g_array = nullptr;
vwNodeSide* g_side = nullptr;
// Number of side records with inUse set; the two have to change together.
int32 g_used = 0;
// Index of the first free slot, or -1 when there is none. Each free slot names the next one, and
// vwSLOT_END closes the chain.
int32 g_freeHead = -1;
int32 g_initialized = 0;
// Number of the latest upward walk; a side record carrying the same number has been visited in it.
uint32 g_stamp = 0;
// Counts the times the slots went away (freed, or moved by a grow); never reset, so that a node
// pointer kept from an older array is known to be stale.
uint32 g_generation = 0;

const char* Desc(const vwNode* node) { return node ? node->description : "(null)"; }

// Frees what a slot owns besides its links: the class data and the arrays it holds.
void FreeClassData(vwNode* node) {
  void* data = node->classData;
  if (data) {
    switch (node->classType) {
      case vwCLASS_WORLD: {
        // Called while classData is still attached, because it receives the node and not the data.
        vwWorldFreePartition(node);
        auto* w = static_cast<vwWorldData*>(data);
        std::free(w->refreshCells);
        std::free(w->lights);
        std::free(w->lightData);
        std::free(w->sounds);
        std::free(w->soundData);
        break;
      }
      case vwCLASS_LIGHT:
        std::free(static_cast<vwLightData*>(data)->worlds);
        break;
      case vwCLASS_SOUND:
        std::free(static_cast<vwSoundData*>(data)->worlds);
        break;
      case vwCLASS_CAMERA:
        // The model renderer must not keep drawing through a camera that is gone.
        vModForgetCamera(static_cast<vwCameraData*>(data));
        break;
      default:
        break;
    }
    std::free(data);
  }
  node->classData = nullptr;
  // Class and data are reset together, so a later class check cannot lead to a cast of the freed
  // block.
  node->classType = vwCLASS_PLAIN;
}

// The smallest power of two that is not below count: 5 gives 8, and 8 gives 8.
int32 CapacityFor(int32 count) {
  int32 cap = 1;
  while (cap < count) cap <<= 1;
  return cap;
}

}  // namespace

// ---- Module-internal helpers ----

vwNodeSide* vwNodeSideOf(const vwNode* node) {
  // Null tells callers that the pointer is not in the array. A free slot still has a side record,
  // so this alone does not show that the node is in use.
  if (!node || !g_array || node < g_array || node >= g_array + g_capacity) return nullptr;
  return &g_side[node - g_array];
}

uint32 vwNodeNextStamp() {
  // When the counter wraps to 0, all stamps are cleared and numbering restarts at 1. Otherwise a
  // stamp left from an old walk could match and hide a node; 0 is thus free to mean not visited.
  if (++g_stamp == 0) {
    for (int32 i = 0; i < g_capacity; i++) g_side[i].stamp = 0;
    g_stamp = 1;
  }
  return g_stamp;
}

vwNodeStatus vwClsNullNode() {
  qERR(QERR_ERROR, "Null node pointer.");
  return vwSTATUS_NULL;
}

void vwClsReportDepth(const vwNode* node) {
  qERR(QERR_ERROR, "Node graph deeper than %d levels at node %s; the deeper nodes are skipped.",
       vwNODE_MAX_DEPTH, Desc(node));
}

// No capacity is stored, because the count implies enough of it. Going from 4 to 5 entries
// reallocates to 8, and the next three appends need no allocation. Arrays passed here must
// therefore grow through this function only.
int32 vwNodeArrayAppend(vwNode*** array, int32* count, vwNode* node) {
  const int32 n = *count;
  if (n == 0 || (n & (n - 1)) == 0) {  // at a power of two the capacity doubles
    const int32 cap = n == 0 ? 1 : CapacityFor(n + 1);
    void* grown = std::realloc(*array, sizeof(vwNode*) * static_cast<size_t>(cap));
    // On failure the old block and the count are unchanged, so the array remains usable.
    if (!grown) {
      qERR(QERR_ERROR, "Out of memory growing a node list of %d entries.", n);
      return 1;
    }
    *array = static_cast<vwNode**>(grown);
  }
  (*array)[n] = node;
  *count = n + 1;
  return 0;
}

// Removes the first match only and keeps the order of the rest. The block is not shrunk, and a
// null array with count 0 simply returns 0.
int32 vwNodeArrayRemove(vwNode** array, int32* count, const vwNode* node) {
  for (int32 i = 0; i < *count; i++) {
    if (array[i] == node) {
      std::memmove(&array[i], &array[i + 1], sizeof(vwNode*) * static_cast<size_t>(*count - i - 1));
      (*count)--;
      return 1;
    }
  }
  return 0;
}

// After vwSTATUS_OK the caller may cast classData to the data of the wanted class. A null node and
// null class data both give vwSTATUS_NULL.
vwNodeStatus vwNodeCheckClass(const vwNode* node, int32 wanted) {
  if (!node) return vwClsNullNode();
  if (node->classType != wanted) {
    qERR(QERR_ERROR, "Bad Class Found.\n Wanted (%d)\n Found (%d)", wanted, node->classType);
    return vwSTATUS_BAD_CLASS;
  }
  if (!node->classData) {
    qERR(QERR_ERROR, "Null class data pointer");
    return vwSTATUS_NULL;
  }
  return vwSTATUS_OK;
}

// ---- Array and module ----

int32 vwNodeArraySetSize(int32 count) {
  // The size can be chosen only while it is unset. Initializing and growing also set it, and
  // vwNodeArrayFree returns it to 0.
  if (g_capacity != 0) {
    qERR(QERR_ERROR, "Error setting node array size; size already set to %d.", g_capacity);
    return 1;
  }
  if (count < 1 || count > vwNODE_MAX_ARRAY_SIZE) {
    qERR(QERR_ERROR, "Error setting node array size; %d is outside 1..%d.", count, vwNODE_MAX_ARRAY_SIZE);
    return 1;
  }
  g_capacity = count;
  return 0;
}

int32 vwNodeArrayInit() {
  if (g_initialized) {
    qERR(QERR_WARNING, "Node array already initialized with %d nodes.", g_capacity);
    return 0;
  }
  if (g_capacity == 0) g_capacity = vwNODE_DEFAULT_ARRAY_SIZE;
  g_array = static_cast<vwNode*>(std::calloc(static_cast<size_t>(g_capacity), sizeof(vwNode)));
  g_side = static_cast<vwNodeSide*>(std::calloc(static_cast<size_t>(g_capacity), sizeof(vwNodeSide)));
  if (!g_array || !g_side) {
    qERR(QERR_FATAL, "Error allocating the node array of %d nodes.", g_capacity);
    // Either allocation may be the one that failed; free accepts the null one.
    std::free(g_array);
    std::free(g_side);
    g_array = nullptr;
    g_side = nullptr;
    g_freeHead = -1;
    return 1;
  }
  for (int32 i = 0; i < g_capacity; i++) {
    // Slots are chained in index order: with four slots the words are 1, 2, 3 and vwSLOT_END, so
    // the first nodes get indices 0 to 3.
    g_array[i].slotWord = (i + 1 < g_capacity) ? static_cast<uint32>(i + 1) : vwSLOT_END;
  }
  g_used = 0;
  g_freeHead = 0;
  g_stamp = 0;
  vwWorldRegisterSaveHandler();
  g_initialized = 1;
  return 0;
}

int32 vwNodeArrayFree() {
  if (g_array) {
    // Has to run before vwListModuleReset, which drops the entries this walks.
    vwListDeleteAll(vwLIST_ALL);
    // Nodes that could not be deleted (a release refused while they still had links) give
    // back what they own all the same: the array goes away under them.
    for (int32 i = 0; i < g_capacity; i++) {
      // The links are freed without detaching the neighbours, since their slots go away as well.
      if (!g_side[i].inUse) continue;
      vwNode* node = &g_array[i];
      std::free(node->parents);
      std::free(node->children);
      FreeClassData(node);
    }
  }
  vwListModuleReset();
  if (g_array) ++g_generation;
  std::free(g_array);
  std::free(g_side);
  g_array = nullptr;
  g_side = nullptr;
  g_capacity = 0;
  g_used = 0;
  g_freeHead = -1;
  vClsForgetFileName();
  g_initialized = 0;
  return 0;
}

int32 vwNodeArrayIsInitialized() { return g_initialized; }

int32 vClsShutdown() {
  vwNodeArrayFree();
  vwCameraResetSwitches();
  vClsDIReset();
  vwCameraResetTiler();
  vwCameraResetRenderState();
  return 0;
}

vwNode* vwNodeArrayGet() { return g_array; }
// Stays 0 until the array exists, even if a size has already been chosen.
int32 vwNodeArrayCapacity() { return g_array ? g_capacity : 0; }
int32 vwNodeArrayUsedCount() { return g_used; }
int32 vwNodeArrayFreeHead() { return g_freeHead; }
uint32 vwNodeArrayGeneration() { return g_generation; }

int32 vwNodeIndex(const vwNode* node) { return vwNodeSideOf(node) ? static_cast<int32>(node - g_array) : -1; }

int32 vwNodeIsInUse(const vwNode* node) {
  const vwNodeSide* side = vwNodeSideOf(node);
  // A pointer to a released slot still lies within the array, so the side record has to decide.
  return side && side->inUse;
}

// Refused while nodes are in use, because realloc may move the array and the links and list
// entries hold plain pointers into it. Without an array it makes the first allocation.
int32 vwNodeArrayGrow(int32 count) {
  if (count <= (g_array ? g_capacity : 0)) return 0;
  if (count > vwNODE_MAX_ARRAY_SIZE) {
    qERR(QERR_ERROR, "Error growing node array to %d nodes; at most %d.", count, vwNODE_MAX_ARRAY_SIZE);
    return 1;
  }
  if (g_used > 0) {
    qERR(QERR_ERROR, "Error growing node array to %d nodes; %d nodes are in use.", count, g_used);
    return 1;
  }
  const int32 old = g_array ? g_capacity : 0;
  // Counted even if realloc leaves the block where it is, so holders of old pointers must treat
  // them as stale in either case.
  if (old > 0) ++g_generation;
  auto* array = static_cast<vwNode*>(std::realloc(g_array, sizeof(vwNode) * static_cast<size_t>(count)));
  // Stored at once, because realloc has already given up the old block. If the other allocation
  // fails, g_capacity keeps the old size and the extra slots stay unused.
  if (array) g_array = array;
  auto* side =
      static_cast<vwNodeSide*>(std::realloc(g_side, sizeof(vwNodeSide) * static_cast<size_t>(count)));
  if (side) g_side = side;
  if (!array || !side) {
    qERR(QERR_FATAL, "Error growing node array to %d nodes.", count);
    return 1;
  }
  std::memset(static_cast<void*>(&g_array[old]), 0, sizeof(vwNode) * static_cast<size_t>(count - old));
  std::memset(static_cast<void*>(&g_side[old]), 0, sizeof(vwNodeSide) * static_cast<size_t>(count - old));
  // The new slots are zeroed but not chained. After a first allocation vwNodeNew finds nothing
  // until the caller has linked the slots and set the head with vwNodeArraySetFreeHead.
  if (old == 0) g_freeHead = -1;
  g_capacity = count;
  g_initialized = 1;
  return 0;
}

void vwNodeArraySetFreeHead(int32 index) {
  if (index < -1 || index >= vwNodeArrayCapacity()) {
    qERR(QERR_ERROR, "Free node slot %d outside the node array of %d.", index, vwNodeArrayCapacity());
    return;
  }
  g_freeHead = index;
}

void vwNodeArraySetSlotInUse(vwNode* node, int32 inUse) {
  vwNodeSide* side = vwNodeSideOf(node);
  // Does nothing if the state already matches, so repeated calls do not skew g_used. The free
  // chain is not touched here.
  if (!side || (side->inUse != 0) == (inUse != 0)) return;
  side->inUse = inUse ? 1 : 0;
  g_used += inUse ? 1 : -1;
}

// ---- Nodes ----

vwNode* vwNodeNew() {
  if (g_freeHead < 0 || !g_array) {
    qERR(QERR_ERROR, "vwNodeNew(): Vexal node buffer is full:\n");
    return nullptr;
  }
  vwNode* node = &g_array[g_freeHead];
  const uint32 next = node->slotWord & vwSLOT_NEXT_MASK;
  // An index outside the array ends the chain just as vwSLOT_END does, so the next call reports a
  // full buffer instead of reading past the array.
  g_freeHead =
      (next == vwSLOT_END || next >= static_cast<uint32>(g_capacity)) ? -1 : static_cast<int32>(next);
  // Kept across the clearing below, because the bits outside vwSLOT_NEXT_MASK stay with the slot;
  // releasing it preserves them too.
  const uint32 slotWord = node->slotWord;
  std::memset(node, 0, sizeof(vwNode));
  node->slotWord = slotWord;
  // A fresh record drops the chains of the slot's former node. A marked entry still waiting from
  // that time is then not mistaken for one of the new node's.
  vwNodeSide* side = vwNodeSideOf(node);
  *side = vwNodeSide{};
  side->inUse = 1;
  g_used++;
  // Must follow the reset of the side record, which would otherwise wipe the chain this entry is
  // put on.
  vwListAdd(vwLIST_ALL, node);
  node->flags = vwNF_DEFAULT;
  node->actionPriority = 1;
  node->cellColumn = -1;
  node->cellRow = -1;
  node->zoneID = vwNODE_NO_ZONE;
  std::strcpy(node->description, "Default_node_name");
  node->hitRecord = nullptr;
  return node;
}

vwNodeStatus vwNodeDelete(vwNode* node) {
  if (!node) return vwClsNullNode();
  // Parents are refused before the class is looked at, so the caller has to detach the node first.
  if (node->parentCount > 0) return vwSTATUS_FAILED;
  switch (node->classType) {
    case vwCLASS_WORLD:
      return vwWorldDelete(node);
    case vwCLASS_LIGHT:
      return vwLightDelete(node);
    case vwCLASS_SOUND:
      return vwSoundDelete(node);
    case vwCLASS_ANIMATE:
      return vwAnimateDelete(node);
    case vwCLASS_CAMERA:
    case vwCLASS_WINDOW:
    case vwCLASS_DISPLAY:
    case vwCLASS_OBJECT3D:
    case vwCLASS_LOD:
    case vwCLASS_SEQUENCE:
    case vwCLASS_SWITCH:
      return vwObject3DDelete(node);
    case vwCLASS_PLAIN:
      return vwNodeDestroy(node);
    default:
      qERR(QERR_ERROR, "ERROR: Unrecognized node class type for node: %s\n", node->description);
      return vwSTATUS_FAILED;
  }
}

vwNodeStatus vwNodeDestroy(vwNode* node) {
  if (!node) return vwClsNullNode();
  if (!vwNodeIsInUse(node)) {
    qERR(QERR_ERROR, "vwNodeDestroy(): node %p is not a node in use.", static_cast<void*>(node));
    return vwSTATUS_FAILED;
  }
  // Cleared before the sweep, which would otherwise take the dirty entry for one marked again and
  // keep it for a node that is going away.
  node->flags &= ~vwNF_NEEDS_UPDATE;
  vwNodeRemoveFromLists(node);
  // A nonzero result means that a walk is under way and may still hold the node, so its slot waits
  // in the queue. Otherwise the flagged sweeps are done and the slot can go back now.
  if (vwListSweepAll() != 0) {
    vwNodeQueueRelease(node);
  } else {
    vwNodeReleaseSlot(node);
  }
  return vwSTATUS_OK;
}

vwNodeStatus vwNodeReleaseSlot(vwNode* node) {
  if (!node) return vwClsNullNode();
  vwNodeSide* side = vwNodeSideOf(node);
  if (!side || !side->inUse) {
    qERR(QERR_ERROR, "vwNodeReleaseSlot(): node %p is not a node in use.", static_cast<void*>(node));
    return vwSTATUS_FAILED;
  }
  // A slot that still has links or a model stays in use; if it were handed out again, its
  // neighbours would point at an unrelated node.
  if (node->childCount > 0 || node->parentCount > 0 || node->graphics) return vwSTATUS_FAILED;
  std::free(node->children);
  std::free(node->parents);
  node->children = nullptr;
  node->parents = nullptr;
  FreeClassData(node);
  // The freed slot becomes the next one handed out: with free head 7 and node index 3, slot 3
  // names 7 as its successor and the head becomes 3.
  const uint32 next = g_freeHead < 0 ? vwSLOT_END : static_cast<uint32>(g_freeHead);
  node->slotWord = (node->slotWord & ~vwSLOT_NEXT_MASK) | next;
  g_freeHead = static_cast<int32>(node - g_array);
  side->inUse = 0;
  g_used--;
  return vwSTATUS_OK;
}

vwNodeStatus vwNodeSetDescription(vwNode* node, const char* text) {
  if (!node) return vwClsNullNode();
  if (!text) return vwSTATUS_FAILED;
  // Longer text keeps its first 35 characters, so the field always ends in a NUL.
  std::strncpy(node->description, text, vwNODE_DESCRIPTION_SIZE - 1);
  node->description[vwNODE_DESCRIPTION_SIZE - 1] = '\0';
  return vwSTATUS_OK;
}

const char* vwNodeGetDescription(const vwNode* node) { return node ? node->description : nullptr; }

// Tests the node itself and then its children depth first, so the first match in child order wins.
// A subtree shared by two parents is searched once for each path.
static vwNode* FindDescendant(vwNode* node, const char* text, int32 depth) {
  if (std::strcmp(node->description, text) == 0) return node;
  if (depth >= vwNODE_MAX_DEPTH) {
    vwClsReportDepth(node);
    return nullptr;
  }
  for (int32 i = 0; i < node->childCount; i++) {
    if (vwNode* found = FindDescendant(node->children[i], text, depth + 1)) return found;
  }
  return nullptr;
}

vwNode* vwNodeFindDescendant(vwNode* node, const char* text) {
  if (!node) {
    vwClsNullNode();
    return nullptr;
  }
  if (!text) return nullptr;
  return FindDescendant(node, text, 0);
}

vwNodeStatus vwNodeSetActive(vwNode* node, int32 on) {
  if (!node) return vwClsNullNode();
  switch (node->classType) {
    case vwCLASS_CAMERA:
    case vwCLASS_WORLD:
    case vwCLASS_OBJECT3D:
    case vwCLASS_LOD:
    case vwCLASS_LIGHT:
      // Only 1 and 0 change the flag; another value leaves it as it is and still returns
      // vwSTATUS_OK.
      if (on == 1) node->flags |= vwNF_ACTIVE;
      if (on == 0) node->flags &= ~vwNF_ACTIVE;
      return vwSTATUS_OK;
    case vwCLASS_SOUND:
      return vwSoundSetActive(node, on);
    default:
      qERR(QERR_ERROR, "vwNodeSetActive(): Unrecognized node class type:\n  node = %s class_type = %d\n",
           node->description, node->classType);
      return vwSTATUS_BAD_CLASS;
  }
}

// Any nonzero value sets the bit. The node is not marked dirty by this.
static vwNodeStatus SetFlag(vwNode* node, uint32 bit, int32 flag) {
  if (!node) return vwClsNullNode();
  if (flag) {
    node->flags |= bit;
  } else {
    node->flags &= ~bit;
  }
  return vwSTATUS_OK;
}

static vwNodeStatus GetFlag(const vwNode* node, uint32 bit, int32* out) {
  if (!node) return vwClsNullNode();
  if (out) *out = (node->flags & bit) ? 1 : 0;
  return vwSTATUS_OK;
}

vwNodeStatus vwNodeSetAltitudeSurface(vwNode* n, int32 f) { return SetFlag(n, vwNF_ALTITUDE_SURFACE, f); }
vwNodeStatus vwNodeSetIntersectSurface(vwNode* n, int32 f) { return SetFlag(n, vwNF_INTERSECT_SURFACE, f); }
vwNodeStatus vwNodeSetIntersectBBOX(vwNode* n, int32 f) { return SetFlag(n, vwNF_INTERSECT_BBOX, f); }
vwNodeStatus vwNodeSetProximity(vwNode* n, int32 f) { return SetFlag(n, vwNF_PROXIMITY, f); }
vwNodeStatus vwNodeSetLandmark(vwNode* n, int32 f) { return SetFlag(n, vwNF_LANDMARK, f); }
vwNodeStatus vwNodeSetCanModify(vwNode* n, int32 f) { return SetFlag(n, vwNF_CAN_MODIFY, f); }
vwNodeStatus vwNodeSetClipTo(vwNode* n, int32 f) { return SetFlag(n, vwNF_CLIP_TO, f); }
vwNodeStatus vwNodeSetOverwrite(vwNode* n, int32 f) { return SetFlag(n, vwNF_OVERWRITE, f); }
vwNodeStatus vwNodeGetAltitudeSurface(const vwNode* n, int32* o) {
  return GetFlag(n, vwNF_ALTITUDE_SURFACE, o);
}
vwNodeStatus vwNodeGetIntersectSurface(const vwNode* n, int32* o) {
  return GetFlag(n, vwNF_INTERSECT_SURFACE, o);
}
vwNodeStatus vwNodeGetIntersectBBOX(const vwNode* n, int32* o) { return GetFlag(n, vwNF_INTERSECT_BBOX, o); }

vwNodeStatus vwNodeSetZoneID(vwNode* node, u8 zone) {
  if (!node) return vwClsNullNode();
  node->zoneID = zone;
  return vwSTATUS_OK;
}

vwNodeStatus vwNodeGetZoneID(const vwNode* node, u8* out) {
  if (!node) return vwClsNullNode();
  if (out) *out = node->zoneID;
  return vwSTATUS_OK;
}

vwNodeStatus vwNodeSetGraphicsData(vwNode* node, Model3D* model) {
  if (!node) return vwClsNullNode();
  if (node->graphics) vModRelease(node->graphics);
  node->graphics = model;
  if (model) vModAddRef(model);
  // The box counts as valid only if there is a model and its bounds could be computed; otherwise
  // the flag is cleared, so an earlier box no longer counts.
  if (model && vModComputeBounds(model, &node->graphicsBBox)) {
    node->flags |= vwNF_GRAPHICS_BBOX_VALID;
  } else {
    node->flags &= ~vwNF_GRAPHICS_BBOX_VALID;
  }
  vwNodeMarkDirty(node, vwCM_GRAPHICS_BBOX);
  return vwSTATUS_OK;
}

vwNodeStatus vwNodeGetGraphicsData(const vwNode* node, Model3D** out) {
  if (!node) return vwClsNullNode();
  if (out) *out = node->graphics;
  return vwSTATUS_OK;
}

// List membership changes only when a callback appears or goes away. Replacing one callback by
// another keeps the node's place, whatever atTail says.
static vwNodeStatus SetCallback(vwNode* node, vwActionCallback callback, int32 atTail) {
  if (!node) return vwClsNullNode();
  const int32 p = node->actionPriority;
  if (p < 0 || p >= vwNODE_ACTION_PRIORITIES) {
    qERR(QERR_ERROR, "ERROR setting action callback; priority = %d", p);
    return vwSTATUS_FAILED;
  }
  if (!node->action && callback) {
    // A node that lost its callback earlier in the walk under way keeps its place: it runs once
    // a frame however often it leaves and rejoins, so a walk always ends.
    if (!vwListRearm(p, node)) {
      if (atTail) {
        vwListAppend(p, node);
      } else {
        vwListAdd(p, node);
      }
    }
  } else if (node->action && !callback) {
    vwListRemove(p, node);
  }
  node->action = callback;
  return vwSTATUS_OK;
}

vwNodeStatus vwNodeSetActionCallback(vwNode* node, vwActionCallback callback) {
  return SetCallback(node, callback, 0);
}

vwNodeStatus vwNodeAppendActionCallback(vwNode* node, vwActionCallback callback) {
  return SetCallback(node, callback, 1);
}

vwNodeStatus vwNodeSetActionCallbackPriority(vwNode* node, int32 priority) {
  if (!node) return vwClsNullNode();
  // Without a callback the node has no action entry to move, so only the number is stored.
  if (node->action) {
    const int32 old = node->actionPriority;
    if (old >= 0 && old < vwNODE_ACTION_PRIORITIES) vwListRemove(old, node);
    // A priority outside the range is stored as well, but the node is then on no action list and
    // its callback does not run from one until a valid priority is set.
    if (priority >= 0 && priority < vwNODE_ACTION_PRIORITIES) vwListAdd(priority, node);
  }
  node->actionPriority = priority;
  return vwSTATUS_OK;
}

// ---- Children ----

vwNodeStatus vwNodeAddChild(vwNode* parent, vwNode* child) {
  if (!parent || !child) return vwClsNullNode();
  // Window, display, light and sound parents use the plain link alone. Plain nodes fall to the
  // default and are refused as parents.
  switch (parent->classType) {
    case vwCLASS_CAMERA:
      return vwCameraAddChild(parent, child);
    case vwCLASS_WORLD:
      return vwWorldAddChild(parent, child);
    case vwCLASS_OBJECT3D:
      return vwObject3DAddChild(parent, child);
    case vwCLASS_LOD:
      return vwLODAddChild(parent, child);
    case vwCLASS_ANIMATE:
      return vwAnimateAddChild(parent, child);
    case vwCLASS_SWITCH:
      return vwSwitchAddChild(parent, child);
    case vwCLASS_WINDOW:
    case vwCLASS_DISPLAY:
    case vwCLASS_LIGHT:
    case vwCLASS_SOUND:
      return vwNodeAttachChild(parent, child);
    case vwCLASS_SEQUENCE:
      qERR(QERR_ERROR,
           "%s: Line %d: ERROR: Please use dedicated function vwSequenceAddChild() for node: %s\n", __FILE__,
           __LINE__, parent->description);
      return vwSTATUS_FAILED;
    default:
      qERR(QERR_ERROR, "%s: Line %d: ERROR: Unrecognized node class type for node: %s\n", __FILE__, __LINE__,
           parent->description);
      return vwSTATUS_FAILED;
  }
}

vwNodeStatus vwNodeDeleteChild(vwNode* parent, vwNode* child) {
  if (!parent || !child) return vwClsNullNode();
  // Plain parents end in the default here too, which is why deleting such a node takes its
  // children off with vwNodeDetachChild.
  switch (parent->classType) {
    case vwCLASS_WINDOW:
      return vwWindowDeleteChild(parent, child);
    case vwCLASS_DISPLAY:
      return vwDisplayDeleteChild(parent, child);
    case vwCLASS_LIGHT:
      return vwLightDeleteChild(parent, child);
    case vwCLASS_SOUND:
      return vwSoundDeleteChild(parent, child);
    case vwCLASS_OBJECT3D:
      return vwObject3DDeleteChild(parent, child);
    case vwCLASS_LOD:
      return vwLODDeleteChild(parent, child);
    case vwCLASS_ANIMATE:
      return vwAnimateDeleteChild(parent, child);
    case vwCLASS_SWITCH:
      return vwSwitchDeleteChild(parent, child);
    case vwCLASS_CAMERA:
      return vwCameraDeleteChild(parent, child);
    case vwCLASS_WORLD:
      return vwWorldDeleteChild(parent, child);
    case vwCLASS_SEQUENCE:
      return vwSequenceDeleteChild(parent, child);
    default:
      qERR(QERR_ERROR, "%s: Line %d: ERROR: Unrecognized node class type for node: %s\n", __FILE__, __LINE__,
           parent->description);
      return vwSTATUS_FAILED;
  }
}

int32 vwNodeHasAncestor(const vwNode* node, const vwNode* ancestor) {
  if (!node || !ancestor) return 0;
  // A node counts as its own ancestor, which also keeps vwNodeAttachChild from linking a node to
  // itself.
  if (node == ancestor) return 1;
  // Walks every path upward once (a node reached by two paths is visited once).
  static std::vector<const vwNode*> stack;
  // The stack is shared between calls to reuse its memory, and an early return leaves nodes on it.
  stack.clear();
  const uint32 stamp = vwNodeNextStamp();
  stack.push_back(node);
  while (!stack.empty()) {
    const vwNode* n = stack.back();
    stack.pop_back();
    for (int32 i = 0; i < n->parentCount; i++) {
      const vwNode* p = n->parents[i];
      if (!p) continue;
      if (p == ancestor) return 1;
      vwNodeSide* side = vwNodeSideOf(p);
      // A node outside the array cannot carry a stamp, so it may be visited once per path.
      if (side) {
        if (side->stamp == stamp) continue;
        side->stamp = stamp;
      }
      stack.push_back(p);
    }
  }
  return 0;
}

vwNodeStatus vwNodeAttachChild(vwNode* parent, vwNode* child) {
  if (!parent || !child) return vwClsNullNode();
  // The link would close a loop, and the upward and downward walks depend on the graph having
  // none.
  if (vwNodeHasAncestor(parent, child)) {
    qERR(QERR_ERROR, "ERROR adding child node %s to parent node %s; the parent lies in the child's subtree.",
         child->description, parent->description);
    return vwSTATUS_FAILED;
  }
  if (vwNodeArrayAppend(&parent->children, &parent->childCount, child) != 0) return vwSTATUS_FAILED;
  if (vwNodeArrayAppend(&child->parents, &child->parentCount, parent) != 0) {
    // Undoes the first half, because a link must stand in both arrays or in neither.
    vwNodeArrayRemove(parent->children, &parent->childCount, child);
    return vwSTATUS_FAILED;
  }
  // The chain flag means "this node and all its ancestors have one parent at most": a child of a
  // node without it cannot have it either.
  if (child->parentCount > 1 || !(parent->flags & vwNF_SINGLE_PARENT_CHAIN)) {
    // A child gaining its second parent has parentCount 2 here, so it and the flagged nodes below
    // it lose the flag.
    vwNodeMarkSingleParentChain(child, 0);
  }
  // The child's place in the world changed: its cached world matrix is stale.
  vwNodeMarkTransformChanged(child);
  // Only the parent is put on the dirty list, and its non-world ancestors follow through the
  // insertion.
  vwNodeMarkDirty(parent, vwCM_CHILDREN_BBOX);
  return vwSTATUS_OK;
}

vwNodeStatus vwNodeDetachChild(vwNode* parent, vwNode* child) {
  if (!parent || !child) return vwClsNullNode();
  // A child missing from this array is reported, but the search of its own parents array still
  // follows, so a link present on one side only is removed as well.
  if (!vwNodeArrayRemove(parent->children, &parent->childCount, child)) {
    qERR(QERR_ERROR, "ERROR deleting child node %s from parent node %s", child->description,
         parent->description);
  }
  const int32 before = child->parentCount;
  if (vwNodeArrayRemove(child->parents, &child->parentCount, parent)) {
    // The flag comes back only when the count falls from 2 to 1 and both the parent that leaves
    // and the one that remains carry it. A fall from 3 to 2 changes nothing.
    if (before == 2 && child->parentCount == 1 && (parent->flags & vwNF_SINGLE_PARENT_CHAIN) &&
        (child->parents[0]->flags & vwNF_SINGLE_PARENT_CHAIN)) {
      vwNodeMarkSingleParentChain(child, 1);
    }
    vwNodeMarkTransformChanged(child);
  }
  vwNodeMarkDirty(parent, vwCM_CHILDREN_BBOX);
  return vwSTATUS_OK;
}

// ---- Marks ----

void vwNodeMarkDirty(vwNode* node, uint32 changedBits) {
  if (!node) return;
  // The bits are added to those already there, so the reasons from several calls gather before one
  // update.
  node->changedMask |= changedBits;
  // A node updated earlier in a walk still has its (marked) entry until the sweep; a fresh entry
  // lets the dirty updates that the walk's callbacks ask for (spatial queries) see it again.
  if (!(node->flags & vwNF_ON_DIRTY_LIST) || !vwListHasUnmarkedEntry(vwLIST_DIRTY, node)) {
    vwListAdd(vwLIST_DIRTY, node);
  }
  // Ancestors listed by the insertion get only the on-list flag. This one makes UpdateWithChildren
  // visit the node and the sweep keep its entry.
  node->flags |= vwNF_NEEDS_UPDATE;
}

// Marks the subtree without putting any node on the dirty list. The starting node is always
// processed, but a child already flagged is passed by with everything below it, on the rule that
// its descendants were flagged along with it.
static void MarkTransformChanged(vwNode* node, int32 depth) {
  if (node->classType == vwCLASS_OBJECT3D && node->classData) {
    static_cast<vwObject3DData*>(node->classData)->flags |= vwO3D_WORLD_STALE;
  }
  node->changedMask |= vwCM_SPHERE;
  node->flags |= vwNF_TRANSFORM_CHANGED;
  if (depth >= vwNODE_MAX_DEPTH) {
    if (node->childCount > 0) vwClsReportDepth(node);
    return;
  }
  for (int32 i = 0; i < node->childCount; i++) {
    vwNode* child = node->children[i];
    if (!(child->flags & vwNF_TRANSFORM_CHANGED)) MarkTransformChanged(child, depth + 1);
  }
}

void vwNodeMarkTransformChanged(vwNode* node) {
  if (node) MarkTransformChanged(node, 0);
}

static void MarkChainOn(vwNode* node, int32 depth) {
  node->flags |= vwNF_SINGLE_PARENT_CHAIN;
  if (depth >= vwNODE_MAX_DEPTH) {
    if (node->childCount > 0) vwClsReportDepth(node);
    return;
  }
  for (int32 i = 0; i < node->childCount; i++) {
    vwNode* child = node->children[i];
    // A child with a second parent must stay without the flag, and so must everything below it, so
    // the walk does not enter it.
    if (child->parentCount <= 1) MarkChainOn(child, depth + 1);
  }
}

static void MarkChainOff(vwNode* node, int32 depth) {
  node->flags &= ~vwNF_SINGLE_PARENT_CHAIN;
  if (depth >= vwNODE_MAX_DEPTH) {
    if (node->childCount > 0) vwClsReportDepth(node);
    return;
  }
  for (int32 i = 0; i < node->childCount; i++) {
    vwNode* child = node->children[i];
    // A node without the flag has none below it either.
    if (child->flags & vwNF_SINGLE_PARENT_CHAIN) MarkChainOff(child, depth + 1);
  }
}

// Looks only downward. Before turning the flag on, the caller must know that the node has one
// parent at most and that this parent carries the flag.
void vwNodeMarkSingleParentChain(vwNode* node, int32 on) {
  if (!node) return;
  if (on) {
    MarkChainOn(node, 0);
  } else {
    MarkChainOff(node, 0);
  }
}
