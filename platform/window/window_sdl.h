// Inside the platform layer: the SDL side of windows, for the services that draw into them or
// own them (message boxes, the display).
#pragma once

#include "platform/types/types.h"

struct SDL_Window;

namespace plat {

// The SDL window of a window; null for memory windows and null handles.
SDL_Window* SdlWindowOf(HWND window);

}  // namespace plat
