// Palette shades of fogged and sunlit textured polygons, through the draw routine, the texture
// directory (archive textures with their own and with shared palettes) and the rasterizer, in
// both display formats.

#include <array>
#include <fstream>
#include <string>

#include "qImage/qimg_texture.h"
#include "qVideo/qvideo.h"
#include "tests/engine/qModel/draw/draw_fixture.h"
#include "tests/support/rndr_textures.h"
#include "tests/support/support.h"

namespace {

using dtest::AtScreen;
using dtest::DrawTest;
using dtest::FlatMaterial;
using dtest::TestModel;

constexpr u16 kStored = 0xA514;  // 5-6-5 (20, 40, 20): a mid grey-green
constexpr u8 kIndex = 5;

// An 8 x 8 image whose texels all take palette index kIndex, its palette shared or its own of
// colours entries (kIndex past them: a black texel).
std::vector<u8> StoredIndexed(bool shared, int colours = kIndex + 1) {
  std::vector<u8> pixels(64, kIndex);
  std::vector<u16> own(static_cast<size_t>(colours), 0);
  if (colours > kIndex) own[kIndex] = kStored;
  qImgImage image{};
  qImgSetSize(&image, 8, 8);
  image.flags = QIMG_FLAG_16BIT | (shared ? QIMG_FLAG_SHARED_PALETTE : 0);
  image.paletteSize = static_cast<int16>(shared ? 256 : own.size());
  image.pixels = pixels.data();
  image.palette = shared ? nullptr : own.data();
  return qImgStoreImage(&image);
}

// Channels of a display pixel on a 0..255 scale.
std::array<int, 3> Channels(u16 p, bool is565) {
  const int r = (is565 ? p >> 11 : p >> 10) & 31;
  const int g = is565 ? (p >> 5) & 63 : (p >> 5) & 31;
  const int b = p & 31;
  return {r * 255 / 31, g * 255 / (is565 ? 63 : 31), b * 255 / 31};
}

class ShadeTest : public DrawTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    is565_ = GetParam();
    if (!is565_) {
      rtest::UseFormat(false);
      qRndrSelectRoutines();
    }
    std::vector<u16> palette(256, 0);
    palette[kIndex] = kStored;
    const std::vector<u8> bytes =
        qImgArchiveBuild({{"shared", StoredIndexed(true), 0},
                          {"own", StoredIndexed(false), -1},
                          {"short", StoredIndexed(false, 2), -1}},
                         palette);
    std::ofstream((dir_.path() / "texturemax.qbd"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    qImgSetTextureDirectory(dir_.str().c_str());
    qImgBeginTextures();
    shared_ = qImgAddTexture("shared");
    own_ = qImgAddTexture("own");
    short_ = qImgAddTexture("short");
    qImgLoadTextures();
    ASSERT_NE(shared_->image, nullptr);
    ASSERT_TRUE(shared_->image->flags & QIMG_FLAG_SHARED_PALETTE);
    ASSERT_NE(own_->image, nullptr);
    ASSERT_FALSE(own_->image->flags & QIMG_FLAG_SHARED_PALETTE);
    base_ = shared_->image->palette[kIndex];
    ASSERT_EQ(own_->image->palette[kIndex], base_);
    vModSetFogNear(448);
    vModSetFogFar(576);
  }
  void TearDown() override {
    qImgShutdown();
    DrawTest::TearDown();
  }
  static vModMaterial Textured(qImgTexture* texture) {
    vModMaterial m = FlatMaterial(0, 255);
    m.flags |= VMOD_MATL_TEXTURED;
    m.texture = texture;
    return m;
  }
  // Draws a triangle at depth z with the texture and returns the pixel at its screen (170, 170).
  // The triangle lies below the viewer: fog is not thinned by altitude there.
  u16 DrawAt(qImgTexture* texture, float z) {
    vModMaterial mat = Textured(texture);
    TestModel m;
    m.Poly({AtScreen(160, 160, z), AtScreen(160, 200, z), AtScreen(200, 160, z)}, &mat, false,
           {0, 0, 0, 1, 1, 0});
    NewFrame();
    Draw(m.Build());
    return env_.At(170, 170);
  }
  // A sun that reaches every model fully; the drawn polygons face it or face away.
  // A sun's colour is where faces turned away from it go: black unless a test gives one.
  vwNode* Sun(float ambient, float diffuse, bool facing, float colour = 0.0f) {
    vwNode* sun = vwLightNew();
    vwLightSetDirectedSource(sun);
    vwLightSetColor(sun, colour, colour, colour);
    vwLightSetAmbient(sun, ambient);
    vwLightSetDiffuse(sun, diffuse);
    auto* l = static_cast<vwLightData*>(sun->classData);
    l->rangeLimited = 0;
    l->viewDirection = Vec3{0, 0, facing ? -1.0f : 1.0f};
    return sun;
  }
  int Sum(u16 p) const {
    const auto c = Channels(p, is565_);
    return c[0] + c[1] + c[2];
  }
  // No channel of p is brighter than the texture's own colour.
  void ExpectNotBrighter(u16 p, const char* what) const {
    const auto c = Channels(p, is565_), b = Channels(base_, is565_);
    for (int i = 0; i < 3; ++i) EXPECT_LE(c[i], b[i]) << what << " channel " << i << std::hex << " " << p;
  }

  ktest::TempDir dir_;
  bool is565_ = true;
  qImgTexture* shared_ = nullptr;
  qImgTexture* own_ = nullptr;
  qImgTexture* short_ = nullptr;  // texels past its two colours
  u16 base_ = 0;
};

// The render pass hands a world's lights to the model lighting before the world's fog colour
// reaches it (the module starts with another fog colour): fogged palette textures still take the
// fog colour the models are drawn in, with the palette shared or not.
TEST_P(ShadeTest, FogOfPaletteTexturesFollowsTheFogColourOfTheFrame) {
  ApplyLights({Sun(0.7f, 1.0f, true)});
  vModSetFogColor(0, 1, 0);
  vModApplyFogColor();
  const float green[3] = {0, 255, 0};
  const u16 fog = qVidPackVec3(green);
  EXPECT_EQ(DrawAt(shared_, 1024), fog) << std::hex << DrawAt(shared_, 1024);
  EXPECT_EQ(DrawAt(own_, 1024), fog) << std::hex << DrawAt(own_, 1024);
  // Texels past the stored colours are black, and shade as black does.
  EXPECT_EQ(DrawAt(short_, 4), 0);
  EXPECT_EQ(DrawAt(short_, 1024), fog) << std::hex << DrawAt(short_, 1024);

  // A new fog colour within the frame, as a script may set it, and no sun.
  ApplyLights({});
  vModSetFogColor(0, 0, 1);
  vModApplyFogColor();
  const float blue[3] = {0, 0, 255};
  EXPECT_EQ(DrawAt(shared_, 1024), qVidPackVec3(blue)) << std::hex << DrawAt(shared_, 1024);
}

// A dark sun darkens what faces away from it: a weaker sun leaves such faces darker, never
// brighter than the texture, through palette shades (palette textures) and through the light ramp
// (16-bit textures, and palette textures with palette shading off).
TEST_P(ShadeTest, WeakerSunlightDarkensTexturesFacingAway) {
  auto direct = ktest::MakeTexture16(8, 8, [&](int, int) { return base_; });
  qRndrPrepareTexture(&direct->image);
  struct Case {
    const char* what;
    qImgTexture* texture;
    int32 paletteShading;
  };
  const Case cases[] = {{"shared palette", shared_, 1},
                        {"own palette", own_, 1},
                        {"16-bit", &direct->entry, 1},
                        {"palette, palette shading off", shared_, 0}};
  for (const Case& c : cases) {
    SetPaletteShading(c.paletteShading);
    int previous = -1;
    for (float ambient : {0.7f, 0.3f}) {
      ApplyLights({Sun(ambient, 0.5f, false)});
      const u16 p = DrawAt(c.texture, 4);
      ExpectNotBrighter(p, c.what);
      if (previous >= 0) {
        EXPECT_LT(Sum(p), previous) << c.what << " ambient " << ambient;
      }
      previous = Sum(p);
    }
    // Facing a sun at full strength leaves the texture as it is.
    ApplyLights({Sun(0.5f, 0.5f, true)});
    EXPECT_EQ(DrawAt(c.texture, 4), base_) << c.what;
    // A white sun moves the faces turned away from it toward white.
    ApplyLights({Sun(0.3f, 0.5f, false, 1.0f)});
    EXPECT_GT(Sum(DrawAt(c.texture, 4)), Sum(base_)) << c.what;
  }
}

// Where fog is still thin a fogged polygon shows its texture under the sun's ambient alone, as a
// face turned away from the sun does: the way it faces and the sun's diffuse light do not count.
TEST_P(ShadeTest, ThinFogShowsTheSunsAmbientAlone) {
  vModSetFogColor(0, 0, 0);
  vModApplyFogColor();
  // Fog so thin at depth 450 that its first palette level applies, over the whole model.
  vModSetFogNear(100);
  vModSetFogFar(30100);
  struct Case {
    float ambient, diffuse;
    bool facing;
  };
  const Case cases[] = {{0.7f, 1.0f, true}, {0.7f, 0.3f, false}, {0.4f, 0.6f, true}, {1.0f, 0.5f, false}};
  for (const Case& c : cases) {
    ApplyLights({Sun(c.ambient, c.diffuse, c.facing)});
    for (qImgTexture* t : {shared_, own_}) {
      const double share = static_cast<double>(Sum(DrawAt(t, 450))) / Sum(base_);
      EXPECT_NEAR(share, c.ambient, 0.06) << t->name << " ambient " << c.ambient << " diffuse " << c.diffuse;
    }
  }
}

// Polygons of a fogged model take no lights; where the fog is still thin a weaker dark sun must
// not wash them out toward white either.
TEST_P(ShadeTest, ThinFogUnderAWeakSunIsNotBrighterThanTheTexture) {
  vModSetFogColor(0, 0, 0);
  vModApplyFogColor();
  for (float ambient : {0.7f, 0.1f}) {
    ApplyLights({Sun(ambient, 0.3f, true)});
    for (qImgTexture* t : {shared_, own_}) {
      ExpectNotBrighter(DrawAt(t, 452), t->name);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, ShadeTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "565" : "555"; });

}  // namespace
