// The land modes' speed rules on flat test ground, with the box-shaped test type: a reversal is
// damped and pushed backward in the same frame, the overhead view makes a basic-mode vehicle
// strafe without turning, and quicksand under one track point does nothing while two cut the
// speed limit and use the quicksand gravity.
#include <cmath>

#include "game/player_load.h"
#include "tests/game/vehicle/vehicle_fixture.h"

namespace {

class LandModes : public vehtest::VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    PlayerTuningRead(nullptr);  // the gravities and sink depths by default
    modal_.rateDamping[0] = 6.0f;
    modal_.rateDamping[1] = 1.5f;
  }
  static void Input(CVehicle* v, float throttle, float steer) {
    CVehicleState* s = v->state;
    s->throttle = s->throttleApplied = throttle;
    s->steer = s->steerApplied = steer;
  }
};

TEST_F(LandModes, AReversalIsDampedAndPushedBackInOneFrame) {
  CVehicle* v = Vehicle({64.0f, 0.0f, -64.0f}, 0.0f);
  CVehicleState* s = v->state;
  Input(v, 0.0f, 0.0f);
  v->RunDynamics();  // on the ground: its speed limits set
  s->localVelocity = Vec3{0.0f, 0.0f, -20.0f};
  s->velocity = Vec3{0.0f, 0.0f, -20.0f};
  Input(v, -1.0f, 0.0f);
  v->RunDynamics();
  EXPECT_NEAR(s->localVelocity.z, -20.0f * std::exp(-1.5f * simDt) + modal_.rates[0] * simDt, 1e-3f);
}

TEST_F(LandModes, TheOverheadViewMakesABasicVehicleStrafe) {
  CVehicleModalData basic = BoxModal(VMODE_BASIC);
  CVehicle* v = Vehicle({64.0f, 0.0f, -64.0f}, 0.3f, &basic);
  CVehicleState* s = v->state;
  s->camMode = 2;
  Input(v, 0.0f, 1.0f);
  for (int32 i = 0; i < 10; ++i) {
    v->RunDynamics();
    ASSERT_EQ(s->angles[1], 0.0f);
  }
  EXPECT_LT(s->position.x, 63.0f);  // to the left, facing north
  EXPECT_NEAR(s->position.z, -64.0f, 1e-4f);
  Input(v, 0.0f, 0.0f);
  v->RunDynamics();
  const float x = s->position.x;
  v->RunDynamics();
  EXPECT_EQ(s->position.x, x);
}

TEST_F(LandModes, QuicksandUnderOnePointDoesNothingUnderTwoItSlows) {
  // A sheet of quicksand just over the ground under the front left support point, or under both
  // front points.
  const struct {
    float x, right;
    bool slowed;
  } cases[] = {{48.0f, 48.5f, false}, {80.0f, 82.0f, true}};
  for (const auto& c : cases) {
    const float z = -64.0f;
    Quad("quicksand", {{c.x - 2.0f, 0.01f, z - 3.0f}, {c.right, 0.01f, z - 3.0f}, {c.right, 0.01f, z - 1.0f},
                       {c.x - 2.0f, 0.01f, z - 1.0f}},
         {0, 1, 0}, SURFACE_QUICKSAND);
    vwListUpdateNodes();
    CVehicle* v = Vehicle({c.x, 0.0f, z}, 0.0f);
    modal_.quicksandSlowdown = 0.5f;
    Input(v, 0.0f, 0.0f);
    for (int32 i = 0; i < 3; ++i) v->RunDynamics();
    const CVehicleState* s = v->state;
    EXPECT_FLOAT_EQ(s->maxSpeed, c.slowed ? 0.5f * modal_.rates[1] : modal_.rates[1]) << c.x;
    EXPECT_FLOAT_EQ(s->gravity, c.slowed ? PlayerTuningValues()->qsdGravity : PlayerTuningValues()->nomGravity) << c.x;
  }
}

}  // namespace
