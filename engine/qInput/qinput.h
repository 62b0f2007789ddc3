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

// ---- Module start ---------------------------------------------------------------------------
// Keyboard and mouse reach the program through the window's message queue (platform events), so
// the start only records that input runs; no joystick device exists, it is marked unavailable.

enum : int32 {
  QIN_MOUSE_LEVEL_DEFAULT = 6,    // non-exclusive and foreground
  QIN_MOUSE_LEVEL_EXCLUSIVE = 5,  // exclusive and foreground
};
// 0 on success, 1 when already started.
int32 qInInit(HWND window, void* instance);
// 1 when not started, else 0 (the devices are let go).
int32 qInShutdown();
// Stores the cooperative-level flags used for the mouse; returns the previous flags.
int32 qInMouseSetCooperativeLevel(int32 flags);
int32 qInMouseGetCooperativeLevel();
int32 qInIsStarted();
int32 qInJoystickAvailable();  // 0: no joystick device
