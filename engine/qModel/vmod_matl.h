// qModel materials: the mission's table of shared materials (flat colour or texture, optional
// cycling texture, surface type), linked into a used and a free list by 16-bit indexes, the
// surface-type names, and the world file's material section.
//
// Owns: the table, every cycle record and frames array of a table material, the surface-type
// names added by LoadSoils, and vModDefaultMaterial (never cycling).
// Limits: capacity 2500 by default, at most 32767 (links are 16-bit); index 32767 stands for the
// default material in files and messages; 100 surface-type names, the first six built in.
// Threads: main thread only.
#pragma once

#include "platform/fs/fs.h"
#include "qtypes.h"

struct qImgTexture;

enum : u16 {
  VMOD_MATL_ALPHA_MASK = 0x00FF,
  VMOD_MATL_TEXTURED = 0x0100,
  VMOD_MATL_WRITABLE = 0x0200,
  VMOD_MATL_CYCLING = 0x0400,
};

enum : int32 {
  VMOD_MATERIALS_DEFAULT = 2500,
  VMOD_MATERIALS_MAX = 32767,
  VMOD_MATERIAL_DEFAULT_INDEX = 32767,  // the default material's index; never a table index
  VMOD_MATERIAL_RECORD_BYTES = 44,
  VMOD_CYCLE_RECORD_BYTES = 28,
  VMOD_SURFACE_TYPES_MAX = 100,
  VMOD_SURFACE_TYPES_BUILT_IN = 6,
};

struct vModCycleTexture {
  int32 loop;        // non-zero: the frames repeat
  int32 frameStamp;  // presented-frame count at the last advance
  float position;    // fractional frame position
  float speed;       // frames per second
  int32 frameCount;  // slots, at least 1
  int32 framesAdded;
  qImgTexture** frames;  // frameCount entries, owned
};

struct vModMaterial {
  u16 flags;    // alpha and VMOD_MATL_*
  u16 color16;  // display pixel of r, g, b
  float r, g, b;
  qImgTexture* texture;
  u32 word20;
  float factor1, factor2;
  int32 surfaceType;
  vModCycleTexture* cycle;
  int16 prev, next;
};

extern vModMaterial vModDefaultMaterial;

struct vModSurfaceTypes {
  int32 count;
  char* names[VMOD_SURFACE_TYPES_MAX];
};
extern vModSurfaceTypes vModSurfaceTypeTable;

// Capacity before allocation; refused with a report when set already or above 32767. A value
// below 0 is refused as well. 0 on success, -1 when refused.
int32 SetMaterialArraySize(int32 count);
// Allocates and links the table (capacity 0 means 2500). 0, or -1 (reported) when out of memory.
int32 vModAllocateMaterialTable();
// Frees every material, the table and the loaded surface-type names; capacity 0. 0.
int32 vModFreeMaterialTable();
int32 vModFreeAllMaterials();
void vModMaterialSetDefaults(vModMaterial* material);
// The equal table material (surface types 0 and n merge into n), else a new copy; the default
// material when the table is full or missing.
vModMaterial* vModFindOrAddMaterial(const vModMaterial* scratch);
vModMaterial* vModAddMaterialCopy(const vModMaterial* source);
// Frees a table material that is in use; anything else is ignored.
void vModFreeMaterial(vModMaterial* material);
vModMaterial* vModFindMaterialByTexture(const qImgTexture* texture);
// Table index (-1 for null or a record outside the table, VMOD_MATERIAL_DEFAULT_INDEX for the
// default material) and back: null for a negative index, an index beyond the table or a free
// record; the default material for VMOD_MATERIAL_DEFAULT_INDEX.
int32 vModMaterialToIndex(const vModMaterial* material);
vModMaterial* vModIndexToMaterial(int32 index);
int32 vModMaterialIsDynamic(const vModMaterial* material);
int32 vModMaterialSetWritable(vModMaterial* material, int32 flag);
int32 vModMaterialSetSurfaceType(vModMaterial* material, int32 type);
// Cycling with n slots (n >= 1) of the default texture: 1; 0 for the default material, n < 1, or
// an existing record with at least n slots (kept as it is).
int32 vModMaterialSetCycleFrames(vModMaterial* material, int32 n);
int32 vModMaterialAddCycleFrame(vModMaterial* material, qImgTexture* texture);
int32 SetCycleTextureLoop(vModMaterial* material, int32 loop);
int32 SetCycleTextureSpeed(vModMaterial* material, float speed);
// Steps a cycling material at most once per presented frame.
void vModAdvanceCycleTexture(vModMaterial* material);
void vModMaterialFreeWritablePixels(vModMaterial* material);
void vModReleaseTextureSources();
// Used count and capacity of the table.
int32 vModMaterialUsedCount();
int32 vModMaterialCapacity();

// Surface types: a name matches when the text starts with it (without letter case) and goes on
// with the end or white space. -1 for none.
int32 vModFindSurfaceType(const char* name);
void LoadSoils(const char* qrdName);
int32 vModResetSurfaceTypes();

// The material section: write gives the capacity, or 0 (reported) on a failed write or without a
// table. Read gives the capacity, 0 for an empty section, or -1 (reported) for a short read or
// a section whose count, heads, links, cycle frame counts or list walks do not hold; a refused
// section leaves the table as it was.
int32 vModWriteMaterials(plat::File* file);
int32 vModReadMaterials(plat::File* file);
