// qWeapon: the weapons module (projectiles, beams, mines, lock-on) and its weapon definitions.
//
// Only its start and shutdown exist so far: the engine start-up and shutdown call them. The
// module holds no weapon definitions or projectiles yet, so there is nothing to reset, free or
// store in a saved game, and no hit record is attached to any node: the hit-record operations
// below refuse. Main thread only.
#pragma once

#include "qtypes.h"

struct vwNode;
struct vClsDIHit;
struct qEffAnim;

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

// One weapon definition (one entry of the weapon data). The fields after `flags` join the record
// with the weapon definitions themselves.
struct WeaponDef {
  char* blockName;  // null marks an unusable record
  char* name;
  char* desc;
  char* militaryName;
  int32 id;
  float secondsPerShot;
  float ammoLimit;
  float range;
  float rangeSquared;
  float velocity;
  float turnRate;
  float pitchRate;
  float acceleration;
  float impactProximity;
  float impactProximitySquared;
  float detonationDistanceSquared;
  float damage;
  float gravity;
  float lockOnTime;
  float turnSuspendTime;
  float beamRate;
  uint32 flags;  // QWEP_FLAG_*
};

// The damage callback of a hit record: (user value, the hitting weapon or null, the hit or null,
// damage); its result is the hit dispatch's.
using qWepDamageCallback = int32 (*)(void* user, WeaponDef* weapon, vClsDIHit* hit, float damage);
// An animation's damage trigger: (animation, damage) -> the hit points left.
using qWepAnimTrigger = float (*)(qEffAnim* anim, float damage);

// What a node hit by weapons carries (node->hitRecord), shared by its descendants.
struct WeaponHitRecord {
  void* user;
  qWepDamageCallback damage;
  qEffAnim* anim;
  qWepAnimTrigger trigger;
};

// Attaches a hit record with the callback to the node and its descendants without one: 1, or 0
// when refused (the node's record has a callback already; so far always: no records yet).
int32 qWepSetHitCallback(void* user, vwNode* node, qWepDamageCallback callback);
// Stores an animation and its trigger in the node's hit record: 1, or 0 when refused (so far
// always).
int32 qWepSetHitAnim(qEffAnim* anim, vwNode* node, qWepAnimTrigger trigger);
// Removes the node's hit record from it and the descendants that share it (nothing yet).
void qWepClearHitCallback(vwNode* node);

enum : int32 {
  QWEP_SAVE_ORDER = 1000,  // position of the "Weapons" save handler in the saving order
};

// The module switch that enables saving: while set, qWepInit registers the save handler
// "Weapons". Off by default; set it before qWepInit.
void qWepSetSavingEnabled(BOOL enabled);
// Weapons module start: resets the module state and, when saving is enabled, registers the save
// handler "Weapons" (order 1000; a second registration is refused by the registry). Returns 0.
int32 qWepInit();
// Frees the weapon definitions and projectiles and turns the saving switch off again; returns 0.
int32 qWepShutdown();
// The highest a tether-guided projectile may fly above the ground (the mission scripts'
// WeaponSetMaxTetherAltitude): 30.0 from the module start.
void qWepSetMaxTetherAltitude(float height);
float qWepGetMaxTetherAltitude();
