// player_commands: the player's one-shot commands of the command map, handled by OnPlayerCommand:
// the camera views, the HUD, the steering and throttle modes, network chat, quick save and load
// and the cheat-code panel. VehicleControlsInit installs the handler for the commands that have
// one from the start (31 and 36 get it from the cheat codes) and the controls screen's look
// reset. The per-frame reading of the controls into the vehicle is player_controls.h.
// Owns: the debug-readout flag. Main thread only.
#pragma once

#include "qtypes.h"

// At every mission load: OnPlayerCommand for commands 30, 9, 32, 33, the resolution toggle for
// 34 on the software path, OnPlayerCommand for 35, 42, 43, 44 and 45; a new force-feedback set.
void VehicleControlsInit();
// The handler of the one-shot commands; other numbers do nothing.
void OnPlayerCommand(int32 command);
// Whether command 36 has the debug readouts shown.
int32 PlayerDebugReadoutShown();
