/*
 * Pins the generator to a known sequence for seed 1, checks that reseeding restarts it, and checks
 * the range of its values over a long run.
 */
#include "platform/random/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, ClassicSequenceFromSeedOne) {
  plat::RandomSeed(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
  for (const int e : expected) EXPECT_EQ(plat::RandomNext(), e);
  plat::RandomSeed(1);
  EXPECT_EQ(plat::RandomNext(), 41);  // seeding restarts the sequence
}

TEST(Random, ValuesStayInFifteenBits) {
  plat::RandomSeed(0xDEADBEEF);
  int highest = 0;
  for (int i = 0; i < 100000; ++i) {
    const int v = plat::RandomNext();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, plat::kRandomMax);
    highest = std::max(highest, v);
  }
  // Guards against a generator that keeps to the range only because its values are too small.
  EXPECT_GT(highest, 32000);
}

}  // namespace
