// menu_states: the menu screens pushed over the top-level states: the main menu in its
// variants (0 title, 1 in play, and those of a destroyed vehicle and a network game), the quit
// confirmation and the new-game screen. Until the menus exist nothing is pushed: the launcher
// and the play state's escape open no screen. Main thread only.
#pragma once

#include "qtypes.h"

// Pushes the main menu with that variant.
void PushMainMenuState(int32 variant);
// Frees the voices the main menu paused without resuming them.
void MainMenuDropPausedSounds();
// The video mode the options screen chose, applied when the main menu closes.
void SetPendingVideoMode(int32 mode);
// Whether a game may be loaded (0 while the player's vehicle sinks) and saved (a vehicle exists).
int32 CanLoadGame();
int32 CanSaveGame();
