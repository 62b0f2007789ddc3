// plat random: the program's one shared pseudo-random generator.
//
// The classic 15-bit linear congruential generator (x = x * 214013 + 2531011, result
// (x >> 16) & 0x7FFF), because game code scales by RandomMax 32767 and tests replay seeds.
// The state starts at 1 and is shared by every caller; callable from any thread.
#pragma once

#include <cstdint>

namespace plat {

constexpr int kRandomMax = 32767;

void RandomSeed(uint32_t seed);
// Next value in [0, kRandomMax].
int RandomNext();

}  // namespace plat
