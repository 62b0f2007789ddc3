// World nodes: the constructor, the fog settings and their hand-off to the renderer at the
// world's update, the world's lights and sound nodes, and the "VWWorld" saved-game chunk.

#include <cstdlib>
#include <cstring>

#include "platform/bytes/bytes.h"
#include "qClass/cls_internal.h"
#include "qClass/cls_light.h"
#include "qClass/cls_list.h"
#include "qClass/cls_world.h"
#include "qClass/cls_world_int.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_light.h"
#include "qRender/qrender.h"
#include "save/qsave.h"

namespace {

// Keeps each world's fog settings and passes them to the renderer in one step. The fog setters
// only store values and raise bits in envChanged; vwWorldUpdateEnvironment sends the parts whose
// bits are set, refreshes the queued partition cells and clears the bits. Loading a saved record
// goes through the same setters, so loaded fog reaches the renderer at that world's next update.
// Lights and sound nodes are linked to worlds in both directions, and their updates walk the
// world's side of those links.
constexpr uint32 kAllFog = vwWORLD_ENV_FOG_STATE | vwWORLD_ENV_FOG_COLOR | vwWORLD_ENV_FOG_RANGE |
                           vwWORLD_ENV_FOG_DENSITY | vwWORLD_ENV_FOG_ALTITUDE;  // 47

vwWorldData* Data(vwNode* world, vwNodeStatus* st) {
  *st = vwNodeCheckClass(world, vwCLASS_WORLD);
  return *st == vwSTATUS_OK ? static_cast<vwWorldData*>(world->classData) : nullptr;
}

// Grows an array kept beside a node array of the same count with the same capacity rule
// (vwNodeArrayAppend: capacity doubles at powers of two), so both stay in step.
template <typename T>
int32 AppendBeside(T*** array, int32 count, T* value) {
  // Besides 0, the bit test holds just for powers of two, so counts 0, 1, 2 and 4 grow the array
  // to 1, 2, 4 and 8 slots; count 3 still fits in the 4 made at count 2.
  if (count == 0 || (count & (count - 1)) == 0) {
    const size_t cap = count == 0 ? 1 : static_cast<size_t>(count) * 2;
    void* grown = std::realloc(*array, sizeof(T*) * cap);
    // A failed realloc leaves the old block in place, so *array stays valid.
    if (!grown) return 1;
    *array = static_cast<T**>(grown);
  }
  (*array)[count] = value;
  return 0;
}

// Adds the node (and its data) to a world's list and the world to the node's list.
template <typename T>
vwNodeStatus AddBothWays(vwNode* world, vwNode*** nodes, T*** data, int32* count, vwNode* node, T* nodeData,
                         vwNode*** worlds, int32* worldCount) {
  // The data entry goes in first because vwNodeArrayAppend raises the count that both arrays
  // share. If the node append fails, the data pointer just written lies past the count and the
  // next append overwrites it.
  if (AppendBeside(data, *count, nodeData) != 0 || vwNodeArrayAppend(nodes, count, node) != 0) {
    qERR(QERR_ERROR, "Out of memory adding node %s to world %s.", node->description, world->description);
    return vwSTATUS_FAILED;
  }
  // Without the link back, lowering the count drops the last entry of nodes and data together.
  if (vwNodeArrayAppend(worlds, worldCount, world) != 0) {
    (*count)--;
    return vwSTATUS_FAILED;
  }
  return vwSTATUS_OK;
}

// More than one live world on the worlds list.
bool SeveralWorlds() {
  int32 n = 0;
  for (const vwListEntry* e = vwListGetHead(vwLIST_WORLDS); e; e = e->next) {
    if (!e->removed && ++n > 1) return true;
  }
  return false;
}

// ---- "VWWorld" chunk: fogState, colour r, g, b, near, far, altitude high, low, density ----

int SaveWorlds(CQSaveContext* context, void*) {
  // Each chunk is named by the node's description, which LoadWorld uses to find the world again,
  // so the description must be the same at saving and loading.
  for (const vwListEntry* e = vwListGetHead(vwLIST_WORLDS); e; e = e->next) {
    vwNode* world = e->node;
    if (e->removed || world->classType != vwCLASS_WORLD || !world->classData) continue;
    const auto* w = static_cast<const vwWorldData*>(world->classData);
    // Nine little-endian fields of 4 bytes, the last from offset 32 to 36. Altitude high is stored
    // before low, the reverse of vwWorldSetFogAltitude's arguments, so LoadWorld passes offset 28
    // before 24.
    u8 rec[vwWORLD_ENV_RECORD_SIZE];
    plat::StoreU32LE(rec + 0, static_cast<uint32>(w->fogState));
    plat::StoreF32LE(rec + 4, w->fogColor[0]);
    plat::StoreF32LE(rec + 8, w->fogColor[1]);
    plat::StoreF32LE(rec + 12, w->fogColor[2]);
    plat::StoreF32LE(rec + 16, w->fogNear);
    plat::StoreF32LE(rec + 20, w->fogFar);
    plat::StoreF32LE(rec + 24, w->fogAltitudeHigh);
    plat::StoreF32LE(rec + 28, w->fogAltitudeLow);
    plat::StoreF32LE(rec + 32, w->fogDensity);
    if (qSaveWriteChunk(context, world->description, rec, vwWORLD_ENV_RECORD_SIZE) != 1) return 0;
  }
  return 1;
}

int LoadWorld(CQSaveContext*, const char* chunk, void* data, int size, void*) {
  if (!chunk) return 0;
  // Only a whole record is applied: a shorter chunk would be read past its end, a longer one is
  // not a record this program wrote.
  if (size != vwWORLD_ENV_RECORD_SIZE) {
    qERR(QERR_WARNING, "VWWorld chunk %s has %d bytes instead of %d; ignored.", chunk, size,
         vwWORLD_ENV_RECORD_SIZE);
    return 0;
  }
  if (!data) return 0;
  vwNode* world = vwListFindNode(vwLIST_WORLDS, chunk);
  // A chunk whose world is not on the list counts as handled and gives 1, unlike the 0 for a
  // missing or wrong-sized record.
  if (!world || world->classType != vwCLASS_WORLD || !world->classData) return 1;
  const u8* rec = static_cast<const u8*>(data);
  // The order of these calls has no effect, as the setters only store values and raise bits.
  vwWorldSetFogDensity(world, plat::LoadF32LE(rec + 32));
  vwWorldSetFogState(world, static_cast<int32>(plat::LoadU32LE(rec + 0)));
  vwWorldSetFogColor(world, plat::LoadF32LE(rec + 4), plat::LoadF32LE(rec + 8), plat::LoadF32LE(rec + 12));
  vwWorldSetFogRange(world, plat::LoadF32LE(rec + 16), plat::LoadF32LE(rec + 20));
  vwWorldSetFogAltitude(world, plat::LoadF32LE(rec + 28), plat::LoadF32LE(rec + 24));
  return 1;
}

}  // namespace

// Gives null when the node or its data cannot be allocated. The node joins the worlds list last,
// once its class and data are set, because walks over that list read both.
vwNode* vwWorldNew() {
  vwNode* node = vwNodeNew();
  if (!node) return nullptr;
  // Zeroed memory means fog state 0, no cells, and null light and sound arrays with count 0, from
  // which AppendBeside can start.
  auto* w = static_cast<vwWorldData*>(std::calloc(1, sizeof(vwWorldData)));
  if (!w) {
    qERR(QERR_ERROR, "Out of memory creating a world node.");
    vwNodeDestroy(node);
    return nullptr;
  }
  // Makes the first update send fog state 0, which switches off fog another world may have left in
  // the renderer.
  w->envChanged = vwWORLD_ENV_FOG_STATE;
  w->three[0] = w->three[1] = w->three[2] = 1.0f;
  w->maxDECFeatures = 16;
  node->classType = vwCLASS_WORLD;
  node->classData = w;
  vwListAdd(vwLIST_WORLDS, node);
  return node;
}

// ---- Fog ----

vwNodeStatus vwWorldSetFogState(vwNode* world, int32 state) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  // Any value is stored, but vwWorldUpdateEnvironment acts only on 0, 1 and 2.
  w->fogState = state;
  w->envChanged |= vwWORLD_ENV_FOG_STATE;
  return vwSTATUS_OK;
}

// The components are stored as given and clamped only when the update hands them on, so
// vwWorldGetFogColor can return different values before and after it.
vwNodeStatus vwWorldSetFogColor(vwNode* world, float r, float g, float b) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  w->fogColor[0] = r;
  w->fogColor[1] = g;
  w->fogColor[2] = b;
  w->envChanged |= vwWORLD_ENV_FOG_COLOR;
  return vwSTATUS_OK;
}

vwNodeStatus vwWorldSetFogRange(vwNode* world, float fogNear, float fogFar) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  w->fogNear = fogNear;
  w->fogFar = fogFar;
  w->envChanged |= vwWORLD_ENV_FOG_RANGE;
  return vwSTATUS_OK;
}

vwNodeStatus vwWorldSetFogDensity(vwNode* world, float density) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  w->fogDensity = density;
  w->envChanged |= vwWORLD_ENV_FOG_DENSITY;
  return vwSTATUS_OK;
}

vwNodeStatus vwWorldSetFogAltitude(vwNode* world, float low, float high) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  w->fogAltitudeLow = low;
  w->fogAltitudeHigh = high;
  w->envChanged |= vwWORLD_ENV_FOG_ALTITUDE;
  return vwSTATUS_OK;
}

// Here and in the getters below, null outputs are skipped. Nothing is written when the class check
// fails, so test the status before using the outputs.
vwNodeStatus vwWorldGetFogState(vwNode* world, int32* state) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  if (state) *state = w->fogState;
  return vwSTATUS_OK;
}

vwNodeStatus vwWorldGetFogColor(vwNode* world, float* r, float* g, float* b) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  if (r) *r = w->fogColor[0];
  if (g) *g = w->fogColor[1];
  if (b) *b = w->fogColor[2];
  return vwSTATUS_OK;
}

vwNodeStatus vwWorldGetFogRange(vwNode* world, float* fogNear, float* fogFar) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  if (fogNear) *fogNear = w->fogNear;
  if (fogFar) *fogFar = w->fogFar;
  return vwSTATUS_OK;
}

vwNodeStatus vwWorldGetFogDensity(vwNode* world, float* density) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  if (density) *density = w->fogDensity;
  return vwSTATUS_OK;
}

vwNodeStatus vwWorldGetFogAltitude(vwNode* world, float* low, float* high) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  if (low) *low = w->fogAltitudeLow;
  if (high) *high = w->fogAltitudeHigh;
  return vwSTATUS_OK;
}

vwNodeStatus vwWorldUpdateEnvironment(vwNode* world) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  // The renderer holds one fog: with several worlds each update hands on all of its own.
  if (SeveralWorlds()) w->envChanged = kAllFog;
  // Queued cells are refreshed only past this test, so code that queues a cell must also set a bit
  // in envChanged. Forcing kAllFog overwrites other bits, but the refresh loop tests none and
  // still runs.
  if (w->envChanged == 0) return vwSTATUS_OK;
  const uint32 changed = w->envChanged;
  if (changed & vwWORLD_ENV_FOG_STATE) {
    switch (w->fogState) {
      case 0:
        vModSetFogOn(0);
        vModSetFogLinear(0);
        vModSetFogDensity(0.0f);
        break;
      case 1:
        vModSetFogOn(1);
        vModSetFogLinear(1);
        break;
      case 2:
        vModSetFogOn(1);
        vModSetFogLinear(0);
        break;
      default:
        break;
    }
  }
  if (changed & vwWORLD_ENV_FOG_COLOR) {
    // Must come before vModSetFogColor, so that the second call gets the clamped colour.
    qRndrSetFogColor(w->fogColor);  // clamps the world's colour in place
    vModSetFogColor(w->fogColor[0], w->fogColor[1], w->fogColor[2]);
  }
  if (changed & vwWORLD_ENV_FOG_RANGE) {
    vModSetFogNear(w->fogNear);
    vModSetFogFar(w->fogFar);
  }
  if (changed & vwWORLD_ENV_FOG_ALTITUDE) {
    vModSetFogAltitudeHigh(w->fogAltitudeHigh);
    vModSetFogAltitudeLow(w->fogAltitudeLow);
  }
  if (changed & vwWORLD_ENV_FOG_DENSITY) vModSetFogDensity(w->fogDensity);
  // Runs once the new values are in place, and is skipped when only bits other than fog are set.
  if (changed & kAllFog) vModApplyFogColor();

  for (int32 i = 0; i < w->refreshCount; i++) {
    vwAreaPartition* cell = w->refreshCells[i];
    cell->flags &= ~vwCELL_QUEUED;
    vwWorldRefreshCell(cell);
  }
  w->refreshCount = 0;
  w->envChanged = 0;
  return vwSTATUS_OK;
}

// ---- Lights and sound nodes ----

vwNodeStatus vwWorldAddLight(vwNode* world, vwNode* light) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  if ((st = vwNodeCheckClass(light, vwCLASS_LIGHT)) != vwSTATUS_OK) return st;
  auto* l = static_cast<vwLightData*>(light->classData);
  // lightData[i] is the class data of lights[i], and lightCount counts both; the light's own
  // worlds array takes the link back.
  return AddBothWays(world, &w->lights, &w->lightData, &w->lightCount, light, l, &l->worlds, &l->worldCount);
}

vwNodeStatus vwWorldAddSound(vwNode* world, vwNode* sound) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  if ((st = vwNodeCheckClass(sound, vwCLASS_SOUND)) != vwSTATUS_OK) return st;
  auto* s = static_cast<vwSoundData*>(sound->classData);
  return AddBothWays(world, &w->sounds, &w->soundData, &w->soundCount, sound, s, &s->worlds, &s->worldCount);
}

vwNodeStatus vwWorldApplyLights(vwNode* world) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  vModSetLights(w->lights, w->lightData, w->lightCount);
  return vwSTATUS_OK;
}

vwNodeStatus vwWorldUpdateLights(vwNode* world) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  for (int32 i = 0; i < w->lightCount; i++) vwLightUpdate(w->lights[i]);
  return vwSTATUS_OK;
}

vwNodeStatus vwWorldUpdateSounds(vwNode* world) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  for (int32 i = 0; i < w->soundCount; i++) vwSoundUpdate(w->sounds[i]);
  return vwSTATUS_OK;
}

// ---- Saved games ----

void vwWorldRegisterSaveHandler() {
  // LoadWorld looks worlds up on the worlds list, so they must exist before their chunks are
  // loaded.
  qSaveRegisterHandler("VWWorld", SaveWorlds, LoadWorld, vwWORLD_SAVE_ORDER, nullptr);
}
