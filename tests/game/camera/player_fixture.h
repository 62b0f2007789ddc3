// The player's tank on mission 1 of the build tree with the game's settings over a private
// registry folder, its sounds silent and a fake input source whose command states, mouse record
// and joystick a test sets.
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "game/cfg.h"
#include "game/mission.h"
#include "game/player_camera.h"
#include "game/player_controls.h"
#include "game/vehicle.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_sound.h"
#include "platform/registry/registry.h"
#include "qInput/qinput.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "settings/qcfg.h"
#include "tests/game/mission/mission_fixture.h"
#include "tests/support/support.h"
#include "tests/support/vehicle_scene.h"

namespace ktest {

// The input a test plays: command states by number, one mouse record, a joystick when set.
struct FakeInput {
  std::map<int32, u32> commands;
  qInMouseState mouse{};
  bool joystickPresent = false;
  qInJoyState joystick{};
  qInJoyAxes axes{};

  static FakeInput& Get() {
    static FakeInput input;
    return input;
  }
  static const PlayerInputOps* Ops() {
    static const PlayerInputOps ops = {
        [](int32 c) -> u32 {
          auto it = Get().commands.find(c);
          return it != Get().commands.end() ? it->second : 0u;
        },
        [](qInMouseState* out) -> int32 {
          *out = Get().mouse;
          return 0;
        },
        []() -> const qInJoyState* { return Get().joystickPresent ? &Get().joystick : nullptr; },
        []() -> const qInJoyAxes* { return &Get().axes; },
    };
    return &ops;
  }
};

class PlayerOnMission1 : public MissionEnvironment {
 protected:
  void SetUp() override {
    Start(BuildDir() / "bin", BuildDir() / "data");
    plat::RegSetFolder((registry_.path() / "settings").string());
    qCfgInit("Testers", "Korvel", "1.0");
    qInCmdMapCreate(47);
    ASSERT_EQ(qRdrOpenArchive("qbd\\qrdr.qbd", 1), 1);
    ASSERT_TRUE(CfgTable());
    CMission::SetMission(1, 1);
    qRdrCloseArchives(0);
    SetMissionDataPaths(1);
    VehicleSetSoundOps(SilentVehicleSounds());
    ASSERT_EQ(CMission::LoadScene(), 1);
    ASSERT_EQ(CMission::LoadContents(), 1);
    player_ = VehiclePlayer();
    ASSERT_NE(player_, nullptr);
    s_ = player_->state;
    FakeInput::Get() = FakeInput();
    PlayerControlsSetInputOps(FakeInput::Ops());
    CfgSetGameCtlOptions(0x8);  // chase view by default; spring throttle, mouse aims, no cursor
    s_->camMode = 1;
    CfgSetJoystick(0);
    VehicleSimSetStep(1.0f / 60.0f, 10.0f);
    qFrameClock.frameTime = 1.0f / 60.0f;
    qFrameClock.gameTime = 10.0f;
  }
  void TearDown() override {
    PlayerControlsSetInputOps(nullptr);
    CMission::Unload();
    VehicleSetSoundOps(nullptr);
    CfgForget();
    qInCmdMapDestroy();
    qCfgShutdown();
    plat::RegSetFolder("");
    MissionEnvironment::TearDown();
  }
  static FakeInput& Input() { return FakeInput::Get(); }
  // The tank at the point, at rest, facing yaw.
  void PlaceAt(const Vec3& p, float yaw = 0.0f) {
    VehicleSetPosition(player_, &p, yaw);
    s_->angles[1] = yaw;
    s_->velocity = s_->localVelocity = Vec3{0.0f, 0.0f, 0.0f};
    player_->RebuildOrientation();
    player_->RefreshAxes();
    PlaceVehicle(player_);
  }
  TempDir registry_;
  CVehicle* player_ = nullptr;
  CVehicleState* s_ = nullptr;
};

}  // namespace ktest
