// turret: the guns placed in a mission's scene, each a node found by name and described by a
// block of the TURRET section of "ai.qrd". Every frame each live turret looks for the nearest of
// its target nodes and the player's vehicle, tests its line of sight (one test a frame for all
// turrets together, handed to them in turn), turns toward the target and fires its weapon with
// its rate, bursts, dwell, charge effect and fire animation. Turrets take damage through a hit
// record, may sleep until hit, and die with a destroy animation. None in network games.
//
// Owns: the turret table (at most TURRET_MAX), the "ai.qrd" tree while turrets exist, the
// default and burning destroy animations, the update node with its action callback, the turn
// order's start index and the frame's line-of-sight token; each turret's beam, hit record and
// lock-on target entry. Main thread only, inside the scene update.
#pragma once

#include "qMath/qmath_types.h"
#include "qtypes.h"

struct BeamInstance;
struct TargetEntry;
struct WeaponDef;
struct qEffAnim;
struct qRdrNode;
struct vClsDIHit;
struct vwNode;

enum : int32 {
  TURRET_MAX = 129,
  TURRET_MAX_TARGETS = 8,
  TURRET_KIND = 2,
};

struct CTurret {
  int32 alive;  // PARTS found the "healthy" child: only live turrets are updated
  int32 kind;   // TURRET_KIND once set up
  vwNode* root;
  vwNode* healthy;  // hits land here; the turret is dead while it is inactive
  Vec3 position;    // the root's world position
  Vec3 aimPoint;    // the position raised by the parts' heights: the sight line's end
  int32 baseMoves;
  int32 missileLock;
  vwNode* deactivateNode;
  vwNode* yawPart;
  vwNode* pitchPart;
  int32 barrelCount;  // 1 or 2
  Vec3 barrels[2];    // in the pitch part's frame
  Vec3 facing;        // in the root's frame
  vwNode* effectNode;
  float effectTime;
  vwNode* targets[TURRET_MAX_TARGETS];
  int32 targetCount;
  WeaponDef* weapon;
  int32 ammo;
  float detectionRange;
  float lastDistance;
  int32 acquired;
  qEffAnim* fireAnim;
  float damageModifier;
  int32 barrelIndex;
  Vec3 fireDirection;
  Vec3 muzzle;
  Vec3 launchVelocity;
  float fireRate;
  float nextFireTime;
  float burstLeft;
  float burstLength, burstPause;
  float fireDwell;
  float dwellEnd;
  BeamInstance* beam;
  int32 beamRunning;
  int32 lockCount;
  Vec3 lockTarget;
  int32 losMode;
  int32 alwaysLookAt;
  qEffAnim* destroyAnim;
  float health, maxHealth;
  vwNode* damagePart;
  float activateOnHit;
  float activeUntil;
  int32 intersectBox;
  TargetEntry* lockEntry;  // on the lock-on target list (MSL_LOCK)

  // Alive and its root active (the target sensor asks).
  int32 IsAlive() const;
};

// Engine start: no turrets, the turn order at 0. 0.
int32 TurretInit();
// The mission's turrets from the file ("ai.qrd"): their count; -1 in network games or when the
// file is missing (reported).
int32 TurretLoad(const char* fileName);
// The update node's action callback: every live turret, the player's target point as the target.
void TurretTick(vwNode* node);
// The tick leaves the frame and comes back (mission end, scripted events, network start).
void TurretsStop();
void TurretsResume();
// Mission unload: beams, hit records, lock-on entries and the update node go; the table empties.
void TurretFreeAll();
// Engine shutdown: TurretFreeAll and the initial state.
void TurretShutdown();
// A turret's hit record callback (user: the CTurret).
int32 TurretDamage(void* turret, WeaponDef* weapon, vClsDIHit* hit, float damage);

// The table, for the HUD's target sensor and the tests.
int32 TurretCount();
CTurret* TurretAt(int32 index);
// The index that holds the sight-line token first in the next frame.
int32 TurretStartIndex();
