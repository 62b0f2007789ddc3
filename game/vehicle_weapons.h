// vehicle_weapons: the weapon slots every vehicle carries (ten rows of a left and a right slot)
// and its lock-on target list. Only the records exist so far: nothing fills, selects or fires
// them yet, so every slot stays empty (null weapon). Main thread only.
#pragma once

#include "qMath/qmath_types.h"
#include "qtypes.h"

struct BeamInstance;
struct Model3D;
struct Projectile;
struct WeaponDef;
struct vwNode;

enum : int32 {
  VEHICLE_WEAPON_ROWS = 10,
  VEHICLE_LOCK_TARGETS = 8,
};

enum : uint32 {
  WEAPON_SLOT_KICKBACK = 1u << 0,   // kick the launcher back on launch
  WEAPON_SLOT_TWIN = 1u << 1,       // twin launcher (left and right nodes)
  WEAPON_SLOT_AVAILABLE = 1u << 2,  // the vehicle has this weapon
};

struct WeaponSlot {
  WeaponDef* weapon;  // null for an empty slot
  int32 row;          // 0..9
  int32 side;         // 0 left, 1 right
  vwNode* launcher;
  vwNode* launcherRight;  // twin launchers
  Model3D* scrollLeft;
  Model3D* scrollRight;
  Vec3 restPosition;     // the launcher's translation at set-up
  Projectile* loaded;    // resting on the launcher, or the guided one in flight
  uint32 flags;          // WEAPON_SLOT_*
  int32 launchMode;      // 2: alternate right and left firing points
  float ammo;            // 123456792.0 is unlimited
  float nextFireTime;    // game time
  float fireInterval;    // seconds
  float aiMinRange;
  float aiMaxRange;
  BeamInstance* beam;
};

struct WeaponRow {
  int32 selectedSide;
  WeaponSlot left;
  WeaponSlot right;
};

// One entry of the lock target list handed to a lock-on launch.
struct VehicleLockTarget {
  Vec3* position;
  Vec3* velocity;
};
