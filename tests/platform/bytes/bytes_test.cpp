// The little-endian codec: byte order, sign, float bit patterns, and appends to both buffer kinds.
#include "platform/bytes/bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Each row drives four separate round trips. 0x00FF and 0x12345678 would show swapped bytes, which
// 0xFFFFFFFF and 0 cannot, and the minimum values set the top bit alone.
TEST(Bytes, IntegersRoundTripInLittleEndianOrderWithSign) {
  struct Case {
    uint32_t u32;
    int32_t s32;
    uint16_t u16;
    int16_t s16;
  };
  const Case cases[] = {
      {0x12345678u, -1, 0xBEEF, -1},
      {0x80000000u, std::numeric_limits<int32_t>::min(), 0x8000, std::numeric_limits<int16_t>::min()},
      {0xFFFFFFFFu, std::numeric_limits<int32_t>::max(), 0x00FF, 0x7FFF},
      {0u, -2, 0u, -256},
  };
  for (const Case& c : cases) {
    uint8_t b[4];
    plat::StoreU32LE(b, c.u32);
    EXPECT_EQ(b[0], c.u32 & 0xFF);
    EXPECT_EQ(b[3], c.u32 >> 24);
    EXPECT_EQ(plat::LoadU32LE(b), c.u32);
    plat::StoreS32LE(b, c.s32);
    EXPECT_EQ(plat::LoadS32LE(b), c.s32);
    // Reading the signed store back unsigned pins the two's complement pattern: -2 must come out
    // as 0xFFFFFFFE.
    EXPECT_EQ(plat::LoadU32LE(b), static_cast<uint32_t>(c.s32));
    plat::StoreU16LE(b, c.u16);
    EXPECT_EQ(b[0], c.u16 & 0xFF);
    EXPECT_EQ(b[1], c.u16 >> 8);
    EXPECT_EQ(plat::LoadU16LE(b), c.u16);
    plat::StoreS16LE(b, c.s16);
    EXPECT_EQ(plat::LoadS16LE(b), c.s16);
  }
  // High bytes set must not sign-extend into the unsigned loads.
  const uint8_t high[4] = {0xFF, 0xFE, 0xFD, 0xFC};
  EXPECT_EQ(plat::LoadU16LE(high), 0xFEFFu);
  EXPECT_EQ(plat::LoadU32LE(high), 0xFCFDFEFFu);
  // The same two bytes that read as 0xFEFF unsigned are 65279 - 65536 = -257 when signed.
  EXPECT_EQ(plat::LoadS16LE(high), static_cast<int16_t>(-257));
}

TEST(Bytes, FloatsTravelAsTheirExactBits) {
  const float values[] = {1.0f, -0.0f, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  // Bits are compared instead of values, because NaN is unequal to itself and -0.0f equals 0.0f.
  for (const float v : values) {
    uint8_t b[4];
    plat::StoreF32LE(b, v);
    EXPECT_EQ(plat::LoadU32LE(b), std::bit_cast<uint32_t>(v));
    EXPECT_EQ(std::bit_cast<uint32_t>(plat::LoadF32LE(b)), std::bit_cast<uint32_t>(v));
  }
  // 1.0f is 0x3F800000, stored low byte first.
  const uint8_t one[4] = {0x00, 0x00, 0x80, 0x3F};
  EXPECT_EQ(plat::LoadF32LE(one), 1.0f);
  uint8_t negZero[4];
  plat::StoreF32LE(negZero, -0.0f);
  EXPECT_EQ(negZero[3], 0x80);
  EXPECT_TRUE(std::signbit(plat::LoadF32LE(negZero)));
}

TEST(Bytes, AppendsGrowVectorsAndStringsAlike) {
  std::vector<uint8_t> v = {0xAA};
  std::string s = "x";
  // A generic lambda, so that both buffer kinds get the very same calls. The values are chosen to
  // leave 01 to 07 in rising order apart from the FE FF of -2.
  auto fill = [](auto* out) {
    plat::AppendU8(out, 0x01);
    plat::AppendU16LE(out, 0x0302);
    plat::AppendS16LE(out, -2);
    plat::AppendU32LE(out, 0x07060504u);
    plat::AppendS32LE(out, -1);
    plat::AppendF32LE(out, 1.0f);
    plat::AppendBytes(out, "ab", 2);
    // A null pointer with length zero is allowed and adds nothing: the wanted bytes end at 'b'.
    plat::AppendBytes(out, nullptr, 0);
  };
  fill(&v);
  fill(&s);
  const std::vector<uint8_t> want = {0xAA, 0x01, 0x02, 0x03, 0xFE, 0xFF, 0x04, 0x05, 0x06, 0x07,
                                     0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F, 'a',  'b'};
  EXPECT_EQ(v, want);
  // A fatal check, since the loop below indexes s up to want.size().
  ASSERT_EQ(s.size(), want.size());
  EXPECT_EQ(s[0], 'x');
  // Starts at 1 because the two buffers began with different bytes. The cast matters where char is
  // signed: 0xFE would otherwise compare as -2.
  for (size_t i = 1; i < want.size(); ++i) EXPECT_EQ(static_cast<uint8_t>(s[i]), want[i]) << i;
}

}  // namespace
