#include "settings/qsysinfo.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/sysinfo/sysinfo.h"

namespace {

// A machine whose performance counter runs at 1 MHz and advances one count per read, and whose
// cycle counter runs at `mhz` cycles per count.
struct FakeClock {
  int64_t counter = 1000;
  uint64_t mhz = 0;
  int64_t loopCounts = 0;
  // Read number jumpAt (from 1) comes jumpCounts later, as after the thread was switched out;
  // every read advances step counts.
  int64_t reads = 0, jumpAt = 0, jumpCounts = 0, step = 1;
};

int64_t ReadCounter(void* ctx) {
  auto* c = static_cast<FakeClock*>(ctx);
  if (++c->reads == c->jumpAt) c->counter += c->jumpCounts;
  const int64_t now = c->counter;
  c->counter += c->step;
  return now;
}
uint64_t ReadTsc(void* ctx) {
  const auto* c = static_cast<FakeClock*>(ctx);
  return static_cast<uint64_t>(c->counter) * c->mhz;
}
int64_t RunLoop(void* ctx) { return static_cast<FakeClock*>(ctx)->loopCounts; }

plat::CpuidRegs Vendor(const char* v) {
  plat::CpuidRegs r;
  r.eax = 1;
  std::memcpy(&r.ebx, v, 4);
  std::memcpy(&r.edx, v + 4, 4);
  std::memcpy(&r.ecx, v + 8, 4);
  return r;
}

plat::Machine CpuidMachine(const char* vendor, uint32_t eax, uint32_t edx, FakeClock* clock) {
  plat::Machine m;
  m.hasCpuid = true;
  m.leaf0 = Vendor(vendor);
  m.leaf1.eax = eax;
  m.leaf1.edx = edx;
  m.readCounter = ReadCounter;
  m.readTimeStamp = ReadTsc;
  m.runTimingLoop = RunLoop;
  m.counterFrequency = 1'000'000;
  m.ctx = clock;
  m.physicalMemoryBytes = 64ull << 20;
  return m;
}

class SysInfoTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::SysSetMachine(nullptr); }
  static qSysInfo Read(const plat::Machine& m) {
    plat::SysSetMachine(&m);
    EXPECT_EQ(qSysReadInfo(), 0);
    qSysInfo info;
    qSysGetInfo(&info);
    return info;
  }
};

TEST_F(SysInfoTest, ProcessorRulesOnSyntheticMachines) {
  struct Case {
    const char* what;
    const char* vendor;
    uint32_t eax, edx;
    uint64_t mhz;
    int32 family, clock, features;
  };
  const Case cases[] = {
      {"Intel with TSC and MMX", "GenuineIntel", 0x633, 0x800010, 233, 6, 233, QSYS_FEATURE_MMX},
      {"Intel without MMX", "GenuineIntel", 0x543, 0x10, 166, 5, 166, 0},
      // Other makers keep their mark in family and get a real clock too.
      {"other maker with TSC", "AuthenticAMD", 0xF40, 0x800010, 2400, 0x8000 | 0xF, 2400, QSYS_FEATURE_MMX},
      {"MMX bit but zero signature", "GenuineIntel", 0, 0x800010, 90, 0, 90, 0},
      // No TSC, family 4: the timing loop, 47 cycles x 4000 in 2000 us.
      {"486 timing loop", "GenuineIntel", 0x480, 0, 0, 4, 94, 0},
  };
  for (const Case& c : cases) {
    FakeClock clock;
    clock.mhz = c.mhz;
    clock.loopCounts = 2000;
    const qSysInfo info = Read(CpuidMachine(c.vendor, c.eax, c.edx, &clock));
    EXPECT_STREQ(info.vendor, c.vendor) << c.what;
    EXPECT_EQ(info.family, c.family) << c.what;
    EXPECT_EQ(info.clockMHz, c.clock) << c.what;
    EXPECT_EQ(info.features, c.features) << c.what;
    EXPECT_EQ(info.memoryKB, 65536) << c.what;
    EXPECT_EQ(info.soundMemoryKB, 0) << c.what;
  }
}

TEST_F(SysInfoTest, MachinesWithoutCpuidOrCounters) {
  FakeClock clock;
  clock.loopCounts = 1000;
  plat::Machine m = CpuidMachine("GenuineIntel", 0, 0, &clock);
  m.hasCpuid = false;
  m.legacyFamily = 3;
  m.legacyNotIntel = true;
  qSysInfo info = Read(m);
  EXPECT_STREQ(info.vendor, "");
  EXPECT_EQ(info.family, 0x8003);
  EXPECT_EQ(info.clockMHz, 460);  // 115 x 4000 / 1000 us
  m.legacyFamily = 2;
  EXPECT_EQ(Read(m).clockMHz, 0);  // too old to time
  // Where the loop cannot run, the clock the system reports stands in.
  m.legacyFamily = 4;
  m.runTimingLoop = nullptr;
  m.cpuinfoMHz = 1800;
  EXPECT_EQ(Read(m).clockMHz, 1800);
  // A TSC machine without a performance counter cannot be timed.
  plat::Machine noCounter = CpuidMachine("GenuineIntel", 0x633, 0x10, &clock);
  noCounter.counterFrequency = 0;
  EXPECT_EQ(Read(noCounter).clockMHz, 0);
}

// A pause between a cycle count and its counter read at either edge of an interval spoils that
// attempt only: the clock is that of the undisturbed ones. Reads that are always that far apart
// leave the clock unmeasured (0) instead of wrong.
TEST_F(SysInfoTest, ThreadSwitchAtAnIntervalEdgeLeavesTheClockAlone) {
  const struct {
    const char* what;
    int64_t jumpAt, jumpCounts, step;
    int32 clock;
  } cases[] = {
      {"undisturbed", 0, 0, 1, 2400},
      {"switched out before the last read", 300, 20000, 1, 2400},
      {"switched out before the first read", 20, 20000, 1, 2400},
      {"a short pause", 300, 8, 1, 2400},
      {"every pair of reads too far apart", 0, 0, 11, 0},
  };
  for (const auto& c : cases) {
    FakeClock clock;
    clock.mhz = 2400;
    clock.jumpAt = c.jumpAt;
    clock.jumpCounts = c.jumpCounts;
    clock.step = c.step;
    EXPECT_EQ(Read(CpuidMachine("AuthenticAMD", 0xF40, 0x800010, &clock)).clockMHz, c.clock) << c.what;
  }
}

TEST_F(SysInfoTest, StalledCounterGivesZeroInsteadOfHanging) {
  plat::Machine m = CpuidMachine("GenuineIntel", 0x633, 0x10, nullptr);
  m.readCounter = [](void*) -> int64_t { return 5; };
  m.readTimeStamp = [](void*) -> uint64_t { return 7; };
  EXPECT_EQ(Read(m).clockMHz, 0);
}

TEST_F(SysInfoTest, GetInfoCopiesOrReturnsTheRecord) {
  FakeClock clock;
  clock.mhz = 100;
  Read(CpuidMachine("GenuineIntel", 0x633, 0x10, &clock));
  qSysInfo* own = qSysGetInfo(nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->clockMHz, 100);
  qSysInfo copy;
  std::memset(&copy, 0xAB, sizeof copy);
  EXPECT_EQ(qSysGetInfo(&copy), &copy);
  EXPECT_EQ(std::memcmp(&copy, own, sizeof copy), 0);
}

TEST_F(SysInfoTest, Family6Model3Test) {
  const struct {
    uint32_t eax;
    int want;
  } cases[] = {{0x633, 1}, {0x630, 1}, {0x6F3, 1}, {0xE30, 1}, {0x623, 0}, {0x610, 0}, {0x430, 0}};
  for (const auto& c : cases) {
    plat::Machine m = CpuidMachine("GenuineIntel", c.eax, 0, nullptr);
    plat::SysSetMachine(&m);
    EXPECT_EQ(qSysCpuIsFamily6Model3(), c.want) << std::hex << c.eax;
  }
  plat::Machine none;
  plat::SysSetMachine(&none);
  EXPECT_EQ(qSysCpuIsFamily6Model3(), 0);
}

}  // namespace

namespace {

TEST(SysInfoRealMachineTest, ThisMachineIsMeasured) {
  plat::SysSetMachine(nullptr);
  ASSERT_EQ(qSysReadInfo(), 0);
  const qSysInfo* info = qSysGetInfo(nullptr);
  EXPECT_GT(info->memoryKB, 0);
#if defined(__x86_64__)
  EXPECT_EQ(std::strlen(info->vendor), 12u);
  // A cycle counter of some hundred MHz at least, whoever made the processor.
  EXPECT_GT(info->clockMHz, 100);
  EXPECT_LT(info->clockMHz, 100000);
#endif
}

}  // namespace
