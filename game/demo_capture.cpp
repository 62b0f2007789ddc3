// Headless scene runs.
#include "game/demo_capture.h"

#include <cstdio>
#include <filesystem>

#include "app/engine_modules.h"
#include "game/demo_anims.h"
#include "game/demo_features.h"
#include "game/demo_scene.h"
#include "game/demo_sound.h"
#include "platform/video/video.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"

// Neither failure throws: open_ just stays false. Construction still completes, so the destructor
// runs and closes the video layer and stops the modules even then.
DemoHeadlessEngine::DemoHeadlessEngine(int mode, int driver) {
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  qVidInitState();
  qEngineStartModules(nullptr);
  if (driver != 0 && qVidSelectDevice(0) != 1) {
    std::fprintf(stderr, "demo: no 3D device for driver type %d\n", driver);
    return;
  }
  open_ = qVidOpen(nullptr, driver, 1, mode) == 0;
  if (!open_) {
    std::fprintf(stderr, "demo: video mode %d could not be opened on driver type %d\n", mode, driver);
  }
}

DemoHeadlessEngine::~DemoHeadlessEngine() {
  qVidClose();
  qEngineStopModules();
  std::fflush(stdout);
}

// A setting that is missing, not an integer or any number but 1 gives 0, so HWAPI = 2 means
// software.
int KorvelDemoDriverSetting() {
  const qCfgValue* const hwapi = qCfgFind("HWAPI");
  return hwapi != nullptr && hwapi->type == QCFG_INT && hwapi->value.i == 1 ? 1 : 0;
}

int KorvelDemoCapture(int frames, const std::string& dir, int mode, const std::string& textureDir,
                      const std::string& script, int driver, int craterFrame) {
  // Any negative driver is replaced before the range check, so -1 takes the setting while 2 is
  // refused.
  if (driver < 0) driver = KorvelDemoDriverSetting();
  if (driver != 0 && driver != 1) {
    DemoReportError("demo: driver type %d is not drawn headless\n", driver);
    return 1;
  }
  std::error_code ec;
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  if (ec) {
    DemoReportError("demo: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  // Declared before the scene so that it is destroyed after it; every return below also shuts the
  // engine down through it.
  DemoHeadlessEngine engine(mode, driver);
  if (!engine.open()) return 1;
  DemoScene scene;
  const bool built = script.empty() ? DemoSceneBuild(&scene, textureDir)
                                    : DemoSceneBuildFromScript(&scene, script, DemoBinDir(), textureDir);
  if (!built) return 1;
  const bool sound = script.empty() && DemoSoundMixes() && DemoSoundStart(&scene);
  // With a crater, the demo as it plays: its animations, and the features that cut the crater.
  const bool play = script.empty() && craterFrame >= 0 && DemoAnimsStart(&scene) && DemoFeaturesStart(&scene);
  // A missing play state is an error only when a crater was asked for. The loop then runs no
  // frames, but the stops and the free below still happen.
  int failed = script.empty() && craterFrame >= 0 && !play ? 1 : 0;
  auto* display = dynamic_cast<plat::VidMemoryDisplay*>(qVidState.dd);
  for (int frame = 0; frame < frames && !failed; ++frame) {
    if (play) DemoAnimsFrame();
    DemoScenePlace(&scene, frame);
    // The cut follows DemoScenePlace so that it uses this frame's view, and precedes the draw so
    // that the crater shows in the same frame.
    if (play && frame == craterFrame && !DemoFeaturesCutAtView()) {
      DemoReportError("demo: no crater at the view centre at frame %d\n", frame);
      failed = 1;
    }
    if (!DemoSceneDraw(&scene)) failed = 1;
    if (play) {
      DemoFeaturesDrawOverlay();
      DemoAnimsDrawOverlay();
    }
    // A failed cut or draw short-circuits the present, so that frame is neither shown nor written.
    if (failed || qVidPresent(nullptr, nullptr, 0, 1) != 0) {
      failed = 1;
      break;
    }
    if (sound) DemoSoundFrame(frame);
    if (dir.empty()) continue;
    char name[32];
    // Frame 7 becomes frame_0007.png; from 10000 on the name grows a digit, and even the largest
    // int fits the 32 bytes.
    std::snprintf(name, sizeof name, "frame_%04d.png", frame);
    const std::string path = (std::filesystem::path(dir) / name).string();
    if (!display || !display->writeLastFramePng(path)) {
      DemoReportError("demo: cannot write %s\n", path.c_str());
      failed = 1;
    }
  }
  // Stopped in reverse order of starting, and all before the scene they work on is freed.
  DemoFeaturesStop();
  DemoAnimsStop();
  if (sound && !DemoSoundStop()) failed = 1;
  DemoSceneFree(&scene);
  return failed;
}

int KorvelRunScript(const std::string& script, const std::string& binDir, const std::string& textureDir) {
  DemoHeadlessEngine engine(QVID_640x480x16, 0);
  if (!engine.open()) return 1;
  DemoScene scene;
  int failedLines = 0;
  if (!DemoSceneBuildFromScript(&scene, script, binDir, textureDir, &failedLines)) return 1;
  DemoSceneFree(&scene);
  // A script can build its scene and still have failed lines, which also count as failure.
  return failedLines == 0 ? 0 : 1;
}
