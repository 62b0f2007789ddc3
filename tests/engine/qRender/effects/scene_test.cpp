// Draw lists (immediate or queued, back-to-front order, overflow, overwrite slots), light points
// (culling with swap-in, fades, tint, limits), lens flares and the composite golden scene.
#include <cmath>
#include <string>
#include <vector>

#include "qError/qerror.h"
#include "qImage/qimage.h"
#include "tests/engine/qRender/effects/effect_env.h"
#include "tests/support/rndr_textures.h"

namespace {

using etest::Rgb;

// One captured message of the error sink. The strings are copies, so a record stays readable after
// the reporting call has returned.
struct Report {
  int32 severity;
  std::string file;
  std::string text;
};
// File-level because Collect has no context argument through which a fixture could be reached. It
// outlives each test, so SetUp has to clear it.
std::vector<Report> g_reports;
// Sink that stores messages in call order and drops the third argument. `file` must not be null,
// since it is turned into a std::string.
void Collect(int32 severity, const char* file, int32, const std::string& text) {
  g_reports.push_back({severity, file, text});
}

// Axis-aligned rectangle at one depth, its corners running (x0,y0), (x1,y0), (x1,y1), (x0,y1). The
// texture maps below rely on this order: their points (0,0), (1,0), (1,1) belong to the first
// three corners. A larger invZ is nearer.
std::vector<qRndrVertex> Square(float x0, float y0, float x1, float y1, float invZ) {
  return {{x0, y0, invZ}, {x1, y0, invZ}, {x1, y1, invZ}, {x0, y1, invZ}};
}

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reports.clear();
    // 5-5-5 pixels on a black 32 x 24 target. Many checks read a pixel of 0 as "nothing drawn here
    // yet", so the background has to stay 0.
    env.Start(false, 32, 24, 0);
    qRndrResetSpanBuffer();
  }
  void TearDown() override {
    // Done here so that Collect is also removed when a failed ASSERT leaves a test early.
    qErrSetSink(nullptr);
    env.Stop();
  }
  // Submits a rectangle whose depth plane comes from its first three corners. `v` and `plane` end
  // with this call while a flush comes later, so the tests rely on queued polygons not pointing
  // back at them. Alpha is an integer with 255 as opaque.
  void Flat(float x0, float y0, float x1, float y1, float invZ, u16 colour, int alpha, int overwrite = 0) {
    const std::vector<qRndrVertex> v = Square(x0, y0, x1, y1, invZ);
    const qRndrDepthPlane plane = {{v[0], v[1], v[2]}};
    qRndrDrawFlatPoly(v.data(), &plane, colour, alpha, 4, overwrite);
  }
  // Stretches the whole texture once over the rectangle. Unlike in Flat, alpha is a float with 1.0
  // as opaque.
  void Textured(qImgTexture* t, float x0, float y0, float x1, float y1, float invZ, float alpha,
                int overwrite = 0) {
    const std::vector<qRndrVertex> v = Square(x0, y0, x1, y1, invZ);
    const qRndrDepthPlane plane = {{v[0], v[1], v[2]}};
    const qRndrTexMap map = {{{0, 0}, {1, 0}, {1, 1}}};
    qRndrDrawTexturedPoly(v.data(), nullptr, &plane, &map, 4, t, alpha, overwrite);
  }
  rtest::RasterEnv env;
};

// ---- Draw lists ----

TEST_F(SceneTest, FlatPolygonsDrawAtOnceOrWait) {
  Flat(2, 2, 8, 8, 0.5f, 0x7C00, 255);
  EXPECT_EQ(env.At(4, 4), 0x7C00) << "opaque: drawn at once";
  // One step below opaque is enough to make a polygon wait.
  Flat(10, 2, 16, 8, 0.5f, 0x001F, 254);
  EXPECT_EQ(env.At(12, 4), 0);
  EXPECT_EQ(qRndrGetTransparentCount(), 1);
  // With the overwrite argument set even an opaque polygon waits, and it goes to the overwrite
  // list instead of the transparent one.
  Flat(18, 2, 24, 8, 0.5f, 0x03E0, 255, 1);
  Flat(18, 10, 24, 16, 0.5f, 0x03E0, 128, 1);
  EXPECT_EQ(qRndrGetOverwriteCount(), 2);
  EXPECT_EQ(qRndrGetOverwritePoly(0)->kind, QRNDR_OVERWRITE_FLAT);
  EXPECT_EQ(env.At(20, 4), 0);

  qRndrFlushTransparent();
  // 31 x 254 / 256 is 30.76, so the bound accepts a truncated blend as well as a full write of 31.
  EXPECT_GE(etest::Blue(env.At(12, 4)), 30);
  EXPECT_EQ(qRndrGetTransparentCount(), 0);
  qRndrFlushOverwrite();
  EXPECT_EQ(env.At(20, 4), 0x03E0);
  // 31 x 128 / 256 = 15.5, truncated to 15 over the black background.
  EXPECT_EQ(etest::Green(false, env.At(20, 12)), 15) << "alpha below 255: translucent";
  EXPECT_EQ(qRndrGetOverwriteCount(), 0);
  // qRndrRoutines is global: if the flush left other span routines in it, polygons submitted
  // afterwards would be drawn differently.
  EXPECT_EQ(qRndrRoutines.spanInsert, qRndrSpanInsert);
  EXPECT_EQ(qRndrRoutines.spanEmit, qRndrSpanEmit);
}

TEST_F(SceneTest, TranslucentPolygonsDrawBackToFront) {
  // Red, green, blue at 1/z 0.1, 0.3, 0.2, alpha 160: the last drawn keeps the most.
  Flat(0, 0, 8, 8, 0.1f, 0x7C00, 160);
  // The nearest polygon is submitted before the middle one, so drawing in submission order would
  // leave green on top and fail the checks.
  Flat(0, 0, 8, 8, 0.3f, 0x001F, 160);
  Flat(0, 0, 8, 8, 0.2f, 0x03E0, 160);
  qRndrFlushTransparent();
  const u16 p = env.At(4, 4);
  // Each layer keeps 160/256 of itself and leaves 96/256 of what lies below. Drawn red, green,
  // blue, the pixel ends at roughly blue 19, green 7, red 2.
  EXPECT_GT(etest::Blue(p), etest::Green(false, p));
  EXPECT_GT(etest::Green(false, p), etest::Red(false, p));

  // Equal depths: the later submission is drawn first.
  Flat(10, 0, 18, 8, 0.2f, 0x7C00, 160);
  Flat(10, 0, 18, 8, 0.2f, 0x001F, 160);
  qRndrFlushTransparent();
  const u16 q = env.At(14, 4);
  // Blue came second, so it is drawn first and red covers it: red ends near 19 and blue near 7.
  EXPECT_GT(etest::Red(false, q), etest::Blue(q));
}

TEST_F(SceneTest, TexturedPolygonsByKeyAndAlpha) {
  auto plain = ktest::MakeTexture16(8, 8, [](int, int) { return static_cast<u16>(0x7C00); });
  auto keyed = ktest::MakeTexture16(16, 16, [](int x, int) { return static_cast<u16>(x < 8 ? 0 : 0x001F); });
  // The flag decides the path at alpha 1.0: the keyed texture is queued, while the unkeyed one
  // above is drawn at once.
  keyed->image.flags |= QIMG_FLAG_KEYED;
  qRndrPrepareTexture(&plain->image);
  qRndrPrepareTexture(&keyed->image);

  Textured(&plain->entry, 0, 0, 8, 8, 0.5f, 1.0f);
  EXPECT_EQ(env.At(4, 4), 0x7C00) << "opaque texture: at once";
  Textured(&keyed->entry, 10, 0, 18, 8, 0.5f, 1.0f);
  Textured(&plain->entry, 20, 0, 28, 8, 0.5f, 0.5f);
  ASSERT_EQ(qRndrGetTransparentCount(), 2);
  EXPECT_FLOAT_EQ(qRndrGetTransparentPoly(0)->alphaF, 1.0f);
  // 0.5 x 255 = 127.5, truncated to 127.
  EXPECT_EQ(qRndrGetTransparentPoly(1)->alphaInt, 127);
  qRndrFlushTransparent();
  // Sixteen texels cover eight pixels, two per pixel. Pixel 11 is the second one and reads the
  // zero half; pixel 16 is the seventh and reads the blue half.
  EXPECT_EQ(env.At(11, 4), 0) << "keyed texels skipped";
  EXPECT_EQ(env.At(16, 4), 0x001F) << "the rest drawn solid";
  // 31 x 127 / 256 = 15.4, truncated to 15.
  EXPECT_EQ(etest::Red(false, env.At(24, 4)), 15);
}

TEST_F(SceneTest, LitPolygonsDrawAsFansOrWait) {
  auto plain = ktest::MakeTexture16(8, 8, [](int, int) { return static_cast<u16>(0x7FFF); });
  // Keyed: a hole down the left half.
  auto keyed = ktest::MakeTexture16(8, 8, [](int x, int) { return static_cast<u16>(x < 4 ? 0 : 0x001F); });
  keyed->image.flags |= QIMG_FLAG_KEYED;
  qRndrPrepareTexture(&plain->image);
  qRndrPrepareTexture(&keyed->image);
  // One value per vertex, sized for the five-cornered polygon; the four-cornered one uses the same
  // array.
  const float light[5] = {0, 0, 0, 0, 0};  // no fog: the texels themselves
  const std::vector<qRndrVertex> pent = {
      {4, 2, 0.5f}, {12, 6, 0.5f}, {10, 14, 0.5f}, {2, 14, 0.5f}, {0, 6, 0.5f}};
  const qRndrDepthPlane plane = {{pent[0], pent[1], pent[2]}};
  const qRndrTexMap map = {{{0, 0}, {1, 0}, {1, 1}}};
  // A fan around vertex 0 gives the triangles (0,1,2), (0,2,3) and (0,3,4). Pixel (6, 4) lies in
  // the first and pixel (4, 12) in the second.
  qRndrDrawLitTexturedPoly(pent.data(), nullptr, &plane, &map, light, 255, 5, &plain->entry, 1, 0);
  EXPECT_EQ(env.At(4, 12), 0x7FFF) << "all three triangles of the fan are drawn at once";
  EXPECT_EQ(env.At(6, 4), 0x7FFF);
  // The keyed one over the right half of the target, a square mapped once.
  const std::vector<qRndrVertex> square = Square(16, 0, 32, 16, 0.5f);
  const qRndrDepthPlane squarePlane = {{square[0], square[1], square[2]}};
  // Alpha 100 is passed, yet the queued entry is expected to hold alphaF 1.0: for a keyed lit
  // polygon the key decides which pixels show, not the alpha.
  qRndrDrawLitTexturedPoly(square.data(), nullptr, &squarePlane, &map, light, 100, 4, &keyed->entry, 1, 0);
  // Translucent and overwrite together: the polygon goes to the overwrite list only, so the
  // transparent count stays at 1.
  qRndrDrawLitTexturedPoly(pent.data(), nullptr, &plane, &map, light, 100, 5, &plain->entry, 1, 1);
  ASSERT_EQ(qRndrGetTransparentCount(), 1);
  EXPECT_EQ(qRndrGetTransparentPoly(0)->alphaF, 1.0f);
  EXPECT_EQ(env.At(28, 8), 0) << "queued";
  ASSERT_EQ(qRndrGetOverwriteCount(), 1);
  EXPECT_EQ(qRndrGetOverwritePoly(0)->kind, QRNDR_OVERWRITE_LIT);
  // Index 4 is the fifth vertex, so the intensities have to be kept for the whole polygon and not
  // just for one triangle.
  EXPECT_FLOAT_EQ(qRndrGetOverwritePoly(0)->intensities[4], 0.0f);
  qRndrFlushTransparent();
  EXPECT_EQ(env.At(28, 8), 0x001F) << "keyed lit polygons are drawn solid";
  EXPECT_EQ(env.At(18, 8), 0) << "keyed texels skipped";
}

TEST_F(SceneTest, OverwriteDrawsOverNearerOpaquePolygons) {
  Flat(0, 0, 16, 16, 0.9f, 0x7C00, 255);
  // At 1/z 0.1 this lies far behind the red polygon at 0.9, so an ordinary depth test would hide
  // it completely.
  Flat(4, 4, 12, 12, 0.1f, 0x001F, 255, 1);
  auto tex = ktest::MakeTexture16(8, 8, [](int, int) { return static_cast<u16>(0x03E0); });
  qRndrPrepareTexture(&tex->image);
  Textured(&tex->entry, 12, 12, 16, 16, 0.1f, 1.0f, 1);
  qRndrFlushOverwrite();
  EXPECT_EQ(env.At(8, 8), 0x001F);
  EXPECT_EQ(env.At(14, 14), 0x03E0);
  EXPECT_EQ(env.At(2, 2), 0x7C00);
  // The overwritten polygon replaced the near one in the rows: a translucent polygon between
  // the two depths shows over it and stays hidden by the rest of the near polygon.
  Flat(0, 0, 16, 16, 0.5f, 0x7FFF, 128);
  qRndrFlushTransparent();
  // The white polygon at 0.5 is nearer than the 0.1 now stored here, so it blends over the blue.
  // At (2, 2) the stored depth is still 0.9 and hides it.
  EXPECT_NE(env.At(8, 8), 0x001F);
  EXPECT_EQ(env.At(2, 2), 0x7C00);
}

TEST_F(SceneTest, FullListsDropAndReport) {
  qErrSetSink(Collect);
  // One more than the list holds. Alpha 10 makes each polygon wait; an opaque one would be drawn
  // and never fill the list.
  for (int i = 0; i < MAX_TRANSPARENT_POLYS + 1; ++i) Flat(0, 0, 2, 2, 0.5f, 0x001F, 10);
  for (int i = 0; i < MAX_OVERWRITE_POLYS + 1; ++i) Flat(0, 0, 2, 2, 0.5f, 0x001F, 255, 1);
  EXPECT_EQ(qRndrGetTransparentCount(), 350);
  EXPECT_EQ(qRndrGetOverwriteCount(), 350);
  // One report for each list, from its last submission; the 350 accepted ones before it are
  // silent.
  ASSERT_EQ(g_reports.size(), 2u);
  EXPECT_EQ(g_reports[0].severity, 1024);
  EXPECT_EQ(g_reports[0].file, "qrndr_draw");
  EXPECT_EQ(g_reports[0].text, " Not enough MAX_TRANSPARENT_POLYS: need 350\n");
  EXPECT_EQ(g_reports[1].text, " Not enough MAX_OVERWRITE_POLYS: need 350\n");
  // Polygons the fixed vertex arrays cannot hold are refused.
  std::vector<qRndrVertex> many(65, qRndrVertex{1, 1, 0.5f});
  const qRndrDepthPlane plane = {{many[0], many[1], many[2]}};
  // The lists are still full here. Without clearing, the count would be 350 and could not show
  // that the 65-vertex polygon was refused.
  qRndrClearDrawLists();
  qRndrDrawFlatPoly(many.data(), &plane, 0, 10, 65, 0);
  EXPECT_EQ(qRndrGetTransparentCount(), 0);
}

// Winding and depth bias are global and may change between submission and flush, so a queued
// polygon must be drawn with the values in force when it was submitted.
TEST_F(SceneTest, EntriesRestoreTheirWindingAndBias) {
  qRndrWinding = 0;
  qRndrDepthBias = {0.25f, 2.0f};
  Flat(0, 0, 4, 4, 0.5f, 0x001F, 10);
  qRndrWinding = 1;
  qRndrDepthBias = {0.0f, 1.0f};
  qRndrFlushTransparent();
  // The flush leaves the entry's values in the globals and does not put back 1 and {0, 1}. Code
  // that needs its own values after a flush has to set them again.
  EXPECT_EQ(qRndrWinding, 0);
  EXPECT_FLOAT_EQ(qRndrDepthBias.offset, 0.25f);
  EXPECT_FLOAT_EQ(qRndrDepthBias.scale, 2.0f);
}

TEST_F(SceneTest, BlendToFogMovesEachChannelWithoutBorrowing) {
  float black[3] = {0, 0, 0};
  qRndrSetFogColor(black);
  // Setting the colour changes the world fog only; this call makes it the current fog, which
  // qRndrBlendToFog reads.
  qRndrUseFogColor();
  u32 p = 0x7FFF;
  qRndrBlendToFog(&p, 128);
  // Each channel falls by half: 31 x 128 / 256 = 15.5, giving 15. All three differences are
  // negative, the case in which packed arithmetic could take a bit from the neighbouring channel.
  EXPECT_EQ(p, Rgb(false, 15, 15, 15));
  float grey[3] = {0.5f, 0.5f, 0.5f};
  qRndrSetFogColor(grey);
  qRndrUseFogColor();
  p = 0;
  // The weight scale ends at 256, not 255: at 256 nothing of the old pixel is left.
  qRndrBlendToFog(&p, 256);
  EXPECT_EQ(p, qRndrCurrentFog.pixel);
}

// ---- Light points ----

TEST_F(SceneTest, AddPointBiasesDepthAndStopsAt650) {
  qRndrDepthBias = {0.5f, 2.0f};
  for (int i = 0; i < QRNDR_MAX_POINTS; ++i) {
    // Built anew in each round because qRndrAddPoint writes the biased depth back into its
    // argument.
    Vec3 p = {1, 1, 0.25f};
    qRndrAddPoint(&p, 0x7FFF, nullptr);
    // The scale comes before the offset: 0.25 x 2 + 0.5 = 1.0. The other order would give 1.5.
    ASSERT_FLOAT_EQ(p.z, 1.0f);
  }
  Vec3 extra = {1, 1, 0.25f};
  qRndrAddPoint(&extra, 0x7FFF, nullptr);
  EXPECT_EQ(qRndrGetPointCount(), 650);
  EXPECT_FLOAT_EQ(extra.z, 0.25f) << "the refused point keeps its z";
}

TEST_F(SceneTest, CullingSwapsTheLastPointIn) {
  Flat(8, 0, 24, 24, 0.5f, 0x7C00, 255);  // hides points behind it (1/z < 0.5) at x 8..23
  // The fourth value turns the flare on, and the last two are the distances between which it
  // fades.
  const qRndrPointFade flare = {0, 0, 0, 1, 0, 10, 100};
  auto add = [](float x, float z, const qRndrPointFade* src) {
    Vec3 p = {x, 4, z};
    qRndrAddPoint(&p, 0x7FFF, src);
  };
  add(2, 0.2f, nullptr);   // 0 visible
  add(10, 0.2f, nullptr);  // 1 hidden
  add(4, 0.2f, &flare);    // 2 visible, flare
  add(12, 0.2f, nullptr);  // 3 hidden
  add(30, 0.2f, &flare);   // 4 visible, flare: moves into slot 1
  add(11, 0.9f, nullptr);  // 5 in front of the polygon: visible
  // Trace: point 1 is hidden, so the last point (x 11) fills slot 1, is tested there and stays.
  // Point 3 is hidden, so x 30, by then the last, fills slot 3. This leaves 2, 11, 4, 30. Going on
  // without testing the moved point again would let a hidden one survive.
  qRndrCullPoints(0);
  ASSERT_EQ(qRndrGetPointCount(), 4);
  EXPECT_FLOAT_EQ(qRndrGetPoint(0)->x, 2);
  EXPECT_FLOAT_EQ(qRndrGetPoint(1)->x, 11) << "the last point moved in and was tested there";
  EXPECT_FLOAT_EQ(qRndrGetPoint(2)->x, 4);
  EXPECT_FLOAT_EQ(qRndrGetPoint(3)->x, 30);
  ASSERT_EQ(qRndrGetFlareCount(), 2);
  // Flares are listed in the order in which their points pass the test, so x 30 comes second from
  // its new slot.
  EXPECT_FLOAT_EQ(qRndrGetFlarePoint(0)->x, 4);
  EXPECT_FLOAT_EQ(qRndrGetFlarePoint(1)->x, 30);

  // Only the first 64 queue entries can carry a listed flare; culling from an index leaves the
  // earlier points alone.
  qRndrClearPoints();
  for (int i = 0; i < 70; ++i) add(2, 0.2f, &flare);
  qRndrCullPoints(60);
  // Slots 60 to 63 are both past the start index and below the limit of 64.
  EXPECT_EQ(qRndrGetFlareCount(), 4);
  // The list is built afresh; adding to the four already there would give 68.
  EXPECT_EQ(qRndrCollectFlarePoints(0), 64);
  // The limit concerns flares only: points from slot 64 on stay queued.
  EXPECT_EQ(qRndrGetPointCount(), 70);
}

TEST_F(SceneTest, PointsFadeWithDistance) {
  struct Case {
    float distance;
    float nearD, farD;
    u16 expected;  // over a black background, point colour white 5-5-5
  };
  const Case cases[] = {
      {10.0f, 10.0f, 20.0f, 0x7FFF},                  // at near: full colour
      {20.0f, 10.0f, 20.0f, 0},                       // at far: not drawn
      {500.0f, 10.0f, 0.0f, 0x7FFF},                  // far 0: never faded
      {15.0f, 10.0f, 20.0f, Rgb(false, 15, 15, 15)},  // weight (20 - 15) x 25.6 = 128
      {19.8f, 10.0f, 20.0f, 0},                       // weight 5: below the first step
  };
  for (const Case& c : cases) {
    // 25.6 is 256 / (20 - 10), so the weight runs from 256 at the near distance to 0 at the far
    // one. At 19.8 it is 5, and 31 x 5 / 256 is below 1.
    const qRndrPointFade fade = {c.nearD, c.farD, 25.6f, 0, 0, 0, 0};
    // Cleared for each case; otherwise a pixel from the case before could pass for a drawn point.
    env.frame.assign(env.frame.size(), 0);
    const qRndrPoint p = {5, 6, 1.0f / c.distance, 0x7FFF, &fade};
    qRndrDrawPoint(&p, 0, 1.0f);
    EXPECT_EQ(env.At(5, 6), c.expected) << c.distance;
  }
  // Scale, offset and the target's edge.
  const qRndrPoint edge = {16, 5, 0.5f, 0x7FFF, nullptr};
  env.frame.assign(env.frame.size(), 0);
  qRndrDrawPoint(&edge, 0, 2.0f);  // px = 32 = width
  // 16 x 1.5 = 24 for the column; 5 x 1.5 = 7.5, plus the offset 1, falls in row 8. The offset
  // moves the row and leaves the column alone.
  qRndrDrawPoint(&edge, 1, 1.5f);  // (24, 8)
  EXPECT_EQ(env.At(24, 8), 0x7FFF);
  int drawn = 0;
  // Counting the whole frame also catches the point at column 32 if it were stored at the start of
  // the next row.
  for (u16 v : env.frame) drawn += v != 0;
  EXPECT_EQ(drawn, 1);
}

TEST_F(SceneTest, PendingTintColoursPointsUntilTheyAreDrawn) {
  // The last argument is the row length in bytes, two per pixel.
  qRndrSetEffectSurface(env.frame.data(), env.w, env.h, env.w * 2);
  qRndrSetScreenTint(0x7C00, nullptr, 1.0);
  Vec3 a = {3, 3, 0.5f};
  qRndrAddPoint(&a, 0x001F, nullptr);
  qRndrDrawPoints(0, 1.0f);
  EXPECT_EQ(env.At(3, 3), 0x7C00);
  // Drawing the points uses up both the tint and the point queue, so the same blue point added
  // again keeps its colour.
  EXPECT_EQ(qRndrGetScreenTint(nullptr, nullptr), 0);
  EXPECT_EQ(qRndrGetPointCount(), 0);
  qRndrAddPoint(&a, 0x001F, nullptr);
  qRndrDrawPoints(0, 1.0f);
  EXPECT_EQ(env.At(3, 3), 0x001F);

  // A quarter tint moves a blue point a quarter of the way toward red.
  qRndrSetScreenTint(0x7C00, nullptr, 0.25);
  qRndrAddPoint(&a, 0x001F, nullptr);
  qRndrDrawPoints(0, 1.0f);
  const int red = (env.At(3, 3) >> 10) & 31, green = (env.At(3, 3) >> 5) & 31, blue = env.At(3, 3) & 31;
  // Expected red 7.75 and blue 23.25; the tolerance of 1 leaves the rounding open. Green is 0 in
  // both colours and must stay exactly 0.
  EXPECT_NEAR(red, 31 * 0.25, 1.0);
  EXPECT_EQ(green, 0);
  EXPECT_NEAR(blue, 31 * 0.75, 1.0);
}

// ---- Lens flares ----

class FlareTest : public SceneTest {
 protected:
  void SetUp() override {
    // The base set-up comes first: it starts the display format before the textures are prepared.
    SceneTest::SetUp();
    for (int i = 0; i < 4; ++i) {
      tex[i] = ktest::MakeTexture16(8, 8, [i](int x, int y) {
        const int dx = x - 4, dy = y - 4;
        // 0x0421 is one step in every 5-5-5 channel. The factors 8, 14, 20 and 26 stay below 32,
        // so no channel carries into the next. Texels outside the disc are 0, the key.
        return static_cast<u16>(dx * dx + dy * dy < 12 ? 0x0421 * (8 + i * 6) : 0);
      });
      tex[i]->image.flags |= QIMG_FLAG_KEYED;
      qRndrPrepareTexture(&tex[i]->image);
    }
  }
  // Kept out of SetUp so that a test can start with empty or partly filled flare slots.
  void SetAll() {
    for (int i = 0; i < 4; ++i) qRndrSetLensFlareTexture(i, &tex[i]->entry);
  }
  std::unique_ptr<ktest::RndrTexture> tex[4];
};

TEST_F(FlareTest, SpritesLieOnTheLineThroughTheCentre) {
  SetAll();
  // Target 32 x 24 and fade 2: s = 2; centre (16, 12); the light at (20, 9), D = (4, -3).
  const qRndrPoint light = {20, 9, 0.5f, 0x7FFF, nullptr};
  qRndrDrawFlareSprites(&light, 2.0f);
  ASSERT_EQ(qRndrGetTransparentCount(), 4) << "colour-keyed sprites wait for the second flush";
  struct Expect {
    float cx, cy, b;
  };
  // Centres are the target's centre plus D times 1, 0.5, 0.1 and -1; half sizes are 2s, 2s, s and
  // 3s. For the third: 16 + 0.4 = 16.4, 12 - 0.3 = 11.7, half size 2.
  const Expect e[4] = {{20, 9, 4}, {18, 10.5f, 4}, {16.4f, 11.7f, 2}, {12, 15, 6}};
  for (int i = 0; i < 4; ++i) {
    const qRndrTransparentPoly* p = qRndrGetTransparentPoly(i);
    EXPECT_EQ(p->texture, &tex[i]->entry);
    EXPECT_EQ(p->count, 4);
    // Corners (right, bottom), (right, top), (left, top), (left, bottom), in front of the scene.
    EXPECT_NEAR(p->vertices[0].x, e[i].cx + e[i].b, 1e-4) << i;
    EXPECT_NEAR(p->vertices[0].y, e[i].cy + e[i].b, 1e-4) << i;
    EXPECT_NEAR(p->vertices[2].x, e[i].cx - e[i].b, 1e-4) << i;
    EXPECT_NEAR(p->vertices[2].y, e[i].cy - e[i].b, 1e-4) << i;
    EXPECT_FLOAT_EQ(p->vertices[1].invZ, 10.0f);
    // v is 0 at the bottom edge and 1 at the top, so the texture's first row lies at the bottom of
    // the sprite.
    EXPECT_FLOAT_EQ(p->texMap.points[0].u, 1.0f);
    EXPECT_FLOAT_EQ(p->texMap.points[0].v, 0.0f);
    EXPECT_FLOAT_EQ(p->texMap.points[2].u, 0.0f);
    EXPECT_FLOAT_EQ(p->texMap.points[2].v, 1.0f);
  }
}

TEST_F(FlareTest, SpritesClipTheirTextureAtTheBounds) {
  qRndrDrawSprite(1, 12, &tex[0]->entry, 4, nullptr);   // left edge at -3
  qRndrDrawSprite(31, 22, &tex[0]->entry, 4, nullptr);  // right and bottom past the target
  qRndrDrawSprite(40, 12, &tex[0]->entry, 4, nullptr);  // left 36 beyond the right bound - 2
  // Well inside the target, so only its half size below 1 can keep it out of the queue.
  qRndrDrawSprite(10, 10, &tex[0]->entry, 0.9f, nullptr);
  ASSERT_EQ(qRndrGetTransparentCount(), 2);
  const qRndrTransparentPoly* a = qRndrGetTransparentPoly(0);
  EXPECT_FLOAT_EQ(a->vertices[2].x, 0.0f);
  EXPECT_FLOAT_EQ(a->texMap.points[2].u, 0.375f);  // 3 pixels x 0.5 / 4
  const qRndrTransparentPoly* b = qRndrGetTransparentPoly(1);
  // The right edge 35 and the bottom edge 26 are cut to the last column 31 and the last row 23.
  // The texture is cut along with them: u = 1 - 4 x 0.125 = 0.5 and v = 3 x 0.125 = 0.375.
  EXPECT_FLOAT_EQ(b->vertices[0].x, 31.0f);
  EXPECT_FLOAT_EQ(b->vertices[0].y, 23.0f);
  EXPECT_FLOAT_EQ(b->texMap.points[0].u, 1.0f - (35.0f + 1.0f - 32.0f) * 0.125f);
  EXPECT_FLOAT_EQ(b->texMap.points[0].v, (26.0f + 1.0f - 24.0f) * 0.125f);
}

TEST_F(FlareTest, FlaresNeedAllFourTexturesAndFadeWithDistance) {
  const qRndrPointFade src = {0, 0, 0, 1, 0, 10, 100};
  // Runs one light through the whole path: culling lists its flare, and drawing the flares queues
  // the sprites. The draw lists are cleared just before, so the result counts this light's sprites
  // alone.
  auto queue = [&](float distance) {
    qRndrClearPoints();
    Vec3 p = {20, 9, 1.0f / distance};
    qRndrAddPoint(&p, 0x7FFF, &src);
    qRndrCullPoints(0);
    qRndrClearDrawLists();
    qRndrDrawLensFlares();
    return qRndrGetTransparentCount();
  };
  for (int i = 0; i < 3; ++i) qRndrSetLensFlareTexture(i, &tex[i]->entry);
  // Indices 4 and -1 are outside the four slots and must not count as the missing fourth texture.
  qRndrSetLensFlareTexture(4, &tex[3]->entry);
  qRndrSetLensFlareTexture(-1, &tex[3]->entry);
  EXPECT_EQ(qRndrLensFlaresEnabled(), 0);
  EXPECT_EQ(queue(5), 0);
  EXPECT_EQ(qRndrGetFlareCount(), 0) << "the list is emptied all the same";
  SetAll();
  EXPECT_EQ(queue(5), 4) << "nearer than flareNear: fade 1, s = 1";
  // (100 - 55) / (100 - 10) = 0.5, so the half sizes are 1, 1, 0.5 and 1.5. A half size of 1 is
  // still drawn.
  EXPECT_EQ(queue(55), 3) << "fade 0.5: the third sprite's half size 0.5 is too small";
  EXPECT_EQ(queue(100), 0) << "at flareFar";
}

// ---- Composite scene ----

TEST(CompositeScene, Golden) {
  rtest::RasterEnv env;
  env.Start(true, 96, 72, Rgb(true, 2, 6, 4));
  qRndrResetSpanBuffer();
  auto square = [](float x0, float y0, float x1, float y1, float z) { return Square(x0, y0, x1, y1, z); };
  auto flat = [&](std::vector<qRndrVertex> v, u16 colour, int alpha, int overwrite) {
    const qRndrDepthPlane plane = {{v[0], v[1], v[2]}};
    qRndrDrawFlatPoly(v.data(), &plane, colour, alpha, static_cast<int32>(v.size()), overwrite);
  };
  auto textured = [&](qImgTexture* t, std::vector<qRndrVertex> v, float alpha, int overwrite) {
    const qRndrDepthPlane plane = {{v[0], v[1], v[2]}};
    const qRndrTexMap map = {{{0, 0}, {1, 0}, {1, 1}}};
    qRndrDrawTexturedPoly(v.data(), nullptr, &plane, &map, static_cast<int32>(v.size()), t, alpha, overwrite);
  };
  auto checker = ktest::MakeTexture16(16, 16, [](int x, int y) {
    // Cells of 4 x 4 texels, so the slanted wall shows errors in the texture mapping.
    return static_cast<u16>(((x / 4 + y / 4) & 1) ? Rgb(true, 28, 50, 6) : Rgb(true, 6, 20, 26));
  });
  auto ring = ktest::MakeTexture16(16, 16, [](int x, int y) {
    const int dx = x - 8, dy = y - 8, d = dx * dx + dy * dy;
    return static_cast<u16>(d < 16 || d > 56 ? 0 : Rgb(true, 31, 40 + (x & 3) * 5, 2));
  });
  ring->image.flags |= QIMG_FLAG_KEYED;
  std::unique_ptr<ktest::RndrTexture> glow[4];
  for (int i = 0; i < 4; ++i) {
    glow[i] = ktest::MakeTexture16(16, 16, [i](int x, int y) {
      const int dx = x - 8, dy = y - 8, d = dx * dx + dy * dy;
      return static_cast<u16>(d > 40 - i * 6 ? 0 : Rgb(true, 31 - i * 4, 60 - i * 10, 10 + i * 6));
    });
    glow[i]->image.flags |= QIMG_FLAG_KEYED;
    qRndrPrepareTexture(&glow[i]->image);
    qRndrSetLensFlareTexture(i, &glow[i]->entry);
  }
  qRndrPrepareTexture(&checker->image);
  qRndrPrepareTexture(&ring->image);

  // Opaque: a floor quad and a textured wall; translucent panes; a keyed ring; an overwrite bar.
  flat({{0, 50, 0.2f}, {96, 44, 0.2f}, {96, 72, 0.6f}, {0, 72, 0.6f}}, Rgb(true, 10, 24, 8), 255, 0);
  textured(&checker->entry, {{8, 8, 0.3f}, {50, 12, 0.3f}, {48, 48, 0.3f}, {10, 44, 0.3f}}, 1.0f, 0);
  // The four translucent or keyed pieces have 1/z 0.4, 0.35, 0.5 and 0.45 in submission order;
  // sorting draws them as 0.35, 0.4, 0.45, 0.5.
  flat(square(30, 20, 70, 40, 0.4f), Rgb(true, 31, 8, 4), 140, 0);
  flat(square(40, 28, 84, 60, 0.35f), Rgb(true, 4, 30, 31), 100, 0);
  textured(&checker->entry, square(60, 6, 90, 30, 0.5f), 0.4f, 0);
  textured(&ring->entry, square(52, 34, 76, 58, 0.45f), 1.0f, 0);
  // At 1/z 0.05 both overwrite pieces are behind the floor and show only because they ignore
  // depth.
  flat({{2, 60, 0.05f}, {40, 56, 0.05f}, {42, 66, 0.05f}, {4, 70, 0.05f}}, Rgb(true, 31, 63, 10), 180, 1);
  textured(&checker->entry, square(80, 50, 94, 64, 0.05f), 1.0f, 1);

  // Light points: plain, hidden behind the wall, faded, and one carrying the flare.
  static const qRndrPointFade fade = {5, 40, 9.0f, 0, 0, 0, 0};
  static const qRndrPointFade flare = {0, 0, 0, 1, 0, 10, 60};
  auto point = [](float x, float y, float z, u16 c, const qRndrPointFade* f) {
    Vec3 p = {x, y, z};
    qRndrAddPoint(&p, c, f);
  };
  point(5, 5, 0.5f, 0xFFFF, nullptr);
  point(20, 20, 0.1f, 0xFFFF, nullptr);  // behind the checker wall
  // Six points step left from x 88 to 68 at distances 10 to 35, inside the fade range of 5 to 40,
  // so each is dimmer than the one before.
  for (int i = 0; i < 6; ++i) point(88.0f - i * 4, 40, 1.0f / (10.0f + i * 5), 0xFFE0, &fade);
  point(78, 16, 1.0f / 20.0f, 0xFFFF, &flare);

  qRndrFlushTransparent();
  qRndrFlushOverwrite();
  // Culling follows the overwrite flush, since overwriting changes the depths the points are
  // tested against, and precedes the flares, since it fills their list.
  qRndrCullPoints(0);
  // The flare's point, at 1/z 0.05, lies behind the translucent pane at 0.5 and still counts as
  // visible: only opaque surfaces hide it here.
  EXPECT_EQ(qRndrGetFlareCount(), 1);
  qRndrDrawLensFlares();
  // The flare sprites are keyed and therefore queued, so without this second flush they would not
  // appear.
  qRndrFlushTransparent();
  qRndrDrawPoints(0, 1.0f);
  etest::ExpectGolden(env.frame, env.w, env.h, true, "composite_565");
  // A plain TEST has no TearDown, so the environment is stopped by hand.
  env.Stop();
}

}  // namespace
