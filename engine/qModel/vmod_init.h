// qModel module lifetime and render settings: the model array and material table of a mission,
// the installed model draw routine, fog, tint, opacity, tolerances, shading switches, the HUD
// map mirror and the zone filter that the model draw routines and the render traversal read.
//
// Owns: the model array (Model3D records linked through `link` while free) and the settings.
// Limits: 1750 models by default, at most VMOD_MODELS_MAX.
// Threads: main thread only.
#pragma once

#include "qModel/qmodel.h"
#include "qtypes.h"

struct vwNode;

enum : int32 {
  VMOD_MODELS_DEFAULT = 1750,
  VMOD_MODELS_MAX = 65536,
};

// A model draw routine: (node, clip mask) -> 0.
using vModDrawRoutine = int32 (*)(vwNode* node, u32 clipMask);
// The routine the camera render traversal calls for every drawn model node.
extern vModDrawRoutine vModDrawModel;
int32 vModDrawModelSoftware(vwNode* node, u32 clipMask);
int32 vModDrawModelHardware(vwNode* node, u32 clipMask);

// The model array of the mission.
struct vModModelArray {
  Model3D* models;
  int32 capacity;  // 0 while unset
  int32 used;
  int32 freeHead;  // -1 when none is free
};
extern vModModelArray vModModels;

// Defaults, the software draw routine, a cleared zone filter, the graphics-flags setting. 0.
int32 vModInit();
// vModFreeBuffers. 0.
int32 vModShutdown();
// Mission start: material table, draw routine and palette shading by driver type, model array
// (every record free, in index order). 0, or -1 (reported) when either allocation fails.
int32 vModAllocateBuffers();
// Mission end: material table, every model not on the free list, the array; capacities 0. 0.
int32 vModFreeBuffers();
// Model array capacity while it is 0 and the count is within 0..VMOD_MODELS_MAX; otherwise
// reported and unchanged. 0 on success, -1 when refused.
int32 SetModel3DArraySize(int32 count);

// The settings.
void vModSetFogOn(int32 on);
int32 vModGetFogOn();
void vModSetFogNear(float value);
float vModGetFogNear();
void vModSetFogFar(float value);
float vModGetFogFar();
float vModGetFogDistanceScale();
void vModSetFogAltitudeHigh(float value);
void vModSetFogAltitudeLow(float value);
float vModGetFogAltitudeHigh();
float vModGetFogAltitudeLow();
float vModGetFogAltitudeScale();
void vModSetFogDensity(float value);
float vModGetFogDensity();
void vModSetFogLinear(int32 linear);
int32 vModGetFogLinear();
void vModSetFogColor(float r, float g, float b);
const float* vModGetFogColor();
void vModApplyFogColor();
// A null colour keeps the old one; the amount is always stored.
void vModSetTint(const float* rgb, float amount);
const float* vModGetTintColor();
float vModGetTintAmount();
void vModSetOpacity(float opacity);
float vModGetOpacity();
void vModSetOverwrite(int32 overwrite);
int32 vModGetOverwrite();
void SetInverseZTolerance(float tolerance);
float GetInverseZTolerance();
void SetBFETolerance(float tolerance);
float GetBFETolerance();
// Stored only with software rendering.
void SetPaletteShading(int32 on);
int32 GetPaletteShading();
void SetVertexShading(int32 on);
int32 GetVertexShading();
// The graphics flags of the render path's setting, read on each call; all bits when missing.
int32 vModGetGraphicsFlags();
void Object3DSetTextureWorldTexturesPerMeter(float x, float z);
void Object3DSetTextureWorldBaseCoordinates(float x, float z);
// Scroll flag and speeds of a model: 0, or 1 with a report for a null model.
int32 vModSetTextureScroll(Model3D* model, int32 on, float uSpeed, float vSpeed);
void vModSetMapMirror(int32 on);
int32 vModGetMapMirror();
void vModSetMapScreenRect(float x0, float y0, float x1, float y1);
// The map rectangle {x0, y0, x1, y1, width, height}; null while unset.
const float* vModGetMapScreenRect();

// Zones.
void vModZoneSetClear(vModZoneSet* set);
void vModSetModelZone(Model3D* model, u8 id);
int32 vModZoneSetsMatch(const vModZoneSet* a, const vModZoneSet* b);
int32 vModZoneFilterAccepts(u8 id);
void vModSetZoneChecking(int32 on);
int32 vModGetZoneChecking();
// The filter the spatial queries and the traversal test against.
vModZoneSet* vModGetZoneFilter();
