// Snow over the demo scene on the software path: a fixed seed gives the same flakes every run,
// checked against a golden picture of the back buffer after a few frames of the overlay list.
//   KORVEL_UPDATE_GOLDEN=1 build-x/tests/test_game_demo --gtest_filter='Snow*'
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/engine_modules.h"
#include "game/demo_scene.h"
#include "gui/gui.h"
#include "platform/random/random.h"
#include "platform/video/video.h"
#include "qVideo/qvideo.h"
#include "tests/support/golden.h"
#include "tests/support/support.h"

namespace {

std::string TextureDir() { return (ktest::BuildDir() / "data" / "common" / "textures").string(); }

u16* Row(int32 y) {
  return reinterpret_cast<u16*>(reinterpret_cast<u8*>(qVidGetBackPixels()) + static_cast<ptrdiff_t>(y) * qVidGetBackPitch());
}

std::vector<u16> Back() {
  std::vector<u16> frame;
  for (int32 y = 0; y < qVidGetBackHeight(); ++y) frame.insert(frame.end(), Row(y), Row(y) + qVidGetBackWidth());
  return frame;
}

void PutBack(const std::vector<u16>& frame) {
  const int32 w = qVidGetBackWidth();
  for (int32 y = 0; y < qVidGetBackHeight(); ++y) std::copy_n(frame.begin() + static_cast<ptrdiff_t>(y) * w, w, Row(y));
}

TEST(Snow, OverTheDemoSceneWithAFixedSeed) {
  ASSERT_TRUE(std::filesystem::exists(TextureDir() + "/texturemax.qbd"))
      << "the demo textures are built with the korvel_data target";
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  qVidInitState();
  testing::internal::CaptureStdout();
  qEngineStartModules(nullptr);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(qVidOpen(nullptr, 0, 1, QVID_640x480x16), 0);
  DemoScene scene;
  ASSERT_TRUE(DemoSceneBuild(&scene, TextureDir()));
  ASSERT_NE(scene.camera, nullptr);
  ASSERT_EQ(qGuiOverlayInit(), 0);

  plat::RandomSeed(20240);
  qGuiWeatherForgetCameras();
  {
    CGuiSnowFX snow(400);
    snow.colour = qVidPackRGB(235, 240, 255);
    snow.camera = scene.camera;
    snow.fullResolution = 1;
    snow.gravity = 0.15f;  // slow flakes: short streaks
    snow.windDirection = 0.6f;
    snow.windSpeed = 0.05f;
    qGuiOverlayGetList()->Add(&snow);
    // The scene of frame 90, drawn once (its animations follow the real clock), under a few
    // frames of falling flakes.
    DemoScenePlace(&scene, 90);
    ASSERT_TRUE(DemoSceneDraw(&scene));
    ASSERT_EQ(qVidLock(), 0);
    const std::vector<u16> still = Back();
    qGuiOverlaySetViewport(0, qVidGetBackRect());
    for (int frame = 0; frame < 6; ++frame) {
      PutBack(still);
      qGuiOverlayUpdate(1.0f / 60.0f);
    }
    ktest::ExpectGolden(Back(), 640, 480, true,
                        (ktest::SourceDir() / "tests/fixtures/game/demo_snow_640x480.png").string(), "snow");
    qVidUnlock();
  }
  qGuiOverlayShutdown();
  DemoSceneFree(&scene);
  qVidClose();
  qEngineStopModules();
}

}  // namespace
