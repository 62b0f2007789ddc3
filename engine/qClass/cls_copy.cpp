// Subtree utilities and node copies.

#include "qClass/cls_copy.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "qClass/cls_camera.h"
#include "qClass/cls_internal.h"
#include "qClass/cls_object3d.h"
#include "qClass/cls_seq.h"
#include "qClass/cls_world.h"
#include "qImage/qimg_texture.h"
#include "qModel/vmod_model.h"

namespace {

// The switches of one copy call.
int32 g_copyModels = 0;
// vwNodeCopyWithGraphicsEx sets the three switches and puts the old values back. Their zero
// defaults are what a bare vwNodeCopy runs under.
int32 g_copyMode = 0;
int32 g_onlyWhenNeeded = 0;
// Nesting of vwNodeCopy calls. The recursion passes through the class copies and CopyChildren,
// which carry no depth argument, so the level is counted here.
int32 g_copyDepth = 0;

// For %x in log lines. On a 64-bit platform the upper half of the pointer is dropped, so the value
// does not identify a node.
unsigned Address(const void* p) { return unsigned(reinterpret_cast<uintptr_t>(p)); }

vwNodeStatus RemoveChild(vwNode* parent, vwNode* child) {
  // Plain nodes have no class removal of their own; the generic step is all they need.
  if (parent->classType == vwCLASS_PLAIN) return vwNodeDetachChild(parent, child);
  return vwNodeDeleteChild(parent, child);
}

// Takes the children off first and the node last, so no child is left pointing at a freed parent.
// The node itself must have no parents. A failure stops the work at once, and what was deleted
// before it stays deleted.
vwNodeStatus DeleteTree(vwNode* node, int32 depth) {
  if (depth > vwNODE_MAX_DEPTH) {
    vwClsReportDepth(node);
    return vwSTATUS_FAILED;
  }
  auto deleteChild = [&](vwNode* child) {
    vwNodeStatus st = RemoveChild(node, child);
    if (st != vwSTATUS_OK) return st;
    // Asked after the unlinking: a child that still has another parent survives with its whole
    // subtree.
    return child->parentCount == 0 ? DeleteTree(child, depth + 1) : vwSTATUS_OK;
  };
  while (node->childCount > 0) {
    // Index 0 each time, because a removal shortens the array and brings the next child to the
    // front. Returning on failure also keeps the loop from trying the same child for ever.
    const vwNodeStatus st = deleteChild(node->children[0]);
    if (st != vwSTATUS_OK) return st;
  }
  // A world's filed nodes are its children too; left behind they would point at a freed world.
  if (node->classType == vwCLASS_WORLD && node->classData) {
    auto* w = static_cast<vwWorldData*>(node->classData);
    for (int32 r = 0; w->cells && r < w->rows; r++) {
      for (int32 c = 0; c < w->columns; c++) {
        // Cell count and cell pointer are read again on each pass, because the removal in between
        // works on the same world.
        while (w->cells && w->cells[r][c].nodeCount > 0) {
          const vwNodeStatus st = deleteChild(w->cells[r][c].nodes[0]);
          if (st != vwSTATUS_OK) return st;
        }
      }
    }
  }
  if (Model3D* model = node->graphics) {
    // The node lets go first, so the count below covers the remaining users alone. A model held by
    // two nodes survives the first deletion and is freed with the second.
    vwNodeSetGraphicsData(node, nullptr);
    if (vModGetRefCount(model) == 0) {
      const int32 st = vModFreeModel(model);
      if (st != 0) return st;
    }
  }
  return vwNodeDelete(node);
}

vwNode* FindSubNode(vwNode* node, const char* text, int32 depth) {
  if (std::strcmp(node->description, text) == 0) return node;
  // The node at the limit has been compared by now; its children are not searched.
  if (depth >= vwNODE_MAX_DEPTH) {
    vwClsReportDepth(node);
    return nullptr;
  }
  for (int32 i = node->childCount - 1; i >= 0; i--) {
    if (vwNode* found = FindSubNode(node->children[i], text, depth + 1)) return found;
  }
  return nullptr;
}

int32 TestSubtree(vwNode* node, vwNodePredicate predicate, int32 depth) {
  // The value must be exactly 1. A predicate that answers 2 or -1 is taken as a no.
  if (predicate(node) == 1) return 1;
  if (depth >= vwNODE_MAX_DEPTH) {
    vwClsReportDepth(node);
    return 0;
  }
  for (int32 i = node->childCount - 1; i >= 0; i--) {
    if (TestSubtree(node->children[i], predicate, depth + 1) == 1) return 1;
  }
  return 0;
}

// A model shared by several nodes gets f once for each of them, so f must bear being repeated on
// the same model.
template <class F>
void ForEachModel(vwNode* node, const F& f, int32 depth) {
  if (node->graphics) f(node->graphics);
  if (depth >= vwNODE_MAX_DEPTH) {
    vwClsReportDepth(node);
    return;
  }
  for (int32 i = 0; i < node->childCount; i++) ForEachModel(node->children[i], f, depth + 1);
}

// Deletes a copy that could not be completed, with the models it took.
vwNode* Abandon(vwNode* copy) {
  // The copy has no parent yet, so vwNodeDeleteTree accepts it. A child that is its own copy still
  // hangs under the source and therefore survives.
  if (copy) vwNodeDeleteTree(copy);
  return nullptr;
}

vwNodeStatus CopyGraphics(vwNode* source, vwNode* copy) {
  Model3D* model = source->graphics;
  if (!model) return vwSTATUS_OK;
  if (!g_copyModels || (g_onlyWhenNeeded && vModIsModelDynamic(model) == 0)) {
    return vwNodeSetGraphicsData(copy, model);
  }
  Model3D* duplicate = vModCopyModel(model, g_copyMode, g_onlyWhenNeeded);
  if (!duplicate) return vwSTATUS_FAILED;
  if (vwNodeSetGraphicsData(copy, duplicate) != vwSTATUS_OK) {
    // The duplicate hangs on no node, so deleting the copied tree would not reach it.
    vModFreeModel(duplicate);
    return vwSTATUS_FAILED;
  }
  return vwSTATUS_OK;
}

// Copies each child with vwNodeCopy and adds it with the class's add. A child without a copy
// fails the whole copy unless skipMissing.
bool CopyChildren(vwNode* source, vwNode* copy, vwNodeStatus (*add)(vwNode*, vwNode*), bool skipMissing) {
  // The source's child array may grow while we copy (a child that is its own copy gains the
  // copy as a parent, not a child, but a copy of the source's own ancestor could): walk a copy.
  const std::vector<vwNode*> children(source->children, source->children + source->childCount);
  for (vwNode* child : children) {
    vwNode* childCopy = vwNodeCopy(child);
    if (!childCopy) {
      // An object3d with a light among its children is copied without the light, since vwNodeCopy
      // gives null for lights.
      if (skipMissing) continue;
      return false;
    }
    if (add(copy, childCopy) != vwSTATUS_OK) {
      // A child that is its own copy belongs to the source tree and must stay. A real copy has no
      // parent at this point, so nothing else would delete it.
      if (childCopy != child) vwNodeDeleteTree(childCopy);
      return false;
    }
  }
  return true;
}

bool CopyHeaderOrReport(vwNode* source, vwNode* copy) {
  if (vwNodeCopyHeader(source, copy) == vwSTATUS_OK) return true;
  qERR(QERR_ERROR, "ERROR copying node base data.");
  qERR(QERR_ERROR, "  Source Node: (address =%x) (desc = %s)", Address(source), source->description);
  return false;
}

}  // namespace

vwNodeStatus vwNodeDeleteTree(vwNode* node) {
  if (!node) {
    vwClsNullNode();
    return vwSTATUS_FAILED;
  }
  // Deleting a node that is still linked would leave a parent with a pointer to freed memory, so
  // the caller has to detach it first.
  if (node->parentCount > 0) return vwSTATUS_FAILED;
  return DeleteTree(node, 0);
}

vwNode* vwNodeFindSubNode(vwNode* node, const char* text) {
  if (!node || !text) return nullptr;
  return FindSubNode(node, text, 0);
}

vwNode* vwNodeCopyWithGraphics(vwNode* node, int32 copyModels, int32 copyMode) {
  return vwNodeCopyWithGraphicsEx(node, copyModels, copyMode, 0);
}

vwNode* vwNodeCopyWithGraphicsEx(vwNode* node, int32 copyModels, int32 copyMode, int32 onlyWhenNeeded) {
  if (!node) {
    vwClsNullNode();
    return nullptr;
  }
  // Saved and put back, not reset to 0, so a call made while another copy is running leaves the
  // outer call's switches as they were. There is no return between the two steps.
  const int32 saved[3] = {g_copyModels, g_copyMode, g_onlyWhenNeeded};
  g_copyModels = copyModels;
  g_copyMode = copyMode;
  g_onlyWhenNeeded = onlyWhenNeeded;
  vwNode* copy = vwNodeCopy(node);
  g_copyModels = saved[0];
  g_copyMode = saved[1];
  g_onlyWhenNeeded = saved[2];
  return copy;
}

vwNode* vwNodeCopy(vwNode* node) {
  if (!node) return nullptr;
  // Comes before the class switch, so a light or sound with this flag can be part of a copied tree
  // although its class has no copy.
  if (node->flags & vwNF_COPY_SHARES_NODE) return node;
  if (g_copyDepth >= vwNODE_MAX_DEPTH) {
    vwClsReportDepth(node);
    return nullptr;
  }
  // The cases below end in break, not return, so the count goes down again on each path.
  g_copyDepth++;
  vwNode* copy = nullptr;
  switch (node->classType) {
    case vwCLASS_CAMERA:
      copy = vwCameraCopy(node);
      break;
    case vwCLASS_OBJECT3D:
      copy = vwObject3DCopy(node);
      break;
    case vwCLASS_LOD:
      copy = vwLODCopy(node);
      break;
    case vwCLASS_SEQUENCE:
      qERR(QERR_ERROR, "ERROR copying sequence node; Function not implemented yet.");
      break;
    case vwCLASS_ANIMATE:
      qERR(QERR_ERROR, "ERROR copying animate node; Function not implemented yet.");
      break;
    case vwCLASS_LIGHT:
      qERR(QERR_ERROR, "Can't copy light node; Function not yet implemented");
      break;
    case vwCLASS_SOUND:
      qERR(QERR_ERROR, "Can't copy sound node; Function not yet implemented");
      break;
    case vwCLASS_SWITCH:
      qERR(QERR_ERROR, "ERROR copying switch node; Function not implemented yet.");
      break;
    case vwCLASS_WORLD:
      qERR(QERR_ERROR, "ERROR cannot copy world class nodes.");
      break;
    default:
      qERR(QERR_ERROR, "ERROR Unrecognized node in copying process: %s", node->description);
      break;
  }
  g_copyDepth--;
  return copy;
}

// Runs step by step and stops at the first failure, which leaves a partly filled header. The class
// copies in this file then drop the whole copy with Abandon.
vwNodeStatus vwNodeCopyHeader(vwNode* source, vwNode* copy) {
  if (!source || !copy) return vwClsNullNode();
  auto fail = [&](const char* what) {
    qERR(QERR_ERROR, "ERROR copying node %s  Source Node: (address =%x) (desc = %s)", what, Address(source),
         source->description);
    return vwSTATUS_FAILED;
  };
  const uint32 f = source->flags;
  // Turns a flag bit into 0 or 1, the form in which the setters below are handed their switch.
  auto on = [&](uint32 bit) { return int32((f & bit) != 0); };
  if (vwNodeSetDescription(copy, source->description) != 0) return fail("while setting description field.");
  if (vwNodeSetActive(copy, on(vwNF_ACTIVE)) != 0) return fail("while setting active field.");
  if (vwNodeSetAltitudeSurface(copy, on(vwNF_ALTITUDE_SURFACE)) != 0) {
    return fail("while setting altitude surface field.");
  }
  if (vwNodeSetIntersectSurface(copy, on(vwNF_INTERSECT_SURFACE)) != 0) {
    return fail("while setting intersection field.");
  }
  if (vwNodeSetIntersectBBOX(copy, on(vwNF_INTERSECT_BBOX)) != 0)
    return fail("while setting intersect bbox field.");
  if (vwNodeSetProximity(copy, on(vwNF_PROXIMITY)) != 0) return fail("while setting proximity flag");
  if (vwNodeSetLandmark(copy, on(vwNF_LANDMARK)) != 0) return fail("while setting landmark flag");
  if (vwNodeSetCanModify(copy, on(vwNF_CAN_MODIFY)) != 0) return fail("while setting can_modify flag");
  if (vwNodeSetClipTo(copy, on(vwNF_CLIP_TO)) != 0) return fail("while setting clip_to flag");
  // The zone check has no setter of its own; a new node has it set.
  if (!(f & vwNF_DI_ZONE_CHECK)) copy->flags &= ~vwNF_DI_ZONE_CHECK;
  if (vwNodeSetOverwrite(copy, on(vwNF_OVERWRITE)) != 0) return fail("while setting overwrite flag");
  // Bits 28 to 30 (0x70000000) go over without a setter. They are merged in, so a bit the copy
  // already has stays set even when the source lacks it.
  copy->flags |= f & (7u << 28);
  copy->appMask = source->appMask;
  // From here the copy may hold a model, so a later failure has to undo it with the tree deletion.
  if (CopyGraphics(source, copy) != vwSTATUS_OK) {
    qERR(QERR_ERROR, "ERROR copying node graphics data.  Source Node: (address =%x) (desc = %s)",
         Address(source), source->description);
    return vwSTATUS_FAILED;
  }
  if (source->environmentData) {
    qERR(QERR_WARNING, "Source node (%s) has environment data.  Ignoring.", source->description);
  }
  if (vwNodeSetActionCallbackPriority(copy, source->actionPriority) != 0) {
    return fail("while setting action callback priority field.");
  }
  if (vwNodeSetActionCallback(copy, source->action) != 0) return fail("while setting action callback field");
  if (vwNodeSetZoneID(copy, source->zoneID) != 0) return fail("while setting zone ID.");
  return vwSTATUS_OK;
}

vwNode* vwCameraCopy(vwNode* node) {
  if (vwNodeCheckClass(node, vwCLASS_CAMERA) != vwSTATUS_OK) return nullptr;
  const auto* s = static_cast<const vwCameraData*>(node->classData);
  vwNode* copy = vwCameraNew();
  if (!copy) return nullptr;
  if (!CopyHeaderOrReport(node, copy)) return Abandon(copy);
  // vwCameraSetWorld reports a null world as an error, and a camera need not have one.
  if (s->world) vwCameraSetWorld(copy, s->world);
  if (s->window) vwCameraSetWindow(copy, s->window);
  float x, y, z;
  // The getter reads the matrix or the translate field, whichever is live in the source. A new
  // camera has no given matrix, so the setter fills its translate field.
  vwCameraGetTranslate(node, &x, &y, &z);
  vwCameraSetTranslate(copy, x, y, z);
  vwCameraGetRotate(node, &x, &y, &z);
  vwCameraSetRotate(copy, x, y, z);
  vwCameraSetNearFarClip(copy, s->nearClip, s->farClip);
  // Going through the setter derives lodFactor again for the copy.
  vwCameraSetLODMultiplier(copy, s->lodMultiplier);
  // The effective field of view: the copy sees what the source sees with its zoom at 1.
  vwCameraSetFOV(copy, s->effectiveFov[0], s->effectiveFov[1]);
  // Unlike an object3d, a camera with a child that cannot be copied fails as a whole.
  if (!CopyChildren(node, copy, vwCameraAddChild, false)) return Abandon(copy);
  return copy;
}

vwNode* vwObject3DCopy(vwNode* node) {
  if (vwNodeCheckClass(node, vwCLASS_OBJECT3D) != vwSTATUS_OK) return nullptr;
  const auto* s = static_cast<const vwObject3DData*>(node->classData);
  vwNode* copy = vwObject3DNew();
  if (!copy) return nullptr;
  if (!CopyHeaderOrReport(node, copy)) return Abandon(copy);
  vwObject3DSetOpacity(copy, s->opacity);
  // Set after the opacity itself, so that the source's own state has the last word.
  vwObject3DSetOpacityIsSet(copy, (s->flags & vwO3D_OPACITY_SET) ? 1 : 0);
  // For an identity source the transform stays as vwObject3DNew made it.
  if (!(s->flags & vwO3D_IDENTITY)) {
    if (s->flags & vwO3D_MATRIX_GIVEN) {
      vwObject3DSetMatrix(copy, &s->localMatrix);
    } else {
      const Matrix3x4& m = s->localMatrix;
      // The translation can be read straight from the matrix. Rotation and scale are multiplied
      // together in there, so they come from their own fields.
      vwObject3DSetTranslate(copy, m.m[9], m.m[10], m.m[11]);
      vwObject3DSetRotate(copy, s->rotate.x, s->rotate.y, s->rotate.z);
      vwObject3DSetScale(copy, s->scale.x, s->scale.y, s->scale.z);
    }
  }
  if (!CopyChildren(node, copy, vwObject3DAddChild, true)) return Abandon(copy);
  return copy;
}

vwNode* vwLODCopy(vwNode* node) {
  if (vwNodeCheckClass(node, vwCLASS_LOD) != vwSTATUS_OK) return nullptr;
  const auto* s = static_cast<const vwLODData*>(node->classData);
  vwNode* copy = vwLODNew();
  if (!copy) return nullptr;
  if (!CopyHeaderOrReport(node, copy)) return Abandon(copy);
  vwLODSetMode(copy, s->mode);
  auto* d = static_cast<vwLODData*>(copy->classData);
  // Written straight into the new record, so the squared distances equal the source's exactly
  // instead of passing through a root and a square.
  d->nearSquared = s->nearSquared;
  d->far = s->far;
  d->farSquared = s->farSquared;
  std::memcpy(d->scaleFadeDistance, s->scaleFadeDistance, sizeof d->scaleFadeDistance);
  std::memcpy(d->scaleFadeOn, s->scaleFadeOn, sizeof d->scaleFadeOn);
  std::memcpy(d->scaleFadeStart, s->scaleFadeStart, sizeof d->scaleFadeStart);
  std::memcpy(d->opacityFade, s->opacityFade, sizeof d->opacityFade);
  d->uniformScale = s->uniformScale;
  // The record keeps the square while the setter takes the distance: a stored 10000 is handed over
  // as about 100.
  vwLODSetFade(copy, s->fadeOn, qMthApproxSqrt(s->fadeDistanceSquared));
  if (!CopyChildren(node, copy, vwLODAddChild, false)) return Abandon(copy);
  return copy;
}

int32 vwNodeTestSubtree(vwNode* node, vwNodePredicate predicate) {
  if (!node || !predicate) return 0;
  return TestSubtree(node, predicate, 0);
}

int32 vwNodeIsFacade(vwNode* node) {
  const Model3D* m = node ? node->graphics : nullptr;
  return (m && m->drawType == VMOD_DRAW_FACADE && !(m->flags & VMOD_FLAG_FACADE_ALL_AXES)) ? 1 : 0;
}

void vwNodeSetMaterialsWritable(vwNode* node, int32 flag) {
  if (node)
    ForEachModel(
        node, [flag](Model3D* m) { vModSetMaterialsWritable(m, flag); }, 0);
}

void vwNodeReloadWritableTextures(vwNode* node) {
  if (!node) return;
  // The pixels are freed over the whole subtree first, so a single load pass serves all the models
  // instead of one pass per model.
  ForEachModel(
      node, [](Model3D* m) { vModFreeWritableTexturePixels(m); }, 0);
  qImgLoadTextures();
}

void vwNodeSetLighting(vwNode* node, int32 flag) {
  if (node)
    ForEachModel(
        node, [flag](Model3D* m) { vModSetLighting(m, flag); }, 0);
}
