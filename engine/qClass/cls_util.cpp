// Node updates, boxes and spheres, and the transforms from a node up to its root.

#include <cmath>
#include <cstring>
#include <vector>

#include "qClass/cls_camera.h"
#include "qClass/cls_internal.h"
#include "qClass/cls_light.h"
#include "qClass/cls_object3d.h"
#include "qClass/cls_seq.h"
#include "qClass/cls_world.h"

namespace {

// Stands in for the scale of cameras and lights, which are built from rotation and translation
// alone.
const Vec3 kUnitScale{1.0f, 1.0f, 1.0f};

// Grows the box, a being its minimum and b its maximum. The box must already hold a real point, so
// callers seed it with a first corner; a zeroed box would wrongly take in the origin.
void Extend(qMthBox* box, const Vec3& p) {
  // Plain comparisons: the library's fmin and fmax are calls, and this runs per corner.
  if (p.x < box->a.x) box->a.x = p.x;
  if (p.y < box->a.y) box->a.y = p.y;
  if (p.z < box->a.z) box->a.z = p.z;
  if (p.x > box->b.x) box->b.x = p.x;
  if (p.y > box->b.y) box->b.y = p.y;
  if (p.z > box->b.z) box->b.z = p.z;
}

// The matrix that carries a node's own space into its parent's, or null when it has none.
const Matrix3x4* LocalTransform(const vwNode* node) {
  if (!node->classData) return nullptr;
  switch (node->classType) {
    case vwCLASS_CAMERA:
      return &static_cast<const vwCameraData*>(node->classData)->localMatrix;
    case vwCLASS_OBJECT3D: {
      const auto* o = static_cast<const vwObject3DData*>(node->classData);
      return (o->flags & vwO3D_IDENTITY) ? nullptr : &o->localMatrix;
    }
    case vwCLASS_ANIMATE: {
      const auto* a = static_cast<const vwAnimateData*>(node->classData);
      // An animate that is inactive or not playing counts as having no transform, the same test
      // that vwNodeBuildNodeToAncestorMatrix applies, so boxes and matrices agree.
      return ((node->flags & vwNF_ACTIVE) && (a->flags & vwANIM_PLAYING)) ? &a->matrix : nullptr;
    }
    default:
      return nullptr;
  }
}

// The box's corners through the node's own transform (as they are without one).
void CornersOf(const vwNode* node, Vec3 out[8]) {
  static const Matrix3x4 kIdentity{{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};
  const Matrix3x4* m = LocalTransform(node);
  qMthBoxCorners(m ? m : &kIdentity, &node->bbox, out);
}

// Rebuilds a local matrix from rotation, translation and scale through the matrix stack.
void RebuildMatrix(Matrix3x4* m, const Vec3& rotate, const Vec3& translate, const Vec3& scale) {
  // The matrix itself is pushed as the new stack level, so the calls below write straight into it
  // and nothing is copied back. Its old contents are lost at the identity load, so an argument
  // must not refer into it.
  qMthPush(m);
  qMthLoadIdentity();
  qMthMultiplyTRS(&rotate, &translate, &scale);
  qMthPop();
}

Vec3 TranslationOf(const Matrix3x4& m) { return Vec3{m.m[9], m.m[10], m.m[11]}; }

}  // namespace

// ---- Update ----

vwNodeStatus vwNodeComputeChildrenBBox(vwNode* node) {
  if (!node) return vwClsNullNode();
  // The flag also serves as the sign that the box has been seeded: it is cleared here, set by the
  // first child with a valid box, and stays clear when no child has one.
  node->flags &= ~vwNF_CHILDREN_BBOX_VALID;
  if (node->classType == vwCLASS_WORLD || node->childCount == 0) return vwSTATUS_OK;
  for (int32 i = 0; i < node->childCount; i++) {
    const vwNode* child = node->children[i];
    if (!(child->flags & vwNF_BBOX_VALID)) continue;
    Vec3 corners[8];
    // All eight corners are needed, because under a rotation any of them can become the outermost
    // one in the parent's space.
    CornersOf(child, corners);
    int32 k = 0;
    if (!(node->flags & vwNF_CHILDREN_BBOX_VALID)) {
      node->childrenBBox.a = node->childrenBBox.b = corners[0];
      node->flags |= vwNF_CHILDREN_BBOX_VALID;
      k = 1;
    }
    for (; k < 8; k++) Extend(&node->childrenBBox, corners[k]);
  }
  return vwSTATUS_OK;
}

vwNodeStatus vwNodeComputeBBox(vwNode* node) {
  if (!node) return vwClsNullNode();
  if (node->classType == vwCLASS_WORLD) return vwSTATUS_OK;
  const bool graphics = node->flags & vwNF_GRAPHICS_BBOX_VALID;
  const bool children = node->flags & vwNF_CHILDREN_BBOX_VALID;
  if (graphics && children) {
    node->bbox = node->graphicsBBox;
    // Adding the two extreme corners is enough to join two axis-aligned boxes: 0..2 and -1..1 on
    // an axis give -1..2.
    Extend(&node->bbox, node->childrenBBox.a);
    Extend(&node->bbox, node->childrenBBox.b);
  } else if (graphics) {
    node->bbox = node->graphicsBBox;
  } else if (children) {
    node->bbox = node->childrenBBox;
  } else {
    node->flags &= ~vwNF_BBOX_VALID;
    return vwSTATUS_OK;
  }
  node->flags |= vwNF_BBOX_VALID;
  node->changedMask |= vwCM_SPHERE;

  // Refiling in a world reorders the parents, so walk a copy.
  vwNode* fixed[8];
  std::vector<vwNode*> many;
  vwNode** parents = fixed;
  const int32 parentCount = node->parentCount;
  // Up to eight parents are copied into the local array; only a node with more pays for a heap
  // allocation.
  if (parentCount > 8) {
    many.assign(node->parents, node->parents + parentCount);
    parents = many.data();
  } else if (parentCount > 0) {
    std::memcpy(fixed, node->parents, sizeof(vwNode*) * static_cast<size_t>(parentCount));
  }
  bool haveCorners = false;
  Vec3 corners[8];
  for (int32 i = 0; i < parentCount; i++) {
    vwNode* parent = parents[i];
    // A parent that is not a world is only marked; its children's box is rebuilt in its own
    // update, and the change climbs the graph level by level.
    if (parent->classType != vwCLASS_WORLD) {
      vwNodeMarkDirty(parent, vwCM_CHILDREN_BBOX);
      continue;
    }
    // Column and row -1 mean filed in no cell. A landmark keeps them whatever its extent.
    int32 column = -1, row = -1;
    if (!(node->flags & vwNF_LANDMARK)) {
      // The corners are in parent space and do not depend on which parent it is, so they are
      // computed once, and only if some world needs them.
      if (!haveCorners) {
        CornersOf(node, corners);
        haveCorners = true;
      }
      qMthBox extent{corners[0], corners[0]};
      for (int32 k = 1; k < 8; k++) Extend(&extent, corners[k]);
      vwWorldFindCellForBox(parent, &column, extent.a.x, extent.b.x, extent.a.z, extent.b.z, &row);
    }
    // A changed cell means taking the node out and filing it anew. In an unchanged cell the node's
    // box may still have grown or shrunk, so the cell is refreshed.
    if (column != node->cellColumn || row != node->cellRow) {
      vwWorldDeleteChild(parent, node);
      vwWorldFileNode(parent, node, column, row);
    } else if (column >= 0 && row >= 0) {
      vwWorldRefreshCellAt(parent, column, row);
    }
  }
  return vwSTATUS_OK;
}

// Works in a fixed order: the graphics and children's boxes, then the local matrix, then the
// joined box. vwNodeComputeBBox must come last because it carries the corners through the local
// matrix to file the node in a world. boxDue remembers that the box is still owed, so it is
// computed once even when both box and matrix changed.
vwNodeStatus vwNodeUpdate(vwNode* node) {
  if (!node) return vwClsNullNode();
  vwNodeStatus status = vwSTATUS_OK;
  bool boxDue = false;
  if (node->changedMask != 0) {
    if (node->changedMask & vwCM_GRAPHICS_BBOX) {
      if (node->graphics && vModComputeBounds(node->graphics, &node->graphicsBBox)) {
        node->flags |= vwNF_GRAPHICS_BBOX_VALID;
      } else {
        node->flags &= ~vwNF_GRAPHICS_BBOX_VALID;
      }
      boxDue = true;
    }
    if (node->changedMask & vwCM_CHILDREN_BBOX) {
      vwNodeComputeChildrenBBox(node);
      boxDue = true;
    }
    // The sphere bit is kept because nothing here recomputes the sphere; the other bits have been
    // dealt with.
    node->changedMask &= vwCM_SPHERE;
  }

  void* data = node->classData;
  switch (node->classType) {
    case vwCLASS_CAMERA:
      if (auto* c = static_cast<vwCameraData*>(data); c && (c->flags & vwCAM_MATRIX_DIRTY)) {
        // A matrix that was given directly is kept as it is; rebuilding it from the angles would
        // overwrite it.
        if (!(c->flags & vwCAM_MATRIX_GIVEN))
          RebuildMatrix(&c->localMatrix, c->rotate, c->translate, kUnitScale);
        vwNodeComputeBBox(node);
        boxDue = false;
        c->flags &= ~vwCAM_MATRIX_DIRTY;
      }
      break;
    case vwCLASS_OBJECT3D:
      if (auto* o = static_cast<vwObject3DData*>(data); o && (o->flags & vwO3D_MATRIX_DIRTY)) {
        if (!(o->flags & vwO3D_MATRIX_GIVEN)) {
          // The object's translation is held only in its matrix, so it is copied out before
          // RebuildMatrix loads the identity over it.
          const Vec3 t = TranslationOf(o->localMatrix);
          RebuildMatrix(&o->localMatrix, o->rotate, t, o->scale);
        }
        vwNodeComputeBBox(node);
        boxDue = false;
        o->flags &= ~vwO3D_MATRIX_DIRTY;
      }
      break;
    case vwCLASS_WORLD:
      if (data) vwWorldUpdateEnvironment(node);
      break;
    case vwCLASS_ANIMATE:
      // While the animate is inactive or not playing, its change word is left set, so the matrix
      // is rebuilt at the first update after it plays again.
      if (auto* a = static_cast<vwAnimateData*>(data);
          a && (node->flags & vwNF_ACTIVE) && (a->flags & vwANIM_PLAYING) && a->change != 0) {
        if (a->change & vwANIM_CHANGE_MATRIX) {
          RebuildMatrix(&a->matrix, a->rotate, a->translate, a->scale);
          vwNodeComputeBBox(node);
          boxDue = false;
        }
        a->change = 0;
      }
      break;
    case vwCLASS_LOD:
    case vwCLASS_SEQUENCE:
      break;
    default:
      qERR(QERR_WARNING, "vwNodeUpdate(): Unrecognized node class type:\n  node = %s class_type = %d\n",
           node->description, node->classType);
      status = vwSTATUS_BAD_CLASS;
      break;
  }
  if (boxDue) vwNodeComputeBBox(node);
  node->flags &= ~vwNF_NEEDS_UPDATE;
  return status;
}

// ---- Transforms ----

vwNodeStatus vwNodeBuildNodeToAncestorMatrix(vwNode* node, int32 mode) {
  // Leaves its result on top of the matrix stack. The caller pushes a level of its own and loads
  // the identity first, as vwNodeGetWorldTranslate does, because a cached world matrix replaces
  // the top while the other transforms multiply onto it.
  if (!node) return vwClsNullNode();
  if (node->classType == vwCLASS_OBJECT3D && node->classData && (node->flags & vwNF_SINGLE_PARENT_CHAIN)) {
    const auto* o = static_cast<const vwObject3DData*>(node->classData);
    if (!(o->flags & vwO3D_WORLD_STALE)) {
      qMthLoadMatrix(&o->worldMatrix);
      return vwSTATUS_OK;
    }
  }

  vwNode* path[vwNODE_MAX_PATH];
  int32 count = 0;
  for (vwNode* n = node;;) {
    // With several parents there is no single way up, so no matrix can be given. Both failures
    // here return before the stack is touched.
    if (n->parentCount > 1) {
      qERR(QERR_FATAL, "node has multiple parents; count = %d.\n  node = %s class_type = %d\n",
           n->parentCount, n->description, n->classType);
      return vwSTATUS_FAILED;
    }
    if (count == vwNODE_MAX_PATH) {
      qERR(QERR_FATAL, "node path deeper than %d nodes; matrix not built.\n  node = %s class_type = %d\n",
           vwNODE_MAX_PATH, node->description, node->classType);
      return vwSTATUS_FAILED;
    }
    path[count++] = n;
    if (n->parentCount == 0) break;
    n = n->parents[0];
  }

  // Pending updates have to run before the walk below reads the local matrices. The path starts at
  // the node itself, so the search finds the dirty node furthest from the root and starts from
  // there.
  for (int32 i = 0; i < count; i++) {
    if (path[i]->classType != vwCLASS_WORLD && (path[i]->flags & vwNF_ON_DIRTY_LIST)) {
      vwNodeUpdateUpward(path[i]);
      break;
    }
  }

  vwNodeStatus status = vwSTATUS_OK;
  // The path was collected from the node upwards, so it is walked backwards to apply the root
  // first: with three nodes, index 2 is the root and index 0 the node asked for.
  for (int32 i = count - 1; i >= 0; i--) {
    vwNode* n = path[i];
    n->flags &= ~vwNF_TRANSFORM_CHANGED;
    void* data = n->classData;
    switch (n->classType) {
      case vwCLASS_CAMERA:
        if (auto* c = static_cast<vwCameraData*>(data)) {
          if (c->flags & vwCAM_MATRIX_GIVEN) {
            qMthMultiply(&c->localMatrix, 1);
          } else {
            qMthMultiplyTRS(&c->rotate, &c->translate, &kUnitScale);
          }
        }
        break;
      case vwCLASS_WORLD:
      case vwCLASS_LOD:
        break;
      case vwCLASS_OBJECT3D: {
        auto* o = static_cast<vwObject3DData*>(data);
        if (!o) break;
        const bool chain = n->flags & vwNF_SINGLE_PARENT_CHAIN;
        const bool stale = o->flags & vwO3D_WORLD_STALE;
        // An identity object has the same world matrix as its parent, so nothing is multiplied and
        // the top is merely copied into a stale cache.
        if (o->flags & vwO3D_IDENTITY) {
          if (chain && stale) {
            qMthGetTopCopy(&o->worldMatrix);
            o->flags &= ~vwO3D_WORLD_STALE;
          }
        } else if (!chain) {
          qMthMultiply(&o->localMatrix, mode);
        } else if (!stale) {
          // The cached matrix already includes everything above this object, so it replaces what
          // the walk has gathered so far.
          qMthLoadMatrix(&o->worldMatrix);
        } else {
          qMthMultiply(&o->localMatrix, mode);
          qMthGetTopCopy(&o->worldMatrix);
          o->flags &= ~vwO3D_WORLD_STALE;
        }
        break;
      }
      case vwCLASS_ANIMATE:
        if (auto* a = static_cast<vwAnimateData*>(data);
            a && (n->flags & vwNF_ACTIVE) && (a->flags & vwANIM_PLAYING)) {
          qMthMultiply(&a->matrix, mode);
        }
        break;
      case vwCLASS_LIGHT:
        if (auto* l = static_cast<vwLightData*>(data))
          qMthMultiplyTRS(&l->orientation, &l->translate, &kUnitScale);
        break;
      case vwCLASS_SOUND:
        if (auto* s = static_cast<vwSoundData*>(data)) qMthTranslate(s->offset.x, s->offset.y, s->offset.z);
        break;
      default:
        qERR(QERR_ERROR,
             "%s: Line %d: vwNodeBuildNodeToAncestorMatrix(): Unrecognized node class type:\n"
             "  node = %s class_type = %d\n",
             __FILE__, __LINE__, n->description, n->classType);
        // The walk goes on past an unknown class, which adds no transform, so the matrix is still
        // built from the other nodes.
        status = vwSTATUS_BAD_CLASS;
        break;
    }
  }
  return status;
}

vwNodeStatus vwNodeGetWorldTranslate(vwNode* node, Vec3* out) {
  if (!node || !out) return vwSTATUS_FAILED;
  if (node->classType == vwCLASS_OBJECT3D && node->classData && (node->flags & vwNF_SINGLE_PARENT_CHAIN)) {
    const auto* o = static_cast<const vwObject3DData*>(node->classData);
    if (!(o->flags & vwO3D_WORLD_STALE)) {
      *out = TranslationOf(o->worldMatrix);
      return vwSTATUS_OK;
    }
  }
  Matrix3x4 m;
  qMthPush(&m);
  qMthLoadIdentity();
  const vwNodeStatus st = vwNodeBuildNodeToAncestorMatrix(node, 1);
  *out = TranslationOf(*qMthGetTop());
  qMthPop();
  // Only vwSTATUS_FAILED counts as failure; an unknown class on the path still gives a usable
  // matrix and is reported as success. After a failure the result is the zero translation of the
  // identity.
  return st == vwSTATUS_FAILED ? vwSTATUS_FAILED : vwSTATUS_OK;
}

vwNodeStatus vwNodeLocalToWorld(vwNode* node, Vec3* point) {
  if (!node || !point) return vwSTATUS_FAILED;
  // The local origin maps to the node's translation, which may be had from the cached matrix
  // without walking the path.
  if (point->x == 0.0f && point->y == 0.0f && point->z == 0.0f) return vwNodeGetWorldTranslate(node, point);
  Matrix3x4 m;
  qMthPush(&m);
  qMthLoadIdentity();
  const vwNodeStatus st = vwNodeBuildNodeToAncestorMatrix(node, 1);
  qMthTransformPoints(point, 1);
  qMthPop();
  return st == vwSTATUS_FAILED ? vwSTATUS_FAILED : vwSTATUS_OK;
}

vwNodeStatus vwNodeGetWorldOrientation(vwNode* node, Vec3* point, Vec3* angles) {
  if (!node || !point || !angles) return vwSTATUS_FAILED;
  Matrix3x4 m;
  qMthPush(&m);
  qMthLoadIdentity();
  const vwNodeStatus st = vwNodeBuildNodeToAncestorMatrix(node, 1);
  const Vec3 origin = TranslationOf(*qMthGetTop());
  if (point->x != 0.0f || point->y != 0.0f || point->z != 0.0f) {
    qMthTransformPoints(point, 1);
  } else {
    *point = origin;
  }
  // Points one unit along -z and +x from the node's origin. They are transformed as points, so
  // they carry the translation too, and each direction is measured from origin. The first gives
  // the angles; z is then set from the pitch of the second, so that line must follow the call that
  // fills angles.
  Vec3 axes[2] = {{0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}};
  qMthTransformPoints(axes, 2);
  qMthAnglesBetween(&origin, &axes[0], angles);
  angles->z = qMthPitchBetween(&origin, &axes[1]);
  qMthPop();
  return st == vwSTATUS_FAILED ? vwSTATUS_FAILED : vwSTATUS_OK;
}

vwNode* vwNodeGetRoot(vwNode* node) {
  if (!node) {
    vwClsNullNode();
    return nullptr;
  }
  vwNode* n = node;
  while (n->parentCount > 0) {
    if (n->parentCount > 1) {
      qERR(QERR_ERROR, "Error getting root node; Multiple parents found.\n  Node: %s\n", n->description);
      return nullptr;
    }
    n = n->parents[0];
  }
  return n;
}

// Climbs to the node directly below a world: for world, A, B it returns A when asked about B. Null
// comes back when there is no world above, which includes asking about a world without parents.
vwNode* vwNodeGetTopNode(vwNode* node) {
  if (!node) {
    vwClsNullNode();
    return nullptr;
  }
  for (vwNode* n = node; n->parentCount > 0;) {
    if (n->parentCount > 1) {
      qERR(QERR_ERROR, "Error getting root node; Multiple parents found.\n  Node: %s\n", n->description);
      return nullptr;
    }
    vwNode* parent = n->parents[0];
    if (parent->classType == vwCLASS_WORLD) return n;
    n = parent;
  }
  return nullptr;
}

// ---- Boxes and spheres ----

vwNodeStatus vwNodeGetBBox(const vwNode* node, qMthBox* out) {
  if (!node) return vwClsNullNode();
  if (!node->classData) {
    qERR(QERR_ERROR, "Null class data pointer");
    return vwSTATUS_NULL;
  }
  if (!(node->flags & vwNF_BBOX_VALID)) return vwSTATUS_FAILED;
  // A null out is allowed and just asks whether the node has a valid box, which is in the node's
  // own space.
  if (out) *out = node->bbox;
  return vwSTATUS_OK;
}

vwNodeStatus vwNodeGetParentSpaceCorners(const vwNode* node, Vec3 out[8]) {
  if (!node) return vwClsNullNode();
  if (!node->classData) {
    qERR(QERR_ERROR, "Null class data pointer");
    return vwSTATUS_NULL;
  }
  if (!(node->flags & vwNF_BBOX_VALID)) return vwSTATUS_FAILED;
  CornersOf(node, out);
  return vwSTATUS_OK;
}

vwNodeStatus vwNodeGetTransformedCorners(const vwNode* node, Vec3 out[8]) {
  const vwNodeStatus st = vwNodeGetParentSpaceCorners(node, out);
  if (st != vwSTATUS_OK) return st;
  // The corners are in the parent's space at this point, so the top of the matrix stack must hold
  // the transform from the parent's space to the one wanted.
  qMthTransformPoints(out, 8);
  switch (node->classType) {
    case vwCLASS_WINDOW:
    case vwCLASS_DISPLAY:
    case vwCLASS_SWITCH:
      return vwSTATUS_BAD_CLASS;
    default:
      return vwSTATUS_OK;
  }
}

// The radius is half the box's diagonal: a box from 0, 0, 0 to 2, 4, 4 has half sizes 1, 2, 2, its
// centre at 1, 2, 2 and a radius of about 3, as the square root is approximate.
void vwBBoxToSphere(const qMthBox* box, Vec3* centre, float* radius) {
  const Vec3 h{(box->b.x - box->a.x) * 0.5f, (box->b.y - box->a.y) * 0.5f, (box->b.z - box->a.z) * 0.5f};
  *centre = Vec3{box->a.x + h.x, box->a.y + h.y, box->a.z + h.z};
  *radius = qMthApproxSqrt(h.x * h.x + h.y * h.y + h.z * h.z);
}

// The corners may be rotated, so an axis-aligned box is put around them first; the sphere encloses
// that box and can be larger than the corners need.
void vwCornersToSphere(const Vec3 corners[8], Vec3* centre, float* radius) {
  qMthBox box{corners[0], corners[0]};
  for (int32 i = 1; i < 8; i++) Extend(&box, corners[i]);
  vwBBoxToSphere(&box, centre, radius);
}
