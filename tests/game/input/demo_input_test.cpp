// The demo's free camera flown in-process on the memory display by the game's commands: over
// the scripted devices (keys, mouse and joystick by poll number), over the real SDL back end
// with pushed SDL events and a virtual joystick, and with a command bound to another key.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/engine_modules.h"
#include "game/KorvelApp.h"
#include "game/bindings.h"
#include "game/demo_input.h"
#include "game/demo_scene.h"
#include "platform/events/events.h"
#include "platform/input/script.h"
#include "platform/registry/registry.h"
#include "platform/video/video.h"
#include "qClass/qclass.h"
#include "qInput/qinput.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"
#include "tests/support/support.h"

namespace {

constexpr int32 kTab = 0x0F, kUp = 0xC8, kT = 0x14;
constexpr int32 kForward = 4;
constexpr float kStep = 40.0f / 60.0f;  // a frame of flight at full speed

struct Pose {
  float x, y, z, pitch, heading;
};

Pose CameraPose(vwNode* camera) {
  Pose p{};
  float roll = 0;
  vwCameraGetTranslate(camera, &p.x, &p.y, &p.z);
  vwCameraGetRotate(camera, &p.pitch, &p.heading, &roll);
  return p;
}

float Distance(const Pose& a, const Pose& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// How far b lies from a along the direction a looks.
float Along(const Pose& a, const Pose& b) {
  const float fx = -std::sin(a.heading) * std::cos(a.pitch), fy = std::sin(a.pitch),
              fz = -std::cos(a.heading) * std::cos(a.pitch);
  return (b.x - a.x) * fx + (b.y - a.y) * fy + (b.z - a.z) * fz;
}

class DemoInputTest : public ::testing::Test {
 protected:
  // The input back end is chosen before the engine starts its devices.
  void Begin() {
    std::string textures = (ktest::BuildDir() / "data" / "common" / "textures").string();
    ASSERT_TRUE(std::filesystem::exists(textures + "/texturemax.qbd")) << "built with the korvel_data target";
    plat::RegSetFolder(folder_.str());
    qCfgInit("Testers", "Demo", "1.0");
    plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
    qVidInitState();
    testing::internal::CaptureStdout();
    qEngineStartModules(nullptr);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(qVidOpen(nullptr, 0, 1, QVID_640x480x16), 0);
    ASSERT_TRUE(DemoSceneBuild(&scene_, textures));
    ASSERT_EQ(qInCmdMapCreate(KORVEL_COMMANDS), 1);
    DefineCommands();
    qInCmdMapRebuild();
    ASSERT_TRUE(DemoInputStart(&scene_));
    SetupJoystick(1);  // as the game does with the Joystick setting on
    began_ = true;
  }
  void TearDown() override {
    if (began_) {
      DemoInputStop();
      DemoSceneFree(&scene_);
    }
    qVidClose();
    qEngineStopModules();
    qInCmdMapDestroy();
    qCfgShutdown();
    plat::RegSetFolder("");
  }
  // Frames as the demo runs them, from frame_ on; `before` runs ahead of each frame's input.
  void Frames(int count, const std::function<void()>& before = {}) {
    for (int i = 0; i < count; ++i, ++frame_) {
      if (before) before();
      DemoInputFrame();
      DemoScenePlace(&scene_, frame_);
    }
  }
  Pose Now() const { return CameraPose(scene_.camera); }

  ktest::TempDir folder_;
  DemoScene scene_;
  int frame_ = 1;
  bool began_ = false;
};

TEST_F(DemoInputTest, TheScriptedDevicesFlyTheFreeCamera) {
  plat::InputScript script;
  script.AttachJoystick(plat::InputScript::Joystick{});
  Begin();
  ASSERT_EQ(qInJoyGetEnableCount(), 1);
  // Polls count from 1, one a frame. Tab, then Up held for 30 frames; the frame that sees it let
  // go still reads it down (held and released).
  script.Key(1, kTab, true).Key(2, kTab, false).Key(2, kUp, true).Key(32, kUp, false);
  Frames(1);
  ASSERT_TRUE(DemoInputFree());
  const Pose start = Now();
  Frames(40);
  const Pose flown = Now();
  EXPECT_NEAR(Distance(start, flown), 31 * kStep, 1e-3f);
  EXPECT_NEAR(Along(start, flown), 31 * kStep, 1e-3f);

  // The mouse turns: 100 counts are 129 pixels.
  script.MouseMove(42, 100, 0);
  Frames(1);
  EXPECT_NEAR(Now().heading, start.heading - 129 * 0.004f, 1e-5f);
  EXPECT_NEAR(Distance(Now(), flown), 0.0f, 1e-5f);

  // The joystick throttles: Z fully forward for 10 frames, then back to the centre.
  const Pose turned = Now();
  script.JoyAxis(43, plat::kInAxisZ, -32768).JoyAxis(53, plat::kInAxisZ, 0);
  Frames(15);
  EXPECT_NEAR(Along(turned, Now()), 10 * kStep, 1e-3f);

  // Tab hands the camera back to its path.
  script.Key(60, kTab, true).Key(61, kTab, false);
  Frames(10);
  EXPECT_FALSE(DemoInputFree());
  EXPECT_GT(Distance(Now(), turned), 1.0f);
}

TEST_F(DemoInputTest, PushedSdlEventsFlyItThroughTheSdlBackEnd) {
  plat::EvCurrentBackend();  // SDL's events, pumped as the program's loop does
  ASSERT_TRUE(plat::InSdlJoyAttach(4, 10, 1));
  Begin();
  auto pump = [] {
    for (int i = 0; i < 4; ++i) plat::EvPeek(nullptr);
  };
  ASSERT_TRUE(plat::InSdlPushKeyName("Tab", true));
  ASSERT_TRUE(plat::InSdlPushKeyName("Tab", false));
  ASSERT_TRUE(plat::InSdlPushKeyName("Up", true));
  Frames(1, pump);
  ASSERT_TRUE(DemoInputFree());
  const Pose start = Now();
  Frames(20, pump);
  ASSERT_TRUE(plat::InSdlPushKeyName("Up", false));
  Frames(5, pump);
  EXPECT_NEAR(Along(start, Now()), 21 * kStep, 1e-3f);  // with the frame that saw W let go

  const Pose keyed = Now();
  ASSERT_TRUE(plat::InSdlJoySetAxis(2, -32768));
  Frames(6, pump);
  ASSERT_TRUE(plat::InSdlJoySetAxis(2, 0));
  Frames(2, pump);
  EXPECT_NEAR(Along(keyed, Now()), 6 * kStep, 1e-3f);

  ASSERT_TRUE(plat::InSdlPushMouseMotion(-50, 0));
  Frames(1, pump);
  EXPECT_NEAR(Now().heading, keyed.heading + 64 * 0.004f, 1e-5f);

  DemoInputStop();
  DemoSceneFree(&scene_);
  began_ = false;
  qEngineStopModules();
  plat::InSdlJoyDetach();
  plat::EvShutdown();
}

TEST_F(DemoInputTest, TheFlightFollowsTheCommandsBindings) {
  plat::InputScript script;
  Begin();
  EXPECT_EQ(qInCmdGetKey(kForward), kUp);
  qInCmdSetKey(kT, kForward);
  EXPECT_EQ(qInCmdFromKey(kUp), 0);

  script.Key(1, kTab, true).Key(2, kT, true);
  Frames(1);
  const Pose start = Now();
  Frames(3);
  EXPECT_NEAR(Along(start, Now()), 3 * kStep, 1e-3f);
}

}  // namespace
