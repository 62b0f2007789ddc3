// System information: the processor identification, the clock measured against the
// performance counter, memory and 3D acceleration.
#include <cstring>

#include "platform/sysinfo/sysinfo.h"
#include "qVideo/qvideo.h"
#include "settings/qsysinfo.h"

namespace {

qSysInfo g_info;

// Cycles of one iteration of the timing loop, by family.
const int32 kLoopCycles[12] = {0, 0, 0, 115, 47, 43, 38, 38, 38, 38, 38, 38};

constexpr int kMaxAttempts = 20;
// A counter that stops advancing must not hang the start-up.
constexpr long kMaxPolls = 50'000'000;
// The most counts between the two counter reads around an interval's first or last cycle count
// (1 % of the 1000-count interval): more means the thread was switched out between them.
constexpr int64_t kMaxEdgeSpread = 10;

int64_t RoundDiv(int64_t num, int64_t den) { return (num + den / 2) / den; }

// Cycle counter against the performance counter; 0 when the counter is missing or stalls, or
// when no attempt ran undisturbed.
int32 MeasureWithTimeStamp(const plat::Machine& m) {
  const int64_t tenth = m.counterFrequency / 10;
  if (m.readCounter == nullptr || m.readTimeStamp == nullptr || tenth <= 0) return 0;
  uint64_t totalCycles = 0;
  uint64_t totalMicros = 0;
  int64_t estimates[kMaxAttempts];
  int measured = 0;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    const int64_t c0 = m.readCounter(m.ctx);
    int64_t c1 = c0, before1 = c0;
    uint64_t start = 0;
    long polls = 0;
    while (c1 - c0 < 50) {
      before1 = c1;
      start = m.readTimeStamp(m.ctx);
      c1 = m.readCounter(m.ctx);
      if (++polls > kMaxPolls) return 0;
    }
    int64_t c2 = c1, before2 = c1;
    uint64_t end = start;
    while (c2 - c1 < 1000) {
      before2 = c2;
      end = m.readTimeStamp(m.ctx);
      c2 = m.readCounter(m.ctx);
      if (++polls > kMaxPolls) return 0;
    }
    // A busy machine may switch the thread out between a cycle count and its counter read: the
    // interval's cycles then belong to a different time, and the attempt is not counted.
    if (c1 - before1 > kMaxEdgeSpread || c2 - before2 > kMaxEdgeSpread) continue;
    const int n = measured++;
    // Microseconds of the interval, truncated (summed) and rounded (this attempt's estimate).
    const int64_t scaled = (c2 - c1) * 100000;
    const int64_t micros = scaled / tenth;
    const int64_t microsRounded = RoundDiv(scaled, tenth);
    const uint64_t cycles = end - start;
    estimates[n] = microsRounded > 0 ? RoundDiv(static_cast<int64_t>(cycles), microsRounded) : 0;
    totalCycles += cycles;
    totalMicros += static_cast<uint64_t>(micros);
    if (n >= 2) {
      const int64_t e1 = estimates[n - 2], e2 = estimates[n - 1], e3 = estimates[n];
      const int64_t sum = e1 + e2 + e3;
      auto close = [sum](int64_t e) { return (3 * e - sum) <= 3 && (sum - 3 * e) <= 3; };
      if (close(e1) && close(e2) && close(e3)) break;
    }
  }
  if (totalMicros == 0) return 0;
  // Integer part, plus one when the first decimal (raised by one when the second is above 5)
  // is 6 or more.
  const uint64_t hundredths = totalCycles * 100 / totalMicros;
  uint64_t first = (hundredths / 10) % 10;
  if (hundredths % 10 > 5) ++first;
  return static_cast<int32>(hundredths / 100 + (first >= 6 ? 1 : 0));
}

// Processors without a cycle counter: the shortest of ten runs of the timing loop, or the
// clock the system reports where the loop cannot be run.
int32 MeasureWithLoop(const plat::Machine& m, int32 family) {
  if (family < 3) return 0;
  const int64_t tenth = m.counterFrequency / 10;
  if (m.runTimingLoop == nullptr || tenth <= 0) return static_cast<int32>(m.cpuinfoMHz);
  int64_t best = -1;
  for (int run = 0; run < 10; ++run) {
    const int64_t counts = m.runTimingLoop(m.ctx);
    if (counts > 0 && (best < 0 || counts < best)) best = counts;
  }
  if (best < 0) return 0;
  const int64_t micros = RoundDiv(best * 100000, tenth);
  if (micros <= 0) return 0;
  const int64_t cycles = static_cast<int64_t>(kLoopCycles[family > 11 ? 11 : family]) * 4000;
  return static_cast<int32>(RoundDiv(cycles, micros));
}

}  // namespace

int qSysReadInfo() {
  const plat::Machine& m = plat::SysMachine();
  std::memset(&g_info, 0, sizeof g_info);
  int32 family = 0;
  bool intel = false;
  if (m.hasCpuid) {
    std::memcpy(g_info.vendor + 0, &m.leaf0.ebx, 4);
    std::memcpy(g_info.vendor + 4, &m.leaf0.edx, 4);
    std::memcpy(g_info.vendor + 8, &m.leaf0.ecx, 4);
    family = static_cast<int32>((m.leaf1.eax >> 8) & 0xF);
    intel = std::strcmp(g_info.vendor, "GenuineIntel") == 0;
  } else {
    family = m.legacyFamily;
    intel = !m.legacyNotIntel;
  }
  g_info.family = family | (intel ? 0 : QSYS_FAMILY_NOT_INTEL);
  // Every vendor is measured: the mark in family only tells the maker.
  const bool timeStamp = m.hasCpuid && (m.leaf1.edx & 0x10) != 0;
  g_info.clockMHz = timeStamp ? MeasureWithTimeStamp(m) : MeasureWithLoop(m, family);
  if (m.hasCpuid && (m.leaf1.edx & 0x800000) != 0 && m.leaf1.eax != 0) g_info.features |= QSYS_FEATURE_MMX;
  const uint64_t kb = m.physicalMemoryBytes / 1024;
  g_info.memoryKB = kb > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32>(kb);
  if (qVidGetDriverCount() > 0) g_info.features |= QSYS_FEATURE_3D;
  const uint64_t soundKb = m.soundMemoryBytes / 1024;
  g_info.soundMemoryKB = soundKb > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32>(soundKb);
  return 0;
}

qSysInfo* qSysGetInfo(void* destination) {
  if (destination == nullptr) return &g_info;
  std::memcpy(destination, &g_info, sizeof g_info);
  return static_cast<qSysInfo*>(destination);
}

int qSysCpuIsFamily6Model3() {
  const plat::Machine& m = plat::SysMachine();
  return m.hasCpuid && (m.leaf1.eax & 0x630) == 0x630 ? 1 : 0;
}
