// Mission 1 driven through the player's controls, frame by frame as the play state runs the
// scene (the animations, the vehicle tick with the controls read, the camera): up the ramp onto
// the plateau, off its east side through the air to a landing, and a saved game read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/player_load.h"
#include "qClass/qclass.h"
#include "save/qsave.h"
#include "tests/game/camera/player_fixture.h"

namespace {

class Driven : public ktest::PlayerOnMission1 {
 protected:
  // As the start animation hands the tank over: driving, the controls on.
  void TakeControl() {
    s_->driveState = DRIVE_PLAYER;
    VehicleSetControlsEnabled(1);
  }
  // n frames of the scene, each 1/60 s.
  void Frames(int32 n) {
    for (int32 i = 0; i < n; ++i) {
      qFrameClock.frameTime = qFrameClock.realDelta = 1.0f / 60.0f;
      qFrameClock.gameTime += 1.0f / 60.0f;
      vwListProcessActions();
    }
  }
};

TEST_F(Driven, UpTheRampOffThePlateauThroughTheAirAndASavedGameReadBack) {
  TakeControl();
  Input().commands = {{PCMD_FORWARD, 2u}};
  float highest = s_->position.y;
  for (int32 i = 0; i < 600 && s_->position.z > -150.0f; ++i) {
    Frames(1);
    highest = std::max(highest, s_->position.y);
  }
  EXPECT_LT(s_->position.z, -150.0f);
  EXPECT_GT(highest, 11.0f);  // on the plateau, 12 up

  // Turned east on the plateau and driven over its edge.
  PlaceAt({56.0f, 12.0f, -160.0f}, -1.5707963f);
  int32 airborne = 0, landedAt = -1;
  for (int32 i = 0; i < 240 && landedAt < 0; ++i) {
    const int32 was = s_->airborne;
    Frames(1);
    airborne += s_->airborne;
    if (was != 0 && s_->airborne == 0) landedAt = i;
  }
  EXPECT_GT(airborne, 20);
  ASSERT_GE(landedAt, 0);
  EXPECT_LT(s_->position.y, 2.0f);
  EXPECT_GT(s_->position.x, 72.0f);

  // Saved, driven on, read back: where it was.
  RegisterVehicleSaveHandlers();
  Frames(10);
  const Vec3 at = s_->position;
  ktest::TempDir dir;
  const std::string path = (dir.path() / "drive.sav").string();
  ASSERT_NE(qSaveWrite(path.c_str()), 0);
  Frames(60);
  ASSERT_GT(qMthDistanceSqXZ(&s_->position, &at), 1.0f);
  ASSERT_EQ(qSaveRead(path.c_str()), 1);
  EXPECT_FLOAT_EQ(s_->position.x, at.x);
  EXPECT_FLOAT_EQ(s_->position.z, at.z);
  Input().commands.clear();
  Frames(5);  // and it drives on from there
  EXPECT_EQ(s_->driveState, DRIVE_PLAYER);
}

}  // namespace
