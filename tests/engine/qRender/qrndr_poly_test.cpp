// Polygon scan conversion (fill rules, flat and 2D fills, clamping), the 2D primitives, and the
// textured rasterizers: mip choice, sub-spans, orientation, keyed alpha, shades and golden
// images of whole polygons.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "qError/qerror.h"
#include "qMath/qmath.h"
#include "tests/engine/qRender/raster_env.h"
#include "tests/support/golden.h"
#include "tests/support/rndr_textures.h"

namespace {

using rtest::XY;
using Pixel = std::pair<int, int>;

std::set<Pixel> Drawn(rtest::RasterEnv& env, u16 background = 0) {
  std::set<Pixel> out;
  for (int y = 0; y < env.h; ++y) {
    for (int x = 0; x < env.w; ++x) {
      if (env.At(x, y) != background) out.insert({x, y});
    }
  }
  return out;
}

int g_reportCount = 0;
void CountReport(int32, const char*, int32, const std::string&) { ++g_reportCount; }

class ScanTest : public ::testing::Test {
 protected:
  void SetUp() override { env.Start(true, 64, 48); }
  void TearDown() override {
    qErrSetSink(nullptr);
    env.Stop();
  }
  // Rows drawn (first, last) and the x range of every drawn row, which must all be equal.
  void ExpectBox(int x0, int x1, int y0, int y1) {
    for (int y = 0; y < env.h; ++y) {
      const auto range = env.RowRange(y, 0x00FF);
      if (y >= y0 && y <= y1) {
        EXPECT_EQ(range, std::make_pair(x0, x1)) << "row " << y;
      } else {
        EXPECT_EQ(range.first, -1) << "row " << y;
      }
    }
  }
  void Fill2D(const std::vector<XY>& pts) {
    const std::vector<qRndrVertex> v = rtest::Verts(pts);
    qRndrFillPolygon2D(v.data(), static_cast<int32>(v.size()), 0x00FF);
  }
  rtest::RasterEnv env;
};

TEST_F(ScanTest, RectangleCoversPixelCentresInside) {
  rtest::Flat({{10, 10}, {20, 10}, {20, 20}, {10, 20}}, 0.5f, 0x00FF);
  ExpectBox(10, 19, 10, 19);
  // The 2D fill leaves out the last pixel of each row.
  std::fill(env.frame.begin(), env.frame.end(), 0);
  Fill2D({{10, 10}, {20, 10}, {20, 20}, {10, 20}});
  ExpectBox(10, 18, 10, 19);
}

TEST_F(ScanTest, TopAndBottomRows) {
  struct Case {
    const char* name;
    float top, bottom;
    int firstRow, lastRow;
  };
  const Case cases[] = {
      {"bottom on a row centre", 10.0f, 20.5f, 10, 19},
      {"top on a row centre", 10.5f, 15.0f, 10, 14},
      {"bottom 0.0005 below a centre", 10.0f, 20.5005f, 10, 19},
      {"bottom 0.002 below a centre", 10.0f, 20.502f, 10, 20},
      {"top just below a centre", 10.5001f, 15.0f, 11, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(env.frame.begin(), env.frame.end(), 0);
    qRndrResetSpanBuffer();
    rtest::Flat({{10, c.top}, {30, c.top}, {30, c.bottom}, {10, c.bottom}}, 0.5f, 0x00FF);
    ExpectBox(10, 29, c.firstRow, c.lastRow);
  }
  // A triangle whose bottom vertex is on row 20's centre stops at row 19.
  std::fill(env.frame.begin(), env.frame.end(), 0);
  qRndrResetSpanBuffer();
  rtest::Flat({{10, 10}, {30, 10}, {20, 20.5f}}, 0.5f, 0x00FF);
  EXPECT_EQ(env.RowRange(20, 0x00FF).first, -1);
  EXPECT_NE(env.RowRange(19, 0x00FF).first, -1);
}

// A pixel is covered when its centre lies inside: on the left edge counts, on the right edge
// does not.
TEST_F(ScanTest, LeftAndRightEdgesRoundAtPixelCentres) {
  struct Case {
    float left, right;
    int firstColumn, lastColumn;
  };
  const Case cases[] = {
      {10.5f, 20.5f, 10, 19},  // both edges on centres
      {10.4f, 20.4f, 10, 19},
      {10.6f, 20.6f, 11, 20},
      {10.5005f, 20.5005f, 11, 20},  // just past a centre
      {10.0f, 11.0f, 10, 10},        // one pixel wide
      {10.6f, 11.4f, 11, 10},        // covers no centre: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " .. " << c.right);
    std::fill(env.frame.begin(), env.frame.end(), 0);
    qRndrResetSpanBuffer();
    rtest::Flat({{c.left, 10}, {c.right, 10}, {c.right, 14}, {c.left, 14}}, 0.5f, 0x00FF);
    if (c.lastColumn < c.firstColumn) {
      EXPECT_TRUE(Drawn(env).empty());
    } else {
      ExpectBox(c.firstColumn, c.lastColumn, 10, 13);
    }
  }
  // A slanted edge: x = 10 + row centre offset, so each row starts where its centre crosses it.
  std::fill(env.frame.begin(), env.frame.end(), 0);
  qRndrResetSpanBuffer();
  rtest::Flat({{10, 10}, {30, 10}, {34, 14}, {14, 14}}, 0.5f, 0x00FF);
  for (int row = 10; row < 14; ++row) {
    // At the row's centre the edges lie at 10.5 + (row - 10) and 30.5 + (row - 10).
    EXPECT_EQ(env.RowRange(row, 0x00FF), std::make_pair(row, row + 19)) << "row " << row;
  }
}

TEST_F(ScanTest, VertexCountsAndTargetClamp) {
  g_reportCount = 0;
  qErrSetSink(CountReport);
  std::vector<XY> many;
  for (int i = 0; i < 65; ++i)
    many.push_back({static_cast<float>(i % 2 ? 60 : 1), static_cast<float>(i) * 0.7f});
  rtest::Flat(many, 0.5f, 0x00FF);
  const std::vector<qRndrVertex> two = rtest::Verts({{0, 0}, {40, 40}});
  const qRndrDepthPlane plane = {{two[0], two[1], two[1]}};
  qRndrRasterFlat(two.data(), &plane, 2, 0x00FF);
  EXPECT_TRUE(Drawn(env).empty());
  EXPECT_EQ(g_reportCount, 2);

  // A polygon far larger than the target fills exactly the target.
  rtest::Flat({{-5000, -3000}, {9000, -3000}, {9000, 7000}, {-5000, 7000}}, 0.5f, 0x00FF);
  EXPECT_EQ(Drawn(env).size(), static_cast<size_t>(64 * 48));
  std::fill(env.frame.begin(), env.frame.end(), 0);
  Fill2D({{-5000, -3000}, {9000, -3000}, {9000, 7000}, {-5000, 7000}});
  EXPECT_EQ(Drawn(env).size(), static_cast<size_t>(64 * 48));
  // Duplicate points are dropped; two distinct points fill nothing.
  std::fill(env.frame.begin(), env.frame.end(), 0);
  Fill2D({{1, 1}, {30, 30}, {30, 30}, {1, 1}});
  EXPECT_TRUE(Drawn(env).empty());
}

TEST_F(ScanTest, TranslucentFlatBlendsOverWhatIsInFront) {
  rtest::Flat({{0, 0}, {32, 0}, {32, 8}, {0, 8}}, 0.8f, 0xFFFF);
  std::vector<qRndrVertex> v = rtest::Verts({{16, 0}, {48, 0}, {48, 8}, {16, 8}}, 0.5f);
  const qRndrDepthPlane plane = {{v[0], v[1], v[2]}};
  qRndrRasterFlatAlpha(v.data(), &plane, 4, 128, 0x0000);
  EXPECT_EQ(env.At(20, 4), 0xFFFF);  // behind the nearer opaque polygon
  EXPECT_EQ(env.At(40, 4), 0x0000);  // blended over black
  std::fill(env.frame.begin(), env.frame.end(), 0xFFFF);
  qRndrRasterFlatAlpha(v.data(), &plane, 4, 128, 0x0000);
  EXPECT_EQ(env.At(40, 4), 0x7BEF);  // half of white in each field
}

TEST_F(ScanTest, BresenhamLines) {
  struct Case {
    int x0, y0, x1, y1;
    std::set<Pixel> pixels;
  };
  const Case cases[] = {
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
      {5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 1}, {0, 0}}},
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
      {3, 3, 3, 3, {{3, 3}}},
      // Clipped to the target.
      {-5, 3, 2, 3, {{0, 3}, {1, 3}, {2, 3}}},
      {-10, -10, -1, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
    std::fill(env.frame.begin(), env.frame.end(), 0);
    qRndrDrawLine(c.x0, c.y0, c.x1, c.y1, 0x00FF);
    EXPECT_EQ(Drawn(env), c.pixels);
  }
  // A line from far outside is clipped before it is walked.
  std::fill(env.frame.begin(), env.frame.end(), 0);
  qRndrDrawLine(-1000000000, 7, 1000000000, 7, 0x00FF);
  EXPECT_EQ(env.RowRange(7, 0x00FF), std::make_pair(0, 63));
  // Dashed: runs of (9 + 1) / 2 + 1 = 6 pixels on, then off.
  std::fill(env.frame.begin(), env.frame.end(), 0);
  qRndrDashedLine16(env.frame.data(), 0, 0, 9, 0, 0x00FF, 2);
  EXPECT_EQ(env.RowRange(0, 0x00FF), std::make_pair(0, 5));
}

TEST_F(ScanTest, PolylinePixelsAndCircles) {
  const RECT clip = {10, 0, 50, 40};
  const qRndrLinePoint left[] = {{0, 5}, {8, 9}};
  qRndrDrawPolyline(left, 1, &clip, 0x00FF);
  EXPECT_TRUE(Drawn(env).empty());
  const qRndrLinePoint crossing[] = {{0, 5}, {20, 5}, {20, 100}};
  qRndrDrawPolyline(crossing, 2, &clip, 0x00FF);
  EXPECT_EQ(env.RowRange(5, 0x00FF), std::make_pair(10, 20));
  EXPECT_EQ(env.At(20, 40), 0x00FF);
  EXPECT_EQ(env.At(20, 41), 0);
  // Segments that pass above or below the clip rectangle's corner (one end beside it, one end
  // above or below it) draw nothing.
  std::fill(env.frame.begin(), env.frame.end(), 0);
  const RECT band = {10, 10, 50, 40};
  const qRndrLinePoint outside[][2] = {
      {{20, 2}, {30, 9}}, {{20, 41}, {45, 47}},  // above, below
      {{0, 12}, {30, 0}}, {{0, 38}, {30, 47}},   // past the top-left and bottom-left corners
  };
  for (const auto& segment : outside) qRndrDrawPolyline(segment, 1, &band, 0x00FF);
  EXPECT_TRUE(Drawn(env).empty());

  std::fill(env.frame.begin(), env.frame.end(), 0);
  qRndrPutPixel(64, 3, 0x00FF);
  qRndrPutPixel(-1, 3, 0x00FF);
  qRndrPutPixel(3, 48, 0x00FF);
  EXPECT_TRUE(Drawn(env).empty());
  qRndrPutPixel(63, 47, 0x00FF);
  EXPECT_EQ(env.At(63, 47), 0x00FF);

  std::fill(env.frame.begin(), env.frame.end(), 0);
  qRndrDrawCircle(10, 10, 1, 0x00FF, 0);
  EXPECT_EQ(Drawn(env), (std::set<Pixel>{{9, 10}, {11, 10}, {10, 9}, {10, 11}}));
  std::fill(env.frame.begin(), env.frame.end(), 0);
  qRndrDrawCircle(10, 10, 0, 0x00FF, 0);
  EXPECT_TRUE(Drawn(env).empty());
  // Partly outside: only the pixels inside are drawn; radius 5 at the corner leaves one arc.
  qRndrDrawCircle(0, 0, 5, 0x00FF, 0);
  EXPECT_EQ(env.At(5, 0), 0x00FF);
  EXPECT_EQ(env.At(0, 5), 0x00FF);
  for (const Pixel& p : Drawn(env)) EXPECT_NEAR(p.first * p.first + p.second * p.second, 25, 5);
}

// ---- Textured polygons ----

std::vector<qRndrSpanParamsRec> g_calls;
std::vector<int> g_counts;
std::vector<int32> g_starts;
void Spy(int32 u, int32, int32 count, int32) {
  g_calls.push_back(qRndrSpanParams);
  g_counts.push_back(count);
  g_starts.push_back(u);
}

u16 Checker(int x, int y) { return ((x / 8 + y / 8) & 1) ? 0xF800 : 0x07FF; }

class TexturedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_counts.clear();
    g_starts.clear();
  }
  void TearDown() override { env.Stop(); }
  static std::unique_ptr<ktest::RndrTexture> Prepared(std::unique_ptr<ktest::RndrTexture> t) {
    qRndrPrepareTexture(&t->image);
    return t;
  }
  // A screen quad with constant 1/z and u across it from 0 to uMax.
  static void Quad(float x0, float y0, float x1, float y1, std::vector<qRndrVertex>* v,
                   qRndrDepthPlane* plane, qRndrTexMap* map, float uMax = 1.0f, float w0 = 0.5f,
                   float w1 = 0.5f) {
    *v = {{x0, y0, w0}, {x1, y0, w1}, {x1, y1, w1}, {x0, y1, w0}};
    *plane = {{(*v)[0], (*v)[1], (*v)[2]}};
    *map = {{{0.0f, 0.0f}, {uMax, 0.0f}, {uMax, 1.0f}}};
  }
  rtest::RasterEnv env;
};

TEST_F(TexturedTest, MipLevelChoice) {
  env.Start(true);
  auto base = Prepared(ktest::MakeTexture16(64, 64, Checker));
  auto l1 = Prepared(ktest::MakeTexture16(32, 32, Checker));
  auto l2 = Prepared(ktest::MakeTexture16(16, 16, Checker));
  ktest::ChainMip(base.get(), l1.get(), 64);
  ktest::ChainMip(l1.get(), l2.get(), 64);
  EXPECT_EQ(l2->image.scale, 4.0f);
  qRndrDepthPlane plane = {{{0, 0, 0.5f}, {10, 0, 1.0f}, {0, 10, 1.0f}}};
  const float su[3] = {1, 2, 3}, sv[3] = {1, 2, 3}, flat[2] = {0, 0};
  struct Case {
    float m;
    const qImgImage* image;
  };
  const Case cases[] = {{5.0f, &l2->image}, {9.0f, &l2->image},   {2.5f, &l1->image},
                        {3.5f, &l2->image}, {1.4f, &base->image}, {-7.0f, &base->image}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m);
    // With a flat 1/z the differences are the SU and SV gradients themselves.
    const float du[2] = {c.m, c.m - 1.0f}, dv[2] = {c.m - 2.0f, -100.0f};
    EXPECT_EQ(qRndrChooseMipLevel(&base->entry, &plane, 3, su, sv, flat, du, dv), c.image);
  }
  // Mirrored in both directions: every difference negative, level 0.
  const float neg[2] = {-40.0f, -40.0f};
  EXPECT_EQ(qRndrChooseMipLevel(&base->entry, &plane, 3, su, sv, flat, neg, neg), &base->image);
}

TEST_F(TexturedTest, SubSpansAndTheirLength) {
  env.Start(true, 128, 4);
  qRndrSetPerspectiveAdaptiveCorrection(0, 0, 0.0f);
  auto tex = Prepared(ktest::MakeTexture16(64, 64, Checker));
  qRndrRoutines.texSpan16 = Spy;
  std::vector<qRndrVertex> v;
  qRndrDepthPlane plane;
  qRndrTexMap map;
  Quad(0, 0, 100, 1, &v, &plane, &map);
  qRndrRasterTextured(&tex->entry, v.data(), nullptr, &plane, &map, 4, -1);
  EXPECT_EQ(g_counts, (std::vector<int>{32, 32, 32, 4}));
  ASSERT_EQ(g_calls.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g_calls[i].dest, env.frame.data() + 32 * i);
  // The spy counts as a forward filler: each call starts at its sub-span's first pixel centre.
  EXPECT_GT(g_calls[0].du, 0);
  EXPECT_NEAR(g_starts[1], 32.5 / 100.0 * 64.0 * 1048576.0, 16.0);
  EXPECT_NEAR(g_starts[3], 96.5 / 100.0 * 64.0 * 1048576.0, 16.0);
  // The real opaque filler runs backward: it starts at the far end and steps back.
  qRndrRoutines.texSpan16 = qRndrTexSpan16;
  std::vector<u16> row(env.frame.begin(), env.frame.begin() + 100);
  qRndrResetSpanBuffer();
  qRndrRasterTextured(&tex->entry, v.data(), nullptr, &plane, &map, 4, -1);
  EXPECT_NE(std::vector<u16>(env.frame.begin(), env.frame.begin() + 100), row);
  EXPECT_EQ(env.frame[0], Checker(0, 0));
  EXPECT_EQ(env.frame[99], Checker(63, 0));
  qRndrSetPerspectiveAdaptiveCorrection(32, 512, 0.1f);
  EXPECT_EQ(qRndrSubSpanLength(0.01f, 0.00001f), 100);
  EXPECT_EQ(qRndrSubSpanLength(0.01f, -0.00001f), 100);
  EXPECT_EQ(qRndrSubSpanLength(0.01f, 0.0f), 512);
  EXPECT_EQ(qRndrSubSpanLength(0.01f, 0.1f), 32);
  EXPECT_EQ(qRndrSubSpanLength(1.0f, 0.00001f), 512);
}

TEST_F(TexturedTest, EveryFillerShowsTheSameOrientation) {
  env.Start(true, 64, 2);
  // Texel value = its column, so the row shows where each pixel samples.
  auto tex = Prepared(ktest::MakeTexture16(64, 1, [](int x, int) { return static_cast<u16>(x + 1); }));
  std::vector<qRndrVertex> v;
  qRndrDepthPlane plane;
  qRndrTexMap map;
  Quad(0, 0, 64, 1, &v, &plane, &map, 1.0f, 0.2f, 0.9f);
  qRndrRasterTextured(&tex->entry, v.data(), nullptr, &plane, &map, 4, -1);
  const std::vector<u16> opaque(env.frame.begin(), env.frame.begin() + 64);
  std::fill(env.frame.begin(), env.frame.end(), 0);
  qRndrResetSpanBuffer();
  qRndrRasterTexturedAlpha(&tex->entry, v.data(), nullptr, &plane, &map, 4, 255, -1);
  const std::vector<u16> translucent(env.frame.begin(), env.frame.begin() + 64);
  for (int x = 1; x < 64; ++x) {
    EXPECT_GE(opaque[x], opaque[x - 1]) << x;
    EXPECT_GE(translucent[x], translucent[x - 1]) << x;
    // Backward fillers take the sub-span's end values, forward ones its start: the two agree
    // within one pixel's step of the texture.
    EXPECT_NEAR(opaque[x], translucent[x], 4) << x;
  }
  // Perspective: the left edge is far (1/z 0.2), so more texels pass per pixel there.
  EXPECT_GT(opaque[16] - opaque[0], 4 * (opaque[63] - opaque[47]));
  EXPECT_LE(translucent[0], 4);
  EXPECT_EQ(opaque[63], 64);
}

TEST_F(TexturedTest, KeyedAlphaPassesTheRightAlpha) {
  env.Start(true);
  auto plain = Prepared(ktest::MakeTexture16(8, 8, Checker));
  auto mapped = Prepared(ktest::MakeTexture16(8, 8, Checker));
  ktest::AddAlphaMap(mapped.get(), [](int, int) { return 200; });
  qRndrRoutines.keyedSpanAlpha16 = Spy;
  qRndrRoutines.alphaMapSpanAlpha16 = Spy;
  std::vector<qRndrVertex> v;
  qRndrDepthPlane plane;
  qRndrTexMap map;
  Quad(0, 0, 8, 1, &v, &plane, &map);
  qRndrRasterKeyedAlpha(&plain->entry, v.data(), &plane, &map, 4, 0.5f, -1);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].alpha, 128);  // 127.5 to the even neighbour
  g_calls.clear();
  qRndrRasterKeyedAlpha(&mapped->entry, v.data(), &plane, &map, 4, 0.5f, -1);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].alphaF, 0.5f);
  // Opaque keyed: the alpha map picks the alpha-map filler for the polygon.
  qRndrRasterKeyed(&mapped->entry, v.data(), &plane, &map, 4, -1);
  EXPECT_EQ(qRndrRoutines.curKeyedSpan16, qRndrRoutines.alphaMapSpan16);
  qRndrRasterKeyed(&plain->entry, v.data(), &plane, &map, 4, -1);
  EXPECT_EQ(qRndrRoutines.curKeyedSpan16, qRndrRoutines.keyedSpan16);
}

TEST_F(TexturedTest, ShadeLevels) {
  env.Start(true);
  qImgBeginTextures();
  const qImgShade red = {0, 0, 0, 1, 0, 0, 0, 1};
  const qImgShade blue = {0, 0, 0, 0, 0, 1, 0, 1};
  qRndrSetShade(&red, 255.0f);
  const int32 first = qRndrCurrentShade;
  EXPECT_EQ(first % 32, 31);
  qRndrSetShade(&red, -5.0f);
  EXPECT_EQ(qRndrCurrentShade, first - 31);
  qRndrSetShade(&blue, 100.0f);
  EXPECT_EQ(qRndrCurrentShade % 32, 12);
  EXPECT_NE(qRndrCurrentShade / 32, first / 32);
  qRndrSetShade(&red, 8.0f);
  EXPECT_EQ(qRndrCurrentShade, first - 31 + 1);  // registered once: same record
  const float rgb[3] = {1, 0, 0};
  qRndrSetShadeColor(rgb, 255.0f);
  EXPECT_EQ(qRndrCurrentShade, first);
  qRndrSetShade(nullptr, 1.0f);
  EXPECT_EQ(qRndrCurrentShade, -1);
  qRndrSetShadeRecord(&blue);
  EXPECT_EQ(qRndrLitShade, qImgFindShadeForColor(0, 0, 1));
  qImgEndTextures();
}

// A quad given in view space: the screen-plane gradients and the view-space gradients (used
// when a point is nearer than 10) describe the same mapping, so both draw the same picture.
TEST_F(TexturedTest, ViewSpaceGradientsMatchTheScreenPlane) {
  env.Start(true, 96, 64);
  qMthSetProjection(0.0f, 0.0f, 48.0f, 32.0f, 1.0f, 1.0f, 1.0f, 1000.0f);
  auto tex = Prepared(ktest::MakeTexture16(64, 64, Checker));
  const Vec3 view[4] = {{-6, -4, 8}, {6, -4, 8}, {6, 4, 14}, {-6, 4, 14}};
  Vec3 screen[4];
  qMthProject(view, screen, 4);
  std::vector<qRndrVertex> v;
  for (const Vec3& p : screen) v.push_back({p.x, p.y, p.z});
  const qRndrDepthPlane plane = {{v[0], v[1], v[2]}};
  const qRndrTexMap map = {{{0.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 2.0f}}};
  qRndrViewPoints vp;
  for (int i = 0; i < 3; ++i) vp.points[i] = {view[i].x, view[i].y, view[i].z};
  qRndrRasterTextured(&tex->entry, v.data(), nullptr, &plane, &map, 4, -1);
  const std::vector<u16> byPlane = env.frame;
  std::fill(env.frame.begin(), env.frame.end(), 0);
  qRndrResetSpanBuffer();
  qRndrRasterTextured(&tex->entry, v.data(), &vp, &plane, &map, 4, -1);
  size_t drawn = 0, differing = 0;
  for (size_t i = 0; i < env.frame.size(); ++i) {
    drawn += byPlane[i] != 0;
    differing += byPlane[i] != env.frame[i];
  }
  EXPECT_GT(drawn, 1000u);
  EXPECT_LT(differing, drawn / 50);  // texel rounding at a few checker edges only
}

// Polygons and primitives placed anywhere (far outside, huge, degenerate, not numbers) never write
// outside the target: the pixels around it stay untouched.
TEST_F(TexturedTest, WildInputStaysInsideTheTarget) {
  constexpr int kW = 40, kH = 30, kGuard = 64;
  env.Start(true, kW, kH);
  std::vector<u16> memory(static_cast<size_t>(kW) * (kH + 2 * kGuard), 0xBEEF);
  u16* const target = memory.data() + kW * kGuard;
  const RECT rect = {0, 0, kW, kH};
  qRndrSetTarget(target, &rect, 16, kW * 2);
  auto tex = Prepared(ktest::MakeTexture16(16, 16, Checker));
  auto keyed =
      Prepared(ktest::MakeTexture16(16, 16, [](int x, int) { return static_cast<u16>(x & 1 ? 0 : 7); }));
  ktest::AddAlphaMap(keyed.get(), [](int x, int y) { return static_cast<u8>(x * 16 + y); });
  std::mt19937 rng(99);
  const float specials[] = {1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), 0.0f};
  auto coord = [&](float range) {
    const unsigned roll = rng() % 50;
    if (roll == 0) return specials[rng() % 5];
    return std::uniform_real_distribution<float>(-range, range)(rng);
  };
  for (int i = 0; i < 400; ++i) {
    const float range = (i % 4 == 0) ? 1e5f : 80.0f;
    const int n = 3 + static_cast<int>(rng() % 62);
    std::vector<qRndrVertex> v(n);
    for (auto& p : v) p = {coord(range) + 20.0f, coord(range) + 15.0f, std::fabs(coord(1.0f))};
    const qRndrDepthPlane plane = {{v[0], v[1], v[2]}};
    const qRndrTexMap map = {{{coord(3), coord(3)}, {coord(3), coord(3)}, {coord(3), coord(3)}}};
    const float light[3] = {coord(300), coord(300), coord(300)};
    switch (i % 7) {
      case 0:
        qRndrRasterFlat(v.data(), &plane, n, 0x1234);
        break;
      case 1:
        qRndrRasterFlatAlpha(v.data(), &plane, n, 100, 0x1234);
        break;
      case 2:
        qRndrRasterTextured(&tex->entry, v.data(), nullptr, &plane, &map, n, -1);
        break;
      case 3:
        qRndrRasterKeyedAlpha(&keyed->entry, v.data(), &plane, &map, n, 0.7f, -1);
        break;
      case 4:
        qRndrRasterLitTriangle(&tex->entry, v.data(), nullptr, &plane, &map, light, 3, 0, -1);
        break;
      case 5:
        qRndrFillPolygon2D(v.data(), n, 0x4321);
        break;
      default: {
        const int32 big = static_cast<int32>(rng() % 2 ? 2000000000 : 100);
        qRndrDrawLine(static_cast<int32>(rng() % 200) - 100, -big, big, static_cast<int32>(rng() % 200), 1);
        qRndrDrawCircle(static_cast<int32>(rng() % 100) - 30, static_cast<int32>(rng() % 100) - 30,
                        static_cast<int32>(rng() % 60), 2, 0);
        const RECT wide = {-50, -50, 500, 500};
        const qRndrLinePoint pts[3] = {{-100, 5}, {300, 20}, {10, -400}};
        qRndrDrawPolyline(pts, 2, &wide, 3);
        break;
      }
    }
    if (i % 50 == 49) qRndrResetSpanBuffer();
  }
  for (int i = 0; i < kW * kGuard; ++i) {
    ASSERT_EQ(memory[i], 0xBEEF) << i;
    ASSERT_EQ(memory[memory.size() - 1 - i], 0xBEEF) << i;
  }
}

// ---- Golden images ----

std::string GoldenPath(const std::string& name) {
  return std::string(KORVEL_SOURCE_DIR_DEFAULT) + "/tests/fixtures/qRender/" + name + ".png";
}

// Set KORVEL_UPDATE_GOLDEN=1 to write the images again (only after a deliberate change).
void ExpectGolden(rtest::RasterEnv& env, bool is565, const std::string& name) {
  ktest::ExpectGolden(env.frame, env.w, env.h, is565, GoldenPath(name), name);
}

class GoldenTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    is565 = GetParam();
    env.Start(is565, 128, 96, is565 ? 0x2104 : 0x1084);
  }
  void TearDown() override { env.Stop(); }
  u16 Colour(int r, int g, int b) const {
    return static_cast<u16>(is565 ? (r << 11) | (g << 5) | b : (r << 10) | ((g >> 1) << 5) | b);
  }
  std::string Name(const char* base) const { return std::string(base) + (is565 ? "_565" : "_555"); }
  bool is565 = true;
  rtest::RasterEnv env;
};

TEST_P(GoldenTest, PerspectiveCheckerQuad) {
  const u16 a = Colour(31, 60, 4), b = Colour(2, 10, 28);
  auto tex = ktest::MakeTexture16(64, 64, [&](int x, int y) { return ((x / 8 + y / 8) & 1) ? a : b; });
  qRndrPrepareTexture(&tex->image);
  // A floor going away from the eye: far edge at the top (1/z 0.1), near edge at the bottom.
  const qRndrVertex v[4] = {{44, 10, 0.1f}, {84, 10, 0.1f}, {124, 90, 0.5f}, {4, 90, 0.5f}};
  const qRndrDepthPlane plane = {{v[0], v[1], v[2]}};
  const float su = 4.0f;
  const qRndrTexMap map = {{{0.0f, 0.0f}, {su, 0.0f}, {su, su}}};
  qRndrRasterTextured(&tex->entry, v, nullptr, &plane, &map, 4, -1);
  ExpectGolden(env, is565, Name("checker_quad"));
}

TEST_P(GoldenTest, KeyedQuadOverAFlatPolygon) {
  rtest::Flat({{0, 40}, {128, 30}, {128, 60}, {0, 70}}, 0.2f, Colour(6, 40, 6));
  const u16 ring = Colour(31, 50, 0);
  auto tex = ktest::MakeTexture16(32, 32, [&](int x, int y) {
    const int dx = x - 16, dy = y - 16, d = dx * dx + dy * dy;
    return static_cast<u16>(d < 64 || d > 225 ? 0 : ring + (x & 3));
  });
  qRndrPrepareTexture(&tex->image);
  const qRndrVertex v[4] = {{20, 8, 0.5f}, {100, 20, 0.5f}, {90, 88, 0.5f}, {14, 80, 0.5f}};
  const qRndrDepthPlane plane = {{v[0], v[1], v[2]}};
  const qRndrTexMap map = {{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}}};
  qRndrRasterKeyed(&tex->entry, v, &plane, &map, 4, -1);
  ExpectGolden(env, is565, Name("keyed_quad"));
}

TEST_P(GoldenTest, LitFan) {
  float white[3] = {1.0f, 0.9f, 0.7f};
  qRndrSetLightFogColor(white);
  qRndrUseLightFogColor();
  auto tex = ktest::MakeTexture16(32, 32, [&](int x, int y) { return Colour(x & 31, (y * 2) & 63, 12); });
  qRndrPrepareTexture(&tex->image);
  // A hexagon as a fan of four triangles around vertex 0, lit from one side.
  const qRndrVertex hex[6] = {{64, 6, 0.4f},  {110, 28, 0.5f}, {110, 70, 0.6f},
                              {64, 92, 0.6f}, {18, 70, 0.5f},  {18, 28, 0.4f}};
  const float light[6] = {250.0f, 180.0f, 90.0f, 10.0f, 40.0f, 140.0f};
  const qRndrDepthPlane plane = {{hex[0], hex[1], hex[2]}};
  const qRndrTexMap map = {{{0.5f, 0.0f}, {1.0f, 0.25f}, {1.0f, 0.75f}}};
  for (int i = 0; i < 4; ++i) {
    const qRndrVertex tri[3] = {hex[0], hex[i + 1], hex[i + 2]};
    const float in[3] = {light[0], light[i + 1], light[i + 2]};
    qRndrRasterLitTriangle(&tex->entry, tri, nullptr, &plane, &map, in, 3, i, -1);
  }
  ExpectGolden(env, is565, Name("lit_fan"));
}

INSTANTIATE_TEST_SUITE_P(Formats, GoldenTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "RGB565" : "RGB555"; });

}  // namespace
