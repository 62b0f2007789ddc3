// The demo's controls: a few demo commands in the command map, whose bindings are the CmdMap
// setting (loaded at start, saved at stop), and the free camera they fly.
//
// Tab (or joystick button 2) switches the demo camera between its path and free flight. In
// free flight: W, Up, the left mouse button or joystick button 1 fly forward; S, Down or the
// right mouse button back; A and D slide; Left and Right turn; E, Page Up or joystick button 3
// rise; Q, Page Down or joystick button 4 sink; the mouse turns and pitches; the joystick's X
// turns, Y pitches and Z throttles. Each frame is 1/60 s of flight.
//
// Start after the scene is built (input started, the settings store initialised), stop before it
// is freed. Owns the command map while started. Main thread only.
#pragma once

#include "qtypes.h"

struct DemoScene;

enum DemoCommand : int32 {
  kDemoCmdFreeCamera = 1,
  kDemoCmdForward,
  kDemoCmdBack,
  kDemoCmdSlideLeft,
  kDemoCmdSlideRight,
  kDemoCmdTurnLeft,
  kDemoCmdTurnRight,
  kDemoCmdRise,
  kDemoCmdSink,
  kDemoCommands,  // the map's size (command 0 is never used)
};

// Creates the command map with the demo commands at their defaults, loads the stored bindings
// over them, listens to the free-camera command, sizes the mouse area to the scene and enables
// the joystick when there is one. False (with a message on stderr) when the map cannot be made.
bool DemoInputStart(DemoScene* scene);
// Saves the settings (the bindings with them) and destroys the map.
void DemoInputStop();
bool DemoInputStarted();

// One frame: polls input with handlers on, then moves the free camera when it flies.
void DemoInputFrame();
// Free flight from where the camera stands now, or back to the path.
void DemoInputSetFree(bool on);
bool DemoInputFree();
