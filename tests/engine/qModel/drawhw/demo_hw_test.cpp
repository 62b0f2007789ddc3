// The demo scene through the 3D-device path (driver type 1, OpenGL on Mesa, headless): the
// model draw routine is the device one, and a chosen frame matches the checked-in picture
// within a tolerance (the GL rasterizer's edge and rounding rules may differ by a step between
// drivers), and the same frame drawn by both renderers agrees. Runs in child processes that end
// with _Exit, as the GL driver keeps allocations to the end of the process.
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
#include "qInterp/qinterp.h"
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

// The engine on the memory display, in 640 x 480 on driver type 0 (software) or 1 (this
// machine's OpenGL device), with the demo scene built. 0, or the number of the step that failed.
int openDemo(int driver, DemoScene* scene) {
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  if (driver == 1) {
    plat::vid3DSelectBackEnd(plat::Vid3DBackEnd::kOpenGl);
    plat::vidSetDeviceProvider(nullptr);  // this machine's display and its OpenGL driver
    plat::vidSetWindowHost(nullptr);
  }
  qVidInitState();
  std::fflush(stdout);
  qEngineStartModules(nullptr);
  if (driver == 1 && qVidSelectDevice(0) != 1) return 1;
  if (qVidOpen(nullptr, driver, 1, QVID_640x480x16) != 0 || (driver == 1 && !qVidState.d3d)) return 2;
  if (!DemoSceneBuild(scene, TextureDir())) return 3;
  return 0;
}

// 0 when all went well, else the number of the check that failed.
int demoFrameMatches(const std::string& out) {
  DemoScene scene;
  if (const int failed = openDemo(1, &scene)) return failed;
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

// ---- Both renderers on the demo scene ----
//
// The demo scene's frame 90 drawn by both renderers, the software rasterizer and the 3D device
// (OpenGL on Mesa, headless), and the two frames compared with each other, once with the world's
// fog switched off by a scene-script line and once with it on. Lighting must agree. What may
// differ: texels by up to one pixel along a row, where the software path steps its texture
// coordinates by its own rules (a backward filler draws a whole sub-span from the values of the
// first pixel after it, one pixel late; the last piece of a row of n pixels steps by its length
// over n, not n - 1) against the device's exact, filtered sampling; the lamp's light, which the
// software path blends toward the light's colour and the device adds to the texture's; and
// fogged polygons, which take no lights in software and show the sun's ambient alone, while the
// device lights and fogs them.

// Frame 90 of the demo on driver type 0 (software) or 1 (the device) into out; with fogOff the
// world's fog is switched off by a scene-script line first. 0, or the number of the failed step.
int renderFrame90(int driver, bool fogOff, const std::string& out) {
  DemoScene scene;
  if (const int failed = openDemo(driver, &scene)) return failed;
  if (fogOff) {
    CQInterpreter interp("", "");
    interp.ProcessLine("FindNode world1");
    interp.ProcessLine("WorldSetFogState off");
    if (interp.ErrorFlag() != 0) return 4;
  }
  DemoScenePlace(&scene, 90);
  if (!DemoSceneDraw(&scene) || qVidPresent(nullptr, nullptr, 0, 1) != 0) return 5;
  auto* display = dynamic_cast<plat::VidMemoryDisplay*>(qVidState.dd);
  if (!display || !display->writeLastFramePng(out)) return 6;
  return 0;
}

struct Frames {
  std::vector<uint8_t> software, device;  // RGBA, 640 x 480
};

Frames Render(bool fogOff) {
  Frames f;
  for (int driver = 0; driver < 2; ++driver) {
    // The child that draws runs the test again from its start: the name must not depend on
    // anything made there. The temporary folder is the test program's own (and the child's).
    const std::string out = (std::filesystem::temp_directory_path() /
                             ("cross_path_" + std::to_string(fogOff) + "_" + std::to_string(driver) + ".png"))
                                .string();
    EXPECT_EXIT(std::_Exit(renderFrame90(driver, fogOff, out)), ::testing::ExitedWithCode(0), "")
        << "driver " << driver;
    int32_t w = 0, h = 0;
    std::vector<uint8_t>& rgba = driver == 0 ? f.software : f.device;
    EXPECT_TRUE(plat::PngReadRgba(out, &w, &h, &rgba));
    EXPECT_EQ(w * 10000 + h, 640 * 10000 + 480);
  }
  return f;
}

// Pixel (x, y) of a frame differs from the other frame: by more than the tolerance in some
// channel. With radius 1 each frame is first averaged over 3 x 3 pixels, which leaves what a
// viewer sees and drops single-texel noise; with rowSlack 1 it differs only when it also differs
// from the other frame's pixels beside it in the row (the software's texel steps).
struct Compare {
  int radius = 0, rowSlack = 0;
};

constexpr int kW = 640, kH = 480;

double Averaged(const std::vector<uint8_t>& rgba, int x, int y, int k, int radius) {
  int sum = 0, n = 0;
  for (int yy = y - radius; yy <= y + radius; ++yy) {
    for (int xx = x - radius; xx <= x + radius; ++xx) {
      if (xx < 0 || yy < 0 || xx >= kW || yy >= kH) continue;
      sum += rgba[4 * (static_cast<size_t>(yy) * kW + xx) + k];
      ++n;
    }
  }
  return static_cast<double>(sum) / n;
}

bool Far(const std::vector<uint8_t>& a, int xa, const std::vector<uint8_t>& b, int xb, int y, int radius,
         int tolerance = kChannelTolerance) {
  for (int k = 0; k < 3; ++k) {
    if (std::abs(Averaged(a, xa, y, k, radius) - Averaged(b, xb, y, k, radius)) > tolerance) return true;
  }
  return false;
}

bool Differs(const Frames& f, int x, int y, Compare c) {
  for (int xx = x - c.rowSlack; xx <= x + c.rowSlack; ++xx) {
    if (xx >= 0 && xx < kW && !Far(f.software, x, f.device, xx, y, c.radius)) return false;
  }
  return true;
}

// Share of the pixels that differ, in per cent.
double DifferingShare(const Frames& f, Compare c) {
  size_t count = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) count += Differs(f, x, y, c);
  }
  return 100.0 * static_cast<double>(count) / (kW * kH);
}

TEST(BothRenderers, LightTheDemoSceneAlike) {
  ASSERT_TRUE(std::filesystem::exists(TextureDir() + "/texturemax.qbd"))
      << "the demo textures are built with the korvel_data target";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Frames off = Render(true);
  const Frames on = Render(false);
  for (const Frames* f : {&off, &on}) {
    ASSERT_EQ(f->software.size(), 640u * 480u * 4u);
    ASSERT_EQ(f->device.size(), 640u * 480u * 4u);
  }
  const Compare perPixel{}, averaged{1, 0}, texelSteps{0, 1};
  const double offShare = DifferingShare(off, perPixel), offSmooth = DifferingShare(off, averaged);
  const double offRow = DifferingShare(off, texelSteps);
  const double onShare = DifferingShare(on, perPixel), onSmooth = DifferingShare(on, averaged);
  const double onRow = DifferingShare(on, texelSteps);
  std::fprintf(stderr,
               "pixels differing by more than %d in a channel: fog off %.2f %% (%.2f %% over 3 x 3 averages, "
               "%.2f %% beside their row neighbours too), fog on %.2f %% (%.2f %%, %.2f %%)\n",
               kChannelTolerance, offShare, offSmooth, offRow, onShare, onSmooth, onRow);
  // Fog off: the texel steps are most of the single pixels that differ; beyond them the frames
  // agree but for the lamp's light.
  EXPECT_LE(offShare, 10.0);
  EXPECT_LE(offSmooth, 5.0);
  EXPECT_LE(offRow, 3.0);
  // Fog on: every pixel that differs beyond what differs without fog is one the fog changed in
  // the software frame (a fogged polygon).
  size_t beyond = 0, fogged = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (!Differs(on, x, y, texelSteps) || Differs(off, x, y, texelSteps)) continue;
      ++beyond;
      fogged += Far(on.software, x, off.software, x, y, 0, 0);
    }
  }
  std::fprintf(stderr, "fog on: %zu pixels differ beyond the fog-off comparison, %zu of them fogged\n", beyond,
               fogged);
  EXPECT_GE(static_cast<double>(fogged), 0.98 * static_cast<double>(beyond));
}

}  // namespace
