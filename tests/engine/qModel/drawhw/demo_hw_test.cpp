// The demo scene through the 3D-device path (driver type 1, OpenGL on Mesa, headless): the
// model draw routine is the device one, and a chosen frame matches the checked-in picture
// within a tolerance (the GL rasterizer's edge and rounding rules may differ by a step between
// drivers). Runs in a child process that ends with _Exit, as the GL driver keeps allocations to
// the end of the process.
//
// Regenerate the picture only on purpose:
//   KORVEL_UPDATE_GOLDEN=1 build-x/tests/test_qModel_drawhw --gtest_filter='*Demo*'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/engine_modules.h"
#include "game/demo_capture.h"
#include "game/demo_scene.h"
#include "platform/pngio/pngio.h"
#include "platform/video/video.h"
#include "platform/video3d/video3d.h"
#include "qClass/cls_list.h"
#include "qImage/qimg_texture.h"
#include "qModel/vmod_init.h"
#include "qVideo/qvideo.h"
#include "tests/support/support.h"

namespace {

std::string TextureDir() { return (ktest::BuildDir() / "data" / "common" / "textures").string(); }
std::string GoldenPath() {
  return (ktest::SourceDir() / "tests" / "fixtures" / "game" / "demo_hw_640x480_frame90.png").string();
}

// A channel may differ by this much (8-bit), and this share of the pixels may differ by more.
constexpr int kChannelTolerance = 16;
constexpr double kOutlierShare = 0.01;

// 0 when all went well, else the number of the check that failed.
int demoFrameMatches(const std::string& out) {
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  plat::vid3DSelectBackEnd(plat::Vid3DBackEnd::kOpenGl);
  plat::vidSetDeviceProvider(nullptr);  // this machine's display and its OpenGL driver
  plat::vidSetWindowHost(nullptr);
  qVidInitState();
  std::fflush(stdout);
  qEngineStartModules(nullptr);
  if (qVidSelectDevice(0) != 1) return 1;
  if (qVidOpen(nullptr, 1, 1, QVID_640x480x16) != 0 || !qVidState.d3d) return 2;
  DemoScene scene;
  if (!DemoSceneBuild(&scene, TextureDir())) return 3;
  if (vModDrawModel != vModDrawModelHardware) return 4;
  // The device path loads the 16-bit archive (it takes no palette images).
  const std::vector<std::string> archives = qImgTextureArchiveNames();
  if (archives.empty() || archives[0].find("rtexture") == std::string::npos) return 12;
  DemoScenePlace(&scene, 90);
  // The demo's own steps, with the kept present the game and the capture use.
  if (!DemoSceneDraw(&scene) || qVidPresent(nullptr, nullptr, 0, 1) != 0) return 5;
  auto* display = dynamic_cast<plat::VidMemoryDisplay*>(qVidState.dd);
  if (!display || !display->writeLastFramePng(out)) return 6;
  std::vector<uint8_t> frame;
  int32_t w = 0, h = 0;
  if (!plat::PngReadRgba(out, &w, &h, &frame) || w != 640 || h != 480) return 7;

  const char* update = std::getenv("KORVEL_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") return plat::PngWriteRgba(GoldenPath(), 640, 480, frame) ? 0 : 8;
  std::vector<uint8_t> golden;
  if (!plat::PngReadRgba(GoldenPath(), &w, &h, &golden) || golden.size() != frame.size()) return 9;
  size_t outliers = 0, background = 0;
  for (size_t i = 0; i < frame.size(); i += 4) {
    bool far = false;
    for (size_t k = 0; k < 3; ++k) far = far || std::abs(frame[i + k] - golden[i + k]) > kChannelTolerance;
    outliers += far;
    background += frame[i] == frame[0] && frame[i + 1] == frame[1] && frame[i + 2] == frame[2];
  }
  const size_t pixels = frame.size() / 4;
  std::fprintf(stderr, "pixels beyond the tolerance: %zu of %zu\n", outliers, pixels);
  if (background > pixels * 3 / 4) return 10;  // the scene must really be there
  if (static_cast<double>(outliers) > kOutlierShare * static_cast<double>(pixels)) return 11;
  DemoSceneFree(&scene);
  qVidClose();
  qEngineStopModules();
  return 0;
}

TEST(DemoOnTheDevice, FrameMatchesTheGoldenPictureWithinTolerance) {
  ASSERT_TRUE(std::filesystem::exists(TextureDir() + "/texturemax.qbd"))
      << "the demo textures are built with the korvel_data target";
  ktest::TempDir tmp;
  const std::string out = (tmp.path() / "frame.png").string();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(demoFrameMatches(out)), ::testing::ExitedWithCode(0), "");
}

// The headless capture on driver type 1 shows the device's frame, not the cleared back surface.
int captureShowsTheScene(const std::string& dir) {
  std::fflush(stdout);
  if (KorvelDemoCapture(2, dir, QVID_640x480x16, TextureDir(), "", 1) != 0) return 1;
  std::vector<uint8_t> frame;
  int32_t w = 0, h = 0;
  if (!plat::PngReadRgba(dir + "/frame_0001.png", &w, &h, &frame) || w != 640 || h != 480) return 2;
  size_t background = 0, black = 0;
  for (size_t i = 0; i < frame.size(); i += 4) {
    background += frame[i] == frame[0] && frame[i + 1] == frame[1] && frame[i + 2] == frame[2];
    black += frame[i] == 0 && frame[i + 1] == 0 && frame[i + 2] == 0;
  }
  const size_t pixels = frame.size() / 4;
  if (background > pixels * 3 / 4 || black > pixels / 2) return 3;
  return 0;
}

TEST(DemoOnTheDevice, HeadlessCaptureDrawsTheDeviceFrame) {
  ktest::TempDir tmp;
  const std::string out = (tmp.path() / "frames").string();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(captureShowsTheScene(out)), ::testing::ExitedWithCode(0), "");
}

}  // namespace
