// SDL2 + OpenGL display: not yet available; creation fails so the video layer reports it.
#include "platform/video/video.h"

namespace plat {

std::unique_ptr<VidDisplay> vidCreateGlDisplay(const VidDisplayConfig&) { return nullptr; }

}  // namespace plat
