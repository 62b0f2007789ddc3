// Model lighting: the lights of the world being drawn, turned into light and fog amounts for the
// model draw routines. Per model it tells which lights reach the bounding sphere and how
// strongly, and whether fog touches it; per polygon it gives per-vertex light and fog amounts
// (or one amount for a flat polygon) and selects the rasterizer's fog, blend or light ramp, or
// the 3D device's fog colours.
//
// Owns: the active light list (at most MAX_LIGHTS entries, filled by vModSetLights for each world
// draw), the sun index, the two palette shade records and the per-call light tables. Results go
// to the polygon working arrays vModShadeA/B/C (qModel/vmod_project.h), 64 entries each.
// Limits: 64 active lights, 64 vertices per polygon.
// Threads: main thread only, inside the camera render; nothing is reentrant.
#pragma once

#include "qImage/qimg_texture.h"
#include "qMath/qmath_types.h"
#include "qtypes.h"

struct vwNode;
struct vwLightData;

enum : int32 {
  MAX_LIGHTS = 64,
};

// What counts as visible: one step of 255.
inline constexpr float VMOD_VISIBLE = 0.003921569f;
// A sun never lights at a smaller cosine than this.
inline constexpr float VMOD_SUN_MIN_COSINE = 0.004021569f;
inline constexpr float VMOD_AMBIENT_MIN = 0.00001f;
// A flat polygon is fogged only above this amount.
inline constexpr float VMOD_POLY_FOG_MIN = 0.005f;

// One entry of the active light list. full and reaches are rewritten for every model.
struct vModActiveLight {
  vwLightData* data;
  vwNode* node;
  int32 full;     // the whole model lies within Range1 (no per-vertex attenuation)
  int32 reaches;  // the light reaches the model's sphere
};

// Palette shade records of the frame (software only), built by vModSetLights and rebuilt by
// vModUpdateShadeRecords whenever the fog colour changes. Fog: toward the fog colour, from the
// texture as a face turned toward the sun shows it. Sun: toward black by the sun amount.
extern qImgShade vModFogShadeRecord;
extern qImgShade vModSunShadeRecord;

// Vertex normals of the polygon being drawn, used only while vModPolyHasNormals is set (the
// 3D-device routine sets both for polygons with normal indexes).
extern Vec3 vModPolyNormals[64];
extern int32 vModPolyHasNormals;

// Back to the start state: no lights, no sun, no normals. The model module's start and shutdown
// call it.
void vModLightReset();

// Takes the lights of the world about to be drawn (nodes and their data, count entries): the
// active ones in order, at most 64 (the rest reported once and ignored). The world's light
// application calls it before its models are drawn.
void vModSetLights(vwNode** nodes, vwLightData** data, int32 count);
// Rebuilds the shade records from the sun of the last vModSetLights and the current fog colour
// (vModSetFogColor calls it: a world's fog colour may arrive after its lights).
void vModUpdateShadeRecords();
int32 vModGetActiveLightCount();
// Entry k of the active list, null outside it.
const vModActiveLight* vModGetActiveLight(int32 k);
// 1 while the active list is not empty.
int32 vModGetLightsOn();
// The last active entry that is a sun, -1 for none.
int32 vModGetSunIndex();

// 1 when d <= Range1, 0 when d >= Range2, linear between.
float vModLightAttenuation(const vwLightData* light, float d);
// Marks the lights that reach the view-space sphere and leaves each reaching light's weight in
// entry k of vModShadeB (suns) or vModShadeA (others). The number of reaching lights.
int32 vModCountSphereLights(const Vec3* centre, float radius);
// Marks no light as reaching: for a model that is not lit by lights (the tint alone may light it).
void vModClearSphereLights();
// Per-vertex lighting of the polygon in vModPolyView (count vertices) with face normal N: amounts
// into vModShadeA (software: x 255) and vModShadeB (sun), and the ramp or shade selection. mode
// and varies are in/out as the draw routines use them; palette is the texture image's palette or
// null. Non-zero when the polygon is lit.
int32 vModLightVertices(const Vec3* normal, int32 count, int32* mode, int32* varies, const u16* palette);
// Lighting of a flat polygon: moves *colour toward the chosen ramp by the strongest amount (or
// the fog amount f when larger). 1 when the colour changed, 0 when no light counts.
int32 vModLightFlatColor(const Vec3* normal, int32 count, u32* colour, float fogAmount);

// Fog amount 0..1 of a view-space point; -1 when it lies closer than fog near (no fog).
float vModFogPointAmount(const Vec3* point);
float vModFogSphereAmount(const Vec3* centre, float radius);
// Fog of the polygon's first vertex into *amount (unchanged when it is not fogged at all); 1 when
// above VMOD_POLY_FOG_MIN.
int32 vModFogPolygonAmount(float* amount);
// Per-vertex fog into vModShadeA (x 255); *varies = 1 when the amounts differ. 1 when fogged.
int32 vModFogVertices(int32 count, int32* varies);
// Per-vertex fog into vModShadeC (0..1) for the 3D device; mode bit 1 tells varying fog.
int32 vModFogVerticesHardware(int32 count, int32* mode);
