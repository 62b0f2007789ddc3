// Span fillers in both pixel formats: wrap and store order, colour keys, alpha thresholds, the
// exact and the paired blends, fog, flat spans; and the fog ramps they read.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/qRender/raster_env.h"

namespace {

constexpr u32 kFix = 1u << 20;  // one texel in 12.20

struct Channels {
  int r, g, b;
};
Channels Split(u16 p, bool is565) {
  return is565 ? Channels{p >> 11, (p >> 5) & 63, p & 31} : Channels{(p >> 10) & 31, (p >> 5) & 31, p & 31};
}
u16 Join(Channels c, bool is565) {
  return static_cast<u16>(is565 ? (c.r << 11) | (c.g << 5) | c.b : (c.r << 10) | (c.g << 5) | c.b);
}
// The per-channel rules written out plainly.
u16 ExactBlend(u16 c, u16 t, int a, bool is565) {
  const Channels x = Split(c, is565), y = Split(t, is565);
  auto mix = [a](int cc, int tt) { return cc + static_cast<int>(std::floor((tt - cc) * a / 256.0)); };
  return Join({mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b)}, is565);
}
u16 PairBlend(u16 c, u16 t, int w, bool is565) {
  const Channels x = Split(c, is565), y = Split(t, is565);
  auto mix = [w](int cc, int tt) { return (tt * w + cc * (31 - w)) / 32; };
  return Join({mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b)}, is565);
}

class FillerTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    is565 = GetParam();
    env.Start(is565, 64, 4);
    qRndrSpanParams = {};
    qRndrSpanParams.dest = env.frame.data();
  }
  void TearDown() override { env.Stop(); }
  // A one-row texture of the given width; vShift and masks as prepared textures have them.
  void Texture16(std::vector<u16> texels, int width) {
    tex16 = std::move(texels);
    qRndrSpanParams.texels = tex16.data();
    SetWidth(width, static_cast<int>(tex16.size()) / width);
  }
  void Texture8(std::vector<u8> texels, int width, std::vector<u16> pal) {
    tex8 = std::move(texels);
    palette = std::move(pal);
    palette.resize(256, 0);
    qRndrSpanParams.texels = tex8.data();
    qRndrSpanParams.palette = palette.data();
    SetWidth(width, static_cast<int>(tex8.size()) / width);
  }
  void SetWidth(int width, int height) {
    int log2 = 0;
    while ((1 << log2) < width) ++log2;
    int log2h = 0;
    while ((1 << log2h) < height) ++log2h;
    vShift = 20 - log2;
    qRndrSpanParams.vShift = vShift;
    qRndrSpanParams.uMask = static_cast<u32>(width - 1);
    qRndrSpanParams.vMask = ((1u << log2h) << 20) - (1u << 20);
  }
  std::vector<u16> Row(int n) { return std::vector<u16>(env.frame.begin(), env.frame.begin() + n); }
  void Fill(u16 value) { std::fill(env.frame.begin(), env.frame.end(), value); }

  bool is565 = true;
  int vShift = 0;
  rtest::RasterEnv env;
  std::vector<u16> tex16, palette;
  std::vector<u8> tex8, alpha;
};

TEST_P(FillerTest, BackwardFillersStoreTheFirstSampleLastAndWrap) {
  std::vector<u16> texels(1024);
  for (int i = 0; i < 1024; ++i) texels[i] = static_cast<u16>(i + 1);
  Texture16(texels, 1024);
  qRndrSpanParams.du = static_cast<int32>(kFix);
  qRndrTexSpan16(static_cast<int32>(1023 * kFix + kFix / 2), 0, 3, 10);
  // Samples 1023, 0, 1 go to pixels 2, 1, 0.
  EXPECT_EQ(Row(4), (std::vector<u16>{2, 1, 1024, 0}));

  // Shifts outside 10..17 (widths 1024..8) draw nothing.
  Fill(0);
  qRndrTexSpan16(0, 0, 3, 9);
  qRndrTexSpan16(0, 0, 3, 18);
  qRndrKeyedSpan8(0, 0, 3, 18);
  EXPECT_EQ(Row(3), (std::vector<u16>{0, 0, 0}));

  // Keyed: texel 0 leaves its pixel; palette index 0 likewise.
  Fill(0x7777);
  Texture16({5, 0, 7, 9, 9, 9, 9, 9}, 8);
  qRndrKeyedSpan16(0, 0, 3, 17);
  EXPECT_EQ(Row(3), (std::vector<u16>{7, 0x7777, 5}));
  Texture8({2, 0, 1, 0, 0, 0, 0, 0}, 8, {0, 0x1111, 0x2222});
  Fill(0x7777);
  qRndrKeyedSpan8(0, 0, 3, 17);
  EXPECT_EQ(Row(3), (std::vector<u16>{0x1111, 0x7777, 0x2222}));
  qRndrTexSpan8(0, 0, 2, 17);
  EXPECT_EQ(Row(2), (std::vector<u16>{0, 0x2222}));

  // Rows wrap through vMask: an 8 x 2 texture stepped one row per pixel.
  Texture16({1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2}, 8);
  qRndrSpanParams.du = 0;
  qRndrSpanParams.dv = static_cast<int32>(kFix);
  qRndrTexSpan16(0, 0, 3, 17);
  EXPECT_EQ(Row(3), (std::vector<u16>{1, 2, 1}));
}

TEST_P(FillerTest, LitSpanPicksTheLevelPerPixel) {
  std::vector<u16> table(32 * 256);
  for (int level = 0; level < 32; ++level) table[level * 256 + 3] = static_cast<u16>(100 + level);
  Texture8({3, 3, 3, 3, 3, 3, 3, 3}, 8, {});
  qRndrSpanParams.palette = table.data();
  qRndrSpanParams.shade = 31 << 19;  // the first sample, stored at the last pixel
  qRndrSpanParams.shadeStep = -(10 << 19);
  qRndrLitSpan8(0, 0, 3, 17);
  EXPECT_EQ(Row(3), (std::vector<u16>{111, 121, 131}));
}

TEST_P(FillerTest, GlobalAlphaThresholdsAndExactBlend) {
  const u16 dst = is565 ? 0x1234 : 0x1234 & 0x7FFF;
  const u16 tex = is565 ? 0xF00F : 0x780F;
  Texture16(std::vector<u16>(8, tex), 8);
  auto texAlpha = is565 ? qRndrTexSpanAlpha16_565 : qRndrTexSpanAlpha16_555;
  auto flatAlpha = is565 ? qRndrFlatSpanAlpha565 : qRndrFlatSpanAlpha555;
  const int skip = is565 ? 3 : 7;
  struct Case {
    int alpha;
    u16 expected;
  };
  const Case cases[] = {{skip, dst},
                        {skip + 1, ExactBlend(dst, tex, skip + 1, is565)},
                        {5, is565 ? ExactBlend(dst, tex, 5, true) : dst},
                        {128, ExactBlend(dst, tex, 128, is565)},
                        {251, ExactBlend(dst, tex, 251, is565)},
                        {252, tex}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    Fill(dst);
    qRndrSpanParams.alpha = c.alpha;
    texAlpha(0, 0, 2, vShift);
    EXPECT_EQ(Row(2), (std::vector<u16>{c.expected, c.expected}));
    Fill(dst);
    flatAlpha(tex, c.alpha, 2);
    EXPECT_EQ(Row(2), (std::vector<u16>{c.expected, c.expected}));
  }
  // Palette texels blend the same way; forward order: the first sample goes to the first pixel.
  Texture8({1, 2, 1, 2, 1, 2, 1, 2}, 8, {0, tex, 0});
  qRndrSpanParams.du = static_cast<int32>(kFix);
  qRndrSpanParams.alpha = 128;
  Fill(dst);
  (is565 ? qRndrTexSpanAlpha8_565 : qRndrTexSpanAlpha8_555)(0, 0, 2, vShift);
  EXPECT_EQ(Row(2), (std::vector<u16>{ExactBlend(dst, tex, 128, is565), ExactBlend(dst, 0, 128, is565)}));
}

TEST_P(FillerTest, KeyedTranslucentFillersSkipKeyAndBlendExactly) {
  const u16 dst = 0x0C63;
  const u16 col = is565 ? 0xFFFF : 0x7FFF;
  Texture8({1, 0, 1, 1, 1, 1, 1, 1}, 8, {0, col});
  qRndrSpanParams.du = static_cast<int32>(kFix);
  auto keyed8 = is565 ? qRndrKeyedSpanAlpha8_565 : qRndrKeyedSpanAlpha8_555;
  for (int a : {3, 4, 128, 252}) {
    SCOPED_TRACE(a);
    Fill(dst);
    qRndrSpanParams.alpha = a;
    keyed8(0, 0, 3, vShift);
    const u16 e = a <= 3 ? dst : (a >= 252 ? col : ExactBlend(dst, col, a, is565));
    EXPECT_EQ(Row(3), (std::vector<u16>{e, dst, e}));
  }
  // The one 16-bit filler follows the display format.
  Texture16({col, 0, col, col, col, col, col, col}, 8);
  Fill(dst);
  qRndrSpanParams.alpha = 100;
  qRndrKeyedSpanAlpha16(0, 0, 3, vShift);
  const u16 e = ExactBlend(dst, col, 100, is565);
  EXPECT_EQ(Row(3), (std::vector<u16>{e, dst, e}));
}

TEST_P(FillerTest, AlphaMapFillersSingleThenPairs) {
  const u16 white = is565 ? 0xFFFF : 0x7FFF;
  auto alphaMap16 = is565 ? qRndrAlphaMapSpan16_565 : qRndrAlphaMapSpan16_555;
  // Equal texel and destination at alpha 128: the exact single pixel keeps the colour, the pair
  // comes out one step darker (weights 16 and 15 of 32).
  Texture16(std::vector<u16>(8, white), 8);
  alpha.assign(8, 128);
  qRndrSpanParams.alphaMap = alpha.data();
  Fill(white);
  alphaMap16(0, 0, 3, vShift);
  const u16 darker = is565 ? Join({30, 61, 30}, true) : Join({30, 30, 30}, false);
  EXPECT_EQ(Row(3), (std::vector<u16>{white, darker, darker}));

  // Count 3: pixel 0 alone with its own texel and alpha, pixels 1 and 2 share pixel 1's sample.
  const u16 dst = 0x0842;
  Texture16({0x001F, 0x7C00, 0x03E0, 0x7C00, 0, 0, 0, 0}, 8);
  alpha = {200, 100, 255, 3, 0, 0, 0, 0};
  qRndrSpanParams.alphaMap = alpha.data();
  qRndrSpanParams.du = static_cast<int32>(kFix);
  Fill(dst);
  alphaMap16(0, 0, 3, vShift);
  const u16 pair = PairBlend(dst, 0x7C00, 100 >> 3, is565);
  EXPECT_EQ(Row(3), (std::vector<u16>{ExactBlend(dst, 0x001F, 200, is565), pair, pair}));
  // Even count: pairs from the first pixel; alpha < 8 keeps both, >= 248 writes both.
  Fill(dst);
  qRndrSpanParams.alphaMap = alpha.data();
  alpha = {7, 0, 248, 0, 0, 0, 0, 0};
  alphaMap16(0, 0, 4, vShift);
  EXPECT_EQ(Row(4), (std::vector<u16>{dst, dst, 0x03E0, 0x03E0}));

  // The palette variant and the combined map x global alpha filler (rounded to even).
  Texture8({1, 1, 1, 1, 1, 1, 1, 1}, 8, {0, white});
  alpha.assign(8, 255);
  qRndrSpanParams.alphaMap = alpha.data();
  Fill(dst);
  (is565 ? qRndrAlphaMapSpan8_565 : qRndrAlphaMapSpan8_555)(0, 0, 2, vShift);
  EXPECT_EQ(Row(2), (std::vector<u16>{white, white}));
  auto mapAlpha16 = is565 ? qRndrAlphaMapSpanAlpha16_565 : qRndrAlphaMapSpanAlpha16_555;
  Texture16(std::vector<u16>(8, white), 8);
  struct Case {
    u8 map;
    float global;
    int a;  // what the pixel shows
  };
  const Case cases[] = {{255, 0.99f, 252}, {10, 0.35f, 4}, {128, 0.5f, 64}, {255, 1.0f, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    alpha.assign(8, c.map);
    qRndrSpanParams.alphaMap = alpha.data();
    qRndrSpanParams.alphaF = c.global;
    Fill(dst);
    mapAlpha16(0, 0, 1, vShift);
    const int skip = is565 ? 3 : 7;
    const u16 e = c.a <= skip ? dst : (c.a >= 252 ? white : ExactBlend(dst, white, c.a, is565));
    EXPECT_EQ(Row(1)[0], e);
  }
}

TEST_P(FillerTest, FogSpan) {
  float grey[3] = {0.5f, 0.25f, 1.0f};
  qRndrSetFogColor(grey);
  qRndrUseFogColor();
  const qRndrFogRamp& ramp = qRndrCurrentFog;
  const Channels fog = Split(ramp.pixel, is565);
  auto fogSpan = is565 ? qRndrFogSpan565 : qRndrFogSpan555;
  const u16 dst = is565 ? 0xA5C3 : 0x54C3;
  auto expect = [&](int32 f) {
    if (f >= 0x1000000) return ramp.pixel;
    if (f < 0x80000) return dst;
    const int k = (0x1000000 - f) >> 19;
    const Channels c = Split(dst, is565);
    auto mix = [k](int cc, int ff) { return (cc * k + ff * (31 - k)) / 32; };
    return Join({mix(c.r, fog.r), mix(c.g, fog.g), mix(c.b, fog.b)}, is565);
  };
  for (int32 f : {0x1000000, 0x7FFFF, 0x80000, 0x800000, 0xFFFFFF}) {
    SCOPED_TRACE(f);
    Fill(dst);
    fogSpan(env.frame.data(), 1, f, 0);
    EXPECT_EQ(env.frame[0], expect(f));
  }
  EXPECT_EQ(Split(expect(0x80000), is565).r, Split(dst, is565).r * 31 / 32);
  // Odd count: the first pixel alone, then pairs sharing the factor of their first pixel.
  Fill(dst);
  fogSpan(env.frame.data(), 5, 0x100000, 0x100000);
  EXPECT_EQ(Row(5), (std::vector<u16>{expect(0x100000), expect(0x200000), expect(0x200000), expect(0x400000),
                                      expect(0x400000)}));
  Fill(dst);
  fogSpan(env.frame.data(), 2, 0x1000000, 0);
  EXPECT_EQ(Row(2), (std::vector<u16>{ramp.pixel, ramp.pixel}));
}

TEST_P(FillerTest, FlatSpanFillsItsLength) {
  Fill(1);
  qRndrSpanParams.dest = env.frame.data() + 1;
  qRndrFlatSpan16(0xABCD, 3);
  EXPECT_EQ(Row(5), (std::vector<u16>{1, 0xABCD, 0xABCD, 0xABCD, 1}));
}

INSTANTIATE_TEST_SUITE_P(Formats, FillerTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "RGB565" : "RGB555"; });

class FogRampTest : public ::testing::Test {
 protected:
  void TearDown() override { env.Stop(); }
  rtest::RasterEnv env;
};

TEST_F(FogRampTest, RampsSettersAndBlendToFog) {
  env.Start(true);
  float white[3] = {1.0f, 1.0f, 1.0f};
  qRndrSetFogColor(white);
  const qRndrFogRamp& r = qRndrWorldFog;
  EXPECT_EQ(r.red, 0xF800u);
  EXPECT_EQ(r.green, 0x07E0u);
  EXPECT_EQ(r.blue, 0x001Fu);
  EXPECT_EQ(r.pixel, 0xFFFF);
  EXPECT_EQ(r.pixel2, 0xFFFFFFFFu);
  EXPECT_EQ(r.steps[31], 0u);
  EXPECT_EQ(r.steps[0], 31u * (((0xF800u | 0x001Fu) << 11) | (0x07E0u >> 5)));

  float odd[3] = {1.5f, -0.2f, 0.5f};
  qRndrSetFogColor(odd);
  EXPECT_EQ(odd[0], 1.0f);
  EXPECT_EQ(odd[1], 0.0f);
  EXPECT_EQ(r.rgb[0], 1.0f);
  EXPECT_EQ(r.rgb[1], 0.0f);
  EXPECT_EQ(r.rgb[2], 0.5f);
  const qRndrFogRamp before = r;
  float close[3] = {1.005f, 0.005f, 0.5f};
  qRndrSetFogColor(close);
  EXPECT_EQ(r.rgb[1], before.rgb[1]);

  // The current ramp follows only a colour that differs by 0.01 or more.
  qRndrUseFogColor();
  EXPECT_EQ(qRndrCurrentFog.pixel, r.pixel);
  float light[3] = {0.0f, 0.0f, 0.0f};
  qRndrSetLightFogColor(light);
  qRndrUseLightFogColor();
  EXPECT_EQ(qRndrCurrentFog.pixel, 0);

  // Blend toward the (black) current fog: 0 keeps the pixel, 256 gives the fog colour, even
  // when every channel has to fall.
  u32 p = 0xFFFF;
  qRndrBlendToFog(&p, 0);
  EXPECT_EQ(p, 0xFFFFu);
  qRndrBlendToFog(&p, 256);
  EXPECT_EQ(p, 0u);
  p = 0x8410;
  qRndrUseFogColor();
  qRndrBlendToFog(&p, 256);
  EXPECT_EQ(p, static_cast<u32>(qRndrCurrentFog.pixel));
}

TEST_F(FogRampTest, RampsFollowTheDisplayFormat) {
  env.Start(true);
  float white[3] = {1.0f, 1.0f, 1.0f};
  qRndrSetFogColor(white);
  rtest::UseFormat(false);
  qRndrSelectRoutines();
  EXPECT_EQ(qRndrWorldFog.pixel, 0x7FFF);
  EXPECT_EQ(qRndrWorldFog.red, 0x7C00u);
  // The start-up colour is packed once the format is known.
  EXPECT_EQ(qRndrLightFog.pixel, 0x0421);  // 0.04 x 255 = 10 of 255: 1 of 31 per channel
}

}  // namespace
