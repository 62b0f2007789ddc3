// The demo's free camera, flown with the game's own commands (their bindings are the game's
// settings, game/bindings.h) and the analogue devices.
//
// Tab switches the demo camera between its path and free flight. In free flight: Forward (Up)
// or the left mouse button / joystick button 1 (secondary fire) fly forward; Reverse (Down) or
// the right mouse button / joystick button 2 (primary fire) back; Turn left and Turn right turn;
// Lift up (A) rises and Lift down (Z) sinks; the mouse turns and pitches; the joystick's X turns,
// Y pitches and Z throttles.
//
// Start after the scene is built, with the game's command map in place and input started; stop
// before the scene is freed. Main thread only.
#pragma once

#include "qtypes.h"

struct DemoScene;

// Sizes the mouse area to the scene. False without a command map.
bool DemoInputStart(DemoScene* scene);
void DemoInputStop();
bool DemoInputStarted();

// One frame of dt seconds: with poll set the devices are polled first (the play state polls
// them itself); Tab switches the flight; the free camera moves.
void DemoInputFrame(float dt = 1.0f / 60.0f, bool poll = true);
// Free flight from where the camera stands now, or back to the path.
void DemoInputSetFree(bool on);
bool DemoInputFree();
