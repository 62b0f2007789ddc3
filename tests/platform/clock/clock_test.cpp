/*
 * Drives the clock by hand and then in real time, checking that readings and sleeps agree.
 */
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

namespace {

uint32_t g_slept = 0;
void RecordSleep(uint32_t ms) { g_slept += ms; }

TEST(Clock, ManualClockAndSleepThatAdvancesIt) {
  plat::ClockUseManual(1000);
  plat::SleepSetObserver(RecordSleep);
  EXPECT_EQ(plat::ClockMilliseconds(), 1000u);
  plat::ClockAdvance(250);
  EXPECT_EQ(plat::ClockMilliseconds(), 1250u);
  EXPECT_EQ(plat::ClockMicroseconds(), 1250000u);
  plat::Sleep(100);  // returns at once, the clock moves
  EXPECT_EQ(plat::ClockMilliseconds(), 1350u);
  EXPECT_EQ(g_slept, 100u);
  plat::ClockSet(5);
  EXPECT_EQ(plat::ClockMilliseconds(), 5u);
  // Removed before the real sleep below, which is not meant to be counted.
  plat::SleepSetObserver(nullptr);

  plat::ClockUseReal();
  EXPECT_FALSE(plat::ClockIsManual());
  const uint32_t before = plat::ClockMilliseconds();
  EXPECT_LT(before, 1000u);  // restarted at 0
  plat::Sleep(20);
  // One millisecond of slack, and no upper limit, since a busy machine may sleep longer.
  EXPECT_GE(plat::ClockMilliseconds() - before, 19u);
}

}  // namespace
