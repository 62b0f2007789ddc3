// Headless runs of the demo scene: the engine started without a window, the video layer on the
// memory display, every presented frame written as a PNG. A testing aid for people and CI.
#pragma once

#include <string>

// Renders `frames` frames of the demo scene in the given video mode (QVID_*x16) and writes each
// presented frame to dir/frame_NNNN.png (dir is created). 0 on success, 1 on any failure.
int KorvelDemoCapture(int frames, const std::string& dir, int mode, const std::string& textureDir);
