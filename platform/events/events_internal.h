// Inside the platform layer: the desktop back end of the event queue.
#pragma once

#include "platform/events/events.h"

namespace plat {

// The SDL2 back end, opened on first use.
EvBackend& EvDesktopBackend();
// Closes it (and SDL's video part, when nothing else holds it).
void EvDesktopBackendClose();
// The installed back end, without opening the desktop one (null when none is in use yet).
EvBackend* EvInstalledBackend();

}  // namespace plat
