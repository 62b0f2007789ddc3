// The heat and freeze state: results, following, holding, decaying, and the glow lights.
#include <cmath>

#include "tests/engine/qWeapon/wep_fixture.h"

namespace weptest {
namespace {

using ThermalTest = WeaponTest;

TEST_F(ThermalTest, FreezeFollowsHoldsAndThawsOnTheGameClock) {
  ASSERT_EQ(Load(Ballistics("ice { IMPACT { FREEZE { 1 2 0.5 0 0 1 } } } fire { IMPACT { HEAT { 1 2 0 1 0 0 } } }")),
            0);
  vwNode* body = Box("body", {20, 1, -20}, 1.0f);
  ThermalState s{};
  s.node = body;
  EXPECT_EQ(qWepThermalApply(Weapon("ice"), &s, 1.0f), QWEP_THERMAL_NEUTRAL) << "it has not cooled yet";
  ASSERT_NE(s.light, nullptr);
  EXPECT_EQ(s.light->parents[0], body);
  std::vector<int32> results;
  float lastHold = 0.0f;
  int32 frames = 0;
  // The frame limit ends the loop if the state never clears its flags.
  while (s.flags != 0 && frames < 1000) {
    qFrameClock.frameTime = 0.1f;
    // Both values advance together: frameTime drives the change, and holdUntil is a point on
    // gameTime.
    qFrameClock.gameTime += 0.1f;
    results.push_back(qWepThermalUpdate(&s, 1.0f));
    // Sampled only while the state is still changing, so the last value marks where the thaw
    // begins.
    if ((s.flags & QWEP_THERMAL_CHANGING) != 0) lastHold = s.holdUntil;
    ++frames;
  }
  // Ten per cent of the way a frame: frozen from the seventh frame.
  EXPECT_EQ(results[5], QWEP_THERMAL_NEUTRAL);
  EXPECT_EQ(results[6], QWEP_THERMAL_FROZEN);
  EXPECT_EQ(results.back(), QWEP_THERMAL_NEUTRAL);
  EXPECT_EQ(s.light, nullptr) << "thawed: the light went back";
  EXPECT_EQ(s.node, body);
  // After the hold it thaws by e^(-0.75 t): from -1 to 0.001 takes about 9.2 s.
  const float thawed = qFrameClock.gameTime - lastHold;
  // The tolerance of 0.2 s is two frames of this loop.
  EXPECT_NEAR(thawed, std::log(1000.0f) / 0.75f, 0.2f);

  ThermalState h{};
  h.node = body;
  qWepThermalApply(Weapon("fire"), &h, 0.5f);
  qFrameClock.frameTime = 0.1f;
  EXPECT_EQ(qWepThermalUpdate(&h, 1.0f), QWEP_THERMAL_HOT);
  // One frame of 0.1 s covers a tenth of the way to 0.5, and even this 0.05 counts as hot, while
  // freezing stayed neutral for six frames.
  EXPECT_NEAR(h.current, 0.05f, 1e-6f);
  qWepThermalClear(&h);
  EXPECT_EQ(h.flags, 0u);
  EXPECT_EQ(h.node, body);
}

TEST_F(ThermalTest, StatesWithoutAGlowLightStillWork) {
  ASSERT_EQ(Load(Ballistics("ice { IMPACT { FREEZE { 1 2 0.5 0 0 1 } } }")), 0);
  ThermalState s[QWEP_GLOW_LIGHTS + 1] = {};
  // The lights go out in the order of these calls, so the state after the last light gets none.
  for (ThermalState& t : s) qWepThermalApply(Weapon("ice"), &t, 2.0f);
  for (int32 i = 0; i < QWEP_GLOW_LIGHTS; ++i) EXPECT_NE(s[i].light, nullptr);
  EXPECT_EQ(s[QWEP_GLOW_LIGHTS].light, nullptr);
  EXPECT_EQ(s[QWEP_GLOW_LIGHTS].target, -1.0f) << "clamped";
  // A frame of a full second takes the state to frozen in a single update.
  qFrameClock.frameTime = 1.0f;
  EXPECT_EQ(qWepThermalUpdate(&s[QWEP_GLOW_LIGHTS], 1.0f), QWEP_THERMAL_FROZEN);
  // Clearing returns the light of the first state, which the last one then picks up on its next
  // apply.
  qWepThermalClear(&s[0]);
  qWepThermalApply(Weapon("ice"), &s[QWEP_GLOW_LIGHTS], 0.1f);
  EXPECT_NE(s[QWEP_GLOW_LIGHTS].light, nullptr) << "a light that came back";
}

}  // namespace
}  // namespace weptest
