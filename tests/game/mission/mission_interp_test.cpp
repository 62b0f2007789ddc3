// The game's interpreter: its own keyword is hidden from the engine's dispatcher, and a keyword
// nothing knows passes in silence.
#include <gtest/gtest.h>

#include "qInterp/qinterp.h"
#include "qWeapon/qweapon.h"
#include "tests/game/mission/mission_fixture.h"

namespace {

class MissionInterpreter : public ktest::MissionTest {};

TEST_F(MissionInterpreter, TetherAltitudeKeywordAndUnknownKeywords) {
  CQInterpreter& in = CMission::Interpreter();
  ::testing::internal::CaptureStdout();
  in.ProcessLine("WeaponSetMaxTetherAltitude 55.5\n");
  in.ProcessLine("NoSuchKeyword 1 2\n");
  in.ProcessLine("Wobble 3\n");  // a W keyword that is not the game's
  in.ProcessLine("Echo behind_the_hook\n");  // the engine's keywords still run after it
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(qWepGetMaxTetherAltitude(), 55.5f);
  EXPECT_EQ(printed.find("BadCommand"), std::string::npos) << printed;
  EXPECT_NE(printed.find("behind_the_hook"), std::string::npos) << printed;
  // Only the exact keyword: a longer one is not it.
  in.ProcessLine("WeaponSetMaxTetherAltitudeX 9\n");
  EXPECT_EQ(qWepGetMaxTetherAltitude(), 55.5f);
}

}  // namespace
