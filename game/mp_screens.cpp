// mp_screens: no multiplayer screens exist yet.
#include "game/mp_screens.h"

void NetExitPanelCreate() {}
void NetExitPanelDestroy() {}
void NetExitPanelOpen() {}
void NetExitPanelUpdate() {}
