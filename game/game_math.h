// game_math: the small numeric helpers every game module shares: the bit-trick exponential and
// square root that the game's smoothing factors and distances are computed with, and the game's
// random numbers (the program's one shared 15-bit generator).
//
// Header only, no state of its own (the generator's state is the platform's). FastExp and
// FastSqrt may be called from any thread; GameRand shares the platform generator's state.
#pragma once

#include <bit>
#include <cstdint>

#include "platform/random/random.h"
#include "qtypes.h"

// e^x by the bit pattern: the float whose bits are trunc(x * 12102200) + 0x3F800000. Close for
// small |x| (the smoothing factors e^(-k dt) of vehicles, turrets and the camera); not exact
// anywhere but at 0. The sum leaves the float range outside about -88..89 (negative floats and
// NaN, and an integer overflow), so below -87 (and for NaN) it gives 0 and above 88 the value
// at 88.
inline float FastExp(float x) {
  if (!(x >= -87.0f)) return 0.0f;
  if (x > 88.0f) x = 88.0f;
  const int32 bits = static_cast<int32>(x * 12102200.0f) + 0x3F800000;
  return std::bit_cast<float>(bits);
}

// sqrt(x) by the bit pattern: the float's bits shifted right by one (arithmetic) plus
// 0x1FC00000. 4.0 gives 2.0, 100.0 gives 10.25, 10000.0 gives 103.0625; 0 gives a tiny
// positive value (about 1.1e-19), not 0.
inline float FastSqrt(float x) {
  const int32 bits = std::bit_cast<int32>(x);
  return std::bit_cast<float>(static_cast<uint32_t>(bits >> 1) + 0x1FC00000u);
}

// The game's rand(): the next value 0..GAME_RAND_MAX of the shared generator.
enum : int32 { GAME_RAND_MAX = plat::kRandomMax };
inline int32 GameRand() { return plat::RandomNext(); }
// Seeds the shared generator (tests replay a seed).
inline void GameSeedRand(uint32_t seed) { plat::RandomSeed(seed); }
// A uniform value in 0..1: GameRand() / 32767.
inline float GameRandUnit() { return static_cast<float>(GameRand()) * (1.0f / 32767.0f); }
