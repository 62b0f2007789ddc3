// Sequence events that place and move nodes: position, scale and orientation, ballistic flight
// with ground contact, linear interpolation, key frames and beams stretched between two points.
#include <cmath>
#include <cstring>

#include "qClass/cls_di.h"
#include "qClass/qclass.h"
#include "qEffect/qeff_events_int.h"
#include "qSound/qsound.h"

using qeff::g_anim;

namespace {

constexpr Vec3 kZero{0.0f, 0.0f, 0.0f};
constexpr float kDegrees = 3.14159265358979f / 180.0f;
constexpr float kMinScale = 0.001f;
// Ballistic flight: how far above the node a surface still counts as its ground, how long it may
// fall with no ground below, the damping of a contact and the horizontal speed that hops.
constexpr float kGroundReach = 10.0f;
constexpr float kFallLimit = 15.0f;
constexpr float kContactDamping = 0.2f;
constexpr float kHopSpeed = 0.1f;

Vec3 Add(const Vec3& a, const Vec3& b) { return Vec3{a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Sub(const Vec3& a, const Vec3& b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Scale(const Vec3& a, float s) { return Vec3{a.x * s, a.y * s, a.z * s}; }
float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Lerp(float lo, float hi, float r) { return lo + r * (hi - lo); }

// Scale plus a step, each component at least kMinScale (object3d nodes only).
void GrowScale(vwNode* node, const Vec3& step) {
  if (!qeff::IsObject3D(node)) return;
  Vec3 s;
  vwObject3DGetScale(node, &s.x, &s.y, &s.z);
  s = Add(s, step);
  if (!(s.x >= kMinScale)) s.x = kMinScale;
  if (!(s.y >= kMinScale)) s.y = kMinScale;
  if (!(s.z >= kMinScale)) s.z = kMinScale;
  vwObject3DSetScale(node, s.x, s.y, s.z);
}

// A world vector in the frame of the node's parent: the transpose of the parent-to-root
// rotation (the world's frame when the node has no single parent).
Vec3 IntoParentFrame(vwNode* node, const Vec3& v) {
  if (node == nullptr || node->parentCount != 1) return v;
  const Matrix3x4 m = qeff::NodeToRoot(node->parents[0]);
  const float* r = m.m;
  return Vec3{v.x * r[0] + v.y * r[1] + v.z * r[2], v.x * r[3] + v.y * r[4] + v.z * r[5],
              v.x * r[6] + v.y * r[7] + v.z * r[8]};
}

// ---- SEQ_BALLISTIC ----

// The payload's fields.
enum : int32 {
  kBalFlags = 12,
  kBalNode = 16,
  kBalGravity = 24,
  kBalFadeRate = 28,
  kBalHeading = 32,
  kBalElevation = 40,
  kBalSpeed = 48,
  kBalAccel = 56,
  kBalVelocity0 = 64,
  kBalAccel0 = 76,
  kBalVelocity = 88,
  kBalAcceleration = 100,
  kBalDirection = 112,
  kBalTumble0 = 124,
  kBalTumbleChange = 128,
  kBalTumble = 132,
  kBalSpin0 = 136,
  kBalSpinChange = 148,
  kBalSpin = 160,
  kBalScaleRate0 = 172,
  kBalScaleChange = 184,
  kBalScaleRate = 196,
  kBalSequence = 208,
  kBalSequenceCache = 240,
  kBalSound = 242,
  kBalFullVolume = 244,
  kBalTime = 248,  // the duration with flag 0x400, else the time spent falling with no ground
};

enum : uint32 {
  kBalGround = 0x1,
  kBalAddVector = 0x2,
  kBalGiven = 0x4,
  kBalRandom = 0x8,
  kBalSpinOn = 0x20,
  kBalRoll = 0x40,
  kBalTumbleOn = 0x80,
  kBalGrow = 0x100,
  kBalFade = 0x200,
  kBalDuration = 0x400,
  kBalContactSequence = 0x800,
  kBalContactSound = 0x1000,
  kBalParentGravity = 0x2000,
};

void BallisticLaunch(qEffAnim* anim, vwNode* node, u8* ev, uint32 flags) {
  if ((flags & kBalDuration) == 0) qEffEvSetF32(ev, kBalTime, 0.0f);
  if (flags & kBalGrow) qEffEvSetVec3(ev, kBalScaleRate, qEffEvVec3(ev, kBalScaleRate0));
  if (flags & kBalSpinOn) qEffEvSetVec3(ev, kBalSpin, qEffEvVec3(ev, kBalSpin0));
  if (flags & kBalGiven) {
    qEffEvSetVec3(ev, kBalVelocity, qEffEvVec3(ev, kBalVelocity0));
    qEffEvSetVec3(ev, kBalAcceleration, qEffEvVec3(ev, kBalAccel0));
  }
  if (flags & kBalRandom) {
    // Four consecutive values of the shared table; the elevation maps linearly, not by a sine,
    // so the direction is not a unit vector.
    const float* table = qEffRandomTable();
    int32& index = *qEffRandomIndex();
    if (index < 0 || index >= QEFF_RANDOM_COUNT) index = 0;
    float r[4];
    for (int32 k = 0; k < 4; ++k) r[k] = table[(index + k) % QEFF_RANDOM_COUNT];
    index = (index + 4) % QEFF_RANDOM_COUNT;
    const float heading = Lerp(qEffEvF32(ev, kBalHeading), qEffEvF32(ev, kBalHeading + 4), r[0]) * kDegrees;
    const float elevation = Lerp(qEffEvF32(ev, kBalElevation), qEffEvF32(ev, kBalElevation + 4), r[1]);
    const float speed = Lerp(qEffEvF32(ev, kBalSpeed), qEffEvF32(ev, kBalSpeed + 4), r[2]);
    const float accel = Lerp(qEffEvF32(ev, kBalAccel), qEffEvF32(ev, kBalAccel + 4), r[3]);
    const float h = 1.0f - std::fabs(elevation / 90.0f);
    const Vec3 dir{h * -std::sin(heading), elevation / 90.0f, h * -std::cos(heading)};
    qEffEvSetVec3(ev, kBalDirection, dir);
    qEffEvSetVec3(ev, kBalVelocity0, Scale(dir, speed));
    qEffEvSetVec3(ev, kBalVelocity, Scale(dir, speed));
    qEffEvSetVec3(ev, kBalAccel0, Scale(dir, accel));
    qEffEvSetVec3(ev, kBalAcceleration, Scale(dir, accel));
  }
  if (flags & (kBalRoll | kBalTumbleOn)) qEffEvSetF32(ev, kBalTumble, qEffEvF32(ev, kBalTumble0));
  const float gravity = qEffEvF32(ev, kBalGravity);
  Vec3 a = qEffEvVec3(ev, kBalAcceleration);
  if ((flags & kBalGround) && (flags & kBalParentGravity) == 0) a.y += gravity;
  if ((flags & kBalAddVector) && (anim->flags & QEFF_ANIM_HAS_VECTOR)) {
    qEffEvSetVec3(ev, kBalVelocity, Add(qEffEvVec3(ev, kBalVelocity), IntoParentFrame(node, anim->vector)));
  }
  if (flags & kBalParentGravity) a = Add(a, IntoParentFrame(node, Vec3{0.0f, gravity, 0.0f}));
  qEffEvSetVec3(ev, kBalAcceleration, a);
}

// The ground under a point: the first altitude hit, then any later one closer in height whose
// surface lies less than kGroundReach above the point. The animation's own root (and so the
// moved pieces below it) is hidden from the probe.
bool GroundBelow(qEffAnim* anim, const Vec3& p, float* ground) {
  vwNode* world = g_anim.block.world;
  if (world == nullptr) return false;
  vwNode* root = anim->root;
  const uint32 had = root != nullptr ? root->flags & vwNF_ALTITUDE_SURFACE : 0;
  if (root != nullptr) root->flags &= ~vwNF_ALTITUDE_SURFACE;
  vClsDIResult result;
  const bool hit = vClsDIAltitude(world, &result, p.x, p.y + kGroundReach, p.z) == 0 && result.count > 0;
  if (root != nullptr) root->flags |= had;
  if (!hit) return false;
  float best = result.hits[0].point.y;
  for (int32 i = 1; i < result.count; ++i) {
    const float h = result.hits[i].point.y;
    if (h < p.y + kGroundReach && std::fabs(h - p.y) < std::fabs(best - p.y)) best = h;
  }
  *ground = best;
  return true;
}

// Ground contact: the sequence named by the event starts when it waits; the contact sound plays
// at the point at a level by the impact speed.
void BallisticContact(qEffAnim* anim, u8* ev, uint32 flags, float speed, const Vec3& at) {
  if (flags & kBalContactSequence) {
    int16 index = qEffEvI16(ev, kBalSequenceCache);
    if (index < 0 || index >= anim->sequenceCount) {
      index = -1;
      for (int32 i = 0; i < anim->sequenceCount && index < 0; ++i) {
        if (std::strcmp(anim->sequences[i].name, qEffEvName(ev, kBalSequence)) == 0) index = int16(i);
      }
      if (index >= 0) qEffEvSetI16(ev, kBalSequenceCache, index);
    }
    if (index >= 0 && anim->sequences[index].state == QEFF_SEQ_WAITING) anim->sequences[index].state = QEFF_SEQ_DUE;
  }
  if (flags & kBalContactSound) {
    qSndSound* sound = qEffAnimSoundAt(anim, qEffEvI16(ev, kBalSound));
    if (sound == nullptr) return;
    float full = qEffEvF32(ev, kBalFullVolume);
    // A speed below 0 stands for ten times the gravity's strength; no usable speed plays at full.
    if (full < 0.0f) full = 10.0f * std::fabs(qEffEvF32(ev, kBalGravity));
    float level = full > 0.0f ? speed / full : 1.0f;
    if (!(level <= 1.0f)) level = 1.0f;
    qSndPlay3D(sound, &at, level, nullptr);
  }
}

// ---- SEQ_BEAM ----

enum : uint32 {
  kBeamFromNode = 0x1,
  kBeamFromNodeA = 0x2,
  kBeamFreezeFrom = 0x4,
  kBeamFromOffset = 0x8,
  kBeamFromOffsetA = 0x10,
  kBeamToNode = 0x20,
  kBeamToNodeB = 0x40,
  kBeamFreezeTo = 0x80,
  kBeamToOffset = 0x100,
  kBeamToOffsetB = 0x200,
  kBeamStartFixed = 0x400,
  kBeamStartGrows = 0x800,
  kBeamEndFixed = 0x1000,
  kBeamEndGrows = 0x2000,
  kBeamMinLength = 0x8000,
  kBeamFractions = kBeamStartFixed | kBeamStartGrows | kBeamEndFixed | kBeamEndGrows,
};

// One end of the beam in world space: its offset (the payload's, the animation's, or zero) in
// the frame of its node (node table, the activation node, or none: a world point).
Vec3 BeamEnd(qEffAnim* anim, const u8* ev, uint32 flags, bool to) {
  const uint32 fromTable = to ? kBeamToNode : kBeamFromNode;
  const uint32 fromActivation = to ? kBeamToNodeB : kBeamFromNodeA;
  const uint32 payload = to ? kBeamToOffset : kBeamFromOffset;
  const uint32 ofAnim = to ? kBeamToOffsetB : kBeamFromOffsetA;
  Vec3 p = kZero;
  if (flags & payload) {
    p = qEffEvVec3(ev, to ? 36 : 24);
  } else if (flags & ofAnim) {
    p = to ? anim->offsetB : anim->offsetA;
  }
  vwNode* node = nullptr;
  if (flags & fromTable) {
    node = qEffAnimNodeAt(anim, qEffEvI16(ev, to ? 20 : 18));
  } else if (flags & fromActivation) {
    node = to ? anim->nodeB : anim->nodeA;
  }
  if (node != nullptr) vwNodeLocalToWorld(node, &p);
  return p;
}

// Freezing an end: computed once relative to its activation node, kept in the payload as a
// world point with no node.
void FreezeEnd(qEffAnim* anim, u8* ev, bool to) {
  uint32 flags = qEffEvU32(ev, 12);
  const uint32 nodeBits = to ? kBeamToNode | kBeamToNodeB | kBeamFreezeTo : kBeamFromNode | kBeamFromNodeA | kBeamFreezeFrom;
  const uint32 offsetBits = to ? kBeamToOffset | kBeamToOffsetB : kBeamFromOffset | kBeamFromOffsetA;
  const uint32 relative = (flags & ~nodeBits) | (to ? kBeamToNodeB : kBeamFromNodeA);
  const Vec3 p = BeamEnd(anim, ev, relative, to);
  qEffEvSetVec3(ev, to ? 36 : 24, p);
  flags = (flags & ~(nodeBits | offsetBits)) | (to ? kBeamToOffset : kBeamFromOffset);
  qEffEvSetU32(ev, 12, flags);
}

// The current value of a fraction (initial, final, rate and current from `at`): fixed at its
// initial value, growing from it by its rate, or the fallback; past the duration its final value.
float Fraction(u8* ev, int32 at, uint32 flags, uint32 fixed, uint32 grows, float fallback, float u, bool first,
               bool over) {
  float v = fallback;
  if ((flags & (fixed | grows)) == 0) return v;
  if (over) {
    v = qEffEvF32(ev, at + 4);
  } else if (flags & fixed) {
    v = qEffEvF32(ev, at);
  } else {
    v = (first ? qEffEvF32(ev, at) : qEffEvF32(ev, at + 12)) + qEffEvF32(ev, at + 8) * u;
  }
  qEffEvSetF32(ev, at + 12, v);
  return v;
}

// ---- SEQ_KEYFRAMES ----

struct Key {
  uint32 channels;
  float start, end;
  int32 size;
};

Key KeyAt(const u8* ev, int32 offset) {
  const uint32 channels = qEffEvU32(ev, offset);
  return Key{channels, qEffEvF32(ev, offset + 4), qEffEvF32(ev, offset + 8), qEffKeySize(channels)};
}

// The key's channels at its local time t.
void ApplyKey(vwNode* node, const u8* ev, int32 offset, const Key& key, float t) {
  int32 at = offset + QEFF_KEY_HEAD_SIZE;
  if (key.channels & 1) {
    qeff::SetTranslate(node, Add(qEffEvVec3(ev, at), Scale(qEffEvVec3(ev, at + 16), t)));
    at += QEFF_KEY_BLOCK_SIZE;
  }
  if (key.channels & 2) {
    qMthQuat start{qEffEvF32(ev, at + 12), qEffEvF32(ev, at), qEffEvF32(ev, at + 4), qEffEvF32(ev, at + 8)};
    const float len = std::sqrt(start.w * start.w + start.x * start.x + start.y * start.y + start.z * start.z);
    if (len > 0.0f && std::isfinite(len)) {
      start = qMthQuat{start.w / len, start.x / len, start.y / len, start.z / len};
    } else {
      start = qMthQuat{1.0f, 0.0f, 0.0f, 0.0f};
    }
    // The turn so far, by |rate x t| about the rate's axis: the quaternion helper takes the half
    // angle. The start orientation comes first, then the turn.
    const Vec3 half = Scale(qEffEvVec3(ev, at + 16), 0.5f * t);
    qMthQuat turn, q;
    qMthQuatFromRotationVector(&half, &turn);
    qMthQuatMultiply(&turn, &start, &q);
    Matrix3x4 m{};
    qMthQuatToMatrix(&q, &m);
    Vec3 euler;
    qMthMatrixToEuler(&m, &euler);
    qeff::SetRotate(node, euler);
    at += QEFF_KEY_BLOCK_SIZE;
  }
  if ((key.channels & 4) && qeff::IsObject3D(node)) {
    const Vec3 s = Add(qEffEvVec3(ev, at), Scale(qEffEvVec3(ev, at + 16), t));
    vwObject3DSetScale(node, s.x, s.y, s.z);
  }
}

}  // namespace

namespace qeff {

int32 EvPosition(qEffAnim* anim, qEffSequence*, u8* ev) {
  vwNode* target = qEffAnimNodeAt(anim, qEffEvI16(ev, 28));
  if (target == nullptr) return QEFF_SEQ_DONE;
  const int32 ref = qEffEvI16(ev, 30);
  Vec3 p = kZero;
  if (ref == -200 || ref >= 1) ReferencePoint(anim, ref, kZero, &p);
  p = Add(p, qEffEvVec3(ev, 16));
  if (qEffEvU8(ev, 12) & 1) {
    AddTranslate(target, p);
  } else {
    SetTranslate(target, p);
  }
  return QEFF_SEQ_DONE;
}

int32 EvScale(qEffAnim* anim, qEffSequence*, u8* ev) {
  vwNode* node = qEffAnimNodeAt(anim, qEffEvI16(ev, 24));
  if (IsObject3D(node)) {
    const Vec3 s = qEffEvVec3(ev, 12);
    vwObject3DSetScale(node, s.x, s.y, s.z);
  }
  return QEFF_SEQ_DONE;
}

int32 EvOrientation(qEffAnim* anim, qEffSequence*, u8* ev) {
  vwNode* target = qEffAnimNodeAt(anim, qEffEvI16(ev, 28));
  const uint32 flags = qEffEvU32(ev, 12);
  const Vec3 angles = qEffEvVec3(ev, 16);
  if (IsCamera(target)) {
    if (flags & 1) {
      AddRotate(target, angles);
    } else {
      SetRotate(target, angles);
    }
    return QEFF_SEQ_DONE;
  }
  if (!IsObject3D(target)) return QEFF_SEQ_DONE;
  const int32 index = qEffEvI16(ev, 30);
  vwNode* source = index >= 1 || index == -200 ? qEffAnimNodeAt(anim, index) : nullptr;
  Vec3 base = kZero;
  if (flags & 2) {
    if (source != nullptr) GetRotate(source, &base);
    SetRotate(target, Add(base, angles));
  } else if (flags & 4) {
    if (source != nullptr) {
      const Matrix3x4 m = NodeToRoot(source);
      qMthMatrixToEuler(&m, &base);
    }
    SetRotate(target, Add(base, angles));
  } else if (flags & 1) {
    AddRotate(target, angles);
  } else {
    SetRotate(target, angles);
  }
  return QEFF_SEQ_DONE;
}

int32 EvBallistic(qEffAnim* anim, qEffSequence* seq, u8* ev) {
  vwNode* node = qEffAnimNodeAt(anim, qEffEvI16(ev, kBalNode));
  const uint32 flags = qEffEvU32(ev, kBalFlags);
  if (FirstFrame(seq)) BallisticLaunch(anim, node, ev, flags);
  // The duration, when there is one, only limits the used time.
  int32 overDuration = 0;
  float u = g_anim.block.timeLeft;
  if (flags & kBalDuration) u = qEffDurationUsedTime(seq, qEffEvF32(ev, kBalTime), 0, &overDuration);
  Vec3 v = qEffEvVec3(ev, kBalVelocity);
  const Vec3 a = qEffEvVec3(ev, kBalAcceleration);
  const Vec3 before = WorldPosition(node);
  Vec3 d = kZero;
  bool contact = false, ended = false;
  if (flags & (kBalGiven | kBalRandom)) {
    d = Scale(v, u);
    if ((flags & kBalGround) && d.y < 0.0f) {
      float ground = 0.0f;
      if (GroundBelow(anim, before, &ground)) {
        if (before.y + d.y < ground) {
          contact = true;
          const bool sliding = std::fabs(v.x) >= kHopSpeed || std::fabs(v.z) >= kHopSpeed;
          d.y = ground - before.y + (sliding ? std::fabs(d.y / 2.0f) : 0.0f);
        }
      } else if ((flags & kBalDuration) == 0) {
        const float falling = qEffEvF32(ev, kBalTime) + u;
        qEffEvSetF32(ev, kBalTime, falling);
        if (falling > kFallLimit) ended = contact = true;
      }
    }
  }
  AddTranslate(node, d);
  if (contact) {
    const float speedSq = Dot(v, v);
    if (speedSq >= Dot(a, a)) {
      v = Scale(v, kContactDamping);
    } else {
      ended = true;
    }
    BallisticContact(anim, ev, flags, std::sqrt(speedSq), before);
  }
  v = Add(v, Scale(a, u));
  qEffEvSetVec3(ev, kBalVelocity, v);
  if (flags & kBalSpinOn) {
    const Vec3 spin = qEffEvVec3(ev, kBalSpin);
    AddRotate(node, Scale(spin, u));
    qEffEvSetVec3(ev, kBalSpin, Add(spin, Scale(qEffEvVec3(ev, kBalSpinChange), u)));
  }
  if ((flags & kBalRoll) && (flags & (kBalGiven | kBalRandom)) && IsObject3D(node)) {
    const float rate = qEffEvF32(ev, kBalTumble);
    AddRotate(node, Vec3{d.z * rate, 0.0f, -d.x * rate});
  }
  if (flags & kBalTumbleOn) {
    const float rate = qEffEvF32(ev, kBalTumble);
    const Vec3 dir = qEffEvVec3(ev, kBalDirection);
    AddRotate(node, Vec3{dir.z * u * rate, 0.0f, -dir.x * u * rate});
    qEffEvSetF32(ev, kBalTumble, rate + qEffEvF32(ev, kBalTumbleChange) * u);
  }
  if (flags & kBalGrow) {
    const Vec3 rate = qEffEvVec3(ev, kBalScaleRate);
    GrowScale(node, Scale(rate, u));
    qEffEvSetVec3(ev, kBalScaleRate, Add(rate, Scale(qEffEvVec3(ev, kBalScaleChange), u)));
  }
  if (flags & kBalFade) SetModelFade(node, GetModelFade(node) + u * qEffEvF32(ev, kBalFadeRate));
  Spend(u);
  // With a duration the event runs for it whatever its contacts; otherwise until they end it.
  if (flags & kBalDuration) ended = overDuration != 0;
  return ended ? QEFF_SEQ_DONE : QEFF_SEQ_IN_PROGRESS;
}

int32 EvInterpolate(qEffAnim* anim, qEffSequence* seq, u8* ev) {
  vwNode* node = qEffAnimNodeAt(anim, qEffEvI32(ev, 16));
  const u8 flags = qEffEvU8(ev, 12);
  // Channel c (translation 0, rotation 1, scale 2): start, end and rate.
  auto start = [ev](int32 c) { return qEffEvVec3(ev, 32 + 36 * c); };
  auto end = [ev](int32 c) { return qEffEvVec3(ev, 44 + 36 * c); };
  auto rate = [ev](int32 c) { return qEffEvVec3(ev, 56 + 36 * c); };
  auto apply = [node, flags](const Vec3& t, const Vec3& r, const Vec3& s, float fade) {
    if (flags & 4 && IsObject3D(node)) vwObject3DSetScale(node, s.x, s.y, s.z);
    if (flags & 2) SetRotate(node, r);
    if (flags & 1) SetTranslate(node, t);
    if (flags & 8) SetModelFade(node, fade);
  };
  if (FirstFrame(seq)) apply(start(0), start(1), start(2), qEffEvF32(ev, 20));
  bool done = false;
  const float u = SpendDuration(seq, qEffEvF32(ev, 140), 0, &done);
  if (done) {
    apply(end(0), end(1), end(2), qEffEvF32(ev, 24));
    return QEFF_SEQ_DONE;
  }
  if (flags & 1) AddTranslate(node, Scale(rate(0), u));
  if (flags & 2) AddRotate(node, Scale(rate(1), u));
  if (flags & 4) GrowScale(node, Scale(rate(2), u));
  if (flags & 8) SetModelFade(node, GetModelFade(node) + u * qEffEvF32(ev, 28));
  return QEFF_SEQ_IN_PROGRESS;
}

int32 EvKeyframes(qEffAnim* anim, qEffSequence* seq, u8* ev) {
  vwNode* node = qEffAnimNodeAt(anim, qEffEvI32(ev, 12));
  const int32 size = qEffEvSize(ev);
  if (FirstFrame(seq)) {
    qEffEvSetF32(ev, 20, 0.0f);
    qEffEvSetI32(ev, 24, QEFF_KEYS_OFFSET);
    qEffEvSetI32(ev, 28, 0);
  }
  const float now = seq->sincePrev;
  float t = now - g_anim.block.timeLeft;
  float keyTime = qEffEvF32(ev, 20);
  int32 offset = qEffEvI32(ev, 24);
  int32 counter = qEffEvI32(ev, 28);
  bool done = false;
  // Each pass either ends the frame or moves to the next key, so this stops.
  while (t < now) {
    if (offset < QEFF_KEYS_OFFSET || size - offset < QEFF_KEY_HEAD_SIZE) {
      done = true;
      break;
    }
    const Key key = KeyAt(ev, offset);
    if (key.size > size - offset) {
      done = true;
      break;
    }
    if (now < key.start) {
      Spend(now - t);
      t = now;
      break;
    }
    if (t < key.start) {
      Spend(key.start - t);
      t = key.start;
    }
    float span = now - t;
    bool apply = true;
    if (now > key.end) {
      const int32 next = offset + key.size;
      // A next key of the same channels takes over at its own start: no snap to this one's end.
      apply = !(size - next >= QEFF_KEY_HEAD_SIZE && KeyAt(ev, next).channels == key.channels);
      span = apply ? key.end - t : 0.0f;
    }
    if (!(span >= 0.0f)) span = 0.0f;
    if (apply) {
      keyTime += span;
      ApplyKey(node, ev, offset, key, keyTime);
    }
    t += span;
    Spend(span);
    if (!(t < now)) break;
    offset += key.size;
    ++counter;
    keyTime = 0.0f;
    if (size - offset < QEFF_KEY_HEAD_SIZE) {
      done = true;
      break;
    }
  }
  qEffEvSetF32(ev, 20, keyTime);
  qEffEvSetI32(ev, 24, offset);
  qEffEvSetI32(ev, 28, counter);
  return done ? QEFF_SEQ_DONE : QEFF_SEQ_IN_PROGRESS;
}

int32 EvBeam(qEffAnim* anim, qEffSequence* seq, u8* ev) {
  vwNode* node = qEffAnimNodeAt(anim, qEffEvI16(ev, 16));
  const bool first = FirstFrame(seq);
  if (first && (qEffEvU32(ev, 12) & kBeamFreezeFrom)) FreezeEnd(anim, ev, false);
  if (first && (qEffEvU32(ev, 12) & kBeamFreezeTo)) FreezeEnd(anim, ev, true);
  const uint32 flags = qEffEvU32(ev, 12);
  bool over = false;
  const float u = SpendDuration(seq, qEffEvF32(ev, 80), 1, &over);
  Vec3 from = BeamEnd(anim, ev, flags, false);
  Vec3 to = BeamEnd(anim, ev, flags, true);
  if (flags & kBeamFractions) {
    const float s = Fraction(ev, 48, flags, kBeamStartFixed, kBeamStartGrows, 0.0f, u, first, over);
    const float e = Fraction(ev, 64, flags, kBeamEndFixed, kBeamEndGrows, 1.0f, u, first, over);
    const Vec3 span = Sub(to, from);
    to = Add(from, Scale(span, e));
    from = Add(from, Scale(span, s));
  }
  const Vec3 d = Sub(to, from);
  const float length = qMthApproxSqrt(Dot(d, d));
  if (IsObject3D(node)) {
    Vec3 angles;
    qMthAnglesBetween(&from, &to, &angles);
    angles.z = 0.0f;
    Vec3 scale;
    vwObject3DGetScale(node, &scale.x, &scale.y, &scale.z);
    vwObject3DSetTranslate(node, from.x, from.y, from.z);
    vwObject3DSetRotate(node, angles.x, angles.y, angles.z);
    vwObject3DSetScale(node, scale.x, scale.y, length);
  }
  if (!over) return QEFF_SEQ_IN_PROGRESS;
  if ((flags & kBeamMinLength) && !(length > qEffEvF32(ev, 84))) return QEFF_SEQ_IN_PROGRESS;
  return QEFF_SEQ_DONE;
}

}  // namespace qeff
