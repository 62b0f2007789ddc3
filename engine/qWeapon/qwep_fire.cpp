// Projectiles: the launch, the weapon tick, the projectile step with homing, tethers, mines and
// their bounces, explosions on demand, and the pool.
#include <cmath>

#include "platform/random/random.h"
#include "qClass/cls_copy.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qError/qerror.h"
#include "qMath/qmath.h"
#include "qModel/vmod_init.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qWeapon/qwep_internal.h"

namespace qwep {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kMineSpin = 3.4906585f;  // radians per second
constexpr float kRestSpeed = 0.2f;       // a bouncing mine this slow comes to rest
// The size at which the growth in StepProjectile ends, 1 + 4 * 1, so a mine that comes to rest
// early takes its full size at once.
constexpr float kMineRestScale = 5.0f;
constexpr float kMineExpiry = 120.0f;  // network games: seconds a resting mine lies
// Accelerating and instant shots start at this speed instead of 0, because a speed of exactly 0
// marks a projectile at rest for StepProjectile and qWepDetonate.
constexpr float kStartSpeed = 0.0001f;
constexpr int32 kMaxBounces = 64;  // one step's bounces; the speed falls by 4 each time
constexpr float kLeaveSurface = 0.001f;


// Pitch and Yaw expect a unit vector. The zero heading is -z: (0, 0, -1) gives pitch 0 and yaw 0,
// and (-1, 0, 0) gives a yaw of a quarter turn.
float Pitch(const Vec3* d) { return static_cast<float>(qMthAsin(d->y)); }
float Yaw(const Vec3* d) { return std::atan2(-d->x, -d->z); }

// Takes the pointer by reference and clears it in every case, so the projectile never keeps an
// animation it no longer controls.
void StopOn(qEffAnim*& anim, vwNode* root) {
  // Only while it still runs there: an instance that ended may run elsewhere by now.
  if (anim != nullptr && anim->root == root && anim->state == ANIM_STATE_RUNNING) {
    // The callback goes first, so that stopping cannot call back into a projectile that is being
    // torn down.
    if (anim->callback != nullptr && anim->userData != nullptr) qEffAnimSetCallback(anim, nullptr, nullptr);
    qEffAnimStop(anim);
  }
  anim = nullptr;
}

// Drops the projectile's pointer when its model animation ends by itself. The comparison keeps a
// late call from clearing a newer animation started on the same projectile.
void ModelAnimEnded(qEffAnim* anim, void* user, int32) {
  auto* p = static_cast<Projectile*>(user);
  if (p != nullptr && p->modelAnim == anim) p->modelAnim = nullptr;
  qEffAnimSetCallback(anim, nullptr, nullptr);
}

// Returns null when the pool is empty. The state still reads free here; the caller must set it to
// held or live together with the weapon, since ReturnToPool ignores a free projectile.
Projectile* TakeFromPool() {
  Projectile* p = g.freeHead;
  if (p == nullptr) return nullptr;
  g.freeHead = p->next;
  p->next = nullptr;
  --g.freeCount;
  return p;
}

// Hangs the flyout model (or a copy for a model animation) under the projectile's node.
void AttachFlyoutModel(WeaponDef* w, Projectile* p) {
  vwNode* model = w->flyout.model;
  // A node that already has a child keeps it. This lets qWepFire call this again for a projectile
  // that qWepTakeProjectile has already dressed.
  if (model == nullptr || p->node->childCount > 0) return;
  if (w->flyout.modelAnimation != nullptr) {
    // Copies are reused: those not in flight form a list on the weapon, linked through their
    // environmentData. The word is cleared on taking one out, so the link does not stay on a node
    // in use.
    vwNode* copy = w->flyoutModelFree;
    if (copy != nullptr) {
      w->flyoutModelFree = static_cast<vwNode*>(copy->environmentData);
      copy->environmentData = nullptr;
    } else {
      copy = vwNodeCopyWithGraphics(model, 1, 0);
    }
    if (copy == nullptr) return;
    // Only a copy is noted in p->model. ReturnToPool relies on this to put copies back on the
    // weapon's list and merely detach the shared model.
    p->model = copy;
    vwNodeAddChild(p->node, copy);
  } else {
    vwNodeAddChild(p->node, model);
  }
}

void Unlink(Projectile* p) {
  WeaponDef* w = p->weapon;
  // Walks the links rather than the projectiles, so removing the head needs no special case. A
  // projectile that is not on the list leaves the list unchanged.
  for (Projectile** link = &w->liveHead; *link != nullptr; link = &(*link)->next) {
    if (*link == p) {
      *link = p->next;
      break;
    }
  }
  p->next = nullptr;
}

void Spin(Projectile* p, float dt) { vwObject3DAddRotate(p->node, 0.0f, kMineSpin * dt, 0.0f); }

// A snapshot for Explode, Impact and AreaDamage. Take it before EndProjectile, which can reset the
// projectile's weapon, owner and position.
Shot ShotOf(Projectile* p) { return Shot{p->weapon, p->owner, p->node, p->position, p->damageFactor}; }

// A resting mine: goes off when its time is out (network games) or, unless remote-detonated,
// when something other than its owner comes near; otherwise it spins.
void RestingMine(WeaponDef* w, Projectile* p, float dt, float now) {
  vClsDIResult hits;
  hits.count = 0;
  bool goOff = false;
  // For a resting mine in a network game, age holds the clock time at which it expires, not a time
  // since launch. MineCollide and qWepPlaceMine set it so.
  if (g.network != 0 && p->age < now) {
    goOff = true;
    // Forced, the query still collects what is near but returns true even with nothing there, so
    // an expired mine goes off in any case.
    Proximity(ShotOf(p), &p->position, &hits, true);
  } else if (!Has(w, QWEP_FLAG_REMOTE_DETONATE)) {
    goOff = Proximity(ShotOf(p), &p->position, &hits, false);
  }
  if (!goOff) {
    Spin(p, dt);
    return;
  }
  const Shot shot = ShotOf(p);
  AreaDamage(shot, &p->position, &hits, nullptr);
  // The area damage has just been dealt from the hits already collected. With areaOff set, Explode
  // adds only the impact, and nobody is damaged twice. The old value is put back because a caller
  // may have set it already.
  const bool wasOff = g.areaOff;
  g.areaOff = true;
  Explode(shot, &p->position);
  g.areaOff = wasOff;
  EndProjectile(p);
}

// Turns the direction towards the target, then derives the velocity and the node's rotation from
// it. It runs before StepProjectile computes the step, so the new heading counts in the same tick.
void Homing(WeaponDef* w, Projectile* p, float dt, float now) {
  Vec3 desired;
  // Leads a moving target when the weapon asks for it and an intercept exists; otherwise aims
  // straight at where the target is now.
  if (!(Has(w, QWEP_FLAG_LOCK_ON_LEAD) && p->targetVelocity != nullptr &&
        qMthInterceptDirection(&p->position, p->target, p->speed, p->targetVelocity, &desired) != 0)) {
    desired = Normalized(Sub(*p->target, p->position));
  }
  // The share of the turn rate in effect: none while turning is suspended, then rising with age.
  // With a suspension of 1 and a lockOnTime of 2, age 1.5 gives (1.5 - 1) / 2 = 0.25. The second
  // case also keeps a lockOnTime of 0 out of the division.
  float a;
  if (p->age < w->turnSuspendTime) {
    a = 0.0f;
  } else if (w->turnSuspendTime <= 0.0f || w->lockOnTime == 0.0f) {
    a = 1.0f;
  } else {
    a = (p->age - w->turnSuspendTime) / w->lockOnTime;
  }
  const float step = w->turnRate * a * dt;
  Vec3& d = p->direction;
  if (Has(w, QWEP_FLAG_TETHER_GUIDED)) {
    vClsDIResult ground;
    vClsDIAltitude(g.world, &ground, p->position.x, p->position.y, p->position.z);
    if (ground.count == 1) {
      w->tetherHeight = p->position.y - ground.hits[0].point.y;
      // Within 5 units of the altitude limit the tether no longer steers upwards; StepProjectile
      // cuts whatever climb is left at the limit itself.
      if (w->tetherHeight > g.maxTetherAltitude - 5.0f && desired.y > 0.0f) desired.y = 0.0f;
      const float pitchStep = w->pitchRate * a * dt;
      d.x += (desired.x - d.x) * step;
      d.y += (desired.y - d.y) * step;
      d.z += (desired.z - d.z) * pitchStep;
      // Blending the components one by one changes the length, and the speed is later multiplied
      // onto d, so it must be a unit vector again.
      d = Normalized(d);
    } else {
      // Over no ground, or over stacked surfaces, the tether cannot hold.
      p->travelled = w->range;
    }
  } else {
    float c = Dot(d, desired);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    c = c > 1.0f ? 1.0f : (c < -1.0f ? -1.0f : c);
    const float angle = std::fabs(std::acos(c));
    if (angle > 0.0f) {
      // Turns by at most step and never past the target direction. With a step of 0.1 and an angle
      // of 0.4 the slerp covers 0.25 of the way; with an angle of 0.05 it covers all of it. An
      // angle of 0 is left out, as it would divide by zero.
      const float turn = step < angle ? step : angle;
      qMthVecSlerp(&d, &desired, turn / angle, &d);
      d = Normalized(d);
    }
  }
  // The launcher's own velocity fades out over lockOnTime: with 2 seconds and an age of 0.5, (2 -
  // 0.5) / 2 = 0.75 of it is still added. The age stops rising once it has passed lockOnTime.
  if (p->age <= w->lockOnTime) {
    const float old = p->age;
    p->age += dt;
    p->velocity = Scale(d, p->speed);
    if (w->lockOnTime != 0.0f) p->velocity = Add(p->velocity, Scale(p->launchVelocity, (w->lockOnTime - old) / w->lockOnTime));
  } else {
    p->velocity = Scale(d, p->speed);
  }
  TurnNode(p->node, &d);
  // The lock-on warning, never for the player's own shots. In a network game the target must also
  // lie within 5 units of the player, summed over the axes, as it may be someone else.
  if (g.playerModel != nullptr && p->owner != g.playerModel) {
    bool onPlayer = true;
    if (g.network != 0) {
      const Vec3* at = g.playerPosition;
      onPlayer = at != nullptr && std::fabs(p->target->x - at->x) + std::fabs(p->target->y - at->y) +
                                          std::fabs(p->target->z - at->z) <
                                      5.0f;
    }
    if (onPlayer) {
      g.homingOnPlayer = true;
      // Moves a time that has passed up to now, which makes qWepTick sound the warning this tick.
      // A time still ahead stays, and so keeps the pause between two warnings.
      if (g.nextWarningTime < now) g.nextWarningTime = now;
    }
  }
}

// The bounce loop of a flying mine along the step; true when the mine ended.
bool MineCollide(WeaponDef* w, Projectile* p, Vec3* end, float now, float dt) {
  // Each pass tests the rest of the step, and a bounce shortens and redirects that rest. On false,
  // *end holds the point the mine reaches after its bounces, and the caller moves it there. On
  // true the caller must leave the mine alone.
  Vec3 from = p->position;
  vClsDIResult r;
  // Only a projectile with hit points takes part in surface tests, so only that kind can hit
  // itself.
  vwNode* self = Has(w, QWEP_FLAG_FLYOUT_HEALTH) ? p->node : nullptr;
  vClsDIHit* hit = LineHit(w, p->owner, self, &from, end, &r);
  for (int32 bounce = 0; hit != nullptr; ++bounce) {
    Vec3 dir = p->direction;
    float remaining = Length(Sub(*end, from));
    const int32 result = BounceTest(w, p->owner, &from, end, hit, &dir, &remaining);
    if (result == 0) {
      p->position = hit->point;
      // The snapshot comes before EndProjectile, which returns the mine to the pool, and Impact
      // after it, so the mine is already out of the world when the damage callbacks run.
      const Shot shot = ShotOf(p);
      vClsDIHit h = *hit;
      EndProjectile(p);
      Impact(shot, &h);
      return true;
    }
    // At a quarter of the speed per bounce this comes quickly: 10 falls to 2.5, 0.625 and 0.156,
    // and the fourth hit brings the mine to rest. It stays on the live list, where speed 0 sends
    // it to RestingMine from the next tick on.
    if (p->speed <= kRestSpeed || bounce >= kMaxBounces) {
      p->position = hit->point;
      p->speed = 0.0f;
      p->travelled = w->range;
      if (g.network != 0) p->age = now + p->age + kMineExpiry;
      vwObject3DSetTranslate(p->node, p->position.x, p->position.y, p->position.z);
      Spin(p, dt);
      vwObject3DSetScale(p->node, kMineRestScale, kMineRestScale, kMineRestScale);
      return true;
    }
    const float oldSpeed = p->speed;
    p->speed *= 0.25f;
    remaining *= 0.5f;
    p->direction = dir;
    p->velocity = Scale(dir, p->speed);
    const WeaponEffectBlock* block = ImpactBlock(w, hit);
    // Louder for a faster hit: full level at the weapon's launch speed, 0.625 at a quarter of it,
    // and never below a half.
    PlayRandom(block->bounceSounds, block->bounceSoundCount, &hit->point, (oldSpeed / p->maxSpeed + 1.0f) * 0.5f);
    from = hit->point;
    *end = Add(from, Scale(dir, remaining));
    // Off the surface it left, so that it does not meet that surface again where it stands.
    const Vec3 off = Add(from, Scale(dir, kLeaveSurface));
    hit = LineHit(w, p->owner, self, &off, end, &r);
  }
  return false;
}

}  // namespace

void TurnNode(vwNode* node, const Vec3* d) { vwObject3DSetRotate(node, Pitch(d), Yaw(d), 0.0f); }

// Accepts a projectile in any state. For a live one EndProjectile does the unlinking and, unless
// it is tethered, calls back here and frees it, so the second check then returns. A tethered one
// comes back held and is cleaned up below.
void ReturnToPool(Projectile* p) {
  if (p->state == QWEP_PROJ_LIVE) EndProjectile(p);
  if (p->state == QWEP_PROJ_FREE) return;
  vwNode* n = p->node;
  StopOn(p->flyoutAnim, n);
  StopOn(p->attachedAnim, n);
  StopOn(p->modelAnim, p->model);
  // Out of whatever holds it: the world, or the launcher it was loaded on.
  while (n->parentCount > 0) vwNodeDeleteChild(n->parents[0], n);
  if (p->model != nullptr) {
    // The copy must leave the node before the loop below empties it, and must reach the weapon's
    // list while p->weapon is still set.
    vwNodeDeleteChild(n, p->model);
    p->model->environmentData = p->weapon->flyoutModelFree;
    p->weapon->flyoutModelFree = p->model;
    p->model = nullptr;
  }
  while (n->childCount > 0) vwNodeDeleteChild(n, n->children[n->childCount - 1]);
  vwObject3DSetScale(n, 1.0f, 1.0f, 1.0f);
  vwObject3DSetRotate(n, 0.0f, 0.0f, 0.0f);
  vwObject3DSetTranslate(n, 0.0f, 0.0f, 0.0f);
  // The hit marker and the pointer back to the projectile go, so that a reused node is not taken
  // for one in flight with hit points.
  n->hitRecord = nullptr;
  n->environmentData = nullptr;
  n->flags &= ~QWEP_NODE_SHOOTABLE;
  vwNodeSetIntersectSurface(n, 0);
  // The reset clears the whole projectile except its node, which stays with it for good.
  const Projectile keep = *p;
  *p = Projectile{};
  p->node = keep.node;
  p->state = QWEP_PROJ_FREE;
  p->next = g.freeHead;
  g.freeHead = p;
  ++g.freeCount;
}

// Takes a projectile out of flight. A second call does nothing, because the state is no longer
// live. Except for tethered ones, the projectile is back in the pool on return, so callers copy
// what they still need first.
void EndProjectile(Projectile* p) {
  if (p->state != QWEP_PROJ_LIVE) return;
  Unlink(p);
  p->speed = 0.0f;
  StopOn(p->flyoutAnim, p->node);
  StopOn(p->attachedAnim, p->node);
  StopOn(p->modelAnim, p->model);
  if (g.world != nullptr) vwWorldDeleteChild(g.world, p->node);
  // Must change before ReturnToPool, which would otherwise see a live projectile and call back
  // here.
  p->state = QWEP_PROJ_HELD;
  if (Has(p->weapon, QWEP_FLAG_TETHER_GUIDED)) {
    // Its holder gives it back (it sees the owner gone).
    p->owner = nullptr;
    return;
  }
  ReturnToPool(p);
}

// Moves one projectile by one tick. The order matters: hit points and rest first, then homing,
// speed and gravity, then range and target distance, and last the line test over the step. After
// any call that ends the projectile it must return at once, as p may be free by then.
void StepProjectile(WeaponDef* w, Projectile* p, float dt, float now) {
  if (p->onTick != nullptr) {
    p->onTick(p);
    // The callback may have ended the projectile itself.
    if (p->state != QWEP_PROJ_LIVE) return;
  }
  // A count of 4 marks a shot fired without zones, which leaves the filter as it is. qWepTick puts
  // the saved filter back after each weapon.
  if (p->zones.count != 4) *vModGetZoneFilter() = p->zones;
  if (Has(w, QWEP_FLAG_FLYOUT_HEALTH) && p->health <= 0.0f) {
    Explode(ShotOf(p), &p->position);
    EndProjectile(p);
    return;
  }
  // Speed 0 means at rest. Only mines still do something then.
  if (p->speed == 0.0f) {
    if (Has(w, QWEP_FLAG_MINE)) RestingMine(w, p, dt, now);
    return;
  }
  const bool mine = Has(w, QWEP_FLAG_MINE);
  if (Has(w, QWEP_FLAG_LOCK_ON) && p->target != nullptr) Homing(w, p, dt, now);

  Vec3 step;
  if (Has(w, QWEP_FLAG_INSTANT)) {
    step = Scale(p->direction, w->range);
  } else {
    if (!mine && p->speed < p->maxSpeed) {
      p->speed += w->acceleration * dt;
      if (p->speed > p->maxSpeed) p->speed = p->maxSpeed;
      p->velocity = Add(p->velocity, Scale(p->direction, p->speed));
    }
    p->velocity.y -= w->gravity * dt;
    step = Scale(p->velocity, dt);
    // The height comes from Homing in this same step. With a limit of 50, a height of 49 and a
    // climb of 3, the climb is cut to 1.
    if (Has(w, QWEP_FLAG_TETHER_GUIDED) && w->tetherHeight + step.y > g.maxTetherAltitude)
      step.y = g.maxTetherAltitude - w->tetherHeight;
  }
  p->travelled += Length(step);
  // Halving the sum at each step keeps it below about one step's length: with steps of 10 it goes
  // 5, 7.5, 8.75 and nears 10. A long flight therefore does not use up a mine's range.
  if (mine) p->travelled *= 0.5f;

  // An instant shot covers its range in this one step and is tested over all of it.
  if (!Has(w, QWEP_FLAG_INSTANT)) {
    if (p->travelled >= w->range) {
      // A lock-on shot goes off at the end of its range unless it is marked to expire; others just
      // vanish.
      if (Has(w, QWEP_FLAG_LOCK_ON) && !Has(w, QWEP_FLAG_EXPIRES)) Explode(ShotOf(p), &p->position);
      EndProjectile(p);
      return;
    }
    // A detonation distance of 0 turns this off. The position is copied because EndProjectile may
    // reset the projectile.
    if (Has(w, QWEP_FLAG_LOCK_ON) && p->target != nullptr && w->detonationDistanceSquared != 0.0f &&
        qMthDistanceSq(&p->position, p->target) <= w->detonationDistanceSquared) {
      const Vec3 at = p->position;
      EndProjectile(p);
      const bool wasOff = g.areaOff;
      // Keeps Explode to its impact on the surface below, without area damage.
      g.areaOff = true;
      qWepDetonate(w, &at, nullptr);
      g.areaOff = wasOff;
      return;
    }
  }

  Vec3 end = Add(p->position, step);
  if (mine) {
    if (MineCollide(w, p, &end, now, dt)) return;
  } else {
    vClsDIResult r;
    vwNode* self = Has(w, QWEP_FLAG_FLYOUT_HEALTH) ? p->node : nullptr;
    vClsDIHit* hit = LineHit(w, p->owner, self, &p->position, &end, &r);
    if (hit != nullptr) {
      // The shot comes from where the projectile was: the last hit and the damage callbacks
      // see that point; the blast is centred on the hit.
      vClsDIHit h = *hit;
      g.lastHit.from = p->position;
      g.lastHit.point = h.point;
      g.lastHitShooter = p->owner;
      // The snapshot comes before the position moves to the hit, so Impact gets the point the shot
      // came from.
      const Shot shot = ShotOf(p);
      p->position = h.point;
      EndProjectile(p);
      Impact(shot, &h);
      if (w->impactProximity > 0.0f) {
        vClsDIResult hits;
        if (Proximity(shot, &h.point, &hits, false)) {
          // Damage that AreaDamage deals at once would overwrite the last hit, which should stay
          // the direct one.
          const bool was = g.recording;
          g.recording = false;
          // What was hit directly has had its damage from Impact; passing its record leaves out
          // every node that shares it.
          AreaDamage(shot, &h.point, &hits, RecordOf(h.node));
          g.recording = was;
        }
      }
      return;
    }
  }
  // An instant shot that met nothing is over after its one step.
  if (Has(w, QWEP_FLAG_INSTANT)) {
    EndProjectile(p);
    return;
  }
  if (mine) {
    if (p->growTime > 0.0f) Spin(p, dt);
    if (p->growTime < 1.0f) {
      // Grows from 1 to 5 over the first second, reaching 3 at half a second. Spinning starts one
      // tick after the launch, once growTime is above 0.
      const float s = 1.0f + 4.0f * p->growTime;
      vwObject3DSetScale(p->node, s, s, s);
      p->growTime += dt;
    }
  } else if (w->gravity != 0.0f && !Has(w, QWEP_FLAG_FIXED_ROTATE)) {
    const Vec3 d = Normalized(p->velocity);
    TurnNode(p->node, &d);
  }
  p->position = end;
  vwObject3DSetTranslate(p->node, end.x, end.y, end.z);
}

}  // namespace qwep

using qwep::g;

// The targets serve the next lock-on launch only: qWepFire reads the first entry and then clears
// the count pointer. Both arrays must stay valid until then.
void qWepSetLockTargets(int32* count, qWepLockTarget* targets) {
  g.lockCount = count;
  g.lockTargets = targets;
}

// Hands out a projectile that is held, not in the world or on the live list, for example to show
// it on a launcher. It is later passed to qWepFire as given or returned through
// qWepRemoveProjectile. Returns null for beams and when the pool is empty.
Projectile* qWepTakeProjectile(WeaponDef* w, vwNode* owner) {
  if (!qwep::Usable(w) || qwep::Has(w, QWEP_FLAG_BEAM)) return nullptr;
  Projectile* p = qwep::TakeFromPool();
  if (p == nullptr) return nullptr;
  p->weapon = w;
  p->owner = owner;
  p->state = QWEP_PROJ_HELD;
  p->damageFactor = 1.0f;
  qwep::AttachFlyoutModel(w, p);
  return p;
}

// Launches a given held projectile or a fresh one from the pool. Returns null, with nothing
// launched, for a beam weapon, a missing position or direction, no world, a refusal by the hook or
// an empty pool. Direction should have unit length, since speeds are multiplied onto it.
Projectile* qWepFire(WeaponDef* w, vwNode* owner, const vModZoneSet* zones, const Vec3* position,
                     const Vec3* direction, const Vec3* launchVelocity, void* userValue, Projectile* given) {
  if (!qwep::Usable(w) || qwep::Has(w, QWEP_FLAG_BEAM) || position == nullptr || direction == nullptr ||
      g.world == nullptr)
    return nullptr;
  // In a network game the hook can refuse the launch by returning 0, and can replace userValue,
  // which it gets by address.
  if (g.network != 0 && g.fireHook != nullptr && g.fireHook(w, &userValue) == 0) return nullptr;
  Projectile* p = given;
  if (p != nullptr) {
    // A given projectile must still be held and belong to this weapon. It is then taken off
    // whatever node carries it.
    if (p->state != QWEP_PROJ_HELD || p->weapon != w) return nullptr;
    while (p->node->parentCount > 0) vwNodeDeleteChild(p->node->parents[0], p->node);
  } else {
    p = qwep::TakeFromPool();
    if (p == nullptr) return nullptr;
    p->weapon = w;
  }
  qwep::AttachFlyoutModel(w, p);
  vwNode* n = p->node;
  p->state = QWEP_PROJ_LIVE;
  // New shots go to the head of the list, so one launched while qWepTick walks the list is first
  // stepped in the next tick.
  p->next = w->liveHead;
  w->liveHead = p;
  vwWorldAddChild(g.world, n);
  const Vec3 launch = launchVelocity != nullptr ? *launchVelocity : Vec3{0.0f, 0.0f, 0.0f};
  p->launchPosition = p->position = *position;
  p->direction = *direction;
  p->owner = owner;
  p->userValue = userValue;
  if (zones != nullptr) {
    p->zones = *zones;
  } else {
    p->zones = vModZoneSet{4, {255, 255, 255}};
  }
  // The damage factor applies to one launch and then falls back to 1.
  p->damageFactor = g.nextDamageFactor;
  g.nextDamageFactor = 1.0f;
  p->maxSpeed = w->velocity;
  p->travelled = 0.0f;
  p->growTime = 0.0f;
  p->age = 0.0f;
  p->onTick = nullptr;
  // These shots begin almost at a standstill: StepProjectile adds the acceleration, and an instant
  // shot uses the weapon's range instead of its speed.
  if (w->acceleration != 0.0f || qwep::Has(w, QWEP_FLAG_INSTANT)) {
    if (qwep::Has(w, QWEP_FLAG_RELATIVE_SPEED)) {
      const float u = qwep::Length(launch);
      p->maxSpeed += u;
      p->speed = u + qwep::kStartSpeed;
      p->velocity = qwep::Sub(launch, qwep::Scale(*direction, u));
    } else {
      p->speed = qwep::kStartSpeed;
      p->velocity = launch;
    }
  } else {
    p->speed = w->velocity;
    p->velocity = qwep::Add(launch, qwep::Scale(*direction, w->velocity));
  }

  // The muzzle.
  WeaponEffectBlock& fire = w->fire;
  // An index outside the table, such as -1, makes this launch silent.
  if (fire.soundIndex >= 0 && static_cast<uint32>(fire.soundIndex) < fire.soundCount &&
      fire.sounds[fire.soundIndex] != nullptr)
    qSndPlay3D(fire.sounds[fire.soundIndex], position, 1.0f, nullptr);
  const float pitch = qwep::Pitch(direction), yaw = qwep::Yaw(direction);
  if (fire.effect != 0) {
    qEffSpawnEffect(fire.effect, position);
  } else if (fire.animIndex == 0 && fire.animation != nullptr) {
    // The roll spans half a turn: a draw of 0 gives -pi/2 and one of 32767 gives pi/2.
    const float roll = (fire.flags & QWEP_EFFECT_RANDOM_ROTATE) != 0
                           ? (static_cast<float>(plat::RandomNext()) / 32767.0f - 0.5f) * qwep::kPi
                           : 0.0f;
    qEffAnimActivateAt(fire.animation, nullptr, position->x, position->y, position->z, pitch, yaw, roll, 0.0f,
                       0.0f, 0.0f);
  }
  if (!qwep::Has(w, QWEP_FLAG_MINE)) {
    const bool hasModel = w->flyout.model != nullptr;
    if ((qwep::Has(w, QWEP_FLAG_TURN_TO_FLIGHT) && hasModel) || (w->flyout.animation != nullptr && !hasModel))
      vwObject3DSetRotate(n, pitch, yaw, 0.0f);
  }
  vwObject3DSetTranslate(n, position->x, position->y, position->z);
  // An index of -1 suppresses the flyout animations for this launch.
  if (w->flyout.animIndex != -1) {
    if (w->flyout.animation != nullptr)
      p->flyoutAnim = qEffAnimActivateBetween(w->flyout.animation, n, n, nullptr, n, nullptr);
    if (w->flyout.attachedAnimation != nullptr)
      p->attachedAnim = qEffAnimActivate(w->flyout.attachedAnimation, n, 0.0f, 0.0f, 0.0f);
    if (w->flyout.modelAnimation != nullptr && p->model != nullptr) {
      p->modelAnim = qEffAnimActivate(w->flyout.modelAnimation, p->model, 0.0f, 0.0f, 0.0f);
      // The instance may end before the projectile does; the callback then clears p->modelAnim.
      if (p->modelAnim != nullptr) qEffAnimSetCallback(p->modelAnim, qwep::ModelAnimEnded, p);
    }
  }
  if (qwep::Has(w, QWEP_FLAG_LOCK_ON) && g.lockCount != nullptr) {
    p->launchVelocity = launch;
    if (*g.lockCount > 0 && g.lockTargets != nullptr) {
      p->target = g.lockTargets[0].position;
      p->targetVelocity = g.lockTargets[0].velocity;
    }
    g.lockCount = nullptr;
  } else {
    p->launchVelocity = Vec3{0.0f, 0.0f, 0.0f};
    p->target = p->targetVelocity = nullptr;
  }
  // A projectile with hit points can be shot down: line tests can meet its node, and the marker
  // tells qWepDispatchHit to find the projectile through environmentData and lower its health.
  if (qwep::Has(w, QWEP_FLAG_FLYOUT_HEALTH)) {
    vwNodeSetIntersectSurface(n, 1);
    n->flags |= QWEP_NODE_SHOOTABLE;
    n->hitRecord = QWEP_HIT_MARKER;
    n->environmentData = p;
    p->health = w->flyoutHealth;
  } else {
    vwNodeSetIntersectSurface(n, 0);
    n->flags &= ~QWEP_NODE_SHOOTABLE;
  }
  // The chosen indices hold for one launch; the next one starts from 0 again.
  fire.soundIndex = fire.animIndex = 0;
  w->flyout.animIndex = 0;
  return p;
}

// With a position, sets off one explosion there and leaves projectiles alone. Without one, sets
// off every live tethered projectile of the weapon, or else its projectiles at rest, limited to
// the owner's if one is given. Returns how many explosions met a surface; area damage does not
// count.
int32 qWepDetonate(WeaponDef* w, const Vec3* position, vwNode* owner) {
  if (!qwep::Usable(w) || g.world == nullptr) return 0;
  int32 found = 0;
  if (position != nullptr) {
    found = qwep::Explode(qwep::Shot{w, owner, nullptr, *position, 1.0f}, position);
  } else {
    const bool tether = qwep::Has(w, QWEP_FLAG_TETHER_GUIDED);
    for (Projectile* p = w->liveHead; p != nullptr;) {
      // Read first, because ending p clears its link.
      Projectile* next = p->next;
      if (tether || (p->speed == 0.0f && (owner == nullptr || p->owner == owner))) {
        const qwep::Shot shot = qwep::ShotOf(p);
        found += qwep::Explode(shot, &shot.position);
        qwep::EndProjectile(p);
      }
      p = next;
    }
  }
  if (found > 0 && g.hitHook != nullptr) g.hitHook(w, position, owner);
  return found;
}

// Fires a mine downwards and stops it at once, leaving it in the state that MineCollide gives one
// that has come to rest: speed 0, full size and, in a network game, an expiry time.
Projectile* qWepPlaceMine(WeaponDef* w, const Vec3* position, vwNode* owner) {
  if (position == nullptr) return nullptr;
  if (!qwep::Usable(w) || !qwep::Has(w, QWEP_FLAG_MINE)) return nullptr;
  const Vec3 down{0.0f, -1.0f, 0.0f};
  const int32 network = g.network;
  g.network = 0;  // a restored mine is the game's own: no launch to ask the peers about
  Projectile* p = qWepFire(w, owner, nullptr, position, &down, nullptr, nullptr, nullptr);
  g.network = network;
  if (p == nullptr) return nullptr;
  p->speed = 0.0f;
  p->travelled = w->range;
  if (network != 0) p->age = qwep::Now() + qwep::kMineExpiry;
  vwObject3DSetScale(p->node, qwep::kMineRestScale, qwep::kMineRestScale, qwep::kMineRestScale);
  return p;
}

void qWepRemoveProjectile(WeaponDef* w, Projectile* p) {
  if (w == nullptr || p == nullptr || p->weapon != w || p < g.pool || p >= g.pool + g.poolSize) return;
  qwep::ReturnToPool(p);
}

// ReturnToPool unlinks the head each time, so the loop ends when no live projectile is left.
void qWepRemoveAll(WeaponDef* w) {
  if (!qwep::Usable(w)) return;
  while (w->liveHead != nullptr) qwep::ReturnToPool(w->liveHead);
}

// To walk the live list while removing from it, fetch the next projectile before ending the
// current one, whose link is cleared.
Projectile* qWepFirstLive(WeaponDef* w) { return w != nullptr ? w->liveHead : nullptr; }
Projectile* qWepNextLive(Projectile* p) { return p != nullptr ? p->next : nullptr; }

// Call this before a node goes away. It clears the places here that would still point to it:
// queued damage, the owners of projectiles and beams, the last shooter and the player's model.
void qWepForgetNode(vwNode* node) {
  if (node == nullptr) return;
  qwep::ForgetQueued(node);
  for (int32 i = 0; i < g.poolSize; ++i) {
    if (g.pool[i].owner == node) g.pool[i].owner = nullptr;
  }
  for (BeamInstance* b = g.beams; b != nullptr; b = b->allNext) {
    if (b->owner == node) b->owner = nullptr;
  }
  if (g.lastHitShooter == node) g.lastHitShooter = nullptr;
  if (g.playerModel == node) g.playerModel = nullptr;
  // A glow light below the node would go with its tree.
  for (vwNode* light : g.glowLights) {
    if (light != nullptr && light->parentCount == 1 && vwNodeHasAncestor(light, node))
      vwNodeDeleteChild(light->parents[0], light);
  }
}

void qWepTick(vwNode*) {
  const float dt = qFrameClock.realDelta;
  const float now = qFrameClock.realTime;
  vModZoneSet* filter = vModGetZoneFilter();
  g.savedZones = *filter;
  // Applies the area damage queued since the last tick before anything moves.
  qwep::ApplyQueue();
  g.homingOnPlayer = false;
  for (int32 i = 0; i < g.count; ++i) {
    WeaponDef* w = &g.weapons[i];
    if (!qwep::Usable(w)) continue;
    if (qwep::Has(w, QWEP_FLAG_BEAM)) {
      for (BeamInstance* b = w->beamHead; b != nullptr;) {
        BeamInstance* next = b->next;
        qwep::StepBeam(w, b, dt);
        // The next beam was switched off during this step, so its link can no longer be followed.
        // The beams after it wait for the next tick.
        if (next != nullptr && next->on == 0) break;
        b = next;
      }
    } else {
      for (Projectile* p = w->liveHead; p != nullptr;) {
        Projectile* next = p->next;
        qwep::StepProjectile(w, p, dt, now);
        // A damage callback may have set off or removed the projectiles after this one.
        if (next != nullptr && (next->state != QWEP_PROJ_LIVE || next->weapon != w)) break;
        p = next;
      }
    }
    *filter = g.savedZones;
  }
  // Sounds at once when a shot starts homing on the player, then every 5 seconds while it lasts:
  // at 12, then at 17.
  if (g.homingOnPlayer && now >= g.nextWarningTime) {
    qSndPlay(g.lockOnWarning, 1.0f);
    g.nextWarningTime = now + 5.0f;
  }
}
