/*
 * Checks that the machine description comes from the real hardware by default, and that a test can
 * put its own in place and take it out again.
 */
#include "platform/sysinfo/sysinfo.h"

#include <gtest/gtest.h>

namespace {

TEST(SysinfoTest, RealMachineHasCountersAndMemory) {
  const plat::Machine& m = plat::SysMachine();
  EXPECT_GT(m.physicalMemoryBytes, 0u);
  ASSERT_NE(m.readCounter, nullptr);
  ASSERT_GT(m.counterFrequency, 0);
  const int64_t a = m.readCounter(m.ctx);
  // Equality is allowed because two quick reads may fall on the same tick.
  EXPECT_LE(a, m.readCounter(m.ctx));
#if defined(__x86_64__)
  EXPECT_TRUE(m.hasCpuid);
  EXPECT_GE(m.leaf0.eax, 1u);
  EXPECT_NE(m.readTimeStamp, nullptr);
#endif
}

TEST(SysinfoTest, InjectedMachineReplacesTheRealOneUntilCleared) {
  plat::Machine fake;
  fake.physicalMemoryBytes = 12345;
  plat::SysSetMachine(&fake);
  EXPECT_EQ(plat::SysMachine().physicalMemoryBytes, 12345u);
  // Cleared while fake is still alive, since the call above was given only its address.
  plat::SysSetMachine(nullptr);
  EXPECT_NE(plat::SysMachine().physicalMemoryBytes, 12345u);
}

}  // namespace
