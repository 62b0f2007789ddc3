// Model records: the model array and its free list, new, free and copied models, indexes, the
// per-model flag setters and the morph lift.

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "qError/qerror.h"
#include "qModel/qmodel.h"
#include "qModel/vmod_model_int.h"

namespace {

// Hands out model records from one array, with the free ones chained by index through their link
// fields. A new model is unlinked from the head of that chain, and a freed one has its geometry
// released and goes back to the head. Copying takes a fresh record and duplicates the source's
// arrays into it, handing the partial result back if memory runs out. Reserving or resetting the
// array empties all records and rebuilds the chain, so model pointers and indexes held from before
// no longer name the same models. The setters change flags and polygon fields in place.
vModModelArray& A = vModModels;

// Chains the records in index order and overwrites them without freeing, so their geometry must be
// released first. With capacity 3 the links become 1, 2 and -1, and the head is 0.
void LinkAllFree() {
  for (int32 i = 0; i < A.capacity; i++) {
    A.models[i] = Model3D{};
    A.models[i].link = i + 1 < A.capacity ? i + 1 : -1;
  }
  A.freeHead = A.capacity > 0 ? 0 : -1;
  A.used = 0;
}

// A copy of count elements into a new growable array; true also for count 0.
template <class T>
bool CopyArray(T** out, const T* src, int32 count) {
  *out = nullptr;
  // A null source leaves the output null yet counts as success, so callers test the pointer before
  // they take over the count.
  if (count <= 0 || !src) return true;
  *out = vModArrayNew<T>(count);
  if (!*out) return false;
  std::memcpy(*out, src, sizeof(T) * size_t(count));
  return true;
}

// Like CopyArray, but with a plain allocation of exactly count elements, used for per-polygon and
// per-light-point data that is not grown.
template <class T>
bool CopyExact(T** out, const T* src, int32 count) {
  *out = nullptr;
  if (count <= 0 || !src) return true;
  *out = static_cast<T*>(std::malloc(sizeof(T) * size_t(count)));
  if (!*out) return false;
  std::memcpy(*out, src, sizeof(T) * size_t(count));
  return true;
}

}  // namespace

// ---- Array ----

bool vModIsArrayRecord(const Model3D* model) {
  return A.models && model >= A.models && model < A.models + A.capacity;
}

// Empties the records whatever their refCount says; the capacity stays.
void vModArrayResetEmpty() {
  if (!A.models) return;
  for (int32 i = 0; i < A.capacity; i++) vModFreeModelData(&A.models[i]);
  LinkAllFree();
}

// Keeps a larger array: asking for 60 when 100 are allocated leaves the capacity at 100. Growing
// discards the old models before allocating, so a failure leaves no array at all.
bool vModArrayReserveEmpty(int32 capacity) {
  if (A.models && capacity <= A.capacity) {
    vModArrayResetEmpty();
    return true;
  }
  vModArrayResetEmpty();
  std::free(A.models);
  A.models = static_cast<Model3D*>(std::calloc(size_t(capacity), sizeof(Model3D)));
  A.capacity = A.models ? capacity : 0;
  if (!A.models) {
    qERR(QERR_ERROR, "Error allocating model3d array of %d records.", capacity);
    A.used = 0;
    A.freeHead = -1;
    return false;
  }
  LinkAllFree();
  return true;
}

// Sets only the two counters; the caller must have written links that form a chain starting at
// freeHead.
void vModArraySetState(int32 used, int32 freeHead) {
  A.used = used;
  A.freeHead = freeHead;
}

// ---- Records ----

Model3D* vModNewModel() {
  if (!A.models || A.freeHead < 0 || A.freeHead >= A.capacity) {
    qERR(QERR_ERROR, "ERROR: Creating Model3D; model buffer full.");
    return nullptr;
  }
  Model3D* model = &A.models[A.freeHead];
  A.freeHead = model->link;
  A.used++;
  const int32 link = model->link;
  *model = Model3D{};
  // The link survives the wipe, so a record in use still carries its former successor, and link
  // alone does not tell whether a record is free.
  model->link = link;
  model->flags = VMOD_FLAG_LIT | VMOD_FLAG_FOGGED;
  return model;
}

// Releases the inner arrays before the outer ones that point to them. Polygon materials are left
// alone, and link is kept so the free chain is not cut.
void vModFreeModelData(Model3D* model) {
  for (int32 i = 0; i < model->polyCount && model->polys; i++) {
    std::free(model->polys[i].vertIdx);
    std::free(model->polys[i].normalIdx);
    std::free(model->polys[i].uv);
  }
  for (int32 i = 0; i < model->lightPointCount && model->lightPoints; i++)
    std::free(model->lightPoints[i].positions);
  std::free(model->polys);
  std::free(model->verts);
  std::free(model->normals);
  std::free(model->morphVerts);
  std::free(model->lightPoints);
  const int32 link = model->link;
  *model = Model3D{};
  model->link = link;
}

// Returns 5 for null and 1, with nothing freed, while refCount is not 0. The freed record is the
// next one handed out: freeing index 7 with head 3 gives link 3 and head 7.
int32 vModFreeModel(Model3D* model) {
  if (!model) return 5;
  if (model->refCount != 0) return 1;
  // A model outside the array belongs to whoever built it (fixtures, tools): nothing to give back.
  if (!vModIsArrayRecord(model)) return 0;
  vModFreeModelData(model);
  model->link = A.freeHead;
  A.freeHead = int32(model - A.models);
  A.used--;
  return 0;
}

int32 vModModelToIndex(const Model3D* model) {
  return vModIsArrayRecord(model) ? int32(model - A.models) : -1;
}

// Checks the range only, so a free record's index also gives a pointer.
Model3D* vModIndexToModel(int32 index) {
  if (index < 0 || index >= A.capacity || !A.models) return nullptr;
  return &A.models[index];
}

// With copyMaterials 0 the copy shares the source's materials; with onlyDynamic set, just the
// dynamic ones are duplicated. refCount is not carried over from the source.
Model3D* vModCopyModel(const Model3D* source, int32 copyMaterials, int32 onlyDynamic) {
  if (!source) return nullptr;
  Model3D* copy = vModNewModel();
  if (!copy) return nullptr;
  copy->drawType = source->drawType;
  copy->flags = source->flags & 0x3F;
  copy->morphWeight = source->morphWeight;
  copy->scrollU = source->scrollU;
  copy->scrollV = source->scrollV;
  copy->scrollFrame = source->scrollFrame;

  bool ok = true;
  if (source->lightPointCount > 0 && source->lightPoints) {
    ok = CopyArray(&copy->lightPoints, source->lightPoints, source->lightPointCount);
    if (ok) {
      copy->lightPointCount = source->lightPointCount;
      // CopyArray also copied the source's positions pointers. All are cleared before the first
      // allocation, so that a failure halfway does not free arrays the source still owns.
      for (int32 i = 0; i < copy->lightPointCount; i++) copy->lightPoints[i].positions = nullptr;
      for (int32 i = 0; i < copy->lightPointCount && ok; i++) {
        const vModLightPoint& lp = source->lightPoints[i];
        ok = CopyExact(&copy->lightPoints[i].positions, lp.positions, lp.posCount);
        if (!lp.positions) copy->lightPoints[i].posCount = 0;
      }
    }
  }
  // Each count is set only once its array exists, so count and pointer agree when a failed copy is
  // freed.
  if (ok && (ok = CopyArray(&copy->morphVerts, source->morphVerts, source->morphCount)) && copy->morphVerts)
    copy->morphCount = source->morphCount;
  if (ok && (ok = CopyArray(&copy->verts, source->verts, source->vertCount)) && copy->verts)
    copy->vertCount = source->vertCount;
  if (ok && (ok = CopyArray(&copy->normals, source->normals, source->normalCount)) && copy->normals)
    copy->normalCount = source->normalCount;

  // Each distinct source material is copied once for the whole model.
  std::vector<std::pair<vModMaterial*, vModMaterial*>> copied;
  if (ok && source->polyCount > 0 && source->polys) {
    copy->polys = vModArrayNew<vModPolygon>(source->polyCount);
    ok = copy->polys != nullptr;
    for (int32 i = 0; ok && i < source->polyCount; i++) {
      const vModPolygon& sp = source->polys[i];
      vModPolygon& dp = copy->polys[i];
      const int32 n = vModPolyVertCount(&sp);
      vModMaterial* material = sp.material;
      if (copyMaterials && material && (!onlyDynamic || vModMaterialIsDynamic(material))) {
        vModMaterial* found = nullptr;
        for (const auto& [from, to] : copied) {
          if (from == material) found = to;
        }
        if (!found) {
          found = vModAddMaterialCopy(material);
          copied.emplace_back(material, found);
        }
        material = found;
      }
      // Only the vertex count and two-sided bits carry over here; the normals bit is added below,
      // when the source has normal indexes to copy.
      dp.word = sp.word & (VMOD_POLY_COUNT_MASK | VMOD_POLY_TWO_SIDED);
      dp.priority = sp.priority;
      dp.zones = sp.zones;
      dp.material = material;
      copy->polyCount = i + 1;  // counted now, so a failure below frees what this one holds
      ok = CopyExact(&dp.vertIdx, sp.vertIdx, n);
      if (ok && (sp.word & VMOD_POLY_HAS_NORMALS) && sp.normalIdx) {
        ok = CopyExact(&dp.normalIdx, sp.normalIdx, n);
        dp.word |= VMOD_POLY_HAS_NORMALS;
      }
      // Each vertex has two uv values, so a four-sided polygon copies 8.
      if (ok && vModMatlTextured(material) && sp.uv) ok = CopyExact(&dp.uv, sp.uv, 2 * n);
    }
  }
  if (!ok) {
    qERR(QERR_ERROR, "ERROR: Copying Model3D; out of memory.");
    vModFreeModel(copy);
    return nullptr;
  }
  return copy;
}

// ---- Setters ----

void vModSetDrawType(Model3D* model, int32 type) {
  if (model) model->drawType = type;
}

// Only the lowest bit of on counts: 1 sets the flag, while 0 and 2 clear it.
static void SetFlag(Model3D* model, uint32 bit, int32 on) {
  if (!model) return;
  if (on & 1) {
    model->flags |= bit;
  } else {
    model->flags &= ~bit;
  }
}

void vModSetLighting(Model3D* model, int32 flag) { SetFlag(model, VMOD_FLAG_LIT, flag); }
void vModSetFogged(Model3D* model, int32 flag) { SetFlag(model, VMOD_FLAG_FOGGED, flag); }

int32 vModIsModelDynamic(const Model3D* model) {
  if (!model) return 0;
  if (model->flags & (VMOD_FLAG_DYNAMIC | VMOD_FLAG_MORPH | VMOD_FLAG_TEXTURE_SCROLL)) return 1;
  for (int32 i = 0; i < model->polyCount && model->polys; i++) {
    if (model->polys[i].material && vModMaterialIsDynamic(model->polys[i].material)) return 1;
  }
  return 0;
}

void Object3DSetPriority(Model3D* model, int32 value) {
  if (!model) return;
  for (int32 i = 0; i < model->polyCount && model->polys; i++) model->polys[i].priority = value;
}

void Object3DSetShowBackFace(Model3D* model, int32 flag) {
  if (!model) return;
  for (int32 i = 0; i < model->polyCount && model->polys; i++) {
    vModPolygon& p = model->polys[i];
    p.word = (flag & 1) ? (p.word | VMOD_POLY_TWO_SIDED) : (p.word & ~VMOD_POLY_TWO_SIDED);
  }
}

// Builds one offset per vertex: d along y, or zero for vertices in list and those used by fewer
// than minUse polygon corners. With triangles 0-1-2 and 0-2-3 and minUse 2, vertices 1 and 3 stay
// and 0 and 2 are lifted. A minUse of 0 or less turns that test off.
int32 vModSetMorphLift(Model3D* model, const int32* list, float d, int32 listLength, int32 minUse) {
  if (!model) return 1;
  const int32 n = model->vertCount > 0 && model->verts ? model->vertCount : 0;
  std::vector<int32> uses(size_t(n), 0);
  for (int32 i = 0; i < model->polyCount && model->polys; i++) {
    const vModPolygon& p = model->polys[i];
    for (int32 k = 0; k < vModPolyVertCount(&p) && p.vertIdx; k++) {
      if (p.vertIdx[k] >= 0 && p.vertIdx[k] < n) uses[size_t(p.vertIdx[k])]++;
    }
  }
  std::vector<bool> fixed(size_t(n), false);
  for (int32 i = 0; i < listLength && list; i++) {
    if (list[i] >= 0 && list[i] < n) fixed[size_t(list[i])] = true;
  }
  Vec3* morph = vModArrayNew<Vec3>(n);
  if (n > 0 && !morph) {
    qERR(QERR_ERROR, "ERROR: Setting Model3D morph lift; out of memory.");
    return 1;
  }
  for (int32 i = 0; i < n; i++) {
    const bool keep = fixed[size_t(i)] || (minUse > 0 && uses[size_t(i)] < minUse);
    morph[i] = Vec3{0.0f, keep ? 0.0f : d, 0.0f};
  }
  // The old offsets are released only after the new array is filled, so running out of memory
  // leaves the model's morph unchanged.
  std::free(model->morphVerts);
  model->morphVerts = morph;
  model->morphCount = n;
  model->morphWeight = 1.0f;
  model->flags |= VMOD_FLAG_MORPH;
  return 0;
}
