// Vehicles on a demo mission of the build tree: the mission's scene and contents loaded, the
// vehicles' world set, their sounds silent and the tick's step at 1/60 s; vehicles of the box-shaped
// test type placed where a test asks.
#pragma once

#include <gtest/gtest.h>

#include "game/mission.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_sound.h"
#include "qReader/qreader.h"
#include "tests/game/mission/mission_fixture.h"
#include "tests/support/support.h"
#include "tests/support/vehicle_scene.h"

namespace ktest {

class VehicleOnMission : public MissionEnvironment {
 protected:
  void Load(int32 mission) {
    Start(BuildDir() / "bin", BuildDir() / "data");
    ASSERT_EQ(qRdrOpenArchive("qbd\\qrdr.qbd", 1), 1);
    CMission::SetMission(mission, 1);
    qRdrCloseArchives(0);
    SetMissionDataPaths(mission);
    ASSERT_EQ(CMission::LoadScene(), 1);
    ASSERT_EQ(CMission::LoadContents(), 1);
    VehicleSetWorld(CMission::World());
    VehicleSetSoundOps(SilentVehicleSounds());
    VehicleSimSetStep(1.0f / 60.0f, 5.0f);
  }
  void TearDown() override {
    VehicleFreeAll();
    CollisionShutdown();
    VehicleSetSoundOps(nullptr);
    MissionEnvironment::TearDown();
  }
  CVehicle* At(const Vec3& p, float yaw = 0.0f) {
    CVehicle* v = BoxVehicle(CMission::World(), p, yaw, &modal_, &common_);
    EXPECT_NE(v, nullptr);
    return v;
  }
  CVehicleModalData modal_ = BoxModal();
  CVehicleCommonData common_{};
};

}  // namespace ktest
