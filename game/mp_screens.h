// mp_screens: the multiplayer screens: the between-games state (the first state of a session
// joined between games) and the network exit panel over play. Until they exist the
// between-games state is an empty state and the panel is never made, shown or drawn.
// Main thread only.
#pragma once

#include "app/gamestate.h"
#include "qtypes.h"

class CQMultiplayerWaitState : public CQGameState {};

void NetExitPanelCreate();
void NetExitPanelDestroy();
// Opens the panel (escape in a network game).
void NetExitPanelOpen();
// Its per-frame update and draw, into the locked frame buffer.
void NetExitPanelUpdate();
