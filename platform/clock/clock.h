// plat clock: the program's time source and its sleep, both injectable.
//
// Time is counted from the moment the clock first runs (or from the last switch to the manual
// clock), so millisecond counts stay small and exact in float arithmetic. A manual clock lets
// tests set and advance time; with it, Sleep advances the clock instead of waiting.
// Callable from any thread (atomics only).
#pragma once

#include <cstdint>

namespace plat {

// Milliseconds since the clock started; wraps after 49.7 days like the system tick count.
uint32_t ClockMilliseconds();
// Microseconds since the clock started, for fine measurements.
uint64_t ClockMicroseconds();

// Suspends the calling thread (or advances the manual clock) by ms milliseconds.
void Sleep(uint32_t ms);

// Switches to a manual clock that reads startMs until advanced. Tests only.
void ClockUseManual(uint32_t startMs = 0);
void ClockAdvance(uint32_t ms);
void ClockSet(uint32_t ms);
// Back to the steady system clock, restarted at 0.
void ClockUseReal();
bool ClockIsManual();

// Called by every Sleep, real or manual, with its argument (null to remove).
using SleepObserver = void (*)(uint32_t ms);
void SleepSetObserver(SleepObserver observer);

}  // namespace plat
