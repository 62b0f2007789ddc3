// Headless demo capture.
#include "game/demo_capture.h"

#include <cstdio>
#include <filesystem>

#include "app/engine_modules.h"
#include "game/demo_scene.h"
#include "platform/video/video.h"
#include "qVideo/qvideo.h"

int KorvelDemoCapture(int frames, const std::string& dir, int mode, const std::string& textureDir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "demo: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  qVidInitState();
  qEngineStartModules(nullptr);
  int failed = 0;
  DemoScene scene;
  if (qVidOpen(nullptr, 0, 1, mode) != 0) {
    std::fprintf(stderr, "demo: video mode %d could not be opened\n", mode);
    failed = 1;
  } else if (!DemoSceneBuild(&scene, textureDir)) {
    failed = 1;
  } else {
    auto* display = dynamic_cast<plat::VidMemoryDisplay*>(qVidState.dd);
    for (int frame = 0; frame < frames && !failed; ++frame) {
      DemoScenePlace(&scene, frame);
      if (!DemoSceneDraw(&scene) || qVidPresent(nullptr, nullptr, 0, 1) != 0) {
        failed = 1;
        break;
      }
      char name[32];
      std::snprintf(name, sizeof name, "frame_%04d.png", frame);
      const std::string path = (std::filesystem::path(dir) / name).string();
      if (!display || !display->writeLastFramePng(path)) {
        std::fprintf(stderr, "demo: cannot write %s\n", path.c_str());
        failed = 1;
      }
    }
    DemoSceneFree(&scene);
  }
  qVidClose();
  qEngineStopModules();
  std::fflush(stdout);
  return failed;
}
