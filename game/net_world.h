// net_world: the world events of a network game: weapon launches and hits, craters and
// quicksand (ordered by the host), pickups, air drops and animation activations (messages 7, 10
// and 15 to 19), through the send hooks it installs in the weapons module, the terrain features
// and the animation module.
//
// Terrain features go through the host: a player's own crater is refused where it is asked for
// and made on every machine (its own included) only as the host's relayed copy, so all machines
// cut them in the same order. Remote vehicles launch weapons other than ids 0 and 1 only when a
// fire message makes them. A replayed hit or activation is never sent again.
//
// Owns: the hit-sending and activation-replay flags, the lock targets of a replayed launch.
// Main thread only.
#pragma once

#include "game/pickup.h"
#include "qtypes.h"

struct CVehicle;
struct qDecCraterParams;
struct qDecQuickSandParams;
struct qEffActivationRecord;
struct vwNode;
struct WeaponDef;

enum : uint32 {
  NET_FIRE_LOCAL_TAG = 0x1000000,   // a launch's user value: fired by the local player
  NET_FIRE_REMOTE_TAG = 0x2000000,  // | target word: replayed from a fire message
};

// The send hooks of the weapons, the terrain features and the animations (owner code 12).
void NetInstallSendHooks();
// Clears those hooks again (a later single-player mission builds every feature itself).
void NetRemoveSendHooks();
// Host, for a new player: every crater and quicksand pool made so far and every logged
// activation, in order.
void NetResendWorld();
// A network player's respawn: its primary weapon dropped as a pickup where the vehicle stands,
// and the peers told when the pickup was made.
void NetDropPrimaryWeapon(CVehicle* vehicle);

// ---- Pickup messages (the pickups call them) ----

// "Created", with the pickup's id, type row, amount, pose and respawn delay.
void NetSendPickupCreate(const CPickup* pickup);
// "Removed for good" and "taken" (back after its respawn delay), with the pickup's id.
void NetSendPickupRemoved(const CPickup* pickup);
void NetSendPickupTaken(const CPickup* pickup);
// The supply drop: the type row, where it falls and the id the dropped pickup takes.
void NetSendAirdrop(int32 typeIndex, const Vec3& position, int32 id);

// ---- The hooks (installed by NetInstallSendHooks) ----

int32 NetWeaponFireHook(WeaponDef* weapon, void** userValue);
void NetWeaponHitHook(WeaponDef* weapon, const Vec3* position, vwNode* owner);
int32 NetCraterVeto(qDecCraterParams* block);
int32 NetQuickSandVeto(qDecQuickSandParams* block);
void NetActivationHook(const qEffActivationRecord* record);

// The handlers of types 7 (fire), 10 (hit), 15 (crater), 16 (quicksand), 17 (pickup), 18 (air
// drop) and 19 (activation).
int32 NetOnWeaponFire(int32 from, const u8* message);
int32 NetOnWeaponHit(int32 from, const u8* message);
int32 NetOnCrater(int32 from, const u8* message);
int32 NetOnQuickSand(int32 from, const u8* message);
int32 NetOnPickup(int32 from, const u8* message);
int32 NetOnAirdrop(int32 from, const u8* message);
int32 NetOnActivation(int32 from, const u8* message);

// ---- What the module calls of the pickups, replaceable by tests ----

struct NetPickupOps {
  CPickup* (*find)(int32 id);
  int32 (*takeAnimRunning)(const CPickup* pickup);
  int32 (*typeRowExists)(int32 typeIndex);
  CPickup* (*spawn)(const PickupNetInfo& info);
  void (*setNextId)(int32 id);
  void (*remove)(CPickup* pickup);
  void (*takenElsewhere)(CPickup* pickup);
  void (*airdrop)(int32 typeIndex, const Vec3& position);
  int32 (*describe)(const CPickup* pickup, PickupNetInfo* out);
  CPickup* (*dropWeapon)(CVehicle* vehicle);
};
// Null: the pickup module's own (pickup.h).
void NetSetPickupOps(const NetPickupOps* ops);
