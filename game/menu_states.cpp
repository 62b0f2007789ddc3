// menu_states: no menu screens exist yet.
#include "game/menu_states.h"

void PushMainMenuState(int32) {}
void MainMenuDropPausedSounds() {}
void SetPendingVideoMode(int32) {}
int32 CanLoadGame() { return 1; }
int32 CanSaveGame() { return 0; }
