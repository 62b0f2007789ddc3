// net_world: the world events of a network game: weapon launches and hits, craters and
// quicksand (ordered by the host), pickups, air drops and animation activations (messages 7, 10
// and 15 to 19), through the send hooks it installs in the weapons module, the terrain features
// and the animation module.
//
// Until the world-event protocol exists no hook is installed and nothing is sent; the handlers
// only take their messages through the codec (a refused message is counted and logged; an
// accepted one changes nothing). Main thread only.
#pragma once

#include "qtypes.h"

struct CVehicle;

// The send hooks of the weapons, the terrain features and the animations (owner code 12).
void NetInstallSendHooks();
// Host, for a new player: every crater and quicksand pool made so far and every logged
// activation, in order.
void NetResendWorld();
// A network player's respawn: its primary weapon dropped as a pickup where the vehicle stands,
// and the peers told when the pickup was made.
void NetDropPrimaryWeapon(CVehicle* vehicle);

// The handlers of types 7 (fire), 10 (hit), 15 (crater), 16 (quicksand), 17 (pickup), 18 (air
// drop) and 19 (activation).
int32 NetOnWeaponFire(int32 from, const u8* message);
int32 NetOnWeaponHit(int32 from, const u8* message);
int32 NetOnCrater(int32 from, const u8* message);
int32 NetOnQuickSand(int32 from, const u8* message);
int32 NetOnPickup(int32 from, const u8* message);
int32 NetOnAirdrop(int32 from, const u8* message);
int32 NetOnActivation(int32 from, const u8* message);
