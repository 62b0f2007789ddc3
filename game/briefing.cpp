// briefing: no briefing exists yet.
#include "game/briefing.h"

void BriefingStart(int32) {}
void BriefingSetupScript(int32) {}
void BriefingSetProgress(float) {}
void BriefingEnd(int32) {}
