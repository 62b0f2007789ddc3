// Start, shutdown, history, removal and the saved-game chunks of the terrain-feature client.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/bytes/bytes.h"
#include "qClass/qclass.h"
#include "qDEClient/qdec_int.h"
#include "qEffect/qeffect.h"
#include "qError/qerror.h"
#include "qImage/qimg_texture.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "qReader/qreader.h"
#include "save/qsave.h"

// Keeps the state of the run-time terrain features and carries it through a mission. Init reads
// the settings file into default blocks, crater textures and quicksand materials, and features
// made later are tracked in g_dec as history records, changed terrain nodes and instances. Saving
// writes a reset record followed by one record per history entry; loading removes the features at
// the reset record and builds each later record again. Removal depends on the originals held in
// the modified list, so features made before the history was cleared stay in the ground.
qDecState g_dec;
qDecCraterHookFn qDecCraterHook = nullptr;
qDecQuickSandHookFn qDecQuickSandHook = nullptr;

namespace {

const char kFileName[] = "declient.qrd";

void SetCraterDefaults(qDecCraterParams* p) {
  *p = qDecCraterParams{};
  p->flags = QDEC_CRATER_DEFAULT_FLAGS;
  p->points = 7;
  p->slope = 0.0f;
  p->depth = 4.0f;
  p->radius = 20.0f;
}

void SetQuickSandDefaults(qDecQuickSandParams* p) {
  *p = qDecQuickSandParams{};
  p->flags = QDEC_QSAND_DEFAULT_FLAGS;
  p->points = 7;
  p->slope = 40.0f;
  p->depth = 4.0f;
  p->radius = 20.0f;
}

// Each target already holds its built-in default. A missing section leaves all four as they are,
// so a settings file may name just the values it changes.
void ReadShape(qRdrNode* section, int32* points, float* slope, float* depth, float* radius) {
  if (section == nullptr) return;
  int v = 0;
  if (qRdrGetInt(section, "POINTS", &v)) *points = v;
  qRdrGetFloat(section, "SLOPE", slope);
  qRdrGetFloat(section, "DEPTH", depth);
  qRdrGetFloat(section, "RADIUS", radius);
}

// The material that shows a texture: the first one using it, else a new textured one.
vModMaterial* MaterialForTexture(const char* name, bool* requested) {
  if (name == nullptr || name[0] == '\0') return nullptr;
  qImgTexture* tex = qImgFindTexture(name);
  // A known texture is shared through whichever material already shows it. A new one is added here
  // and sets *requested, so that qDecInit makes a single load call after all the names have been
  // gathered.
  if (tex != nullptr) {
    if (vModMaterial* m = vModFindMaterialByTexture(tex)) return m;
  } else {
    tex = qImgAddTexture(name);
    *requested = true;
    if (tex == nullptr) return nullptr;
  }
  vModMaterial scratch;
  vModMaterialSetDefaults(&scratch);
  scratch.flags |= VMOD_MATL_TEXTURED;
  scratch.texture = tex;
  return vModFindOrAddMaterial(&scratch);
}

const char* StringAt(qRdrNode* list, int32 i) {
  if (i >= qRdrListCount(list)) return nullptr;
  const qRdrNode* n = &list->value.list[i];
  return n->type == QRDR_STRING ? n->value.s : nullptr;
}

// Builds the table that maps a surface material to its crater material and animation. The
// animation pointers come from qEffAnimFind, which searches the loaded animation table, so a name
// is found only if that table was loaded before this runs.
void ReadCraterTextures(qRdrNode* section, bool* requested) {
  qDecCraterTexture entry0{nullptr, nullptr, nullptr};
  if (section != nullptr) {
    entry0.crater = MaterialForTexture(qRdrGetString(section, "DEFAULT_TEXTURE"), requested);
    entry0.anim = qEffAnimFind(qRdrGetString(section, "DEFAULT_ANIM"));
  }
  // Entry 0 is pushed even without a section, so the table is never empty after init and its first
  // entry is the default one.
  g_dec.craterTextures.push_back(entry0);
  qRdrNode* pairs = section != nullptr ? qRdrFindKey(section, "TEXTURE_ANIM") : nullptr;
  const int32 n = qRdrListCount(pairs);
  // Items come in pairs of a surface texture name and an inner list, from item 1 on. With n = 5
  // the pairs start at 1 and 3; with n = 4 the name at 3 has no partner and is dropped.
  for (int32 i = 1; i + 1 < n; i += 2) {
    qRdrNode* inner = &pairs->value.list[i + 1];
    qDecCraterTexture e{nullptr, nullptr, entry0.anim};
    e.surface = MaterialForTexture(StringAt(pairs, i), requested);
    e.crater = MaterialForTexture(StringAt(inner, 1), requested);
    // Leaving the third item out keeps the default animation. Naming one that qEffAnimFind does
    // not know gives null, not the default.
    if (qRdrListCount(inner) > 2) e.anim = qEffAnimFind(StringAt(inner, 2));
    g_dec.craterTextures.push_back(e);
  }
}

void ReadQuickSandMaterials(qRdrNode* section, bool* requested) {
  qRdrNode* list = qRdrFindKey(section, "DEFAULT_TEXTURE");
  const int32 n = qRdrListCount(list);
  // Item 1 is the cycle speed and items from 2 on are frame names, so a list of 5 items gives a
  // speed and three frames. A speed that is neither float nor int counts as 0.
  if (n >= 2) {
    const qRdrNode* speed = &list->value.list[1];
    g_dec.cycleSpeed = speed->type == QRDR_FLOAT ? speed->value.f
                       : speed->type == QRDR_INT ? float(speed->value.i)
                                                 : 0.0f;
  }
  for (int32 i = 2; i < n; ++i) {
    if (const char* s = StringAt(list, i)) g_dec.frameNames.push_back(s);
  }
  const int32 frames = int32(g_dec.frameNames.size());
  if (frames == 0) {
    qERR(QERR_WARNING, "Quick sand will NOT be textured");
    return;
  }
  std::vector<qImgTexture*> textures;
  for (const std::string& name : g_dec.frameNames) {
    qImgTexture* t = qImgFindTexture(name.c_str());
    if (t == nullptr) {
      t = qImgAddTexture(name.c_str());
      *requested = true;
    }
    textures.push_back(t);
  }
  vModMaterial scratch;
  vModMaterialSetDefaults(&scratch);
  scratch.flags |= VMOD_MATL_TEXTURED;
  scratch.texture = textures[0];
  // A table entry of its own: giving it a cycle must not change a material others share.
  vModMaterial* surface = vModAddMaterialCopy(&scratch);
  // Cycling takes at least two frames and a successful frame allocation, since the frames are
  // added to it below. With a single frame the surface stays a plain textured material and keeps
  // its default surface type.
  if (surface != nullptr && frames >= 2 && vModMaterialSetCycleFrames(surface, frames)) {
    SetCycleTextureSpeed(surface, g_dec.cycleSpeed);
    SetCycleTextureLoop(surface, 1);
    for (qImgTexture* t : textures) vModMaterialAddCycleFrame(surface, t);
    vModMaterialSetSurfaceType(surface, 3);
  }
  g_dec.qsCycling = surface;
  g_dec.qsPlain = vModAddMaterialCopy(&scratch);
  if (g_dec.qsPlain != nullptr) vModMaterialSetSurfaceType(g_dec.qsPlain, 0);
}

// Looks the pointer up in the model table, because a held pointer may outlast its model when
// models are freed elsewhere.
bool LiveModel(const Model3D* m) { return m != nullptr && vModModelToIndex(m) >= 0; }

// Gives up the references that kept the original terrain models alive and frees those nobody else
// uses. It does not put them back on their nodes: the cut terrain stays, and after this it can no
// longer be undone.
void ReleaseModified() {
  for (const qDecModified& m : g_dec.modified) {
    if (!LiveModel(m.original)) continue;
    vModRelease(m.original);
    if (vModGetRefCount(m.original) == 0) vModFreeModel(m.original);
  }
  g_dec.modified.clear();
}

// Instances whose nodes are gone; nodes that remain lose their user data so nothing reads a
// freed instance.
void FreeInstances() {
  for (qDecInstance* inst : g_dec.instances) {
    // A node may have been deleted, or its slot taken by another, since the feature was made. Its
    // user data is cleared only while it still points at this very instance.
    for (vwNode* n : inst->nodes) {
      if (n != nullptr && vwNodeIsInUse(n) && n->environmentData == inst) n->environmentData = nullptr;
    }
    qDecFreeInstance(inst);
  }
  g_dec.instances.clear();
}

// Shifts the table index by one so that 0 can mean no material: index 0 is stored as 1, index 41
// as 42. An unknown material, index below 0, is stored as 0 too. MaterialFromRef undoes the shift.
uint32 MaterialRef(const vModMaterial* m) {
  const int32 i = vModMaterialToIndex(m);
  return i < 0 ? 0u : uint32(i) + 1u;
}

vModMaterial* MaterialFromRef(uint32 ref) {
  // The reference comes from a saved record, so the upper bound is tested before it is turned into
  // an index. The largest one accepted stands for VMOD_MATERIAL_DEFAULT_INDEX itself.
  if (ref == 0 || ref > uint32(VMOD_MATERIAL_DEFAULT_INDEX) + 1u) return nullptr;
  return vModIndexToMaterial(int32(ref - 1u));
}

uint32 OwnerRef(const vwNode* owner) {
  const int32 i = vwNodeIndex(owner);
  return i < 0 ? 0xFFFFFFFFu : uint32(i);
}

using plat::LoadF32LE;
using plat::LoadU32LE;
using plat::StoreF32LE;
using plat::StoreU32LE;

}  // namespace

int32 qDecInit(vwNode* world) {
  // A refused world returns before anything is touched, so a client that is already running keeps
  // its state.
  if (world == nullptr || world->classType != vwCLASS_WORLD || world->classData == nullptr) {
    qERR(QERR_ERROR, "Failed to DEClient: world node is NULL.");
    return -1;
  }
  // The tables are filled with push_back, so without this a second init would append to the
  // entries of the first.
  if (g_dec.started) qDecShutdown();
  g_dec.world = world;
  g_dec.worldData = static_cast<vwWorldData*>(world->classData);
  SetCraterDefaults(&g_dec.craterDefaults);
  SetQuickSandDefaults(&g_dec.qsandDefaults);
  qRdrNode* tree = qRdrOpen(kFileName);
  if (tree == nullptr) qERR(QERR_WARNING, "Failed to read (%s), using defaults", kFileName);
  bool requested = false;
  qRdrNode* crater = tree != nullptr ? qRdrFindKey(tree, "CRATER") : nullptr;
  qDecCraterParams& c = g_dec.craterDefaults;
  // Called with a null section when the file or the section is missing. The defaults set above
  // then stand, and ReadCraterTextures still adds its entry 0.
  ReadShape(crater, &c.points, &c.slope, &c.depth, &c.radius);
  ReadCraterTextures(crater, &requested);
  qRdrNode* qsand = tree != nullptr ? qRdrFindKey(tree, "QUICK_SAND") : nullptr;
  qDecQuickSandParams& q = g_dec.qsandDefaults;
  ReadShape(qsand, &q.points, &q.slope, &q.depth, &q.radius);
  if (qsand != nullptr) ReadQuickSandMaterials(qsand, &requested);
  g_dec.quickSandAvailable = qsand != nullptr ? 1 : 0;
  g_dec.started = 1;
  // Has to follow both sections, because either may have added textures.
  if (requested) qImgLoadTextures();
  qRdrFree(tree);
  qSaveRegisterHandler("qDEClient", qDecSave, qDecLoad, QDEC_SAVE_ORDER, nullptr);
  return 0;
}

int32 qDecShutdown() {
  // Always, started or not: nothing of one mission may reach the next.
  g_dec.history.clear();
  // Runs while the world is still set. Nodes and cut terrain are left as they are in the scene;
  // only the module's references and instances go.
  ReleaseModified();
  FreeInstances();
  g_dec.craterTextures.clear();
  g_dec.frameNames.clear();
  g_dec.cycleSpeed = 0.0f;
  g_dec.qsCycling = g_dec.qsPlain = nullptr;
  g_dec.world = nullptr;
  g_dec.worldData = nullptr;
  g_dec.quickSandAvailable = 0;
  g_dec.started = 0;
  return 0;
}

int32 qDecIsStarted() { return g_dec.started; }
int32 qDecQuickSandAvailable() { return g_dec.quickSandAvailable; }

int32 qDecGetCraterDefaults(qDecCraterParams* block) {
  if (block == nullptr) return -1;
  // Before init, and again after shutdown, the block is filled with the built-in values, so
  // figures read for an earlier mission are not handed out.
  if (g_dec.started) {
    *block = g_dec.craterDefaults;
  } else {
    SetCraterDefaults(block);
  }
  return 0;
}

int32 qDecGetQuickSandDefaults(qDecQuickSandParams* block) {
  if (block == nullptr) return -1;
  if (g_dec.started) {
    *block = g_dec.qsandDefaults;
  } else {
    SetQuickSandDefaults(block);
  }
  return 0;
}

void qDecForEachFeature(qDecCraterCallback crater, qDecQuickSandCallback quickSand) {
  // Copies, so a callback that makes features cannot disturb the walk.
  const std::vector<qDecHistoryRecord> records = g_dec.history;
  for (const qDecHistoryRecord& r : records) {
    if (r.type == QDEC_TYPE_CRATER && crater != nullptr) {
      const qDecCraterParams copy = r.crater;
      crater(&copy);
    } else if (r.type == QDEC_TYPE_QSAND && quickSand != nullptr) {
      const qDecQuickSandParams copy = r.qsand;
      quickSand(&copy);
    }
  }
}

int32 qDecHistoryCount() { return int32(g_dec.history.size()); }

int32 qDecRemoveAllFeatures() {
  // A full pass of checks before the first change: either every original can be restored or
  // nothing is altered. The history is not touched here; qDecLoad empties it itself.
  for (const qDecModified& m : g_dec.modified) {
    if (!vwNodeIsInUse(m.node) || !LiveModel(m.original)) {
      qERR(QERR_ERROR, "Cannot remove terrain features: an original terrain model is gone");
      return -1;
    }
  }
  std::vector<vwAreaPartition*> restoredCells;
  for (const qDecModified& m : g_dec.modified) {
    Model3D* cut = m.node->graphics;
    // The node gets its original back first. Only then is the reference count of the cut model
    // tested, and the module's own hold on the original is let go last.
    vwNodeSetGraphicsData(m.node, m.original);
    if (cut != nullptr && cut != m.original && vModGetRefCount(cut) == 0) vModFreeModel(cut);
    vModRelease(m.original);
    if (m.node->parentCount > 0 && m.node->parents[0]->classType == vwCLASS_WORLD &&
        m.node->cellColumn >= 0) {
      vwAreaPartition* cell = vwWorldGetCell(m.node->parents[0], m.node->cellColumn, m.node->cellRow);
      if (cell != nullptr) restoredCells.push_back(cell);
    }
  }
  // The cells of the features themselves are noted as well, so a cell is recounted even when none
  // of the changed nodes led to it. A cell may be listed several times, which does no harm because
  // its count is set outright below.
  for (const qDecInstance* inst : g_dec.instances) {
    if (inst->removable && inst->cell != nullptr) restoredCells.push_back(inst->cell);
  }
  g_dec.modified.clear();
  // Only the features whose ground was just put back: deleting any other feature node (one of an
  // earlier mission, a world file or a cleared history) would leave a hole in the terrain.
  std::vector<qDecInstance*> kept;
  for (qDecInstance* inst : g_dec.instances) {
    if (!inst->removable) {
      kept.push_back(inst);
      continue;
    }
    // Only nodes still carrying this instance are dropped, since a slot may have been reused. The
    // pointers are cleared before the instance is freed.
    for (vwNode*& n : inst->nodes) {
      if (n != nullptr && vwNodeIsInUse(n) && n->environmentData == inst) qDecDropNode(n);
      n = nullptr;
    }
    qDecFreeInstance(inst);
  }
  g_dec.instances = kept;
  for (vwAreaPartition* cell : restoredCells) {
    int32 count = 0;
    // Counts the surviving features instead of subtracting, and stops at 255, the most the u8
    // field holds: 300 kept features are stored as 255.
    for (const qDecInstance* inst : kept) count += inst->cell == cell ? 1 : 0;
    cell->decFeatureCount = u8(count < 255 ? count : 255);
  }
  return 0;
}

void qDecClearHistory() {
  g_dec.history.clear();
  ReleaseModified();
  // With the originals released, the ground under these features cannot be restored. Clearing the
  // flag makes qDecRemoveAllFeatures keep them rather than leave holes.
  for (qDecInstance* inst : g_dec.instances) inst->removable = false;
}

int32 qDecEncodeCrater(const qDecCraterParams* b, u8 out[QDEC_RECORD_SIZE]) {
  // Zeroing also clears the word at offset 48, which qDecLoad reads as the reset mark. A feature
  // record must leave that word at 0 or loading it would remove everything.
  std::memset(out, 0, QDEC_RECORD_SIZE);
  StoreU32LE(out + 0, QDEC_TYPE_CRATER);
  StoreU32LE(out + 4, b->flags);
  StoreU32LE(out + 8, uint32(b->points));
  StoreU32LE(out + 12, MaterialRef(b->surface));
  StoreF32LE(out + 16, b->slope);
  StoreF32LE(out + 20, b->depth);
  StoreF32LE(out + 24, b->radius);
  StoreF32LE(out + 28, b->x);
  StoreF32LE(out + 32, b->y);
  StoreF32LE(out + 36, b->z);
  StoreU32LE(out + 40, OwnerRef(b->owner));
  return QDEC_RECORD_SIZE;
}

int32 qDecEncodeQuickSand(const qDecQuickSandParams* b, u8 out[QDEC_RECORD_SIZE]) {
  // Not the crater layout: a second material at offset 16 pushes slope and all that follows four
  // bytes further. qDecLoad reads each type with its own offsets.
  std::memset(out, 0, QDEC_RECORD_SIZE);
  StoreU32LE(out + 0, QDEC_TYPE_QSAND);
  StoreU32LE(out + 4, b->flags);
  StoreU32LE(out + 8, uint32(b->points));
  StoreU32LE(out + 12, MaterialRef(b->cycling));
  StoreU32LE(out + 16, MaterialRef(b->plain));
  StoreF32LE(out + 20, b->slope);
  StoreF32LE(out + 24, b->depth);
  StoreF32LE(out + 28, b->radius);
  StoreF32LE(out + 32, b->x);
  StoreF32LE(out + 36, b->y);
  StoreF32LE(out + 40, b->z);
  StoreU32LE(out + 44, OwnerRef(b->owner));
  return QDEC_RECORD_SIZE;
}

int qDecSave(CQSaveContext* context, void* /*user*/) {
  u8 rec[QDEC_RECORD_SIZE] = {};
  // The first chunk carries the reset mark. It is written even for an empty history, so that
  // loading such a save still clears the features of the running game.
  StoreU32LE(rec + 48, 1);
  int result = qSaveWriteChunk(context, "Dummy", rec, QDEC_RECORD_SIZE);
  int32 craters = 0, pools = 0;
  // Stops at the first failed write, when result is 0. Craters and pools are numbered separately,
  // but the chunks keep the history's order, so replay builds them as they were made.
  for (size_t i = 0; i < g_dec.history.size() && result != 0; ++i) {
    const qDecHistoryRecord& r = g_dec.history[i];
    char name[24];
    if (r.type == QDEC_TYPE_CRATER) {
      qDecEncodeCrater(&r.crater, rec);
      std::snprintf(name, sizeof name, "Crater%d", int(craters++));
    } else {
      qDecEncodeQuickSand(&r.qsand, rec);
      std::snprintf(name, sizeof name, "QSand%d", int(pools++));
    }
    result = qSaveWriteChunk(context, name, rec, QDEC_RECORD_SIZE);
  }
  return result;
}

int qDecLoad(CQSaveContext* /*context*/, const char* /*chunk*/, void* data, int size, void* /*user*/) {
  if (data == nullptr || size != QDEC_RECORD_SIZE) return -1;  // not one of our records
  const u8* p = static_cast<const u8*>(data);
  // Tested before the type, because the reset record is otherwise all zeros and has no valid type.
  if (int32(LoadU32LE(p + 48)) != 0) {
    if (qDecRemoveAllFeatures() != 0) {
      // The terrain cannot be put back: replaying on top of it would double the features.
      qSaveAbortRead();
      return -1;
    }
    g_dec.history.clear();
    return 0;
  }
  const int32 type = int32(LoadU32LE(p));
  if (type == QDEC_TYPE_CRATER) {
    qDecCraterParams b{};
    b.flags = LoadU32LE(p + 4);
    b.points = int32(LoadU32LE(p + 8));
    b.surface = MaterialFromRef(LoadU32LE(p + 12));
    b.slope = LoadF32LE(p + 16);
    b.depth = LoadF32LE(p + 20);
    b.radius = LoadF32LE(p + 24);
    b.x = LoadF32LE(p + 28);
    b.y = LoadF32LE(p + 32);
    b.z = LoadF32LE(p + 36);
    b.owner = nullptr;  // a node index of another run means nothing here
    // Replay goes straight to the builder: the hook is not asked and, with 0 for startAnim, no
    // animation is started.
    return qDecMakeCrater(&b, 0);
  }
  if (type == QDEC_TYPE_QSAND) {
    qDecQuickSandParams b{};
    b.flags = LoadU32LE(p + 4);
    b.points = int32(LoadU32LE(p + 8));
    b.cycling = b.plain = nullptr;  // always the module's own materials
    b.slope = LoadF32LE(p + 20);
    b.depth = LoadF32LE(p + 24);
    b.radius = LoadF32LE(p + 28);
    b.x = LoadF32LE(p + 32);
    b.y = LoadF32LE(p + 36);
    b.z = LoadF32LE(p + 40);
    b.owner = nullptr;
    return qDecMakeQuickSand(&b);
  }
  // An unknown type yields its distance from 3, so 2 gives -1 and 5 gives 2. Values below
  // INT32_MIN + 3 are pinned because the subtraction would overflow.
  return type < INT32_MIN + 3 ? INT32_MIN : type - 3;
}
