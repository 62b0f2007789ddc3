// mission_weather: the mission's weather and start animations. No weather or start-animation
// file is read yet: a mission has no weather, and no animations start with it.
#include "game/mission.h"

void CMission::LoadWeather(const char*) {}

// No start-animation file is read yet: there are none to restart.
void PlayStartAnims(const char*, const char*) {}
