// vehicle_types: the vehicle types of a mission, read once from the vehicle-type data file
// ("vehicle.qrd" or its difficulty variant) and shared by every vehicle of the type: one
// CVehicleCommonData per type and one CVehicleModalData per mode of it.
//
// Owns the type list and the mode list (every record read, in file order) with their weapon
// entries, until VehicleTypesFree (the vehicle unload). Records are never copied: vehicles
// point into the lists.
// File shape: the root's first list holds pairs of a type name and its section; a section holds
// "common_mode" and its section, then a label and a section per mode. Values are taken as
// stored: a float key holds the stored float (an integer there is its bit pattern), an int key
// the stored integer; a list shorter than its key needs keeps the key's default (reported).
// Limits: 8 modes per type, 15 collision and 8 platform points per mode, 2 animations per
// transition; more are dropped with a report. Names keep 79 characters.
// Threads: main thread only.
#pragma once

#include "qMath/qmath_types.h"
#include "qtypes.h"

struct qEffAnim;
struct qRdrNode;
struct qSndSound;

enum : int32 {
  VTYPE_NAME_SIZE = 80,
  VTYPE_MAX_MODES = 8,
  VTYPE_MAX_COLLISION_POINTS = 15,
  VTYPE_MAX_PLATFORM_POINTS = 8,
  VTYPE_WAVE_WORDS = 7,
};

// Transition animation pairs, in record order (t track, a amphib, h hover, s sub).
enum : int32 {
  VTRANS_T2A,
  VTRANS_A2T,
  VTRANS_T2H,
  VTRANS_H2T,
  VTRANS_S2A,
  VTRANS_A2S,
  VTRANS_H2A,
  VTRANS_A2H,
  VTRANS_COUNT,
};

struct VehicleTypeWeapon {
  VehicleTypeWeapon* next;
  char weaponName[VTYPE_NAME_SIZE];  // "wep_<row>.<side>"
  int32 firstMission;
  int32 twinFlag;
  float startAmmo;  // read from an integer
  uint32 slotValueA, slotValueB, slotValueC;  // the stored 32-bit values
  int32 slotFlag;
  uint32 slotValueD;
};

struct VehicleTypeWeaponList {
  VehicleTypeWeapon* cursor;
  VehicleTypeWeapon* head;
  VehicleTypeWeapon* tail;
  int32 count;
};

struct CVehicleCommonData {
  CVehicleCommonData* next;
  char typeName[VTYPE_NAME_SIZE];
  int32 modeCount;
  char modeNames[VTYPE_MAX_MODES][VTYPE_NAME_SIZE];
  int32 naniteKills;
  int32 naniteKillCount;  // run time: destroyed instances since the last nanite drop
  int32 naniteAmount;
  qSndSound* sounds[4];  // 0 "weapon_up", 1 never filled, 2 "weapon_select", 3 "pinging"
  float activationRangeSq;
  float notPursuitDwell;
  float returnRangeSq;
  char startAnims[VTYPE_NAME_SIZE];
  Vec3 camBack[3];
  float aimY[2];
  float cameraUdSwing[4];
  float trackSwitch[3];
  float health;
  float healthInv;
  int32 dropPickupType;
  int32 dropAmount;
  VehicleTypeWeaponList weapons;
  int32 weaponCount;
};

struct CVehicleModalData {
  CVehicleModalData* next;
  char typeName[VTYPE_NAME_SIZE];
  char modeName[VTYPE_NAME_SIZE];
  int32 modeId;  // VehicleModeId
  float rates[2];  // acceleration, maximum speed
  float turns[2];  // turn acceleration, maximum turn rate
  float turnDamping;
  float rateDamping[2];  // lateral, longitudinal
  float gunPitchHigh;
  float gunPitchLow;
  float friction[3];
  float stopping;
  float chasSmooth;
  float chasPitch[3];
  float chasRoll[3];
  float quicksandSlowdown;
  float lavaSlowdown;
  Vec3 collisionPoints[VTYPE_MAX_COLLISION_POINTS];
  Vec3 platformPoints[VTYPE_MAX_PLATFORM_POINTS];
  int32 collisionCount;
  int32 platformCount;
  float mass;
  float massInv;
  float aDamping;
  float modeAlt;
  float altControl[3];
  uint32 wave[VTYPE_WAVE_WORDS];  // the stored 32-bit values
  float collisionD[2];
  qEffAnim* transitions[VTRANS_COUNT][2];
  // Channel order of the mode sounds (MODE_SND_*): engine, external, idle, skid, collide, land.
  qSndSound* sounds[6];
  float pitchScale;
  float volumeScale;
};

// "vehicle_easy.qrd" for GameIntensity 0, "vehicle_hard.qrd" for 2, else "vehicle.qrd"; the
// plain file when the chosen one is in no open archive.
const char* VehicleTypeFileName();
// Reads the type file (VehicleTypeFileName) into the lists: the number of types read, 0 when the
// file is missing or damaged (reported). networkGame picks the second "health" value.
int32 VehicleTypesLoad(int32 networkGame);
// Reads the types of a tree already open (the tree stays the caller's); the number read.
int32 VehicleTypesRead(qRdrNode* root, int32 networkGame);
// Frees every weapon entry, type and mode record; the lists are empty again.
void VehicleTypesFree();

CVehicleCommonData* VehicleTypeListHead();
int32 VehicleTypeCount();
CVehicleModalData* VehicleModeListHead();
int32 VehicleModeCount();
// The first type of that name (letter case counts); null.
CVehicleCommonData* VehicleTypeFind(const char* typeName);
// The first mode record of that type and mode name (letter case counts); null.
CVehicleModalData* VehicleModeFind(const char* typeName, const char* modeName);

// The readers of one section, for the loader and its tests.
void VehicleCommonRead(CVehicleCommonData* record, qRdrNode* typeSection, const char* typeName,
                       int32 networkGame);
void VehicleModalRead(CVehicleModalData* record, qRdrNode* modeSection, const char* typeName);
