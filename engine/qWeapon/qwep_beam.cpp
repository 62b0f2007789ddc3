// Beams: the instances that vehicles and turrets hold, switching them on and off, and the beam
// step (reflecting beams, designators, multi-target chains).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/random/random.h"
#include "qClass/cls_copy.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qMath/qmath.h"
#include "qModel/vmod_init.h"
#include "qSound/qsound.h"
#include "qWeapon/qwep_internal.h"

namespace qwep {

namespace {

// Turns a share of the range into the angle of the falloff cosine in Intensity.
constexpr float kPi = 3.14159265358979f;
constexpr float kPhaseRate = 15.707963f;  // radians per second of the beam's flicker
constexpr float kLeaveSurface = 0.001f;

// Centred on zero: a draw of 0 gives -0.5 and a draw of 32767 gives 0.5. Callers scale it by a
// length to shake the joints of a chain.
float Jitter() { return static_cast<float>(plat::RandomNext()) / 32767.0f - 0.5f; }

// Shows segment i from start along dir over length.
void ShowSegment(BeamInstance* b, int32 i, const Vec3& start, const Vec3& dir, float length, float opacity) {
  BeamSegment& s = b->segments[i];
  s.start = start;
  s.direction = dir;
  s.length = length;
  vwNodeSetActive(s.node, 1);
  vwObject3DSetTranslate(s.node, start.x, start.y, start.z);
  TurnNode(s.node, &dir);
  vwObject3DSetOpacity(s.node, opacity);
  // Only the local z axis is stretched, so the turn above must point z along the beam. A flyout
  // model one unit long then covers the segment exactly.
  vwObject3DSetScale(s.node, 1.0f, 1.0f, length);
}

// Ends each step: segments lit last frame but not reached in this one would otherwise stay
// visible. It also sets segmentsUsed, so first must be the number of segments just shown.
void HideFrom(BeamInstance* b, int32 first) {
  for (int32 i = first; i < b->segmentCount; ++i) vwNodeSetActive(b->segments[i].node, 0);
  b->segmentsUsed = first;
}

// Half a cosine wave over the range, with a floor of a quarter. Over a range of 90, a path of 0
// gives 1.0, 45 gives 0.5 and 60 gives 0.25; anything longer up to the range stays at 0.25.
float Intensity(const WeaponDef* w, float used) {
  const float i = (std::cos(used * kPi / w->range) + 1.0f) * 0.5f;
  return i < 0.25f ? 0.25f : i;
}

// One hop of a multi-target chain: damages and sounds a node with a hit record; false when the
// hop was blocked (it then ends at the hit).
bool ChainHop(WeaponDef* w, BeamInstance* b, int32 i, const Vec3& from, const Vec3& to, float used, float dt,
              float opacity) {
  vClsDIResult r;
  // The owner is passed for the first hop only, since that one starts at its muzzle; later hops
  // start at a joint away from it.
  vClsDIHit* hit = LineHit(w, i == 0 ? b->owner : nullptr, nullptr, &from, &to, &r);
  const Vec3 dir = Normalized(Sub(to, from));
  if (hit == nullptr) {
    ShowSegment(b, i, from, dir, Length(Sub(to, from)), opacity);
    return true;
  }
  ShowSegment(b, i, from, dir, Length(Sub(hit->point, from)), opacity);
  // A node without a hit record, such as plain scenery, stops the chain here, after the segment
  // has been drawn up to it.
  if (RecordOf(hit->node) == nullptr) return false;
  const float intensity = std::min(Intensity(w, used), 0.25f);
  qWepDispatchHit(w, b->owner, &from, hit, w->damage * dt * intensity * b->damageFactor);
  const WeaponEffectBlock* block = ImpactBlock(w, hit);
  PlayRandom(block->sounds, block->soundCount, &hit->point, 1.0f);
  return true;
}

// Picks the path of the chain from the number of targets: straight ahead for none, one shaken bend
// for a single target, a run of joints for several. Each branch closes with HideFrom, so a chain
// that got shorter leaves no stale segments.
void StepMulti(WeaponDef* w, BeamInstance* b, float dt, float opacity) {
  const Vec3 source = *b->source;
  const Vec3 aim = Normalized(*b->direction);
  Vec3 targets[QWEP_MAX_MULTI_TARGETS];
  int32 n = 0;
  // The list belongs to the holder and is read afresh through both pointers each step, so it must
  // stay valid while the beam is on. Entries without a position are skipped, and reading stops
  // after eight usable ones.
  const int32 listed = b->targetCount != nullptr && b->targets != nullptr ? *b->targetCount : 0;
  for (int32 i = 0; i < listed && n < QWEP_MAX_MULTI_TARGETS; ++i) {
    if (b->targets[i].position != nullptr) targets[n++] = *b->targets[i].position;
  }
  if (n == 0) {
    // Without targets the hop runs the full weapon range; the growing b->length plays no part in
    // multi-target beams.
    ChainHop(w, b, 0, source, Add(source, Scale(aim, w->range)), 0.0f, dt, opacity);
    HideFrom(b, 1);
    return;
  }
  if (n == 1) {
    const Vec3 t = targets[0];
    const float half = Length(Sub(t, source)) * 0.5f;
    Vec3 mid = Scale(Add(source, t), 0.5f);
    // The bend moves in x and z only. With a target 40 away, half is 20 and each shift is at most
    // 2.
    mid.x += Jitter() * 0.2f * half;
    mid.z += Jitter() * 0.2f * half;
    int32 used = 1;
    vClsDIResult r;
    // The first half is tested before anything is dealt. If it is clear, only the second half can
    // do damage; if not, ChainHop traces it again to deal the hit, and the second half is dropped.
    if (LineHit(w, b->owner, nullptr, &source, &mid, &r) == nullptr) {
      ShowSegment(b, 0, source, Normalized(Sub(mid, source)), Length(Sub(mid, source)), opacity);
      if (b->segmentCount > 1) {
        ChainHop(w, b, 1, mid, t, half, dt, opacity);
        used = 2;
      }
    } else {
      ChainHop(w, b, 0, source, mid, 0.0f, dt, opacity);
    }
    HideFrom(b, used);
    return;
  }
  // Several: along the line to the farthest, through at most four of them.
  int32 far = 0;
  for (int32 i = 1; i < n; ++i) {
    if (qMthDistanceSq(&source, &targets[i]) > qMthDistanceSq(&source, &targets[far])) far = i;
  }
  const Vec3 axis = Normalized(Sub(targets[far], source));
  // Order along the axis keeps the chain from doubling back. A target behind the source has a
  // negative projection and comes first.
  std::sort(targets, targets + n,
            [&](const Vec3& a, const Vec3& c) { return Dot(Sub(a, source), axis) < Dot(Sub(c, source), axis); });
  // With six targets and eight segments this gives four hops, so the farthest target then only
  // sets the direction and is not reached.
  const int32 hops = std::min({n, 4, b->segmentCount});
  Vec3 from = source;
  float used = 0.0f, lastHop = 0.0f;
  int32 shown = 0;
  for (int32 i = 0; i < hops; ++i) {
    Vec3 joint = targets[i];
    if (i > 0) {
      // The first joint sits exactly on its target. Later ones shift by at most a twentieth of the
      // previous hop, so a hop of 40 moves the next joint by up to 2.
      joint.x += Jitter() * 0.1f * lastHop;
      joint.z += Jitter() * 0.1f * lastHop;
    }
    lastHop = Length(Sub(joint, from));
    const bool through = ChainHop(w, b, i, from, joint, used, dt, opacity);
    shown = i + 1;
    if (!through) break;
    used += lastHop;
    // The next hop starts at the joint even when this one hit something with a record short of it,
    // so the chain passes through what it damages.
    from = joint;
  }
  HideFrom(b, shown);
}

void Designated(WeaponDef* w, BeamInstance* b, vClsDIHit* hit, float dt) {
  const float needed = w->detonationDistanceSquared;  // a designator's time on target
  b->timeOnTarget += dt;
  if (b->timeOnTarget >= needed) {
    Impact(Shot{w, b->owner, nullptr, *b->source, b->damageFactor}, hit);
    b->timeOnTarget = 0.0f;
    qSndVoiceSetPitch(b->voice, 0.0f);
  } else {
    qSndVoiceSetPitch(b->voice, needed > 0.0f ? b->timeOnTarget / needed : 0.0f);
    // Zero damage still runs the target's damage callback, so it can react to being designated
    // before the impact comes.
    qWepDispatchHit(w, b->owner, b->source, hit, 0.0f);
    if (b->glow != nullptr) {
      vwLightSetTranslate(b->glow, hit->point.x, hit->point.y, hit->point.z);
      vwNodeSetActive(b->glow, 1);
    }
  }
}

}  // namespace

// Advances one switched-on beam by a frame: sets the zone filter for the queries below, grows the
// beam, then follows it from surface to surface until it is absorbed, misses or runs out of
// segments. The filter is left set on return.
void StepBeam(WeaponDef* w, BeamInstance* b, float dt) {
  vModZoneSet* filter = vModGetZoneFilter();
  *filter = b->ownerValue != nullptr ? *static_cast<const vModZoneSet*>(b->ownerValue) : g.savedZones;
  if (b->source == nullptr || b->direction == nullptr) return;
  if (w->range - b->length > 0.1f) {
    // The beam closes a share of the remaining gap each frame. With range 100, velocity 5 and a
    // frame of 0.02 seconds it reaches 10, then 19.
    b->length += dt * (w->range - b->length) * w->velocity;
  }
  // A fast beam or a long frame would overshoot: a beam never reaches past its range.
  if (!(w->range - b->length > 0.1f)) b->length = w->range;
  b->phase += dt * kPhaseRate;
  const float opacity = 0.5f + 0.25f * std::sin(b->phase);
  if (Has(w, QWEP_FLAG_MULTI_TARGET)) {
    StepMulti(w, b, dt, opacity);
    return;
  }
  const bool designator = Has(w, QWEP_FLAG_DESIGNATE);
  Vec3 start = *b->source;
  Vec3 dir = Normalized(*b->direction);
  float used = 0.0f;
  int32 i = 0;
  bool ended = false;
  while (i < b->segmentCount && !ended) {
    // All segments share one length budget: at length 100 with a surface hit at 60, the reflected
    // segment has 40 left.
    const float left = b->length - used;
    const Vec3 end = Add(start, Scale(dir, left));
    vClsDIResult r;
    // A reflected segment starts just off the surface it left.
    const Vec3 from = i == 0 ? start : Add(start, Scale(dir, kLeaveSurface));
    vClsDIHit* hit = LineHit(w, i == 0 ? b->owner : nullptr, nullptr, &from, &end, &r);
    float length = left;
    Vec3 next = dir;
    if (hit == nullptr) {
      ended = true;
      if (designator) {
        b->timeOnTarget = 0.0f;
        qSndVoiceSetPitch(b->voice, 0.0f);
        if (b->glow != nullptr) vwNodeSetActive(b->glow, 0);
      }
    } else {
      length = Length(Sub(hit->point, start));
      float remaining = 0.0f;
      // A result of 0 means the surface takes the beam and is damaged; 2 ends the beam there
      // without damage; otherwise it goes on along next. The remaining value is not used, since
      // the budget comes from used.
      const int32 result = BounceTest(w, b->owner, &start, &end, hit, &next, &remaining);
      if (result == 0) {
        if (designator) {
          Designated(w, b, hit, dt);
        } else {
          // Falloff follows the whole path, reflections included. The damage is a rate: 10 a
          // second over 0.1 seconds at intensity 0.5 deals 0.5, before the damage factor.
          b->intensity = Intensity(w, used + length);
          qWepDispatchHit(w, b->owner, &start, hit, w->damage * dt * b->intensity * b->damageFactor);
        }
        ended = true;
      } else {
        // A reflecting surface drains the time as fast as it was gained, whereas a miss clears it
        // at once.
        if (designator) b->timeOnTarget = std::max(0.0f, b->timeOnTarget - dt);
        ended = result == 2;
      }
    }
    // Must come before start moves to the hit point, because the segment is drawn from the old
    // start.
    ShowSegment(b, i, start, dir, length, opacity);
    used += length;
    if (hit != nullptr) start = hit->point;
    dir = next;
    ++i;
  }
  HideFrom(b, i);
}

// Does not take the beam off g.beams; the caller must have done so, or never have put it there.
void DeleteBeam(BeamInstance* b) {
  // Stopping first unlinks the beam from its weapon's live list, which would otherwise keep a
  // pointer to freed memory.
  qWepBeamStop(b);
  for (int32 i = 0; i < b->segmentCount; ++i) {
    vwNode* n = b->segments[i].node;
    // Nodes already gone from the scene are skipped. The others are detached from every parent
    // before their tree, with the model copy, is deleted.
    if (n == nullptr || !vwNodeIsInUse(n)) continue;
    while (n->parentCount > 0) vwNodeDeleteChild(n->parents[0], n);
    vwNodeDeleteTree(n);
  }
  delete b;
}

}  // namespace qwep

using qwep::g;

BeamInstance* qWepNewBeam(WeaponDef* w, vwNode* owner, void* ownerValue, const Vec3* source, const Vec3* direction,
                          int32 segments) {
  if (!qwep::Usable(w) || !qwep::Has(w, QWEP_FLAG_BEAM) || g.world == nullptr) return nullptr;
  // A request for 0 gives one segment and a request for 12 gives eight.
  int32 count = std::clamp(segments, 1, static_cast<int32>(QWEP_MAX_SEGMENTS));
  if (qwep::Has(w, QWEP_FLAG_DESIGNATE)) count = 1;
  auto* b = new BeamInstance{};
  b->weapon = w;
  b->owner = owner;
  b->ownerValue = ownerValue;
  b->source = source;
  b->direction = direction;
  b->segmentCount = count;
  b->damageFactor = 1.0f;
  for (int32 i = 0; i < count; ++i) {
    vwNode* n = vwObject3DNew();
    if (n == nullptr) {
      // Limits the cleanup to the nodes made so far. The beam is not on g.beams yet, so DeleteBeam
      // is called directly.
      b->segmentCount = i;
      qwep::DeleteBeam(b);
      return nullptr;
    }
    b->segments[i].node = n;
    char name[vwNODE_DESCRIPTION_SIZE];
    std::snprintf(name, sizeof name, "BeamReflect_%d", i);
    vwNodeSetDescription(n, name);
    // The beam never finds itself in its own queries.
    vwNodeSetIntersectSurface(n, 0);
    vwNodeSetAltitudeSurface(n, 0);
    if (w->flyout.model != nullptr) {
      if (vwNode* copy = vwNodeCopyWithGraphics(w->flyout.model, 0, 0); copy != nullptr) vwNodeAddChild(n, copy);
    }
    vwNodeSetActive(n, 0);
    if (!qwep::Has(w, QWEP_FLAG_MULTI_TARGET)) vwObject3DSetOpacityIsSet(n, 1);
    vwWorldAddChild(g.world, n);
  }
  b->allNext = g.beams;
  g.beams = b;
  return b;
}

// Walks the links rather than the beams, so the head needs no special case. A beam that is not on
// the list is left alone.
void qWepFreeBeam(BeamInstance* beam) {
  if (beam == nullptr) return;
  for (BeamInstance** link = &g.beams; *link != nullptr; link = &(*link)->allNext) {
    if (*link == beam) {
      *link = beam->allNext;
      qwep::DeleteBeam(beam);
      return;
    }
  }
}

// Does nothing for a beam already on, which would otherwise be linked twice. No segment shows
// until the first StepBeam.
void qWepBeamStart(BeamInstance* b) {
  if (b == nullptr || b->on != 0) return;
  WeaponDef* w = b->weapon;
  if (w->fire.soundCount > 0) qSndPlay(w->fire.sounds[0], 1.0f);
  b->voice = w->flyout.soundCount > 0 ? qSndPlay(w->flyout.sounds[0], 1.0f) : nullptr;
  const bool designator = qwep::Has(w, QWEP_FLAG_DESIGNATE);
  if (designator) qSndVoiceSetPitch(b->voice, 0.0f);
  if (b->source != nullptr) {
    if (w->fire.effect != 0) {
      qEffSpawnEffect(w->fire.effect, b->source);
    } else if (w->fire.animation != nullptr) {
      w->fire.runningAnimation = qEffAnimActivateAt(w->fire.animation, nullptr, b->source->x, b->source->y,
                                                    b->source->z, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    }
  }
  b->intensity = b->length = b->timeOnTarget = 0.0f;
  // Taken and reset to 1.0, so a factor set for this launch does not carry over to the next weapon
  // fired.
  b->damageFactor = g.nextDamageFactor;
  g.nextDamageFactor = 1.0f;
  if (qwep::Has(w, QWEP_FLAG_LOCK_ON) || qwep::Has(w, QWEP_FLAG_MULTI_TARGET)) {
    b->targetCount = g.lockCount;
    b->targets = g.lockTargets;
  }
  if (designator) {
    b->glow = qWepGlowTake(w->thermal);
    if (b->glow != nullptr) {
      // Replaces the small default ranges that qWepGlowTake sets. The light stays dark until
      // Designated moves it to a hit.
      vwLightSetRanges(b->glow, w->thermal[0], w->thermal[1]);
      vwNodeSetActive(b->glow, 0);
    }
  }
  b->on = 1;
  b->prev = nullptr;
  b->next = w->beamHead;
  if (w->beamHead != nullptr) w->beamHead->prev = b;
  w->beamHead = b;
}

// Undoes qWepBeamStart and may be called on a beam that is already off. The instance and its nodes
// survive, ready for another start.
void qWepBeamStop(BeamInstance* b) {
  if (b == nullptr || b->on == 0) return;
  WeaponDef* w = b->weapon;
  qSndStopVoice(b->voice);
  b->voice = nullptr;
  if (w->fire.soundCount > 0) qSndPlay(w->fire.sounds[0], 1.0f);
  if (w->fire.runningAnimation != nullptr) {
    qEffAnimStop(w->fire.runningAnimation);
    w->fire.runningAnimation = nullptr;
  }
  if (b->prev != nullptr) b->prev->next = b->next;
  if (b->next != nullptr) b->next->prev = b->prev;
  if (w->beamHead == b) w->beamHead = b->next;
  b->next = b->prev = nullptr;
  b->on = 0;
  qWepGlowRelease(b->glow);
  b->glow = nullptr;
  // The lock list is only borrowed while the beam is on, so the pointers are dropped here.
  b->targetCount = nullptr;
  b->targets = nullptr;
  for (int32 i = 0; i < b->segmentCount; ++i) vwNodeSetActive(b->segments[i].node, 0);
  b->segmentsUsed = 0;
}
