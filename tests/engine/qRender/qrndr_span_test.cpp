// Span buffer: insertion and emission cases, a randomised comparison with a per-pixel 1/z
// reference, visibility, screen masks and the exhausted pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "qError/qerror.h"
#include "tests/engine/qRender/raster_env.h"

namespace {

using Range = std::pair<int, int>;

// Both ends are inclusive pixel columns, and z0 and z1 are the 1/z values at them, so the larger
// value is nearer: 0.8 hides 0.5.
struct SpanDef {
  int x0, x1;
  float z0, z1;
};

// The span routines take no span argument. They read the record under the pool cursor, so it has
// to be filled through the current cursor before every call.
void SetCurrent(const SpanDef& d) {
  qRndrSpan* s = qRndrSpanBuffer.cursor;
  s->x0 = d.x0;
  s->x1 = d.x1;
  s->invZ0 = d.z0;
  s->invZ1 = d.z1;
  // A one-pixel span would divide by zero, so its step is 0. For 0..100 from 0.2 to 0.3 the step
  // is 0.001 per pixel.
  s->invZStep = d.x1 > d.x0 ? (d.z1 - d.z0) / static_cast<float>(d.x1 - d.x0) : 0.0f;
}

// Runs one routine on d and copies the pieces it returns into plain ranges at once, so a test can
// compare them after further calls have changed the records.
std::vector<Range> Call(qRndrSpanRoutine fn, const SpanDef& d, int row = 0) {
  SetCurrent(d);
  qRndrSpan* pieces[QRNDR_MAX_PIECES];
  int32 n = -1;
  fn(pieces, row, &n);
  std::vector<Range> out;
  for (int i = 0; i < n; ++i) out.emplace_back(pieces[i]->x0, pieces[i]->x1);
  return out;
}

std::vector<Range> RowSpans(int row = 0) {
  std::vector<Range> out;
  for (const qRndrSpan* s = qRndrSpanBuffer.rowHeads[row]; s != nullptr; s = s->next)
    out.emplace_back(s->x0, s->x1);
  return out;
}

// Sorted, disjoint, and every end value on its span's line.
void ExpectRowSound(int row) {
  // The start value lies below every x used in these tests. The comparison with it is strict
  // because ends are inclusive: 10..14 followed by 15..30 passes, while two spans sharing column
  // 15 fail.
  int lastX1 = -1000000;
  for (const qRndrSpan* s = qRndrSpanBuffer.rowHeads[row]; s != nullptr; s = s->next) {
    ASSERT_LE(s->x0, s->x1);
    ASSERT_GT(s->x0, lastX1);
    lastX1 = s->x1;
    EXPECT_NEAR(s->invZ1, s->invZ0 + static_cast<float>(s->x1 - s->x0) * s->invZStep, 1e-5f);
  }
}

class SpanBufferTest : public ::testing::Test {
 protected:
  void SetUp() override { env.Start(true, 256, 8); }
  void TearDown() override {
    // Runs even when a test ends early on a failed assertion, so the Collect sink never outlives
    // the test that set it.
    qErrSetSink(nullptr);
    env.Stop();
  }
  rtest::RasterEnv env;
};

// The pieces are what the caller may draw, the row is the list left afterwards. They differ when
// older spans survive: a far 0..100 around a near 40..60 returns two pieces but leaves three
// spans.
struct InsertCase {
  const char* name;
  std::vector<SpanDef> before;  // inserted first
  SpanDef span;
  bool overwrite;
  std::vector<Range> pieces;
  std::vector<Range> row;
};

// Equal depth is decided in two ways. A coplanar twin of the stored span is hidden, but a single
// pixel at 0.5 on a span sloping from 0.4 to 0.6 is drawn, although that span is also 0.4 + 5 *
// 0.02 = 0.5 at column 15.
TEST_F(SpanBufferTest, InsertionCases) {
  const std::vector<InsertCase> cases = {
      {"empty row", {}, {10, 20, 0.5f, 0.5f}, false, {{10, 20}}, {{10, 20}}},
      {"nearer overlap on the right",
       {{10, 20, 0.5f, 0.5f}},
       {15, 30, 0.8f, 0.8f},
       false,
       {{15, 30}},
       {{10, 14}, {15, 30}}},
      {"behind, around a span",
       {{40, 60, 0.8f, 0.8f}},
       {0, 100, 0.2f, 0.2f},
       false,
       {{0, 39}, {61, 100}},
       {{0, 39}, {40, 60}, {61, 100}}},
      {"in front, inside a span",
       {{0, 100, 0.2f, 0.3f}},
       {40, 60, 0.8f, 0.8f},
       false,
       {{40, 60}},
       {{0, 39}, {40, 60}, {61, 100}}},
      {"coplanar twin is hidden", {{10, 20, 0.5f, 0.5f}}, {10, 20, 0.5f, 0.5f}, false, {}, {{10, 20}}},
      {"pixel on a sloped span is drawn",
       {{10, 20, 0.4f, 0.6f}},
       {15, 15, 0.5f, 0.5f},
       false,
       {{15, 15}},
       {{10, 14}, {15, 15}, {16, 20}}},
      {"in front of two spans: one merged piece",
       {{0, 9, 0.2f, 0.2f}, {10, 19, 0.2f, 0.2f}},
       {0, 19, 0.8f, 0.8f},
       false,
       {{0, 19}},
       {{0, 19}}},
      {"behind on the right",
       {{10, 20, 0.8f, 0.8f}},
       {5, 15, 0.2f, 0.2f},
       false,
       {{5, 9}},
       {{5, 9}, {10, 20}}},
      {"into a gap",
       {{0, 5, 0.5f, 0.5f}, {20, 25, 0.5f, 0.5f}},
       {10, 15, 0.1f, 0.1f},
       false,
       {{10, 15}},
       {{0, 5}, {10, 15}, {20, 25}}},
      {"across gaps and nearer spans",
       {{10, 19, 0.9f, 0.9f}, {30, 39, 0.9f, 0.9f}},
       {0, 49, 0.5f, 0.5f},
       false,
       {{0, 9}, {20, 29}, {40, 49}},
       {{0, 9}, {10, 19}, {20, 29}, {30, 39}, {40, 49}}},
      {"overwrite wins behind",
       {{0, 100, 0.8f, 0.8f}},
       {40, 60, 0.2f, 0.2f},
       true,
       {{40, 60}},
       {{0, 39}, {40, 60}, {61, 100}}},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.name);
    qRndrResetSpanBuffer();
    // The earlier spans go in by the depth-tested routine even for the overwrite case, so only the
    // last call differs.
    for (const SpanDef& d : c.before) Call(qRndrSpanInsert, d);
    EXPECT_EQ(Call(c.overwrite ? qRndrSpanInsertOverwrite : qRndrSpanInsert, c.span), c.pieces);
    EXPECT_EQ(RowSpans(), c.row);
    ExpectRowSound(0);
  }
}

TEST_F(SpanBufferTest, CutSpanKeepsItsLine) {
  Call(qRndrSpanInsert, {0, 100, 0.2f, 0.3f});
  Call(qRndrSpanInsert, {40, 60, 0.8f, 0.8f});
  const qRndrSpan* right = qRndrSpanBuffer.rowHeads[0]->next->next;
  ASSERT_EQ(right->x0, 61);
  EXPECT_FLOAT_EQ(right->invZ1, 0.3f);
  EXPECT_NEAR(right->invZ0, 0.2f + 61 * 0.001f, 1e-6f);
}

// Emission gives the visible pieces of a span without storing it, so each call here is tested
// against the same 0..100 at 0.8. The whole-span variant skips the depth test: 5..7 comes back
// although 0.1 is behind.
TEST_F(SpanBufferTest, EmissionLeavesTheRowAlone) {
  Call(qRndrSpanInsert, {0, 100, 0.8f, 0.8f});
  EXPECT_TRUE(Call(qRndrSpanEmit, {40, 60, 0.2f, 0.2f}).empty());
  EXPECT_EQ(Call(qRndrSpanEmit, {50, 120, 0.2f, 0.2f}), (std::vector<Range>{{101, 120}}));
  EXPECT_EQ(Call(qRndrSpanEmit, {0, 120, 0.9f, 0.9f}), (std::vector<Range>{{0, 120}}));
  EXPECT_EQ(Call(qRndrSpanEmitWhole, {5, 7, 0.1f, 0.1f}), (std::vector<Range>{{5, 7}}));
  EXPECT_EQ(RowSpans(), (std::vector<Range>{{0, 100}}));
}

TEST_F(SpanBufferTest, Visibility) {
  Call(qRndrSpanInsert, {0, 49, 0.8f, 0.8f});
  Call(qRndrSpanInsert, {50, 99, 0.7f, 0.7f});
  struct Case {
    SpanDef span;
    int32 visible;
  };
  const Case cases[] = {
      {{10, 90, 0.1f, 0.1f}, 0},    // behind both spans that cover it
      {{10, 100, 0.1f, 0.1f}, 1},   // one pixel beyond the last span
      {{60, 70, 0.75f, 0.75f}, 1},  // in front of the second
      {{150, 160, 0.0f, 0.0f}, 1},  // empty part of the row
  };
  for (const Case& c : cases) {
    SetCurrent(c.span);
    // Starting from -1 shows that the routine wrote its answer, since both 0 and 1 are valid
    // results.
    int32 out = -1;
    qRndrSpanVisible(0, &out);
    EXPECT_EQ(out, c.visible) << c.span.x0 << ".." << c.span.x1;
  }
  SetCurrent({0, 5, 0.0f, 0.0f});
  int32 out = -1;
  qRndrSpanVisible(3, &out);
  EXPECT_EQ(out, 1);
  qRndrSpanVisible(100, &out);  // outside the buffer: nothing to see
  EXPECT_EQ(out, 0);
}

// Spans on disjoint 1/z bands never need the tie rules, so the buffer must agree exactly with a
// per-pixel nearest-wins reference, for insertion and for emission.
TEST_F(SpanBufferTest, MatchesPerPixelReference) {
  // The fixed seed repeats the same spans on every run, so a failing trial number can be
  // reproduced.
  std::mt19937 rng(1234);
  constexpr int kWidth = 200, kSpans = 40;
  for (int trial = 0; trial < 150; ++trial) {
    SCOPED_TRACE(trial);
    qRndrResetSpanBuffer();
    std::vector<int> bands(kSpans);
    for (int i = 0; i < kSpans; ++i) bands[i] = i;
    std::shuffle(bands.begin(), bands.end(), rng);
    // Every span has 1/z of at least 0.01, so -1 lets the first span on a pixel win.
    std::vector<float> depth(kWidth, -1.0f);
    // The owner comes from the reference and drawn from the returned pieces. Later pieces
    // overwrite earlier ones, as pixels in a frame would.
    std::vector<int> owner(kWidth, -1), drawn(kWidth, -1);
    auto randomSpan = [&](int band) {
      std::uniform_int_distribution<int> xd(0, kWidth - 1);
      std::uniform_real_distribution<float> zd(0.0f, 0.004f);
      int a = xd(rng), b = xd(rng);
      if (a > b) std::swap(a, b);
      // Band 0 covers 0.01 to 0.014 and band 1 starts at 0.02. The gap keeps slopes from crossing
      // and is far wider than the rounding error between zAt and the stepped values.
      const float base = 0.01f + 0.01f * static_cast<float>(band);
      const float z0 = base + zd(rng);
      return SpanDef{a, b, z0, a == b ? z0 : base + zd(rng)};
    };
    auto zAt = [](const SpanDef& d, int x) {
      return d.x1 > d.x0
                 ? d.z0 + (d.z1 - d.z0) * static_cast<float>(x - d.x0) / static_cast<float>(d.x1 - d.x0)
                 : d.z0;
    };
    for (int i = 0; i < kSpans; ++i) {
      const SpanDef d = randomSpan(bands[i]);
      for (const Range& p : Call(qRndrSpanInsert, d)) {
        for (int x = p.first; x <= p.second; ++x) drawn[x] = i;
      }
      for (int x = d.x0; x <= d.x1; ++x) {
        if (zAt(d, x) > depth[x]) {
          depth[x] = zAt(d, x);
          owner[x] = i;
        }
      }
      ExpectRowSound(0);
    }
    ASSERT_EQ(drawn, owner);
    const SpanDef probe = randomSpan(static_cast<int>(rng() % kSpans) + 0);
    std::vector<int> emitted(kWidth, 0), expected(kWidth, 0);
    // Adding 0.005 lifts the probe into the gap above its band: band 0 becomes 0.015 to 0.019, in
    // front of band 0 and behind band 1. No tie can arise with the stored span of the same band.
    for (const Range& p : Call(qRndrSpanEmit, {probe.x0, probe.x1, probe.z0 + 0.005f, probe.z1 + 0.005f})) {
      for (int x = p.first; x <= p.second; ++x) emitted[x] = 1;
    }
    for (int x = probe.x0; x <= probe.x1; ++x) expected[x] = zAt(probe, x) + 0.005f > depth[x] ? 1 : 0;
    ASSERT_EQ(emitted, expected);
  }
}

std::vector<std::string> g_reports;
void Collect(int32, const char*, int32, const std::string& text) { g_reports.push_back(text); }

TEST_F(SpanBufferTest, ExhaustedPoolHidesTheRestOfThePassAndReportsOnce) {
  qRndrAllocSpanBuffer(1);  // 129 x 256 records
  const int records = static_cast<int>(qRndrSpanBuffer.poolEnd - qRndrSpanBuffer.pool);
  g_reports.clear();
  qErrSetSink(Collect);
  // New heads in falling x, one record each.
  Call(qRndrSpanInsert, {1000000, 1000000, 0.5f, 0.5f});
  const qRndrSpan* first = qRndrSpanBuffer.rowHeads[0];
  int drawnCount = 1;
  // Steps of two columns leave a gap, so no span touches another. Together with the first
  // insertion this makes records + 100 attempts, of which the last 100 find the pool empty.
  for (int i = 1; i < records + 100; ++i) {
    drawnCount +=
        static_cast<int>(Call(qRndrSpanInsert, {1000000 - 2 * i, 1000000 - 2 * i, 0.5f, 0.5f}).size());
  }
  EXPECT_EQ(drawnCount, records);
  EXPECT_EQ(g_reports.size(), 1u);
  // The row is empty at 0..10, so only the exhausted state can hide this span. It lasts until the
  // reset below.
  EXPECT_TRUE(Call(qRndrSpanEmit, {0, 10, 0.9f, 0.9f}).empty());
  // Records never move: the first span is where it was, unchanged.
  EXPECT_EQ(first->x0, 1000000);
  EXPECT_EQ(first, qRndrSpanBuffer.pool);
  qRndrResetSpanBuffer();
  EXPECT_EQ(Call(qRndrSpanInsert, {0, 10, 0.5f, 0.5f}).size(), 1u);
  EXPECT_EQ(g_reports.size(), 1u);
}

TEST_F(SpanBufferTest, ScreenMasks) {
  qRndrClearScreenMasks();
  qRndrVertex twelve[12];
  for (int i = 0; i < 12; ++i) twelve[i] = {static_cast<float>(i), 0.0f, 1.0f};
  qRndrAddScreenMask(twelve, 12);
  EXPECT_EQ(qRndrSpanBuffer.masks[0].count, 8);
  // Nine more masks make ten calls, of which seven are kept. Likewise the twelve vertices above
  // were cut to eight.
  for (int i = 1; i < 10; ++i) qRndrAddScreenMask(twelve, 3);
  EXPECT_EQ(qRndrSpanBuffer.maskCount, 7);

  // Degenerate masks insert nothing.
  qRndrClearScreenMasks();
  // Two corners coincide, so the triangle has no area. The four-point mask below only runs out
  // along a line and back.
  const qRndrVertex two[3] = {{0, 0, 1}, {10, 4, 1}, {10, 4, 1}};
  qRndrAddScreenMask(two, 3);
  const qRndrVertex closed[4] = {{0, 0, 1}, {10, 4, 1}, {0, 0, 1}, {0, 0, 1}};
  qRndrAddScreenMask(closed, 4);
  // Masks become spans in the reset, not when they are added, so each change of masks here is
  // followed by one before the rows are read.
  qRndrResetSpanBuffer();
  for (int row = 0; row < 8; ++row) EXPECT_TRUE(RowSpans(row).empty());

  // A near panel hides what is drawn behind it, rows and columns by pixel centres.
  qRndrClearScreenMasks();
  const RECT panel = {20, 2, 40, 6};
  qRndrAddScreenMaskRect(&panel, 0, 5.0f);
  qRndrResetSpanBuffer();
  EXPECT_EQ(RowSpans(2), (std::vector<Range>{{20, 39}}));
  EXPECT_TRUE(RowSpans(6).empty());
  // The polygon covers the whole frame, which starts at 0, so a 0 afterwards marks a pixel the
  // panel kept from being drawn. Right and bottom edges are exclusive: columns 20..39 and rows
  // 2..5 are hidden.
  rtest::Flat({{0, 0}, {256, 0}, {256, 8}, {0, 8}}, 0.5f, 0x1234);
  EXPECT_EQ(env.At(19, 3), 0x1234);
  EXPECT_EQ(env.At(20, 3), 0);
  EXPECT_EQ(env.At(39, 5), 0);
  EXPECT_EQ(env.At(40, 5), 0x1234);
  EXPECT_EQ(env.At(30, 6), 0x1234);
  // Halved coordinates for the half-size HUD.
  qRndrClearScreenMasks();
  qRndrAddScreenMaskRect(&panel, 1, 5.0f);
  qRndrResetSpanBuffer();
  EXPECT_EQ(RowSpans(1), (std::vector<Range>{{10, 19}}));
}

}  // namespace
