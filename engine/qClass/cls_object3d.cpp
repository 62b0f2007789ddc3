// Object3d nodes: the scene's ordinary transform node.

#include "qClass/cls_object3d.h"

#include <algorithm>
#include <cstdlib>

#include "qClass/cls_internal.h"

namespace {

// Row layout: elements 0-8 hold the rotation and scale part, 9-11 the translation that the
// translate functions read and write.
const Matrix3x4 kIdentity{{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};

// 1.7 gives 1 and -0.2 gives 0; a NaN also gives 0, because the failed comparison makes std::max
// return its first argument.
float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// The data of an object3d node, or null after reporting why not (status in *st).
vwObject3DData* Data(vwNode* node, vwNodeStatus* st) {
  *st = vwNodeCheckClass(node, vwCLASS_OBJECT3D);
  // classData is untyped, so this cast relies on the class check just made.
  return *st == vwSTATUS_OK ? static_cast<vwObject3DData*>(node->classData) : nullptr;
}

// The common tail of every setter that moves the node.
void TransformChanged(vwNode* node, vwObject3DData* o) {
  o->flags |= vwO3D_MATRIX_DIRTY;
  vwNodeMarkTransformChanged(node);
  // No changedMask bits are passed: the node's boxes are in its own space, so moving it leaves
  // them valid. The call still queues the node and its non-world ancestors for update.
  vwNodeMarkDirty(node, 0);
}

}  // namespace

vwNode* vwObject3DNew() {
  vwNode* node = vwNodeNew();
  if (!node) return nullptr;
  // Zeroed memory matters: vwObject3DReset ORs into flags and leaves tint and opacity alone, so
  // these start at 0.
  auto* o = static_cast<vwObject3DData*>(std::calloc(1, sizeof(vwObject3DData)));
  if (!o) {
    qERR(QERR_ERROR, "Out of memory creating an object3d node.");
    vwNodeDestroy(node);
    return nullptr;
  }
  // Class type and data must both be set before the reset, which otherwise fails its class check.
  node->classType = vwCLASS_OBJECT3D;
  node->classData = o;
  vwObject3DReset(node);
  return node;
}

// Restores the transform only; tint, opacity and their switches keep their values.
vwNodeStatus vwObject3DReset(vwNode* node) {
  vwNodeStatus st;
  vwObject3DData* o = Data(node, &st);
  if (!o) return st;
  o->rotate = Vec3{0.0f, 0.0f, 0.0f};
  o->scale = Vec3{1.0f, 1.0f, 1.0f};
  o->localMatrix = kIdentity;
  // The one place that sets vwO3D_IDENTITY. The setters only clear it, so scaling to 2 and back to
  // 1 leaves it clear.
  o->flags = (o->flags | vwO3D_MATRIX_DIRTY | vwO3D_IDENTITY) & ~vwO3D_MATRIX_GIVEN;
  vwNodeMarkTransformChanged(node);
  vwNodeMarkDirty(node, 0);
  return vwSTATUS_OK;
}

vwNodeStatus vwObject3DDelete(vwNode* node) { return vwNodeDestroy(node); }

vwNodeStatus vwObject3DAddChild(vwNode* node, vwNode* child) {
  vwNodeStatus st;
  if (!Data(node, &st)) return st;
  return vwNodeAttachChild(node, child);
}

vwNodeStatus vwObject3DDeleteChild(vwNode* node, vwNode* child) {
  vwNodeStatus st;
  if (!Data(node, &st)) return st;
  return vwNodeDetachChild(node, child);
}

vwNodeStatus vwObject3DSetTintOn(vwNode* node, int32 on) {
  vwNodeStatus st;
  vwObject3DData* o = Data(node, &st);
  if (!o) return st;
  o->flags = on ? (o->flags | vwO3D_TINT_ON) : (o->flags & ~vwO3D_TINT_ON);
  return vwSTATUS_OK;
}

// A null color changes the factor alone and keeps the stored color.
vwNodeStatus vwObject3DSetTint(vwNode* node, const float* color, float factor) {
  vwNodeStatus st;
  vwObject3DData* o = Data(node, &st);
  if (!o) return st;
  o->tintFactor = Clamp01(factor);
  if (color) {
    for (int32 i = 0; i < 3; i++) o->tintColor[i] = Clamp01(color[i]);
  }
  return vwSTATUS_OK;
}

// Stored without clamping, unlike the tint, and without touching vwO3D_OPACITY_SET, which has its
// own setter.
vwNodeStatus vwObject3DSetOpacity(vwNode* node, float opacity) {
  vwNodeStatus st;
  vwObject3DData* o = Data(node, &st);
  if (!o) return st;
  o->opacity = opacity;
  return vwSTATUS_OK;
}

vwNodeStatus vwObject3DGetOpacity(vwNode* node, float* out) {
  vwNodeStatus st;
  vwObject3DData* o = Data(node, &st);
  if (!o) return st;
  if (out) *out = o->opacity;
  return vwSTATUS_OK;
}

vwNodeStatus vwObject3DSetOpacityIsSet(vwNode* node, int32 on) {
  vwNodeStatus st;
  vwObject3DData* o = Data(node, &st);
  if (!o) return st;
  o->flags = on ? (o->flags | vwO3D_OPACITY_SET) : (o->flags & ~vwO3D_OPACITY_SET);
  return vwSTATUS_OK;
}

vwNodeStatus vwObject3DSetScale(vwNode* node, float sx, float sy, float sz) {
  vwNodeStatus st;
  vwObject3DData* o = Data(node, &st);
  if (!o) return st;
  // Rotation and scale count again instead of a matrix given whole. vwObject3DSetMatrix does not
  // update the stored rotate and scale, so the values from before it come back into use.
  o->flags &= ~vwO3D_MATRIX_GIVEN;
  o->scale = Vec3{sx, sy, sz};
  if (sx != 1.0f || sy != 1.0f || sz != 1.0f) o->flags &= ~vwO3D_IDENTITY;
  TransformChanged(node, o);
  return vwSTATUS_OK;
}

vwNodeStatus vwObject3DGetScale(vwNode* node, float* sx, float* sy, float* sz) {
  vwNodeStatus st;
  vwObject3DData* o = Data(node, &st);
  if (!o) return st;
  if (sx) *sx = o->scale.x;
  if (sy) *sy = o->scale.y;
  if (sz) *sz = o->scale.z;
  return vwSTATUS_OK;
}

vwNodeStatus vwObject3DSetRotate(vwNode* node, float x, float y, float z) {
  vwNodeStatus st;
  vwObject3DData* o = Data(node, &st);
  if (!o) return st;
  o->flags &= ~vwO3D_MATRIX_GIVEN;
  o->rotate = Vec3{x, y, z};
  if (x != 0.0f || y != 0.0f || z != 0.0f) o->flags &= ~vwO3D_IDENTITY;
  TransformChanged(node, o);
  return vwSTATUS_OK;
}

// Adds to the stored angles component by component without wrapping: 350 plus 20 is stored as 370.
vwNodeStatus vwObject3DAddRotate(vwNode* node, float dx, float dy, float dz) {
  vwNodeStatus st;
  vwObject3DData* o = Data(node, &st);
  if (!o) return st;
  return vwObject3DSetRotate(node, o->rotate.x + dx, o->rotate.y + dy, o->rotate.z + dz);
}

vwNodeStatus vwObject3DGetRotate(vwNode* node, float* x, float* y, float* z) {
  vwNodeStatus st;
  vwObject3DData* o = Data(node, &st);
  if (!o) return st;
  if (x) *x = o->rotate.x;
  if (y) *y = o->rotate.y;
  if (z) *z = o->rotate.z;
  return vwSTATUS_OK;
}

vwNodeStatus vwObject3DSetTranslate(vwNode* node, float x, float y, float z) {
  vwNodeStatus st;
  vwObject3DData* o = Data(node, &st);
  if (!o) return st;
  // Translation lives only in the matrix. vwO3D_MATRIX_GIVEN is left as it is, so a given matrix
  // keeps its other nine elements and just moves.
  o->localMatrix.m[9] = x;
  o->localMatrix.m[10] = y;
  o->localMatrix.m[11] = z;
  if (x != 0.0f || y != 0.0f || z != 0.0f) o->flags &= ~vwO3D_IDENTITY;
  TransformChanged(node, o);
  return vwSTATUS_OK;
}

vwNodeStatus vwObject3DAddTranslate(vwNode* node, float dx, float dy, float dz) {
  vwNodeStatus st;
  vwObject3DData* o = Data(node, &st);
  if (!o) return st;
  const float* t = &o->localMatrix.m[9];
  // The sums are computed before the call, so overwriting the elements t points at does no harm.
  return vwObject3DSetTranslate(node, t[0] + dx, t[1] + dy, t[2] + dz);
}

vwNodeStatus vwObject3DGetTranslate(vwNode* node, float* x, float* y, float* z) {
  vwNodeStatus st;
  vwObject3DData* o = Data(node, &st);
  if (!o) return st;
  if (x) *x = o->localMatrix.m[9];
  if (y) *y = o->localMatrix.m[10];
  if (z) *z = o->localMatrix.m[11];
  return vwSTATUS_OK;
}

vwNodeStatus vwObject3DSetMatrix(vwNode* node, const Matrix3x4* matrix) {
  vwNodeStatus st;
  vwObject3DData* o = Data(node, &st);
  if (!o) return st;
  if (!matrix) return vwSTATUS_FAILED;
  // The caller may edit the matrix through vwObject3DGetMatrix and pass the same pointer back; the
  // copy is skipped, but the flags and dirty marks below still apply.
  if (matrix != &o->localMatrix) o->localMatrix = *matrix;
  o->flags = (o->flags | vwO3D_MATRIX_DIRTY | vwO3D_MATRIX_GIVEN) & ~vwO3D_IDENTITY;
  TransformChanged(node, o);
  return vwSTATUS_OK;
}

// Returns the live matrix inside the class data, not a copy. Writing through it marks nothing
// dirty until it is handed to vwObject3DSetMatrix, and the pointer must not outlive the node.
Matrix3x4* vwObject3DGetMatrix(vwNode* node) {
  vwNodeStatus st;
  vwObject3DData* o = Data(node, &st);
  return o ? &o->localMatrix : nullptr;
}
