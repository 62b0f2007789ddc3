/*
 * These tests move a manual clock forward and check what each tick makes of the step, for real
 * time and for game time. SetUp starts the clock at 10000 ms and resets the timer, so a tick sees
 * only what the test has added. The frame clock is global, so TearDown shuts it down and brings
 * back the real clock.
 */
#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "qUtil/qutil.h"

namespace {

// Clock values come from float32 seconds of about 10, so they carry that magnitude's rounding.
constexpr float kTol = 1e-5f;

class FrameClock : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ClockUseManual(10000);
    qUtlTimerReset();
  }
  void TearDown() override {
    qUtlShutdown();
    plat::ClockUseReal();
  }
};

TEST_F(FrameClock, LongFrameIsClampedForTheGameOnly) {
  plat::ClockAdvance(500);
  qUtlTimerTick();
  EXPECT_NEAR(qFrameClock.realDelta, 0.5f, kTol);
  EXPECT_FLOAT_EQ(qFrameClock.frameTime, 0.125f);
  EXPECT_NEAR(qFrameClock.realTime, 0.5f, kTol);
  // Game time adds up the clamped frames, 0.125 + 0.1 = 0.225, while real time reaches 0.5 + 0.1 =
  // 0.6.
  EXPECT_FLOAT_EQ(qFrameClock.gameTime, 0.125f);
  EXPECT_NEAR(qFrameClock.currentTime, 10.5f, kTol);

  plat::ClockAdvance(100);
  qUtlTimerTick();
  EXPECT_NEAR(qFrameClock.frameTime, 0.1f, kTol);
  EXPECT_NEAR(qFrameClock.realTime, 0.6f, kTol);
  EXPECT_NEAR(qFrameClock.gameTime, 0.225f, kTol);
}

TEST_F(FrameClock, TimeScaleLastsOneTick) {
  qFrameClock.timeScale = 0.5f;
  plat::ClockAdvance(100);
  qUtlTimerTick();
  EXPECT_NEAR(qFrameClock.frameTime, 0.05f, kTol);
  EXPECT_FLOAT_EQ(qFrameClock.timeScale, 1.0f);
  plat::ClockAdvance(100);
  qUtlTimerTick();
  EXPECT_NEAR(qFrameClock.frameTime, 0.1f, kTol);

  // Without the clamp a long frame passes whole; the reset zeroes the totals.
  qFrameClock.clampEnabled = 0;
  plat::ClockAdvance(2000);
  qUtlTimerTick();
  EXPECT_NEAR(qFrameClock.frameTime, 2.0f, kTol);
  qUtlTimerReset();
  EXPECT_EQ(qFrameClock.gameTime, 0.0f);
  EXPECT_EQ(qFrameClock.realTime, 0.0f);
  // The reset keeps the clock reading: 10 + 0.1 + 0.1 + 2 = 12.2.
  EXPECT_NEAR(qFrameClock.lastTime, 12.2f, kTol);
  qUtlShutdown();
  EXPECT_EQ(qFrameClock.clampEnabled, 1);
}

}  // namespace
