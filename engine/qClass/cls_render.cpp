// The camera passes: camera update, zone filter, dynamic LOD, the front-to-back walk over the
// visible cells and the world's children, and the flushes that end a frame's drawing.
#include "qClass/cls_render.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "qClass/cls_di.h"
#include "qClass/cls_footprint.h"
#include "qClass/cls_internal.h"
#include "qClass/cls_light.h"
#include "qClass/cls_object3d.h"
#include "qClass/cls_seq.h"
#include "qClass/cls_window.h"
#include "qClass/cls_world.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_project.h"
#include "qRender/qrender.h"
#include "qRender/qrndr_scene.h"
#include "qSound/qsound.h"
#include "qVideo/qvideo.h"

namespace {

constexpr Vec3 kUnitScale = {1.0f, 1.0f, 1.0f};
constexpr Vec3 kZero = {0.0f, 0.0f, 0.0f};
// The far plane's bit in a frustum plane mask. A set bit means the plane still has to be tested,
// so a mask of 0 means that no plane is left to test.
constexpr int32 kFarPlane = 0x20;

struct Tint {
  float rgb[3];
  float factor;
};

// What the last measuring LOD (mode 1) found. The squared distance already includes the camera's
// lodFactor, so it compares directly with a node's nearSquared and farSquared.
struct LodRecord {
  Vec3 centre;
  float distanceSq;
};

// State shared by the whole recursive walk. The mask, opacity and tint stacks have fixed sizes and
// a top of -1 when empty. A method that pushes pops again before it returns, and a refused push
// must not be popped.
struct Traversal {
  vwCameraData* camera = nullptr;
  int32 masks[vwRENDER_PLANE_MASKS] = {};
  int32 maskTop = -1;  // -1 outside a pass
  // Set while the walk is below a node whose sphere or matrix was just recomputed, which makes
  // descendants recompute their own spheres. The method that raised it clears it.
  int32 transformChanged = 0;
  float opacity[vwRENDER_OPACITIES] = {};
  int32 opacityTop = -1;
  Tint tint[vwRENDER_TINTS] = {};
  int32 tintTop = -1;
  int32 overwrite = 0;
  LodRecord lod[vwRENDER_LOD_LEVELS] = {};
  int32 lodIndex = 0;
  // Set by a LOD with fadeOn while its children are drawn; drawModel copies the weight into each
  // model it draws.
  int32 morph = 0;
  float morphWeight = 0.0f;
  // Ring of the cell being drawn. Occlusion tests run only when it is above 0, so the first ring
  // is drawn without them.
  int32 ring = 0;
  int32 tooDeepReported = 0;
};

Traversal g_t;
// Position at the last listener update, from which the next update derives the velocity. It lies
// outside Traversal because it must survive from frame to frame.
Vec3 g_listenerLast = kZero;
float g_lodMultiplier = vwDYNAMIC_LOD_MAX;

void renderObject3D(vwNode* node, int32 siblings);

void reportTooDeep(const vwNode* node) {
  if (g_t.tooDeepReported) return;
  g_t.tooDeepReported = 1;
  qERR(QERR_WARNING, "Render nesting too deep at %s; deeper levels are not kept.", node->description);
}

// Outside a pass the top is -1 and slot 0 stands in, so a node rendered on its own still reads a
// valid entry.
int32 maskTop() { return g_t.masks[g_t.maskTop < 0 ? 0 : g_t.maskTop]; }
void setMaskTop(int32 mask) { g_t.masks[g_t.maskTop < 0 ? 0 : g_t.maskTop] = mask; }
// On false nothing was pushed: the caller skips the children and must not call popMask.
bool pushMask(const vwNode* node, int32 mask) {
  if (g_t.maskTop + 1 >= vwRENDER_PLANE_MASKS) {
    reportTooDeep(node);
    return false;
  }
  g_t.masks[++g_t.maskTop] = mask;
  return true;
}
void popMask() { --g_t.maskTop; }

// Sets the transform-changed flag when clear; true when this caller must clear it again.
bool raiseTransformChanged() {
  // A nested caller gets false, so leaving an inner node cannot clear a flag that an outer node
  // still needs for its remaining children.
  if (g_t.transformChanged) return false;
  g_t.transformChanged = 1;
  return true;
}

void refreshSphere(vwNode* node) {
  Vec3 corners[8];
  vwNodeGetTransformedCorners(node, corners);
  vwCornersToSphere(corners, &node->sphereCentre, &node->sphereRadius);
}

// The frustum test of a visible-so-far node: true when it is rejected. *mask becomes the planes
// the sphere straddles; a landmark ignores the far plane.
bool frustumRejects(const vwNode* node, int32* mask) {
  // The far bit is dropped before the test and again after it, because the test rewrites the mask
  // and the children inherit the result. A rejection by the far plane alone counts as visible.
  if (node->flags & vwNF_LANDMARK) *mask &= ~kFarPlane;
  int32 result = vModFrustumTestSphere(&node->sphereCentre, mask, node->sphereRadius);
  if ((node->flags & vwNF_LANDMARK) && result == kFarPlane) result = 0;
  if (node->flags & vwNF_LANDMARK) *mask &= ~kFarPlane;
  return result != 0;
}

void drawModel(vwNode* node, int32 mask) {
  // vModDrawModel is a replaceable hook; while it is null the walk still runs and marks nodes as
  // drawn, but no model is drawn.
  if (!node->graphics || !vModDrawModel) return;
  if (g_t.morph) {
    node->graphics->flags |= VMOD_FLAG_MORPH;
    node->graphics->morphWeight = g_t.morphWeight;
  }
  vModDrawModel(node, static_cast<u32>(mask));
}

void renderChildren(vwNode* node, int32 mask) {
  if (node->childCount == 0) return;
  // When the mask stack is full the children are left out, since they would have no entry of their
  // own to read.
  if (!pushMask(node, mask)) return;
  for (int32 i = 0; i < node->childCount; ++i) vwRenderNode(node->children[i], node->childCount);
  popMask();
}

// A level beyond the stack's capacity is applied but not stacked, so the pops stay paired.
bool pushOpacity(const vwNode* node, float value) {
  vModSetOpacity(value);
  if (g_t.opacityTop + 1 >= vwRENDER_OPACITIES) {
    reportTooDeep(node);
    return false;
  }
  g_t.opacity[++g_t.opacityTop] = value;
  return true;
}
// Must run even when the push was refused, because the value was applied all the same. It brings
// back the enclosing level's value, or 1 when there is none. A nested opacity is stored as given,
// not multiplied by the outer one.
void popOpacity(bool pushed) {
  if (pushed) --g_t.opacityTop;
  vModSetOpacity(g_t.opacityTop >= 0 ? g_t.opacity[g_t.opacityTop] : 1.0f);
}

// True only for the outermost overwrite node of a branch. Nested ones get false, so their
// endOverwrite leaves the mode on for the rest of the outer subtree.
bool beginOverwrite(const vwNode* node) {
  if (!(node->flags & vwNF_OVERWRITE) || g_t.overwrite) return false;
  g_t.overwrite = 1;
  vModSetOverwrite(1);
  return true;
}
void endOverwrite(bool began) {
  if (!began) return;
  g_t.overwrite = 0;
  vModSetOverwrite(0);
}

// Camera, sound, light and animate nodes: the common steps with a transform of the class's own.
void renderTransformNode(vwNode* node, int32 siblings) {
  if (!(node->flags & vwNF_ACTIVE)) return;
  node->flags &= ~vwNF_TRANSFORM_CHANGED;
  int32 mask = maskTop();
  const bool chain = (node->flags & vwNF_SINGLE_PARENT_CHAIN) != 0;
  bool clearTC = false;
  // A node whose ancestors all have single parents needs a test only if its parent straddles a
  // plane and it has siblings; an only child relies on the parent's result. A node reachable by
  // several paths is tested on every visit, because its sphere depends on the path.
  if ((mask != 0 && siblings > 1) || !chain) {
    if ((node->changedMask & vwCM_SPHERE) || g_t.transformChanged || !chain) {
      refreshSphere(node);
      // The dirty bit stays set for a node with several parents: the sphere stored now belongs to
      // this path and would be wrong for the next one.
      if (chain) node->changedMask &= ~vwCM_SPHERE;
      clearTC = raiseTransformChanged();
    }
    if (frustumRejects(node, &mask)) {
      if (clearTC) g_t.transformChanged = 0;
      return;
    }
  }
  node->flags |= vwNF_DRAWN;
  // Storage for an animate node's matrix level. The pushed level lives in the caller's memory, so
  // this must stay in scope until the qMthPop below.
  Matrix3x4 local;
  bool pushed = false;
  switch (node->classType) {
    case vwCLASS_CAMERA: {
      auto* c = static_cast<vwCameraData*>(node->classData);
      // The level is pushed onto the node's own matrix, so the multiply that follows also leaves
      // the node-to-world result in the class data. Sound and light do the same.
      pushed = qMthPushCopy(&c->worldMatrix);
      qMthMultiplyTRS(&c->rotate, &c->translate, &kUnitScale);
      break;
    }
    case vwCLASS_SOUND: {
      auto* s = static_cast<vwSoundData*>(node->classData);
      pushed = qMthPushCopy(&s->matrix);
      qMthMultiplyTRS(&kZero, &s->offset, &kUnitScale);
      break;
    }
    case vwCLASS_LIGHT: {
      auto* l = static_cast<vwLightData*>(node->classData);
      pushed = qMthPushCopy(&l->matrix);
      qMthMultiplyTRS(&l->orientation, &l->translate, &kUnitScale);
      break;
    }
    case vwCLASS_ANIMATE: {
      auto* a = static_cast<vwAnimateData*>(node->classData);
      // An animate node that is not playing pushes nothing, and its children are drawn with the
      // parent's matrix.
      if (a->flags & vwANIM_PLAYING) {
        pushed = qMthPushCopy(&local);
        qMthMultiply(&a->matrix, 1);
      }
      break;
    }
    default:
      break;
  }
  // At most one of ownTC and clearTC is true, since the second raise returns false while the flag
  // is already up.
  const bool ownTC = pushed && raiseTransformChanged();
  drawModel(node, mask);
  renderChildren(node, mask);
  if (pushed) qMthPop();
  if (ownTC) g_t.transformChanged = 0;
  if (clearTC) g_t.transformChanged = 0;
}

// Sequence and switch nodes: tested only among siblings, no model, a choice of children.
void renderSelector(vwNode* node, int32 siblings) {
  if (!(node->flags & vwNF_ACTIVE)) return;
  auto* seq = node->classType == vwCLASS_SEQUENCE ? static_cast<vwSequenceData*>(node->classData) : nullptr;
  if (seq && !seq->active) return;
  node->flags &= ~vwNF_TRANSFORM_CHANGED;
  int32 mask = maskTop();
  bool clearTC = false;
  if (mask != 0 && siblings > 1) {
    if ((node->changedMask & vwCM_SPHERE) || g_t.transformChanged) {
      refreshSphere(node);
      clearTC = raiseTransformChanged();
    }
    node->changedMask &= ~vwCM_SPHERE;
    if (frustumRejects(node, &mask)) {
      if (clearTC) g_t.transformChanged = 0;
      return;
    }
  }
  node->flags |= vwNF_DRAWN;
  if (pushMask(node, mask)) {
    if (seq) {
      vwNode* child = vwSequenceGetCurrentChild(node);
      // The child is given the full child count, not 1, so it is still tested against the frustum:
      // this node's sphere does not stand for the selected child alone.
      if (child) vwRenderNode(child, node->childCount);
    } else {
      for (int32 i = 0; i < node->childCount; ++i) {
        if (vwSwitchIsChildSelected(node, i)) vwRenderNode(node->children[i], node->childCount);
      }
    }
    popMask();
  }
  if (clearTC) g_t.transformChanged = 0;
}

// Draws the children when the distance lies in the node's range, near limit included and far limit
// excluded. Mode 1 measures its own distance and stores it in the current record. Mode 0 reuses
// that record: the last one measured at this nesting level, or the copy handed down by the
// enclosing LOD. Scale fade, opacity fade and morph weight are all derived from the same distance.
void renderLOD(vwNode* node, int32 siblings) {
  if (!(node->flags & vwNF_ACTIVE)) return;
  node->flags &= ~vwNF_TRANSFORM_CHANGED;
  const auto* lod = static_cast<const vwLODData*>(node->classData);
  LodRecord& record = g_t.lod[g_t.lodIndex];
  float d2 = record.distanceSq;
  // Mode 0 can decide before any sphere work, because its distance is already known.
  if (lod->mode == 0 && !(lod->nearSquared <= d2 && d2 < lod->farSquared)) return;

  const bool chain = (node->flags & vwNF_SINGLE_PARENT_CHAIN) != 0;
  bool clearTC = false;
  if ((node->changedMask & vwCM_SPHERE) || g_t.transformChanged || !chain) {
    refreshSphere(node);
    if (chain) node->changedMask &= ~vwCM_SPHERE;
    clearTC = raiseTransformChanged();
  }
  if (lod->mode == 1) {
    record.centre = node->sphereCentre;
    // lodFactor scales the squared distance. With a factor of 4 a node 10 units away gives 100 * 4
    // = 400 and is treated as if it were 20 away.
    d2 = qMthDistanceSq(&g_t.camera->worldPosition, &record.centre) * g_t.camera->lodFactor;
    record.distanceSq = d2;
    if (!(lod->nearSquared <= d2 && d2 < lod->farSquared)) {
      if (clearTC) g_t.transformChanged = 0;
      return;
    }
  }
  const float far = lod->far;
  float d = qMthApproxSqrt(d2);
  // The root is approximate and may land slightly beyond far. Clamping keeps the far opacity from
  // going below 0, and a fade length of 0 never reaches its division.
  if (d > far) d = far;

  float scale[3] = {1.0f, 1.0f, 1.0f};
  bool scaled = false;
  for (int32 axis = 0; axis < (lod->uniformScale ? 1 : 3); ++axis) {
    if (!(lod->scaleFadeOn[axis] > 0.01f)) continue;
    scaled = true;
    const float k = lod->scaleFadeDistance[axis];
    // Runs from 1 at far - k to scaleFadeStart at far. With far 100, k 20, start 0.5 and d 90: 1 -
    // (-10 * -0.5) / 20 = 0.75.
    if (d > far - k) scale[axis] = 1.0f - (far - k - d) * (lod->scaleFadeStart[axis] - 1.0f) / k;
  }
  if (lod->uniformScale) scale[1] = scale[2] = scale[0];

  float opacity = 1.0f;
  bool faded = false;
  // Entry 3 switches the far fade on and entry 2 is its length; entries 1 and 0 do the same for
  // the near fade. With far 100, length 20 and d 95 the opacity is 5 / 20 = 0.25.
  if (lod->opacityFade[3] > 0.01f) {
    const float k2 = lod->opacityFade[2];
    if (far - k2 < d) {
      opacity = (far - d) / k2;
      faded = true;
    }
  }
  if (lod->opacityFade[1] > 0.01f) {
    const float k3 = lod->opacityFade[0];
    const float n = qMthApproxSqrt(lod->nearSquared);
    // Keeps the near opacity at 0 or above when the approximate roots disagree, and with a fade
    // length of 0 the test below fails before the division.
    if (d < n) d = n;
    if (n + k3 > d) {
      const float nearOpacity = (d - n) / k3;
      // The fades do not multiply; the lower opacity wins. With near 10, length 5 and d 12 the
      // near fade gives 0.4, which replaces a far value of 1 but not one of 0.25.
      if (nearOpacity < opacity) {
        opacity = nearOpacity;
        faded = true;
      }
    }
  }

  int32 mask = maskTop();
  if (mask != 0 && siblings > 1 && frustumRejects(node, &mask)) {
    if (clearTC) g_t.transformChanged = 0;
    return;
  }
  node->flags |= vwNF_DRAWN;
  const bool maskPushed = pushMask(node, mask);
  if (lod->fadeOn) {
    // The weight is linear in squared distance, from 0 at f up to 1 at farSquared. With farSquared
    // 10000 and fadeDistanceSquared 1900, f is 8100, and d2 = 9050 gives 950 / 1900 = 0.5.
    const float f = lod->farSquared - lod->fadeDistanceSquared;
    g_t.morph = 1;
    g_t.morphWeight = f < d2 ? (d2 - f) / (lod->farSquared - f) : 0.0f;
  }
  if (maskPushed && node->childCount > 0) {
    if (g_t.lodIndex + 1 >= vwRENDER_LOD_LEVELS) {
      reportTooDeep(node);
    } else {
      ++g_t.lodIndex;
      // Children work on a copy one level down: a nested mode 0 LOD reads this distance, and a
      // nested mode 1 LOD overwrites the copy without disturbing this node's siblings.
      g_t.lod[g_t.lodIndex] = record;
      Matrix3x4 level;
      const bool scalePushed = scaled && qMthPushCopy(&level);
      // Scaled only when the push succeeded; otherwise the parent's own level would be scaled and
      // stay so.
      if (scalePushed) qMthScale(scale[0], scale[1], scale[2]);
      const bool opacityPushed = faded && pushOpacity(node, opacity);
      const bool over = beginOverwrite(node);
      for (int32 i = 0; i < node->childCount; ++i) vwRenderNode(node->children[i], node->childCount);
      endOverwrite(over);
      if (faded) popOpacity(opacityPushed);
      if (scalePushed) qMthPop();
      --g_t.lodIndex;
    }
  }
  if (maskPushed) popMask();
  g_t.morph = 0;
  if (clearTC) g_t.transformChanged = 0;
}

// Tests the node, then sets up mirror, matrix, overwrite, opacity and tint for its model and
// children, and undoes each at the end. Once the mirror is switched there must be no early return,
// or that state would leak into the nodes drawn next.
void renderObject3D(vwNode* node, int32 siblings) {
  if (!(node->flags & vwNF_ACTIVE)) return;
  node->flags &= ~vwNF_TRANSFORM_CHANGED;
  auto* o = static_cast<vwObject3DData*>(node->classData);
  const bool chain = (node->flags & vwNF_SINGLE_PARENT_CHAIN) != 0;
  const int32 hse = vwCameraGetObjectHSETest() && g_t.ring > 0;
  int32 mask = maskTop();
  bool clearTC = false;
  // The occlusion test also needs a current sphere, so hse leads here even when no frustum plane
  // is left to test.
  if (((mask != 0 || hse) && siblings > 1) || !chain) {
    if ((node->changedMask & vwCM_SPHERE) || g_t.transformChanged || !chain) {
      // Without a valid bounding box no sphere can be built, so the node and its subtree are left
      // out. Nothing has been raised or pushed yet, so nothing needs undoing.
      if (!(node->flags & vwNF_BBOX_VALID)) return;
      refreshSphere(node);
      if (chain) node->changedMask &= ~vwCM_SPHERE;
      clearTC = raiseTransformChanged();
    }
    if (frustumRejects(node, &mask)) {
      if (clearTC) g_t.transformChanged = 0;
      return;
    }
  }

  const bool mirrorOff = vModGetMapMirror() && node == vwCameraGetMapExemptNode();
  if (mirrorOff) vModSetMapMirror(0);

  bool pushed = false;
  bool ownTC = false;
  if (!(o->flags & vwO3D_IDENTITY)) {
    // Rebuilds the matrix when there are several parents or the cache is stale; otherwise the
    // cached matrix is pushed as it is. This branch does not look at transformChanged, so whoever
    // moves an ancestor must have set vwO3D_WORLD_STALE. The bit is cleared only for a
    // single-parent chain, where the result also holds for the next visit.
    if (!chain || (o->flags & vwO3D_WORLD_STALE)) {
      pushed = qMthPushCopy(&o->worldMatrix);
      qMthMultiply(&o->localMatrix, 1);
      ownTC = raiseTransformChanged();
      if (chain) o->flags &= ~vwO3D_WORLD_STALE;
    } else {
      pushed = qMthPush(&o->worldMatrix);
    }
  }
  const bool over = beginOverwrite(node);
  const bool opacity = (o->flags & vwO3D_OPACITY_SET) != 0;
  const bool opacityPushed = opacity && pushOpacity(node, o->opacity);
  const bool tint = (o->flags & vwO3D_TINT_ON) != 0;
  bool tintPushed = false;
  if (tint) {
    if (g_t.tintTop + 1 < vwRENDER_TINTS) {
      Tint& t = g_t.tint[++g_t.tintTop];
      std::memcpy(t.rgb, o->tintColor, sizeof t.rgb);
      t.factor = o->tintFactor;
      tintPushed = true;
    } else {
      reportTooDeep(node);
    }
    // Applied even when the tint stack is full; tintPushed then keeps the restore below from
    // popping a level that belongs to an ancestor.
    vModSetTint(o->tintColor, o->tintFactor);
  }

  // Nothing inside an overwrite subtree is dropped as covered, which is why beginOverwrite has to
  // run first. A covered node skips its model and children but still goes through the restores
  // below.
  const bool covered = hse && siblings > 1 && !g_t.overwrite &&
                       vModOcclusionTestSphere(&node->sphereCentre, node->sphereRadius) == 0;
  if (!covered) {
    node->flags |= vwNF_DRAWN;
    drawModel(node, mask);
    if (node->childCount > 0 && pushMask(node, mask)) {
      for (int32 i = 0; i < node->childCount; ++i) {
        vwNode* child = node->children[i];
        // Shortcut past vwRenderNode for the common child class. It repeats that method's zone and
        // class data checks, so a new check there is needed here too.
        if (child->classType == vwCLASS_OBJECT3D && child->classData) {
          if (vModZoneFilterAccepts(child->zoneID)) renderObject3D(child, node->childCount);
        } else {
          vwRenderNode(child, node->childCount);
        }
      }
      popMask();
    }
  }

  // Goes back to the nearest enclosing tint, or switches tinting off when no stacked level is
  // left.
  if (tint) {
    if (tintPushed) --g_t.tintTop;
    if (g_t.tintTop >= 0) {
      vModSetTint(g_t.tint[g_t.tintTop].rgb, g_t.tint[g_t.tintTop].factor);
    } else {
      vModSetTint(nullptr, 0.0f);
    }
  }
  if (opacity) popOpacity(opacityPushed);
  endOverwrite(over);
  if (pushed) qMthPop();
  if (ownTC) g_t.transformChanged = 0;
  if (mirrorOff) vModSetMapMirror(1);
  if (clearTC) g_t.transformChanged = 0;
}

vwWindowData* windowOf(const vwCameraData* camera) {
  vwNode* w = camera->window;
  if (!w || w->classType != vwCLASS_WINDOW) return nullptr;
  return static_cast<vwWindowData*>(w->classData);
}

// Moves the multiplier one step per pass: down when the frame took longer than the target, up
// otherwise, an exact match included. It stays between the two limits; while dynamic LOD is off it
// is neither changed nor applied.
void stepDynamicLOD(vwNode* camera) {
  int32 on = 0;
  float target = 0.0f;
  vwCameraGetDynamicLOD(&on, &target);
  if (!on) return;
  g_lodMultiplier += vwClsFrameTime() > target ? -vwDYNAMIC_LOD_STEP : vwDYNAMIC_LOD_STEP;
  if (g_lodMultiplier > vwDYNAMIC_LOD_MAX) g_lodMultiplier = vwDYNAMIC_LOD_MAX;
  if (g_lodMultiplier < vwDYNAMIC_LOD_MIN) g_lodMultiplier = vwDYNAMIC_LOD_MIN;
  vwCameraSetLODMultiplier(camera, g_lodMultiplier);
}

// Picks the zones that vwRenderNode accepts in this pass. A camera with zonesOn uses its own set;
// otherwise the ground below the camera decides. Needs worldPosition, so it runs after beginPass.
void chooseZoneFilter(vwCameraData* camera) {
  if (!vModGetZoneChecking()) return;
  vModZoneSet* filter = vModGetZoneFilter();
  if (camera->zonesOn) {
    *filter = camera->zones;
    return;
  }
  vClsDIResult probe;
  probe.count = 0;
  // Checking is off during the probe so that the filter left from an earlier pass cannot hide the
  // ground being looked for.
  vModSetZoneChecking(0);
  if (camera->world) vClsDIAltitudeBelow(camera->world, &camera->worldPosition, &probe);
  vModSetZoneChecking(1);
  if (probe.count == 0) {
    vModZoneSetClear(&camera->zones);
    *filter = camera->zones;
  } else if (probe.hits[0].zones.count > 0) {
    camera->zones = probe.hits[0].zones;
    *filter = camera->zones;
  }
}

// Steps 1-5 shared by both passes; false when the camera cannot be drawn.
bool beginPass(vwNode* camera, Matrix3x4* level) {
  // Checked before anything is pushed, so after false the caller must call neither qMthPop nor
  // endPass.
  if (vwNodeCheckClass(camera, vwCLASS_CAMERA) != vwSTATUS_OK) return false;
  auto* data = static_cast<vwCameraData*>(camera->classData);
  // The level lives in the caller's frame. The caller pops it after the walk, before endPass;
  // endPass does not.
  qMthPush(level);
  g_t.camera = data;
  g_t.maskTop = 0;
  g_t.masks[0] = vwPLANE_MASK_ALL;
  g_t.tooDeepReported = 0;
  stepDynamicLOD(camera);
  if (data->world) vwWorldApplyLights(data->world);
  // Must come before the horizons are placed, since they are moved to the worldPosition computed
  // here.
  vwCameraUpdate(camera);
  vwCameraPlaceHorizons();
  vModSetCamera(data);
  if (data->world) {
    vwWorldUpdateLights(data->world);
    vwWorldUpdateSounds(data->world);
  }
  g_t.lodIndex = 0;
  g_t.ring = 0;
  return true;
}

// Puts the mask stack back to its resting state: top at -1 and all planes in slot 0, which is what
// maskTop reads between passes.
void endPass() {
  g_t.masks[0] = vwPLANE_MASK_ALL;
  g_t.maskTop = -1;
  g_t.transformChanged = 0;
  g_t.morph = 0;
}

}  // namespace

vwNodeStatus vwCameraUpdate(vwNode* camera) {
  const vwNodeStatus status = vwNodeCheckClass(camera, vwCLASS_CAMERA);
  if (status != vwSTATUS_OK) return status;
  return vwCameraUpdateView(camera, nullptr);
}

// Recomputes what follows from the camera's place in the tree: world matrix, angles, listener,
// frustum planes and far corners. The offset is added to the finished matrix, so it is along world
// axes. It overwrites the current top matrix and leaves identity there, so callers need a level of
// their own.
vwNodeStatus vwCameraUpdateView(vwNode* camera, const Vec3* offset) {
  const vwNodeStatus status = vwNodeCheckClass(camera, vwCLASS_CAMERA);
  if (status != vwSTATUS_OK) return status;
  auto* c = static_cast<vwCameraData*>(camera->classData);
  qMthLoadIdentity();
  vwNodeBuildNodeToAncestorMatrix(camera, 1);
  Matrix3x4* top = qMthGetTop();
  if (offset) {
    top->m[9] += offset->x;
    top->m[10] += offset->y;
    top->m[11] += offset->z;
  }
  c->worldPosition = {top->m[9], top->m[10], top->m[11]};
  // The camera looks along its own negative z axis, so the direction is the negated third row. The
  // far corners below use -farClip for the same reason.
  c->viewDirection = {-top->m[6], -top->m[7], -top->m[8]};
  c->worldMatrix = *top;
  qMthMatrixToEuler(&c->worldMatrix, &c->worldAngles);
  qMthLoadIdentity();
  qMthSetCamera(&c->worldMatrix);

  if (c->flags & vwCAM_LISTENER) {
    Vec3 velocity = kZero;
    const float dt = vwClsFrameTime();
    // With a frame time of 0 the velocity stays zero instead of dividing by it.
    if (dt != 0.0f) {
      velocity = {(c->worldPosition.x - g_listenerLast.x) / dt, (c->worldPosition.y - g_listenerLast.y) / dt,
                  (c->worldPosition.z - g_listenerLast.z) / dt};
      const float speed =
          std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
      // A jump (a cut or a teleport) would give a Doppler shift beyond any real motion.
      if (!(speed < qSndGetSpeedOfSound())) velocity = kZero;
    }
    g_listenerLast = c->worldPosition;
    qSnd3DSetListener(&c->worldMatrix, &velocity);
  }

  // The planes are rebuilt only when marked dirty, but transformed on each update because the
  // camera may have moved.
  if (c->planesDirty) {
    c->planesDirty = 0;
    vModBuildFrustumPlanes(c);
  }
  vModTransformFrustumPlanes(c);

  if (c->frustumDirty) {
    c->frustumDirty = 0;
    c->eye = kZero;
    // Half the width of the view at the far plane. A field of view of 90 degrees with farClip 1000
    // gives tan(45) * 1000 = 1000.
    const float tx = std::tan(c->effectiveFov[0] * 0.5f) * c->farClip;
    const float ty = std::tan(c->effectiveFov[1] * 0.5f) * c->farClip;
    c->farCorners[0] = {tx, -ty, -c->farClip};
    c->farCorners[1] = {-tx, -ty, -c->farClip};
    c->farCorners[2] = {tx, ty, -c->farClip};
    c->farCorners[3] = {-tx, ty, -c->farClip};
  }
  qMthVecAddScaled(&c->worldPosition, &c->viewDirection, c->nearClip, &c->nearPoint);
  qMthVecAddScaled(&c->worldPosition, &c->viewDirection, c->farClip, &c->farPoint);
  return vwSTATUS_OK;
}

void vwCameraPlaceHorizons() {
  vwCameraData* c = g_t.camera;
  if (!c) return;
  const Vec3 p = c->worldPosition;
  if (c->horizon) vwObject3DSetTranslate(c->horizon, p.x, p.y, p.z);
  if (c->horizonXZ) {
    // Follows the camera in x and z but keeps its own height, so the current y is read back first.
    float x = 0.0f, y = 0.0f, z = 0.0f;
    vwObject3DGetTranslate(c->horizonXZ, &x, &y, &z);
    vwObject3DSetTranslate(c->horizonXZ, p.x, y, p.z);
  }
  if (c->horizon || c->horizonXZ) vwListUpdateNodes();
}

// Entry point for a node of any class. siblings is the size of the list the node was drawn from; 1
// lets a node skip its own frustum test in favour of its parent's. A class not handled here is
// reported and its whole subtree left out.
void vwRenderNode(vwNode* node, int32 siblings) {
  if (!node || !vModZoneFilterAccepts(node->zoneID)) return;
  if (!node->classData) return;
  switch (node->classType) {
    case vwCLASS_CAMERA:
    case vwCLASS_SOUND:
    case vwCLASS_LIGHT:
    case vwCLASS_ANIMATE:
      renderTransformNode(node, siblings);
      break;
    case vwCLASS_OBJECT3D:
      renderObject3D(node, siblings);
      break;
    case vwCLASS_LOD:
      renderLOD(node, siblings);
      break;
    case vwCLASS_SEQUENCE:
    case vwCLASS_SWITCH:
      renderSelector(node, siblings);
      break;
    default:
      std::fprintf(stderr, "Unrecognized node rendering type: %s\n", node->description);
      break;
  }
}

// Draws the tiled cells ring by ring, adjusting camera, lights, fog and plane mask for each cell,
// then puts the shared settings back. A non-zero tiler status is returned before anything is drawn
// or changed.
int32 vwCameraRenderCells(vwNode* world, vwNode* camera, vwCameraData* data) {
  auto* w = static_cast<vwWorldData*>(world->classData);
  const int32 status =
      w->virtualPartition ? vwCameraTileCellsVirtual(world, w, data) : vwCameraTileCells(world, w, data);
  if (status != 0) return status;
  const int32 fogOn = vModGetFogOn();
  const float fogStart = vModGetFogNear();
  const vwTilerRing* rings = vwCameraGetTilerRings();
  bool displaced = false;
  for (int32 r = 0; r < vwTILER_RINGS; ++r) {
    g_t.ring = r;
    for (int32 k = 0; k < rings[r].count; ++k) {
      const vwTilerCell& rec = rings[r].cells[k];
      if (rec.isVirtual) {
        // A virtual cell repeats a stored cell at another place. The camera is moved the opposite
        // way instead of the cell: with offsetX 1000 it shifts by -1000, and the stored nodes
        // appear 1000 further along x.
        const Vec3 offset = {-rec.offsetX, 0.0f, -rec.offsetZ};
        vwCameraUpdateView(camera, &offset);
        displaced = true;
      } else if (displaced) {
        vwCameraUpdate(camera);
        displaced = false;
      }
      vwAreaPartition* cell = vwWorldGetCell(world, rec.column, rec.row);
      if (!cell) continue;
      if (vwCameraGetObjectHSETest() && g_t.ring > 0 &&
          vModOcclusionTestSphere(&cell->sphereCentre, cell->sphereRadius) == 0) {
        continue;
      }
      for (int32 i = 0; i < w->lightCount; ++i) {
        vwLightData* light = w->lightData[i];
        if (!light || !w->lights[i] || !(w->lights[i]->flags & vwNF_ACTIVE)) continue;
        if (light->pointSource == 0 || light->rangeLimited == 0) {
          light->affectsModels = 1;
        } else {
          // The light counts when its range and the cell's sphere overlap. With range2 30 and
          // radius 50 the reach is 80: a distance of 70 passes (6400 > 4900), 90 does not (6400 <
          // 8100).
          const float reach = light->range2 + cell->sphereRadius;
          light->affectsModels =
              reach * reach > qMthDistanceSq(&light->worldPositionCopy, &cell->sphereCentre);
        }
      }
      if (fogOn) {
        // Despite its name this is the distance to the far side of the cell, with a tenth of the
        // radius as margin. Radius 50 at distance 100 gives 155: fog is on if it starts at 150 and
        // off if it starts at 200.
        const float near =
            cell->sphereRadius * 1.1f + qMthDistance(&data->worldPosition, &cell->sphereCentre);
        vModSetFogOn(near >= fogStart ? 1 : 0);
      }
      // Replaces the bottom entry with the tiler's mask for this cell, so nodes test only the
      // planes the tiler left open.
      setMaskTop(rec.planeMask);
      for (int32 i = 0; i < cell->nodeCount; ++i) {
        vwNode* node = cell->nodes[i];
        if (rec.isVirtual && !std::strstr(node->description, "VAP_statics")) continue;
        vwRenderNode(node, cell->nodeCount);
      }
    }
  }
  g_t.ring = vwRENDER_RING_DONE;
  if (displaced) vwCameraUpdate(camera);
  // The world's own children are drawn next and belong to no cell, so the per-cell light and fog
  // choices must not carry over to them.
  for (int32 i = 0; i < w->lightCount; ++i) {
    if (w->lightData[i]) w->lightData[i]->affectsModels = 1;
  }
  if (fogOn) vModSetFogOn(1);
  return 0;
}

void vwCameraRenderWorldChildren(vwNode* world) {
  setMaskTop(vwPLANE_MASK_ALL);
  // They have no parent sphere to rely on, so a sibling count of 2 is passed to force the frustum
  // test even for a single child.
  for (int32 i = 0; i < world->childCount; ++i) vwRenderNode(world->children[i], 2);
}

void vwCameraRenderScene(vwNode* world, vwNode* camera, vwCameraData* data) {
  if (!world || world->classType != vwCLASS_WORLD || !world->classData) return;
  // The status is not used: the world's children are drawn even when tiling the cells failed.
  vwCameraRenderCells(world, camera, data);
  vwCameraRenderWorldChildren(world);
}

int32 vwCameraRenderSoftware(vwNode* camera, int32) {
  // Read before the walk, so that the cull after it starts at the points this pass adds.
  const int32 first = qRndrGetPointCount();
  Matrix3x4 level;
  if (!beginPass(camera, &level)) return 0;
  vwCameraData* data = g_t.camera;
  if (vwListCount(vwLIST_CAMERAS) > 1) {
    qRndrClearScreenMasks();
    if (vwWindowData* win = windowOf(data); win && (win->polygonCount & vwWINDOW_CLEAR_ON)) {
      // The count shares its word with flag bits, so it is masked out and then also limited to the
      // size of the array.
      const uint32 polygons = win->polygonCount & vwWINDOW_COUNT_MASK;
      for (uint32 p = 0; p < polygons && p < vwWINDOW_CLEAR_POLYGONS; ++p) {
        const vwClearPolygon& poly = win->clearPolygons[p];
        if (!(poly.vertexCount & vwWINDOW_VERTEX_ADDED)) continue;
        qRndrVertex points[vwWINDOW_CLEAR_VERTICES];
        const uint32 n = poly.vertexCount & vwWINDOW_COUNT_MASK;
        const int32 count =
            n < uint32{vwWINDOW_CLEAR_VERTICES} ? static_cast<int32>(n) : int32{vwWINDOW_CLEAR_VERTICES};
        for (int32 v = 0; v < count; ++v) {
          points[v] = {poly.vertices[v].x, poly.vertices[v].y, poly.vertices[v].z};
        }
        qRndrAddScreenMask(points, count);
      }
    }
  }
  qRndrResetSpanBuffer();
  chooseZoneFilter(data);
  vwCameraRenderScene(data->world, camera, data);
  qMthPop();
  endPass();
  qRndrFlushTransparent();
  qRndrFlushOverwrite();
  qRndrCullPoints(first);
  qRndrDrawLensFlares();
  // Flushed a second time for transparent primitives queued while the flares were drawn; the
  // screen tint comes last so that it covers them too.
  qRndrFlushTransparent();
  qRndrApplyScreenTint();
  return 0;
}

int32 vwCameraRenderHardware(vwNode* camera, int32) {
  const int32 first = qRndrGetPointCount();
  Matrix3x4 level;
  if (!beginPass(camera, &level)) return 0;
  vwCameraData* data = g_t.camera;
  chooseZoneFilter(data);
  qVidBeginScene();
  vwCameraRenderScene(data->world, camera, data);
  qMthPop();
  endPass();
  qVidPrimOps& ops = qVidOps.prim;
  if (ops.flushTransparent) ops.flushTransparent();
  if (ops.flushTransparent) ops.flushTransparent();
  if (ops.flushOverwrite) ops.flushOverwrite();
  const int32 flares = qRndrCollectFlarePoints(first);
  for (int32 i = 0; i < flares; ++i) {
    Vec3 position;
    qRndrUnprojectFlarePoint(i, &position);
    vClsDISetExcludeFlags(vwDI_EXCLUDE_GAME);
    vClsDISetFirstHitOnly(1);
    vClsDIResult hits;
    hits.count = 0;
    const Vec3& from = data->worldPosition;
    // With no world to test against, the line counts as unobstructed and the flare is drawn.
    const int32 none = data->world ? vClsDILine(data->world, &hits, from.x, from.y, from.z, position.x,
                                                position.y, position.z)
                                   : 1;
    // Switched off again at once, because the setting outlives this query and would cut later ones
    // short.
    vClsDISetFirstHitOnly(0);
    if (none != 0 || hits.count == 0) qRndrDrawLensFlare(i);
  }
  if (ops.flushTransparent) ops.flushTransparent();
  if (ops.flushOverwrite) ops.flushOverwrite();
  if (ops.flushClearRects) ops.flushClearRects();
  qVidEndScene();
  if (vwListCount(vwLIST_CAMERAS) > 1) {
    if (vwWindowData* win = windowOf(data); win && (win->polygonCount & vwWINDOW_CLEAR_ON)) {
      const uint32 polygons = win->polygonCount & vwWINDOW_COUNT_MASK;
      for (uint32 p = 0; p < polygons && p < vwWINDOW_CLEAR_POLYGONS; ++p) {
        const vwClearPolygon& poly = win->clearPolygons[p];
        if (!(poly.vertexCount & vwWINDOW_VERTEX_ADDED)) continue;
        const uint32 n = poly.vertexCount & vwWINDOW_COUNT_MASK;
        // Vertex 0 seeds the bounds, so a polygon without vertices has to be skipped.
        if (n == 0) continue;
        float x0 = poly.vertices[0].x, x1 = x0, y0 = poly.vertices[0].y, y1 = y0;
        for (uint32 v = 1; v < n && v < vwWINDOW_CLEAR_VERTICES; ++v) {
          x0 = std::fmin(x0, poly.vertices[v].x);
          x1 = std::fmax(x1, poly.vertices[v].x);
          y0 = std::fmin(y0, poly.vertices[v].y);
          y1 = std::fmax(y1, poly.vertices[v].y);
        }
        // Depth is cleared over the polygon's bounding box, not its shape: (10,20), (110,20),
        // (60,90) clears from 10,20 to 110,90. The software pass masks the polygon itself before
        // drawing.
        const RECT rect = {static_cast<int32>(x0), static_cast<int32>(y0), static_cast<int32>(x1),
                           static_cast<int32>(y1)};
        qVidClearDepthRect(&rect);
      }
    }
  }
  return 0;
}

int32 vwCameraRenderUsesHardware() { return qVidHardware != 0; }

float vwCameraGetDynamicLODMultiplier() { return g_lodMultiplier; }
Vec3 vwCameraGetListenerLastPosition() { return g_listenerLast; }
// 0 between passes, 1 at the start of a pass, and one more for each nested level.
int32 vwRenderPlaneMaskDepth() { return g_t.maskTop + 1; }
int32 vwRenderPlaneMaskTop() { return g_t.masks[g_t.maskTop < 0 ? 0 : g_t.maskTop]; }

// Not for use during a pass: it empties the stacks, and the pops still to come would run below
// their start.
void vwCameraResetRenderState() {
  g_t = Traversal{};
  g_listenerLast = kZero;
  g_lodMultiplier = vwDYNAMIC_LOD_MAX;
}
