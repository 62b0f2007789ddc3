// plat clock over std::chrono::steady_clock.
#include "platform/clock/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace plat {

namespace {

using Steady = std::chrono::steady_clock;

int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Steady::now().time_since_epoch()).count();
}

// Start of the real clock in steady microseconds; set on first use, even during static start-up.
std::atomic<int64_t>& StartMicros() {
  // A function-local static is initialised once, even with several threads or when another static
  // initialiser calls first.
  static std::atomic<int64_t> start{SteadyMicros()};
  return start;
}
std::atomic<bool> g_manual{false};
std::atomic<uint64_t> g_manualMicros{0};
std::atomic<SleepObserver> g_sleepObserver{nullptr};

}  // namespace

uint64_t ClockMicroseconds() {
  // The acquire pairs with the release in ClockUseManual: a thread that sees the manual flag also
  // sees its start value.
  if (g_manual.load(std::memory_order_acquire)) return g_manualMicros.load(std::memory_order_relaxed);
  const int64_t d = SteadyMicros() - StartMicros().load(std::memory_order_relaxed);
  // On first use the start may be sampled after the current time, which would make the difference
  // negative.
  return d > 0 ? static_cast<uint64_t>(d) : 0;
}

// Divided in 64 bits before narrowing, so the wrap comes at 2^32 milliseconds and not at 2^32
// microseconds.
uint32_t ClockMilliseconds() { return static_cast<uint32_t>(ClockMicroseconds() / 1000); }

void Sleep(uint32_t ms) {
  // Runs before time moves, so an observer that reads a manual clock sees the time before the
  // sleep.
  if (SleepObserver obs = g_sleepObserver.load()) obs(ms);
  if (g_manual.load(std::memory_order_acquire)) {
    g_manualMicros.fetch_add(uint64_t(ms) * 1000);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void ClockUseManual(uint32_t startMs) {
  g_manualMicros.store(uint64_t(startMs) * 1000);
  g_manual.store(true, std::memory_order_release);
}

void ClockAdvance(uint32_t ms) { g_manualMicros.fetch_add(uint64_t(ms) * 1000); }

void ClockSet(uint32_t ms) { g_manualMicros.store(uint64_t(ms) * 1000); }

void ClockUseReal() {
  // The start is reset before the flag is cleared, so that readers leaving the manual clock count
  // from the new start.
  StartMicros().store(SteadyMicros());
  g_manual.store(false, std::memory_order_release);
}

bool ClockIsManual() { return g_manual.load(std::memory_order_acquire); }

void SleepSetObserver(SleepObserver observer) { g_sleepObserver.store(observer); }

}  // namespace plat
