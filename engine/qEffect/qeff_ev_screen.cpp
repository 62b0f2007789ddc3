// Sequence events that draw on the screen: the overlay's tint and ripple ring over time, and
// message lines.
#include <algorithm>

#include "qClass/qclass.h"
#include "qEffect/qeff_events_int.h"
#include "qModel/vmod_project.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

using qeff::g_anim;

namespace {

constexpr float kMessageSeconds = 3.0f;

float Clamp01(float v) { return v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f); }
u8 Channel(float v) { return u8(Clamp01(v) * 255.0f + 0.5f); }

// A (start, end, rate) triple at time t, or its end value.
float At(const u8* ev, int32 offset, float t, bool end) {
  const Vec3 v = qEffEvVec3(ev, offset);
  return end ? v.y : v.x + v.z * t;
}

// The ring's first value from the target's distance: the near and far sizes seen at that
// distance, each at most a quarter of the larger render side. No distance (the same point, or no
// reference position) gives the cap, so the ring never holds an infinity.
void RingSizesByDistance(qEffAnim* anim, u8* ev, float duration) {
  const float cap = 0.25f * float(std::max(qVidGetRenderWidth(), qVidGetRenderHeight()));
  const qEffModuleBlock& b = g_anim.block;
  const float d = b.refValid ? qMthApproxSqrt(qEffDistanceSqToReference(anim->target)) : 0.0f;
  float start = cap, end = cap;
  if (d > 0.0f) {
    const float scale = qMthGetProjectionScale().sx;
    start = std::min(qEffEvF32(ev, 52) / d * scale, cap);
    end = std::min(qEffEvF32(ev, 56) / d * scale, cap);
    if (!(start == start)) start = cap;
    if (!(end == end)) end = cap;
  }
  qEffEvSetF32(ev, 60, start);
  qEffEvSetF32(ev, 64, end);
  qEffEvSetF32(ev, 68, duration > 0.0f ? (end - start) / duration : 0.0f);
}

}  // namespace

namespace qeff {

int32 EvScreenTint(qEffAnim*, qEffSequence* seq, u8* ev) {
  const float duration = qEffEvF32(ev, 60);
  bool done = false;
  SpendDuration(seq, duration, 0, &done);
  const float t = std::min(seq->sincePrev, duration);
  const u16 colour = qVidPackRGB(Channel(At(ev, 12, t, done)), Channel(At(ev, 24, t, done)), Channel(At(ev, 36, t, done)));
  const float amount = Clamp01(At(ev, 48, t, done));
  if (ScreenOps().flash != nullptr) ScreenOps().flash(colour, amount);
  return done ? QEFF_SEQ_DONE : QEFF_SEQ_IN_PROGRESS;
}

int32 EvScreenRing(qEffAnim* anim, qEffSequence* seq, u8* ev) {
  const int32 flags = qEffEvI16(ev, 12);
  const float duration = qEffEvF32(ev, 108);
  if (FirstFrame(seq) && (flags & 8)) RingSizesByDistance(anim, ev, duration);
  bool done = false;
  SpendDuration(seq, duration, 0, &done);
  const float t = std::min(seq->sincePrev, duration);
  int32 x = 0, y = 0;
  const int32 index = qEffEvI16(ev, 14);
  vwNode* node = (flags & 2) && index >= 1 ? qEffAnimNodeAt(anim, index) : nullptr;
  if (node != nullptr) {
    Vec3 p = qEffEvVec3(ev, 16), screen{};
    vwNodeLocalToWorld(node, &p);
    // Out of view nothing is drawn; past its duration the ring ends all the same, so a node that
    // stays out of view cannot hold its sequence for ever.
    if (vModProjectPointClamped(&p, &screen) != VMOD_POINT_INSIDE) return done ? QEFF_SEQ_DONE : QEFF_SEQ_IN_PROGRESS;
    x = ToInt(screen.x + 0.5f);
    y = ToInt(screen.y + 0.5f);
  } else if (flags & 1) {
    x = ToInt(At(ev, 28, t, done));
    y = ToInt(At(ev, 40, t, done));
  }
  const int32 r1 = ToInt(At(ev, 60, t, done)), r2 = ToInt(At(ev, 72, t, done));
  const int32 r3 = ToInt(At(ev, 84, t, done)), r4 = ToInt(At(ev, 96, t, done));
  if (ScreenOps().ring != nullptr) ScreenOps().ring(x, y, 0, r1, r2, r3, r4);
  return done ? QEFF_SEQ_DONE : QEFF_SEQ_IN_PROGRESS;
}

int32 EvMessage(qEffAnim*, qEffSequence*, u8* ev) {
  const int32 index = qEffEvI32(ev, 12);
  const qEffModuleBlock& b = g_anim.block;
  if (index < 0 || index >= b.messageCount || b.messages == nullptr) return QEFF_SEQ_DONE;
  const qEffMessage& m = b.messages[index];
  const char* text = m.id != 0 ? qLocGetText(m.id) : nullptr;
  if (text == nullptr) text = m.key;
  if (ScreenOps().message != nullptr) ScreenOps().message(text, kMessageSeconds);
  return QEFF_SEQ_DONE;
}

}  // namespace qeff
