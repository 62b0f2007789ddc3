// qModel, inside the model records: array storage shared by construction, copies and the world
// file section. Not part of the module's interface.
#pragma once

#include <bit>
#include <cstdlib>

#include "qModel/qmodel.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"

// Growable model arrays keep no capacity field (the record is the stored one): an array of n
// elements always has room for bit_ceil(n), so it grows exactly when n is 0 or a power of two.
inline size_t vModArrayRoom(int32 count) { return count <= 0 ? 0 : std::bit_ceil(size_t(count)); }

// A zeroed array with room for count elements; null for count 0 or when memory is short.
template <class T>
T* vModArrayNew(int32 count) {
  return count > 0 ? static_cast<T*>(std::calloc(vModArrayRoom(count), sizeof(T))) : nullptr;
}

// Makes room for element count (the one about to be appended); false when memory is short.
template <class T>
bool vModArrayGrow(T** array, int32 count) {
  if (count > 0 && vModArrayRoom(count) != size_t(count)) return true;
  T* grown = static_cast<T*>(std::realloc(*array, vModArrayRoom(count + 1) * sizeof(T)));
  if (!grown) return false;
  *array = grown;
  return true;
}

// Texture coordinates exist exactly for polygons of a textured material.
inline bool vModMatlTextured(const vModMaterial* material) {
  return material && (material->flags & VMOD_MATL_TEXTURED);
}

// Frees every array a model owns and zeroes every field but link.
void vModFreeModelData(Model3D* model);
// True when model is a record of the array.
bool vModIsArrayRecord(const Model3D* model);
// Makes the array hold at least capacity records, all free (only while no model is used); false
// (reported) when the memory cannot be had.
bool vModArrayReserveEmpty(int32 capacity);
// Sets the used count and free head after a reader filled the records.
void vModArraySetState(int32 used, int32 freeHead);
// Every record zeroed and linked into the free list in index order; used count 0.
void vModArrayResetEmpty();
