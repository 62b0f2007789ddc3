// qModel, model records and construction: the model array with its free list, models built
// polygon by polygon (welding, colinear vertices, non-planar and large polygons, texture
// coordinates), copies, morph offsets, the per-model setters, and the model section of the
// world database file.
//
// Owns the records of the model array (vModModels, allocated by the model module) and the
// construction tolerances. Fixed limits: a polygon is built with 3 to 57 vertices (0.9 x 64), a
// model gets at most 922 vertex positions (0.9 x 1024) through construction, since the draw and
// intersection code transform a model into 1024-entry scratch arrays. Stored records keep their
// 32-bit layout (model 88 bytes, polygon 28, light point 76) and are written field by field.
//
// Main thread only.
#pragma once

#include "platform/fs/fs.h"
#include "qModel/qmodel.h"
#include "qtypes.h"

struct vModMaterial;
struct qImgTexture;

enum : int32 {
  VMOD_POLY_ARRAY_VERTS = 64,   // per-polygon arrays of the draw code
  VMOD_POLY_MAX_VERTS = 57,     // largest count built: not above 0.9 x 64
  VMOD_POLY_SPLIT_SIZE = 48,    // larger polygons are cut into a fan of quads
  VMOD_SCRATCH_VERTS = 1024,    // transform scratch arrays of the draw code
  VMOD_MODEL_MAX_VERTS = 922,   // not above 0.9 x 1024
  VMOD_MODEL_RECORD_SIZE = 88,  // stored sizes
  VMOD_POLY_RECORD_SIZE = 28,
  VMOD_LIGHT_POINT_RECORD_SIZE = 76,
  VMOD_SECTION_HEADER_SIZE = 12,
};

// Bits of vModPolygon::word.
enum : uint32 {
  VMOD_POLY_COUNT_MASK = 0xFF,    // vertex count
  VMOD_POLY_TWO_SIDED = 0x100,    // no back-face removal
  VMOD_POLY_HAS_NORMALS = 0x200,  // set exactly when normalIdx exists
};

inline int32 vModPolyVertCount(const vModPolygon* poly) { return int32(poly->word & VMOD_POLY_COUNT_MASK); }

// ---- Records (the array itself is the model module's vModModels, vmod_init.h) ----

// Takes a record from the free list: every field but link zeroed, lit and fogged set. Null with
// "ERROR: Creating Model3D; model buffer full." when none is free.
Model3D* vModNewModel();
// A new model with copies of every array of source (refCount 0, no bounding sphere). Polygon
// materials: the same ones when copyMaterials is 0, or when onlyDynamic is set and the material
// is not dynamic; else one table copy per distinct source material. Null for a null source or
// a full array.
Model3D* vModCopyModel(const Model3D* source, int32 copyMaterials, int32 onlyDynamic);
// Array index of a model, -1 for null or a pointer outside the array.
int32 vModModelToIndex(const Model3D* model);
// The model at an index; null for a negative index or one past the array.
Model3D* vModIndexToModel(int32 index);

// ---- Per-model setters (null models are ignored) ----

void vModSetDrawType(Model3D* model, int32 type);
void vModSetLighting(Model3D* model, int32 flag);  // lit bit = flag & 1
void vModSetFogged(Model3D* model, int32 flag);    // fogged bit = flag & 1
// 1 when the model is dynamic, morphing or scrolling, or a polygon's material is dynamic.
int32 vModIsModelDynamic(const Model3D* model);
void Object3DSetPriority(Model3D* model, int32 value);
void Object3DSetShowBackFace(Model3D* model, int32 flag);
// Untextured polygon materials: r = value, g = b = 0, high byte of color16 = low byte of value,
// factor1 = 1.0.
void Object3DSetColor(Model3D* model, int32 value);
void vModSetMaterialsWritable(Model3D* model, int32 flag);
void vModFreeWritableTexturePixels(Model3D* model);

// The cycling texture of a model is the one of its first polygon's material. A null model or a
// model without polygons is refused: -1 / 0 as listed.
int32 CycleTextureSetOn(Model3D* model, int32 frames);  // 0, or -1 when refused
int32 CycleTextureSetLooping(Model3D* model, int32 loop);
int32 CycleTextureSetSpeed(Model3D* model, float speed);
int32 CycleTextureSetMap(Model3D* model, qImgTexture* texture);
void vModResetCycleTexture(Model3D* model);
void vModSetCycleTextureFrame(Model3D* model, int32 index);

// ---- Construction ----

// Weld tolerance (0.001), coplanar (0.005) and colinear (0.001) tolerances: shared by all models.
float vModGetWeldTolerance();
void vModSetWeldTolerance(float tolerance);
void SetCoplanarTolerance(float tolerance);
void SetColinearTolerance(float tolerance);
// Puts the three tolerances back to their defaults.
void vModResetConstructionSettings();

// Adds one polygon of count positions (and, for a textured material, count u, v pairs in uv).
// 0 when one polygon was added; 2 when it was triangulated (not planar) or split (more than 48
// vertices) into pieces added the same way; 1 when refused (fewer than 3 vertices left after
// colinear ones are removed, more than 57, or the model would pass 922 vertices). A refused
// polygon leaves the model as it was apart from vertices already welded in.
int32 vModAddPolygon(Model3D* model, int32 count, const Vec3* positions, const float* uv,
                     vModMaterial* material, int32 priority, int32 twoSided, vModZoneSet zones);

// Morph offsets: every vertex gets (0, d, 0) unless it is listed or (minUse > 0) fewer than
// minUse polygon corners use it; morphCount = vertCount, morphWeight 1.0, the morph bit set.
// 0, or 1 for a null model or when the memory cannot be had.
int32 vModSetMorphLift(Model3D* model, const int32* list, float d, int32 listLength, int32 minUse);

// ---- The model section of the world database file ----

// Writes the section at the file's position: the capacity, or 0 (reported) when a write failed
// or there is no array.
int32 vModWriteModels(plat::File* file);
// Reads a whole section from the file's position into the array, which must hold no models.
// Every count, index, size and the free list are checked; any fault refuses the whole section
// (reported, -1) and leaves the array empty. The capacity, or 0 for an empty section.
int32 vModReadModels(plat::File* file);
// Reads model index of the section at the file's position into a new record; null (reported)
// when the section, the record or its data block is bad or the array is full.
Model3D* vModReadModelByIndex(plat::File* file, int32 index);
