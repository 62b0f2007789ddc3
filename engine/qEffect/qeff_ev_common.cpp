// What the sequence event handlers share: used time, node transforms by class, reference
// points, the model fade, index caches and the screen overlay's operations.
#include <cmath>
#include <cstring>

#include "gui/gui_overlay.h"
#include "gui/gui_text.h"
#include "qClass/qclass.h"
#include "qEffect/qeff_events_int.h"

using qeff::g_anim;

namespace {

constexpr float kFadeOff = 0.00001f;

qEffScreenOps DefaultScreenOps() { return qEffScreenOps{qGuiOverlayFlash, qGuiOverlayAddRing, qGuiShowMessage}; }

qEffScreenOps g_screen = DefaultScreenOps();

// Gets the event's light or sound node from the index cached in its payload. Index 0 counts as
// unset, so 0 or an out-of-range value leads to a lookup by name, and a hit is written back for
// later calls. A failed lookup leaves the cache as it was, so the next call searches again.
qEffOwnedNode* Owned(qEffAnim* anim, u8* ev, int32 nameOffset, int32 cacheOffset, bool light) {
  const int32 count = light ? anim->lightCount : anim->soundNodeCount;
  qEffOwnedNode* list = light ? anim->lights : anim->soundNodes;
  int32 index = qEffEvI32(ev, cacheOffset);
  if (index <= 0 || index >= count || list == nullptr) {
    const char* name = qEffEvName(ev, nameOffset);
    index = light ? qEffGetLight(anim, name) : qEffGetSoundNode(anim, name);
    if (index <= 0) return nullptr;
    qEffEvSetI32(ev, cacheOffset, index);
    // The list may have been null on entry, which is one way into this branch, so it is read again
    // after the lookup.
    list = light ? anim->lights : anim->soundNodes;
  }
  qEffOwnedNode* e = &list[index];
  return e->node != nullptr ? e : nullptr;
}

// The caller reads the cached index and passes the matching writer, which lets one body serve
// 16-bit and 32-bit cache fields. Entry 0 of the table is treated as not found.
qEffAnim* CachedAnim(u8* ev, int32 nameOffset, int32 index, void (*store)(u8*, int32, int32), int32 cacheOffset) {
  qEffModuleBlock& b = g_anim.block;
  if (index <= 0 || index >= b.animCount) {
    qEffAnim* found = qEffAnimFind(qEffEvName(ev, nameOffset));
    if (found == nullptr) return nullptr;
    index = int32(found - b.anims);
    if (index <= 0) return nullptr;
    store(ev, cacheOffset, index);
  }
  return &b.anims[index];
}

}  // namespace

// The struct is copied, so the caller's need not outlive the call; null restores the defaults.
void qEffSetScreenOps(const qEffScreenOps* ops) { g_screen = ops != nullptr ? *ops : DefaultScreenOps(); }
qEffScreenOps qEffGetScreenOps() { return g_screen; }

namespace qeff {

const qEffScreenOps& ScreenOps() { return g_screen; }

// The returned time is already taken off the frame's remaining time, so a caller must not pass it
// to Spend again.
float SpendDuration(const qEffSequence* seq, float duration, int32 atOrPast, bool* done) {
  int32 over = 0;
  const float u = qEffDurationUsedTime(seq, duration, atOrPast, &over);
  if (done != nullptr) *done = over != 0;
  Spend(u);
  return u;
}

void Spend(float u) {
  float& left = g_anim.block.timeLeft;
  left -= u;
  // Written as a negation so that NaN also becomes 0, as does an overspend: 0.010 left minus 0.016
  // gives 0.
  if (!(left > 0.0f)) left = 0.0f;
}

bool IsObject3D(const vwNode* node) { return node != nullptr && node->classType == vwCLASS_OBJECT3D; }
bool IsCamera(const vwNode* node) { return node != nullptr && node->classType == vwCLASS_CAMERA; }

namespace {

using Setter = vwNodeStatus (*)(vwNode*, float, float, float);

// The camera's operation for a camera node, the object3d's for an object3d node.
template <Setter kCamera, Setter kObject>
void ByClass(vwNode* node, const Vec3& v) {
  // A null node or one of another class matches neither test, so the four setters below do nothing
  // for it.
  if (IsCamera(node)) kCamera(node, v.x, v.y, v.z);
  if (IsObject3D(node)) kObject(node, v.x, v.y, v.z);
}

}  // namespace

void SetTranslate(vwNode* node, const Vec3& v) { ByClass<vwCameraSetTranslate, vwObject3DSetTranslate>(node, v); }
void AddTranslate(vwNode* node, const Vec3& v) { ByClass<vwCameraAddTranslate, vwObject3DAddTranslate>(node, v); }
void SetRotate(vwNode* node, const Vec3& v) { ByClass<vwCameraSetRotate, vwObject3DSetRotate>(node, v); }
void AddRotate(vwNode* node, const Vec3& v) { ByClass<vwCameraAddRotate, vwObject3DAddRotate>(node, v); }

bool GetRotate(vwNode* node, Vec3* out) {
  *out = Vec3{0.0f, 0.0f, 0.0f};
  if (IsCamera(node)) return vwCameraGetRotate(node, &out->x, &out->y, &out->z) == vwSTATUS_OK;
  if (IsObject3D(node)) return vwObject3DGetRotate(node, &out->x, &out->y, &out->z) == vwSTATUS_OK;
  return false;
}

bool GetTranslate(vwNode* node, Vec3* out) {
  *out = Vec3{0.0f, 0.0f, 0.0f};
  if (IsCamera(node)) return vwCameraGetTranslate(node, &out->x, &out->y, &out->z) == vwSTATUS_OK;
  if (IsObject3D(node)) return vwObject3DGetTranslate(node, &out->x, &out->y, &out->z) == vwSTATUS_OK;
  return false;
}

// A null node or a failed query gives the origin, which callers cannot tell from a node really
// placed there.
Vec3 WorldPosition(vwNode* node) {
  Vec3 p{0.0f, 0.0f, 0.0f};
  if (node != nullptr && vwNodeGetWorldTranslate(node, &p) != vwSTATUS_OK) p = Vec3{0.0f, 0.0f, 0.0f};
  return p;
}

// The point is written even when null is returned: with no node it is the local point,
// untransformed. For -200 offsetA is added first, so local (1,0,0) with offsetA (0,2,0) enters the
// node's transform as (1,2,0).
vwNode* ReferencePoint(qEffAnim* anim, int32 index, const Vec3& local, Vec3* world) {
  Vec3 p = local;
  if (index == -200) {
    p.x += anim->offsetA.x;
    p.y += anim->offsetA.y;
    p.z += anim->offsetA.z;
  }
  vwNode* node = index == -200 || index >= 1 ? qEffAnimNodeAt(anim, index) : nullptr;
  if (node != nullptr && vwNodeLocalToWorld(node, &p) != vwSTATUS_OK) node = nullptr;
  *world = p;
  return node;
}

Matrix3x4 NodeToRoot(vwNode* node) {
  Matrix3x4 storage;
  Matrix3x4 out;
  qMthPush(&storage);
  qMthLoadIdentity();
  if (node != nullptr && vwNodeBuildNodeToAncestorMatrix(node, 1) == vwSTATUS_FAILED) qMthLoadIdentity();
  // Copied out before the pop, which discards the top matrix. A null node or a failed build leaves
  // identity here.
  qMthGetTopCopy(&out);
  qMthPop();
  return out;
}

void SetModelFade(vwNode* node, float value) {
  Model3D* m = node != nullptr ? node->graphics : nullptr;
  if (m == nullptr) return;
  if (value > 1.0f) value = 1.0f;
  // Below the threshold the morph flag goes off but a small positive weight is kept, since
  // handlers add their step to what GetModelFade returns. So 0.000005 is stored with the flag off,
  // while -0.2 and NaN are stored as 0.
  if (!(value >= kFadeOff)) {
    m->flags &= ~VMOD_FLAG_MORPH;
    m->morphWeight = !(value >= 0.0f) ? 0.0f : value;
    return;
  }
  m->flags |= VMOD_FLAG_MORPH;
  m->morphWeight = value;
}

float GetModelFade(const vwNode* node) {
  const Model3D* m = node != nullptr ? node->graphics : nullptr;
  return m != nullptr ? m->morphWeight : 0.0f;
}

qEffOwnedNode* OwnedLight(qEffAnim* anim, u8* ev, int32 nameOffset, int32 cacheOffset) {
  return Owned(anim, ev, nameOffset, cacheOffset, true);
}

qEffOwnedNode* OwnedSoundNode(qEffAnim* anim, u8* ev, int32 nameOffset, int32 cacheOffset) {
  return Owned(anim, ev, nameOffset, cacheOffset, false);
}

// The activation events keep this cache at offset 48 and their chain slot index at 50, so a 32-bit
// write would overwrite the latter.
qEffAnim* CachedAnimI16(u8* ev, int32 nameOffset, int32 cacheOffset) {
  return CachedAnim(ev, nameOffset, qEffEvI16(ev, cacheOffset),
                    [](u8* e, int32 off, int32 v) { qEffEvSetI16(e, off, int16(v)); }, cacheOffset);
}

qEffAnim* CachedAnimI32(u8* ev, int32 nameOffset, int32 cacheOffset) {
  return CachedAnim(ev, nameOffset, qEffEvI32(ev, cacheOffset),
                    [](u8* e, int32 off, int32 v) { qEffEvSetI32(e, off, v); }, cacheOffset);
}

// Unlike the animation caches, 0 is a valid index here and picks the first sequence without
// comparing names; only a negative or too large value starts the search. With duplicate names the
// first match wins.
qEffSequence* CachedSequence(qEffAnim* anim, u8* ev, int32 nameOffset, int32 cacheOffset) {
  int32 index = qEffEvI32(ev, cacheOffset);
  if (index < 0 || index >= anim->sequenceCount) {
    const char* name = qEffEvName(ev, nameOffset);
    index = -1;
    for (int32 i = 0; i < anim->sequenceCount && index < 0; ++i) {
      if (std::strcmp(anim->sequences[i].name, name) == 0) index = i;
    }
    if (index < 0) return nullptr;
    qEffEvSetI32(ev, cacheOffset, index);
  }
  return &anim->sequences[index];
}

qEffChainSlot* ChainSlot(qEffAnim* anim, int32 index) {
  return index >= 0 && index < anim->chainCount && anim->chain != nullptr ? &anim->chain[index] : nullptr;
}

// Converting an out-of-range float to an integer is undefined in C++, so NaN becomes 0 and the
// rest is clamped.
int32 ToInt(float f) {
  if (!(f == f)) return 0;
  // INT32_MAX has no exact float, so the test uses 2^31; the next float below it, 2147483520,
  // still converts. The lower bound -2^31 is exact and passes through.
  if (f >= 2147483648.0f) return INT32_MAX;
  if (f < -2147483648.0f) return INT32_MIN;
  return int32(f);
}

}  // namespace qeff
