// Transparent and overwrite draw lists. Opaque polygons are drawn as they come (the span buffer
// sorts out their visibility); translucent and colour-keyed ones wait in the transparent list
// and are drawn back to front after the scene; polygons of nodes that draw over everything wait
// in the overwrite list and are drawn with the overwriting span routines.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "qError/qerror.h"
#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qRender/qrender.h"
#include "qRender/qrndr_scan.h"

namespace {

// Holds translucent, keyed and overwriting polygons between submission and the end of the scene,
// and draws the rest at once. A draw call validates its input, tests the overwrite flag first,
// then either rasterises or copies the polygon into a fixed array. Each entry also records the
// winding and depth bias in force at submission, because the flush runs after those globals may
// have changed. Textures are kept by pointer only, so they must outlive the flush. Both flushes
// replay their entries through the same family of rasterisers and leave their list empty.
qRndrTransparentPoly g_transparent[MAX_TRANSPARENT_POLYS];
int32 g_transparentCount = 0;
qRndrOverwritePoly g_overwrite[MAX_OVERWRITE_POLYS];
int32 g_overwriteCount = 0;

// Asked at submission and again at the flush. For transparent entries the answer selects which
// alpha member is written and later read, so the flag must not change while a polygon is queued.
bool IsKeyed(const qImgTexture* texture) {
  return texture != nullptr && texture->image != nullptr && (texture->image->flags & QIMG_FLAG_KEYED) != 0;
}

bool HasPalette(const qImgTexture* texture) {
  return texture != nullptr && texture->image != nullptr && texture->image->palette != nullptr;
}

// Polygons the lists could not hold in their fixed vertex arrays are refused (and reported).
bool Acceptable(const qRndrVertex* vertices, const qRndrDepthPlane* plane, int32 count, const char* what) {
  // The count is checked first because the lists later copy that many vertices into fixed arrays.
  return qrndr::CheckCount(count, what) && vertices != nullptr && plane != nullptr;
}

qRndrTransparentPoly* NewTransparent() {
  // A full list refuses the new polygon and keeps those already queued; the caller sees null and
  // drops it.
  if (g_transparentCount >= MAX_TRANSPARENT_POLYS) {
    qErrPrintf(QERR_ERROR, "qrndr_draw", __LINE__, " Not enough MAX_TRANSPARENT_POLYS: need %d\n",
               static_cast<int>(g_transparentCount));
    return nullptr;
  }
  // The slot counts as queued from here on and still holds values from earlier use, so the caller
  // must fill in geometry, texture, alpha, colour and shade.
  qRndrTransparentPoly* e = &g_transparent[g_transparentCount++];
  e->winding = qRndrWinding;
  e->biasOffset = qRndrDepthBias.offset;
  e->biasScale = qRndrDepthBias.scale;
  // Cleared so that a reused slot does not offer its old view points; CopyTexture sets it again
  // when there are some.
  e->hasViewPoints = 0;
  return e;
}

qRndrOverwritePoly* NewOverwrite() {
  if (g_overwriteCount >= MAX_OVERWRITE_POLYS) {
    qErrPrintf(QERR_ERROR, "qrndr_draw", __LINE__, " Not enough MAX_OVERWRITE_POLYS: need %d\n",
               static_cast<int>(g_overwriteCount));
    return nullptr;
  }
  qRndrOverwritePoly* e = &g_overwrite[g_overwriteCount++];
  e->winding = qRndrWinding;
  e->biasOffset = qRndrDepthBias.offset;
  e->biasScale = qRndrDepthBias.scale;
  e->hasViewPoints = 0;
  // A flat polygon sets neither texture nor shade, so both get their "none" values here, null and
  // -1.
  e->texture = nullptr;
  e->shade = -1;
  return e;
}

template <class Entry>
void CopyGeometry(Entry* e, const qRndrVertex* vertices, const qRndrDepthPlane* plane, int32 count) {
  // Copied by value, so the caller may reuse its vertices at once. The count must have passed
  // Acceptable, since nothing here bounds it.
  std::memcpy(e->vertices, vertices, static_cast<size_t>(count) * sizeof(qRndrVertex));
  e->depthPlane = *plane;
  e->count = count;
}

template <class Entry>
void CopyTexture(Entry* e, const qRndrViewPoints* view, const qRndrTexMap* map) {
  e->texMap = *map;
  // View points are optional: without them hasViewPoints stays 0 and the flush passes null on to
  // the rasteriser.
  if (view != nullptr) {
    e->viewPoints = *view;
    e->hasViewPoints = 1;
  }
}

template <class Entry>
void Restore(const Entry& e) {
  // Overwrites the global winding and bias without saving them, so after a flush they hold the
  // values of the last entry drawn.
  qRndrWinding = e.winding;
  qRndrDepthBias.offset = e.biasOffset;
  qRndrDepthBias.scale = e.biasScale;
}

// A lit fan: triangles (0, i + 1, i + 2) sharing the first one's gradients.
void LitFan(qImgTexture* texture, const qRndrVertex* v, const qRndrViewPoints* view,
            const qRndrDepthPlane* plane, const qRndrTexMap* map, const float* in, int32 count, int32 shade) {
  // Five vertices give i = 0, 1, 2 and the triangles (0,1,2), (0,2,3), (0,3,4); fewer than three
  // draw nothing. The index i goes along so that the rasteriser can tell the first triangle from
  // those that follow.
  for (int32 i = 0; i + 2 < count; ++i) {
    const qRndrVertex tri[3] = {v[0], v[i + 1], v[i + 2]};
    const float ti[3] = {in[0], in[i + 1], in[i + 2]};
    qRndrRasterLitTriangle(texture, tri, view, plane, map, ti, 3, i, shade);
  }
}

}  // namespace

// Discards whatever is queued without drawing it. Only the counts are reset, the slots keep their
// contents.
void qRndrClearDrawLists() {
  g_transparentCount = 0;
  g_overwriteCount = 0;
}

int32 qRndrGetTransparentCount() { return g_transparentCount; }
int32 qRndrGetOverwriteCount() { return g_overwriteCount; }

// The pointer leads into the list itself, so it is good only until the list is flushed or cleared
// and the slot is used again.
const qRndrTransparentPoly* qRndrGetTransparentPoly(int32 index) {
  return index >= 0 && index < g_transparentCount ? &g_transparent[index] : nullptr;
}

const qRndrOverwritePoly* qRndrGetOverwritePoly(int32 index) {
  return index >= 0 && index < g_overwriteCount ? &g_overwrite[index] : nullptr;
}

void qRndrDrawFlatPoly(const qRndrVertex* vertices, const qRndrDepthPlane* plane, u32 colour, int32 alpha,
                       int32 count, int32 overwrite) {
  if (!Acceptable(vertices, plane, count, "qRndrDrawFlatPoly")) return;
  // Tested before the alpha, so even an opaque polygon waits when it is to overwrite.
  if (overwrite) {
    qRndrOverwritePoly* e = NewOverwrite();
    if (e == nullptr) return;
    e->kind = QRNDR_OVERWRITE_FLAT;
    CopyGeometry(e, vertices, plane, count);
    e->alpha = static_cast<float>(alpha);
    e->colour = colour;
    return;
  }
  // Alpha runs on a 0 to 255 scale here: 255 is drawn at once, 254 is queued.
  if (alpha > 254) {
    qRndrRasterFlat(vertices, plane, count, colour);
    return;
  }
  qRndrTransparentPoly* e = NewTransparent();
  if (e == nullptr) return;
  CopyGeometry(e, vertices, plane, count);
  // The null texture is what marks the entry as flat for the flush.
  e->texture = nullptr;
  e->alphaInt = alpha;
  e->colour = colour;
  e->shade = -1;
}

void qRndrDrawTexturedPoly(const qRndrVertex* vertices, const qRndrViewPoints* view,
                           const qRndrDepthPlane* plane, const qRndrTexMap* map, int32 count,
                           qImgTexture* texture, float alpha, int32 overwrite) {
  // Without a texture there is nothing to sample; queued, it would pass for a flat polygon.
  if (!Acceptable(vertices, plane, count, "qRndrDrawTexturedPoly") || map == nullptr || texture == nullptr)
    return;
  const bool keyed = IsKeyed(texture);
  if (overwrite) {
    qRndrOverwritePoly* e = NewOverwrite();
    if (e == nullptr) return;
    e->kind = QRNDR_OVERWRITE_TEXTURED;
    CopyGeometry(e, vertices, plane, count);
    CopyTexture(e, view, map);
    e->texture = texture;
    e->alpha = alpha;
    e->shade = qRndrCurrentShade;
    return;
  }
  // Alpha is a fraction here, with 1.0 as opaque. A keyed texture is queued even at 1.0.
  if (!keyed && alpha >= 1.0f) {
    qRndrRasterTextured(texture, vertices, view, plane, map, count, qRndrCurrentShade);
    return;
  }
  qRndrTransparentPoly* e = NewTransparent();
  if (e == nullptr) return;
  CopyGeometry(e, vertices, plane, count);
  CopyTexture(e, view, map);
  e->texture = texture;
  // Only one alpha form is stored, chosen by the same keyed test the flush makes. The integer form
  // is truncated: 0.5 gives 127.5 and so 127. A negative or not-a-number alpha fails the
  // comparison and becomes 0.
  if (keyed) {
    e->alphaF = alpha;
  } else {
    const float a = alpha * 255.0f;
    e->alphaInt = a > 0.0f ? static_cast<int32>(a) : 0;
  }
  e->colour = 0;
  e->shade = qRndrCurrentShade;
}

void qRndrDrawLitTexturedPoly(const qRndrVertex* vertices, const qRndrViewPoints* view,
                              const qRndrDepthPlane* plane, const qRndrTexMap* map, const float* intensities,
                              int32 alpha, int32 count, qImgTexture* texture, int32 noShade,
                              int32 overwrite) {
  if (!Acceptable(vertices, plane, count, "qRndrDrawLitTexturedPoly") || map == nullptr ||
      texture == nullptr || intensities == nullptr) {
    return;
  }
  int32 shade = qRndrCurrentShade;
  // With no current shade, one is derived from the fog colour's shade record, 32 levels to a
  // record, using the first vertex's intensity alone. An intensity of 100 gives 12.5, so level 12,
  // and with record 2 the shade is 2 * 32 + 12 = 76. Intensities of 248 and above stay at level
  // 31, so the number never runs into the next record. If no record is found the shade remains -1.
  if (shade == -1 && !noShade && HasPalette(texture)) {
    const float* fog = qRndrCurrentFog.rgb;
    const int32 record = qImgFindShadeForColor(fog[0], fog[1], fog[2]);
    if (record >= 0) {
      const float level = intensities[0] * 0.125f;
      const int32 l = level >= 31.0f ? 31 : (level > 0.0f ? static_cast<int32>(level) : 0);
      shade = record * 32 + l;
    }
  }
  const bool keyed = IsKeyed(texture);
  if (overwrite) {
    qRndrOverwritePoly* e = NewOverwrite();
    if (e == nullptr) return;
    e->kind = QRNDR_OVERWRITE_LIT;
    CopyGeometry(e, vertices, plane, count);
    CopyTexture(e, view, map);
    e->texture = texture;
    e->alpha = static_cast<float>(alpha);
    // The fan is drawn only at the flush, so the per-vertex intensities must be copied too.
    std::memcpy(e->intensities, intensities, static_cast<size_t>(count) * sizeof(float));
    e->shade = shade;
    return;
  }
  if (!keyed) {
    LitFan(texture, vertices, view, plane, map, intensities, count, shade);
    return;
  }
  // Only keyed polygons get this far. Their intensities are not queued; the shade is the lighting
  // that reaches the flush.
  qRndrTransparentPoly* e = NewTransparent();
  if (e == nullptr) return;
  CopyGeometry(e, vertices, plane, count);
  CopyTexture(e, view, map);
  e->texture = texture;
  // A colour-keyed entry keeps its alpha as the float, which the flush reads: 1.0 draws the texels
  // solid (the integer 255 would read back as a float near 0 and draw nothing).
  e->alphaF = 1.0f;
  e->colour = 0;
  e->shade = shade;
}

void qRndrFlushTransparent() {
  const int32 n = g_transparentCount;
  // Last queued first, then a stable sort by 1/z ascending (farthest first): equal depths keep
  // the reverse submission order. A depth that is not a number sorts first.
  int32 order[MAX_TRANSPARENT_POLYS];
  // Indexed by list slot, not by sorted position, so the keys stay put while order is rearranged.
  // Keys 0.5, 0.2, 0.5 start as order 2, 1, 0 and end as 1, 2, 0.
  float key[MAX_TRANSPARENT_POLYS];
  for (int32 i = 0; i < n; ++i) {
    // One depth stands for the whole polygon, that of the first point of its depth plane.
    const float k = g_transparent[i].depthPlane.points[0].invZ;
    // A not-a-number key would break the strict ordering that std::stable_sort requires, hence the
    // replacement.
    key[i] = std::isnan(k) ? -std::numeric_limits<float>::infinity() : k;
    order[i] = n - 1 - i;
  }
  std::stable_sort(order, order + n, [&](int32 a, int32 b) { return key[a] < key[b]; });
  for (int32 i = 0; i < n; ++i) {
    qRndrTransparentPoly& e = g_transparent[order[i]];
    Restore(e);
    const qRndrViewPoints* view = e.hasViewPoints ? &e.viewPoints : nullptr;
    // The texture test must come first, as flat entries have none. The keyed test then decides
    // whether alphaInt or alphaF holds the value.
    if (e.texture == nullptr) {
      qRndrRasterFlatAlpha(e.vertices, &e.depthPlane, e.count, e.alphaInt, e.colour);
    } else if (!IsKeyed(e.texture)) {
      qRndrRasterTexturedAlpha(e.texture, e.vertices, view, &e.depthPlane, &e.texMap, e.count, e.alphaInt,
                               e.shade);
    } else if (e.alphaF < 1.0f) {
      qRndrRasterKeyedAlpha(e.texture, e.vertices, &e.depthPlane, &e.texMap, e.count, e.alphaF, e.shade);
    } else {
      qRndrRasterKeyed(e.texture, e.vertices, &e.depthPlane, &e.texMap, e.count, e.shade);
    }
  }
  g_transparentCount = 0;
}

// Replays the list in submission order, without sorting. The span routines are global and are
// swapped for the whole loop, so any early exit added here must put the saved ones back.
void qRndrFlushOverwrite() {
  qRndrRoutineTable& r = qRndrRoutines;
  const qRndrSpanRoutine insert = r.spanInsert;
  const qRndrSpanRoutine emit = r.spanEmit;
  r.spanInsert = qRndrSpanInsertOverwrite;
  r.spanEmit = qRndrSpanEmitWhole;
  for (int32 i = 0; i < g_overwriteCount; ++i) {
    qRndrOverwritePoly& e = g_overwrite[i];
    Restore(e);
    const qRndrViewPoints* view = e.hasViewPoints ? &e.viewPoints : nullptr;
    switch (e.kind) {
      case QRNDR_OVERWRITE_FLAT:
        // The alpha field's scale depends on the kind: 0 to 255 for flat entries, 0 to 1 for
        // textured ones.
        if (e.alpha < 255.0f) {
          qRndrRasterFlatAlpha(e.vertices, &e.depthPlane, e.count,
                               e.alpha > 0.0f ? static_cast<int32>(e.alpha) : 0, e.colour);
        } else {
          qRndrRasterFlat(e.vertices, &e.depthPlane, e.count, e.colour);
        }
        break;
      // Makes the same choice as the transparent path, but converts alpha only now, since the
      // entry kept it as a fraction.
      case QRNDR_OVERWRITE_TEXTURED: {
        const bool keyed = IsKeyed(e.texture);
        if (!keyed && e.alpha >= 1.0f) {
          qRndrRasterTextured(e.texture, e.vertices, view, &e.depthPlane, &e.texMap, e.count, e.shade);
        } else if (!keyed) {
          const float a = e.alpha * 255.0f;
          qRndrRasterTexturedAlpha(e.texture, e.vertices, view, &e.depthPlane, &e.texMap, e.count,
                                   a > 0.0f ? static_cast<int32>(a) : 0, e.shade);
        } else if (e.alpha < 1.0f) {
          qRndrRasterKeyedAlpha(e.texture, e.vertices, &e.depthPlane, &e.texMap, e.count, e.alpha, e.shade);
        } else {
          qRndrRasterKeyed(e.texture, e.vertices, &e.depthPlane, &e.texMap, e.count, e.shade);
        }
        break;
      }
      case QRNDR_OVERWRITE_LIT:
        // A keyed polygon is drawn whole with its shade; an unkeyed one goes through the fan with
        // the copied intensities.
        if (IsKeyed(e.texture)) {
          qRndrRasterKeyed(e.texture, e.vertices, &e.depthPlane, &e.texMap, e.count, e.shade);
        } else {
          LitFan(e.texture, e.vertices, view, &e.depthPlane, &e.texMap, e.intensities, e.count, e.shade);
        }
        break;
      default:
        break;
    }
  }
  g_overwriteCount = 0;
  // The routines that were in the slots: the normal insertion and emission after a pass.
  r.spanInsert = insert;
  r.spanEmit = emit;
}
