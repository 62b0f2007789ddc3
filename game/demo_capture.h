// Headless runs of the scenes: the engine started without a window, the video layer on the
// memory display. A testing aid for people and CI, and the build's way of running scripts that
// write data.
#pragma once

#include <string>

// The engine without a window and the video layer on the memory display, for a run's length.
class DemoHeadlessEngine {
 public:
  DemoHeadlessEngine(int mode, int driver);
  ~DemoHeadlessEngine();
  DemoHeadlessEngine(const DemoHeadlessEngine&) = delete;
  DemoHeadlessEngine& operator=(const DemoHeadlessEngine&) = delete;
  bool open() const { return open_; }

 private:
  bool open_ = false;
};

// Renders `frames` frames of the demo scene (or, when script is not empty, of that scene
// script, named from the bin folder) in the given video mode (QVID_*x16) and writes each
// presented frame to dir/frame_NNNN.png (dir is created; none when empty). With a mix file
// configured (game/demo_sound.h), the demo scene plays its sound and the mix is written. driver is the video driver type: 0
// software, 1 the 3D device (the first one), -1 the one the HWAPI setting holds (software when it
// is not declared). With craterFrame 0 or more the demo plays as in its window (its animations
// and terrain features with their overlays) and a crater is cut at the view centre in that
// frame, as C does. 0 on success, 1 on any failure.
int KorvelDemoCapture(int frames, const std::string& dir, int mode, const std::string& textureDir,
                      const std::string& script = "", int driver = -1, int craterFrame = -1);

// The driver type the HWAPI setting selects for the headless runs: 1 (3D device) or 0.
int KorvelDemoDriverSetting();

// Runs a scene script (named from binDir, e.g. ..\data\scenes\demo_world.vs) headless in a
// 640 x 480 mode and ends: the scene it builds is freed, the files it writes stay. 0 when the
// script ran without an error, 1 otherwise.
int KorvelRunScript(const std::string& script, const std::string& binDir, const std::string& textureDir);
