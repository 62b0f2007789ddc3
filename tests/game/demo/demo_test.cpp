// The demo scene through the real engine modules and the software path on the memory display:
// a chosen frame against the checked-in golden picture, the camera moving along its path, snow
// falling over it, and the headless capture writing one PNG per frame.
//
// Regenerate the golden picture only on purpose:
//   KORVEL_UPDATE_GOLDEN=1 build-x/tests/test_game_demo --gtest_filter='*Golden*:*Snow*'

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/engine_modules.h"
#include "game/demo_capture.h"
#include "game/demo_scene.h"
#include "gui/gui.h"
#include "platform/pngio/pngio.h"
#include "platform/random/random.h"
#include "platform/video/video.h"
#include "qVideo/qvideo.h"
#include "tests/support/golden.h"
#include "tests/support/support.h"

namespace {

std::string TextureDir() { return (ktest::BuildDir() / "data" / "common" / "textures").string(); }
std::string GoldenPath() {
  return (ktest::SourceDir() / "tests" / "fixtures" / "game" / "demo_640x480_frame90.png").string();
}

// The back buffer row by row: read whole, and put back.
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

class DemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(TextureDir() + "/texturemax.qbd"))
        << "the demo textures are built with the korvel_data target";
    plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
    qVidInitState();
    testing::internal::CaptureStdout();
    qEngineStartModules(nullptr);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(qVidOpen(nullptr, 0, 1, QVID_640x480x16), 0);
    ASSERT_TRUE(DemoSceneBuild(&scene_, TextureDir()));
  }
  void TearDown() override {
    DemoSceneFree(&scene_);
    qVidClose();
    qEngineStopModules();
  }
  // Frame n as the display showed it, as RGBA.
  std::vector<uint8_t> Frame(int n) {
    DemoScenePlace(&scene_, n);
    EXPECT_TRUE(DemoSceneDraw(&scene_));
    EXPECT_EQ(qVidPresent(nullptr, nullptr, 0, 1), 0);
    const std::string path = (tmp_.path() / "frame.png").string();
    auto* display = dynamic_cast<plat::VidMemoryDisplay*>(qVidState.dd);
    EXPECT_NE(display, nullptr);
    if (!display || !display->writeLastFramePng(path)) return {};
    int32_t w = 0, h = 0;
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(plat::PngReadRgba(path, &w, &h, &rgba));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    return rgba;
  }

  DemoScene scene_;
  ktest::TempDir tmp_;
};

TEST_F(DemoTest, FrameMatchesTheGoldenPicture) {
  const std::vector<uint8_t> frame = Frame(90);
  ASSERT_FALSE(frame.empty());
  const char* update = std::getenv("KORVEL_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(plat::PngWriteRgba(GoldenPath(), 640, 480, frame));
    return;
  }
  std::vector<uint8_t> golden;
  int32_t w = 0, h = 0;
  ASSERT_TRUE(plat::PngReadRgba(GoldenPath(), &w, &h, &golden)) << GoldenPath();
  ASSERT_EQ(golden.size(), frame.size());
  size_t differing = 0;
  for (size_t i = 0; i < frame.size(); i += 4) {
    differing += frame[i] != golden[i] || frame[i + 1] != golden[i + 1] || frame[i + 2] != golden[i + 2];
  }
  EXPECT_EQ(differing, 0u) << "pixels that differ from " << GoldenPath();
}

TEST_F(DemoTest, TheSceneIsDrawnAndTheCameraMoves) {
  const std::vector<uint8_t> first = Frame(0);
  const std::vector<uint8_t> later = Frame(60);
  ASSERT_EQ(first.size(), later.size());
  // Far more than the clear colour: terrain and blocks cover most of the lower half.
  size_t clear = 0, changed = 0;
  for (size_t i = 0; i < first.size(); i += 4) {
    clear += first[i] == first[0] && first[i + 1] == first[1] && first[i + 2] == first[2];
    changed += first[i] != later[i] || first[i + 1] != later[i + 1] || first[i + 2] != later[i + 2];
  }
  const size_t pixels = first.size() / 4;
  EXPECT_LT(clear, pixels * 3 / 4);
  EXPECT_GT(changed, pixels / 4);
}

// Snow over frame 90 on the software path: a fixed seed gives the same flakes every run.
TEST_F(DemoTest, SnowFallsWithAFixedSeed) {
  ASSERT_NE(scene_.camera, nullptr);
  ASSERT_EQ(qGuiOverlayInit(), 0);
  struct Overlay {
    ~Overlay() { qGuiOverlayShutdown(); }
  } overlay;

  plat::RandomSeed(20240);
  qGuiWeatherForgetCameras();
  {
    CGuiSnowFX snow(400);
    snow.colour = qVidPackRGB(235, 240, 255);
    snow.camera = scene_.camera;
    snow.fullResolution = 1;
    snow.gravity = 0.15f;  // slow flakes: short streaks
    snow.windDirection = 0.6f;
    snow.windSpeed = 0.05f;
    qGuiOverlayGetList()->Add(&snow);
    // The scene of frame 90, drawn once (its animations follow the real clock), under a few
    // frames of falling flakes.
    DemoScenePlace(&scene_, 90);
    ASSERT_TRUE(DemoSceneDraw(&scene_));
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
}

TEST(DemoCapture, WritesOnePictureForEachFrame) {
  ASSERT_TRUE(std::filesystem::exists(TextureDir() + "/texturemax.qbd"));
  ktest::TempDir dir;
  const std::string out = (dir.path() / "frames").string();
  testing::internal::CaptureStdout();
  const int code = KorvelDemoCapture(3, out, QVID_640x480x16, TextureDir(), "", 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0) << printed;
  for (const char* name : {"frame_0000.png", "frame_0001.png", "frame_0002.png"}) {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(plat::PngReadRgba(out + "/" + name, &w, &h, &rgba)) << name;
    EXPECT_EQ(w, 640);
  }
  EXPECT_FALSE(std::filesystem::exists(out + "/frame_0003.png"));
  EXPECT_NE(printed.find("qRndrInit: PASSED"), std::string::npos);
}

TEST(DemoCapture, MissingTexturesStillRenderWithTheDefaultTexture) {
  ktest::TempDir dir;
  testing::internal::CaptureStdout();
  const int code = KorvelDemoCapture(1, (dir.path() / "f").string(), QVID_640x480x16, dir.str(), "", 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "f" / "frame_0000.png"));
}

}  // namespace
