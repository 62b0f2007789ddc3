// The collision force with its real caller: the player's vehicle runs into mission 1's wall, and
// the recording joystick feels the push from the side the wall is on, seen from the camera.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/cfg.h"
#include "game/force_feedback.h"
#include "platform/input/script.h"
#include "platform/registry/registry.h"
#include "qInput/qinput.h"
#include "qReader/qreader.h"
#include "settings/qcfg.h"
#include "tests/game/vehicle_m1/vehicle_mission.h"

namespace {

class WallForce : public ktest::VehicleOnMission {
 protected:
  void SetUp() override {
    plat::RegSetFolder((dir_.path() / "settings").string());
    script_.AttachJoystick(plat::InputScript::Joystick{.forceFeedback = true});
    Load(1);
    // The settings, for the Joystick setting every caller asks about first.
    ASSERT_EQ(qRdrOpenArchive("qbd\\qrdr.qbd", 1), 1);
    qCfgInit("Testers", "Korvel", "1.0");
    qInCmdMapCreate(47);
    ASSERT_TRUE(CfgTable());
    qRdrCloseArchives(0);
    CfgSetJoystick(1);
  }
  void TearDown() override {
    ForceFeedbackShutdown();
    VehicleOnMission::TearDown();
    CfgForget();
    qInCmdMapDestroy();
    qCfgShutdown();
    plat::RegSetFolder("");
  }
  ktest::TempDir dir_;
  plat::InputScript script_;
};

TEST_F(WallForce, TheWallPushesFromItsSideAsTheCameraSeesIt) {
  struct Row {
    const char* what;
    Vec3 camera;  // from the camera to the vehicle
    int32 direction;
  };
  const Row rows[] = {
      {"the camera behind, looking at the wall", {1, 0, 0}, 0},
      {"the camera looking north, the wall on the right", {0, 0, -1}, 9000},
  };
  ASSERT_EQ(IsForceFeedbackOn(), 1);
  for (const Row& row : rows) {
    // East into the wall (its west face at x 400), heading +x.
    CVehicle* v = At({397, 0, -260}, -1.5707964f);
    ASSERT_NE(v, nullptr);
    VehicleSetPlayer(v);
    v->state->camDirection = row.camera;
    ForceFeedbackCreateSet();
    const size_t before = script_.effectLog().size();
    ktest::MoveVehicle(v, {398.5f, 0, -260}, {0, 0, -12});
    v->CollisionPass();
    ASSERT_EQ(v->state->wallsHandled, 1) << row.what;
    std::vector<std::string> collision;
    int32 gain = -1, direction = -1;
    for (size_t i = before; i < script_.effectLog().size(); ++i) {
      const std::string& line = script_.effectLog()[i];
      int32 id = 0, value = 0;
      char op[8] = "";
      if (std::sscanf(line.c_str(), "%7s %d %d", op, &id, &value) < 2 || id % CQForceFeedback::EFFECTS != 3) continue;
      collision.push_back(op);
      if (std::string(op) == "gain") gain = value;
      if (std::string(op) == "dir") direction = value;
    }
    EXPECT_EQ(collision, (std::vector<std::string>{"stop", "dir", "gain", "start"})) << row.what;
    EXPECT_EQ(direction, row.direction) << row.what;
    EXPECT_GE(gain, 2000) << row.what;  // the impact, at least 0.2
    EXPECT_LE(gain, 10000) << row.what;
    VehicleSetPlayer(nullptr);
    ktest::RemoveVehicle(CMission::World(), v);
  }
}

}  // namespace
