// World nodes: filing children, the lists of lights and sound nodes, deletion. The grid and the
// choice of a cell are in cls_world_grid.cpp; the constructor, fog, lights, sounds and the
// saved-game chunk in cls_world_env.cpp.

#include "qClass/cls_world.h"

#include <cstdlib>
#include <cstring>

#include "qClass/cls_internal.h"
#include "qClass/cls_light.h"

namespace {

// Files nodes under a world, either in a grid cell or in its child list, and undoes those links on
// removal. vwWorldAddChild derives the cell from the node's box and vwWorldFileNode makes the
// links; the cell indices kept on the node, -1 for the child list, later tell vwWorldDeleteChild
// where to look. A change to a cell's nodes queues that cell for a refresh, and a flag on the cell
// prevents a second entry. Lights and sounds are linked from both sides, so removing one, or
// deleting the world, edits both lists.
constexpr int32 kMaxCellNodes = 32766;

vwWorldData* Data(vwNode* world, vwNodeStatus* st) {
  *st = vwNodeCheckClass(world, vwCLASS_WORLD);
  return *st == vwSTATUS_OK ? static_cast<vwWorldData*>(world->classData) : nullptr;
}

vwAreaPartition* CellAt(vwWorldData* w, int32 column, int32 row) {
  // An absent grid and an index outside it both give null, so the pair -1, -1 needs no separate
  // test in vwWorldFileNode.
  if (!w->cells || column < 0 || row < 0 || column >= w->columns || row >= w->rows) return nullptr;
  return &w->cells[row][column];
}

// Callers test vwCELL_QUEUED first; this function appends without looking for duplicates. The
// queue grows one slot at a time and keeps its capacity when it is emptied.
void QueueCellRefresh(vwNode* world, vwWorldData* w, vwAreaPartition* cell) {
  if (w->refreshCount >= w->refreshCapacity) {
    const int32 cap = w->refreshCapacity + 1;
    void* grown = std::realloc(w->refreshCells, sizeof(vwAreaPartition*) * static_cast<size_t>(cap));
    // After a failed realloc the old queue is still valid and stays in place. The cell is left
    // unflagged, so a later change to it tries again.
    if (!grown) {
      qERR(QERR_ERROR, "Out of memory queueing a cell refresh of world %s.", world->description);
      return;
    }
    w->refreshCells = static_cast<vwAreaPartition**>(grown);
    w->refreshCapacity = cap;
  }
  w->refreshCells[w->refreshCount++] = cell;
  cell->flags |= vwCELL_QUEUED;
  vwNodeMarkDirty(world, 0);
  w->envChanged |= vwWORLD_ENV_CELLS;
}

// Appends the world to the node's parents with the chain rules of an attach.
int32 LinkParent(vwNode* world, vwNode* node) {
  if (vwNodeArrayAppend(&node->parents, &node->parentCount, world) != 0) return 1;
  // The single-parent mark holds only while every link upwards is the sole one, so a second
  // parent, or a world without the mark, clears it on the node.
  if (node->parentCount > 1 || !(world->flags & vwNF_SINGLE_PARENT_CHAIN))
    vwNodeMarkSingleParentChain(node, 0);
  vwNodeMarkTransformChanged(node);
  return 0;
}

int32 RemoveFromWorlds(vwNode*** worlds, int32* count, const vwNode* world) {
  return vwNodeArrayRemove(*worlds, count, world);
}

}  // namespace

vwNodeStatus vwWorldAddChild(vwNode* world, vwNode* node) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  if (!node) return vwClsNullNode();
  // Filing a node above the world beneath that same world would close a loop in the scene graph.
  if (vwNodeHasAncestor(world, node)) {
    qERR(QERR_ERROR, "ERROR adding child node %s to world %s; the world lies in the child's subtree.",
         node->description, world->description);
    return vwSTATUS_FAILED;
  }
  int32 column = -1, row = -1;
  // Landmarks skip the cell search and keep -1, -1, which files them in the child list.
  if (!(node->flags & vwNF_LANDMARK)) {
    // Without a usable box the node counts as covering the whole area. The z extent is negative,
    // so limitZ is the lower end and originZ the upper one.
    float minX = w->originX, maxX = w->limitX, minZ = w->limitZ, maxZ = w->originZ;
    Vec3 corners[8];
    if ((node->flags & vwNF_BBOX_VALID) && node->classData &&
        vwNodeGetParentSpaceCorners(node, corners) == 0) {
      minX = maxX = corners[0].x;
      minZ = maxZ = corners[0].z;
      // The corners are in the world's space, where a rotated box is no longer aligned to the
      // axes, so all eight are needed for the bounds. Height is ignored because the grid lies in
      // the x-z plane.
      for (const Vec3& c : corners) {
        if (c.x < minX) minX = c.x;
        if (c.x > maxX) maxX = c.x;
        if (c.z < minZ) minZ = c.z;
        if (c.z > maxZ) maxZ = c.z;
      }
    }
    vwWorldFindCellForBox(world, &column, minX, maxX, minZ, maxZ, &row);
  }
  return vwWorldFileNode(world, node, column, row);
}

vwNodeStatus vwWorldFileNode(vwNode* world, vwNode* node, int32 column, int32 row) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  vwAreaPartition* cell = CellAt(w, column, row);
  // nodeCount is an int16: a cell with 32766 nodes takes one more and reaches 32767, the type's
  // maximum. After that, nodes for this cell go to the child list.
  if (cell && cell->nodeCount > kMaxCellNodes) cell = nullptr;
  if (!cell) {
    if (vwNodeArrayAppend(&world->children, &world->childCount, node) != 0) return vwSTATUS_FAILED;
    node->cellColumn = -1;
    node->cellRow = -1;
    if (LinkParent(world, node) != 0) {
      // Takes the node out of the child list again, so that a failed parent link does not leave a
      // one-sided entry.
      vwNodeArrayRemove(world->children, &world->childCount, node);
      return vwSTATUS_FAILED;
    }
    return vwSTATUS_OK;
  }
  // The array helper works on an int32 count, so the int16 field goes through a local and is
  // written back only after the append succeeded.
  int32 count = cell->nodeCount;
  if (vwNodeArrayAppend(&cell->nodes, &count, node) != 0) return vwSTATUS_FAILED;
  cell->nodeCount = static_cast<int16>(count);
  node->cellColumn = column;
  node->cellRow = row;
  LinkParent(world, node);
  if (!(cell->flags & vwCELL_QUEUED)) QueueCellRefresh(world, w, cell);
  return vwSTATUS_OK;
}

vwNodeStatus vwWorldDeleteChild(vwNode* world, vwNode* node) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  if (!node) return vwClsNullNode();
  // Negative indices mean the node was filed in the child list, which the general detach handles.
  if (node->cellColumn < 0 || node->cellRow < 0) return vwNodeDetachChild(world, node);
  vwAreaPartition* cell = CellAt(w, node->cellColumn, node->cellRow);
  int32 count = cell ? cell->nodeCount : 0;
  if (!cell || !vwNodeArrayRemove(cell->nodes, &count, node)) {
    qERR(QERR_ERROR, "ERROR deleting child node %s from parent node %s", node->description,
         world->description);
    return vwSTATUS_FAILED;
  }
  cell->nodeCount = static_cast<int16>(count);
  // Cleared so that the node no longer names a cell that has dropped it.
  node->cellColumn = -1;
  node->cellRow = -1;
  const int32 before = node->parentCount;
  if (vwNodeArrayRemove(node->parents, &node->parentCount, world)) {
    // Going from two parents to one can make the chain single again, but the mark returns only if
    // both this world and the remaining parent carry it.
    if (before == 2 && node->parentCount == 1 && (world->flags & vwNF_SINGLE_PARENT_CHAIN) &&
        (node->parents[0]->flags & vwNF_SINGLE_PARENT_CHAIN)) {
      vwNodeMarkSingleParentChain(node, 1);
    }
    vwNodeMarkTransformChanged(node);
  }
  if (!(cell->flags & vwCELL_QUEUED)) QueueCellRefresh(world, w, cell);
  return vwSTATUS_OK;
}

// Frees the cells and their node arrays but does not touch the nodes, whose parent links and cell
// indices stay as they were.
void vwWorldFreePartition(vwNode* world) {
  if (!world || world->classType != vwCLASS_WORLD || !world->classData) return;
  auto* w = static_cast<vwWorldData*>(world->classData);
  if (w->cells) {
    for (int32 r = 0; r < w->rows; r++) {
      if (!w->cells[r]) continue;
      // Each cell's node array is freed separately, even when the rows share one block, and this
      // must happen before the row holding the pointers goes.
      for (int32 c = 0; c < w->columns; c++) std::free(w->cells[r][c].nodes);
      if (!w->cellsShared) std::free(w->cells[r]);
    }
    // Rows read from a world file share one block, which starts at the first row.
    if (w->cellsShared) std::free(w->cells[0]);
    std::free(w->cells);
  }
  w->cells = nullptr;
  w->columns = 0;
  w->rows = 0;
  w->cellsShared = 0;
  w->refreshCount = 0;  // the queue named cells of the grid
}

vwNodeStatus vwWorldDelete(vwNode* world) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  vwWorldFreePartition(world);
  // Lights and sounds outlive the world: drop it from their own world lists, or they keep a
  // pointer to the freed node.
  for (int32 i = 0; i < w->lightCount; i++) {
    vwNode* light = w->lights[i];
    // The entry is checked for being in use and still a light before its class data is read as a
    // light record.
    if (vwNodeIsInUse(light) && vwNodeCheckClass(light, vwCLASS_LIGHT) == vwSTATUS_OK && light->classData) {
      auto* l = static_cast<vwLightData*>(light->classData);
      RemoveFromWorlds(&l->worlds, &l->worldCount, world);
    }
  }
  for (int32 i = 0; i < w->soundCount; i++) {
    vwNode* sound = w->sounds[i];
    if (vwNodeIsInUse(sound) && vwNodeCheckClass(sound, vwCLASS_SOUND) == vwSTATUS_OK && sound->classData) {
      auto* snd = static_cast<vwSoundData*>(sound->classData);
      RemoveFromWorlds(&snd->worlds, &snd->worldCount, world);
    }
  }
  std::free(w->lights);
  std::free(w->lightData);
  std::free(w->sounds);
  std::free(w->soundData);
  std::free(w->refreshCells);
  w->lights = nullptr;
  w->lightData = nullptr;
  w->sounds = nullptr;
  w->soundData = nullptr;
  w->refreshCells = nullptr;
  // Counts are zeroed along with the pointers, so the record refers to no freed list when the node
  // is destroyed.
  w->lightCount = w->soundCount = w->refreshCount = w->refreshCapacity = 0;
  return vwNodeDestroy(world);
}

vwNodeStatus vwWorldDeleteLight(vwNode* world, vwNode* light) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  if ((st = vwNodeCheckClass(light, vwCLASS_LIGHT)) != vwSTATUS_OK) return st;
  auto* l = static_cast<vwLightData*>(light->classData);
  for (int32 i = 0; i < w->lightCount; i++) {
    // Only the first match is removed; a light that was added twice needs two calls.
    if (w->lights[i] != light) continue;
    // Closes the gap and keeps the order: with five lights and i = 1, three pointers move down.
    // For the last entry the size is zero.
    std::memmove(&w->lights[i], &w->lights[i + 1],
                 sizeof(vwNode*) * static_cast<size_t>(w->lightCount - i - 1));
    // lightData runs parallel to lights by index, so the same slot must go from both or later
    // lights would pair with the wrong data.
    if (w->lightData) {
      std::memmove(&w->lightData[i], &w->lightData[i + 1],
                   sizeof(vwLightData*) * static_cast<size_t>(w->lightCount - i - 1));
    }
    w->lightCount--;
    // The world's own list is already shortened here, so the null status from this branch still
    // means the light has left the world.
    if (!RemoveFromWorlds(&l->worlds, &l->worldCount, world)) {
      qERR(QERR_ERROR,
           "%s: Line %d: ERROR deleting light; world not found in light's world list.\n        world_ptr = "
           "%x; "
           "light_ptr = %x\n",
           __FILE__, __LINE__, static_cast<unsigned>(reinterpret_cast<uintptr_t>(world)),
           static_cast<unsigned>(reinterpret_cast<uintptr_t>(light)));
      return vwSTATUS_NULL;
    }
    return vwSTATUS_OK;
  }
  qERR(
      QERR_ERROR,
      "%s: Line %d: ERROR deleting light; not found in world list.\n        world_ptr = %x; light_ptr = %x\n",
      __FILE__, __LINE__, static_cast<unsigned>(reinterpret_cast<uintptr_t>(world)),
      static_cast<unsigned>(reinterpret_cast<uintptr_t>(light)));
  return vwSTATUS_NULL;
}

// Works like the removal of a light: first match only, both parallel arrays shifted together, then
// the world dropped from the sound's own list.
vwNodeStatus vwWorldDeleteSound(vwNode* world, vwNode* sound) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  if ((st = vwNodeCheckClass(sound, vwCLASS_SOUND)) != vwSTATUS_OK) return st;
  auto* s = static_cast<vwSoundData*>(sound->classData);
  for (int32 i = 0; i < w->soundCount; i++) {
    if (w->sounds[i] != sound) continue;
    std::memmove(&w->sounds[i], &w->sounds[i + 1],
                 sizeof(vwNode*) * static_cast<size_t>(w->soundCount - i - 1));
    if (w->soundData) {
      std::memmove(&w->soundData[i], &w->soundData[i + 1],
                   sizeof(vwSoundData*) * static_cast<size_t>(w->soundCount - i - 1));
    }
    w->soundCount--;
    if (!RemoveFromWorlds(&s->worlds, &s->worldCount, world)) {
      qERR(QERR_ERROR,
           "%s: Line %d: ERROR deleting sound; world not found in sound's world list.\n        world_ptr = "
           "%x; "
           "sound_ptr = %x\n",
           __FILE__, __LINE__, static_cast<unsigned>(reinterpret_cast<uintptr_t>(world)),
           static_cast<unsigned>(reinterpret_cast<uintptr_t>(sound)));
      return vwSTATUS_NULL;
    }
    return vwSTATUS_OK;
  }
  qERR(
      QERR_ERROR,
      "%s: Line %d: ERROR deleting sound; not found in world list.\n        world_ptr = %x; sound_ptr = %x\n",
      __FILE__, __LINE__, static_cast<unsigned>(reinterpret_cast<uintptr_t>(world)),
      static_cast<unsigned>(reinterpret_cast<uintptr_t>(sound)));
  return vwSTATUS_NULL;
}

vwNodeStatus vwWorldRefreshCellAt(vwNode* world, int32 column, int32 row) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  vwAreaPartition* cell = CellAt(w, column, row);
  if (!cell) return vwSTATUS_FAILED;
  // A cell that is already waiting counts as success and is not queued again.
  if (!(cell->flags & vwCELL_QUEUED)) QueueCellRefresh(world, w, cell);
  return vwSTATUS_OK;
}
