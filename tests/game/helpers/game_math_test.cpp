// The bit-trick exponential and square root, and the game's random numbers.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "game/game_math.h"

namespace {

TEST(FastExp, BitPatterns) {
  struct Case {
    float x;
    uint32_t bits;
  };
  // trunc(x * 12102200) + 0x3F800000, computed by hand.
  const Case cases[] = {{0.0f, 0x3F800000u}, {-1.0f, 0x3EC755C8u}, {0.5f, 0x3FDC551Cu},
                        {-0.128f, 0x3F685CE7u}, {-87.0f, 0x00BE2700u}, {88.0f, 0x7EFA8340u}};
  for (const Case& c : cases) EXPECT_EQ(std::bit_cast<uint32_t>(FastExp(c.x)), c.bits) << c.x;
  // Close to e^x where the smoothing factors live.
  for (float x = -3.0f; x <= 0.0f; x += 0.25f) EXPECT_NEAR(FastExp(x), std::exp(x), 0.07 * std::exp(x)) << x;
}

TEST(FastExp, OutsideTheFloatRangeClamps) {
  // Below -87 the bit sum turns negative (a negative float or NaN); above about 89 it overflows.
  for (float x : {-87.01f, -100.0f, -1e30f, -std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(FastExp(x), 0.0f) << x;
  }
  for (float x : {88.5f, 89.5f, 1e30f, std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(FastExp(x), FastExp(88.0f)) << x;
    EXPECT_TRUE(std::isfinite(FastExp(x)));
  }
}

TEST(FastSqrt, BitPatterns) {
  EXPECT_EQ(FastSqrt(4.0f), 2.0f);
  EXPECT_EQ(FastSqrt(100.0f), 10.25f);
  EXPECT_EQ(FastSqrt(10000.0f), 103.0625f);
  EXPECT_EQ(FastSqrt(2.0f), 1.5f);
  EXPECT_EQ(std::bit_cast<uint32_t>(FastSqrt(0.0f)), 0x1FC00000u);
}

TEST(GameRand, SharedSeededGenerator) {
  // The classic constants: seed 1 gives 41, 18467, 6334.
  GameSeedRand(1);
  EXPECT_EQ(GameRand(), 41);
  EXPECT_EQ(GameRand(), 18467);
  EXPECT_EQ(GameRand(), 6334);
  GameSeedRand(7);
  const int32 a = GameRand();
  GameSeedRand(7);
  EXPECT_EQ(GameRand(), a);
  for (int i = 0; i < 1000; ++i) {
    const float u = GameRandUnit();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_EQ(GAME_RAND_MAX, 32767);
}

}  // namespace
