// net_settings: no network game carries settings yet.
#include "game/net_settings.h"

int32 NetMapsAllowed() { return 0; }
