// ai_update: the controller of computer-driven vehicles (drive state 2). Once a frame, for an
// awake AI vehicle, it writes the controls (throttle and steering, pitch and lift under water)
// and the fire request where the player's commands would go: patrol along the path network,
// hold or fixed posts facing the player, the defend cycle between home and lookout, the turn
// after a blocked path; on seeing the player an attack with one of six strategies, fire control
// inside attack windows with a lead point, buddies alerted, and the way back along breadcrumbs.
// Also the line-of-sight tests from the player and from the camera that the weapons, turrets
// and name tags use.
//
// Owns: the AI-suspended flag (set by AiStopAll for the rest of the mission, cleared by
// AiControllerReset at every mission load) and the nodes already reported for a missing link.
// The controller's state is the vehicle's (its ai* fields). Main thread only, inside the
// per-frame vehicle update.
#pragma once

#include "qMath/qmath_types.h"
#include "qtypes.h"

struct AiNode;
struct CVehicle;
struct vwNode;

// The AI step of one vehicle (the per-frame vehicle update calls it when the AI is awake).
void AiUpdate(CVehicle* vehicle);
// The vehicle leaves for an attack on the player (nothing while suspended); the pursuit point is
// the node it was heading for.
void AiStartAttack(CVehicle* vehicle);
// Every member of the vehicle's ring not attacking yet starts an attack, alerted for 10 s.
void AiAlertBuddies(CVehicle* vehicle);
// Back to the mode the attack interrupted.
void AiEndAttack(CVehicle* vehicle);
// Every attacking AI vehicle breaks off, and no attack starts again until the next mission.
void AiStopAll();
int32 AiSuspended();
// The controller's start for a mission: not suspended, no missing link reported.
void AiControllerReset();
// The slot of the node's links that the vehicle takes next, avoiding `avoid` (-1: none) where
// it can: one link is taken even when avoided, of two the other, of three a random pick that
// moves one on when it hits the avoided one. 0 for a node without links.
int32 AiChooseLink(const AiNode* node, int32 avoid);
// Where to aim the primary weapon at the player: the lead point, its height moved at random by
// up to 1; the player's position when the player is as fast as the shot.
Vec3 AiLeadTarget(const CVehicle* vehicle);

// Whether the player sees the point: the segment from the player's target point to it
// (direction 1) or back (any other), the node and the player's model left out, nodes with
// flag 0x40000 excluded, the first hit enough. Leaves the global zone filter at the player's
// zones. 0 when there is no player or world.
int32 LineOfSightToPlayer(vwNode* ignore, const Vec3* point, int32 direction);
// The same test from the main camera's position.
int32 LineOfSightFromCamera(vwNode* ignore, const Vec3* point, int32 direction);
