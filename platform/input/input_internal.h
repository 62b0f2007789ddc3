// Inside the platform layer: the SDL back end of the input devices, and what the event pump
// hands it.
#pragma once

#include "platform/input/input.h"

union SDL_Event;

namespace plat {

// The SDL back end (the default).
InBackend& InSdlBackend();
// Called by the desktop event pump for every SDL event it takes: keys, mouse motion, buttons
// and the wheel reach the devices while the SDL back end is the one in use.
void InSdlFeed(const SDL_Event& event);

}  // namespace plat
