// The player camera on mission 1: the mode changes, the chase view's look limits and follow,
// the first-person limits, the corrections against the wall, the sides, the ground and the
// water, what never pushes it, the merged zones and the weather under the tunnel roof.
#include <gtest/gtest.h>

#include <cmath>

#include "game/game_math.h"
#include "game/node_marks.h"
#include "game/player_camera.h"
#include "game/player_load.h"
#include "game/vehicle_types.h"
#include "gui/gui_weather.h"
#include "qModel/vmod_init.h"
#include "qVideo/qvideo.h"
#include "tests/game/camera/player_fixture.h"

namespace {

class Camera : public ktest::PlayerOnMission1 {
 protected:
  void SetUp() override {
    PlayerOnMission1::SetUp();
    modeId_ = player_->currentMode->modal->modeId;
  }
  void TearDown() override {
    player_->currentMode->modal->modeId = modeId_;
    PlayerOnMission1::TearDown();
  }
  // The tank at rest on the ground at (x, z), facing yaw, with the chase camera at its distance.
  void Ground(float x, float z, float yaw = 0.0f) {
    Vec3 p{x, 0.0f, z};
    GroundHeightAt(&p);
    PlaceAt(p, yaw);
    s_->camForward = s_->heading;
    s_->camDistance = s_->camBack[2];
    s_->camHeightSmoothed = 0.0f;
    s_->lookYaw = s_->lookPitch = 0.0f;
  }
  Vec3 Frames(int32 n) {
    for (int32 i = 0; i < n; ++i) PlayerCameraUpdate(player_);
    return s_->camPosition;
  }
  int32 modeId_ = 0;
};

TEST_F(Camera, ModeChangesFollowTheirRules) {
  WeaponSlot& slot = s_->weaponRows[2].left;
  Projectile missile{};
  missile.node = vwObject3DNew();
  ASSERT_NE(missile.node, nullptr);
  vwNodeAddChild(CMission::World(), missile.node);
  vwNode* camera = CMission::State().camera;

  CfgSetSteeringMode(1);
  s_->camMode = 1;
  PlayerCamSetMode(0);  // 1 -> 3: the steering mode is saved and switched off
  EXPECT_EQ(s_->camMode, 3);
  EXPECT_EQ(CfgGetSteeringMode(), 0);
  EXPECT_EQ(CfgGetCameraMode(), 3);
  s_->camDistance = 2.0f;
  PlayerCamSetMode(0);  // 3 -> 1: distance b2, steering given back
  EXPECT_EQ(s_->camMode, 1);
  EXPECT_EQ(s_->prevCamMode, 3);
  EXPECT_EQ(s_->camDistance, 9.0f);
  EXPECT_EQ(CfgGetSteeringMode(), 1);
  EXPECT_EQ(CfgGetCameraMode(), 1);

  qVidSetClearScreen(1);  // the mission's sky is the cleared background
  PlayerCamSetMode(2);
  PlayerCamSetMode(7);  // ignored in the overhead view
  EXPECT_EQ(s_->camMode, 2);
  PlayerCamSetMode(0);  // overhead left for the mode before it
  EXPECT_EQ(s_->camMode, 1);
  EXPECT_EQ(s_->prevCamMode, 2);
  EXPECT_EQ(qVidSetClearScreen(1), 1);  // the clear kept as it was
  PlayerCamSetMode(1);  // the mode in force: nothing
  EXPECT_EQ(s_->prevCamMode, 2);

  s_->primarySlot = &slot;
  PlayerCamSetMode(7);  // nothing in flight: refused
  EXPECT_EQ(s_->camMode, 1);
  slot.loaded = &missile;
  PlayerCamSetMode(7);
  EXPECT_EQ(s_->camMode, 7);
  ASSERT_EQ(camera->parentCount, 1);
  EXPECT_EQ(camera->parents[0], missile.node);
  EXPECT_EQ(PlayerGreenTintShown(), 1);
  PlayerCamSetMode(0);  // leaves the guided view for 1, then cycles from there
  EXPECT_EQ(s_->camMode, 3);
  EXPECT_EQ(s_->prevCamMode, 1);
  EXPECT_EQ(camera->parentCount, 0);
  EXPECT_EQ(PlayerGreenTintShown(), 0);

  PlayerCamSetMode(4);
  const Vec3 placed = Frames(1);
  PlayerCamSetMode(0);  // a cycle from 4 holds the camera still
  EXPECT_EQ(s_->camMode, 0);
  s_->position.x += 5.0f;
  EXPECT_EQ(Frames(1).x, placed.x);
  s_->position.x -= 5.0f;

  // Without a camera vehicle nothing changes.
  PlayerCamRelease();
  EXPECT_EQ(s_->hasCamera, 0);
  PlayerCamSetMode(1);
  EXPECT_EQ(s_->camMode, 0);
  PlayerCamAttach();
  EXPECT_EQ(VehicleCamera(), player_);
  slot.loaded = nullptr;
}

TEST_F(Camera, ChaseLooksWithinItsLimitsAndFollowsTheHeading) {
  Ground(48.0f, -16.0f);
  s_->aimInput[1] = -1.0f;  // look up as far as it goes
  Frames(120);
  EXPECT_FLOAT_EQ(s_->lookPitch, s_->camBack[1] - 0.5f);
  s_->aimInput[1] = 1.0f;
  Frames(240);
  EXPECT_NEAR(s_->lookPitch, -5.5f, 0.05f);  // cameraUdSwing[0] x FastExp(0)

  // At 11 units a second, either way, the pitch input is ignored.
  for (float vz : {11.0f, -11.0f}) {
    s_->lookPitch = 0.0f;
    s_->localVelocity.z = vz;
    Frames(10);
    EXPECT_EQ(s_->lookPitch, 0.0f) << vz;
  }
  s_->localVelocity.z = 0.0f;
  s_->aimInput[1] = 0.0f;

  // Aligned, then turned away: a skidding vehicle keeps its distance and follows at rate 2.0.
  Ground(48.0f, -16.0f);
  Frames(1);
  s_->skidding = 1;
  s_->camDistance = 6.0f;
  const Vec3 before{0.6f, 0.0f, -0.8f};
  s_->camForward = before;
  Frames(1);
  EXPECT_FLOAT_EQ(s_->camDistance, 6.0f);
  const float t = FastExp(-(2.0f + 1.0f / (1.0f + 0.0001f)) / 60.0f);
  Vec3 want{t * before.x + (1 - t) * s_->heading.x, 0.0f, t * before.z + (1 - t) * s_->heading.z};
  const float len = std::sqrt(want.x * want.x + want.z * want.z);
  EXPECT_NEAR(s_->camForward.x, want.x / len, 1e-5f);
  EXPECT_NEAR(s_->camForward.z, want.z / len, 1e-5f);
  s_->skidding = 0;
}

TEST_F(Camera, FirstPersonLimitsShrinkBeyondTen) {
  Ground(48.0f, -16.0f);
  s_->camMode = 3;
  s_->aimInput[1] = -1.0f;
  for (const auto& [speed, upper] : {std::pair{0.0f, 1.0f}, std::pair{10.0f, 1.0f}, std::pair{10.0f + 1.0f / 0.0154f, FastExp(-1.0f)}}) {
    s_->velocity = Vec3{0.0f, 0.0f, -speed};
    s_->lookPitch = 0.0f;
    Frames(60);
    EXPECT_NEAR(s_->lookPitch, upper, 1e-4f) << speed;  // about e^-1 at the last speed
  }
  s_->velocity = Vec3{0.0f, 0.0f, 0.0f};
  s_->aimInput[1] = 0.0f;
}

TEST_F(Camera, ChaseKeepsOffTheWallTheSidesTheGroundAndTheWater) {
  // Facing west with the wall behind: the camera is pulled in in front of the wall's face.
  Ground(396.0f, -260.0f, 1.5707964f);
  ASSERT_NEAR(s_->heading.x, -1.0f, 1e-4f);
  Vec3 c = Frames(1);
  EXPECT_LT(c.x, 400.0f);
  EXPECT_GT(c.x, 397.5f);

  // Driving north along the wall: the wall 1.5 to the side pushes the camera to 2 units off it.
  Ground(398.5f, -260.0f);
  c = Frames(1);
  EXPECT_NEAR(c.x, 398.0f, 1e-3f);

  // Down the ramp: behind the tank the ground rises above the chase height.
  Ground(48.0f, -240.0f);
  s_->lookPitch = 3.5f;
  c = Frames(1);
  Vec3 under = c;
  GroundHeightAt(&under);
  EXPECT_GE(c.y, under.y + 0.5f - 1e-4f);

  // A sub 1 unit under a water surface at 1.0 over flat ground: the water clamp would put the
  // camera under the ground, and the ground wins.
  Ground(48.0f, -16.0f);
  player_->currentMode->modal->modeId = VMODE_SUB;
  s_->camWaterHeight = 1.0f;
  c = Frames(1);
  under = c;
  GroundHeightAt(&under);
  EXPECT_NEAR(c.y, under.y + 0.5f, 1e-4f);
}

TEST_F(Camera, VehiclesProjectilesAndCheckpointsNeverPushIt) {
  Ground(48.0f, -16.0f);
  const CVehicleState start = *s_;
  const Vec3 open = Frames(1);
  // Three boxes where the camera stands: another vehicle's, a shootable projectile's and a race
  // checkpoint's; then a plain box, which does push it.
  auto box = [&](const char* name) {
    Model3D* m = ktest::BoxModel({open.x - 1.5f, open.y - 3.0f, open.z - 1.5f}, {open.x + 1.5f, open.y + 3.0f, open.z + 1.5f});
    vwNode* n = ktest::ModelNode(CMission::World(), name, m);
    vwListUpdateDirty();
    return n;
  };
  CVehicle* other = VehicleListHead()->next->next;
  vwNode* vehicleBox = box("other_vehicle");
  vehicleBox->flags |= NODE_FLAG_VEHICLE;
  vehicleBox->environmentData = NodeUserTarget(other->state->modelNode);
  vwNode* shot = box("Projectile_1");
  shot->flags |= NODE_FLAG_SHOOTABLE;
  CMission::State().isRace = 1;
  vwNode* gate = box("checkpoint1");
  gate->appMask = NODE_WORD_CHECKPOINT;
  gate->environmentData = gate;
  *s_ = start;
  const Vec3 through = Frames(1);
  EXPECT_FLOAT_EQ(through.x, open.x);
  EXPECT_FLOAT_EQ(through.z, open.z);
  CMission::State().isRace = 0;
  box("crate");
  *s_ = start;
  EXPECT_GT(std::fabs(Frames(1).z - open.z), 0.5f);
}

TEST(CameraZones, TheMergedSetHoldsThreeOwnFirstAndNeverTheInvalidId) {
  const struct {
    vModZoneSet hit, vehicle;
    bool hasHit;
    vModZoneSet want;
  } cases[] = {
      {{1, {4, 255, 255}}, {2, {5, 4, 255}}, true, {2, {4, 5, 255}}},
      {{2, {1, 2, 255}}, {3, {3, 4, 5}}, true, {3, {1, 2, 3}}},
      {{3, {7, 8, 9}}, {1, {1, 255, 255}}, true, {3, {7, 8, 9}}},
      {{2, {7, 255, 255}}, {0, {}}, true, {1, {6, 255, 255}}},  // holds 255: the last valid set
      {{0, {}}, {1, {3, 255, 255}}, true, {1, {6, 255, 255}}},   // a hit without zones
      {{}, {1, {3, 255, 255}}, false, {1, {6, 255, 255}}},        // no hit
  };
  for (const auto& c : cases) {
    vModZoneSet last{1, {6, 255, 255}};
    const vModZoneSet got = PlayerCamMergeZones(c.hasHit ? &c.hit : nullptr, &c.vehicle, &last);
    ASSERT_EQ(got.count, c.want.count);
    for (int32 i = 0; i < got.count; ++i) EXPECT_EQ(got.ids[i], c.want.ids[i]) << i;
    if (c.want.ids[0] != 6) {
      EXPECT_EQ(last.ids[0], c.want.ids[0]);
    }
  }
}

TEST_F(Camera, WeatherHidesUnderTheTunnelRoofAndInASub) {
  CGuiWeatherFX* snow = CMission::State().weather;  // mission 1's own snow
  ASSERT_NE(snow, nullptr);
  snow->Show(false);
  Ground(48.0f, -16.0f);
  Frames(1);
  EXPECT_TRUE(snow->IsShown());
  EXPECT_EQ(snow->camera, CMission::State().camera);
  Ground(456.0f, -410.0f);  // under the roof, 8 above the floor
  Frames(1);
  EXPECT_FALSE(snow->IsShown());
  Ground(48.0f, -16.0f);
  player_->currentMode->modal->modeId = VMODE_SUB;
  Frames(1);
  EXPECT_FALSE(snow->IsShown());
}

}  // namespace
