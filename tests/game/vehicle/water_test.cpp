// The sub, hover and amphibious bodies over a lake (water at 4 over a sea floor at 1, x 20..40,
// z -20..-40) and over the flat terrain at 0. The slope lies inside one 32-unit partition
// cell of the terrain, where the support probes find it.
#include <bit>

#include "game/player_load.h"
#include "game/vehicle_modes.h"
#include "qUtil/qutil.h"
#include "tests/game/vehicle/vehicle_fixture.h"

namespace vehtest {
namespace {

// Calls the per-mode movement methods directly on vehicles placed over the lake, a slope or flat
// ground, then reads back position, velocity and the mode they ended in. SetUp lays the lake and
// fills the shared mode data, which InMode then hangs behind each vehicle's own first record, so a
// switch to amphibious or track finds its target. The player pointer is global, so tests that set
// it clear it again before they finish.
class WaterTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    VehicleSetSoundOps(ktest::SilentVehicleSounds());
    PlayerTuningRead(nullptr);
    qFrameClock.realDelta = 0.05f;
    Quad("water", {{20, 4, -20}, {40, 4, -20}, {40, 4, -40}, {20, 4, -40}}, {0, 1, 0}, SURFACE_WATER);
    Quad("seafloor", {{20, 1, -20}, {40, 1, -20}, {40, 1, -40}, {20, 1, -40}}, {0, 1, 0}, SURFACE_SEAFLOOR);
    // The order matters: InMode takes entry 1 as the amphibious record and entry 2 as the track
    // record.
    const int32 ids[3] = {VMODE_SUB, VMODE_AMPHIB, VMODE_TRACK};
    for (int32 i = 0; i < 3; ++i) {
      modals_[i] = BoxModal(ids[i]);
      modals_[i].turns[0] = modals_[i].turns[1] = 1.0f;
      modals_[i].altControl[0] = -10.0f;
      modals_[i].altControl[1] = 5.0f;
      modals_[i].altControl[2] = -3.0f;
    }
  }
  void TearDown() override {
    VehicleModesShutdown();
    VehicleTest::TearDown();
  }
  // A vehicle in the mode (its first record), with amphibious and track records behind it.
  CVehicle* InMode(int32 mode, const Vec3& at, bool player = false) {
    // Each vehicle gets its own data for the first record, so waves set on one do not reach
    // another. The mode keeps a raw pointer, and the unique_ptr holds that address steady when the
    // vector grows.
    owned_.push_back(std::make_unique<CVehicleModalData>(BoxModal(mode)));
    CVehicleModalData* first = owned_.back().get();
    first->turns[1] = 1.0f;
    first->altControl[0] = -10.0f;
    first->altControl[1] = 5.0f;
    first->altControl[2] = -3.0f;
    CVehicle* v = Vehicle(at, 0.0f, first);
    v->AddMode()->modal = &modals_[1];
    v->AddMode()->modal = &modals_[2];
    CVehicleState* s = v->state;
    s->hasAmphib = s->hasHover = s->hasSub = 1;
    s->up = Vec3{0, 1, 0};
    s->gravity = 10.0f;
    // The player is settled both ways, so a case does not depend on how many vehicles were made
    // before it.
    if (player) {
      VehicleSetPlayer(v);
      s->driveState = DRIVE_PLAYER;
    } else if (VehiclePlayer() == v) {
      VehicleSetPlayer(nullptr);  // the second vehicle made takes the player's index
    }
    return v;
  }
  static int32 Mode(const CVehicle* v) { return v->currentMode->modal->modeId; }
  static void SetWave(CVehicleModalData* m, const float (&w)[7]) {
    // The wave words are unsigned integers holding float bit patterns. A plain assignment would
    // convert the value and turn 0.5 into 0.
    for (int32 i = 0; i < 7; ++i) m->wave[i] = std::bit_cast<uint32>(w[i]);
  }
  CVehicleModalData modals_[3];
  std::vector<std::unique_ptr<CVehicleModalData>> owned_;
};

TEST_F(WaterTest, ASubWithNoWaterAboveTakesTheSurfaceAt1000) {
  CVehicle* v = InMode(VMODE_SUB, {64, 10, -64});
  v->SubDynamics();
  EXPECT_FLOAT_EQ(v->state->camWaterHeight, 1000.0f);
  EXPECT_NEAR(v->state->position.y, 10.0f, 1e-3f) << "free between the floor and that surface";
  EXPECT_EQ(Mode(v), VMODE_SUB);
}

TEST_F(WaterTest, OnlyThePlayersSubSurfacesNearTheTop) {
  for (const bool player : {true, false}) {
    SCOPED_TRACE(player ? "player" : "AI");
    // The start is 1.5 below the surface at 4, the same for both rounds, so only being the player
    // decides whether the sub changes mode.
    CVehicle* v = InMode(VMODE_SUB, {30, 2.5f, -30}, player);
    v->SubDynamics();
    EXPECT_FLOAT_EQ(v->state->camWaterHeight, 4.0f);
    EXPECT_EQ(Mode(v), player ? VMODE_AMPHIB : VMODE_SUB);
    VehicleSetPlayer(nullptr);
    Remove(v);
  }
}

TEST_F(WaterTest, AHoverSlidesTwelveTimesFasterOnASteepSlope) {
  struct Case {
    float riseOverRun;  // the slope along x
    float factor;
  };
  // tan 60 deg: up component 0.5, steeper than 0.707; tan 20 deg: 0.94.
  for (const Case c : {Case{1.7320508f, 12.0f}, Case{0.36397f, 1.0f}}) {
    SCOPED_TRACE(c.riseOverRun);
    vwNode* slope = Quad("slope",
                         {{44, 10 - 4 * c.riseOverRun, -44}, {52, 10 + 4 * c.riseOverRun, -44},
                          {52, 10 + 4 * c.riseOverRun, -52}, {44, 10 - 4 * c.riseOverRun, -52}},
                         {-c.riseOverRun, 1, 0});
    CVehicle* v = InMode(VMODE_HOVER, {48, 12.5f, -48});
    v->HoverDynamics();
    // The x part of the unit normal, times step 0.05 and gravity 10. The steep case gives -0.866 x
    // 0.5 x 12 = -5.2, the gentle one -0.342 x 0.5 = -0.17.
    const float nx = -c.riseOverRun / std::sqrt(1.0f + c.riseOverRun * c.riseOverRun);
    EXPECT_NEAR(v->state->velocity.x, nx * 0.05f * 10.0f * c.factor, 1e-3f);
    Remove(v);
    vwNodeDeleteChild(scene_.world, slope);
  }
}

TEST_F(WaterTest, AHoverTooHighCannotClimbAndLosesItsShadow) {
  struct Case {
    float height;
    int32 shadowActive;
  };
  for (const Case c : {Case{10.0f, 0}, Case{1.5f, 1}}) {
    SCOPED_TRACE(c.height);
    CVehicle* v = InMode(VMODE_HOVER, {64, c.height, -64});
    v->state->shadowNode = Box("shadow", {0, 0, 0}, {1, 1, 1});
    v->state->localVelocity.y = 3.0f;
    v->HoverFollow();
    EXPECT_EQ((v->state->shadowNode->flags & vwNF_ACTIVE) != 0 ? 1 : 0, c.shadowActive);
    if (c.shadowActive == 0) {
      // k = exp(-0.5), about 0.607, so at height 10 the result is -0.393 x 50 = -19.7. Had the
      // climb of 3 been kept, k x 3 = 1.8 would be added to it.
      const float k = std::exp(-10.0f * 0.05f);
      EXPECT_NEAR(v->state->localVelocity.y, -(1 - k) * 5.0f * c.height, 1e-3f) << "the climb is dropped first";
    }
    Remove(v);
  }
}

TEST_F(WaterTest, AnAmphibiousVehicleOnLand) {
  CVehicle* ai = InMode(VMODE_AMPHIB, {64, 0, -64});
  ai->state->localVelocity = Vec3{1, 0, -5};
  ai->state->aiMode = 3;
  ai->AmphibDynamics();
  EXPECT_EQ(ai->state->velocity.x, 0.0f);
  EXPECT_EQ(ai->state->velocity.z, 0.0f);
  EXPECT_EQ(ai->state->aiMode, 0);
  EXPECT_FLOAT_EQ(ai->state->aiNextCheck, simNow + 8.0f);
  EXPECT_EQ(Mode(ai), VMODE_AMPHIB);

  // On the same flat ground the player's vehicle changes to its track record, where the AI's above
  // stays amphibious and is halted.
  CVehicle* player = InMode(VMODE_AMPHIB, {80, 0, -80}, true);
  player->AmphibDynamics();
  EXPECT_EQ(Mode(player), VMODE_TRACK);
  EXPECT_EQ(player->state->reachedLand, 1);
  VehicleSetPlayer(nullptr);
}

TEST_F(WaterTest, WavesRockAVehicleAtRest) {
  CVehicle* boat = InMode(VMODE_AMPHIB, {30, 4, -30});
  // Only the boat gets waves. The other vehicle, on the same water with its own data, is the
  // control that must stay level.
  SetWave(boat->currentMode->modal, {2.0f, 0.5f, 0.3f, 1.5f, 0.5f, 0.2f, 0.0f});
  CVehicle* flat = InMode(VMODE_AMPHIB, {25, 4, -25});
  for (int32 f = 0; f < 5; ++f) {
    VehicleSimSetStep(0.05f, 10.0f + 0.05f * f);
    boat->AmphibDynamics();
    flat->AmphibDynamics();
  }
  EXPECT_EQ(boat->state->reachedLand, 0);
  EXPECT_FLOAT_EQ(boat->state->position.y, 4.0f) << "rides the surface";
  // The two tilts are summed by size, so opposite signs cannot cancel out and hide the rocking.
  EXPECT_GT(std::fabs(boat->state->angles[0]) + std::fabs(boat->state->angles[2]), 0.01f);
  EXPECT_EQ(flat->state->angles[0], 0.0f);
  EXPECT_EQ(flat->state->angles[2], 0.0f);
}

}  // namespace
}  // namespace vehtest
