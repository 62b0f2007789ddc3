// options_state: the options screen, a menu state over the main menu (section OPTIONSPANEL of
// "dialog.qrd"). Each of its thirteen members shows one setting when bound and writes it at the
// click: sunlight, fine perspective, full HUD, object detail, texture memory, effects, sound on,
// sound quality, sound volume, music on, music volume and the resolution. Two wait: the HUD type
// is stored by BACK, and the resolution goes to the main menu as its pending mode, applied when
// that menu closes. BACK is the only way out.
// Owns: its panel from Enter to Exit. Main thread only.
#pragma once

#include "qtypes.h"

class CQGameState;

// Pushes the options screen; what the push returns.
CQGameState* PushOptionsState();

// The video mode of a RESOLUTION_CYCLE item (0..5), -1 for any other index.
int32 OptionsResolutionMode(int32 index);
