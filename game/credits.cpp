// credits: no credits screen exists yet.
#include "game/credits.h"

void PushCreditsState() {}
