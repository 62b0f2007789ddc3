// The weapons module's state and the steps its files share. Main thread only.
#pragma once

#include <cmath>

#include "qClass/cls_di.h"
#include "qMath/cvector3.h"
#include "qWeapon/qweapon.h"

struct CQSaveContext;
struct qRdrNode;
struct qSndSound;

namespace qwep {

// One queued area damage, applied at the start of the next tick.
struct QueuedDamage {
  WeaponDef* weapon;
  vwNode* shooter;
  Vec3 position;
  vClsDIHit hit;
  float damage;
};

// What an impact or explosion needs of the shot that makes it (the projectile may be back in the
// pool by then).
struct Shot {
  WeaponDef* weapon;
  vwNode* owner;
  vwNode* node;  // the projectile's node, or null
  Vec3 position;
  float damageFactor;
};

struct State {
  vwNode* world = nullptr;
  int32 count = 0;
  WeaponDef* weapons = nullptr;
  int32 poolSize = 0;
  Projectile* pool = nullptr;
  Projectile* freeHead = nullptr;
  int32 freeCount = 0;
  vwNode* glowLights[QWEP_GLOW_LIGHTS] = {};
  vwNode* glowFree = nullptr;
  vwNode* tickNode = nullptr;
  int32 network = 0;
  qRdrNode* tree = nullptr;
  qSndSound* lockOnWarning = nullptr;
  qSndSound* noAmmoWarning = nullptr;
  qSndSound* triggerInactive = nullptr;
  qSndSound* weaponInactive = nullptr;
  float maxCraterRadius = kWepMaxCraterRadius;
  float maxTetherAltitude = kWepMaxTetherAltitude;
  int32 hitCount = 0;
  float nextDamageFactor = 1.0f;
  float nextWarningTime = 0.0f;
  bool homingOnPlayer = false;  // this tick
  int32* lockCount = nullptr;
  qWepLockTarget* lockTargets = nullptr;
  vwNode* playerModel = nullptr;
  const Vec3* playerPosition = nullptr;
  qWepFireHook fireHook = nullptr;
  qWepHitHook hitHook = nullptr;
  BeamInstance* beams = nullptr;  // every instance made
  // Hits.
  qWepLastHit lastHit = {};
  vwNode* lastHitShooter = nullptr;
  bool recording = true;
  bool areaOff = false;  // the next explosions make no area damage
  int32 killFlag = 0;
  bool hasKillHit = false;
  vClsDIHit killHit = {};
  float healthFraction = 1.0f;
  int32 queueCount = 0;
  QueuedDamage queue[QWEP_QUEUE_SIZE] = {};
  // The zone filter in force when the tick began.
  vModZoneSet savedZones = {};
};
extern State g;

// Vector arithmetic on plain records.
inline Vec3 Add(const Vec3& a, const Vec3& b) { return Vec3{a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 Sub(const Vec3& a, const Vec3& b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 Scale(const Vec3& a, float s) { return Vec3{a.x * s, a.y * s, a.z * s}; }
inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Length(const Vec3& a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalized(Vec3 a) {
  CVector3::Normalize(&a);
  return a;
}

inline bool Usable(const WeaponDef* w) { return w != nullptr && w->blockName != nullptr; }
inline bool Has(const WeaponDef* w, uint32 flag) { return (w->flags & flag) != 0; }

// qwep_init
void ResetState(bool keepSaving);
float Now();  // the real total of the frame clock

// qwep_fire
void EndProjectile(Projectile* p);
void ReturnToPool(Projectile* p);
void TurnNode(vwNode* node, const Vec3* direction);
void StepProjectile(WeaponDef* w, Projectile* p, float dt, float now);

// qwep_hit
void Impact(const Shot& shot, vClsDIHit* hit);
// An explosion at a point: 1 when its probe found a surface.
int32 Explode(const Shot& shot, const Vec3* point);
// Active proximity nodes within the weapon's blast radius of the point: true when forced or when
// they are not the owner's node alone.
bool Proximity(const Shot& shot, const Vec3* point, vClsDIResult* result, bool forced);
void AreaDamage(const Shot& shot, const Vec3* position, vClsDIResult* hits, const WeaponHitRecord* exclude);
void ApplyQueue();
void ForgetQueued(vwNode* node);
void FreeAllHitRecords();
void FreeStaleHitRecords();
WeaponHitRecord* RecordOf(const vwNode* node);
// The impact block of a hit's surface (block 0 without material or for a type out of range).
WeaponEffectBlock* ImpactBlock(WeaponDef* w, const vClsDIHit* hit);
void PlayRandom(qSndSound* const* sounds, uint32 count, const Vec3* at, float level);
// The nearest hit of a segment with the owner (and optionally the node) out of the query, the
// game's 0x40000 nodes excluded and the weapon's write texture selected: the hit, or null.
vClsDIHit* LineHit(WeaponDef* w, vwNode* owner, vwNode* self, const Vec3* from, const Vec3* to,
                   vClsDIResult* result);
// 0 target (a node with a hit record), 1 bounced (dir and remaining set), 2 stop.
int32 BounceTest(WeaponDef* w, vwNode* shooter, const Vec3* from, const Vec3* to, const vClsDIHit* hit,
                 Vec3* dir, float* remaining);

// qwep_beam
void StepBeam(WeaponDef* w, BeamInstance* b, float dt);
void DeleteBeam(BeamInstance* b);

// Save handler callbacks.
int SaveWeapons(CQSaveContext* context, void* user);
int LoadWeapons(CQSaveContext* context, const char* chunk, void* data, int size, void* user);

}  // namespace qwep
