// The node lists, the deferred removal and release, the per-frame update and the list searches.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "qClass/cls_camera.h"
#include "qClass/cls_internal.h"
#include "qClass/cls_light.h"
#include "qClass/cls_object3d.h"
#include "qClass/cls_seq.h"
#include "qClass/cls_world.h"

namespace {

// Keeps sixteen linked lists of nodes over one pool of entries and drives the frame's update from
// them. Removal takes two steps: vwListRemove marks an entry, and a later sweep unlinks it and
// returns it to the pool. A walk that calls out holds a DeferChanges, which makes sweeps refuse
// and leaves destroyed nodes on the release queue until the outermost walk ends. Each frame,
// vwListProcessActions runs the action lists and follows each with vwListUpdateNodes, which steps
// sequences and animates before updating dirty nodes. The lists, pool, queue and single search
// iteration are shared state that vwListModuleReset clears together.
constexpr int32 kEntriesPerBlock = 256;

// Between sweeps, count is the number of linked entries and unmarked those with removed clear, so
// count minus unmarked entries are waiting on the marked chain.
vwNodeList g_lists[vwLIST_COUNT];
vwListEntry* g_pool = nullptr;       // free entries, linked through next
std::vector<vwListEntry*> g_blocks;  // every allocated block of entries
// Zero while a DeferChanges is alive. Sweeps do nothing then, but inserting and marking still
// work.
int32 g_changesAllowed = 1;
// These entries come from the same pool but stand on no list, so no count and no node's side chain
// includes them.
vwListEntry* g_releaseQueue = nullptr;  // newest first, linked through next

// The iteration of vwListFindNodeByPrefix / vwListFindNodeByName.
struct Iteration {
  vwListEntry* next;  // entry to look at next (kept valid when entries are unlinked)
  char text[vwNODE_DESCRIPTION_SIZE + 1];
  size_t length;
  int32 exact;
  int32 tooLong;  // the text cannot match any description
} g_iter;

// Each index must stand here once, because vwListSweepAll would pass by a list that is left out.
const int32 kSweepOrder[vwLIST_COUNT] = {6, 0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 13, 14, 15, 11, 12};

bool ValidList(int32 list) { return list >= 0 && list < vwLIST_COUNT; }

// Returns a zeroed entry, so it starts unmarked and unlinked, or null after a reported allocation
// failure. An empty pool is refilled with a block of 256.
vwListEntry* NewEntry() {
  if (!g_pool) {
    auto* block = static_cast<vwListEntry*>(std::calloc(kEntriesPerBlock, sizeof(vwListEntry)));
    if (!block) {
      qERR(QERR_FATAL, "Out of memory allocating node list entries.");
      return nullptr;
    }
    g_blocks.push_back(block);
    for (int32 i = 0; i < kEntriesPerBlock; i++) {
      block[i].next = g_pool;
      g_pool = &block[i];
    }
  }
  vwListEntry* e = g_pool;
  // Read before the entry is cleared below, or the rest of the free chain would be lost.
  g_pool = e->next;
  *e = vwListEntry{};
  return e;
}

// The entry must be off its list, the node's chain and the marked chain by now, because the next
// NewEntry hands it out again.
void FreeEntry(vwListEntry* e) {
  e->node = nullptr;
  e->prev = nullptr;
  e->next = g_pool;
  g_pool = e;
}

// Whether e is one of the node's own entries on the list (an entry can outlive its node's slot
// when an unflagged mark waits while the slot is released and handed out again).
bool OwnsEntry(const vwNode* node, int32 list, const vwListEntry* e) {
  const vwNodeSide* side = vwNodeSideOf(node);
  if (!side) return false;
  for (const vwListEntry* x = side->entries[list]; x; x = x->nodeNext) {
    if (x == e) return true;
  }
  return false;
}

// Walks the node's own chain, not the list. The sweep passes the entry it is deciding about as
// except, and a plain query passes null.
bool HasUnmarkedEntry(const vwNode* node, int32 list, const vwListEntry* except) {
  const vwNodeSide* side = vwNodeSideOf(node);
  if (!side) return false;
  for (const vwListEntry* x = side->entries[list]; x; x = x->nodeNext) {
    if (x != except && !x->removed) return true;
  }
  return false;
}

// The entry keeps its place and its links, so a walk standing on it can go on. It must not be
// marked already: a second call would lower unmarked twice and chain the entry twice.
void Mark(int32 list, vwListEntry* e, bool flagList) {
  vwNodeList& L = g_lists[list];
  e->removed = 1;
  L.unmarked--;
  e->sweepNext = L.marked;
  L.marked = e;
  // Without the flag vwListSweepAll passes the list by, and the entry waits for a flagged removal
  // or a direct vwListSweep.
  if (flagList) L.sweep = 1;
}

// Takes the entry out of the list, a running search and the node's chain before it returns to the
// pool. The unmarked count is left alone because Mark has already lowered it, so the entry must be
// a marked one.
void Unlink(int32 list, vwListEntry* e) {
  vwNodeList& L = g_lists[list];
  if (e->prev) {
    e->prev->next = e->next;
  } else {
    L.head = e->next;
  }
  if (e->next) {
    e->next->prev = e->prev;
  } else {
    L.tail = e->prev;
  }
  L.count--;
  // A search resting on this entry moves to its successor; otherwise it would go on through the
  // pool.
  if (g_iter.next == e) g_iter.next = e->next;
  vwNode* node = e->node;
  if (vwNodeSide* side = vwNodeSideOf(node)) {
    // If the slot was released and handed out again, its side chain was reset, so no link matches
    // and the new node is left as it is.
    for (vwListEntry** link = &side->entries[list]; *link; link = &(*link)->nodeNext) {
      if (*link == e) {
        *link = e->nodeNext;
        // The flag means that a dirty entry exists, marked or not, so it falls only with the
        // node's last one.
        if (list == vwLIST_DIRTY && !side->entries[list]) node->flags &= ~vwNF_ON_DIRTY_LIST;
        break;
      }
    }
  }
  FreeEntry(e);
}

// Duplicates are not checked: a node added twice has two entries and needs two removals. On the
// dirty list the function calls itself for the ancestors, with depth counting the levels climbed.
int32 Insert(int32 list, vwNode* node, bool atTail, int32 depth) {
  if (!ValidList(list)) {
    qERR(QERR_ERROR, "Bad node list index %d.", list);
    return 1;
  }
  if (!node) {
    vwClsNullNode();
    return 1;
  }
  vwListEntry* e = NewEntry();
  if (!e) return 1;
  vwNodeList& L = g_lists[list];
  e->node = node;
  // The outer link of the new entry stays null from NewEntry. On an empty list the entry becomes
  // both head and tail.
  if (atTail) {
    e->prev = L.tail;
    if (L.tail) {
      L.tail->next = e;
    } else {
      L.head = e;
    }
    L.tail = e;
  } else {
    e->next = L.head;
    if (L.head) {
      L.head->prev = e;
    } else {
      L.tail = e;
    }
    L.head = e;
  }
  L.count++;
  L.unmarked++;
  // Put in front, so the node's chain runs newest first; vwListRemove relies on that order.
  if (vwNodeSide* side = vwNodeSideOf(node)) {
    e->nodeNext = side->entries[list];
    side->entries[list] = e;
  }
  if (list == vwLIST_DIRTY) {
    // Set before the parents are visited, so that a node reached again by another path is not
    // listed a second time.
    node->flags |= vwNF_ON_DIRTY_LIST;
    // At the limit the node itself is listed but its ancestors are not, and the call still returns
    // 0.
    if (depth >= vwNODE_MAX_DEPTH) {
      vwClsReportDepth(node);
      return 0;
    }
    for (int32 i = 0; i < node->parentCount; i++) {
      vwNode* p = node->parents[i];
      // If A has parent B and B hangs under a world, adding A also appends B and stops there. An
      // ancestor already flagged ends the climb on its path.
      if (p->classType != vwCLASS_WORLD && !(p->flags & vwNF_ON_DIRTY_LIST)) {
        Insert(vwLIST_DIRTY, p, true, depth + 1);
      }
    }
  }
  return 0;
}

// A walk that calls out: list changes wait until it ends.
struct DeferChanges {
  // The earlier value is restored rather than 1, so a walk nested in another puts back 0 and its
  // sweep is refused.
  int32 saved;
  DeferChanges() : saved(g_changesAllowed) { g_changesAllowed = 0; }
  ~DeferChanges() {
    g_changesAllowed = saved;
    vwListSweepAll();
  }
};

// Pending children are updated before the node itself. A child without a pending update is passed
// by together with its subtree.
void UpdateWithChildren(vwNode* node, int32 depth) {
  if (depth < vwNODE_MAX_DEPTH) {
    for (int32 i = 0; i < node->childCount; i++) {
      vwNode* child = node->children[i];
      // A child whose update already ran (only its entry waits for the sweep) needs no other.
      if ((child->flags & vwNF_ON_DIRTY_LIST) && (child->flags & vwNF_NEEDS_UPDATE)) {
        UpdateWithChildren(child, depth + 1);
      }
    }
  } else if (node->childCount > 0) {
    vwClsReportDepth(node);
  }
  vwNodeUpdate(node);
  // This only marks the entry; if the node is flagged for an update again before the sweep, the
  // entry is kept.
  vwListRemove(vwLIST_DIRTY, node);
}

// Updates the node and then climbs every path of non-world parents, whether or not they are marked
// dirty. An ancestor reached by two paths is updated twice.
void UpdateUpward(vwNode* node, int32 depth) {
  UpdateWithChildren(node, 0);
  if (depth < vwNODE_MAX_DEPTH) {
    for (int32 i = 0; i < node->parentCount; i++) {
      vwNode* p = node->parents[i];
      if (p->classType != vwCLASS_WORLD) UpdateUpward(p, depth + 1);
    }
  } else if (node->parentCount > 0) {
    vwClsReportDepth(node);
  }
  // Each level of the climb may sweep, so a list entry held by the caller can be back in the pool
  // on return.
  if (g_changesAllowed) vwListSweepAll();
}

bool IterMatches(const vwNode* node) {
  if (g_iter.tooLong) return false;
  if (g_iter.exact) return std::strcmp(node->description, g_iter.text) == 0;
  return std::strncmp(node->description, g_iter.text, g_iter.length) == 0;
}

// A non-null text starts a search and returns null even when matches exist; a null text fetches
// the next match and ignores list and exact. A new search by either function replaces the one
// under way.
vwNode* Iterate(const char* text, int32 list, int32 exact) {
  if (text) {
    g_iter = Iteration{};
    g_iter.exact = exact;
    g_iter.length = std::strlen(text);
    // Such a text cannot fit a description together with its NUL, so it is not copied and the
    // search finds nothing.
    g_iter.tooLong = g_iter.length >= vwNODE_DESCRIPTION_SIZE;
    if (!g_iter.tooLong) std::memcpy(g_iter.text, text, g_iter.length + 1);
    g_iter.next = ValidList(list) ? g_lists[list].head : nullptr;
    return nullptr;
  }
  while (vwListEntry* e = g_iter.next) {
    // Moved on before the match is returned, so the caller can remove or destroy the node it
    // receives and still continue.
    g_iter.next = e->next;
    if (!e->removed && IterMatches(e->node)) return e->node;
  }
  return nullptr;
}

vwNodeStatus RemoveChildren(vwNode* node, bool generic) {
  while (node->childCount > 0) {
    const int32 before = node->childCount;
    vwNode* child = node->children[0];
    const vwNodeStatus st = generic ? vwNodeDetachChild(node, child) : vwNodeDeleteChild(node, child);
    if (st != vwSTATUS_OK) return st;
    // A success that leaves the count unchanged would repeat forever on the same first child, so
    // it ends as a failure.
    if (node->childCount >= before) return vwSTATUS_FAILED;
  }
  return vwSTATUS_OK;
}

// Returns -1 for classes without a list of their own, such as object3D, LOD and switch nodes.
int32 ClassList(int32 classType) {
  switch (classType) {
    case vwCLASS_CAMERA:
      return vwLIST_CAMERAS;
    case vwCLASS_WORLD:
      return vwLIST_WORLDS;
    case vwCLASS_WINDOW:
      return vwLIST_WINDOWS;
    case vwCLASS_DISPLAY:
      return vwLIST_DISPLAYS;
    case vwCLASS_SEQUENCE:
      return vwLIST_SEQUENCES;
    case vwCLASS_ANIMATE:
      return vwLIST_ANIMATES;
    case vwCLASS_LIGHT:
      return vwLIST_LIGHTS;
    case vwCLASS_SOUND:
      return vwLIST_SOUNDS;
    default:
      return -1;
  }
}

}  // namespace

// ---- Housekeeping ----

void vwListModuleReset() {
  // Entries are freed by whole blocks, so every pointer to one is dead after this; the lists,
  // pool, queue and search are therefore reset together.
  for (vwListEntry* block : g_blocks) std::free(block);
  g_blocks.clear();
  g_pool = nullptr;
  for (vwNodeList& L : g_lists) L = vwNodeList{};
  g_releaseQueue = nullptr;
  g_changesAllowed = 1;
  g_iter = Iteration{};
}

int32 vwListChangesAllowed() { return g_changesAllowed; }

int32 vwListHasUnmarkedEntry(int32 list, const vwNode* node) {
  return ValidList(list) && HasUnmarkedEntry(node, list, nullptr);
}

// ---- Entries ----

int32 vwListAdd(int32 list, vwNode* node) { return Insert(list, node, false, 0); }
// A walk under way still reaches an entry added at the tail, while one added at the head by
// vwListAdd waits for the next walk.
int32 vwListAppend(int32 list, vwNode* node) { return Insert(list, node, true, 0); }

// One call takes off one entry, so a node listed twice stays listed. The marked entry remains
// linked and counted until a sweep.
int32 vwListRemove(int32 list, vwNode* node) {
  if (!ValidList(list)) return 1;
  vwNodeList& L = g_lists[list];
  if (!L.head) return 1;
  if (vwNodeSide* side = vwNodeSideOf(node)) {
    // The chain is newest first; the oldest unmarked entry is the one a walk from the head of a
    // list filled by appends would meet first.
    vwListEntry* found = nullptr;
    for (vwListEntry* e = side->entries[list]; e; e = e->nodeNext) {
      if (!e->removed) found = e;
    }
    if (found) Mark(list, found, true);
    return 0;
  }
  // Only a node outside the array gets here; it has no chain of its own, so the whole list is
  // searched.
  for (vwListEntry* e = L.head; e; e = e->next) {
    if (e->node == node && !e->removed) {
      Mark(list, e, true);
      break;
    }
  }
  return 0;
}

// Restricted to deferred changes, when no sweep can unlink the marked entry. On 0 the caller has
// to add an entry itself.
int32 vwListRearm(int32 list, vwNode* node) {
  if (g_changesAllowed || !ValidList(list) || node == nullptr) return 0;
  vwNodeList& L = g_lists[list];
  vwListEntry* found = nullptr;
  if (vwNodeSide* side = vwNodeSideOf(node)) {
    for (vwListEntry* e = side->entries[list]; e && !found; e = e->nodeNext) {
      if (e->removed) found = e;
    }
  } else {
    for (vwListEntry* e = L.head; e && !found; e = e->next) {
      if (e->node == node && e->removed) found = e;
    }
  }
  if (found == nullptr) return 0;
  // Off the chain of marked entries, so the sweep keeps it and a later removal marks it anew.
  for (vwListEntry** link = &L.marked; *link != nullptr; link = &(*link)->sweepNext) {
    if (*link != found) continue;
    *link = found->sweepNext;
    break;
  }
  found->sweepNext = nullptr;
  found->removed = 0;
  // Balances the decrement in Mark. The list's sweep flag may stay set, and a sweep then simply
  // does not find this entry.
  L.unmarked++;
  return 1;
}

// An unknown class is reported, yet the node still leaves the dirty, action and all-nodes lists.
int32 vwNodeRemoveFromLists(vwNode* node) {
  if (!node) return vwClsNullNode();
  if (node->classType > vwCLASS_SWITCH || node->classType < 0) {
    qERR(QERR_ERROR, "%s: Line %d: Unknown class type while deleting node from lists.\n", __FILE__, __LINE__);
  }
  const int32 classList = ClassList(node->classType);
  if (classList >= 0) vwListRemove(classList, node);
  if (node->flags & vwNF_ON_DIRTY_LIST) vwListRemove(vwLIST_DIRTY, node);
  // A priority outside the action range can be stored in a node but has no list to remove it from.
  if (node->action && node->actionPriority >= 0 && node->actionPriority < vwNODE_ACTION_PRIORITIES) {
    vwListRemove(node->actionPriority, node);
  }
  vwListRemove(vwLIST_ALL, node);
  return 0;
}

// Follows the marked chain, so it also clears entries marked without the flag, and its cost does
// not depend on the list's length.
int32 vwListSweep(int32 list) {
  if (!g_changesAllowed || !ValidList(list)) return 0;
  vwNodeList& L = g_lists[list];
  vwListEntry* e = L.marked;
  L.marked = nullptr;
  while (e) {
    // Read first, because Unlink gives the entry back to the pool.
    vwListEntry* next = e->sweepNext;
    e->sweepNext = nullptr;
    // To stay, the node must want an update, the entry must be its own and no other unmarked entry
    // may stand for it. If vwNodeMarkDirty added a fresh entry during a walk, the old one goes and
    // the fresh one remains.
    if (list == vwLIST_DIRTY && (e->node->flags & vwNF_NEEDS_UPDATE) && OwnsEntry(e->node, list, e) &&
        !HasUnmarkedEntry(e->node, list, e)) {
      // Marked dirty again before the sweep: the node stays on the list.
      e->removed = 0;
      L.unmarked++;
    } else {
      Unlink(list, e);
    }
    e = next;
  }
  L.sweep = 0;
  return 0;
}

int32 vwListSweepAll() {
  if (!g_changesAllowed) return 1;
  // Lists are swept before queued slots are released, because the dirty sweep reads the flags of
  // the nodes its entries point to.
  for (int32 list : kSweepOrder) {
    if (g_lists[list].sweep) vwListSweep(list);
  }
  vwListReleaseQueued();
  return 0;
}

// The queue head moves on before the release, so a node that vwNodeReleaseSlot refuses leaves the
// queue too and its slot stays in use.
void vwListReleaseQueued() {
  while (vwListEntry* e = g_releaseQueue) {
    g_releaseQueue = e->next;
    vwNodeReleaseSlot(e->node);
    FreeEntry(e);
  }
}

// A node queued twice is released once, because its slot is no longer in use when the second entry
// comes up.
int32 vwNodeQueueRelease(vwNode* node) {
  vwListEntry* e = NewEntry();
  if (!e) return 1;
  e->node = node;
  e->next = g_releaseQueue;
  g_releaseQueue = e;
  return 0;
}

// ---- The per-frame update ----

void vwListRunActions(int32 list) {
  if (!ValidList(list)) return;
  DeferChanges defer;
  // The next link is read after the callback returns. That works because nothing is unlinked while
  // defer lives, even if the callback destroys its own node.
  for (vwListEntry* e = g_lists[list].head; e; e = e->next) {
    if (e->removed) continue;
    vwNode* node = e->node;
    if (!node->action) {
      // Goes with the list's next flagged sweep.
      Mark(list, e, false);
    } else if (node->flags & vwNF_ACTIVE) {
      // An inactive node keeps its entry, so it runs again once vwNF_ACTIVE is set.
      node->action(node);
    }
  }
}

// Callbacks of a later priority see the scene already updated after the earlier ones. Sequences
// and animates step once per non-empty action list: with nodes on lists 0 and 3 they step twice,
// with no entries on the action lists not at all.
void vwListProcessActions() {
  for (int32 p = 0; p < vwNODE_ACTION_PRIORITIES; p++) {
    if (!g_lists[p].head) continue;
    vwListRunActions(p);
    vwListUpdateNodes();
  }
}

void vwListStepSequences() {
  DeferChanges defer;
  // Unlike animates, sequences reach their step function whether or not they are active.
  for (vwListEntry* e = g_lists[vwLIST_SEQUENCES].head; e; e = e->next) {
    if (!e->removed) vwSequenceStep(e->node);
  }
}

void vwListStepAnimates() {
  DeferChanges defer;
  for (vwListEntry* e = g_lists[vwLIST_ANIMATES].head; e; e = e->next) {
    if (!e->removed && (e->node->flags & vwNF_ACTIVE)) vwAnimateStep(e->node);
  }
}

// The dirty pass comes last, so nodes that the steps mark dirty are updated in the same call.
void vwListUpdateNodes() {
  vwListStepSequences();
  vwListStepAnimates();
  vwListUpdateDirty();
}

int32 vwListUpdateDirty() {
  vwNodeList& L = g_lists[vwLIST_DIRTY];
  // Each pass updates one node and marks its entry; the bound only stops a pair of nodes that
  // keep marking each other dirty.
  s64 budget = 4 * static_cast<s64>(vwNodeArrayCapacity()) + 64;
  // An array of 1000 nodes allows 4 * 1000 + 64 = 4064 passes.
  while (L.unmarked > 0) {
    // Starts at the head each time, because UpdateUpward may have swept away the entry used
    // before.
    vwListEntry* e = L.head;
    while (e && e->removed) e = e->next;
    if (!e) break;
    if (--budget < 0) {
      qERR(QERR_ERROR, "vwListUpdateDirty(): nodes keep marking each other dirty; update stopped.");
      break;
    }
    UpdateUpward(e->node, 0);
  }
  return 0;
}

void vwNodeUpdateUpward(vwNode* node) {
  if (node) UpdateUpward(node, 0);
}

void vwNodeUpdateWithChildren(vwNode* node) {
  if (node) UpdateWithChildren(node, 0);
}

// ---- Searches ----

int32 vwListCount(int32 list) { return ValidList(list) ? g_lists[list].count : 0; }

void vwListPrint(int32 list) {
  if (!ValidList(list)) return;
  int32 i = 0;
  for (vwListEntry* e = g_lists[list].head; e; e = e->next) {
    std::printf("Node %d desc: %s\n", i++, e->node->description);
  }
}

vwListEntry* vwListGetHead(int32 list) { return ValidList(list) ? g_lists[list].head : nullptr; }

vwNode* vwListFindNode(int32 list, const char* description) {
  if (!ValidList(list) || !description) return nullptr;
  for (vwListEntry* e = g_lists[list].head; e; e = e->next) {
    if (std::strcmp(e->node->description, description) == 0) return e->node;
  }
  return nullptr;
}

vwNode* vwListFindNodeByPrefix(const char* prefix, int32 list) { return Iterate(prefix, list, 0); }
vwNode* vwListFindNodeByName(const char* name, int32 list) { return Iterate(name, list, 1); }

// ---- Deleting everything ----

int32 vwListDeleteAll(int32 list) {
  if (!ValidList(list)) return 1;
  vwListSweep(list);
  vwNodeList& L = g_lists[list];
  // Each pass deletes what it can, deferring the releases to its end; the children a pass frees
  // from their parents go in a later pass.
  for (;;) {
    int32 deleted = 0;
    {
      // The scope ends before deleted is tested, so the sweep and the releases of this pass are
      // done by then. Inside it, the entry of a deleted node stays linked and the walk can go on.
      DeferChanges defer;
      for (vwListEntry* e = L.head; e; e = e->next) {
        // If child C stands before its parent P, the first pass fails on C, detaches it while
        // deleting P, and the second pass deletes C.
        if (!e->removed && _vwListDeleteANode(e->node) == vwSTATUS_OK) deleted++;
      }
    }
    if (deleted == 0) break;
  }
  // Unmarked entries belong to nodes that refused deletion. Entries that only count still includes
  // are marked ones not swept, as when this runs inside a walk.
  if (L.unmarked > 0) {
    qERR(QERR_ERROR, "ERROR deleting list nodes; Not all nodes were deleteable");
    return 1;
  }
  if (L.count > 0) {
    qERR(QERR_ERROR, "ERROR deleting list nodes; %d nodes left on list", L.count);
    return 1;
  }
  L.tail = nullptr;
  return 0;
}

// Strips the model and the downward links before it looks at the parents. A node that fails on a
// remaining parent has therefore already lost them, and a later call has less to do.
vwNodeStatus _vwListDeleteANode(vwNode* node) {
  if (!node) return vwClsNullNode();
  if (Model3D* model = node->graphics) {
    vModRelease(model);
    node->graphics = nullptr;
    node->flags &= ~vwNF_GRAPHICS_BBOX_VALID;
    if (vModGetRefCount(model) == 0) {
      const int32 st = vModFreeModel(model);
      if (st != 0) return st;
    }
  }
  vwNodeStatus st = vwSTATUS_OK;
  switch (node->classType) {
    case vwCLASS_CAMERA:
    case vwCLASS_WINDOW:
    case vwCLASS_DISPLAY:
    case vwCLASS_OBJECT3D:
    case vwCLASS_LOD:
    case vwCLASS_SEQUENCE:
    case vwCLASS_SWITCH:
      st = RemoveChildren(node, false);
      if (st != vwSTATUS_OK) return st;
      break;
    case vwCLASS_PLAIN:
      // Plain nodes have no delete-child of their own; their links go the generic way.
      st = RemoveChildren(node, true);
      if (st != vwSTATUS_OK) return st;
      break;
    case vwCLASS_ANIMATE:
      st = RemoveChildren(node, false);
      if (st != vwSTATUS_OK) return st;
      return node->parentCount > 0 ? vwSTATUS_FAILED : vwAnimateDelete(node);
    case vwCLASS_LIGHT:
    case vwCLASS_SOUND: {
      st = RemoveChildren(node, false);
      if (st != vwSTATUS_OK) return st;
      int32 worlds = 0;
      // Worlds that hold a light or sound are counted apart from its parents, and a link of either
      // kind stops the delete.
      if (node->classData) {
        worlds = node->classType == vwCLASS_LIGHT ? static_cast<vwLightData*>(node->classData)->worldCount
                                                  : static_cast<vwSoundData*>(node->classData)->worldCount;
      }
      if (worlds > 0 || node->parentCount > 0) return vwSTATUS_FAILED;
      return node->classType == vwCLASS_LIGHT ? vwLightDelete(node) : vwSoundDelete(node);
    }
    case vwCLASS_WORLD: {
      if (auto* w = static_cast<vwWorldData*>(node->classData)) {
        while (w->lightCount > 0) {
          const int32 before = w->lightCount;
          st = vwWorldDeleteLight(node, w->lights[0]);
          if (st != vwSTATUS_OK) return st;
          if (w->lightCount >= before) return vwSTATUS_FAILED;
        }
        while (w->soundCount > 0) {
          const int32 before = w->soundCount;
          st = vwWorldDeleteSound(node, w->sounds[0]);
          if (st != vwSTATUS_OK) return st;
          if (w->soundCount >= before) return vwSTATUS_FAILED;
        }
        std::free(w->lights);
        std::free(w->lightData);
        std::free(w->sounds);
        std::free(w->soundData);
        // The class data outlives these arrays: the delete below may be refused, and FreeClassData
        // frees the same fields again on release.
        w->lights = nullptr;
        w->lightData = nullptr;
        w->sounds = nullptr;
        w->soundData = nullptr;
      }
      while (node->childCount > 0) {
        const int32 before = node->childCount;
        st = vwWorldDeleteChild(node, node->children[0]);
        if (st != vwSTATUS_OK) return st;
        if (node->childCount >= before) return vwSTATUS_FAILED;
      }
      // Nodes in the area cells are held apart from the children array, so both are emptied before
      // the world is deleted.
      if (auto* w = static_cast<vwWorldData*>(node->classData); w && w->cells) {
        for (int32 r = 0; r < w->rows; r++) {
          for (int32 c = 0; c < w->columns; c++) {
            vwAreaPartition& cell = w->cells[r][c];
            while (cell.nodeCount > 0) {
              const int32 before = cell.nodeCount;
              st = vwWorldDeleteChild(node, cell.nodes[0]);
              if (st != vwSTATUS_OK) return st;
              if (cell.nodeCount >= before) return vwSTATUS_FAILED;
            }
          }
        }
      }
      return node->parentCount > 0 ? vwSTATUS_FAILED : vwWorldDelete(node);
    }
    default:
      qERR(QERR_ERROR,
           "_vwListDeleteANode(): Unrecognized node class type:node = %s ptr = 0x%08x class_type = %d",
           node->description, static_cast<unsigned>(reinterpret_cast<uintptr_t>(node)), node->classType);
      return vwSTATUS_BAD_CLASS;
  }
  if (node->parentCount > 0) return vwSTATUS_FAILED;
  return vwObject3DDelete(node);
}

// ---- Cameras ----

int32 vwCameraRenderAll() {
  vwListEntry* e = g_lists[vwLIST_CAMERAS].head;
  // Only a list without entries is an error; if every camera is inactive or marked, the call draws
  // nothing and returns 0.
  if (!e) {
    std::fputs("ERROR: No camera on camera list.\n", stderr);
    return 1;
  }
  const int32 hardware = vwCameraRenderUsesHardware();
  while (e) {
    vwListEntry* next = e->next;
    vwNode* camera = e->node;
    // A camera without a usable field of view or depth range is reported and skipped.
    if (!e->removed && (camera->flags & vwNF_ACTIVE) && vwCameraIsRenderable(camera)) {
      if (hardware) {
        vwCameraRenderHardware(camera, 0);
      } else {
        vwCameraRenderSoftware(camera, 0);
      }
    }
    e = next;
  }
  return 0;
}
