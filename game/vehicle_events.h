// vehicle_events: how the missions' animations reach the game. Every animation flagged for the
// game carries VehicleScriptEvent as its callback; each callback event's code takes the camera
// from the player or gives it back, holds, clears or hands over the player's vehicle, shows or
// hides the HUD, stops or resumes the turrets, places pickups, damages the player or wins the
// mission. Also here: the hand-over of the vehicle to the simulation, the player's score credit,
// the power-up hint sound and the per-frame HUD readouts and debug lines of the camera vehicle.
// Owns: the key-wait animation and the hint sound (looked up on first use). Main thread only.
#pragma once

#include "qtypes.h"

struct CVehicle;
struct qEffAnim;

// The animations' user callback: code 0 when an animation has ended, else a callback event's
// value. Codes without a meaning do nothing; the user data is not read.
void VehicleScriptEvent(qEffAnim* anim, void* user, int32 code);
// Gives every animation flagged for the game that callback (at each mission load).
void VehicleEventsAttach();
// The player's vehicle from the animations to the simulation: its pose from its model node and
// driveState 1.
void PlayerTakeControl();
// Adds trunc(value x accuracy x 1000) to the player's score; the accuracy is the player's hits
// over the shots fired, 1.0 before any shot.
void ScoreCredit(float value);
// Plays (1) or stops (0, every voice of it) the sound "snd_powerup".
void PowerupHintSound(int32 on);
// The camera vehicle's HUD ammunition and score, and its two debug lines; nothing for null.
void VehicleDebugReadout(CVehicle* vehicle);
// The animation waiting for a key (code 20), or null; the frame step clears the wait when a key
// is pressed.
qEffAnim* ScriptedKeyWaitAnim();
void ScriptedClearKeyWait();
// Forgets the hint sound and the wait (the sound module was closed, a mission unloaded).
void VehicleEventsReset();
