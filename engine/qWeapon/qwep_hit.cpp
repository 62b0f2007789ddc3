// Hit records, the hit dispatch, impacts with their craters and quicksand, explosions, the
// proximity query, area damage and its deferred queue.
#include <cmath>
#include <unordered_set>

#include "platform/random/random.h"
#include "qClass/qclass.h"
#include "qDEClient/qdeclient.h"
#include "qEffect/qeffect.h"
#include "qError/qerror.h"
#include "qMath/qmath.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_stamp.h"
#include "qSound/qsound.h"
#include "qWeapon/qwep_internal.h"

namespace qwep {

namespace {

// A record as the module allocates it: every record is on one list, so what its nodes' owners
// never cleared is freed at the latest when the module shuts down or the node array is replaced.
struct OwnedRecord {
  WeaponHitRecord record;  // first: nodes hold a pointer to it
  uint32 generation;       // the node array's when it was made
  OwnedRecord* prev;
  OwnedRecord* next;
};
OwnedRecord* g_records = nullptr;

// Valid only for records made by NewRecord, and only while the record is the first member of
// OwnedRecord.
OwnedRecord* Owned(WeaponHitRecord* r) { return reinterpret_cast<OwnedRecord*>(r); }

WeaponHitRecord* NewRecord() {
  auto* o = new OwnedRecord{};
  // Lets FreeStaleHitRecords tell records of a replaced node array from current ones.
  o->generation = vwNodeArrayGeneration();
  o->next = g_records;
  if (g_records != nullptr) g_records->prev = o;
  g_records = o;
  return &o->record;
}

// Unlinks and deletes the record but does not touch the nodes. The caller must first clear the
// node words that point to it, unless the nodes themselves are gone.
void FreeRecord(WeaponHitRecord* r) {
  OwnedRecord* o = Owned(r);
  if (o->prev != nullptr) o->prev->next = o->next;
  if (o->next != nullptr) o->next->prev = o->prev;
  if (g_records == o) g_records = o->next;
  delete o;
}

// Gives the record to the node's descendants that have none.
void ShareWithDescendants(vwNode* node, WeaponHitRecord* r, int32 depth) {
  if (depth >= vwNODE_MAX_DEPTH) return;
  for (int32 i = 0; i < node->childCount; ++i) {
    vwNode* c = node->children[i];
    // A descendant with its own record or a projectile marker keeps it, but the walk still goes on
    // below it.
    if (c->hitRecord == nullptr) c->hitRecord = r;
    ShareWithDescendants(c, r, depth + 1);
  }
}

// The reverse of ShareWithDescendants: only words holding this very record are cleared, so
// descendants with their own record are unaffected.
void Unshare(vwNode* node, const void* r, int32 depth) {
  if (depth >= vwNODE_MAX_DEPTH) return;
  for (int32 i = 0; i < node->childCount; ++i) {
    vwNode* c = node->children[i];
    if (c->hitRecord == r) c->hitRecord = nullptr;
    Unshare(c, r, depth + 1);
  }
}

// Clears every node word that holds one of the records (the node array still exists).
void ClearNodeWords(const std::unordered_set<const void*>& records) {
  vwNode* nodes = vwNodeArrayGet();
  const int32 n = vwNodeArrayCapacity();
  for (int32 i = 0; i < n; ++i) {
    if (vwNodeIsInUse(&nodes[i]) && records.count(nodes[i].hitRecord) != 0) nodes[i].hitRecord = nullptr;
  }
}

void RecordLastHit(const Vec3* from, const vClsDIHit* hit, vwNode* shooter) {
  // Switched off while a direct hit deals its area damage, so that the direct hit stays the last
  // one.
  if (!g.recording) return;
  // Without a starting point, the hit point serves for both ends.
  g.lastHit.from = from != nullptr ? *from : hit->point;
  g.lastHit.point = hit->point;
  g.lastHitShooter = shooter;
}

qEffAnim* StartAt(qEffAnim* anim, const Vec3& p, float pitch = 0.0f, float yaw = 0.0f, float roll = 0.0f) {
  if (anim == nullptr) return nullptr;
  return qEffAnimActivateAt(anim, nullptr, p.x, p.y, p.z, pitch, yaw, roll, 0.0f, 0.0f, 0.0f);
}

// The radius of a crater or pool: a random one in the weapon's spread, else half the blast radius
// (at most the module's largest crater).
float FeatureRadius(const WeaponDef* w) {
  // The shift by 15 scales a 15-bit random number to the spread. With craterMin 5 and craterSpread
  // 10, a draw of 16384 adds 5 for a radius of 10, and the largest, 32767, adds 9.
  if (w->craterSpread != 0) {
    // In 64 bits: the data's radii may be anything an int holds.
    const int64_t spread = (int64_t{plat::RandomNext()} * w->craterSpread) >> 15;
    return static_cast<float>(w->craterMin + spread);
  }
  const float half = w->impactProximity * 0.5f;
  return half < g.maxCraterRadius ? half : g.maxCraterRadius;
}

// Craters and quicksand need a hit node whose flags allow its surface to be changed.
bool CanModify(const vClsDIHit* hit) {
  return hit != nullptr && hit->node != nullptr && (hit->node->flags & vwNF_CAN_MODIFY) != 0;
}

// Starts from the module's defaults and overrides the surface, place, radius and owner. Returns
// true only when the crater was really made, which lets Impact drop the usual animation.
bool MakeCrater(const WeaponDef* w, vwNode* shooter, const vClsDIHit* hit) {
  if (!CanModify(hit)) return false;
  qDecCraterParams b{};
  qDecGetCraterDefaults(&b);
  b.surface = hit->material;
  b.x = hit->point.x, b.y = hit->point.y, b.z = hit->point.z;
  b.radius = FeatureRadius(w);
  b.owner = shooter;
  return qDecInstanceCrater(&b) == 0;
}

bool MakeQuickSand(const WeaponDef* w, vwNode* shooter, const vClsDIHit* hit) {
  if (!CanModify(hit)) return false;
  qDecQuickSandParams b{};
  qDecGetQuickSandDefaults(&b);
  b.x = hit->point.x, b.y = hit->point.y, b.z = hit->point.z;
  b.radius = FeatureRadius(w);
  b.owner = shooter;
  return qDecInstanceQuickSand(&b) == 0;
}

// Node flags the owner and the shooting node lose for a query, put back after it.
struct OutOfQuery {
  vwNode* node;
  uint32 saved;
  uint32 bit;
  // Saves just the one bit and clears it; a null node is allowed and does nothing.
  OutOfQuery(vwNode* n, uint32 flag) : node(n), saved(n != nullptr ? n->flags & flag : 0), bit(flag) {
    if (node != nullptr) node->flags &= ~flag;
  }
  ~OutOfQuery() {
    // Puts back only that bit, so other flags changed in the meantime survive. If two guards hold
    // the same node, they undo in reverse order and the first one restores the true value.
    if (node != nullptr) node->flags = (node->flags & ~bit) | saved;
  }
  OutOfQuery(const OutOfQuery&) = delete;
  OutOfQuery& operator=(const OutOfQuery&) = delete;
};

}  // namespace

// Use this instead of reading hitRecord directly: the marker on a projectile's node is not a
// record and yields null here.
WeaponHitRecord* RecordOf(const vwNode* node) {
  if (node == nullptr || node->hitRecord == nullptr || node->hitRecord == QWEP_HIT_MARKER) return nullptr;
  return static_cast<WeaponHitRecord*>(node->hitRecord);
}

void FreeAllHitRecords() {
  if (g_records == nullptr) return;
  // The node words are cleared before the records are deleted, so no node is left pointing at
  // freed memory. Collecting the records in a set lets one pass over the nodes do it.
  if (vwNodeArrayIsInitialized()) {
    std::unordered_set<const void*> all;
    for (OwnedRecord* o = g_records; o != nullptr; o = o->next) all.insert(&o->record);
    ClearNodeWords(all);
  }
  while (g_records != nullptr) FreeRecord(&g_records->record);
}

void FreeStaleHitRecords() {
  const uint32 now = vwNodeArrayGeneration();
  for (OwnedRecord* o = g_records; o != nullptr;) {
    OwnedRecord* next = o->next;
    // The nodes that held these records went with the old array, so there are no words to clear.
    if (o->generation != now) FreeRecord(&o->record);
    o = next;
  }
}

// A missing hit or material, or a surface type outside the weapon's table, falls back to entry 0,
// so impacts must have at least one entry.
WeaponEffectBlock* ImpactBlock(WeaponDef* w, const vClsDIHit* hit) {
  int32 type = hit != nullptr && hit->material != nullptr ? hit->material->surfaceType : 0;
  if (type < 0 || type >= w->impactCount) type = 0;
  return &w->impacts[type];
}

void PlayRandom(qSndSound* const* sounds, uint32 count, const Vec3* at, float level) {
  // Also keeps the remainder below from dividing by zero.
  if (count == 0) return;
  qSndSound* s = sounds[static_cast<uint32>(plat::RandomNext()) % count];
  if (s != nullptr) qSndPlay3D(s, at, level, nullptr);
}

vClsDIHit* LineHit(WeaponDef* w, vwNode* owner, vwNode* self, const Vec3* from, const Vec3* to,
                   vClsDIResult* result) {
  // The shot must not hit its shooter or itself. Both guards restore the flags when the function
  // returns.
  OutOfQuery ownerOut(owner, vwNF_INTERSECT_SURFACE);
  OutOfQuery selfOut(self, vwNF_INTERSECT_SURFACE);
  vClsDISetExcludeFlags(vwDI_EXCLUDE_GAME);
  if (w->impactType >= 0 && w->impactType < VMOD_WRITE_TEXTURE_SLOTS) WriteTextureSetType(w->impactType);
  if (vClsDILineNearest(g.world, from, to, result) != 0) return nullptr;
  // After a successful query, count is the index of the nearest hit. The pointer leads into the
  // caller's result and lasts only as long as that does.
  return &result->hits[result->count];
}

// Tells MineCollide what a hit means: 0 sets the mine off, 1 is a bounce with *dir and *remaining
// replaced, 2 leaves both as they were.
int32 BounceTest(WeaponDef* w, vwNode* shooter, const Vec3* from, const Vec3* to, const vClsDIHit* hit, Vec3* dir,
                 float* remaining) {
  if (qMthDistance(from, &hit->point) == 0.0f) return 2;
  // Something that carries a hit record sets the mine off on contact, unless the mine waits for
  // its remote.
  if (!Has(w, QWEP_FLAG_REMOTE_DETONATE) && RecordOf(hit->node) != nullptr) {
    RecordLastHit(from, hit, shooter);
    return 0;
  }
  if (!Has(w, QWEP_FLAG_BOUNCES)) return 2;
  const Vec3 d{to->x - from->x, to->y - from->y, to->z - from->z};
  Vec3 r;
  // Reflects the whole segment, and its length becomes the remaining distance. A segment of (3,
  // -4, 0) onto flat ground comes back as (3, 4, 0): length 5, direction (0.6, 0.8, 0).
  qMthVecReflect(&hit->normal, &d, &r);
  *remaining = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  // A segment of length 0 has no direction to normalise.
  if (*remaining > 0.0f) r = Vec3{r.x / *remaining, r.y / *remaining, r.z / *remaining};
  *dir = r;
  return 1;
}

void Impact(const Shot& shot, vClsDIHit* hit) {
  WeaponDef* w = shot.weapon;
  WeaponEffectBlock* block = ImpactBlock(w, hit);
  // Comes first, because the damage callback decides what follows: its result can suppress the
  // animation, and through qWepSetKill it reports a kill and where the victim was hit.
  const int32 result = qWepDispatchHit(w, shot.owner, &shot.position, hit, shot.damageFactor * w->damage);
  const bool kill = g.killFlag != 0 && g.hasKillHit;
  // Copied because the module's kill state is overwritten by the next dispatch.
  const vClsDIHit killHit = g.killHit;
  bool suppressed = false;
  if (Has(w, QWEP_FLAG_CRATER)) {
    // A crater that was made takes the place of the impact animation, unless the weapon always
    // plays it.
    if (MakeCrater(w, shot.owner, hit) && !Has(w, QWEP_FLAG_ANIMATION_ALWAYS)) suppressed = true;
  } else if (Has(w, QWEP_FLAG_QUICKSAND) && !kill) {
    // With a kill the pool goes under the victim (below), once.
    MakeQuickSand(w, shot.owner, hit);
  }
  if (kill) {
    // A kill adds a second crater, at the victim's hit.
    if (Has(w, QWEP_FLAG_CRATER)) MakeCrater(w, shot.owner, &killHit);
    if (Has(w, QWEP_FLAG_QUICKSAND)) {
      MakeQuickSand(w, shot.owner, &killHit);
      // A victim that sinks gets no impact sound, animation or effect.
      return;
    }
  }
  PlayRandom(block->sounds, block->soundCount, &hit->point, 1.0f);
  // A nonzero result from the damage callback suppresses the animation; the sound and effect still
  // play.
  if (!suppressed && result == 0) StartAt(block->animation, hit->point);
  if (block->effect != 0) qEffSpawnEffect(block->effect, &hit->point);
}

// Collects what lies within the weapon's blast radius. Returns false when the only thing found is
// the shooter, so a mine is not set off by its owner alone. When forced it returns true whatever
// was found, with the hits still filled in.
bool Proximity(const Shot& shot, const Vec3* point, vClsDIResult* result, bool forced) {
  OutOfQuery selfOut(shot.node, vwNF_INTERSECT_SURFACE);
  result->count = 0;
  const bool found =
      vClsDIProximity(g.world, point, nullptr, shot.weapon->impactProximity, 1, g.world, result) == 0;
  if (forced) return true;
  return found && !(result->count == 1 && result->hits[0].node == shot.owner);
}

void AreaDamage(const Shot& shot, const Vec3* position, vClsDIResult* hits, const WeaponHitRecord* exclude) {
  WeaponDef* w = shot.weapon;
  for (int32 i = 0; i < hits->count; ++i) {
    vClsDIHit* h = &hits->hits[i];
    // With exclude null this skips nodes without a record, which could take no damage. With the
    // record of a direct hit it skips every node that shares that record.
    if (h->node == nullptr || h->node->hitRecord == exclude) continue;
    float damage = w->damage;
    // Except for mines, damage falls with the square of the distance: at 5 units from the centre
    // of a radius of 10, 1 - 25 / 100 leaves 0.75 of it. Mines deal full damage throughout.
    if (!Has(w, QWEP_FLAG_MINE) && w->impactProximitySquared > 0.0f)
      damage = (1.0f - h->distSq / w->impactProximitySquared) * w->damage;
    damage *= shot.damageFactor;
    // Damage normally waits for ApplyQueue in the next tick. Weapons that set things on fire deal
    // it at once, and so does any hit that finds the queue full, so none is lost.
    if (Has(w, QWEP_FLAG_CATCHES_FIRE) || g.queueCount >= QWEP_QUEUE_SIZE) {
      qWepDispatchHit(w, shot.owner, position, h, damage);
    } else {
      g.queue[g.queueCount++] = QueuedDamage{w, shot.owner, *position, *h, damage};
    }
  }
}

void ApplyQueue() {
  // Damages queued by what this dispatch sets off wait for the next tick.
  int32 n = g.queueCount;
  // Works on a copy and empties the queue first, so that callbacks can queue new damage without
  // disturbing this pass.
  QueuedDamage pending[QWEP_QUEUE_SIZE];
  for (int32 i = 0; i < n; ++i) pending[i] = g.queue[i];
  g.queueCount = 0;
  for (int32 i = n - 1; i >= 0; --i) {
    QueuedDamage& q = pending[i];
    if (q.hit.node == nullptr) continue;  // forgotten
    qWepDispatchHit(q.weapon, q.shooter, &q.position, &q.hit, q.damage);
  }
}

// Drops the entries in which the node is the victim or the shooter and closes the gaps in place,
// keeping the order of the rest.
void ForgetQueued(vwNode* node) {
  int32 kept = 0;
  for (int32 i = 0; i < g.queueCount; ++i) {
    const QueuedDamage& q = g.queue[i];
    if (q.hit.node == node || q.shooter == node) continue;
    g.queue[kept++] = q;
  }
  g.queueCount = kept;
}

// Looks for a surface along a short vertical line through the point and runs Impact there, then
// deals area damage unless areaOff is set. Returns 1 only if a surface was met; area damage alone
// returns 0.
int32 Explode(const Shot& shot, const Vec3* point) {
  WeaponDef* w = shot.weapon;
  const Vec3 above{point->x, point->y + 1.0f, point->z};
  // The line reaches deeper for a bigger blast: with a radius of 20, from 1 above the point to 2
  // below it.
  const Vec3 below{point->x, point->y - 0.1f * w->impactProximity, point->z};
  int32 found = 0;
  {
    vClsDIResult r;
    vClsDIHit* hit = nullptr;
    {
      // The guards live in this inner scope so that the flags are back before Impact runs the
      // damage callbacks.
      OutOfQuery ownerOut(shot.owner, vwNF_ACTIVE);
      OutOfQuery selfOut(shot.node, vwNF_INTERSECT_SURFACE);
      vClsDISetExcludeFlags(vwDI_EXCLUDE_GAME);
      if (vClsDILineNearest(g.world, &above, &below, &r) == 0) hit = &r.hits[r.count];
    }
    if (hit != nullptr) {
      Shot at = shot;
      at.position = *point;
      Impact(at, hit);
      found = 1;
    }
  }
  if (!g.areaOff && w->impactProximity > 0.0f) {
    vClsDIResult hits;
    if (Proximity(shot, point, &hits, false)) {
      const Vec3 raised{point->x, point->y + 1.0f, point->z};
      AreaDamage(shot, &raised, &hits, nullptr);
    }
  }
  return found;
}

}  // namespace qwep

using qwep::g;

// Returns 0 if the node is a projectile with hit points or already has a callback, including one
// shared from an ancestor. A record made earlier for a hit animation is reused, so both can sit on
// one node.
int32 qWepSetHitCallback(void* user, vwNode* node, qWepDamageCallback callback) {
  if (node == nullptr || node->hitRecord == QWEP_HIT_MARKER) return 0;
  WeaponHitRecord* r = qwep::RecordOf(node);
  if (r != nullptr && r->damage != nullptr) return 0;
  if (r == nullptr) {
    r = qwep::NewRecord();
    node->hitRecord = r;
  }
  r->user = user;
  r->damage = callback;
  // Also done for a reused record, so that children added since then get it too.
  qwep::ShareWithDescendants(node, r, 0);
  vwNodeSetProximity(node, 1);
  return 1;
}

void qWepClearHitCallback(vwNode* node) {
  WeaponHitRecord* r = qwep::RecordOf(node);
  if (r == nullptr) return;
  // Undoes what qWepSetHitCallback switched on; a record with only an animation never did so.
  if (r->damage != nullptr) vwNodeSetProximity(node, 0);
  // Every shared pointer must be gone before the record is freed below.
  qwep::Unshare(node, r, 0);
  node->hitRecord = nullptr;
  // Queued damages keep copies of hits, not records.
  qwep::FreeRecord(r);
}

int32 qWepSetHitAnim(qEffAnim* anim, vwNode* node, qWepAnimTrigger trigger) {
  if (node == nullptr || node->hitRecord == QWEP_HIT_MARKER) return 0;
  WeaponHitRecord* r = qwep::RecordOf(node);
  if (r == nullptr) {
    r = qwep::NewRecord();
    node->hitRecord = r;
    // Only a new record needs sharing; an existing one was shared when it was made.
    qwep::ShareWithDescendants(node, r, 0);
  }
  r->anim = anim;
  r->trigger = trigger;
  return 1;
}

// Passes value to the trigger set by qWepSetHitAnim and returns its answer, or 1 if there is no
// hit, record or trigger. The hit is recorded even when nothing is triggered, with no shooter.
float qWepCallHitAnim(vClsDIHit* hit, const Vec3* from, float value) {
  if (hit == nullptr) return 1.0f;
  qwep::RecordLastHit(from, hit, nullptr);
  WeaponHitRecord* r = qwep::RecordOf(hit->node);
  if (r == nullptr || r->trigger == nullptr) return 1.0f;
  return r->trigger(r->anim, value);
}

// Meant to be called from within a damage callback: qWepDispatchHit clears the kill state before
// the callback and reads the flag after it, and Impact then uses the hit. The hit is copied, so it
// need not outlive the call.
void qWepSetKill(int32 flag, const vClsDIHit* hit) {
  g.killFlag = flag;
  g.hasKillHit = hit != nullptr;
  if (hit != nullptr) g.killHit = *hit;
}

// Also for use within a damage callback: qWepDispatchHit resets the fraction to 1 just before and
// picks the damage animation by it afterwards.
void qWepSetHitHealth(float fraction) { g.healthFraction = fraction; }
const qWepLastHit* qWepGetLastHit() { return &g.lastHit; }
vwNode* qWepGetLastHitShooter() { return g.lastHitShooter; }
int32 qWepQueuedCount() { return g.queueCount; }

// Delivers one hit to the callback on the node's record and returns the callback's result, or 0 if
// there is none. A null weapon is allowed: it skips the stamp and the animations but still does
// the damage.
int32 qWepDispatchHit(WeaponDef* w, vwNode* shooter, const Vec3* from, vClsDIHit* hit, float damage) {
  // Cleared before the early returns, so that Impact never takes an older kill for this hit's.
  g.killFlag = 0;
  g.hasKillHit = false;
  if (hit == nullptr || hit->node == nullptr) return 0;
  if (w != nullptr && !qwep::Has(w, QWEP_FLAG_THERMAL)) vModStampWriteTexture(hit);
  vwNode* node = hit->node;
  if (node->hitRecord == nullptr) return 0;
  // Only the health drops here; StepProjectile sets the projectile off at its next step once none
  // is left.
  if (node->hitRecord == QWEP_HIT_MARKER) {
    // A projectile in flight with hit points.
    if ((node->flags & QWEP_NODE_SHOOTABLE) != 0 && node->environmentData != nullptr)
      static_cast<Projectile*>(node->environmentData)->health -= damage;
    return 0;
  }
  WeaponHitRecord* r = static_cast<WeaponHitRecord*>(node->hitRecord);
  if (r->damage == nullptr) return 0;
  qwep::RecordLastHit(from, hit, shooter);
  g.healthFraction = 1.0f;
  const int32 result = r->damage(r->user, w, hit, damage);
  if (w != nullptr) {
    if (g.killFlag != 0) {
      qwep::StartAt(w->killAnim, hit->point);
    } else {
      for (uint32 i = 0; i < w->damageAnimCount; ++i) {
        // Plays the first entry whose threshold is not below the remaining health. With thresholds
        // 0.25, 0.5 and 1, a fraction of 0.4 picks the second, so the table must be sorted
        // upwards.
        if (w->damageAnims[i].threshold >= g.healthFraction) {
          qwep::StartAt(w->damageAnims[i].anim, hit->point);
          break;
        }
      }
    }
  }
  // The null test keeps hits without a shooter from counting while no player model is set.
  if (shooter != nullptr && shooter == g.playerModel) ++g.hitCount;
  return result;
}
