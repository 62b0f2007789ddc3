// plat movie: what the FFmpeg-backed files share (inside platform/ only).
#pragma once

#include <string>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include "platform/movie/avi.h"

namespace plat {

void MovieQuietFfmpeg();                        // the library's own log off, once
AVPixelFormat MovieAvFormat(const MovieOutput& output);
std::string MovieAvError(int code);

}  // namespace plat
