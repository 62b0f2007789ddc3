// net_settings: the game settings a network session carries (maps allowed, name tags, limits).
//
// Until network games carry their settings, none is allowed. Main thread only.
#pragma once

#include "qtypes.h"

// 1 when the running network game lets the players open the tactical map; 0 (always, yet).
int32 NetMapsAllowed();
