// player_load: the vehicles of a mission from its load to its unload. PlayerLoad reads the
// player tuning ("player.qrd"), the vehicle types and the placed instances ("aiv.qrd"), creates
// every vehicle with its node and modes, makes the player's vehicle current, grants its mode
// abilities, marks movers ("movers.qrd") and race checkpoints, and installs the per-frame
// vehicle tick; PlayerUnload tears it all down. Also here: the saved records "VehicleList" (one
// 128-byte chunk per vehicle) and "Player" (320 bytes, or the older 292), the player record a
// won mission carries into the next, the two tint overlays of the 3D view and the player-side
// values (health fraction, score, zone filter copy).
//
// Owns: the player tuning, the tick nodes, the tint overlays (created on first use, deleted by
// PlayerShutdown), the player-side values. The vehicles themselves are the registry's
// (vehicle.h). Threads: main thread only.
#pragma once

#include "qModel/qmodel.h"
#include "qtypes.h"

struct CQSaveContext;
struct CVehicle;
struct qRdrNode;
struct WeaponDef;
struct qEffAnim;
struct qSndSound;
struct vwNode;

enum : int32 {
  VEHICLE_RECORD_SIZE = 128,
  PLAYER_RECORD_SIZE = 320,
  PLAYER_RECORD_OLD_SIZE = 292,  // without the heat and freeze state
  VEHICLE_SAVE_ORDER = 100,
  PLAYER_SAVE_ORDER = 200,
};

// The values of "player.qrd" (defaults in the comments).
struct PlayerTuning {
  float cameraZone;    // 0.9: used only when 0 < z < 1
  float zoneFactor;    // 10.0 = 1 / (1 - cameraZone)
  float maxCamYawRate;  // 2.0
  float mousePush[2];   // 0.002, 0.01
  float fpCamElRate;    // 5.0
  float fpCamElLim[2];  // -0.75 lower, 1.0 upper
  float cameraElastic;  // kept from the previous load when absent
  float nomGravity;     // 28.0
  float watGravity;     // nominal / 3
  float qsdGravity;     // nominal / 6
  float qsandSink;      // 0.9
  float lavaSink;       // 0.6
  float maxSlope;       // 0.707, a normal's up component
  WeaponDef* makeHot;   // the weapon a burning vehicle takes hits of
  qEffAnim* burningAnim;
  qSndSound* lowShieldSound;  // repeated every lowShieldInterval while health is below 0.25
  float lowShieldInterval;
  qSndSound* alarmSound;  // the looping low-health alarm
  qEffAnim* splashAnim;   // "tanksplash"
};
const PlayerTuning* PlayerTuningValues();
// Reads a player tuning tree (the tree stays the caller's) over the defaults; cameraElastic
// keeps its last value when the key is absent.
void PlayerTuningRead(qRdrNode* tree);

// ---- Set-up and tear-down ----
// The whole set-up; 1 when a player vehicle exists afterwards, 0 (reported) when not (no
// "aiv.qrd", no instance of a known type, or no node for the first).
int32 PlayerLoad(vwNode* world, vwNode* camera);
// Every vehicle, target entry, type and mode freed, the counters and the player-side values
// reset, the tint overlays out of the overlay list, the obstacle restore list emptied.
void PlayerUnload();
// PlayerUnload, and the tint overlays deleted.
void PlayerShutdown();

const char* AivFileName();  // "aiv.qrd"
// The instance name cut before the first "_" that a digit follows ("tank_00" -> "tank"); the
// whole name when there is none. out holds size bytes (cut to fit).
void VehicleTypeFromInstance(const char* instance, char* out, int32 size);
// position null keeps the node's. 1, or 0 when no node can be found or copied.
int32 CreateVehicleInstance(const Vec3* position, int32 netNumber, float headingDegrees, const char* typeName,
                            const char* instance);
// A vehicle of the type at the position (the network layer's remote players); null.
CVehicle* CreateVehicle(const Vec3* position, const char* typeName, float headingDegrees, const char* instance);
// 1 for missions 9, 11, 12 and 13.
int32 MissionStartsWithAmphib(int32 mission);
void MoversLoad();
void CheckpointsSetup();
// AND, OR game words and OR flags over a node and all its descendants.
void NodeTreeMaskWord(vwNode* node, uint32 mask);
void NodeTreeSetWordBits(vwNode* node, uint32 bits);
void NodeTreeSetFlags(vwNode* node, uint32 bits);

// ---- Player-side values ----
float PlayerHealthFraction();  // the nanite gauge's value
void PlayerSetHealthFraction(float fraction);
int32 PlayerScore();
// The simulation set-up flag word: 3 after the set-up (bit 1: the controls read the mouse).
int32 PlayerSetupFlags();
void PlayerSetScore(int32 score);
// The zone filter the player's vehicle last set (saved in the "Player" record).
vModZoneSet* PlayerZoneFilterCopy();
// The blue (under water) and green (guided-weapon view) tints of the 3D view.
void PlayerShowBlueTint(int32 on);
void PlayerShowGreenTint(int32 on);
int32 PlayerBlueTintShown();
int32 PlayerGreenTintShown();

// ---- Saved records ----
// Registers "VehicleList" (order 100) and "Player" (order 200); once per program run.
void RegisterVehicleSaveHandlers();
int SaveVehicleList(CQSaveContext* context, void* user);
int LoadVehicleList(CQSaveContext* context, const char* chunk, void* data, int size, void* user);
int SavePlayer(CQSaveContext* context, void* user);
int LoadPlayer(CQSaveContext* context, const char* chunk, void* data, int size, void* user);
// The player's record of PLAYER_RECORD_SIZE bytes; 0 without a player vehicle.
int32 PlayerRecordBuild(u8* out);
// What a won mission carries into the next: the weapon rows and selections, the health fraction
// and the score, the three abilities ORed in. 0 for a bad record (nothing applied).
int32 PlayerRecordApply(const u8* record, int32 size);
