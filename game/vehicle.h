// vehicle: the vehicle records of a mission (CVehicle, its mode records CVehicleMode and its
// state block CVehicleState), the registry of the mission's vehicles, the lock-on target list,
// the vehicles' sound channels and the engine-sound model.
//
// Owns: the vehicle list (vehicles are appended by their creator and freed by VehicleFreeAll),
// the instance counter, the player, controlled, camera and stealth vehicle pointers, the
// controls-enabled flag, the lock-on target list and the simulation step values of the tick.
// A vehicle owns its state block and mode records; the type data it points to belongs to the
// type lists (vehicle_types.h). Vehicles have no virtual operations: the functions named
// CVehicle::X in the game's documents are plain members spread over the vehicle_*.cpp files.
// Limits: 8 mode records are all a type defines; 15 collision points, 8 support points.
// Threads: main thread only, inside the scene update and the frame step; nothing is locked.
#pragma once

#include "game/vehicle_weapons.h"
#include "qClass/cls_di.h"
#include "qMath/qmath_types.h"
#include "qModel/qmodel.h"
#include "qWeapon/qweapon.h"
#include "qtypes.h"

struct AiNet;
struct AiNode;
struct CNetPlayer;
struct CVehicleCommonData;
struct CVehicleModalData;
struct CollisionContact;
struct SupportProbeResult;
struct TrackProbeRecord;
struct qEffAnim;
struct qSndVoice;
struct vwNode;

// Mode ids of the type data.
enum VehicleModeId : int32 {
  VMODE_BASIC = 0,
  VMODE_FLY = 1,
  VMODE_SUB = 2,
  VMODE_TRACK = 3,
  VMODE_HOVER = 4,
  VMODE_AMPHIB = 5,
};

// driveState values.
enum : int32 {
  DRIVE_PLAYER_IDLE = 0,  // left by the zero fill; treated like DRIVE_PLAYER
  DRIVE_PLAYER = 1,
  DRIVE_AI = 2,
  DRIVE_REMOTE = 3,
  DRIVE_DEAD = 4,  // dead or inactive: the initial state of every vehicle
  DRIVE_FALLING = 5,  // killed while airborne
  DRIVE_HELD = 6,     // held by a mission script
};

// The mode's sound channels (modeVoices) and the type's vehicle channels (vehicleVoices).
enum : int32 {
  MODE_SND_ENGINE = 0,
  MODE_SND_EXTERNAL = 1,
  MODE_SND_IDLE = 2,
  MODE_SND_SKID = 3,
  MODE_SND_COLLIDE = 4,
  MODE_SND_LAND = 5,
  MODE_SND_COUNT = 6,
  VEHICLE_SND_WEAPON_UP = 0,
  VEHICLE_SND_SECOND = 1,
  VEHICLE_SND_WEAPON_SELECT = 2,
  VEHICLE_SND_PINGING = 3,
  VEHICLE_SND_COUNT = 4,
};

enum : int32 {
  VEHICLE_COLLISION_POINTS = 15,
  VEHICLE_SUPPORT_POINTS = 8,
  VEHICLE_CHECKPOINT_FLAGS = 32,  // checkpointPassed, numbered from 1
};

// Lock-on target list entries.
enum : int32 {
  TARGET_VEHICLE = 2,
  TARGET_TURRET = 3,
};
struct TargetEntry {
  int32 kind;    // TARGET_*
  void* object;  // the CVehicle, or the turret
  TargetEntry* next;
};

// This frame's contacts of one kind (vehicle_collision.h has the records).
struct ContactList {
  CollisionContact* cursor;
  CollisionContact* head;
  CollisionContact* tail;
  int32 count;
};

struct CVehicleMode {
  CVehicleMode* next;
  CVehicleModalData* modal;  // the mode's type data; its modeId names the record
  int32 supportCount;        // 4 once bound
  Vec3 supportWorld[VEHICLE_SUPPORT_POINTS];
  float chassisPitch, chassisPitchSmoothed, chassisRoll, chassisRollOffset;
  vwNode* rightMorphs;
  vwNode* leftMorphs;
  vwNode* chassis;
  vwNode* rightTracks;
  vwNode* leftTracks;
  vwNode* props;
  vwNode* caustic;
  vwNode* wake;
  vwNode* splashLeft;
  vwNode* splashRight;
  vwNode* dustLeft;
  vwNode* dustRight;
  qSndVoice* modeVoices[MODE_SND_COUNT];
};

struct CVehicleModeList {
  CVehicleMode* cursor;
  CVehicleMode* head;
  CVehicleMode* tail;
  int32 count;
};

struct VehicleKickback {
  float value;
  vwNode* node;
};

// The state block: zero-filled at creation. Angles are radians, times game-clock seconds.
struct CVehicleState {
  // Identity and type.
  int32 index;  // 0 the stealth vehicle, 1 the player's, then in creation order
  CVehicleCommonData* common;
  float gravity;

  // Status flags (0 or 1 unless stated).
  int32 airborne, wasAirborne, frozen, selfDamagePending, skidding;
  int32 hasAmphib, hasHover, hasSub;
  int32 submerged;
  int32 overWater;  // support points over water
  int32 inLava, overLava, reachedLand, netUpdatePending;

  // Burning.
  int32 burning;
  float burnDamage;  // per second
  vwNode* burnSource;
  WeaponDef* burnWeapon;
  float burnEndTime;
  qEffAnim* burnAnim;

  // Drive state and mode timing.
  int32 driveState;  // DRIVE_*
  float modeChangeTime;

  // Control inputs.
  float throttle, steer, lift, pitchInput, twist;
  float throttleApplied, steerApplied, liftApplied, pitchApplied;
  float aimInput[2];
  float aimDelta[2];

  // Motion.
  float pitchRate, yawRate, rollRate;
  Vec3 velocity;       // world, units per second
  Vec3 localVelocity;  // body: x right, y up, z backward
  Vec3 prevVelocity;
  float maxSpeed, maxTurnRate;
  Vec3 collisionStart[VEHICLE_COLLISION_POINTS];
  Vec3 collisionEnd[VEHICLE_COLLISION_POINTS];
  int32 onPlatform;
  Matrix3x4 orientation;  // from angles; translation = position
  Matrix3x4 platformMatrix;
  Matrix3x4 prevMatrix;  // the model's world matrix after the last update
  Vec3 heading, forward, up, prevHeading;
  float platformAngles[3];
  float angles[3];  // pitch, yaw, roll
  float netAngles[3];
  float prevAngles[3];
  Vec3 platformOffset;
  Vec3 position;
  Vec3 netPosition;
  Vec3 targetOffset;
  Vec3 targetPoint;

  // Player camera.
  Vec3 camPosition, camLook;
  float camWaterHeight;
  int32 camTransition;
  float camDistance;
  float lookYaw, lookPitch;
  float eyeHeight, eyeHeight2;
  float camHeightSmoothed;
  int32 hasCamera;
  Vec3 camDirection;
  float camBack[3];
  Vec3 camOverhead;
  float camBackLimits[6];
  Vec3 camChase[2];
  Vec3 camForward;
  Vec3 camViewDir;
  int32 camMode, prevCamMode;

  // Ground, zones and contacts.
  vModZoneSet zones;  // under support point 0
  uint32 nodeFlags;   // bit 0 lock-on candidate this frame, bit 1 seen by the tick
  vClsDIHit groundHit;
  ContactList vehicleContacts, ceilingContacts, wallContacts, pickupContacts, checkpointContacts,
      obstacleContacts;
  int32 contactFree;
  int32 pickupsHandled, vehiclesHandled, ceilingsHandled, wallsHandled, checkpointsHandled;
  int32 pushedOut;

  // Weapons.
  Matrix3x4 turretMatrix;
  int32 fireRequest, secondaryFireRequest, guidedViewRequest, mineDetonateRequest;
  int32 primaryFiring, secondaryFiring, beamRunning, modeChanged;
  ThermalState thermal;
  uint32 weaponState;  // 1 ready, 2 reload, 4..64 switching, 128/256 guided
  WeaponSlot* primarySlot;
  WeaponSlot* secondarySlot;
  WeaponRow weaponRows[VEHICLE_WEAPON_ROWS];
  int32 primarySide, secondarySide;  // 0 centre, 1 next from the right, 2 next from the left
  int32 primarySelectCode, secondarySelectCode;
  uint32 netFireCode;
  int32 primaryRow;
  Vec3 aimDirection, gunDirection;
  int32 aimOverride;
  Vec3 firePointCentre, firePointRight, firePointLeft;
  Vec3 primaryLaunch, secondaryLaunch;
  float aimRange;
  vClsDIHit aimHit;
  int32 lockCount;
  VehicleLockTarget lockTargets[VEHICLE_LOCK_TARGETS];
  Vec3 gunOffset;
  Vec3 launchOrigin;
  Vec3 aimPoint;
  vwNode* gunNode;
  VehicleKickback kickback[3];  // left, right, centre
  WeaponSlot* pendingWeapon;
  float launcherLift, switchTimer, doorTimer, ballisticLift, aimDistance;

  // Health.
  int32 invulnerable;
  float healthFraction;
  float health;
  int32 canisters;  // 123456789 is unlimited
  int32 deathAnimRunning;

  // Scene nodes and animations.
  vwNode* modelNode;  // its description is the vehicle's name
  vwNode* platformNode;
  vwNode* bodyNode;
  vwNode* turretNode;
  vwNode* doorLeftNode;
  vwNode* doorRightNode;
  vwNode* shadowNode;
  qEffAnim* regenAnim;
  qEffAnim* wakeAnim;
  qEffAnim* bubbleAnim;
  qEffAnim* exhaustAnim;
  qEffAnim* napalmAnim;
  qEffAnim* shatterAnim;
  qEffAnim* shockAnim;
  qEffAnim* subDeathAnim;
  qEffAnim* deathAnim;
  qEffAnim* wakeRun;
  qEffAnim* bubbleRun;
  qEffAnim* exhaustRun;
  qEffAnim* deathRun;

  // AI.
  int32 aiNetId;
  AiNet* aiNet;
  AiNode* aiNode;
  AiNode* aiHomeNode;
  int32 aiLink;
  int32 aiMode, aiPrevMode, aiSavedMode;
  float aiNextCheck, aiAttackDwell, aiNotPursuitDwell, aiHideTime, aiHideTime2, aiNextHide, aiLastAttack,
      aiAttackEnd;
  float aiAttackRangeSq;
  float aiReturnRangeSq;
  Vec3 aiPursuitPoint;
  Vec3 aiAwayDir;
  float aiStrategyTime;
  float aiActivateRangeSq;
  int32 aiDisabled, aiAlerted, aiSensorSlot;
  float aiAlertTime;
  int32 aiActive, aiReverse, aiStrategy, aiSavedStrategy;
  float aiPlayerDistSq;
  int32 aiStuckCount;
  Vec3 lookDir;
  Vec3 lookPoint;
  int32 faceRequest;

  // Race.
  int32 checkpointPassed[VEHICLE_CHECKPOINT_FLAGS];  // [n] for checkpoint n; [0] unused
  float lastLapTime;
  float raceTime;
  float lapStartTime;
  float raceStartTime;
  int32 laps;

  // Network and sound.
  int32 netStamp;
  qSndVoice* vehicleVoices[VEHICLE_SND_COUNT];
};

struct CVehicle {
  CVehicle* next;
  CVehicleState* state;  // null only when its allocation failed
  CVehicleMode* currentMode;
  CVehicle* buddy;  // next vehicle of its AI ring; itself when alone
  CVehicleModeList modes;
  float engineLevel;  // 0..1, drives the engine sounds
  CNetPlayer* netPlayer;

  // Every field zero; the state block allocated zero-filled (state stays null when memory runs
  // out: the caller drops the vehicle).
  CVehicle();
  // Releases an AI vehicle's path reservations and a remote one's player record first, then
  // the mode records and the state block. Leaving the lists is the caller's.
  ~CVehicle();
  CVehicle(const CVehicle&) = delete;
  CVehicle& operator=(const CVehicle&) = delete;

  // A new zero-filled mode record at the tail; the first becomes current. Null when out of
  // memory (nothing appended).
  CVehicleMode* AddMode();
  // Makes the record of that mode id current after stopping the current mode's idle, engine and
  // external sounds: 1; 0 (nothing changed) when the vehicle has no such mode.
  int32 SelectMode(int32 modeId);

  // The type's vehicle sounds, channels 0..3 (3 plays without a position). The voice, kept in
  // vehicleVoices; null when the sound is undefined, sound is off or the channel is out of range.
  qSndVoice* PlayVehicleSound(int32 channel, float volume);
  // As PlayVehicleSound, only when the channel holds no voice and the type defines the sound.
  qSndVoice* StartVehicleSound(int32 channel, float volume);
  void StopVehicleSound(int32 channel);
  // The current mode's sounds, channels 0..5, at position; kept in the mode's modeVoices.
  qSndVoice* PlayModeSound(int32 channel, float volume);
  void StopModeSound(int32 channel);
  // The engine model: 0 stops the engine sounds and the pinging; 1 starts them on a frame where
  // the engine voice is not playing, and otherwise sets their pitch, volume and position from
  // the engine level.
  void UpdateEngineSound(int32 on);

  // Collision and ground contact (vehicle_collision.cpp, vehicle_ground.cpp).
  // The sweep of the collision points and the responses to what it met, in their fixed order.
  void CollisionPass();
  // 1 when the outline of points 0, 2, 3 and 5 raised by lift crosses a wall or a vehicle; the
  // contact lists keep what it found for PushBack.
  int32 StuckTest(float lift);
  // Back to the previous frame's pose (once a frame) and away from the first wall or vehicle.
  void PushBack();
  // The ground under each support point (waterNotGround: water surfaces are skipped for the
  // height). The number of points probed.
  int32 ProbeSupport(int32 waterNotGround, SupportProbeResult* out);
  // The track mode's probe of the record's 4 or 7 points.
  void TrackProbe(TrackProbeRecord* probe);
  void WallResponse(CollisionContact* contact);
  void CeilingResponse(CollisionContact* contact);
  void VehicleResponse(CollisionContact* contact);
  void ObstacleResponse();
  void CollectPickups();
  void LapCounter(int32 checkpoint);
  // The lap message to the other players (net_match.cpp).
  void NetSendLaps();
  // The state message to the other players, every frame (net_state.cpp; NetSendState there).
  int32 NetSendState();
  // A remote vehicle's name tag over it (net_players.cpp; NetUpdateNameTag there).
  int32 NetUpdateNameTag();
  // Weapon slots and firing (vehicle_weapons*.cpp).
  // Slots from the type's weapon list, the primary and secondary chosen, the launcher shown.
  void SetupWeapons();
  // "gun" and its firing points "fpnt_c", "fpnt_l", "fpnt_r"; setup releases their models.
  void FindGunNodes(int32 setup);
  // The player's weapon keys: command 14 + row (the primary's own row asks for its other side).
  void SelectWeaponRow(int32 command);
  void CycleSecondary();
  // The primary ran dry: the next usable slot (other side, lower rows, then higher rows).
  void SelectNextWeapon();
  // Fires the primary weapon (also a remote vehicle's, replayed from a fire message).
  void FireWeapon();
  // Death and leaving: beam off, loaded projectile back, doors and launchers at rest, ready.
  void DisarmWeapons();
  // The vehicle's mines of rows 4 and 5 set off.
  void DetonateMines();
  void FreeBeams();
  void ResetKickback();
  void ResetDoors();
  // This frame's launch point of the slot from its launch cycle (0 centre, 1 right, 2 left; the
  // cycle moves on): the kickback used, 0 left, 1 right, 2 centre.
  int32 ComputeMuzzle(WeaponSlot* slot, int32* cycle, Vec3* out);

  // Damage, status effects and deaths (vehicle_damage.cpp).
  // health = amount (add 0) or health + amount, held to 0..maximum; the player's gauge follows.
  void SetHealth(int32 add, float amount);
  // add 1: amount more health and message 2307; add 0: revived to full health.
  void Heal(int32 add, float amount);
  void ClearStatusEffects();
  // The death animation by the cause (shock, shatter, fire, under water, the vehicle's own).
  void StartDeathAnim();
  // Drive state 4 and the death animation; the player's network respawn follows its end.
  void PlayerDeath();
  // Remote vehicles: 1 when it has just died (its death animation started).
  int32 RemoteDeathCheck();
  // Controls (player_controls.cpp): the camera look straight ahead with the mouse centred; the
  // turn to face a point (lookDir, faceRequest; the dynamics' FaceStep carries it out). Every
  // control, velocity and turn rate cleared (game_modules.cpp).
  void ResetCameraLook();
  void FacePoint(const Vec3* point);
  void ClearControls();

  // Helpers of the collision code: orientation from angles and position; body velocity from
  // velocity (turned by -yaw).
  void RebuildOrientation();
  void BodyFromVelocity();

  // Set-up from the type data (player_load.cpp).
  // Index, pose, AI binding, animations, camera, nodes and health from the type named typeName
  // (reported when there is none); instance is the vehicle's name.
  void InitFromType(const char* instance, const char* typeName);
  // Binds the mode record to the type's mode of that name, its nodes, support and collide points.
  // 1; 0 (reported) when the type has no such mode.
  int32 BindMode(CVehicleMode* mode, const char* instance, const char* modeName);
  // Flags, gravity and collision start cleared to the placement, then SnapToGround with align.
  void ResetPlacement();
  // Zones and zone id from the ground under the vehicle; align tilts the model to the ground.
  void SnapToGround(int32 align);
  // The model's "collide%02d" (0-11) and "support%02d" (0-3) nodes into the current mode's type
  // data, each node deactivated; 0 at the first missing node.
  int32 ReadCollidePoints(vwNode* model);
  int32 ReadSupportPoints(vwNode* model);
  // The player vehicle's health, canisters, weapon slots and mode icons pushed to the HUD.
  void RefreshHud();

  // Dynamics (vehicle_modes.cpp): the dispatcher by the current mode's id, the land modes and
  // their shared steps.
  void RunDynamics();
  void BasicDynamics();
  void TrackDynamics();
  void FaceStep();
  void SteerStep();
  void SpeedStep();
  float LateralForce();
  void SkidStep();
  void RefreshAxes();
  void TrackGroundFollow(int32 points);
  void AxesFromUp();
  // Pushes and tilts the vehicle away from a hit coming from direction (world axes).
  void HitImpulse(const Vec3* direction, float tilt, float push);
  void StartSkid();
  void StopSkid();
  // The water and hover modes (vehicle_water.cpp) and their steps: the sub's vertical speed, its
  // height limits under the surface and waves, the hover's spring over its support plane, the
  // amphibious ride on the water, and the tilted vertical of the waves (withTurn adds the lean
  // of a turn).
  void SubDynamics();
  void HoverDynamics();
  void AmphibDynamics();
  void SubLift();
  void SubSurface();
  void HoverFollow();
  void AmphibFollow();
  Vec3 WaveUp(int32 withTurn) const;

  // The player's controls into the vehicle, once a frame (player_controls.cpp): nothing while
  // the controls are disabled.
  void ReadPlayerControls();
  // The remote vehicle's smoothing (vehicle_pending.cpp: nothing yet).
  void UpdateRemote();
  // Per frame: the gun turned toward aimPoint; the weapon state machine, firing and ammunition
  // (vehicle_weapons*.cpp); the status step: heat, burning, self-damage, warnings, death
  // (vehicle_damage.cpp).
  void AimGun();
  void UpdateWeapons();
  void UpdateStatus();
};

// ---- Simulation step of the tick ----
// Set by VehicleSimSetStep at the start of every vehicle tick and read by all vehicle code;
// they keep their values between missions.
extern float simDt;          // the frame time, at least 0.005 s
extern float simInvDt;       // 1 / simDt
extern float simCreepSpeed;  // simDt x 0.01
extern float simNow;         // the game clock at the start of the tick
void VehicleSimSetStep(float frameTime, float gameClock);

// ---- Registry ----
// The creator appends; VehicleFreeAll deletes every vehicle and every target entry and resets
// the counter and the pointers, so the next mission's vehicles start at index 0 again.
void VehicleListAppend(CVehicle* vehicle);
// Unlinks the vehicle (not deleted); 1 when it was listed.
int32 VehicleListRemove(CVehicle* vehicle);
CVehicle* VehicleListHead();  // null when empty
int32 VehicleListCount();
// Gives the vehicle the counter's next index; index 1 makes it the player vehicle. The index.
int32 VehicleTakeIndex(CVehicle* vehicle);
void VehicleFreeAll();

CVehicle* VehiclePlayer();
void VehicleSetPlayer(CVehicle* vehicle);
CVehicle* VehicleControlled();  // whose controls the player drives
void VehicleSetControlled(CVehicle* vehicle);
CVehicle* VehicleCamera();  // followed by the player camera and the debug readout
void VehicleSetCamera(CVehicle* vehicle);
CVehicle* VehicleStealth();  // the hidden vehicle created first
void VehicleSetStealth(CVehicle* vehicle);
int32 VehicleControlsEnabled();
void VehicleSetControlsEnabled(int32 on);

// ---- Lock-on target list ----
// A new entry at the tail; null when out of memory.
TargetEntry* TargetListAdd(int32 kind, void* object);
// Unlinks and frees the entry; 1 when it was listed.
int32 TargetListRemove(TargetEntry* entry);
TargetEntry* TargetListHead();
int32 TargetListCount();
// Frees every entry; the list is empty again.
void TargetListFree();
// The vehicle whose model tree holds the node (flag bit 20, a target entry of kind 2); null.
CVehicle* VehicleOfNode(const vwNode* node);

// The version text of the settings key and the play start: "1.0".
const char* GetGameVersion();
