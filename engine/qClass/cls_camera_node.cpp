// Camera nodes: the constructor, the setters and getters of the camera record, and the module
// switches that the camera render reads.

#include <cmath>
#include <cstdlib>

#include "qClass/cls_camera.h"
#include "qClass/cls_internal.h"

namespace {

// These switches last for the whole program run. The member initialisers are the defaults, and
// vwCameraResetSwitches goes back to them by assigning a fresh value. Both pointers are borrowed:
// nothing here frees what they point to.
struct CameraSwitches {
  int32 hseTest = 1;
  void* hseTestObject = nullptr;
  vwNode* mapExemptNode = nullptr;
};
CameraSwitches g_switches;

// Shared entry check of the setters and getters. A caller that gets null returns the status left
// in st, so no field is touched on a node of another class.
vwCameraData* Data(vwNode* camera, vwNodeStatus* st) {
  *st = vwNodeCheckClass(camera, vwCLASS_CAMERA);
  return *st == vwSTATUS_OK ? static_cast<vwCameraData*>(camera->classData) : nullptr;
}

// q / d, with a zero divisor giving an infinity of q's sign (or NaN for 0 / 0) without a
// floating-point division by zero.
float Quotient(float q, float d) {
  if (d != 0.0f) return q / d;
  // The sign of a zero divisor is ignored: 1 / 0 and 1 / -0 both give plus infinity.
  if (q == 0.0f || std::isnan(q)) return NAN;
  return std::copysign(INFINITY, q);
}

// Effective and half angles and the projection factors from FOV and zoom.
void DeriveAngles(vwCameraData* c, bool clampToZoomLimit) {
  c->planesDirty = 1;
  c->frustumDirty = 1;
  for (int32 i = 0; i < 2; i++) {
    float effective = Quotient(c->fov[i], c->zoom[i]);
    // A positive fov with zoom 0 arrives as plus infinity and is cut to the limit. NaN compares
    // false and stays, for vwCameraIsRenderable to refuse.
    if (clampToZoomLimit && effective > vwCAMERA_MAX_ZOOMED_FOV) effective = vwCAMERA_MAX_ZOOMED_FOV;
    c->effectiveFov[i] = effective;
    c->halfFov[i] = effective * 0.5f;
    c->projection[i] = Quotient(1.0f, std::tan(c->halfFov[i]));
  }
}

// Where a camera's translation lives: in the local matrix while it was given whole.
float* TranslateTarget(vwCameraData* c) {
  // Elements 9 to 11 of the matrix are x, y and z. Callers index the result as three floats, so
  // the x, y and z of translate must lie next to each other.
  return (c->flags & vwCAM_MATRIX_GIVEN) ? &c->localMatrix.m[9] : &c->translate.x;
}

bool PositiveFinite(float v) { return std::isfinite(v) && v > 0.0f; }

}  // namespace

// The record starts zeroed, so field of view and clip planes are 0 and vwCameraIsRenderable
// refuses the camera until both have been set.
vwNode* vwCameraNew() {
  vwNode* node = vwNodeNew();
  if (!node) {
    vwClsNullNode();
    return nullptr;
  }
  auto* c = static_cast<vwCameraData*>(std::calloc(1, sizeof(vwCameraData)));
  if (!c) {
    qERR(QERR_ERROR, "Out of memory creating a camera node.");
    // The node has no owner yet; without this it would leak.
    vwNodeDestroy(node);
    return nullptr;
  }
  // DeriveAngles divides by the zoom, so the zero left by calloc would turn a positive field of
  // view into infinity.
  c->zoom[0] = c->zoom[1] = 1.0f;
  c->frustumDirty = 1;
  c->planesDirty = 1;
  c->changed = 1;
  c->zonesOn = 0;
  c->zones.count = 0;
  for (u8& id : c->zones.ids) id = vwNODE_NO_ZONE;
  node->classType = vwCLASS_CAMERA;
  node->classData = c;
  // Listed last, when class and record are in place, so a walk of the camera list does not meet a
  // half-built node.
  vwListAdd(vwLIST_CAMERAS, node);
  return node;
}

// A camera without a parent gets no dirty marks. The setters have stored their values by then, so
// nothing is lost from the record.
void vwCameraMarkDirty(vwNode* camera) {
  if (!camera || camera->parentCount < 1) return;
  if (auto* c = static_cast<vwCameraData*>(camera->classData)) c->flags |= vwCAM_MATRIX_DIRTY;
  vwNodeMarkDirty(camera, 0);
  vwNodeMarkTransformChanged(camera);
}

vwNodeStatus vwCameraSetActive(vwNode* camera, int32 on) {
  vwNodeStatus st;
  if (!Data(camera, &st)) return st;
  return vwNodeSetActive(camera, on);
}

vwNodeStatus vwCameraSetListener(vwNode* camera, int32 on) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  c->flags = on ? (c->flags | vwCAM_LISTENER) : (c->flags & ~vwCAM_LISTENER);
  return vwSTATUS_OK;
}

vwNodeStatus vwCameraSetWorld(vwNode* camera, vwNode* world) {
  if (!camera || !world) return vwClsNullNode();
  if (!camera->classData || !world->classData) {
    qERR(QERR_ERROR, "Null class data pointer");
    return vwSTATUS_NULL;
  }
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  if ((st = vwNodeCheckClass(world, vwCLASS_WORLD)) != vwSTATUS_OK) return st;
  // Kept as a bare pointer: no parent link is made here, so the camera does not hold the world
  // alive.
  c->world = world;
  return vwSTATUS_OK;
}

// Quiet about a node that is not a camera, but never writes into another class's record.
vwNode* vwCameraGetWorld(vwNode* camera) {
  if (!camera || camera->classType != vwCLASS_CAMERA || !camera->classData) return nullptr;
  return static_cast<vwCameraData*>(camera->classData)->world;
}

vwNodeStatus vwCameraSetWindow(vwNode* camera, vwNode* window) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  c->window = window;
  return vwSTATUS_OK;
}

vwNodeStatus vwCameraSetRotate(vwNode* camera, float x, float y, float z) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  c->rotate = Vec3{x, y, z};
  // The angles now rule instead of a matrix given whole. From here TranslateTarget leads to the
  // translate field and no longer into the matrix.
  c->flags &= ~vwCAM_MATRIX_GIVEN;
  c->changed = 1;
  vwCameraMarkDirty(camera);
  return vwSTATUS_OK;
}

vwNodeStatus vwCameraAddRotate(vwNode* camera, float dx, float dy, float dz) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  c->rotate.x += dx;
  c->rotate.y += dy;
  c->rotate.z += dz;
  c->changed = 1;
  vwCameraMarkDirty(camera);
  return vwSTATUS_OK;
}

vwNodeStatus vwCameraGetRotate(vwNode* camera, float* x, float* y, float* z) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  *x = c->rotate.x;
  *y = c->rotate.y;
  *z = c->rotate.z;
  return vwSTATUS_OK;
}

vwNodeStatus vwCameraSetTranslate(vwNode* camera, float x, float y, float z) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  // With a matrix given whole this writes into its last three elements, so the rotation part stays
  // as given.
  float* t = TranslateTarget(c);
  t[0] = x;
  t[1] = y;
  t[2] = z;
  vwCameraMarkDirty(camera);
  return vwSTATUS_OK;
}

vwNodeStatus vwCameraAddTranslate(vwNode* camera, float dx, float dy, float dz) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  float* t = TranslateTarget(c);
  t[0] += dx;
  t[1] += dy;
  t[2] += dz;
  vwCameraMarkDirty(camera);
  return vwSTATUS_OK;
}

vwNodeStatus vwCameraGetTranslate(vwNode* camera, float* x, float* y, float* z) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  const float* t = TranslateTarget(c);
  *x = t[0];
  *y = t[1];
  *z = t[2];
  return vwSTATUS_OK;
}

vwNodeStatus vwCameraSetNearFarClip(vwNode* camera, float nearClip, float farClip) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  // Stored without a check; vwCameraIsRenderable judges the pair later. The clip planes play no
  // part in the angles, so DeriveAngles is not needed.
  c->nearClip = nearClip;
  c->farClip = farClip;
  c->frustumDirty = 1;
  return vwSTATUS_OK;
}

vwNodeStatus vwCameraGetNearFarClip(vwNode* camera, float* nearClip, float* farClip) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  *nearClip = c->nearClip;
  *farClip = c->farClip;
  return vwSTATUS_OK;
}

vwNodeStatus vwCameraSetFOV(vwNode* camera, float fx, float fy) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  c->fov[0] = fx;
  c->fov[1] = fy;
  // No upper limit here. A later vwCameraSetZoom starts again from the stored fov and does apply
  // the limit, so the same fov and zoom can give another effective angle after it.
  DeriveAngles(c, false);
  return vwSTATUS_OK;
}

vwNodeStatus vwCameraGetFOV(vwNode* camera, float* fx, float* fy) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  *fx = c->fov[0];
  *fy = c->fov[1];
  return vwSTATUS_OK;
}

vwNodeStatus vwCameraSetZoom(vwNode* camera, float zx, float zy) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  c->zoom[0] = zx;
  c->zoom[1] = zy;
  DeriveAngles(c, true);
  return vwSTATUS_OK;
}

vwNodeStatus vwCameraGetZoom(vwNode* camera, float* zx, float* zy) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  *zx = c->zoom[0];
  *zy = c->zoom[1];
  return vwSTATUS_OK;
}

vwNodeStatus vwCameraSetLODMultiplier(vwNode* camera, float m) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  c->lodMultiplier = m;
  // A multiplier of 2 gives 0.25; a multiplier of 0 gives infinity instead of a division by zero.
  c->lodFactor = Quotient(1.0f, m * m);
  return vwSTATUS_OK;
}

vwNodeStatus vwCameraGetLODMultiplier(vwNode* camera, float* m) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  *m = c->lodMultiplier;
  return vwSTATUS_OK;
}

vwNodeStatus vwCameraSetHorizon(vwNode* camera, vwNode* node) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  c->horizon = node;
  return vwSTATUS_OK;
}

vwNodeStatus vwCameraSetHorizonXZ(vwNode* camera, vwNode* node) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  c->horizonXZ = node;
  return vwSTATUS_OK;
}

// A refused set leaves the earlier zones in force, and the status is still OK, so the caller
// cannot tell from it whether the set was taken.
vwNodeStatus vwCameraSetZones(vwNode* camera, const vModZoneSet* zones) {
  vwNodeStatus st;
  vwCameraData* c = Data(camera, &st);
  if (!c) return st;
  if (!zones || zones->count == 0) return vwSTATUS_OK;
  if (zones->count > 3) {
    qERR(QERR_WARNING, "Camera zone set with %d zones ignored (at most 3).", zones->count);
    return vwSTATUS_OK;
  }
  for (int32 i = 0; i < zones->count; i++) {
    // One unset id refuses the whole set; the copy below is made after the last id has passed.
    if (zones->ids[i] == vwNODE_NO_ZONE) return vwSTATUS_OK;
  }
  c->zones = *zones;
  c->zonesOn = 1;
  return vwSTATUS_OK;
}

// Judges the derived values, not the raw input. A field of view of 0 has tan(0) = 0 and so an
// infinite projection, which PositiveFinite turns down.
int32 vwCameraIsRenderable(const vwNode* camera) {
  if (!camera || camera->classType != vwCLASS_CAMERA || !camera->classData) {
    qERR(QERR_ERROR, "Camera not rendered: not a camera node.");
    return 0;
  }
  const auto* c = static_cast<const vwCameraData*>(camera->classData);
  for (int32 i = 0; i < 2; i++) {
    if (!PositiveFinite(c->effectiveFov[i]) || !PositiveFinite(c->projection[i])) {
      qERR(QERR_ERROR, "Camera %s not rendered: field of view (%f, %f) / zoom (%f, %f) gives no view.",
           camera->description, c->fov[0], c->fov[1], c->zoom[0], c->zoom[1]);
      return 0;
    }
  }
  // The projection set-up raises a near plane below 1 to 1.
  const float nearClip = c->nearClip < 1.0f ? 1.0f : c->nearClip;
  // With near 0.1 and far 0.5 the near plane counts as 1, which is not below 0.5, so the camera is
  // refused although the raw values are in order. The negated comparison is true for NaN too.
  if (!std::isfinite(c->nearClip) || !std::isfinite(c->farClip) || !(nearClip < c->farClip)) {
    qERR(QERR_ERROR, "Camera %s not rendered: near plane %f is not below far plane %f.", camera->description,
         c->nearClip, c->farClip);
    return 0;
  }
  return 1;
}

void vwCameraSetMapExemptNode(vwNode* node) { g_switches.mapExemptNode = node; }
vwNode* vwCameraGetMapExemptNode() { return g_switches.mapExemptNode; }
void vwCameraSetObjectHSETest(int32 on) { g_switches.hseTest = on; }
int32 vwCameraGetObjectHSETest() { return g_switches.hseTest; }
void vwCameraSetHSETestObject(void* object) { g_switches.hseTestObject = object; }
void* vwCameraGetHSETestObject() { return g_switches.hseTestObject; }
void vwCameraResetSwitches() { g_switches = CameraSwitches{}; }
