// plat sysinfo: the machine facts the engine's system information is built from: the
// processor's identification leaves, its cycle counter and a performance counter to time it
// against, the clock /proc/cpuinfo reports, physical memory and the sound card's memory.
//
// The engine reads one Machine record; tests inject a synthetic one (an old processor without
// CPUID, a non-Intel vendor, a counter that advances at a chosen rate) so that the rules can be
// checked on machines we do not have. The real record is detected once, on first use.
// Threads: main thread, at start-up.
#pragma once

#include <cstdint>

namespace plat {

struct CpuidRegs {
  uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

struct Machine {
  bool hasCpuid = false;
  CpuidRegs leaf0;  // highest leaf in eax, the vendor text in ebx, edx, ecx
  CpuidRegs leaf1;  // signature in eax, feature bits in edx
  // Without CPUID, the results of the classic flag tests: family code 0, 2, 3 or 4, and whether
  // the division test marks the processor as not "GenuineIntel".
  int32_t legacyFamily = 4;
  bool legacyNotIntel = false;

  // The cycle counter and the performance counter (counterFrequency counts per second; 0 means
  // there is none). Both are read through these so a test controls time.
  uint64_t (*readTimeStamp)(void* ctx) = nullptr;
  int64_t (*readCounter)(void* ctx) = nullptr;
  int64_t counterFrequency = 0;
  // Performance-counter counts of one run of the 4000-iteration timing loop used on processors
  // without a cycle counter; null where that loop cannot be run.
  int64_t (*runTimingLoop)(void* ctx) = nullptr;
  void* ctx = nullptr;

  uint32_t cpuinfoMHz = 0;  // "cpu MHz" of /proc/cpuinfo, rounded; 0 when not reported
  uint64_t physicalMemoryBytes = 0;
  uint64_t soundMemoryBytes = 0;  // memory of the sound device; 0 without one
};

// The injected machine when one is set, else the real one.
const Machine& SysMachine();
// Injects a machine (copied); null goes back to the real one.
void SysSetMachine(const Machine* machine);

}  // namespace plat
