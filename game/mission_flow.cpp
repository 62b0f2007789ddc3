// mission_flow: where the mission leads: the end of a lost life and the next mission.
#include "game/mission_internal.h"

// There is no player vehicle yet, so none stays destroyed.
void MissionPlayerDeathReview() {}
