// The player's one-shot commands: the handlers a mission load installs (the resolution toggle
// on the software path only) and what some of the commands change.
#include <gtest/gtest.h>

#include "game/node_ops.h"
#include "game/player_commands.h"
#include "game/vehicle.h"
#include "qInput/qinput.h"
#include "tests/game/app/app_fixture.h"

namespace {

class PlayerCommands : public ktest::AppTest {
 protected:
  void TearDown() override {
    VehicleSetPlayer(nullptr);
    AppTest::TearDown();
  }
};

TEST_F(PlayerCommands, TheMissionLoadInstallsTheHandlersAndTheCommandsAct) {
  CQKorvelApp& app = NewApp();
  ASSERT_EQ(Init(app), 101);
  CQCommandMap* map = qInCmdMapGetCurrent();
  ASSERT_NE(map, nullptr);
  for (const int32 card : {1, 0}) {
    CfgSetHWCardFlag(card);
    map->handlers[34] = nullptr;
    VehicleControlsInit();
    for (int32 c : {30, 9, 32, 33, 35, 42, 43, 44, 45}) EXPECT_EQ(map->handlers[c], &OnPlayerCommand) << c;
    EXPECT_EQ(map->handlers[34], card != 0 ? nullptr : &ToggleResolution);
    EXPECT_EQ(map->handlers[31], nullptr);  // the cheat codes' to give
  }
  CVehicle player;
  player.state->lookYaw = 1.0f;
  player.state->lookPitch = -0.5f;
  VehicleSetPlayer(&player);
  const int32 steering = CfgGetSteeringMode(), throttle = CfgGetThrottleMode();
  OnPlayerCommand(9);
  EXPECT_EQ(player.state->lookYaw, 0.0f);
  EXPECT_EQ(player.state->lookPitch, 0.0f);
  EXPECT_EQ(CfgGetSteeringMode(), steering != 0 ? 0 : 1);
  OnPlayerCommand(43);
  EXPECT_EQ(CfgGetThrottleMode(), throttle != 0 ? 0 : 1);
  OnPlayerCommand(43);
  EXPECT_EQ(CfgGetThrottleMode(), throttle);
}

}  // namespace
