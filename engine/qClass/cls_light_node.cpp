// Light nodes: construction, the light's parameters, and the per-camera update of its world and
// view position and direction.

#include <cstdlib>

#include "qClass/cls_internal.h"
#include "qClass/cls_light.h"
#include "qClass/cls_light_int.h"
#include "qClass/cls_list.h"
#include "qRender/qrender.h"

namespace {

// Builds light nodes, stores their parameters and works out where each light is and points for the
// current camera. The setters and getters reach the light through Data, which returns null and the
// status to pass on when the node fails the class check. Setters raise the changed mark and
// vwLightUpdate clears it after recomputing the world and view values. The update does not test
// the mark, so a moving camera gets fresh view values even from an untouched light.
vwLightData* Data(vwNode* light, vwNodeStatus* st) {
  *st = vwNodeCheckClass(light, vwCLASS_LIGHT);
  return *st == vwSTATUS_OK ? static_cast<vwLightData*>(light->classData) : nullptr;
}

// Has to run after either range changes, and needs range1 and range2 to differ or the division is
// by zero. Ranges 32 and 64 give 4096 and 1/32 = 0.03125.
void SetRangeTerms(vwLightData* l) {
  l->range2Squared = l->range2 * l->range2;
  l->inverseRangeSpan = 1.0f / (l->range2 - l->range1);
}

}  // namespace

// The box is fixed and does not follow the light's ranges; vwLightSetRanges leaves it alone.
void vwClsSetPlaceholderBox(vwNode* node) {
  node->bbox.a = Vec3{1.0f, 1.0f, -2.0f};
  node->bbox.b = Vec3{2.0f, 2.0f, -1.0f};
  node->flags |= vwNF_BBOX_VALID;
}

vwNode* vwLightNew() {
  vwNode* node = vwNodeNew();
  if (!node) return nullptr;
  // Zeroed memory supplies the remaining defaults: diffuse 0, no directional or directed source
  // flag, no rotation or offset, and an empty world list.
  auto* l = static_cast<vwLightData*>(std::calloc(1, sizeof(vwLightData)));
  if (!l) {
    qERR(QERR_ERROR, "Out of memory creating a light node.");
    vwNodeDestroy(node);
    return nullptr;
  }
  l->changed = 1;
  l->rangeLimited = 1;
  l->worldDirection = Vec3{0.0f, 1.0f, 0.0f};
  l->ambient = 1.0f;
  l->color[0] = l->color[1] = l->color[2] = 1.0f;
  l->pointSource = 1;
  l->saturated = 1;
  l->affectsModels = 1;
  l->range1 = 32.0f;
  l->range2 = 64.0f;
  SetRangeTerms(l);
  // Type and data are in place before the node is activated and listed, so code that finds it on
  // the lights list meets a complete light.
  node->classType = vwCLASS_LIGHT;
  node->classData = l;
  vwClsSetPlaceholderBox(node);
  vwNodeSetActive(node, 1);
  vwListAdd(vwLIST_LIGHTS, node);
  return node;
}

vwNodeStatus vwLightSetAmbient(vwNode* light, float ambient) {
  vwNodeStatus st;
  vwLightData* l = Data(light, &st);
  if (!l) return st;
  l->ambient = ambient;
  l->changed = 1;
  return vwSTATUS_OK;
}

vwNodeStatus vwLightSetDiffuse(vwNode* light, float diffuse) {
  vwNodeStatus st;
  vwLightData* l = Data(light, &st);
  if (!l) return st;
  l->diffuse = diffuse;
  l->changed = 1;
  return vwSTATUS_OK;
}

// Leaves pointSource as it is, so a light can be both, and vwLightUpdate then fills in its view
// direction and its view position.
vwNodeStatus vwLightSetDirectional(vwNode* light, int32 flag) {
  vwNodeStatus st;
  vwLightData* l = Data(light, &st);
  if (!l) return st;
  l->directional = flag;
  l->changed = 1;
  return vwSTATUS_OK;
}

vwNodeStatus vwLightSetDirectedSource(vwNode* light) {
  vwNodeStatus st;
  vwLightData* l = Data(light, &st);
  if (!l) return st;
  l->directedSource = 1;
  // With this cleared, vwLightUpdate no longer refreshes viewPosition, which keeps its last value.
  l->pointSource = 0;
  l->changed = 1;
  return vwSTATUS_OK;
}

vwNodeStatus vwLightSetPointSource(vwNode* light) {
  vwNodeStatus st;
  vwLightData* l = Data(light, &st);
  if (!l) return st;
  l->directedSource = 0;
  l->pointSource = 1;
  l->changed = 1;
  return vwSTATUS_OK;
}

vwNodeStatus vwLightSetSaturated(vwNode* light, int32 flag) {
  vwNodeStatus st;
  vwLightData* l = Data(light, &st);
  if (!l) return st;
  l->saturated = flag;
  l->changed = 1;
  return vwSTATUS_OK;
}

vwNodeStatus vwLightSetRanges(vwNode* light, float r1, float r2) {
  vwNodeStatus st;
  vwLightData* l = Data(light, &st);
  if (!l) return st;
  l->range1 = r1 < r2 ? r1 : r2;
  l->range2 = r1 < r2 ? r2 : r1;
  // Equal ranges would make SetRangeTerms divide by zero. A call with 20 and 20 is reported and
  // stored as 20 and 30.
  if (l->range1 == l->range2) {
    qERR(QERR_ERROR, "%s: Line %d: ERROR setting light ranges; Range2 can't be equal to Range1.\n", __FILE__,
         __LINE__);
    l->range2 = l->range1 + 10.0f;
  }
  SetRangeTerms(l);
  l->changed = 1;
  return vwSTATUS_OK;
}

vwNodeStatus vwLightGetRanges(vwNode* light, float* r1, float* r2) {
  vwNodeStatus st;
  vwLightData* l = Data(light, &st);
  if (!l) return st;
  // Either pointer may be null when the caller wants just one of the ranges.
  if (r1) *r1 = l->range1;
  if (r2) *r2 = l->range2;
  return vwSTATUS_OK;
}

vwNodeStatus vwLightSetTranslate(vwNode* light, float x, float y, float z) {
  vwNodeStatus st;
  vwLightData* l = Data(light, &st);
  if (!l) return st;
  l->translate = Vec3{x, y, z};
  l->changed = 1;
  vwNodeMarkTransformChanged(light);  // nodes hung below the light move with it
  return vwSTATUS_OK;
}

vwNodeStatus vwLightSetOrientation(vwNode* light, float x, float y, float z) {
  vwNodeStatus st;
  vwLightData* l = Data(light, &st);
  if (!l) return st;
  l->orientation = Vec3{x, y, z};
  l->changed = 1;
  vwNodeMarkTransformChanged(light);
  return vwSTATUS_OK;
}

vwNodeStatus vwLightSetColor(vwNode* light, float r, float g, float b) {
  vwNodeStatus st;
  vwLightData* l = Data(light, &st);
  if (!l) return st;
  l->color[0] = r;
  l->color[1] = g;
  l->color[2] = b;
  // Because the clamp works on the stored array, vwLightGetColor returns the clamped values: a red
  // of 1.5 reads back as 1.
  qRndrSetLightFogColor(l->color);  // clamps the light's colour in place
  l->changed = 1;
  return vwSTATUS_OK;
}

vwNodeStatus vwLightGetColor(vwNode* light, float* r, float* g, float* b) {
  vwNodeStatus st;
  vwLightData* l = Data(light, &st);
  if (!l) return st;
  if (r) *r = l->color[0];
  if (g) *g = l->color[1];
  if (b) *b = l->color[2];
  return vwSTATUS_OK;
}

vwNodeStatus vwLightUpdate(vwNode* light) {
  vwNodeStatus st;
  vwLightData* l = Data(light, &st);
  if (!l) return st;
  if (!(light->flags & vwNF_ACTIVE)) return vwSTATUS_OK;
  const bool directed = l->directedSource || l->directional;

  Matrix3x4 toRoot;
  qMthPush(&toRoot);
  qMthLoadIdentity();
  vwNodeBuildNodeToAncestorMatrix(light, 1);
  const Matrix3x4* m = qMthGetTop();
  // Elements 9 to 11 hold the translation, which is where the light's own origin lands in the
  // world.
  l->worldPosition = Vec3{m->m[9], m->m[10], m->m[11]};
  if (directed) {
    // A point one unit along the light's local -z, taken to world space; the angles from the light
    // to it give the orientation. Two points say nothing about roll, so z is set to 0.
    Vec3 ahead{0.0f, 0.0f, -1.0f};
    qMthTransformPoints(&ahead, 1);
    qMthAnglesBetween(&l->worldPosition, &ahead, &l->worldOrientation);
    l->worldOrientation.z = 0.0f;
  }
  // The negated third axis is the same local -z as a direction. It is read before the pop, while m
  // still refers to this matrix.
  l->worldDirection = Vec3{-m->m[6], -m->m[7], -m->m[8]};
  qMthPop();

  Matrix3x4 view;
  qMthPushCopy(&view);
  qMthLoadWorldToView();
  if (directed) {
    qMthRotatePointsTo(&l->worldDirection, &l->viewDirection, 1);
    // Turned round, so in view space the vector points back towards where the light comes from,
    // opposite to worldDirection.
    l->viewDirection = Vec3{-l->viewDirection.x, -l->viewDirection.y, -l->viewDirection.z};
  }
  if (l->pointSource) {
    l->worldPositionCopy = l->worldPosition;
    l->viewPosition = l->worldPosition;
    qMthTransformPoints(&l->viewPosition, 1);  // leaves the copy on an identity view
  }
  qMthPop();
  l->changed = 0;
  return vwSTATUS_OK;
}
