// turret: loading "ai.qrd", the per-frame turret update, aiming, firing and damage.
#include "game/turret.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "game/ai_update.h"
#include "game/cfg.h"
#include "game/game_math.h"
#include "game/player_load.h"
#include "game/qrd_values.h"
#include "game/vehicle.h"
#include "game/vehicle_types.h"
#include "game/vehicle_weapons.h"
#include "qClass/cls_list.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qError/qerror.h"
#include "qMath/cvector3.h"
#include "qModel/vmod_init.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"

namespace {

// Builds guns from a parsed tree and drives them all from one scene node's action callback.
// Loading resolves names to nodes through a temporary index, fills slots of the static table g in
// SetUp and hooks them to hits, lock-on and the tick. A tick copies the clock into g, then Update
// picks a target, settles the acquired flag, aims, and either fires or starts an animation whose
// callback fires. Damage comes in separately through TurretDamage, which clears alive so later
// ticks skip the slot. Hit callbacks and target entries hold pointers to table slots, so a slot
// must stay in place until TurretFreeAll undoes those hooks.
constexpr float kAimCone = 0.89f;
constexpr float kAimRate = 3.0f;
constexpr float kChargeScroll = 10.0f;

// State shared by loading, the tick and the cleanup. now and dt are set once at the start of a
// tick, so all turrets updated in it see the same time; TurretDamage reads the frame clock itself
// instead.
struct TurretModule {
  CTurret table[TURRET_MAX];
  int32 count = 0;
  qRdrNode* tree = nullptr;
  qEffAnim* defaultDestroy = nullptr;
  qEffAnim* burningDestroy = nullptr;
  vwNode* tick = nullptr;
  int32 start = 0;
  int32 token = 0;     // the sight line is free this frame
  // The slot that spent the token in this tick, or -1 while it is unspent; TurretTick begins the
  // next round just after it.
  int32 tokenUser = -1;
  float now = 0.0f;
  float dt = 0.0f;
};

TurretModule g;

bool Active(const vwNode* node) { return node != nullptr && (node->flags & vwNF_ACTIVE) != 0; }

// A null node gives zero, so a turret without a yaw part simply adds no height for it in SetUp.
Vec3 Translation(vwNode* node) {
  Vec3 t{0.0f, 0.0f, 0.0f};
  if (node != nullptr) vwObject3DGetTranslate(node, &t.x, &t.y, &t.z);
  return t;
}

Vec3 WorldPosition(vwNode* node) {
  Vec3 p{0.0f, 0.0f, 0.0f};
  if (node != nullptr) vwNodeGetWorldTranslate(node, &p);
  return p;
}

// The first node of each description, for the name lookups of one load.
using NodeIndex = std::unordered_map<std::string, vwNode*>;

NodeIndex BuildIndex() {
  NodeIndex index;
  for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr; e = e->next) {
    if (e->removed != 0 || e->node == nullptr) continue;
    // emplace leaves an existing entry alone, so when several nodes share a description the first
    // in list order wins.
    index.emplace(e->node->description, e->node);
  }
  return index;
}

vwNode* Lookup(const NodeIndex& index, const char* name) {
  const auto it = index.find(name);
  return it != index.end() ? it->second : nullptr;
}

const char* StringAt(const qRdrNode* values, int32 i) {
  const qRdrNode* n = QrdValueAt(values, i);
  return n != nullptr && n->type == QRDR_STRING ? n->value.s : nullptr;
}

void Report(const char* file, const char* what, const char* name) {
  qERR(QERR_WARNING, "%s: %s %s", file, what, name != nullptr ? name : "");
}

void SetEffect(CTurret* t, int32 on) {
  if (t->effectNode == nullptr) return;
  vwNodeSetActive(t->effectNode, on);
}

void StopBeam(CTurret* t) {
  // A beam that is not running is left alone, so Update can call this in frame after frame without
  // a target and stop the beam just once.
  if (t->beamRunning == 0) return;
  t->beamRunning = 0;
  if (t->beam != nullptr) qWepBeamStop(t->beam);
}

// ---- Loading ----

void ReadParts(CTurret* t, const qRdrNode* parts, const char* file) {
  const int32 n = QrdValueCount(parts);
  t->healthy = vwNodeFindDescendant(t->root, "healthy");
  // alive is set only at the very end, so each early return here leaves a slot that counts as a
  // turret but is skipped by TurretTick.
  if (t->healthy == nullptr) return;
  if (n < 2 || n > 4) {
    Report(file, "PARTS needs 2 to 4 names; the turret stays idle:", t->root->description);
    return;
  }
  const char* names[4] = {};
  for (int32 i = 0; i < n; ++i) names[i] = StringAt(parts, i);
  // Two names mean pitch part and barrel, three mean yaw part, pitch part and barrel, and four add
  // a second barrel. Without a yaw part, Aim turns the pitch part through both angles.
  const char* yaw = n >= 3 ? names[0] : nullptr;
  const char* pitch = n >= 3 ? names[1] : names[0];
  const char* barrel1 = n >= 3 ? names[2] : names[1];
  const char* barrel2 = n == 4 ? names[3] : nullptr;
  if (yaw != nullptr) t->yawPart = vwNodeFindDescendant(t->root, yaw);
  if (pitch != nullptr) t->pitchPart = vwNodeFindDescendant(t->root, pitch);
  vwNode* barrels[2] = {barrel1 != nullptr ? vwNodeFindDescendant(t->root, barrel1) : nullptr,
                        barrel2 != nullptr ? vwNodeFindDescendant(t->root, barrel2) : nullptr};
  // The pitch part and the first barrel are required. A yaw part or second barrel that is not
  // found is tolerated: four names with a bad last one give a turret with one barrel.
  if (t->pitchPart == nullptr || barrels[0] == nullptr) {
    Report(file, "a part named by PARTS is missing below", t->root->description);
    return;
  }
  t->barrelCount = barrels[1] != nullptr ? 2 : 1;
  for (int32 i = 0; i < t->barrelCount; ++i) {
    // The offset must be read before the node is deleted below. ComputeMuzzle later carries it
    // into the world through the pitch part, so the shot's origin follows the aim.
    t->barrels[i] = Translation(barrels[i]);
    // The markers only say where the barrels end.
    for (int32 p = barrels[i]->parentCount - 1; p >= 0; --p) vwNodeDeleteChild(barrels[i]->parents[p], barrels[i]);
    // The node is taken from its parents and from the weapon module before deletion, so that
    // neither is left pointing at freed memory.
    qWepForgetNode(barrels[i]);
    vwNodeDelete(barrels[i]);
  }
  t->alive = 1;
}

void ReadWeapon(CTurret* t, qRdrNode* w, const char* file) {
  // Without a WEAPON block the weapon stays null: the turret still looks and turns, but Fire
  // returns at once.
  if (w == nullptr) return;
  if (const char* name = qRdrGetString(w, "NAME")) {
    t->weapon = qWepFindByName(name);
    if (t->weapon == nullptr) Report(file, "no weapon", name);
  }
  QrdGetStoredInts(w, "AMMO", &t->ammo, 1, file);
  QrdGetStoredInts(w, "BASE_MOVES", &t->baseMoves, 1, file);
  QrdGetStoredFloats(w, "DAMAGE_MODIFIER", &t->damageModifier, 1, file);
  QrdGetStoredFloats(w, "DETECTION_RANGE", &t->detectionRange, 1, file);
  QrdGetStoredFloats(w, "FIRE_DWELL", &t->fireDwell, 1, file);
  QrdGetStoredFloats(w, "FIRE_RATE", &t->fireRate, 1, file);
  float limits[2] = {0.0f, 0.0f};
  // The first value is the seconds of fire in a burst, the second the pause after it. A burst
  // length of 0 means fire without bursts, as BurstCount then does nothing.
  if (QrdGetStoredFloats(w, "FIRE_LIMITS", limits, 2, file) > 0) {
    t->burstLength = limits[0];
    t->burstPause = limits[1];
  }
}

void ReadTargets(CTurret* t, const qRdrNode* list, const NodeIndex& index, const char* file) {
  const int32 n = QrdValueCount(list);
  for (int32 i = 0; i < n; ++i) {
    const char* name = StringAt(list, i);
    if (name == nullptr) continue;
    // The test comes before the lookup, so a ninth name ends the list even if it matches no node.
    // Names that match nothing are dropped silently and take up no place.
    if (t->targetCount == TURRET_MAX_TARGETS) {
      Report(file, "TARGETS holds more than 8 names; the rest are ignored at", name);
      return;
    }
    if (vwNode* node = Lookup(index, name)) t->targets[t->targetCount++] = node;
  }
}

vwNode* ReadPath(const qRdrNode* path, const NodeIndex& index) {
  vwNode* node = nullptr;
  for (int32 i = 0; i < QrdValueCount(path); ++i) {
    const char* name = StringAt(path, i);
    if (name == nullptr) return nullptr;
    // The first name is looked up in the whole scene, each later one only below the node found
    // before it. A broken step gives null, and so does an empty path.
    node = i == 0 ? Lookup(index, name) : vwNodeFindDescendant(node, name);
    if (node == nullptr) return nullptr;
  }
  return node;
}

void SetUp(CTurret* t, vwNode* root, qRdrNode* block, const NodeIndex& index, const char* file) {
  *t = CTurret{};
  // Defaults are written first and the block's keys may then replace them. The hooks into weapons,
  // animations and the target list come last because they use the parts and values read before.
  t->kind = TURRET_KIND;
  t->root = root;
  t->ammo = 50;
  t->detectionRange = 200.0f;
  t->damageModifier = 1.0f;
  t->fireDirection = Vec3{0.0f, 0.0f, -1.0f};
  t->fireRate = 1.0f;
  // This is a point on the game clock, not a delay: no shot is made before the clock reaches 1.
  t->nextFireTime = 1.0f;
  t->health = t->maxHealth = 100.0f;
  // Infinity means the turret is awake from the start. ACTIVATE_ON_HIT replaces it with 0 below,
  // so that Update skips the turret until a hit moves the time forward.
  t->activeUntil = INFINITY;
  t->intersectBox = 1;

  if (const qRdrNode* parts = qRdrFindKey(block, "PARTS")) ReadParts(t, parts, file);
  if (const qRdrNode* path = qRdrFindKey(block, "DEACTIVATE")) {
    t->deactivateNode = ReadPath(path, index);
    if (t->deactivateNode == nullptr) Report(file, "DEACTIVATE names no node for", root->description);
  }
  // The first value names the node shown while a shot charges, the second is the charging time in
  // seconds.
  if (const qRdrNode* effect = qRdrFindKey(block, "EFFECT")) {
    if (const char* name = StringAt(effect, 0)) t->effectNode = vwNodeFindDescendant(root, name);
    QrdStoredFloat(QrdValueAt(effect, 1), &t->effectTime);
  }
  if (qRdrFindKey(block, "ACTIVATE_ON_HIT") != nullptr) {
    QrdGetStoredFloats(block, "ACTIVATE_ON_HIT", &t->activateOnHit, 1, file);
    t->activeUntil = 0.0f;
  }
  QrdGetStoredInts(block, "ALWAYS_LOOK_AT", &t->alwaysLookAt, 1, file);
  if (const char* part = qRdrGetString(block, "DAMAGE_PART")) t->damagePart = vwNodeFindDescendant(root, part);
  if (const char* anim = qRdrGetString(block, "DESTROY_ANIM")) t->destroyAnim = qEffAnimFind(anim);
  // The animation is sought in three steps: the block's own name, then one called like the root
  // node, then the default for the whole file.
  if (t->destroyAnim == nullptr) t->destroyAnim = qEffAnimFind(root->description);
  if (t->destroyAnim == nullptr) t->destroyAnim = g.defaultDestroy;
  if (const char* anim = qRdrGetString(block, "FIRE_ANIM")) t->fireAnim = qEffAnimFind(anim);
  // The maximum follows the value read, so that the health ratio reported after a hit starts from
  // 1 and the score matches the block.
  if (QrdGetStoredFloats(block, "HEALTH", &t->health, 1, file) > 0) t->maxHealth = t->health;
  QrdGetStoredInts(block, "INTERSECT_BVOL", &t->intersectBox, 1, file);
  QrdGetStoredInts(block, "LOS", &t->losMode, 1, file);
  ReadWeapon(t, qRdrFindKey(block, "WEAPON"), file);
  if (const qRdrNode* targets = qRdrFindKey(block, "TARGETS")) ReadTargets(t, targets, index, file);
  t->missileLock = qRdrFindKey(block, "MSL_LOCK") != nullptr ? 1 : 0;
  t->burstLeft = t->burstLength;

  t->position = WorldPosition(root);
  Vec3 rotate{0.0f, 0.0f, 0.0f};
  vwObject3DGetRotate(root, &rotate.x, &rotate.y, &rotate.z);
  t->facing = rotate;
  CVector3::Normalize(&t->facing);
  const float yawY = Translation(t->yawPart).y;
  const float pitchY = Translation(t->pitchPart).y;
  const float barrelY = t->barrelCount == 2 ? 0.5f * (t->barrels[0].y - t->barrels[1].y) : t->barrels[0].y;
  // With the root at height 10, a yaw part 2 above it, a pitch part 1 higher and one barrel at
  // 0.5, the sight point lies at 13.5.
  t->aimPoint = Vec3{t->position.x, t->position.y + yawY + pitchY + barrelY, t->position.z};

  if (t->effectNode != nullptr) {
    // Update takes an active effect node to mean that charging has begun, so it must start
    // inactive or the first shot would skip its charge.
    vwNodeSetActive(t->effectNode, 0);
    Model3D* model = nullptr;
    if (vwNodeGetGraphicsData(t->effectNode, &model) == vwSTATUS_OK && model != nullptr) {
      vModSetTextureScroll(model, 1, 0.0f, kChargeScroll);
    }
  }
  vwNodeSetAltitudeSurface(root, 0);
  // The box is left off when there is a damage part, because TurretDamage then accepts only hits
  // on that very node.
  if (t->damagePart == nullptr && t->intersectBox != 0 && t->healthy != nullptr) vwNodeSetIntersectBBOX(t->healthy, 1);
  if (t->weapon != nullptr && (t->weapon->flags & QWEP_FLAG_BEAM) != 0) {
    // The beam is given the addresses of muzzle and fireDirection, the fields that ComputeMuzzle
    // rewrites.
    t->beam = qWepNewBeam(t->weapon, root, nullptr, &t->muzzle, &t->fireDirection, 2);
    // A beam's rate is its burst length, so FIRE_RATE from the block has no effect on it.
    t->fireRate = t->burstLength;
  }
  if (t->destroyAnim != nullptr) qEffAnimReset(t->destroyAnim, root);
  // A turret whose HEALTH is 0 or less gets no hit callback, so hits cannot destroy it.
  if (t->health > 0.0f && t->healthy != nullptr) qWepSetHitCallback(t, t->healthy, TurretDamage);
  if (vwNode* destroyed = vwNodeFindDescendant(root, "destroyed")) vwNodeSetIntersectSurface(destroyed, 0);
  if (t->missileLock != 0) t->lockEntry = TargetListAdd(TARGET_TURRET, t);
}

// Every name of the pattern ('*' counts 0-9) that names a node becomes a turret with the block.
void AddPattern(const char* pattern, qRdrNode* block, const NodeIndex& index, const char* file) {
  char name[QRDR_MAX_DEPTH + 64];
  std::snprintf(name, sizeof name, "%s", pattern);
  char* next = std::strchr(name, '*') != nullptr ? qUtlNumberedNameFirst(name) : name;
  // A pattern without a star runs through the loop once. The numbered-name helper keeps its place
  // between calls, so one walk must be over before another begins.
  for (; next != nullptr; next = std::strchr(pattern, '*') != nullptr ? qUtlNumberedNameNext() : nullptr) {
    vwNode* root = Lookup(index, next);
    // Gaps are fine: a pattern like gun* may match gun0 and gun3 alone, and the numbers between
    // are passed over without a message.
    if (root == nullptr) continue;
    // The limit is tested only once a node is found, so a full table is reported only when a real
    // turret is turned away.
    if (g.count == TURRET_MAX) {
      Report(file, "more than 129 turrets; the rest are ignored from", next);
      return;
    }
    SetUp(&g.table[g.count++], root, block, index, file);
  }
}

// ---- Update ----

CVehicleState* Player() {
  CVehicle* p = VehiclePlayer();
  return p != nullptr ? p->state : nullptr;
}

// The zones of the healthy part's first polygon as the frame's zone filter sees them (a part
// without a model or zones passes).
bool ZonePasses(const CTurret* t) {
  Model3D* model = nullptr;
  if (t->healthy == nullptr || vwNodeGetGraphicsData(t->healthy, &model) != vwSTATUS_OK || model == nullptr ||
      model->polys == nullptr || model->polyCount < 1) {
    return true;
  }
  const vModZoneSet& zones = model->polys[0].zones;
  if (zones.count == 0) return true;
  // One accepted zone is enough, and no more than three ids are read whatever the count says.
  for (int32 i = 0; i < zones.count && i < 3; ++i) {
    if (vModZoneFilterAccepts(zones.ids[i]) != 0) return true;
  }
  return false;
}

// World direction d into the root's frame (the root's axes are the rows of its matrix).
Vec3 IntoRoot(const CTurret* t, const Vec3& d) {
  const Matrix3x4* m = vwObject3DGetMatrix(t->root);
  if (m == nullptr) return d;
  const float* r = m->m;
  // Each component is the dot product with one row, which undoes the root's rotation. If the first
  // row is (0, 0, -1), the world direction (0, 0, -5) gets x = 5. The position plays no part,
  // since this is a direction.
  return Vec3{d.x * r[0] + d.y * r[1] + d.z * r[2], d.x * r[3] + d.y * r[4] + d.z * r[5],
              d.x * r[6] + d.y * r[7] + d.z * r[8]};
}

void Aim(CTurret* t, const Vec3& target) {
  const Vec3 origin = WorldPosition(t->pitchPart != nullptr ? t->pitchPart : t->root);
  // facing is kept in the root's frame, so the direction is brought there before the two are
  // compared or blended.
  Vec3 dir = IntoRoot(t, Vec3{target.x - origin.x, target.y - origin.y, target.z - origin.z});
  CVector3::Normalize(&dir);
  // The cone is tested against the facing before this frame's turn. A cosine above 0.89, about 27
  // degrees, acquires the target. Outside the cone it is dropped, unless a dwell time is set, in
  // which case the timer in Update decides. With ALWAYS_LOOK_AT the flag is left as it was.
  if (t->alwaysLookAt == 0) {
    const float dot = dir.x * t->facing.x + dir.y * t->facing.y + dir.z * t->facing.z;
    if (dot > kAimCone) {
      t->acquired = 1;
    } else if (t->fireDwell <= 0.0f) {
      t->acquired = 0;
    }
  }
  // The share of the old facing decays exponentially, so the turning speed hardly depends on the
  // frame rate. A frame of 0.1 s keeps about 0.74 of the old direction and takes 0.26 of the new
  // one.
  const float f = FastExp(-kAimRate * g.dt);
  Vec3 facing{f * t->facing.x + (1.0f - f) * dir.x, f * t->facing.y + (1.0f - f) * dir.y,
              f * t->facing.z + (1.0f - f) * dir.z};
  CVector3::Normalize(&facing);
  t->facing = facing;
  const float h = FastSqrt(facing.x * facing.x + facing.z * facing.z);
  // Zero yaw looks along negative z; a facing of (-1, 0, 0) gives a quarter turn. Straight up or
  // down has no heading, and the test avoids dividing by zero.
  const float yaw = h != 0.0f ? std::atan2(-facing.x / h, -facing.z / h) : 0.0f;
  const float pitch = std::atan2(facing.y, h);
  if (t->yawPart != nullptr) {
    vwObject3DSetRotate(t->yawPart, 0.0f, yaw, 0.0f);
    if (t->pitchPart != nullptr) vwObject3DSetRotate(t->pitchPart, pitch, 0.0f, 0.0f);
  } else if (t->pitchPart != nullptr) {
    vwObject3DSetRotate(t->pitchPart, pitch, yaw, 0.0f);
  }
}

void ComputeMuzzle(CTurret* t, const Vec3& target) {
  // Each call switches to the other barrel, so call this once per shot and before Fire, which uses
  // the muzzle and direction left here.
  if (t->barrelCount == 2) t->barrelIndex ^= 1;
  Vec3 p = t->barrels[t->barrelCount == 2 ? t->barrelIndex : 0];
  if (t->pitchPart != nullptr) {
    vwNodeLocalToWorld(t->pitchPart, &p);
  } else {
    p = t->position;
  }
  t->muzzle = p;
  Vec3 d{target.x - p.x, target.y - p.y, target.z - p.z};
  CVector3::Normalize(&d);
  t->fireDirection = d;
}

void BurstCount(CTurret* t, float amount) {
  if (t->burstLength <= 0.0f) return;
  // The amount is in seconds: fireRate for a shot, the frame time for a beam. With a burst of 2, a
  // rate of 0.5 and a pause of 3, the fourth shot empties the burst and the next one waits 3 s.
  t->burstLeft -= amount;
  if (t->burstLeft <= 0.0f) {
    t->acquired = 0;
    t->burstLeft = t->burstLength;
    // This replaces the shorter wait that Fire has just set, so Fire must set its own time before
    // calling here.
    t->nextFireTime = g.now + t->burstPause;
  }
}

// A gravity weapon's shot rises with the distance to reach its target.
void BallisticLift(CTurret* t, const Vec3& target) {
  const WeaponDef* w = t->weapon;
  const Vec3 d{target.x - t->muzzle.x, target.y - t->muzzle.y, target.z - t->muzzle.z};
  const float dist = FastSqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  t->lastDistance = dist;
  // Written as negated comparisons so that a NaN distance or range also returns.
  if (!(dist > 0.0f) || !(w->range > 0.0f)) return;
  // A level target at half the weapon's range gets y = 0.12, at full range 0.24. Beyond the range
  // nothing is added.
  float y = d.y / dist + (dist <= w->range ? 0.24f * dist / w->range : 0.0f);
  if (y > 1.0f) y = 1.0f;
  if (y < -1.0f) y = -1.0f;
  Vec3& f = t->fireDirection;
  const float horizontal = std::sqrt(f.x * f.x + f.z * f.z);
  // The horizontal part is rescaled to keep the direction at length 1: with y = 0.6 it becomes
  // 0.8. The heading does not change.
  const float keep = std::sqrt(1.0f - y * y);
  if (horizontal > 0.0f) {
    f.x *= keep / horizontal;
    f.z *= keep / horizontal;
  } else {
    // A vertical direction has no heading to scale, so the horizontal share is split evenly
    // between x and z.
    f.x = f.z = std::sqrt((1.0f - y * y) * 0.5f);
  }
  f.y = y;
}

void Fire(CTurret* t) {
  qWepLockTarget lock{&t->lockTarget, nullptr};
  if (t->weapon == nullptr) return;
  if (t->beam != nullptr) {
    // A running beam is not started again; it goes on until StopBeam.
    if (t->beamRunning != 0) return;
    t->beamRunning = 1;
    t->lockCount = 1;
    qWepSetLockTargets(&t->lockCount, &lock);
    qWepBeamStart(t->beam);
    // lock lives on the stack, so the weapon module's pointers to it must be cleared before this
    // function returns.
    qWepSetLockTargets(nullptr, nullptr);
    // The wait covers the burst and its pause: a burst of 2 s and a pause of 3 s put the next
    // start 5 s from now.
    t->nextFireTime = g.now + t->burstLength + t->burstPause;
    return;
  }
  if (t->weapon->gravity > 0.0f) BallisticLift(t, t->lockTarget);
  t->lockCount = 1;
  qWepSetLockTargets(&t->lockCount, &lock);
  vwNode* base = t->baseMoves != 0 && t->root->parentCount > 0 ? t->root->parents[0] : nullptr;
  const uint32 baseFlag = base != nullptr ? base->flags & vwNF_INTERSECT_SURFACE : 0u;
  // The surface flag of a moving base is off during the shot so that the turret does not hit what
  // it stands on. baseFlag remembers whether it was set, so a base that had it off stays that way.
  if (base != nullptr) base->flags &= ~vwNF_INTERSECT_SURFACE;
  qWepSetNextDamageFactor(t->damageModifier);
  const CVehicleState* p = Player();
  qWepFire(t->weapon, t->root, p != nullptr ? &p->zones : nullptr, &t->muzzle, &t->fireDirection, &t->launchVelocity,
           nullptr, nullptr);
  if (base != nullptr) base->flags |= baseFlag;
  qWepSetLockTargets(nullptr, nullptr);
  t->nextFireTime = g.now + t->fireRate;
  BurstCount(t, t->fireRate);
}

// A fire animation's callback makes the shot.
void FireAnimCallback(qEffAnim*, void* user, int32 value) {
  // The muzzle and direction are those that Update computed when it started the animation.
  if (value != 0) Fire(static_cast<CTurret*>(user));
}

void Update(CTurret* t, int32 slot, const Vec3& playerPoint) {
  // A turret switched off by its own nodes or by the DEACTIVATE node must also lose its effect and
  // beam, which would otherwise stay on.
  if (!Active(t->healthy) || !Active(t->root) || (t->deactivateNode != nullptr && !Active(t->deactivateNode))) {
    SetEffect(t, 0);
    StopBeam(t);
    return;
  }
  if (t->activeUntil < g.now) return;

  if (t->baseMoves != 0) t->position = WorldPosition(t->root);
  const CVehicleState* p = Player();
  bool found = false;
  Vec3 target{0.0f, 0.0f, 0.0f};
  float best = 0.0f;
  for (int32 i = 0; i < t->targetCount; ++i) {
    if (!Active(t->targets[i])) continue;
    const Vec3 q = WorldPosition(t->targets[i]);
    // Distance is the sum of the x and z differences, with height ignored: offsets of 3 and 4
    // count as 7, not 5. DETECTION_RANGE is compared with the same measure.
    t->lastDistance = std::fabs(q.x - t->position.x) + std::fabs(q.z - t->position.z);
    if (!found || t->lastDistance < best) {
      found = true;
      best = t->lastDistance;
      target = q;
    }
  }
  if (p != nullptr && p->driveState != DRIVE_DEAD && ZonePasses(t)) {
    t->lastDistance = std::fabs(playerPoint.x - t->position.x) + std::fabs(playerPoint.z - t->position.z);
    // The player competes with the target nodes on distance, and at equal distance the node found
    // first is kept.
    if (!found || t->lastDistance < best) {
      found = true;
      best = t->lastDistance;
      target = playerPoint;
    }
  }
  const bool hasTarget = found && best <= t->detectionRange;
  const float raise = t->aimPoint.y - t->position.y;
  if (!hasTarget) {
    t->acquired = 0;
    if (t->baseMoves != 0 && t->missileLock != 0) t->aimPoint = Vec3{t->position.x, t->position.y + raise, t->position.z};
  } else if (g.token != 0) {
    g.token = 0;
    g.tokenUser = slot;
    if (t->baseMoves != 0) t->aimPoint = Vec3{t->position.x, t->position.y + raise, t->position.z};
    if (LineOfSightToPlayer(t->healthy, &t->aimPoint, t->losMode == 1 ? 2 : 1) != 0) {
      t->acquired = 1;
      // Stored only on a clear view, so a turret in its dwell time still locks on to the last
      // point stored.
      t->lockTarget = target;
      if (t->fireDwell > 0.0f) t->dwellEnd = g.now + t->fireDwell;
    } else if (t->fireDwell <= 0.0f || g.now > t->dwellEnd) {
      t->acquired = 0;
    }
  }

  // A turret with a mine weapon does not aim or shoot: acquiring a target sets it off at its own
  // position, and the return skips the rest.
  if (t->weapon != nullptr && (t->weapon->flags & QWEP_FLAG_MINE) != 0) {
    if (t->acquired != 0) {
      if (t->destroyAnim != nullptr) qEffAnimStart(t->destroyAnim, t->root);
      qWepDetonate(t->weapon, &t->position, nullptr);
      // A post goes off once: it is spent, whatever its animation shows.
      t->alive = 0;
    }
    return;
  }

  if (t->effectNode != nullptr && Active(t->effectNode) && g.now < t->nextFireTime) {
    Model3D* model = nullptr;
    if (vwNodeGetGraphicsData(t->effectNode, &model) == vwSTATUS_OK && model != nullptr) {
      vModSetTextureScroll(model, 1, 0.0f, kChargeScroll);
    }
  }
  if (t->acquired != 0) {
    Aim(t, target);
    // acquired is tested again because Aim may have cleared it when the target lies outside the
    // cone.
    if (t->acquired != 0 && g.now >= t->nextFireTime) {
      // A charged shot takes two passes. With an effect time of 0.5, the first at 10.0 shows the
      // node and waits; the second, from 10.5 on, finds it active, hides it and fires.
      if (t->effectNode != nullptr && !Active(t->effectNode)) {
        SetEffect(t, 1);
        t->nextFireTime = g.now + t->effectTime;
      } else {
        SetEffect(t, 0);
        ComputeMuzzle(t, target);
        if (t->fireAnim != nullptr) {
          // Set again for every shot, since turrets made from one block look up the same animation
          // name and the callback must carry this turret.
          qEffAnimSetCallback(t->fireAnim, FireAnimCallback, t);
          qEffAnimStart(t->fireAnim, t->root);
          // The shot itself comes later from the callback, so the wait is set here to keep the
          // next frame from starting the animation again.
          t->nextFireTime = g.now + t->fireRate;
        } else {
          Fire(t);
        }
      }
    }
  }
  if (t->beamRunning != 0) {
    // A beam spends its burst by frame time. On a moving base its muzzle and direction are also
    // renewed in each frame with a target in range.
    BurstCount(t, g.dt);
    if (t->baseMoves != 0 && hasTarget) ComputeMuzzle(t, target);
  }
  if (!hasTarget) {
    if (t->alwaysLookAt != 0) Aim(t, playerPoint);
    StopBeam(t);
    // Without a target a partly used burst refills in real time: 0.5 left of 2 is full after 1.5
    // s. Once full, any remaining wait is cancelled.
    if (t->burstLeft < t->burstLength) {
      t->burstLeft += g.dt;
      if (t->burstLeft >= t->burstLength) {
        t->burstLeft = t->burstLength;
        t->nextFireTime = g.now;
      }
    }
  }
}

}  // namespace

// ---- Interface ----

int32 CTurret::IsAlive() const { return alive != 0 && Active(root) ? 1 : 0; }

namespace {

// The target sensor's view of a lock-on turret: its position while it lives.
int32 SensorProbe(const void* turret, Vec3* position) {
  const CTurret* t = static_cast<const CTurret*>(turret);
  // A dead or null turret returns 0 and leaves the caller's position untouched.
  if (t == nullptr || t->IsAlive() == 0) return 0;
  *position = t->position;
  return 1;
}

}  // namespace

int32 TurretInit() {
  // Only the counters are reset and no hooks are released, so turrets that exist must go through
  // TurretFreeAll first, as TurretShutdown does.
  g.count = 0;
  g.start = 0;
  return 0;
}

int32 TurretLoad(const char* fileName) {
  // Tested before the cleanup, so a call in a network game leaves an existing table as it is.
  if (CfgGetNetwork() != 0) return -1;
  TurretFreeAll();
  g.tree = qRdrOpen(fileName);
  if (g.tree == nullptr) {
    qERR(QERR_WARNING, "Cannot find %s: no turrets", fileName);
    return -1;
  }
  // The default has to be known before the patterns are added, because SetUp falls back on it.
  if (const char* name = qRdrGetString(g.tree, "DESTROY_ANIM")) g.defaultDestroy = qEffAnimFind(name);
  g.burningDestroy = qEffAnimFind("napalm_vehicle");
  const qRdrNode* pairs = qRdrFindKey(g.tree, "TURRET");
  const NodeIndex index = BuildIndex();
  // The values come in pairs of pattern and block; a last value without a partner is ignored.
  for (int32 i = 0; i + 1 < QrdValueCount(pairs); i += 2) {
    const qRdrNode* pattern = QrdValueAt(pairs, i);
    qRdrNode* block = const_cast<qRdrNode*>(QrdValueAt(pairs, i + 1));
    if (pattern->type != QRDR_STRING || block->type != QRDR_LIST) {
      qERR(QERR_WARNING, "%s: TURRET entry %d is not a name pattern and its block; skipped", fileName, int(i / 2));
      continue;
    }
    AddPattern(pattern->value.s, block, index, fileName);
  }
  TargetSensorSetTurretProbe(SensorProbe);
  g.tick = vwObject3DNew();
  if (g.tick != nullptr) {
    vwNodeSetDescription(g.tick, "turret_tick");
    vwNodeSetActionCallbackPriority(g.tick, 2);
    vwNodeSetActionCallback(g.tick, TurretTick);
  }
  // The count takes in slots that ReadParts left idle, not just the live ones.
  return g.count;
}

void TurretTick(vwNode*) {
  const CVehicle* player = VehiclePlayer();
  if (player == nullptr || player->state == nullptr) return;
  if (player->currentMode != nullptr && player->currentMode->modal != nullptr &&
      player->currentMode->modal->modeId == VMODE_SUB) {
    return;
  }
  // Also keeps the modulo operations below from dividing by zero.
  if (g.count == 0) return;
  g.now = qFrameClock.gameTime;
  g.dt = qFrameClock.frameTime;
  g.token = 1;
  g.tokenUser = -1;
  if (g.start >= g.count) g.start = 0;
  for (int32 k = 0; k < g.count; ++k) {
    // The round wraps at the end of the table: with 3 turrets and start 2 the order is 2, 0, 1.
    const int32 i = (g.start + k) % g.count;
    if (g.table[i].alive != 0) Update(&g.table[i], i, player->state->targetPoint);
  }
  // With 5 turrets and the token spent by slot 3, the next round starts at 4, so slot 3 comes
  // last. If nobody spent it, the start moves on by one.
  g.start = (g.tokenUser >= 0 ? g.tokenUser + 1 : g.start + 1) % g.count;
}

void TurretsStop() {
  // The node itself stays, so TurretsResume can put the callback back. A node no longer in use is
  // left alone.
  if (g.tick != nullptr && vwNodeIsInUse(g.tick)) vwNodeSetActionCallback(g.tick, nullptr);
}

void TurretsResume() {
  if (g.tick != nullptr && vwNodeIsInUse(g.tick)) vwNodeSetActionCallback(g.tick, TurretTick);
}

void TurretFreeAll() {
  for (int32 i = 0; i < g.count; ++i) {
    CTurret* t = &g.table[i];
    // The beam, hit callback and target entry are released before the slot is cleared, because the
    // slot holds the only pointers used to find them. An empty table is fine too: TurretLoad calls
    // this first.
    if (t->beam != nullptr) qWepFreeBeam(t->beam);
    if (t->healthy != nullptr && vwNodeIsInUse(t->healthy)) qWepClearHitCallback(t->healthy);
    if (t->lockEntry != nullptr) TargetListRemove(t->lockEntry);
    *t = CTurret{};
  }
  g.count = 0;
  g.start = 0;
  TargetSensorSetTurretProbe(nullptr);
  g.tree = qRdrFree(g.tree);
  g.defaultDestroy = g.burningDestroy = nullptr;
  if (g.tick != nullptr && vwNodeIsInUse(g.tick)) {
    // The callback and the weapon module's references go before the node is deleted.
    vwNodeSetActionCallback(g.tick, nullptr);
    qWepForgetNode(g.tick);
    vwNodeDelete(g.tick);
  }
  g.tick = nullptr;
}

void TurretShutdown() {
  TurretFreeAll();
  TurretInit();
}

int32 TurretDamage(void* user, WeaponDef* weapon, vClsDIHit* hit, float damage) {
  CTurret* t = static_cast<CTurret*>(user);
  if (t == nullptr) return 0;
  const float now = qFrameClock.gameTime;
  // This comes before the damage part test, so a hit on any other part does no damage but still
  // wakes the turret.
  if (t->activateOnHit > 0.0f) t->activeUntil = now + t->activateOnHit;
  if (t->damagePart != nullptr && (hit == nullptr || hit->node != t->damagePart)) return 0;
  // A turret at 0 health takes no more hits, so the kill and the score are counted once.
  if (t->health <= 0.0f) return 0;
  t->health -= damage;
  if (t->health > 0.0f) {
    // The remaining share is reported: 30 damage to a turret with 100 health gives 0.7.
    qWepSetHitHealth(t->maxHealth > 0.0f ? t->health / t->maxHealth : 0.0f);
    return 0;
  }
  // A weapon that sets things on fire swaps the turret's own destroy animation for the burning
  // one, provided that one was found at load.
  const bool burns = weapon != nullptr && (weapon->flags & QWEP_FLAG_CATCHES_FIRE) != 0 && g.burningDestroy != nullptr;
  if (qEffAnim* anim = burns ? g.burningDestroy : t->destroyAnim) qEffAnimStart(anim, t->root);
  StopBeam(t);
  // Dead even when no animation takes its healthy part away.
  t->alive = 0;
  qWepSetKill(1, nullptr);
  // The score is the maximum health with its fraction cut off, so 150.5 adds 150.
  PlayerSetScore(PlayerScore() + static_cast<int32>(t->maxHealth));
  return 0;
}

int32 TurretCount() { return g.count; }
CTurret* TurretAt(int32 index) { return index >= 0 && index < g.count ? &g.table[index] : nullptr; }
int32 TurretStartIndex() { return g.count > 0 ? g.start : 0; }
