// The real machine: CPUID and the time-stamp counter through the compiler's intrinsics, a
// 10 MHz performance counter over the monotonic clock, /proc/cpuinfo and sysinfo(2).
#include "platform/sysinfo/sysinfo.h"

#include <sys/sysinfo.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define KORVEL_X86 1
#endif

namespace plat {

namespace {

constexpr int64_t kCounterFrequency = 10'000'000;

int64_t ReadMonotonicCounter(void*) {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC_RAW, &ts);
  return static_cast<int64_t>(ts.tv_sec) * kCounterFrequency +
         ts.tv_nsec / (1'000'000'000 / kCounterFrequency);
}

#ifdef KORVEL_X86
uint64_t ReadTsc(void*) { return __rdtsc(); }
#endif

uint32_t CpuinfoMHz() {
  std::FILE* f = std::fopen("/proc/cpuinfo", "r");
  if (f == nullptr) return 0;
  char line[256];
  double mhz = 0;
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, "cpu MHz", 7) == 0) {
      const char* colon = std::strchr(line, ':');
      if (colon != nullptr) mhz = std::strtod(colon + 1, nullptr);
      break;
    }
  }
  std::fclose(f);
  return mhz > 0 && mhz < 1e6 ? static_cast<uint32_t>(std::lround(mhz)) : 0;
}

Machine DetectMachine() {
  Machine m;
#ifdef KORVEL_X86
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(0, &a, &b, &c, &d) != 0) {
    m.hasCpuid = true;
    m.leaf0 = {a, b, c, d};
    if (a >= 1 && __get_cpuid(1, &a, &b, &c, &d) != 0) m.leaf1 = {a, b, c, d};
  }
  m.readTimeStamp = ReadTsc;
#else
  // No processor identification here: the record says "a 486-class processor of another maker".
  m.legacyFamily = 4;
  m.legacyNotIntel = true;
#endif
  m.readCounter = ReadMonotonicCounter;
  m.counterFrequency = kCounterFrequency;
  m.cpuinfoMHz = CpuinfoMHz();
  struct sysinfo si {};
  if (sysinfo(&si) == 0) m.physicalMemoryBytes = static_cast<uint64_t>(si.totalram) * si.mem_unit;
  // Sound devices here have no on-board memory of their own.
  m.soundMemoryBytes = 0;
  return m;
}

std::optional<Machine> g_injected;

}  // namespace

const Machine& SysMachine() {
  if (g_injected) return *g_injected;
  static const Machine real = DetectMachine();
  return real;
}

void SysSetMachine(const Machine* machine) {
  if (machine != nullptr) {
    g_injected = *machine;
  } else {
    g_injected.reset();
  }
}

}  // namespace plat
