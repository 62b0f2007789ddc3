// Model module lifetime and render settings.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "qError/qerror.h"
#include "qModel/vmod_draw.h"
#include "qModel/vmod_hit.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_light.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "qModel/vmod_model_int.h"
#include "qModel/vmod_project.h"
#include "qModel/vmod_stamp.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"

// Holds the render settings shared by the model code in one file-local record and owns the pool of
// model records. vModInit fills the record with defaults, an optional SetModel3DArraySize picks
// the pool size, and vModAllocateBuffers then creates the pool and fixes the choices that depend
// on the render path. The setters and getters work on that record, some also deriving a value or
// passing it on to video. The zone functions decide from it whether two zone sets, or an id and
// the filter, go together. vModFreeBuffers takes the pool down again, also as part of
// vModShutdown.
vModDrawRoutine vModDrawModel = vModDrawModelSoftware;
// Until the array is allocated, capacity holds only the requested size, with 0 standing for the
// default; whether the array exists is told by models alone.
vModModelArray vModModels = {nullptr, 0, 0, -1};

namespace {

struct Settings {
  int32 fogOn;
  float fogNear, fogFar, fogDistanceScale;
  float fogHigh, fogLow, fogAltitudeScale;
  float fogColor[3];
  float fogDensity;
  int32 fogLinear;
  int32 overwrite;
  float opacity;
  float tint[3];
  float tintAmount;
  float inverseZTolerance;
  float bfeTolerance;
  int32 paletteShading;
  int32 vertexShading;
  float worldTexScaleX, worldTexScaleZ;
  float worldTexBaseX, worldTexBaseZ;
  int32 mapMirror;
  float mapRect[6];
  int32 mapRectSet;
  int32 zoneChecking;
  vModZoneSet zoneFilter;
  int32 toleranceSet;  // a script chose the inverse-z tolerance; the path's default no longer applies
};

Settings g;
qCfgValue* g_graphicsFlags = nullptr;
bool g_defaultsHardware = false;  // the render path the path-dependent defaults were taken for

bool Hardware() { return qVidState.driverType != 0; }

// The defaults that depend on the render path. The module starts before video is opened, so the
// path is known for sure only when a mission allocates its buffers.
void TakePathDefaults() {
  // Remembering the path used here lets vModAllocateBuffers notice a change and take the defaults
  // again.
  g_defaultsHardware = Hardware();
  if (!g.toleranceSet) g.inverseZTolerance = g_defaultsHardware ? 0.02f : 0.01f;
  g_graphicsFlags = qCfgFind(g_defaultsHardware ? "GfxFlags_HW" : "GfxFlags_SW");
}

// Caps the count at the three id slots, so a stored count of 5 still reads only ids[0] to ids[2].
int32 Count(const vModZoneSet* set) { return set->count < 3 ? set->count : 3; }

}  // namespace

int32 vModInit() {
  // Clearing the whole record also clears toleranceSet, so TakePathDefaults below sets the
  // inverse-z tolerance afresh; it has to come before the defaults.
  g = Settings{};
  g.fogOn = 1;
  g.fogNear = 500.0f;
  g.fogFar = 700.0f;
  // Has to agree with the two distances: 1 / (700 - 500) = 0.005. The altitude scale follows the
  // same way, 1 / (300 - 200) = 0.01.
  g.fogDistanceScale = 0.005f;
  g.fogHigh = 300.0f;
  g.fogLow = 200.0f;
  g.fogAltitudeScale = 0.01f;
  g.fogColor[0] = 1.0f;
  g.fogColor[2] = 1.0f;
  g.fogDensity = 2.0f;
  g.fogLinear = 1;
  g.opacity = 1.0f;
  g.bfeTolerance = 0.005f;
  g.paletteShading = Hardware() ? 0 : 1;
  g.worldTexScaleX = g.worldTexScaleZ = 0.2f;
  g.zoneChecking = 1;
  vModZoneSetClear(&g.zoneFilter);
  vModDrawModel = vModDrawModelSoftware;
  vModResetConstructionSettings();
  TakePathDefaults();
  vModProjectReset();
  vModDIReset();
  vModStampReset();
  vModLightReset();
  vModDrawReset();
  return 0;
}

int32 vModShutdown() {
  vModFreeBuffers();
  g_graphicsFlags = nullptr;
  vModProjectReset();
  vModDIReset();
  vModStampReset();
  vModLightReset();
  vModDrawReset();
  return 0;
}

// Works only while capacity is 0, so before allocation and just once per pool. A count of 0 is
// accepted but leaves the default size in force.
int32 SetModel3DArraySize(int32 count) {
  if (vModModels.capacity != 0) {
    qERR(QERR_WARNING, "Error setting model3d array size; size already set to %d.", vModModels.capacity);
    return -1;
  }
  if (count < 0 || count > VMOD_MODELS_MAX) {
    qERR(QERR_WARNING, "Error setting model3d array size to %d; limit is %d.", count, VMOD_MODELS_MAX);
    return -1;
  }
  vModModels.capacity = count;
  return 0;
}

int32 vModAllocateBuffers() {
  // This result is what the function returns unless the model array itself fails, and a failure
  // here does not stop the model array from being set up.
  int32 result = vModAllocateMaterialTable();
  if (Hardware() != g_defaultsHardware) TakePathDefaults();
  if (Hardware()) {
    vModDrawModel = vModDrawModelHardware;
    g.paletteShading = 0;
  } else {
    g.paletteShading = 1;
  }
  // A repeated call keeps the existing pool and its models; only the material table call and the
  // path choices above run again.
  if (vModModels.models != nullptr) return result;
  const int32 count = vModModels.capacity == 0 ? VMOD_MODELS_DEFAULT : vModModels.capacity;
  vModModels.models = static_cast<Model3D*>(std::calloc(static_cast<size_t>(count), sizeof(Model3D)));
  if (vModModels.models == nullptr) {
    qERR(QERR_ERROR, "No memory for a model array of %d models\n", count);
    vModModels.capacity = 0;
    vModModels.freeHead = -1;
    return -1;
  }
  // Threads the records into a free list by index: with 3 records the links are 1, 2, -1, and
  // freeHead starts at 0.
  for (int32 i = 0; i < count; ++i) vModModels.models[i].link = i + 1 < count ? i + 1 : -1;
  vModModels.capacity = count;
  vModModels.used = 0;
  vModModels.freeHead = count > 0 ? 0 : -1;
  return result;
}

int32 vModFreeBuffers() {
  vModFreeMaterialTable();
  if (vModModels.models != nullptr) {
    // Mark the free records by walking their list (bounded), then release the others.
    const int32 count = vModModels.capacity;
    std::vector<u8> isFree(static_cast<size_t>(count), 0);
    // The range check, the step limit and the isFree test each end the walk, so a damaged or
    // circular list can neither read outside the array nor loop forever.
    for (int32 i = vModModels.freeHead, steps = 0; i >= 0 && i < count && steps < count && !isFree[i];
         i = vModModels.models[i].link, ++steps) {
      isFree[i] = 1;
    }
    for (int32 i = 0; i < count; ++i) {
      if (!isFree[i] && vModFreeModel(&vModModels.models[i]) != 0) {
        // The array goes away all the same: give back the model's own arrays rather than leak them.
        qERR(QERR_WARNING, "Model %d is still shown by a node; released with the buffers\n", i);
        vModFreeModelData(&vModModels.models[i]);
      }
    }
    std::free(vModModels.models);
  }
  // Capacity returns to 0, so a new size may be set; without one the next allocation uses the
  // default, not the previous size.
  vModModels = vModModelArray{nullptr, 0, 0, -1};
  return 0;
}

void vModSetFogOn(int32 on) { g.fogOn = on; }
int32 vModGetFogOn() { return g.fogOn; }
void vModSetFogNear(float value) {
  g.fogNear = value;
  // Equal near and far distances would divide by zero, so the previous scale stays. With far at
  // 700, a near of 600 gives 1 / 100 = 0.01.
  if (g.fogFar - value != 0.0f) g.fogDistanceScale = 1.0f / (g.fogFar - value);
}
float vModGetFogNear() { return g.fogNear; }
void vModSetFogFar(float value) {
  g.fogFar = value;
  if (value - g.fogNear != 0.0f) g.fogDistanceScale = 1.0f / (value - g.fogNear);
}
float vModGetFogFar() { return g.fogFar; }
float vModGetFogDistanceScale() { return g.fogDistanceScale; }
void vModSetFogAltitudeHigh(float value) {
  g.fogHigh = value;
  if (value - g.fogLow != 0.0f) g.fogAltitudeScale = 1.0f / (value - g.fogLow);
}
void vModSetFogAltitudeLow(float value) {
  g.fogLow = value;
  if (g.fogHigh - value != 0.0f) g.fogAltitudeScale = 1.0f / (g.fogHigh - value);
}
float vModGetFogAltitudeHigh() { return g.fogHigh; }
float vModGetFogAltitudeLow() { return g.fogLow; }
float vModGetFogAltitudeScale() { return g.fogAltitudeScale; }
void vModSetFogDensity(float value) { g.fogDensity = value; }
float vModGetFogDensity() { return g.fogDensity; }
void vModSetFogLinear(int32 linear) { g.fogLinear = linear; }
int32 vModGetFogLinear() { return g.fogLinear; }
void vModSetFogColor(float r, float gr, float b) {
  g.fogColor[0] = r;
  g.fogColor[1] = gr;
  g.fogColor[2] = b;
  // The stored colour is passed on, so it must be updated first.
  if (Hardware()) qVidSetFogColor(g.fogColor);
  vModUpdateShadeRecords();
}
const float* vModGetFogColor() { return g.fogColor; }
void vModApplyFogColor() { qRndrSetFogColor(g.fogColor); }
void vModSetTint(const float* rgb, float amount) {
  // A null colour keeps the stored tint and changes only the amount.
  if (rgb != nullptr) std::memcpy(g.tint, rgb, sizeof g.tint);
  g.tintAmount = amount;
}
const float* vModGetTintColor() { return g.tint; }
float vModGetTintAmount() { return g.tintAmount; }
void vModSetOpacity(float opacity) { g.opacity = opacity; }
float vModGetOpacity() { return g.opacity; }
void vModSetOverwrite(int32 overwrite) { g.overwrite = overwrite; }
int32 vModGetOverwrite() { return g.overwrite; }
void SetInverseZTolerance(float tolerance) {
  g.inverseZTolerance = tolerance;
  g.toleranceSet = 1;
}
float GetInverseZTolerance() { return g.inverseZTolerance; }
void SetBFETolerance(float tolerance) { g.bfeTolerance = tolerance; }
float GetBFETolerance() { return g.bfeTolerance; }
void SetPaletteShading(int32 on) {
  // Ignored on the hardware path. On the software path the choice lasts until the next
  // vModAllocateBuffers, which sets it back to 1.
  if (!Hardware()) g.paletteShading = on;
}
int32 GetPaletteShading() { return g.paletteShading; }
void SetVertexShading(int32 on) { g.vertexShading = on; }
int32 GetVertexShading() { return g.vertexShading; }
// Reads the configuration entry at each call; -1 means no entry was found or the module has been
// shut down.
int32 vModGetGraphicsFlags() { return g_graphicsFlags != nullptr ? g_graphicsFlags->value.i : -1; }
void Object3DSetTextureWorldTexturesPerMeter(float x, float z) {
  g.worldTexScaleX = x;
  g.worldTexScaleZ = z;
}
void Object3DSetTextureWorldBaseCoordinates(float x, float z) {
  g.worldTexBaseX = x;
  g.worldTexBaseZ = z;
}

int32 vModSetTextureScroll(Model3D* model, int32 on, float uSpeed, float vSpeed) {
  if (model == nullptr) {
    qERR(QERR_WARNING, "ERROR setting model texture scroll data; Null ptr.");
    return 1;
  }
  // Only the lowest bit of on counts, so 2 switches scrolling off. The speeds are stored either
  // way.
  model->flags = (model->flags & ~VMOD_FLAG_TEXTURE_SCROLL) | ((on & 1) ? static_cast<uint32>(VMOD_FLAG_TEXTURE_SCROLL) : 0u);
  model->scrollU = uSpeed;
  model->scrollV = vSpeed;
  return 0;
}

void vModSetMapMirror(int32 on) { g.mapMirror = on; }
int32 vModGetMapMirror() { return g.mapMirror; }
void vModSetMapScreenRect(float x0, float y0, float x1, float y1) {
  // Corners are followed by width and height: (10, 20, 110, 70) stores 10, 20, 110, 70, 100, 50.
  const float rect[6] = {x0, y0, x1, y1, x1 - x0, y1 - y0};
  std::memcpy(g.mapRect, rect, sizeof rect);
  g.mapRectSet = 1;
}
const float* vModGetMapScreenRect() { return g.mapRectSet ? g.mapRect : nullptr; }

void vModZoneSetClear(vModZoneSet* set) {
  if (set == nullptr) return;
  set->count = 0;
  // 255 is the id that matches any zone in the tests below.
  set->ids[0] = set->ids[1] = set->ids[2] = 255;
}

void vModSetModelZone(Model3D* model, u8 id) {
  if (model == nullptr || model->polys == nullptr) return;
  for (int32 i = 0; i < model->polyCount; ++i) {
    vModZoneSet& zones = model->polys[i].zones;
    // Polygons that already have a zone keep it, so a second call with another id does not change
    // those filled by the first.
    if (zones.count == 0) {
      zones.count = 1;
      zones.ids[0] = id;
    }
  }
}

// Missing or empty sets match everything, as does switched-off checking. Otherwise one shared id
// or a 255 on either side is enough: {4, 7} matches {7}, while {4} against {7} gives 0.
int32 vModZoneSetsMatch(const vModZoneSet* a, const vModZoneSet* b) {
  if (!g.zoneChecking || a == nullptr || b == nullptr || a->count == 0 || b->count == 0) return 1;
  for (int32 i = 0; i < Count(a); ++i) {
    if (a->ids[i] == 255) return 1;
    for (int32 j = 0; j < Count(b); ++j) {
      if (b->ids[j] == 255 || a->ids[i] == b->ids[j]) return 1;
    }
  }
  return 0;
}

int32 vModZoneFilterAccepts(u8 id) {
  if (!g.zoneChecking || id == 255 || g.zoneFilter.count == 0) return 1;
  for (int32 i = 0; i < Count(&g.zoneFilter); ++i) {
    if (g.zoneFilter.ids[i] == 255 || g.zoneFilter.ids[i] == id) return 1;
  }
  return 0;
}

void vModSetZoneChecking(int32 on) { g.zoneChecking = on; }
int32 vModGetZoneChecking() { return g.zoneChecking; }
// Hands out the live filter, so a change made through the pointer applies to the next
// vModZoneFilterAccepts; vModInit empties it.
vModZoneSet* vModGetZoneFilter() { return &g.zoneFilter; }
