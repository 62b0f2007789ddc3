// Materials: one table shared by every model of the mission. Callers never make a material
// directly: they fill a scratch record and ask for an equal one, so equal materials are shared.
#include "qModel/vmod_matl.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/bytes/bytes.h"
#include "qError/qerror.h"
#include "qImage/qimg_texture.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

// Keeps the mission's materials in one array whose records sit on a free list or a used list,
// linked by 16-bit indexes instead of pointers. Callers fill a scratch record and pass it to
// vModFindOrAddMaterial, which returns an equal used record or copies the scratch into the first
// free one; a full table yields this default record, which lies outside the array. Materials with
// changing textures own a heap cycle record that is freed with them. The surface type names and
// the saved form of the table are handled here too, and a load checks the whole section before it
// replaces anything.
vModMaterial vModDefaultMaterial;

namespace {

// Writable arrays, because the name table holds plain char pointers. The order fixes the type
// numbers: default is 0, water 1, up to fire at 5.
char kDefault[] = "default";
char kWater[] = "water";
char kSeafloor[] = "seafloor";
char kQuicksand[] = "quicksand";
char kLava[] = "lava";
char kFire[] = "fire";
char* const kBuiltIn[VMOD_SURFACE_TYPES_BUILT_IN] = {kDefault, kWater, kSeafloor, kQuicksand, kLava, kFire};

}  // namespace

// The six built-in names are there from the start: the weapons code reads the table directly.
vModSurfaceTypes vModSurfaceTypeTable = {VMOD_SURFACE_TYPES_BUILT_IN,
                                         {kDefault, kWater, kSeafloor, kQuicksand, kLava, kFire}};

namespace {

vModMaterial* g_table = nullptr;
// Can exceed g_capacity: a load of fewer records than were allocated keeps the larger block and
// lowers just the capacity.
int32 g_allocated = 0;  // records in g_table
// Does two jobs: before allocation it holds the size asked for, afterwards the number of records
// the lists cover. Index checks use this, not g_allocated.
int32 g_capacity = 0;   // records in use as the table (0 while unset)
int32 g_usedCount = 0;
int32 g_freeHead = -1;
int32 g_usedHead = -1;
// Tells a used record from a free one without walking a list. It must change together with the
// list links, since InTable and vModIndexToMaterial rely on it alone.
std::vector<u8> g_inUse;  // 1 for a record on the used list
// Shortcut for runs of equal requests: vModFindOrAddMaterial tries this record before it walks the
// used list.
vModMaterial* g_lastAdded = nullptr;

// Compares the bit patterns, so a NaN equals an identical NaN, while 0.0 and -0.0 count as
// different.
bool SameBits(float a, float b) { return std::bit_cast<u32>(a) == std::bit_cast<u32>(b); }

// The first 32 bytes of the record, field by field.
bool SameHead(const vModMaterial& a, const vModMaterial& b) {
  return a.flags == b.flags && a.color16 == b.color16 && SameBits(a.r, b.r) && SameBits(a.g, b.g) &&
         SameBits(a.b, b.b) && a.texture == b.texture && a.word20 == b.word20 && SameBits(a.factor1, b.factor1) &&
         SameBits(a.factor2, b.factor2);
}

// Equal materials; a surface type 0 on one side takes the other side's type.
bool Match(vModMaterial* table, vModMaterial* candidate) {
  // The function can write to either record: when one type is 0 it is overwritten. If the table
  // record has type 0 and the candidate 3, the shared record becomes type 3 for everyone holding
  // it, and a later candidate of type 2 no longer matches.
  if (table->texture != candidate->texture || !SameHead(*table, *candidate)) return false;
  if (table->surfaceType == candidate->surfaceType) return true;
  if (table->surfaceType == 0) {
    table->surfaceType = candidate->surfaceType;
    return true;
  }
  if (candidate->surfaceType == 0) {
    candidate->surfaceType = table->surfaceType;
    return true;
  }
  return false;
}

int32 IndexOf(const vModMaterial* m) {
  // The range check is against g_capacity, so the default material and scratch records give -1. A
  // free record still gives its index; InTable adds the test for use.
  if (g_table == nullptr || m < g_table || m >= g_table + g_capacity) return -1;
  return static_cast<int32>(m - g_table);
}

bool InTable(const vModMaterial* m) {
  const int32 i = IndexOf(m);
  return i >= 0 && g_inUse[static_cast<size_t>(i)] != 0;
}

void FreeCycle(vModMaterial* m) {
  // The frame array is a separate allocation and has to go before the record that points to it.
  // Clearing the pointer makes a second call harmless.
  if (m->cycle != nullptr) {
    std::free(m->cycle->frames);
    std::free(m->cycle);
    m->cycle = nullptr;
  }
}

vModCycleTexture* NewCycle(int32 frames) {
  // Zeroed memory gives position 0, loop 0 and no frames added. The caller must pass at least one
  // frame and owns the result, which FreeCycle or a matching pair of std::free calls releases.
  vModCycleTexture* const cycle = static_cast<vModCycleTexture*>(std::calloc(1, sizeof(vModCycleTexture)));
  if (cycle == nullptr) return nullptr;
  cycle->frames = static_cast<qImgTexture**>(std::calloc(static_cast<size_t>(frames), sizeof(qImgTexture*)));
  if (cycle->frames == nullptr) {
    std::free(cycle);
    return nullptr;
  }
  cycle->frameCount = frames;
  return cycle;
}

// Every record of the first count on the free list in index order, none used.
void LinkAllFree(int32 count) {
  for (int32 i = 0; i < count; ++i) {
    // With a count of 3 the next links read 1, 2, -1 and the prev links -1, 0, 1. Links are int16,
    // which is why the table size has a limit.
    g_table[i].prev = static_cast<int16>(i - 1);
    g_table[i].next = static_cast<int16>(i + 1 < count ? i + 1 : -1);
  }
  g_capacity = count;
  g_inUse.assign(static_cast<size_t>(count), 0);
  g_freeHead = count > 0 ? 0 : -1;
  g_usedHead = -1;
  g_usedCount = 0;
}

// Frees the cycle records of used materials and leaves the whole allocation free and zeroed.
void ResetTable() {
  // Cycles must be freed before the memset, which would wipe the pointers to them. g_inUse may be
  // shorter than the allocation, so its own size bounds the loop.
  for (size_t i = 0; g_table != nullptr && i < g_inUse.size(); ++i) {
    if (g_inUse[i]) FreeCycle(&g_table[i]);
  }
  if (g_table != nullptr) std::memset(g_table, 0, sizeof(vModMaterial) * static_cast<size_t>(g_allocated));
  // Uses the full allocation, so g_capacity may grow here; vModReadMaterials sets it again
  // afterwards.
  LinkAllFree(g_allocated);
  g_lastAdded = nullptr;
}

bool CycleOf(vModMaterial* m, const char* setter) {
  // Both the flag and the record are required, as the setters write through the cycle pointer
  // straight after this returns true.
  if (!(m->flags & VMOD_MATL_CYCLING) || m->cycle == nullptr) {
    qERR(QERR_WARNING, "%s:  Texture not cycled", setter);
    return false;
  }
  return true;
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The first len characters of s equal name's, without regard to letter case.
bool StartsWithNoCase(const char* s, const char* name, size_t len) {
  for (size_t i = 0; i < len; ++i) {
    // Stopping at the terminator of s keeps a short string from being read past its end, and
    // guarantees that s[len] is readable when the result is true.
    if (s[i] == '\0' ||
        std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(name[i]))) {
      return false;
    }
  }
  return true;
}

char* HeapCopy(const char* text) {
  // Allocated with malloc because vModResetSurfaceTypes releases the added names with std::free.
  // Null when memory runs out.
  const size_t size = std::strlen(text) + 1;
  char* const copy = static_cast<char*>(std::malloc(size));
  if (copy != nullptr) std::memcpy(copy, text, size);
  return copy;
}

bool WriteAll(plat::File* file, const std::vector<u8>& bytes) {
  return plat::FileWrite(file, bytes.data(), bytes.size()) == static_cast<int64_t>(bytes.size());
}

// A texture index from a file: -1 none; an index outside the directory gives the default entry.
qImgTexture* TextureFromFile(int32 index) {
  // No texture (-1) is a normal value and stays null without a report; the default entry stands in
  // just for an index that cannot be resolved.
  if (index == -1) return nullptr;
  qImgTexture* const texture = qImgTextureFromIndex(index);
  if (texture == nullptr) {
    qERR(QERR_WARNING, "Material texture index %d is not in the texture directory\n", index);
    return qImgGetDefaultTexture();
  }
  return texture;
}

}  // namespace

int32 SetMaterialArraySize(int32 count) {
  // The size can be chosen once per table: a non-zero capacity, whether requested or allocated,
  // blocks a change until vModFreeMaterialTable sets it back to 0. A count of 0 is accepted and
  // leaves the size unset, so allocation then takes the default.
  if (g_capacity != 0) {
    qERR(QERR_WARNING, "Error setting material array size; size already set to %d.", g_capacity);
    return -1;
  }
  if (count > VMOD_MATERIALS_MAX) {
    qERR(QERR_WARNING, "Error setting material array size to %d; limit is 32767.", count);
    return -1;
  }
  if (count < 0) {
    qERR(QERR_WARNING, "Error setting material array size to %d; limit is 32767.", count);
    return -1;
  }
  g_capacity = count;
  return 0;
}

int32 vModAllocateMaterialTable() {
  // Freeing an existing table also clears its capacity, so a repeated allocation falls back to
  // VMOD_MATERIALS_DEFAULT unless a size is set in between.
  if (g_table != nullptr) vModFreeMaterialTable();
  const int32 count = g_capacity == 0 ? VMOD_MATERIALS_DEFAULT : g_capacity;
  g_table = static_cast<vModMaterial*>(std::calloc(static_cast<size_t>(count), sizeof(vModMaterial)));
  if (g_table == nullptr) {
    qERR(QERR_ERROR, "No memory for a material table of %d records\n", count);
    // Back to unset, so a later SetMaterialArraySize is accepted and no index check passes without
    // a table.
    g_capacity = 0;
    return -1;
  }
  g_allocated = count;
  LinkAllFree(count);
  g_lastAdded = nullptr;
  vModMaterialSetDefaults(&vModDefaultMaterial);
  return 0;
}

int32 vModFreeMaterialTable() {
  // Must run while g_table still exists, because the cycle records are reachable only through the
  // materials.
  vModFreeAllMaterials();
  std::free(g_table);
  g_table = nullptr;
  g_allocated = 0;
  g_capacity = 0;
  g_inUse.clear();
  g_freeHead = g_usedHead = -1;
  g_usedCount = 0;
  vModResetSurfaceTypes();
  return 0;
}

int32 vModFreeAllMaterials() {
  // Each call unlinks the head and moves g_usedHead on, so the loop empties the list. The guard
  // ends it if the links or use marks should disagree.
  for (int32 guard = 0; g_usedHead != -1 && guard <= g_capacity; ++guard) vModFreeMaterial(&g_table[g_usedHead]);
  g_lastAdded = nullptr;
  return 0;
}

void vModMaterialSetDefaults(vModMaterial* m) {
  if (m == nullptr) return;
  // Keeps the top five bits, sets the low eight and clears bits 8 to 10: 0xFFFF becomes 0xF8FF.
  // The record's previous flags are therefore read, so it must be initialised before the call.
  m->flags = static_cast<u16>((m->flags & 0xF800) | 0xFF);
  m->color16 = 0x7FFF;
  m->r = m->g = m->b = 255.0f;
  m->texture = nullptr;
  m->word20 = 0;
  m->factor1 = m->factor2 = 0.5f;
  m->surfaceType = 0;
  m->cycle = nullptr;
}

vModMaterial* vModFindOrAddMaterial(const vModMaterial* scratch) {
  if (scratch == nullptr) return nullptr;
  // Works on a copy because Match may fill in the candidate's surface type, and the caller's
  // scratch record is const.
  vModMaterial candidate = *scratch;
  if (g_lastAdded != nullptr && InTable(g_lastAdded) && Match(g_lastAdded, &candidate)) return g_lastAdded;
  for (int32 i = g_usedHead, guard = 0; i != -1 && guard < g_capacity; i = g_table[i].next, ++guard) {
    if (Match(&g_table[i], &candidate)) return &g_table[i];
  }
  vModMaterial* const added = vModAddMaterialCopy(scratch);
  // The default record is returned when nothing could be added. It is not a table entry, so it
  // must not become the shortcut.
  if (added != &vModDefaultMaterial) g_lastAdded = added;
  return added;
}

vModMaterial* vModAddMaterialCopy(const vModMaterial* source) {
  if (source == nullptr) return nullptr;
  // Running out of records is not fatal: the caller gets the shared default material, never null,
  // for a valid source.
  if (g_table == nullptr || g_freeHead == -1) {
    qERR(QERR_WARNING, "ERROR: Copying material; material buffer full; using default.");
    return &vModDefaultMaterial;
  }
  vModCycleTexture* cycle = nullptr;
  if ((source->flags & VMOD_MATL_CYCLING) && source->cycle != nullptr && source->cycle->frameCount >= 1) {
    // Built before any list is touched, so a failed allocation leaves the table as it was.
    cycle = NewCycle(source->cycle->frameCount);
    if (cycle == nullptr) {
      qERR(QERR_ERROR, "No memory for a cycling material; using default.");
      return &vModDefaultMaterial;
    }
    // The struct assignment below overwrites the frames pointer with the source's. Saving and
    // restoring it gives the copy its own array; without that, both materials would free the same
    // one.
    qImgTexture** const frames = cycle->frames;
    *cycle = *source->cycle;
    cycle->frames = frames;
    std::memcpy(frames, source->cycle->frames, sizeof(qImgTexture*) * static_cast<size_t>(cycle->frameCount));
  }
  // Takes the head of the free list and makes it the head of the used list. m.next still holds the
  // free link here, so g_freeHead must be read from it before it is overwritten.
  const int32 i = g_freeHead;
  vModMaterial& m = g_table[i];
  g_freeHead = m.next;
  if (g_freeHead != -1) g_table[g_freeHead].prev = -1;
  m.prev = -1;
  m.next = static_cast<int16>(g_usedHead);
  if (g_usedHead != -1) g_table[g_usedHead].prev = static_cast<int16>(i);
  g_usedHead = i;
  g_usedCount++;
  g_inUse[static_cast<size_t>(i)] = 1;
  // Fields are copied one by one because a whole-record assignment would replace the links just
  // set and take over the source's cycle pointer.
  m.flags = source->flags;
  m.color16 = source->color16;
  m.r = source->r;
  m.g = source->g;
  m.b = source->b;
  m.texture = source->texture;
  m.word20 = source->word20;
  m.factor1 = source->factor1;
  m.factor2 = source->factor2;
  m.surfaceType = source->surfaceType;
  m.cycle = cycle;
  return &m;
}

void vModFreeMaterial(vModMaterial* material) {
  // Ignores null, the default material, scratch records and records already freed, so a double
  // free cannot link a record twice.
  if (!InTable(material)) return;
  const int32 i = IndexOf(material);
  FreeCycle(material);
  // The links are saved because the record is cleared before its neighbours are joined. A prev of
  // -1 means it was the used head, so the head moves on instead.
  const int16 prev = material->prev;
  const int16 next = material->next;
  *material = vModMaterial{};
  if (prev != -1) {
    g_table[prev].next = next;
  } else {
    g_usedHead = next;
  }
  if (next != -1) g_table[next].prev = prev;
  material->prev = -1;
  // Goes to the front of the free list, so the record freed last is the next one handed out.
  material->next = static_cast<int16>(g_freeHead);
  if (g_freeHead != -1) g_table[g_freeHead].prev = static_cast<int16>(i);
  g_freeHead = i;
  g_usedCount--;
  g_inUse[static_cast<size_t>(i)] = 0;
  // A freed record must never be handed out again as the last one added.
  if (g_lastAdded == material) g_lastAdded = nullptr;
}

vModMaterial* vModFindMaterialByTexture(const qImgTexture* texture) {
  if (texture == nullptr) return nullptr;
  for (int32 i = g_usedHead, guard = 0; i != -1 && guard < g_capacity; i = g_table[i].next, ++guard) {
    if (g_table[i].texture == texture) return &g_table[i];
  }
  return nullptr;
}

int32 vModMaterialToIndex(const vModMaterial* material) {
  if (material == &vModDefaultMaterial) return VMOD_MATERIAL_DEFAULT_INDEX;
  // Gives an index for a free record as well, whereas vModIndexToMaterial returns null for that
  // same index.
  return IndexOf(material);
}

vModMaterial* vModIndexToMaterial(int32 index) {
  if (index == VMOD_MATERIAL_DEFAULT_INDEX) return &vModDefaultMaterial;
  if (index < 0 || index >= g_capacity || g_table == nullptr || !g_inUse[static_cast<size_t>(index)]) return nullptr;
  return &g_table[index];
}

int32 vModMaterialIsDynamic(const vModMaterial* m) {
  return m != nullptr && ((m->flags & (VMOD_MATL_WRITABLE | VMOD_MATL_CYCLING)) || m->cycle != nullptr) ? 1 : 0;
}

int32 vModMaterialSetWritable(vModMaterial* m, int32 flag) {
  if (m == nullptr) return 0;
  // Only bit 0 of flag counts: 1 and 3 set the writable bit, 0 and 2 clear it.
  m->flags = static_cast<u16>((m->flags & ~VMOD_MATL_WRITABLE) | ((flag & 1) ? VMOD_MATL_WRITABLE : 0));
  return 1;
}

int32 vModMaterialSetSurfaceType(vModMaterial* m, int32 type) {
  if (m == nullptr) return 0;
  m->surfaceType = type;
  return 1;
}

int32 vModMaterialSetCycleFrames(vModMaterial* m, int32 n) {
  // The default record is shared by every failed request and lies outside the table, so
  // vModFreeMaterial would not release a cycle attached to it.
  if (m == nullptr || m == &vModDefaultMaterial) return 0;
  if (n < 1) {
    qERR(QERR_WARNING, "Cycling texture of %d frames refused\n", n);
    return 0;
  }
  m->flags |= VMOD_MATL_TEXTURED | VMOD_MATL_CYCLING;
  // A record with enough room is kept with its frames, speed and position. The result is 0 here
  // too, so 0 does not always mean failure.
  if (m->cycle != nullptr && m->cycle->frameCount >= n) return 0;
  vModCycleTexture* const cycle = NewCycle(n);
  if (cycle == nullptr) {
    qERR(QERR_ERROR, "No memory for a cycling texture of %d frames\n", n);
    return 0;
  }
  // The old cycle goes only after the new one exists. Its frames are not carried over, and
  // framesAdded starts again at 0.
  FreeCycle(m);
  cycle->speed = 15.0f;
  // One frame behind: the first advance steps at once.
  cycle->frameStamp = qVidFrameCount - 1;
  // Each slot starts with the default texture, so advancing before all frames have been added
  // still finds a texture.
  for (int32 i = 0; i < n; ++i) cycle->frames[i] = qImgGetDefaultTexture();
  m->cycle = cycle;
  return 1;
}

int32 vModMaterialAddCycleFrame(vModMaterial* m, qImgTexture* texture) {
  if (m == nullptr || !(m->flags & VMOD_MATL_CYCLING) || m->cycle == nullptr || m->cycle->frames == nullptr ||
      m->cycle->framesAdded >= m->cycle->frameCount) {
    return 0;
  }
  // Slots fill in call order, and framesAdded doubles as the next free slot. Once it reaches
  // frameCount, further frames are refused.
  m->cycle->frames[m->cycle->framesAdded++] = texture;
  return 1;
}

int32 SetCycleTextureLoop(vModMaterial* m, int32 loop) {
  if (m == nullptr || !CycleOf(m, "SetCycleTextureLoop")) return 0;
  m->cycle->loop = loop;
  return 1;
}

int32 SetCycleTextureSpeed(vModMaterial* m, float speed) {
  if (m == nullptr || !CycleOf(m, "SetCycleTextureSpeed")) return 0;
  m->cycle->speed = speed;
  return 1;
}

void vModAdvanceCycleTexture(vModMaterial* m) {
  if (m == nullptr) return;
  vModCycleTexture* const r = m->cycle;
  if (r == nullptr) {
    qERR(QERR_WARNING, "Material Cycle Pointer is NULL: flag is (%s)", (m->flags & VMOD_MATL_CYCLING) ? "TRUE" : "FALSE");
    return;
  }
  // Several models may share the material; the stamp limits it to one step per video frame however
  // often it is drawn.
  if (r->frameStamp == qVidFrameCount || r->frameCount < 1) return;
  // A position loaded from a file is stored unchecked, and a NaN or infinity has no valid
  // conversion to a slot index.
  if (!std::isfinite(r->position)) r->position = 0.0f;
  // Floor modulo: a position running backwards still picks a slot inside the array.
  double slot = std::fmod(std::trunc(static_cast<double>(r->position)), static_cast<double>(r->frameCount));
  // With 4 frames, position 7.9 gives slot 3, and position -1.5 truncates to -1 and becomes slot
  // 3.
  if (slot < 0) slot += r->frameCount;
  int32 index = static_cast<int32>(slot);
  if (index < 0 || index >= r->frameCount) index = 0;
  // The texture is chosen before the position moves, so a new cycle shows frame 0 first.
  m->texture = r->frames[index];
  r->position += r->speed * qFrameClock.frameTime;
  // Without looping, the position is held at the last frame: with 4 frames, 4.5 becomes 3. A
  // looping position may grow on, since the modulo above folds it.
  if (r->loop == 0 && r->position >= static_cast<float>(r->frameCount)) r->position = static_cast<float>(r->frameCount - 1);
  // Adds a whole multiple of the frame count, which keeps the phase: speed -15 with 4 frames turns
  // -1.5 into 58.5. A speed below 1 in size adds nothing, so the position can stay negative and
  // the modulo must cope with that.
  if (r->position < 0.0f) r->position += std::trunc(std::fabs(r->speed)) * static_cast<float>(r->frameCount);
  r->frameStamp = qVidFrameCount;
}

void vModMaterialFreeWritablePixels(vModMaterial* m) {
  if (m == nullptr || (m->flags & (VMOD_MATL_TEXTURED | VMOD_MATL_WRITABLE)) != (VMOD_MATL_TEXTURED | VMOD_MATL_WRITABLE)) {
    return;
  }
  qImgUnloadTextureChain(m->texture);
  if (m->cycle != nullptr) {
    for (int32 i = 0; i < m->cycle->frameCount; ++i) qImgUnloadTextureChain(m->cycle->frames[i]);
  }
}

void vModReleaseTextureSources() {
  for (int32 i = g_usedHead, guard = 0; i != -1 && guard < g_capacity; i = g_table[i].next, ++guard) {
    const vModMaterial& m = g_table[i];
    // Writable materials are left alone, as are textures without a device copy, whose source is
    // still needed.
    if (!(m.flags & VMOD_MATL_TEXTURED) || (m.flags & VMOD_MATL_WRITABLE) || m.texture == nullptr ||
        m.texture->device == nullptr) {
      continue;
    }
    if (qVidState.driverType == 2) qImgFreeBuffers(m.texture->image);
    if (qVidOps.draw.releaseTextureSource != nullptr) qVidOps.draw.releaseTextureSource(m.texture->device);
  }
}

int32 vModMaterialUsedCount() { return g_usedCount; }
int32 vModMaterialCapacity() { return g_capacity; }

int32 vModFindSurfaceType(const char* s) {
  if (s == nullptr) return -1;
  for (int32 i = 0; i < vModSurfaceTypeTable.count; ++i) {
    const char* const name = vModSurfaceTypeTable.names[i];
    const size_t len = std::strlen(name);
    // The name must end where the text ends or at white space: "Water 2" finds water, "waterfall"
    // does not. The first match in table order wins.
    if (StartsWithNoCase(s, name, len) && (s[len] == '\0' || IsSpace(s[len]))) return i;
  }
  return -1;
}

void LoadSoils(const char* qrdName) {
  if (qrdName == nullptr) return;
  qRdrNode* const tree = qRdrOpen(qrdName);
  if (tree == nullptr) return;
  if (qRdrListCount(tree) >= 2 && tree->value.list[1].type == QRDR_LIST) {
    const qRdrNode& names = tree->value.list[1];
    const int32 count = qRdrListCount(&names);
    // Element 0 is skipped, as reader lists hold their values from index 1. New names take the
    // next numbers in file order, starting at 6 after a reset, so reordering the file changes the
    // types. A name that vModFindSurfaceType already resolves is not added.
    for (int32 i = 1; i < count; ++i) {
      const qRdrNode& n = names.value.list[i];
      if (n.type != QRDR_STRING || n.value.s == nullptr || vModFindSurfaceType(n.value.s) != -1) continue;
      if (vModSurfaceTypeTable.count >= VMOD_SURFACE_TYPES_MAX) break;
      // The string belongs to the tree, which is freed below, so the table needs its own copy. The
      // breaks leave the loop but still reach that free.
      char* const copy = HeapCopy(n.value.s);
      if (copy == nullptr) break;
      vModSurfaceTypeTable.names[vModSurfaceTypeTable.count++] = copy;
    }
  }
  qRdrFree(tree);
}

int32 vModResetSurfaceTypes() {
  // Starts after the built-in names, which are static arrays and must not be passed to free. This
  // has to happen before the memset clears the pointers.
  for (int32 i = VMOD_SURFACE_TYPES_BUILT_IN; i < vModSurfaceTypeTable.count; ++i) {
    std::free(vModSurfaceTypeTable.names[i]);
  }
  std::memset(&vModSurfaceTypeTable, 0, sizeof vModSurfaceTypeTable);
  for (int32 i = 0; i < VMOD_SURFACE_TYPES_BUILT_IN; ++i) vModSurfaceTypeTable.names[i] = kBuiltIn[i];
  vModSurfaceTypeTable.count = VMOD_SURFACE_TYPES_BUILT_IN;
  return 0;
}

int32 vModWriteMaterials(plat::File* file) {
  int32 result = g_capacity;
  const u32 header[4] = {static_cast<u32>(g_capacity), static_cast<u32>(g_usedCount), static_cast<u32>(g_freeHead),
                         static_cast<u32>(g_usedHead)};
  for (u32 word : header) {
    std::vector<u8> bytes;
    // Heads of -1 are stored as 0xFFFFFFFF and turn back into -1 through the signed cast in
    // vModReadMaterials.
    plat::AppendU32LE(&bytes, word);
    if (!WriteAll(file, bytes)) qERR(QERR_ERROR, "Error writing material buffer.");
  }
  if (g_table == nullptr || g_capacity == 0) return 0;
  std::vector<u8> table;
  table.reserve(static_cast<size_t>(g_capacity) * VMOD_MATERIAL_RECORD_BYTES);
  for (int32 i = 0; i < g_capacity; ++i) {
    const vModMaterial& m = g_table[i];
    const bool used = g_inUse[static_cast<size_t>(i)] != 0;
    plat::AppendU16LE(&table, m.flags);
    plat::AppendU16LE(&table, m.color16);
    plat::AppendF32LE(&table, m.r);
    plat::AppendF32LE(&table, m.g);
    plat::AppendF32LE(&table, m.b);
    // Pointers mean nothing in a file, so the texture goes out as a directory index, with -1 for
    // free or untextured records.
    const int32 texture = used && (m.flags & VMOD_MATL_TEXTURED) ? qImgTextureIndex(m.texture) : -1;
    plat::AppendU32LE(&table, static_cast<u32>(texture));
    plat::AppendU32LE(&table, m.word20);
    plat::AppendF32LE(&table, m.factor1);
    plat::AppendF32LE(&table, m.factor2);
    plat::AppendU32LE(&table, static_cast<u32>(m.surfaceType));
    // Holds the place at offset 36, which the reader skips; it finds cycles by the flag. Together
    // with the two links at 40 and 42 the record takes 44 bytes.
    plat::AppendU32LE(&table, 0);
    plat::AppendU16LE(&table, static_cast<u16>(m.prev));
    plat::AppendU16LE(&table, static_cast<u16>(m.next));
  }
  if (!WriteAll(file, table)) {
    qERR(QERR_ERROR, "Error writing material buffer.");
    return 0;
  }
  // Walks the used list, not the array, because the reader takes the cycle blocks in that order
  // and they carry no record index.
  for (int32 i = g_usedHead, guard = 0; i != -1 && guard < g_capacity; i = g_table[i].next, ++guard) {
    const vModMaterial& m = g_table[i];
    if (!(m.flags & VMOD_MATL_CYCLING) || m.cycle == nullptr) continue;
    std::vector<u8> block;
    const vModCycleTexture& c = *m.cycle;
    plat::AppendU32LE(&block, static_cast<u32>(c.loop));
    plat::AppendU32LE(&block, static_cast<u32>(c.frameStamp));
    plat::AppendF32LE(&block, c.position);
    plat::AppendF32LE(&block, c.speed);
    plat::AppendU32LE(&block, static_cast<u32>(c.frameCount));
    plat::AppendU32LE(&block, static_cast<u32>(c.framesAdded));
    plat::AppendU32LE(&block, 0);
    for (int32 f = 0; f < c.frameCount; ++f)
      plat::AppendU32LE(&block, static_cast<u32>(qImgTextureIndex(c.frames[f])));
    if (!WriteAll(file, block)) {
      qERR(QERR_ERROR, "Error writing material buffer.");
      return 0;
    }
  }
  return result;
}

int32 vModReadMaterials(plat::File* file) {
  u8 header[16];
  if (!plat::FileReadExact(file, header, sizeof header)) {
    qERR(QERR_ERROR, "Error reading Vexal Material buffer data.");
    return -1;
  }
  const u32 count = plat::LoadU32LE(header);
  const u32 used = plat::LoadU32LE(header + 4);
  const int32 freeHead = static_cast<int32>(plat::LoadU32LE(header + 8));
  const int32 usedHead = static_cast<int32>(plat::LoadU32LE(header + 12));
  // An empty section is valid and leaves the current table untouched.
  if (count == 0) return 0;
  const int32 c = static_cast<int32>(count);
  // The unsigned count is tested first, so a huge value that turned negative in c is refused
  // before it sizes anything.
  if (count > VMOD_MATERIALS_MAX || used > count || freeHead < -1 || freeHead >= c || usedHead < -1 ||
      usedHead >= c) {
    qERR(QERR_ERROR, "Material section of %u records (%u used, heads %d and %d) refused\n", count, used, freeHead,
         usedHead);
    return -1;
  }
  std::vector<u8> raw(static_cast<size_t>(c) * VMOD_MATERIAL_RECORD_BYTES);
  if (plat::FileRemaining(file) < static_cast<int64_t>(raw.size()) ||
      !plat::FileReadExact(file, raw.data(), raw.size())) {
    qERR(QERR_ERROR, "Error reading Vexal Material buffer data.");
    return -1;
  }
  // Both lists must be well formed and cover every record exactly once, so later walks end.
  std::vector<int16> next(static_cast<size_t>(c));
  for (int32 i = 0; i < c; ++i) {
    next[i] =
        static_cast<int16>(plat::LoadU16LE(&raw[static_cast<size_t>(i) * VMOD_MATERIAL_RECORD_BYTES + 42]));
  }
  std::vector<u8> seen(static_cast<size_t>(c), 0);
  std::vector<int16> prev(static_cast<size_t>(c), -1);
  int32 walked[2] = {0, 0};
  const int32 heads[2] = {freeHead, usedHead};
  for (int list = 0; list < 2; ++list) {
    int32 before = -1;
    for (int32 i = heads[list]; i != -1; i = next[i]) {
      // A record seen before means a loop or a record on both lists. Marks are 1 for free and 2
      // for used, and the commit below relies on them.
      if (i < -1 || i >= c || seen[i]) {
        qERR(QERR_ERROR, "Material section lists are damaged at record %d\n", i);
        return -1;
      }
      seen[i] = static_cast<u8>(list + 1);
      // The back links are rebuilt from the walk; those in the file are not used.
      prev[i] = static_cast<int16>(before);
      before = i;
      walked[list]++;
    }
  }
  if (walked[0] + walked[1] != c || static_cast<u32>(walked[1]) != used) {
    qERR(QERR_ERROR, "Material section lists hold %d free and %d used of %d records (%u used stated)\n", walked[0],
         walked[1], c, used);
    return -1;
  }
  // The cycle blocks follow in used-list order; read them all before the table changes.
  std::vector<vModCycleTexture*> cycles(static_cast<size_t>(c), nullptr);
  auto dropCycles = [&cycles] {
    for (vModCycleTexture* cycle : cycles) {
      if (cycle != nullptr) {
        std::free(cycle->frames);
        std::free(cycle);
      }
    }
  };
  for (int32 i = usedHead; i != -1; i = next[i]) {
    const u16 flags = plat::LoadU16LE(&raw[static_cast<size_t>(i) * VMOD_MATERIAL_RECORD_BYTES]);
    if (!(flags & VMOD_MATL_CYCLING)) continue;
    u8 block[VMOD_CYCLE_RECORD_BYTES];
    const bool haveBlock = plat::FileReadExact(file, block, sizeof block);
    const int32 frames = haveBlock ? static_cast<int32>(plat::LoadU32LE(block + 16)) : 0;
    const int32 added = haveBlock ? static_cast<int32>(plat::LoadU32LE(block + 20)) : 0;
    std::vector<u8> indexes;
    vModCycleTexture* cycle = nullptr;
    // Checking the remaining bytes before NewCycle keeps a damaged frame count from causing a huge
    // allocation.
    if (haveBlock && frames >= 1 && added >= 0 && added <= frames &&
        plat::FileRemaining(file) >= static_cast<int64_t>(frames) * 4) {
      indexes.resize(static_cast<size_t>(frames) * 4);
      cycle = NewCycle(frames);
    }
    if (cycle == nullptr || !plat::FileReadExact(file, indexes.data(), indexes.size())) {
      if (cycle != nullptr) {
        std::free(cycle->frames);
        std::free(cycle);
      }
      dropCycles();
      qERR(QERR_ERROR, "Error reading Vexal Material cycle texture data.");
      return -1;
    }
    cycle->loop = static_cast<int32>(plat::LoadU32LE(block));
    cycle->frameStamp = static_cast<int32>(plat::LoadU32LE(block + 4));
    cycle->position = plat::LoadF32LE(block + 8);
    cycle->speed = plat::LoadF32LE(block + 12);
    cycle->framesAdded = added;
    for (int32 f = 0; f < frames; ++f) {
      qImgTexture* const t =
          TextureFromFile(static_cast<int32>(plat::LoadU32LE(&indexes[static_cast<size_t>(f) * 4])));
      // An index of -1 gives null, but cycle slots are expected to hold a texture, so the default
      // fills in.
      cycle->frames[f] = t != nullptr ? t : qImgGetDefaultTexture();
    }
    cycles[i] = cycle;
  }
  if (g_allocated < c) {
    vModMaterial* const grown = static_cast<vModMaterial*>(std::calloc(static_cast<size_t>(c), sizeof(vModMaterial)));
    if (grown == nullptr) {
      dropCycles();
      qERR(QERR_ERROR, "No memory for a material table of %d records\n", c);
      return -1;
    }
    // Needed before the swap: it frees the old table's cycles and clears the use marks. Otherwise
    // the reset below would apply the old marks to the new block.
    ResetTable();
    std::free(g_table);
    g_table = grown;
    g_allocated = c;
  }
  // Commit: the table takes the records, free ones cleared of anything the file said.
  ResetTable();
  g_capacity = c;
  g_inUse.assign(static_cast<size_t>(c), 0);
  for (int32 i = 0; i < c; ++i) {
    const u8* const p = &raw[static_cast<size_t>(i) * VMOD_MATERIAL_RECORD_BYTES];
    vModMaterial& m = g_table[i];
    m.prev = prev[i];
    m.next = next[i];
    // Free records get their links and nothing else; ResetTable has already zeroed the rest.
    if (seen[i] != 2) continue;
    g_inUse[static_cast<size_t>(i)] = 1;
    m.flags = plat::LoadU16LE(p);
    m.color16 = plat::LoadU16LE(p + 2);
    m.r = plat::LoadF32LE(p + 4);
    m.g = plat::LoadF32LE(p + 8);
    m.b = plat::LoadF32LE(p + 12);
    m.word20 = plat::LoadU32LE(p + 20);
    m.factor1 = plat::LoadF32LE(p + 24);
    m.factor2 = plat::LoadF32LE(p + 28);
    m.surfaceType = static_cast<int32>(plat::LoadU32LE(p + 32));
    // Ownership passes to the table here, so dropCycles must not run after this point.
    m.cycle = cycles[i];
    if (m.flags & VMOD_MATL_TEXTURED) {
      m.texture = TextureFromFile(static_cast<int32>(plat::LoadU32LE(p + 16)));
    } else {
      const float rgb[3] = {m.r, m.g, m.b};
      // The packed colour is computed again from r, g and b through the video module, replacing
      // the value from the file.
      m.color16 = qVidPackVec3(rgb);
    }
  }
  g_freeHead = freeHead;
  g_usedHead = usedHead;
  g_usedCount = static_cast<int32>(used);
  return c;
}
