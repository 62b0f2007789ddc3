// SDL's video part, started and stopped with its users.
#include "platform/window/sdl_video.h"

#include <SDL.h>

namespace plat {

bool SdlVideoAcquire() {
  // Closing the last window must not turn into a quit event of its own: the window's close
  // message decides what happens.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

void SdlVideoRelease() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

}  // namespace plat
