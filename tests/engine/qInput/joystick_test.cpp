// The joystick: axes applied by count, ranges refused and read back, dead zones, hats, button
// states across polls and flushes, enable counts, lost acquisition and force-feedback effects.

#include <string>
#include <vector>

#include "input_fixture.h"

namespace {

using namespace qintest;

using Joystick = plat::InputScript::Joystick;

// Runs the fixture's module with a scripted joystick. Tests that need one call Attach first; the
// fixture's TearDown then stops input again.
class JoystickTest : public InputTest {
 protected:
  // The joystick goes into the script before Start because input looks for its devices when it
  // starts. The enable count is 1 afterwards, which the counting test builds on.
  void Attach(const Joystick& j = Joystick{}) {
    script.AttachJoystick(j);
    Start();
    ASSERT_EQ(qInJoyIsAvailable(), 1);
    ASSERT_EQ(qInJoyEnable(), 1);
  }
  // Gives every axis the same range and dead zone. Scale and centre start at zero, so other values
  // found later were written by qInJoySetAxes.
  static qInJoyAxes Axes(int32 min, int32 max, int32 deadZone) {
    qInJoyAxes a{};
    for (qInJoyAxis& x : a.axis) x = qInJoyAxis{min, max, 0.0f, 0.0f, deadZone};
    return a;
  }
};

TEST_F(JoystickTest, TheDefaultRecordIsAppliedAtCreation) {
  Attach();
  const qInJoyAxes* a = qInJoyGetAxes();
  // Dead zones count in ten-thousandths, so 1000 is 10 % and 2500 is 25 %.
  const int32 deadZones[] = {1000, 1000, 0, 2500};
  for (int i = 0; i < QIN_JOY_AXES; ++i) {
    EXPECT_EQ(a->axis[i].min, -1000);
    EXPECT_EQ(a->axis[i].max, 1000);
    // Scale is 2 / (max - min), here 2 / 2000 = 0.001, and centre is the middle of the range.
    EXPECT_FLOAT_EQ(a->axis[i].scale, 0.001f);
    EXPECT_EQ(a->axis[i].centre, 0.0f);
    EXPECT_EQ(a->axis[i].deadZone, deadZones[i]);
  }
  // The ends of the raw range, -32768 and 32767, must land exactly on min and max despite the dead
  // zones.
  script.JoyAxis(0, plat::kInAxisRz, 32767).JoyAxis(0, plat::kInAxisX, -32768);
  ASSERT_NE(qInJoyPoll(0), nullptr);
  EXPECT_EQ(qInJoyGetState()->lRz, 1000);
  EXPECT_EQ(qInJoyGetState()->lX, -1000);
}

TEST_F(JoystickTest, ATwoAxisJoystickReadsNoZOrRzAndAppliesOnlyXAndY) {
  Attach(Joystick{.axes = 2});
  EXPECT_EQ(qInJoyGetAxisCount(), 2);
  qInJoyAxes record = Axes(-500, 500, 0);
  record.axis[QIN_JOY_AXIS_Z].scale = 7.0f;  // not applied: left as given
  EXPECT_EQ(qInJoySetAxes(&record), 1);
  EXPECT_FLOAT_EQ(record.axis[QIN_JOY_AXIS_X].scale, 0.002f);
  EXPECT_EQ(record.axis[QIN_JOY_AXIS_Z].scale, 7.0f);
  EXPECT_EQ(qInJoyGetAxes()->axis[QIN_JOY_AXIS_Z].scale, 7.0f);
  // Z and Rz are pushed well off rest, so a zero below means they were not read. Y at its raw end
  // gives the new maximum, 500.
  script.JoyAxis(0, plat::kInAxisZ, 20000).JoyAxis(0, plat::kInAxisRz, 20000).JoyAxis(0, plat::kInAxisY, 32767);
  const qInJoyState* s = qInJoyPoll(0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->lZ, 0);
  EXPECT_EQ(s->lRz, 0);
  EXPECT_EQ(s->lY, 500);
}

TEST_F(JoystickTest, ARefusedRangeIsReadBackAndScaleAndCentreFollowIt) {
  Attach(Joystick{.refusesRange = true});
  qInJoyAxes record = Axes(-1000, 1000, 0);
  EXPECT_EQ(qInJoySetAxes(&record), 1);  // only dead zones decide the result
  // The device keeps its own range of 0 to 65535, and the caller's record is rewritten to match:
  // scale 2 / 65535, centre 65535 / 2 = 32767.5.
  for (const qInJoyAxis& a : record.axis) {
    EXPECT_EQ(a.min, 0);
    EXPECT_EQ(a.max, 65535);
    EXPECT_FLOAT_EQ(a.scale, 2.0f / 65535.0f);
    EXPECT_FLOAT_EQ(a.centre, 32767.5f);
  }
  script.JoyAxis(0, plat::kInAxisX, 32767);
  EXPECT_EQ(qInJoyPoll(0)->lX, 65535);

  // 20000 would be 200 % of the travel, so the dead zone is refused and the result turns to 0.
  qInJoyAxes badDeadZone = Axes(-1000, 1000, 20000);
  EXPECT_EQ(qInJoySetAxes(&badDeadZone), 0);
}

TEST_F(JoystickTest, InsideTheDeadZoneIsTheCentreAndOutsideIsStretchedOverTheHalfRange) {
  Attach();
  qInJoyAxes record = Axes(-1000, 1000, 1000);  // 10 %
  record.axis[QIN_JOY_AXIS_Y] = qInJoyAxis{-10000, 10000, 0, 0, 3000};
  ASSERT_EQ(qInJoySetAxes(&record), 1);
  // X ignores 10 % of the travel (about 3277 raw) and Y 30 % (about 9830). Raw 16384 on X gives
  // (16384 - 3277) / (32768 - 3277) = 0.444, so 444 of 1000; on Y it gives 6554 / 22938 = 0.2857,
  // so 2857 of 10000.
  const struct {
    int32 raw, x, y;
  } cases[] = {
      {0, 0, 0},          {-1, 0, 0},        {3000, 0, 0},         {3270, 0, 0},  // inside both
      {16384, 444, 2857}, {-16384, -444, -2857}, {32767, 1000, 10000}, {-32768, -1000, -10000},
  };
  for (const auto& c : cases) {
    script.JoyAxis(0, plat::kInAxisX, c.raw).JoyAxis(0, plat::kInAxisY, c.raw);
    const qInJoyState* s = qInJoyPoll(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->lX, c.x) << c.raw;
    EXPECT_EQ(s->lY, c.y) << c.raw;
  }
}

TEST_F(JoystickTest, HatsGiveHundredthsOfADegreeAndFlushCentresThem) {
  Attach(Joystick{.hats = 2});
  script.JoyHat(0, 0, 9000).JoyHat(0, 1, 31500);
  const qInJoyState* s = qInJoyPoll(0);
  EXPECT_EQ(s->rgdwPOV[0], 9000u);
  EXPECT_EQ(s->rgdwPOV[1], 31500u);
  // A hat the joystick lacks reads as centred, not as 0, which would be a direction.
  EXPECT_EQ(s->rgdwPOV[2], plat::kInPovCentred);
  qInJoyFlush();
  // No poll comes between: the flush itself resets the stored state, although the scripted hat
  // still points to 9000.
  EXPECT_EQ(qInJoyGetState()->rgdwPOV[0], plat::kInPovCentred);
}

TEST_F(JoystickTest, AButtonHeldThroughAFlushReadsPressedAgain) {
  Attach(Joystick{.buttons = 12});
  // Buttons count from 1. The state is 1 when newly pressed, 2 while held, 4 for the one poll
  // after release, then 0.
  script.JoyButton(0, 1, true);
  qInPoll(0);
  EXPECT_EQ(qInJoyButtonState(1), 1);
  qInPoll(0);
  EXPECT_EQ(qInJoyButtonState(1), 2);
  qInJoyFlush();
  qInPoll(0);
  EXPECT_EQ(qInJoyButtonState(1), 1);
  script.JoyButton(0, 1, false);
  qInPoll(0);
  EXPECT_EQ(qInJoyButtonState(1), 4);
  qInPoll(0);
  EXPECT_EQ(qInJoyButtonState(1), 0);
  // Buttons past 10 have no state; button 11 is still in the raw state.
  script.JoyButton(0, 11, true);
  qInPoll(0);
  EXPECT_EQ(qInJoyButtonState(11), 0);
  // The raw array counts from 0, so button 11 is entry 10.
  EXPECT_EQ(qInJoyGetState()->rgbButtons[10], plat::kInKeyDown);
  EXPECT_EQ(qInJoyButtonState(0), 0);
}

TEST_F(JoystickTest, WaitingForAButtonReportsItsPress) {
  Attach();
  // The call polls by itself and returns at once, with 0 when no button is down.
  EXPECT_EQ(qInJoyWaitButton(), 0);
  script.JoyButton(0, 3, true);
  EXPECT_EQ(qInJoyWaitButton(), 3);
  EXPECT_EQ(qInJoyWaitButton(), 3);  // the flush made it new again
}

TEST_F(JoystickTest, EnableCountsAndPollingOnlyWhileEnabled) {
  Attach();
  EXPECT_EQ(qInJoyEnable(), 2);
  EXPECT_EQ(qInJoyDisable(), 1);
  EXPECT_EQ(qInJoyDisable(), 0);
  // The count stops at 0, so an extra disable cannot swallow a later enable.
  EXPECT_EQ(qInJoyDisable(), 0);
  EXPECT_EQ(qInJoyGetEnableCount(), 0);
  script.JoyButton(0, 2, true);
  qInPoll(0);  // disabled: not read
  EXPECT_EQ(qInJoyButtonState(2), 0);
  // The first enable flushes: a button already held reads pressed at the next poll.
  EXPECT_EQ(qInJoyEnable(), 1);
  qInPoll(0);
  EXPECT_EQ(qInJoyButtonState(2), 1);
}

// Uses the plain fixture because Attach asserts that a joystick is available.
TEST_F(InputTest, WithoutAJoystickEnablingDoesNothingAndReadsAreNull) {
  Start();
  EXPECT_EQ(qInJoyIsAvailable(), 0);
  EXPECT_EQ(qInJoyEnable(), 0);
  EXPECT_EQ(qInJoyPoll(1), nullptr);
  EXPECT_EQ(qInJoyWaitButton(), 0);
  EXPECT_EQ(qInJoyHasForceFeedback(), 0);
  const qInEffectDesc desc{100000, 5000, 0, 10000};
  EXPECT_EQ(qInJoyCreateEffect(&desc), nullptr);
}

TEST_F(JoystickTest, ALostJoystickReadsNullOnceAndIsAcquiredAgain) {
  Attach();
  script.JoyButton(0, 1, true).Lose(0, plat::InDevice::kJoystick);
  // The failed poll returns null but leads to the device being acquired again. The button is still
  // down by then, so the next poll reads it as newly pressed.
  EXPECT_EQ(qInJoyPoll(0), nullptr);
  EXPECT_NE(qInJoyPoll(0), nullptr);
  EXPECT_EQ(qInJoyButtonState(1), 1);
}

TEST_F(JoystickTest, EffectsNeedForceFeedbackAndDoNothingOnceTheJoystickIsGone) {
  Attach();
  EXPECT_EQ(qInJoyHasForceFeedback(), 0);
  const qInEffectDesc kick{100000, 2500, 0, 10000};
  EXPECT_EQ(qInJoyCreateEffect(&kick), nullptr);  // a joystick that only rumbles, at most
  // Input has to stop and start again to pick up the joystick with force feedback.
  qInShutdown();

  script.AttachJoystick(Joystick{.forceFeedback = true});
  Start();
  EXPECT_EQ(qInJoyHasForceFeedback(), QIN_JOY_FORCE_FEEDBACK);
  qInEffect* jolt = qInJoyCreateEffect(&kick);
  // The fields are duration, gain, direction and magnitude. This effect runs without end and
  // starts at gain 0, pointing to 270 degrees.
  const qInEffectDesc steer{QIN_EFFECT_INFINITE, 0, 27000, 10000};
  qInEffect* push = qInJoyCreateEffect(&steer);
  ASSERT_NE(jolt, nullptr);
  ASSERT_NE(push, nullptr);
  EXPECT_EQ(qInEffectStart(push, 1), 0);
  EXPECT_EQ(qInEffectStop(jolt), 0);
  EXPECT_EQ(qInEffectSetGain(jolt, 5000), 0);
  EXPECT_EQ(qInEffectStart(jolt, 1), 0);
  EXPECT_EQ(qInEffectSetGainAndDirection(push, 7500, 9000), 0);
  qInEffectRelease(jolt);
  // Releasing the joystick cuts off the effects that still exist, but their handles stay valid:
  // starting one fails with a negative result, and the caller still has to release it.
  qInJoyRelease();
  EXPECT_LT(qInEffectStart(push, 1), 0);  // detached
  qInEffectRelease(push);
  qInEffectRelease(nullptr);
  EXPECT_LT(qInEffectStart(nullptr, 1), 0);
  // Effects are numbered in order of creation. The combined call sets direction before gain, and
  // nothing follows "release 1" because the detached effect no longer reaches the device.
  const std::vector<std::string> expected = {
      "create 1 dur=100000 gain=2500 dir=0 mag=10000",
      "create 2 dur=inf gain=0 dir=27000 mag=10000",
      "start 2 x1",
      "stop 1",
      "gain 1 5000",
      "start 1 x1",
      "dir 2 9000",
      "gain 2 7500",
      "release 1",
  };
  EXPECT_EQ(script.effectLog(), expected);
}

}  // namespace
