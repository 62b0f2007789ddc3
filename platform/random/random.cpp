// plat random: one atomic state word, advanced with a compare-and-swap so that two threads
// never draw the same value.
#include "platform/random/random.h"

#include <atomic>

namespace plat {

namespace {
std::atomic<uint32_t> g_state{1};
}

void RandomSeed(uint32_t seed) { g_state.store(seed, std::memory_order_relaxed); }

int RandomNext() {
  uint32_t x = g_state.load(std::memory_order_relaxed);
  uint32_t next;
  do {
    next = x * 214013u + 2531011u;
  } while (!g_state.compare_exchange_weak(x, next, std::memory_order_relaxed));
  return static_cast<int>((next >> 16) & 0x7FFF);
}

}  // namespace plat
