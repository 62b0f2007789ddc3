// qInput: keyboard, mouse and joystick, suspended while the window is in the background.
//
// Owns the input devices and their available and suspended marks. Of it, only the activation
// calls and the mouse release exist so far; until the module starts there are no devices.
// Main thread only.
#pragma once

#include "qtypes.h"

// Releases the mouse device and marks the mouse unavailable; returns 1.
int32 qInMouseRelease();

// The window became active: resumes and flushes the devices (only when input is started).
void qInActivate();

// The window lost activation: marks the devices suspended and lets go of the mouse.
void qInDeactivate();
