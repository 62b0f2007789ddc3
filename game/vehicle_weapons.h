// vehicle_weapons: the weapon slots every vehicle carries (ten rows of a left and a right slot),
// filled from its type's weapon list; the selection of the primary and secondary weapons and the
// switching animation between launchers; the gun's aim, the muzzle points, firing and
// ammunition; mines; the player's target sensor and the "Mines" save handler; the kill-verb hook
// lives in kill_verb.h. The CVehicle members are declared in vehicle.h (vehicle_weapons*.cpp).
//
// Owns: the sensor's turn counter and the handler's registration; slots and their beams belong
// to their vehicle (freed with it). Limits: 10 rows x 2 sides; a sensor takes at most 99
// candidates within 650 units (|dx| + |dz|). Threads: main thread only.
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

struct CQSaveContext;
struct CVehicle;

// weaponState values.
enum : uint32 {
  WEAPON_READY = 1,
  WEAPON_RELOAD_WAIT = 2,
  WEAPON_LOWERING = 4,
  WEAPON_CLOSING_DOORS = 8,
  WEAPON_EXCHANGING = 16,
  WEAPON_OPENING_DOORS = 32,
  WEAPON_RAISING = 64,
  WEAPON_GUIDED_VIEW = 128,  // a guided projectile flies, its view on
  WEAPON_GUIDED = 256,       // ... its view off
};

constexpr float kSlotUnlimitedAmmo = 123456792.0f;

enum : int32 {
  TEXT_WEAPON_KILLS_SUB = 587,      // "%1: ..." a catches-fire weapon in sub mode
  TEXT_WEAPON_NOT_AVAILABLE = 2326,
  TEXT_WEAPON_NO_AMMO = 2327,
  TEXT_MINES_LEFT_SET_OFF = 584,
  TEXT_MINES_RIGHT_SET_OFF = 585,
  SENSOR_RANGE = 650,     // |dx| + |dz| from the player
  SENSOR_CANDIDATES = 99,
  MINE_RECORD_SIZE = 96,
  MINES_SAVE_ORDER = 1000,
  // Player commands of the weapon keys: 15 the secondary, 16..23 rows 2..9 (row = command - 14).
  WEAPON_COMMAND_SECONDARY = 15,
  WEAPON_COMMAND_FIRST_ROW = 16,
  WEAPON_COMMAND_LAST_ROW = 23,
};

// Makes the slot the primary: previous null (set-up) puts its launcher up at once; otherwise
// the old launcher goes down first (the switching animation). A running beam stops.
void VehicleSelectPrimaryWeapon(CVehicle* vehicle, WeaponSlot* previous, WeaponSlot* slot);
// Makes the slot the secondary: the previous slot's launchers hidden, the new one's shown.
void VehicleSelectSecondaryWeapon(CVehicle* vehicle, WeaponSlot* previous, WeaponSlot* slot);
// The slot of rows 2-9 (left before right) holding the weapon with that id, else row 1 left.
WeaponSlot* VehicleFindWeaponSlot(CVehicle* vehicle, int32 weaponId);
// Whether the weapon may be fired in that mode: in sub mode neither catches-fire nor beam
// weapons are.
int32 WeaponUsableInMode(const WeaponDef* weapon, int32 modeId);
// The network arena's weapon codes (row x 16 + side) for the mission, ending in 0; null for
// missions without a list (1-6 and unknown ones).
const int32* ArenaWeaponCodes(int32 mission);
// The player's weapon keys (commands 15..23) on the command map's handlers.
void VehicleWeaponCommandsBind();
void VehicleWeaponCommand(int32 command);

// A message text with one insert (a string, or else the number) posted on the HUD; the last one
// posted is kept for the tests.
void VehiclePostText(int32 id, const char* insert, int32 number, float seconds);
int32 VehicleLastPostedText(const char** text);
void VehicleClearPostedText();
// Loaded projectiles back to the pool and beams off, before the vehicle's nodes go.
void VehicleWeaponsRelease(CVehicle* vehicle);

// The player's target sensor, once a frame from the frame step: candidates, one line of sight
// in turn, markers, the primary's lock targets. Nothing without a player vehicle.
void UpdateTargetSensor();
// The sight test (default LineOfSightFromCamera) and the turrets' probe: 1 with the position of a
// live turret that passes the zone filter (none by default: the turrets install it).
using SensorSightTest = int32 (*)(vwNode* ignore, const Vec3* point, int32 direction);
using SensorTurretProbe = int32 (*)(const void* turret, Vec3* position);
void TargetSensorSetSightTest(SensorSightTest test);
void TargetSensorSetTurretProbe(SensorTurretProbe probe);
// The number of candidates of the last update (tests, the benchmark).
int32 TargetSensorCandidateCount();
void TargetSensorReset();

// "Mines" (order 1000): registered once (a second registration is refused by the registry).
void MinesRegisterSaveHandler();
int SaveMines(CQSaveContext* context, void* user);
int LoadMines(CQSaveContext* context, const char* chunk, void* data, int size, void* user);
// The 96-byte record of a mine, and its decoder; 0 when refused (nothing placed).
void MineRecordEncode(u8* out, int32 dummy, const char* weapon, const Vec3& position, const Vec3& scale,
                      const char* owner);
int32 MineRecordApply(const u8* data, int32 size);
