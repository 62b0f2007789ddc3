// player_controls: the player's driving controls, read once a frame into the controlled vehicle
// (CVehicle::ReadPlayerControls): throttle, steering, lift and pitch from the bound commands,
// the aim from the mouse or the joystick, the fire and mine requests with the fire intervals of
// the slots, the mode keys and the turn to the aim point (CVehicle::FacePoint). How the inputs
// read depends on the throttle, steering and aim-cursor modes of the settings and on the
// joystick setting.
// Owns: the input source (the input layer, or a test's) and the mouse record read this frame,
// which the player camera reads for its mouse look. Main thread only.
#pragma once

#include "qInput/qinput.h"
#include "qtypes.h"

// Where the controls read their input. Every member may be null (that input reads as idle).
struct PlayerInputOps {
  u32 (*commandState)(int32 command);          // the OR of 1 pressed, 2 held, 4 released
  int32 (*readMouse)(qInMouseState* out);      // the mouse record of this poll
  const qInJoyState* (*joystick)();            // null without a joystick
  const qInJoyAxes* (*joystickAxes)();         // the applied axis records (their scales)
};
// Null puts back the input layer.
void PlayerControlsSetInputOps(const PlayerInputOps* ops);

// The mouse record ReadPlayerControls read this frame (all zero when it read none).
const qInMouseState* PlayerControlsMouse();

// Command numbers the controls read (the defaults of the bindings table).
enum : int32 {
  PCMD_BACK = 1,
  PCMD_LEFT = 2,
  PCMD_RIGHT = 3,
  PCMD_FORWARD = 4,
  PCMD_UP = 5,
  PCMD_DOWN = 6,
  PCMD_LOOK_RESET = 7,
  PCMD_FACE_AIM = 8,
  PCMD_SECONDARY = 11,
  PCMD_PRIMARY = 12,
  PCMD_MINE = 13,
  PCMD_TO_TRACK = 37,
  PCMD_TO_AMPHIB = 38,
  PCMD_TO_HOVER = 39,
  PCMD_TO_SUB = 40,
};
