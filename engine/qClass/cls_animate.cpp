// Animate nodes: a subtree moved along a key-frame track.

#include <cmath>

#include "qClass/cls_internal.h"
#include "qClass/cls_seq.h"

namespace {

// The factor scales the interpolated value, not t: from 2 to 6 at t 0.25 with factor 2 gives (2 +
// 1) * 2 = 6.
Vec3 Lerp(const Vec3& a, const Vec3& b, float t, const Vec3& factor) {
  return Vec3{(a.x + (b.x - a.x) * t) * factor.x, (a.y + (b.y - a.y) * t) * factor.y,
              (a.z + (b.z - a.z) * t) * factor.z};
}

}  // namespace

// Children come and go the generic way, also for an animate without a track.
vwNodeStatus vwAnimateAddChild(vwNode* node, vwNode* child) {
  if (node && node->classType != vwCLASS_ANIMATE) return vwNodeCheckClass(node, vwCLASS_ANIMATE);
  return vwNodeAttachChild(node, child);
}

vwNodeStatus vwAnimateDeleteChild(vwNode* node, vwNode* child) {
  if (node && node->classType != vwCLASS_ANIMATE) return vwNodeCheckClass(node, vwCLASS_ANIMATE);
  return vwNodeDetachChild(node, child);
}

vwNodeStatus vwAnimateDelete(vwNode* node) { return vwNodeDestroy(node); }

// Returns 2 only when the track had already finished on entry. The call that runs past the end of
// an unlooped track sets the finished state but still returns 1.
int32 vwAnimateAdvanceTrack(vwAnimateData* a, float dt) {
  if (a->state == vwANIM_STATE_FINISHED) return 2;
  a->time += dt;
  if (a->time > a->duration) {
    if (a->loopMode == vwANIM_NO_LOOP) {
      a->time = 0.0f;
      a->state = vwANIM_STATE_FINISHED;
    } else {
      // The overshoot is carried into the next pass so that looping keeps its timing: with
      // loopStart 1 and duration 4, a time of 4.25 becomes 1.25.
      a->time = a->loopStart + (a->time - a->duration);
    }
  } else if (a->loopMode != vwANIM_NO_LOOP && a->time > a->loopEnd) {
    a->time = a->loopStart + (a->time - a->loopEnd);
  }
  return 1;
}

// Keys are spread evenly over the duration. With 5 keys, duration 2 and time 0.75, position is
// 1.5, which blends keys 1 and 2 half and half. A finished track returns early and keeps its last
// pose.
void vwAnimateEvaluateTrack(vwAnimateData* a) {
  if (a->state == vwANIM_STATE_FINISHED || !a->keys || a->keyCount <= 0) return;
  const int32 last = a->keyCount - 1;
  // At the end of the track (time == duration) and for a track without length the index would
  // name the key after the last one.
  float position = a->duration > 0.0f ? a->time * static_cast<float>(last) / a->duration : 0.0f;
  // The negated test also turns a NaN position into 0, before it can reach the integer cast.
  if (!(position >= 0.0f)) position = 0.0f;
  int32 index = position >= static_cast<float>(last) ? last : static_cast<int32>(position);
  float fraction = position - static_cast<float>(index);
  if (index >= last) {
    index = last;
    fraction = 0.0f;
  }
  const vwAnimateKey& k0 = a->keys[index];
  const vwAnimateKey& k1 = a->keys[index < last ? index + 1 : last];
  a->rotate = Lerp(k0.rotate, k1.rotate, fraction, a->rotateFactor);
  a->translate = Lerp(k0.translate, k1.translate, fraction, a->translateFactor);
  a->scale = Lerp(k0.scale, k1.scale, fraction, a->scaleFactor);
}

vwNodeStatus vwAnimateStep(vwNode* node) {
  const vwNodeStatus st = vwNodeCheckClass(node, vwCLASS_ANIMATE);
  if (st != vwSTATUS_OK) return st;
  auto* a = static_cast<vwAnimateData*>(node->classData);
  if (!(a->flags & vwANIM_PLAYING)) return vwSTATUS_OK;
  // Playing is cleared one step after the track finishes. The finishing step itself gets 1, leaves
  // the pose as it was and still marks the node dirty.
  if (vwAnimateAdvanceTrack(a, vwClsFrameTime()) == 2) {
    a->flags &= ~vwANIM_PLAYING;
    return vwSTATUS_OK;
  }
  vwAnimateEvaluateTrack(a);
  a->change |= vwANIM_CHANGE_MATRIX;
  vwNodeMarkDirty(node, 0);
  return vwSTATUS_OK;
}
