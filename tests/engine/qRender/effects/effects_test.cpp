// Screen effects and image blits on small guarded surfaces: results per channel, and nothing
// written outside the rectangle or the surface.
#include <cmath>
#include <vector>

#include "platform/random/random.h"
#include "qImage/qimage.h"
#include "tests/engine/qRender/effects/effect_env.h"
#include "tests/support/rndr_textures.h"

namespace {

using etest::Rgb;

class EffectTest : public ::testing::Test {
 protected:
  void Start(bool is565, int w = 16, int h = 12, u16 fill = 0) {
    is565_ = is565;
    env.Start(is565, 32, 24);
    etest::SetBackSize(w, h);
    ASSERT_NE(qRndrAllocEffectBuffers(), nullptr);
    s.Make(w, h, fill);
  }
  void TearDown() override {
    etest::SetBackSize(0, 0);
    env.Stop();
  }
  u16 White() const { return is565_ ? 0xFFFF : 0x7FFF; }
  bool is565_ = true;
  rtest::RasterEnv env;
  etest::GuardedSurface s;
};

// ---- Tint ----

TEST_F(EffectTest, TintBlendsTowardTheColour) {
  struct Case {
    bool is565;
    double amount;
    int r, g, b;  // expected channels of a white pixel tinted toward black
  };
  const Case cases[] = {
      {false, 0.5, 15, 15, 15}, {true, 0.5, 15, 31, 15}, {false, 1.0, 0, 0, 0}, {true, 0.0, 31, 63, 31}};
  for (const Case& c : cases) {
    Start(c.is565, 8, 4, c.is565 ? 0xFFFF : 0x7FFF);
    qRndrSetScreenTint(0, nullptr, c.amount);
    qRndrApplyScreenTint();
    EXPECT_EQ(s.At(3, 2), Rgb(c.is565, c.r, c.g, c.b)) << c.amount;
    EXPECT_EQ(s.At(7, 3), Rgb(c.is565, c.r, c.g, c.b)) << "the whole surface";
    EXPECT_EQ(qRndrGetScreenTint(nullptr, nullptr), 1) << "stays pending until the points are drawn";
    EXPECT_EQ(s.GuardDamage(), 0);
    env.Stop();
  }
  // Amount 1: every pixel becomes the tint colour.
  Start(true, 8, 4, 0x1234);
  qRndrSetScreenTint(0xF81F, nullptr, 1.0);
  qRndrApplyScreenTint();
  EXPECT_EQ(s.At(0, 0), 0xF81F);
}

TEST_F(EffectTest, TintAndCastsKeepInsideOddAndOverhangingRectangles) {
  Start(true, 9, 6, 0xFFFF);
  // Columns 2..4 inclusive (odd count), rows 1..2: column 5 keeps its value.
  const RECT odd = {2, 1, 4, 3};
  qRndrSetScreenTint(0, &odd, 1.0);
  qRndrApplyScreenTint();
  EXPECT_EQ(s.At(4, 2), 0);
  EXPECT_EQ(s.ChangedOutside(2, 1, 5, 3, 0xFFFF), 0);

  // Rectangles running past the surface on every side stop at its edge.
  const RECT over = {-3, -2, 20, 20};
  qRndrTintRectGreen(&over);
  EXPECT_EQ(s.At(8, 5), 0x07E0);
  EXPECT_EQ(s.GuardDamage(), 0);
  s.Make(9, 6, 0xFFFF);
  qRndrTintRectBlue(&over);
  EXPECT_EQ(s.At(8, 5), Rgb(true, 15, 31, 31));
  EXPECT_EQ(s.GuardDamage(), 0);
  qRndrSetScreenTint(0, &over, 0.5);
  qRndrApplyScreenTint();
  EXPECT_EQ(s.GuardDamage(), 0);

  // A null rectangle: the rows above the last, every column.
  s.Make(9, 6, 0xFFFF);
  qRndrTintRectGreen(nullptr);
  EXPECT_EQ(s.At(8, 4), 0x07E0);
  EXPECT_EQ(s.At(8, 5), 0xFFFF);
}

TEST_F(EffectTest, SecondTintReplacesTheFirst) {
  Start(false, 4, 2, 0x7FFF);
  qRndrSetScreenTint(0x001F, nullptr, 1.0);
  const RECT one = {0, 0, 0, 1};
  qRndrSetScreenTint(0x7C00, &one, 1.0);
  qRndrApplyScreenTint();
  EXPECT_EQ(s.At(0, 0), 0x7C00);
  EXPECT_EQ(s.ChangedOutside(0, 0, 1, 1, 0x7FFF), 0);
}

// ---- Static ----

TEST_F(EffectTest, StaticBelowOneStepChangesNothing) {
  Start(true, 16, 8, 0x1234);
  qRndrDrawStatic(nullptr, 1.0 / 512.0);
  EXPECT_EQ(s.ChangedOutside(0, 0, 0, 0, 0x1234), 0);
}

TEST_F(EffectTest, StaticWritesGreysInsideTheClampedRectangle) {
  for (bool is565 : {true, false}) {
    Start(is565, 16, 8, 0x0001);
    const RECT r = {-5, 2, 40, 30};
    qRndrDrawStatic(&r, 1.0);
    int changed = 0;
    for (int y = 2; y < 8; ++y) {
      for (int x = 0; x < 16; ++x) {
        const u16 p = s.At(x, y);
        if (p == 0x0001) continue;
        ++changed;
        const int g = etest::Green(is565, p) >> (is565 ? 1 : 0);
        EXPECT_TRUE(etest::Red(is565, p) == g && etest::Blue(p) == g) << std::hex << p;
      }
    }
    EXPECT_GT(changed, 60) << "amount 1 replaces nearly every pixel";
    EXPECT_EQ(s.ChangedOutside(0, 2, 16, 8, 0x0001), 0);
    EXPECT_EQ(s.GuardDamage(), 0);
    env.Stop();
  }
}

TEST_F(EffectTest, StaticFollowsTheSharedGenerator) {
  std::vector<u16> first;
  for (int run = 0; run < 2; ++run) {
    plat::RandomSeed(77);
    Start(true, 16, 8, 0);
    qRndrDrawStatic(nullptr, 0.5);
    std::vector<u16> now(s.buffer);
    if (run == 0) first = now;
    env.Stop();
    if (run == 1) {
      EXPECT_EQ(now, first);
    }
  }
}

// ---- Ripple ----

class RippleTest : public EffectTest {
 protected:
  void SetUp() override {
    Start(true, 33, 21);
    Fill();
  }
  void Fill() {
    for (int y = 0; y < s.h; ++y) {
      for (int x = 0; x < s.w; ++x) s.At(x, y) = static_cast<u16>(y * 64 + x);
    }
  }
  std::vector<u16> Snapshot() { return s.buffer; }
  // sin(phase) is exactly 1 and the wavelength adds nothing: a pixel at distance r takes the
  // source amplitude pixels further out along its ray.
  const float kPhase = 1.5707964f;
  const float kLong = 1.0e30f;
};

TEST_F(RippleTest, InnerEqualOuterChangesNothing) {
  const std::vector<u16> before = Snapshot();
  qRndrRippleScreen(16, 10, 6, 6, 4, kLong, kPhase, nullptr);
  qRndrRippleScreen(16, 10, 9, 3, 4, kLong, kPhase, nullptr);  // inner clamped to outer
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(RippleTest, RingPixelsTakeTheirSourceAndTheEdgesKeepTheirs) {
  const std::vector<u16> before = Snapshot();
  auto orig = [&](int x, int y) { return before[static_cast<size_t>(y + 2) * s.stride + x + 2]; };
  qRndrRippleScreen(16, 10, 2, 9, 4, kLong, kPhase, nullptr);
  EXPECT_EQ(s.At(16 + 8, 10), orig(16 + 12, 10));  // r = 8: 8 x 4 / 8 = 4 further out
  EXPECT_EQ(s.At(16 - 4, 10), orig(16 - 8, 10));   // r = 4, to the left
  EXPECT_EQ(s.At(16, 10 + 4), orig(16, 10 + 8));
  EXPECT_EQ(s.At(16 + 9, 10), orig(16 + 9, 10)) << "exactly on the outer radius";
  EXPECT_EQ(s.At(16 + 2, 10), orig(16 + 2, 10)) << "exactly on the inner radius";
  EXPECT_EQ(s.At(16, 10), orig(16, 10));
  EXPECT_EQ(s.GuardDamage(), 0);
}

TEST_F(RippleTest, NegativeAmplitudeAtTheEdgeStaysInsideTheClip) {
  const std::vector<u16> before = Snapshot();
  auto orig = [&](int x, int y) { return before[static_cast<size_t>(y + 2) * s.stride + x + 2]; };
  // Centre near the corner: the ring runs far outside the surface and the clip.
  const RECT clip = {0, 0, 40, 40};  // larger than the surface: cut to it
  qRndrRippleScreen(1, 1, 0, 30, -6, 3.0f, 0.4f, &clip);
  EXPECT_EQ(s.GuardDamage(), 0);
  // A pull toward the centre would read left of the clip for the pixels near the edge.
  const RECT inner = {10, 5, 20, 15};
  Fill();
  qRndrRippleScreen(12, 7, 0, 8, -4, kLong, kPhase, &inner);
  for (int y = 0; y < s.h; ++y) {
    for (int x = 0; x < s.w; ++x) {
      if (x < 10 || x >= 20 || y < 5 || y >= 15) {
        EXPECT_EQ(s.At(x, y), orig(x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(s.At(16, 7), orig(12, 7)) << "r 4 pulls 4 inward";
}

// ---- Blur ----

TEST_F(EffectTest, BlurPassesMixNeighbours) {
  Start(false, 9, 9, 0);
  auto reset = [&] {
    s.Make(9, 9, 0);
    s.At(4, 4) = 0x7FFF;
  };
  reset();
  qRndrBlurScreen(nullptr, 1);
  EXPECT_EQ(s.At(4, 4), Rgb(false, 15, 15, 15));
  EXPECT_EQ(s.At(3, 4), Rgb(false, 7, 7, 7));
  EXPECT_EQ(s.At(4, 3), 0);
  reset();
  qRndrBlurScreen(nullptr, 2);
  EXPECT_EQ(s.At(4, 3), Rgb(false, 7, 7, 7));
  EXPECT_EQ(s.At(3, 4), 0);
  reset();
  qRndrBlurScreen(nullptr, 3);
  EXPECT_EQ(s.At(4, 4), Rgb(false, 7, 7, 7));
  EXPECT_EQ(s.At(3, 4), Rgb(false, 3, 3, 3));
  EXPECT_EQ(s.At(3, 3), Rgb(false, 1, 1, 1));
  EXPECT_EQ(s.GuardDamage(), 0);
}

TEST_F(EffectTest, BlurNeverReadsAnEarlierPassLeftInTheCopy) {
  Start(true, 12, 10, 0xFFFF);
  qRndrBlurScreen(nullptr, 3);  // the copy now holds white everywhere
  s.Make(12, 10, 0);
  const RECT r = {3, 2, 8, 7};
  qRndrBlurScreen(&r, 3);
  EXPECT_EQ(s.ChangedOutside(0, 0, 0, 0, 0), 0);
  // And a rectangle past the surface's edges.
  const RECT over = {-4, -4, 30, 30};
  qRndrBlurScreen(&over, 3);
  qRndrBlurScreen(&over, 1);
  qRndrBlurScreen(&over, 2);
  EXPECT_EQ(s.GuardDamage(), 0);
}

// ---- Streaks ----

TEST_F(EffectTest, StreaksDrawThickLinesAndRejectOutsideOnes) {
  Start(true, 24, 16, 0);
  // Both ends left of the clip shrunk by the thickness (x < 2): not drawn.
  const qRndrStreak left = {1, 3, 0, 8, 0xFFFF, 1.0f, 1.0f, 2};
  qRndrDrawStreak(&left, nullptr);
  EXPECT_EQ(s.ChangedOutside(0, 0, 0, 0, 0), 0);

  // A horizontal streak at full intensity: two rows from x 5 to 15.
  const qRndrStreak flat = {5, 4, 10, 0, 0xF800, 1.0f, 1.0f, 2};
  qRndrDrawStreak(&flat, nullptr);
  EXPECT_EQ(s.At(5, 4), 0xF800);
  EXPECT_EQ(s.At(15, 5), 0xF800);
  EXPECT_EQ(s.ChangedOutside(5, 4, 16, 6, 0), 0);

  // Fading from nothing at the start (x + dx) to full at (x, y).
  s.Make(24, 16, 0);
  const qRndrStreak fade = {4, 8, 16, 0, 0x001F, 1.0f, 0.0f, 1};
  qRndrDrawStreak(&fade, nullptr);
  EXPECT_EQ(s.At(20, 8), 0) << "start at intensity 0";
  EXPECT_EQ(etest::Blue(s.At(4, 8)), 29) << "weight 240 of 256 at the end";
  EXPECT_LT(etest::Blue(s.At(12, 8)), etest::Blue(s.At(6, 8)));

  // Streaks crossing the surface are cut to the clip inside it.
  s.Make(24, 16, 0);
  const qRndrStreak many[] = {{-50, -40, 120, 90, 0xFFFF, 1.0f, 1.0f, 3},
                              {30, 8, -60, 1, 0xFFFF, 1.0f, 1.0f, 1},
                              {12, 100, 0, -200, 0xFFFF, 1.0f, 1.0f, 2}};
  const RECT clip = {-10, -10, 100, 100};
  qRndrDrawStreaks(many, 3, &clip);
  EXPECT_GT(s.ChangedOutside(0, 0, 0, 0, 0), 0);
  EXPECT_EQ(s.GuardDamage(), 0);
}

// Random rectangles, centres and sizes, many far outside: every effect keeps to its surface.
TEST_F(EffectTest, RandomCallsNeverWriteOutsideTheSurface) {
  Start(false, 23, 17, 0x1111);
  plat::RandomSeed(9);
  auto any = [](int range) { return plat::RandomNext() % (2 * range + 1) - range; };
  for (int i = 0; i < 300; ++i) {
    const int l = any(40), t = any(40);
    const RECT r = {l, t, l + any(50), t + any(50)};
    const RECT* rect = (i % 7 == 0) ? nullptr : &r;
    switch (i % 7) {
      case 0:
      case 1:
        qRndrSetScreenTint(0x7C00, rect, (i % 11) / 10.0);
        qRndrApplyScreenTint();
        break;
      case 2:
        qRndrDrawStatic(rect, 0.7);
        break;
      case 3:
        qRndrRippleScreen(any(40), any(40), any(10), any(40), any(12), 0.5f + (i % 5), 0.1f * i, rect);
        break;
      case 4:
        qRndrBlurScreen(rect, i % 4);
        break;
      case 5:
        (i & 1) ? qRndrTintRectBlue(rect) : qRndrTintRectGreen(rect);
        break;
      default: {
        const qRndrStreak st = {any(40), any(40), any(60), any(60), 0x03E0, 0.9f, 0.2f, 1 + i % 4};
        qRndrDrawStreak(&st, rect);
        break;
      }
    }
    ASSERT_EQ(s.GuardDamage(), 0) << "call " << i;
  }
}

// ---- Image blits ----

class BlitTest : public ::testing::Test {
 protected:
  void SetUp() override { env.Start(true, 20, 12, 0x0101); }
  void TearDown() override { env.Stop(); }
  int ChangedOutside(int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = 0; y < env.h; ++y) {
      for (int x = 0; x < env.w; ++x) {
        if ((x < x0 || x >= x1 || y < y0 || y >= y1) && env.At(x, y) != 0x0101) ++n;
      }
    }
    return n;
  }
  rtest::RasterEnv env;
};

TEST_F(BlitTest, CopiesKeysBlendsAndLooksUpPalettes) {
  auto img = ktest::MakeTexture16(
      4, 3, [](int x, int y) { return static_cast<u16>(x == 1 ? 0 : 0x1000 + y * 4 + x); });
  qRndrBlitImage(&img->image, 2, 3, 0, nullptr);
  EXPECT_EQ(env.At(2, 3), 0x1000);
  EXPECT_EQ(env.At(3, 3), 0) << "unkeyed: every pixel";
  EXPECT_EQ(env.At(5, 5), 0x1000 + 8 + 3);
  EXPECT_EQ(ChangedOutside(2, 3, 6, 6), 0);

  img->image.flags |= QIMG_FLAG_KEYED;
  qRndrBlitImageSoftware(&img->image, 10, 3, 0, nullptr);
  EXPECT_EQ(env.At(11, 3), 0x0101) << "the key is skipped";
  EXPECT_EQ(env.At(10, 3), 0x1000);

  auto pal = ktest::MakeTexture8(2, 2, [](int x, int y) { return static_cast<u8>(1 + x + 2 * y); },
                                 {0, 0xF800, 0x07E0, 0x001F, 0xFFFF});
  pal->image.flags |= QIMG_FLAG_KEYED;
  qRndrBlitImageSoftware(&pal->image, 0, 0, 4, nullptr);  // index 4 is the key
  EXPECT_EQ(env.At(0, 0), 0xF800);
  EXPECT_EQ(env.At(1, 0), 0x07E0);
  EXPECT_EQ(env.At(1, 1), 0x0101);

  auto alpha = ktest::MakeTexture16(3, 1, [](int, int) { return static_cast<u16>(0xFFFF); });
  ktest::AddAlphaMap(alpha.get(),
                     [](int x, int) { return static_cast<u8>(x == 0 ? 255 : (x == 1 ? 128 : 3)); });
  qRndrBlitImageSoftware(&alpha->image, 0, 10, 0, nullptr);
  EXPECT_EQ(env.At(0, 10), 0xFFFF);
  EXPECT_EQ(env.At(2, 10), 0x0101) << "alpha 3 leaves the pixel on 5-6-5";
  const u16 half = env.At(1, 10);
  EXPECT_EQ(etest::Red(true, half), 15);
  EXPECT_EQ(etest::Green(true, half), 8 + (63 - 8) / 2);
}

TEST_F(BlitTest, RowsFollowThePitchOfAPaddedImage) {
  // A 3-pixel-wide picture in rows of 4, as a decoder of 4-byte rows leaves an odd width.
  auto img = ktest::MakeTexture16(4, 2, [](int x, int y) { return static_cast<u16>(x == 3 ? 0xDEAD : 0x3000 + y * 4 + x); });
  img->image.width = 3;
  img->image.pitch = 4;
  qRndrBlitImageSoftware(&img->image, 0, 0, 0, nullptr);
  EXPECT_EQ(env.At(0, 1), 0x3000 + 4) << "the second row starts one pitch on";
  EXPECT_EQ(env.At(2, 1), 0x3000 + 4 + 2);
  EXPECT_EQ(ChangedOutside(0, 0, 3, 2), 0) << "the padding is never drawn";
}

TEST_F(BlitTest, SourceAndTargetClipping) {
  auto img = ktest::MakeTexture16(6, 6, [](int x, int y) { return static_cast<u16>(0x2000 + y * 8 + x); });
  // A source rectangle larger than the image: only the image is read, placed where it lies.
  const RECT big = {-2, -1, 10, 9};
  qRndrBlitImageSoftware(&img->image, 4, 2, 0, &big);
  EXPECT_EQ(env.At(6, 3), 0x2000);
  EXPECT_EQ(env.At(11, 8), 0x2000 + 5 * 8 + 5);
  EXPECT_EQ(ChangedOutside(6, 3, 12, 9), 0);

  // Partly off the target on the right and bottom, and on the left and top.
  qRndrBlitImageSoftware(&img->image, 17, 10, 0, nullptr);
  EXPECT_EQ(env.At(19, 11), 0x2000 + 8 + 2);
  qRndrBlitImageSoftware(&img->image, -4, -5, 0, nullptr);
  EXPECT_EQ(env.At(0, 0), 0x2000 + 5 * 8 + 4);
  qRndrBlitImageSoftware(&img->image, 30, 0, 0, nullptr);  // wholly outside
  qRndrBlitImageSoftware(&img->image, 0, -6, 0, nullptr);

  // Wider than 2048: nothing.
  env.Stop();
  env.Start(true, 20, 12, 0x0101);
  auto wide = ktest::MakeTexture16(2049, 1, [](int, int) { return static_cast<u16>(0xFFFF); });
  qRndrBlitImageSoftware(&wide->image, 0, 0, 0, nullptr);
  EXPECT_EQ(ChangedOutside(0, 0, 0, 0), 0);
  const RECT part = {0, 0, 2048, 1};
  qRndrBlitImageSoftware(&wide->image, 0, 0, 0, &part);
  EXPECT_EQ(env.At(19, 0), 0xFFFF) << "a 2048-pixel part is blitted";
  const RECT inverted = {4, 0, 2, 1};
  qRndrBlitImageSoftware(&img->image, 0, 5, 0, &inverted);
  EXPECT_EQ(env.At(0, 5), 0x0101);
}

}  // namespace
