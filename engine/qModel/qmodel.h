// qModel: the model store: Model3D records (meshes, facades, point sets) in a preallocated
// array, their reference counts, bounds and construction.
//
// Only the part of the interface that the scene graph holds models by is declared so far: the
// record, its reference count and its bounds. The array, construction, copies, materials and
// the world-file section join this header when the model store itself is built.
//
// Main thread only.
#pragma once

#include "qMath/qmath_types.h"
#include "qtypes.h"

struct vModMaterial;  // vmod_matl.h

// A zone set: up to three zone ids (255 = none) and their count; 4 bytes in files.
struct vModZoneSet {
  u8 count;
  u8 ids[3];
};

// One polygon of a model; arrays owned by the model.
struct vModPolygon {
  u32 word;        // bits 0-7 vertex count; bit 8 two-sided; bit 9 has normal indexes
  int32 priority;  // drawing priority handed to the rasterizer
  int32* vertIdx;
  int32* normalIdx;  // with bit 9 only
  float* uv;         // u, v per vertex; textured materials only
  vModMaterial* material;
  vModZoneSet zones;
};

// One light point of a model: steady, blinking or chasing along its positions.
struct vModLightPoint {
  int32 mode;      // 0 steady or blinking, 1 chase
  int32 blink;     // mode 0: 1 swaps the two colours every period
  float period;    // seconds
  int32 posCount;  // number of positions
  float timer;
  uint16 index;  // chase position
  uint16 color2;
  int16 depthBias;
  float r, g, b;    // 0..255
  uint16 color16;   // display pixel of r, g, b
  Vec3* positions;  // posCount positions, owned by the record
  u8 appearance[28];
};

enum : int32 {
  VMOD_DRAW_POLYGONS = 0,
  VMOD_DRAW_FACADE = 1,
  VMOD_DRAW_POINTS = 2,
};

enum : uint32 {
  VMOD_FLAG_LIT = 0x1,
  VMOD_FLAG_FOGGED = 0x2,
  VMOD_FLAG_DYNAMIC = 0x4,
  VMOD_FLAG_MORPH = 0x8,
  VMOD_FLAG_FACADE_ALL_AXES = 0x10,
  VMOD_FLAG_TEXTURE_SCROLL = 0x20,
};

// One model. Files store it as an 88-byte record (pointers as indexes or ignored words).
struct Model3D {
  int32 drawType;  // VMOD_DRAW_*
  uint32 flags;    // VMOD_FLAG_*
  int32 refCount;  // nodes that show the model
  int32 polyCount;
  int32 vertCount;
  int32 normalCount;
  int32 morphCount;  // equal to vertCount when present
  int32 lightPointCount;
  float morphWeight;
  float scrollU, scrollV;
  int32 scrollFrame;
  vModPolygon* polys;
  Vec3* verts;
  Vec3* normals;
  vModLightPoint* lightPoints;
  Vec3* morphVerts;
  Vec3 sphereCentre;
  float sphereRadius;
  int32 link;  // while free: next free record; in a file: offset of the model's data
};

// Reference count + 1 / - 1; called when a node takes or drops the model. 0 (also for null).
int32 vModAddRef(Model3D* model);
int32 vModRelease(Model3D* model);
// The reference count, 0 for null.
int32 vModGetRefCount(const Model3D* model);
// Fills box for draw types 0 and 1 (a facade's box is made symmetric about the origin) and sets
// the model's bounding sphere; draw type 2 keeps the box the caller passed. Returns 1 when box
// holds the model's bounds, 0 for a null model or box, or a model with no vertices and no light
// points (its box and sphere are then all 0).
int32 vModComputeBounds(Model3D* model, qMthBox* box);
// Releases a model that no node shows: 5 for null, 1 while the reference count is not 0, else 0.
int32 vModFreeModel(Model3D* model);
