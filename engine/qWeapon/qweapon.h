// qWeapon: the weapons module. Reads one mission's weapon definitions ("weapons.qrd"), owns the
// projectile pool, the beam instances that vehicles and turrets hold, the eight "Thermal glow"
// lights and the weapon tick (a priority-3 action callback) that moves every projectile and beam
// once a frame; makes impacts (damage through the hit records that any node can carry, craters,
// quicksand, sounds, animations, effects), area damage with its deferred queue, mines, explosions
// and the heat and freeze state that weapons leave on their targets.
//
// It is an engine module: the game hands in what it knows (the player's model node and position,
// the kill-verb hook at load, the network hooks) and reads its records directly.
//
// Owns: the WeaponDef array and its blocks and texts, the loaded tree, the projectile pool with
// its "Projectile_%d" nodes, copies of flyout models, every BeamInstance and its segment nodes,
// the glow lights, the tick node, the hit records (WeaponHitRecord) attached to nodes, the
// last-hit record and the deferred-damage queue. The nodes live in the scene graph's array.
// Limits: projectile shares of 256 per weapon and a pool of 4096; 4 sounds, 4 bounce sounds and
// 4 damage animations per weapon; 8 beam segments; 8 multi-target targets; 8 glow lights; a
// queue of 64 deferred damages.
//
// Life: qWepInit (engine start) -> qWepLoad (mission load, after the terrain features) -> the
// tick every frame -> qWepFree (mission unload, before the animations and the node array go) ->
// qWepShutdown (engine shutdown). Diagnostics go to qErrPrintf. Main thread only; nothing is
// locked.
#pragma once

#include "qClass/cls_di.h"
#include "qMath/qmath_types.h"
#include "qModel/qmodel.h"
#include "qtypes.h"

struct CQSaveContext;
struct vwNode;
struct qEffAnim;
struct qRdrNode;
struct qSndSound;
struct qSndVoice;
struct Projectile;
struct BeamInstance;

// WeaponFlags.
enum : uint32 {
  QWEP_FLAG_BOUNCES = 1u << 0,
  QWEP_FLAG_BEAM = 1u << 1,
  QWEP_FLAG_FLYOUT_HEALTH = 1u << 2,
  QWEP_FLAG_CRATER = 1u << 3,
  QWEP_FLAG_HEAT = 1u << 5,
  QWEP_FLAG_EXPIRES = 1u << 6,
  QWEP_FLAG_FIXED_ROTATE = 1u << 7,
  QWEP_FLAG_TURN_TO_FLIGHT = 1u << 8,
  QWEP_FLAG_FREEZE = 1u << 9,
  QWEP_FLAG_INSTANT = 1u << 10,
  QWEP_FLAG_DESIGNATE = 1u << 11,
  QWEP_FLAG_CATCHES_FIRE = 1u << 12,
  QWEP_FLAG_MINE = 1u << 13,
  QWEP_FLAG_LOCK_ON = 1u << 14,
  QWEP_FLAG_LOCK_ON_LEAD = 1u << 15,
  QWEP_FLAG_MULTI_TARGET = 1u << 16,
  QWEP_FLAG_QUICKSAND = 1u << 17,
  QWEP_FLAG_RELOAD = 1u << 18,
  QWEP_FLAG_REMOTE_DETONATE = 1u << 19,
  QWEP_FLAG_TETHER_GUIDED = 1u << 20,
  QWEP_FLAG_THERMAL = 1u << 21,
  QWEP_FLAG_ANIMATION_ALWAYS = 1u << 22,
  QWEP_FLAG_RELATIVE_SPEED = 1u << 23,
};

enum : int32 {
  QWEP_VERSION = 2,
  QWEP_MAX_SOUNDS = 4,         // SOUND and BOUNCE_SOUND names per block
  QWEP_MAX_DAMAGE_ANIMS = 4,   // DAMAGE_ANIM_ON_HEALTH pairs
  QWEP_MAX_SEGMENTS = 8,       // segments of one beam
  QWEP_MAX_MULTI_TARGETS = 8,  // targets a multi-target beam follows
  QWEP_GLOW_LIGHTS = 8,
  QWEP_QUEUE_SIZE = 64,        // deferred damages
  QWEP_MAX_SHARE = 256,        // projectiles one weapon adds to the pool
  QWEP_MAX_POOL = 4096,
  QWEP_KILL_VERB_SIZE = 20,
  QWEP_SAVE_ORDER = 1000,      // position of the "Weapons" save handler in the saving order
  QWEP_TICK_PRIORITY = 3,
};

// The node flag of a projectile that can be shot down (the game's bit 27), and the marker that
// its node carries in the hit-record word instead of a record.
constexpr uint32 QWEP_NODE_SHOOTABLE = 1u << 27;
inline void* const QWEP_HIT_MARKER = reinterpret_cast<void*>(uintptr_t{1});

constexpr float kWepUnlimitedAmmo = 123456792.0f;
constexpr float kWepMaxCraterRadius = 30.0f;   // until MAX_CRATER_RADIUS sets it
constexpr float kWepMaxTetherAltitude = 30.0f;  // until the mission sets it

// WeaponEffectBlock::flags.
enum : uint32 {
  QWEP_EFFECT_RANDOM_ROTATE = 1u << 0,  // a random roll of up to +-pi/2 on the spawned animation
};

// What happens at one place of a weapon's life: FIRE (the muzzle), FLYOUT (the projectile itself)
// and one IMPACT block per surface type.
struct WeaponEffectBlock {
  uint32 flags;                  // QWEP_EFFECT_*
  qEffAnim* animation;           // ANIMATION: started at the point
  qEffAnim* runningAnimation;    // run time: the animation a beam's FIRE block started
  qEffAnim* attachedAnimation;   // ANIMATION_ATTACHED
  qEffAnim* modelAnimation;      // MODEL_ANIMATION: started on the flyout model copy
  int32 effect;                  // EFFECT: effects-table index; 0 is none
  vwNode* model;                 // MODEL: a node of the scene (only without EFFECT)
  uint32 soundCount;
  qSndSound* sounds[QWEP_MAX_SOUNDS];
  uint32 bounceSoundCount;
  qSndSound* bounceSounds[QWEP_MAX_SOUNDS];
  int32 soundIndex;  // run time, FIRE: the fire sound of the next launch (-1 none)
  int32 animIndex;   // run time, FIRE: the animation slot of the next launch (-1 none); FLYOUT: -1
                     // suppresses the flyout animations of the next launch
};

struct WeaponDamageAnim {
  float threshold;  // plays when the health fraction left is at or below it
  qEffAnim* anim;
};

// One weapon definition (one BALLISTICS entry of weapons.qrd). Read-only at run time apart from
// liveHead, beamHead, flyoutModelFree, the run-time fields of the blocks and tetherHeight.
struct WeaponDef {
  char* blockName;  // null marks an unusable record: lookups and the tick skip it
  char* name;       // NAME (in the kept tree); default blockName
  char* desc;       // owned: the message text of DESC; default blockName
  char* militaryName;  // owned: the message text of MILITARY_NAME; default blockName
  int32 id;            // position in BALLISTICS, a 16-bit value (network messages, saved data)
  float secondsPerShot;  // 1 / FIRE_RATE; 0 without
  float ammoLimit;       // AMMO_LIMIT; 50
  float range;           // RANGE; 500
  float rangeSquared;    // RANGE squared; 0 without RANGE
  float velocity;        // VELOCITY; 120 (beams: 1 / first BEAM value; gravity: from the range)
  float turnRate;        // TURN_RATE, radians per second; 0.16
  float pitchRate;       // PITCH_RATE; 0.16
  float acceleration;    // ACCELERATION; 0
  float impactProximity;  // IMPACT_PROXIMITY: blast radius; 0
  float impactProximitySquared;
  float detonationDistanceSquared;  // DETONATION_DISTANCE squared; DESIGNATE: the designation time
  float damage;          // DAMAGE; 0.1
  float gravity;         // GRAVITY; 0
  float lockOnTime;      // LOCK_ON as a number: seconds over which the launch velocity fades out
  float turnSuspendTime;  // TURN_SUSPEND_TIME; 0
  float beamRate;        // second BEAM value; 1.0; also the rate of a thermal state
  uint32 flags;          // QWEP_FLAG_*
  Projectile* liveHead;  // projectile weapons: the live projectiles
  BeamInstance* beamHead;  // beam weapons: the instances switched on
  float flyoutHealth;    // FLYOUT_HEALTH: hit points of each projectile in flight
  WeaponEffectBlock fire;
  WeaponEffectBlock flyout;
  WeaponEffectBlock* impacts;  // owned: impactCount blocks, by surface type
  int32 impactCount;
  vwNode* flyoutModelFree;  // copies of the flyout model, chained through their user-data word
  uint32 damageAnimCount;
  WeaponDamageAnim damageAnims[QWEP_MAX_DAMAGE_ANIMS];
  qEffAnim* killAnim;    // KILL_ANIMATION
  int32 impactType;      // IMPACT_TYPE: write-texture slot stamped on hit polygons
  int32 craterMin;       // CRATER or QUICKSAND: smallest radius
  int32 craterSpread;    // largest minus smallest; 0 with one value
  float thermal[6];      // HEAT, FREEZE or DESIGNATE: light ranges 1 and 2, hold time, glow r, g, b
  float tetherHeight;    // run time: last height of a tether-guided projectile above the ground
  float gravityApex;     // velocity squared / (2 gravity)
  char killVerb[QWEP_KILL_VERB_SIZE];  // KILL_VERB, filled by the game's per-weapon hook
};

// One entry of a lock target list: the target's position and velocity (either may be null).
struct qWepLockTarget {
  const Vec3* position;
  const Vec3* velocity;
};

using qWepTickHook = void (*)(Projectile* projectile);

// A projectile of the pool.
struct Projectile {
  Projectile* next;   // free list or the weapon's live list
  vwNode* owner;      // the shooter's model node: never hit by its own projectile
  vModZoneSet zones;  // zone filter while it is processed; count 4: the filter stays
  vwNode* node;       // its "Projectile_%d" node
  qEffAnim* flyoutAnim;
  qEffAnim* attachedAnim;
  qEffAnim* modelAnim;  // cleared by its end callback
  vwNode* model;        // its copy of the flyout model (flyouts with a model animation), or null
  Vec3 launchPosition;
  Vec3 launchVelocity;  // lock-on launches: blended out over lockOnTime; else zero
  Vec3 direction;       // unit
  Vec3 position;
  Vec3 velocity;
  const Vec3* target;          // lock-on target position, or null
  const Vec3* targetVelocity;  // its velocity, or null
  float age;        // seconds homing (stops past lockOnTime); resting mines in network games: expiry
  float speed;      // 0: at rest
  float maxSpeed;
  float travelled;
  float growTime;   // mines: the grow-in
  float health;     // FLYOUT_HEALTH weapons
  float damageFactor;
  void* userValue;
  qWepTickHook onTick;  // the holder's per-frame hook, called first in each tick
  // Bookkeeping of this module:
  WeaponDef* weapon;  // the weapon it was taken for
  int32 state;        // QWEP_PROJ_*
};

enum : int32 {
  QWEP_PROJ_FREE = 0,  // in the pool
  QWEP_PROJ_LIVE = 1,  // on its weapon's live list: flying or resting
  QWEP_PROJ_HELD = 2,  // out of the pool and off the lists: loaded on a launcher, or a tether-guided
                       // projectile that ended and waits for its holder
};

struct BeamSegment {
  vwNode* node;  // "BeamReflect_%d"
  Vec3 start;
  Vec3 direction;
  float length;
};

// A beam weapon held by a vehicle or a turret (qWepNewBeam).
struct BeamInstance {
  BeamInstance* next;  // the weapon's list of beams switched on
  BeamInstance* prev;
  WeaponDef* weapon;
  vwNode* owner;
  void* ownerValue;  // a vModZoneSet* of the holder, or null
  qSndVoice* voice;  // the flyout sound's voice
  vwNode* glow;      // designators' glow light
  const Vec3* source;     // the holder's muzzle point
  const Vec3* direction;  // the holder's aim vector
  float intensity;
  float length;
  float timeOnTarget;
  float phase;
  float damageFactor;
  int32 segmentCount;  // 1..8
  int32 segmentsUsed;
  BeamSegment segments[QWEP_MAX_SEGMENTS];
  int32* targetCount;  // the lock target list of multi-target beams (while on)
  qWepLockTarget* targets;
  // Bookkeeping of this module:
  int32 on;
  BeamInstance* allNext;  // every instance made, for qWepFree
};

// The heat and freeze state a weapon leaves on a target (embedded in each vehicle).
enum : uint32 {
  QWEP_THERMAL_ACTIVE = 1u << 0,
  QWEP_THERMAL_CHANGING = 1u << 1,
};
struct ThermalState {
  uint32 flags;  // QWEP_THERMAL_*
  WeaponDef* weapon;
  float current;  // -1 frozen .. +1 hot
  float target;
  vwNode* light;
  float holdUntil;  // game time
  vwNode* node;     // the glow light's parent
};
enum : int32 {
  QWEP_THERMAL_HOT = 0,
  QWEP_THERMAL_NEUTRAL = 1,
  QWEP_THERMAL_FROZEN = 2,
};

// The damage callback of a hit record: (user value, the hitting weapon or null, the hit or null,
// damage); its result is the hit dispatch's (non-zero suppresses the impact animation).
using qWepDamageCallback = int32 (*)(void* user, WeaponDef* weapon, vClsDIHit* hit, float damage);
// An animation's damage trigger: (animation, damage) -> the hit points left.
using qWepAnimTrigger = float (*)(qEffAnim* anim, float damage);

// What a node hit by weapons carries (vwNode::hitRecord), shared by its descendants.
struct WeaponHitRecord {
  void* user;
  qWepDamageCallback damage;
  qEffAnim* anim;
  qWepAnimTrigger trigger;
};

// The last hit: where the projectile was and where it hit.
struct qWepLastHit {
  Vec3 from;
  Vec3 point;
};

// The game's per-weapon hook at load (the kill verb): the weapon and its block in the tree.
using qWepWeaponHook = void (*)(WeaponDef* weapon, qRdrNode* block);
// Network hooks. Fire: before a launch in network games, given the launch's user value by
// reference; 0 refuses the launch. Hit: after qWepDetonate found a surface.
using qWepFireHook = int32 (*)(WeaponDef* weapon, void** userValue);
using qWepHitHook = void (*)(WeaponDef* weapon, const Vec3* position, vwNode* owner);

// ---- Module (qwep_init) ----

// The module switch that enables saving: while set, qWepInit registers the save handler
// "Weapons". Off by default; set it before qWepInit.
void qWepSetSavingEnabled(BOOL enabled);
// The "Weapons" handler's chunk reader: a "WeaponData" chunk of 4 bytes (the hit counter,
// little-endian) is taken, 1; another name or size is refused and changes nothing, 0.
int qWepLoadChunk(CQSaveContext* context, const char* chunk, void* data, int size, void* user);
// Module start: the state to its defaults, and the "Weapons" handler registered when saving is
// enabled (a second registration is refused by the registry). 0.
int32 qWepInit();
// Reads the weapons of a mission into the world: definitions, pool, glow lights, tick node. A
// weapons module already loaded is freed first. 0, or -1 when the file is missing, has no
// VERSION or the wrong one (reported; nothing stays loaded).
int32 qWepLoad(vwNode* world, const char* fileName, int32 network, qWepWeaponHook hook);
// Frees one mission's weapons (definitions, pool and projectile nodes, model copies, lights,
// beams, tick node, tree, queue); hit records stay with their nodes. 0.
int32 qWepFree();
// qWepFree, the hit records left and the module back to its initial state (saving off). 0.
int32 qWepShutdown();
int32 qWepIsLoaded();

int32 qWepCount();
WeaponDef* qWepAt(int32 index);  // null outside the array
// The first record whose blockName equals name (case-sensitive), else null.
WeaponDef* qWepFindByName(const char* name);
// The first usable record with that id, else null.
WeaponDef* qWepFindById(int32 id);
int32 qWepPoolSize();
int32 qWepPoolFree();  // projectiles left in the pool
float qWepGetMaxCraterRadius();
void qWepSetMaxTetherAltitude(float height);
float qWepGetMaxTetherAltitude();

// The hit counter of the player's projectiles ("WeaponData"); the mission load clears it.
int32 qWepGetHitCount();
void qWepSetHitCount(int32 count);
// The damage factor of the next launch (consumed by it; turrets set it).
void qWepSetNextDamageFactor(float factor);

// What the game hands in: the player's model node and its position (both may be null).
void qWepSetPlayer(vwNode* model, const Vec3* position);
void qWepSetNetHooks(qWepFireHook fire, qWepHitHook hit);

// The weapon information text of the HUD's info box into out (at most size bytes, terminated):
// the length written. The box's title is the weapon's desc.
int32 qWepInfoText(const WeaponDef* weapon, char* out, int32 size);

// The global sounds for the vehicle code (non-positional, volume 1.0); nothing when not named.
void qWepPlayNoAmmo();
void qWepPlayTriggerInactive();
void qWepPlayWeaponInactive();

// Glow lights: one from the free list (null when none) with ranges 0.1 / 0.2 and the glow colour
// of thermal[3..5], filed in the world; and back (ranges reset, out of the world and its parent).
vwNode* qWepGlowTake(const float thermal[6]);
void qWepGlowRelease(vwNode* light);

// A beam instance for a holder: count capped at 8 (1 for designators), one "BeamReflect_%d"
// segment node each, inactive, in the world. Null for a weapon that is not a beam, or when nodes
// cannot be made.
BeamInstance* qWepNewBeam(WeaponDef* weapon, vwNode* owner, void* ownerValue, const Vec3* source,
                          const Vec3* direction, int32 segments);
// Switches the beam off and deletes it with its segment nodes; null is accepted.
void qWepFreeBeam(BeamInstance* beam);

// ---- Projectiles (qwep_fire) ----

// The lock targets of the next launch of a lock-on weapon (the count pointer is consumed by it).
void qWepSetLockTargets(int32* count, qWepLockTarget* targets);
// The launch: the projectile (the given one, loaded or held, or one from the pool), or null when
// the network fire hook refused it or the pool is empty.
Projectile* qWepFire(WeaponDef* weapon, vwNode* owner, const vModZoneSet* zones, const Vec3* position,
                     const Vec3* direction, const Vec3* launchVelocity, void* userValue, Projectile* projectile);
// A projectile out of the pool for a launcher (RELOAD weapons): held, its flyout model attached,
// in no world; null when the pool is empty.
Projectile* qWepTakeProjectile(WeaponDef* weapon, vwNode* owner);
// Explosions: with a position one there; without, every live projectile of a tether-guided
// weapon, or the weapon's resting projectiles of that owner (any owner for null). The number of
// explosions that found a surface (the network hit hook hears of any).
int32 qWepDetonate(WeaponDef* weapon, const Vec3* position, vwNode* owner);
// A resting mine of the weapon at the position; null when the pool is empty.
Projectile* qWepPlaceMine(WeaponDef* weapon, const Vec3* position, vwNode* owner);
// Back to the pool (live or held); anything else is ignored.
void qWepRemoveProjectile(WeaponDef* weapon, Projectile* projectile);
void qWepRemoveAll(WeaponDef* weapon);
Projectile* qWepFirstLive(WeaponDef* weapon);
Projectile* qWepNextLive(Projectile* projectile);
// Drops what the module keeps of a node that is about to be deleted: queued damages that name
// it, the owner of its projectiles and beams, the last-hit shooter, and a glow light below it.
void qWepForgetNode(vwNode* node);
// The weapon tick (the tick node's callback); tests call it directly.
void qWepTick(vwNode* node);

// ---- Beams (qwep_beam) ----

void qWepBeamStart(BeamInstance* beam);
void qWepBeamStop(BeamInstance* beam);

// ---- Hits (qwep_hit) ----

// Attaches a record with the callback to the node and its descendants without one and makes the
// node a proximity node: 1, or 0 when refused (the node's record has a callback already).
int32 qWepSetHitCallback(void* user, vwNode* node, qWepDamageCallback callback);
// Removes the node's record from it and the descendants that share it and frees it (clearing
// the proximity flag when it had a callback). Nodes without one are left alone.
void qWepClearHitCallback(vwNode* node);
// Stores an animation and its trigger in the node's record, made when missing: 1, 0 for a null
// node.
int32 qWepSetHitAnim(qEffAnim* anim, vwNode* node, qWepAnimTrigger trigger);
// Records the last hit (from, the hit's point) and calls the hit node's trigger with its
// animation and the value: the trigger's result, or 1.0 when the node has none (nothing gives
// way).
float qWepCallHitAnim(vClsDIHit* hit, const Vec3* from, float value);
// Inside a damage callback: whether the hit killed its object, and which hit (copied; may be
// null) terrain features are built on; the health fraction left, for the damage animations.
void qWepSetKill(int32 flag, const vClsDIHit* hit);
void qWepSetHitHealth(float fraction);
const qWepLastHit* qWepGetLastHit();
vwNode* qWepGetLastHitShooter();
// The hit dispatch: stamp, damage callback, kill and damage animations, hit counter. The
// callback's result, 0 without one.
int32 qWepDispatchHit(WeaponDef* weapon, vwNode* shooter, const Vec3* from, vClsDIHit* hit, float damage);
int32 qWepQueuedCount();  // deferred damages waiting for the next tick

// ---- Thermal state (qwep_thermal) ----

// Moves the state's target by the amount (FREEZE down, HEAT up), clamped to -1..1, and gives it a
// glow light below its node. QWEP_THERMAL_*.
int32 qWepThermalApply(WeaponDef* weapon, ThermalState* state, float amount);
// Per frame on the game clock: follows the target, holds, decays. QWEP_THERMAL_*.
int32 qWepThermalUpdate(ThermalState* state, float lightScale);
// Releases the light and clears the state (its node stays).
void qWepThermalClear(ThermalState* state);
