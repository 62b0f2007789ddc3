// Model reference counts and bounds: what the scene graph needs of a model it shows.

#include <cmath>

#include "qMath/qmath.h"
#include "qModel/qmodel.h"

int32 vModAddRef(Model3D* model) {
  if (model) model->refCount++;
  return 0;
}

int32 vModRelease(Model3D* model) {
  // This only counts: reaching zero frees nothing, and no lower limit is applied, so each release
  // has to match one vModAddRef.
  if (model) model->refCount--;
  return 0;
}

int32 vModGetRefCount(const Model3D* model) { return model ? model->refCount : 0; }

// The box must already hold a real point, because this can only widen it.
static void GrowBox(qMthBox* box, const Vec3& p) {
  // Plain comparisons: the library's fmin and fmax are calls, and this runs per corner.
  if (p.x < box->a.x) box->a.x = p.x;
  if (p.y < box->a.y) box->a.y = p.y;
  if (p.z < box->a.z) box->a.z = p.z;
  if (p.x > box->b.x) box->b.x = p.x;
  if (p.y > box->b.y) box->b.y = p.y;
  if (p.z > box->b.z) box->b.z = p.z;
}

// For other draw types the caller's box is an input: it stays unchanged and only the sphere is
// derived from it.
int32 vModComputeBounds(Model3D* model, qMthBox* box) {
  if (!model || !box) return 0;
  if (model->drawType == VMOD_DRAW_POLYGONS || model->drawType == VMOD_DRAW_FACADE) {
    // The box is seeded from an actual point, since starting at zero would wrongly pull the origin
    // into the bounds.
    const Vec3* first = nullptr;
    if (model->vertCount > 0 && model->verts) {
      first = &model->verts[0];
    } else {
      for (int32 i = 0; i < model->lightPointCount && model->lightPoints && !first; i++) {
        const vModLightPoint& lp = model->lightPoints[i];
        if (lp.posCount > 0 && lp.positions) first = &lp.positions[0];
      }
    }
    if (!first) {
      // Nothing to bound: an empty box, so nothing reads through an absent array.
      *box = qMthBox{};
      model->sphereCentre = Vec3{};
      model->sphereRadius = 0.0f;
      return 0;
    }
    box->a = *first;
    box->b = *first;
    for (int32 i = 0; i < model->lightPointCount && model->lightPoints; i++) {
      const vModLightPoint& lp = model->lightPoints[i];
      for (int32 j = 0; j < lp.posCount && lp.positions; j++) GrowBox(box, lp.positions[j]);
    }
    for (int32 i = 0; i < model->vertCount && model->verts; i++) {
      GrowBox(box, model->verts[i]);
      // Morph entries are offsets, not positions. Including both the base and the fully displaced
      // vertex also covers every linear blend between them, as a box is convex.
      if (model->morphCount > 0 && model->morphVerts && i < model->morphCount) {
        const Vec3& v = model->verts[i];
        const Vec3& d = model->morphVerts[i];
        GrowBox(box, Vec3{v.x + d.x, v.y + d.y, v.z + d.z});
      }
    }
    if (model->drawType == VMOD_DRAW_FACADE) {
      // Takes the largest distance from the origin on each axis: x from -3 to 1 gives 3. The box
      // then becomes symmetric about the origin, with x and z sharing the larger extent: ex 3 and
      // ez 5 make both 5.
      const float ex = std::fmax(box->b.x, std::fabs(box->a.x));
      const float ey = std::fmax(box->b.y, std::fabs(box->a.y));
      const float ez = std::fmax(box->b.z, std::fabs(box->a.z));
      float hx = std::fmax(ex, ez), hy = ey, hz = hx;
      if (model->flags & VMOD_FLAG_FACADE_ALL_AXES) hx = hy = hz = std::fmax(std::fmax(ex, ey), ez);
      box->a = Vec3{-hx, -hy, -hz};
      box->b = Vec3{hx, hy, hz};
    }
  }
  const Vec3 h{(box->b.x - box->a.x) * 0.5f, (box->b.y - box->a.y) * 0.5f, (box->b.z - box->a.z) * 0.5f};
  model->sphereCentre = Vec3{box->a.x + h.x, box->a.y + h.y, box->a.z + h.z};
  // The radius is half the box's diagonal, so the sphere encloses the corners to within the root's
  // approximation: half sizes 3, 4, 0 give about 5.
  model->sphereRadius = qMthApproxSqrt(h.x * h.x + h.y * h.y + h.z * h.z);
  return 1;
}
