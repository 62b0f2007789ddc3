// Mission 1's opponents drawn by the software renderer, the whole scene update running: a gun
// turret tracks the player and fires, dies with its destroy animation, and the lava watch's
// scouts attack together. The pictures are written to <build>/captures/ai/ (turret_fires.png,
// turret_destroyed.png, scouts_attack.png).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "game/ai_net.h"
#include "game/mission.h"
#include "game/player_camera.h"
#include "game/turret.h"
#include "game/vehicle.h"
#include "game/vehicle_collision.h"
#include "platform/video/video.h"
#include "qClass/qclass.h"
#include "qRender/qrender.h"
#include "qReader/qreader.h"
#include "qSound/qsound.h"
#include "qVideo/qvideo.h"
#include "qWeapon/qweapon.h"
#include "tests/game/mission/mission_fixture.h"
#include "tests/support/frame_clock.h"
#include "tests/support/rendered_frames.h"
#include "tests/support/support.h"

namespace {

class AiScene : public ktest::MissionEnvironment {
 protected:
  void SetUp() override {
    ktest::UseMemoryDisplay();
    Start(ktest::BuildDir() / "bin", ktest::BuildDir() / "data");
    ASSERT_TRUE(ktest::OpenRenderedDisplay());
    ASSERT_EQ(qRdrOpenArchive("qbd\\qrdr.qbd", 1), 1);
    ASSERT_EQ(qSndOpen(nullptr, "sounds.qrd"), 1);
    qSndLoadSet("COMMON");
    CMission::SetMission(1, 1);
    qRdrCloseArchives(0);
    SetMissionDataPaths(1);
    ASSERT_EQ(CMission::LoadScene(), 1);
    ASSERT_EQ(CMission::LoadContents(), 1);
    PlayerCamRelease();  // the camera is the test's
    camera_ = CMission::Camera();
    captures_ = ktest::BuildDir() / "captures" / "ai";
    std::filesystem::create_directories(captures_);
  }
  void TearDown() override {
    MissionEnvironment::TearDown();
    qVidClose();
  }
  void Frame() { ktest::RenderFrame(clock_, 1.0f / 30.0f); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Scene updates without drawing.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      clock_.Step(1.0f / 30.0f);
      vwListProcessActions();
    }
  }
  bool Capture(const std::string& name) {
    Frame();
    return ktest::WriteLastFrame((captures_ / name).string());
  }
  void PutPlayer(const Vec3& p, float yaw) {
    CVehicle* player = VehiclePlayer();
    player->state->driveState = DRIVE_PLAYER;
    VehicleSetPosition(player, &p, yaw);
  }
  static CTurret* TurretNamed(const char* name) {
    for (int32 i = 0; i < TurretCount(); ++i) {
      if (std::strcmp(TurretAt(i)->root->description, name) == 0) return TurretAt(i);
    }
    return nullptr;
  }
  static CVehicle* VehicleNamed(const char* name) {
    for (CVehicle* v = VehicleListHead(); v; v = v->next) {
      if (v->state->modelNode && std::strcmp(v->state->modelNode->description, name) == 0) return v;
    }
    return nullptr;
  }

  ktest::FrameClockDriver clock_;
  vwNode* camera_ = nullptr;
  std::filesystem::path captures_;
};

TEST_F(AiScene, TurretsAndScoutsOfMissionOneInCaptures) {
  CTurret* gun = TurretNamed("turret_01");
  ASSERT_NE(gun, nullptr);
  PutPlayer(Vec3{96, 0, -60}, 0.0f);
  // From behind the player, over its roof toward the gun.
  vwCameraSetTranslate(camera_, 104, 8, -40);
  vwCameraSetRotate(camera_, -0.15f, 0.35f, 0.0f);
  WeaponDef* shell = qWepFindByName("wep_turret");
  ASSERT_NE(shell, nullptr);
  bool inFlight = false;
  for (int i = 0; i < 60 && !inFlight; ++i) {
    Frame();
    inFlight = qWepFirstLive(shell) != nullptr;
  }
  EXPECT_TRUE(inFlight);
  EXPECT_EQ(gun->acquired, 1);
  EXPECT_TRUE(Capture("turret_fires.png"));

  TurretDamage(gun, nullptr, nullptr, 100.0f);
  Frames(10);
  EXPECT_EQ(gun->healthy->flags & vwNF_ACTIVE, 0u);
  EXPECT_NE(vwNodeFindDescendant(gun->root, "destroyed")->flags & vwNF_ACTIVE, 0u);
  EXPECT_TRUE(Capture("turret_destroyed.png"));

  // The lava watch: once their first 10 s are up the scouts see the player and come for it.
  PutPlayer(Vec3{196, 0, -88}, 0.0f);
  vwCameraSetTranslate(camera_, 196, 14, -68);
  vwCameraSetRotate(camera_, -0.3f, 0.0f, 0.0f);
  Steps(240);
  Frames(20);
  EXPECT_EQ(VehicleNamed("scout_02")->state->aiMode, AI_MODE_ATTACK);
  EXPECT_EQ(VehicleNamed("scout_03")->state->aiMode, AI_MODE_ATTACK);
  EXPECT_TRUE(Capture("scouts_attack.png"));
}

}  // namespace
