// Software rasterizer: every span filler over spans of 1 to 1024 pixels on 64 x 64 and 256 x 256
// textures, span-buffer insertion over random polygon soups, and a frame of 5,000 textured
// perspective triangles of mixed sizes; in both pixel formats. Items are pixels, insertions or
// polygons.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"
#include "tests/support/rndr_textures.h"

namespace {

// Times the rasterizer at three levels: single span fillers called through the routine table,
// insertions into the span buffer, and whole triangles that pass through both. Env owns the 16-bit
// frame and puts the global renderer state around it, so Start must come before any drawing and
// Stop after the last. Inputs come from formulas or fixed seeds, so runs draw the same work and
// can be compared.
struct Env {
  int w = 0, h = 0;
  std::vector<u16> frame;
  void Start(bool is565, int width, int height) {
    qVidSetDriverType(0);
    qCfgInit("Bench", "Raster", "1");
    if (is565) {
      // The masks follow the bit counts: 5, 6 and 5 bits fill the whole word, while 5, 5 and 5 in
      // the other branch leave the top bit unused.
      qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F);
    } else {
      qVidSetDisplayFormat(5, 5, 5, 0x7C00, 0x03E0, 0x001F);
    }
    qRndrInit();
    w = width;
    h = height;
    // Sized before its address goes to qRndrSetTarget; resizing it later could move the pixels
    // away from the pointer the renderer was given. The fill gives blending fillers a known
    // background.
    frame.assign(static_cast<size_t>(w) * h, 0x1234);
    const RECT rect = {0, 0, w, h};
    // The pitch is in bytes, two for each 16-bit pixel.
    qRndrSetTarget(frame.data(), &rect, 16, w * 2);
    qRndrAllocSpanBuffer(h);
    qRndrSelectRoutines();
  }
  void Stop() {
    qRndrShutdown();
    qCfgShutdown();
  }
};

// The values are benchmark arguments and indexes into kFillerNames, so both lists keep one order.
// A new filler also needs a case in the switch in Fillers and, if it reads palette indices, a
// place in the test for eight.
enum Filler {
  kCopy16,
  kPalette8,
  kKeyed16,
  kKeyed8,
  kAlphaMap16,
  kTexAlpha16,
  kTexAlpha8,
  kAlphaMapAlpha16,
  kKeyedAlpha16,
  kKeyedAlpha8,
  kFog,
  kFillerCount
};
const char* const kFillerNames[kFillerCount] = {"copy16",       "palette8",    "keyed16",   "keyed8",
                                                "alphaMap16",   "texAlpha16",  "texAlpha8", "alphaMapAlpha16",
                                                "keyedAlpha16", "keyedAlpha8", "fog"};

// args: filler, 565 (1) or 555 (0), texture size, span length.
void Fillers(benchmark::State& state) {
  const Filler which = static_cast<Filler>(state.range(0));
  const bool is565 = state.range(1) != 0;
  const int size = static_cast<int>(state.range(2));
  const int length = static_cast<int>(state.range(3));
  state.SetLabel(std::string(kFillerNames[which]) + (is565 ? " 565" : " 555"));
  Env env;
  env.Start(is565, 1024, 64);
  std::vector<u16> palette(256);
  // Repeats the index in both bytes: 1 becomes 0x0101 and 255 becomes 0xFFFF.
  for (int i = 0; i < 256; ++i) palette[i] = static_cast<u16>(i * 257);
  // The texel is 0 where x + y is a multiple of 4, since 31 and 7 both leave 3 modulo 4. That is a
  // quarter of the texture; the rest are never 0, as the largest is 255 * 255 + 1 = 65026 and
  // still fits 16 bits.
  auto t16 = ktest::MakeTexture16(
      size, size, [](int x, int y) { return static_cast<u16>((x * 31 + y * 7) & 3 ? x * y + 1 : 0); });
  auto t8 = ktest::MakeTexture8(
      size, size, [](int x, int y) { return static_cast<u8>((x ^ y) & 0xFF); }, palette);
  ktest::AddAlphaMap(t16.get(), [](int x, int y) { return static_cast<u8>((x * 13 + y * 5) & 0xFF); });
  // Both textures are prepared before their pixels, shifts and masks are copied into the span
  // parameters.
  qRndrPrepareTexture(&t16->image);
  qRndrPrepareTexture(&t8->image);
  // These four read palette indices and get the 8-bit texture; the others get the 16-bit one.
  const bool eight = which == kPalette8 || which == kKeyed8 || which == kTexAlpha8 || which == kKeyedAlpha8;
  const qImgImage& img = eight ? t8->image : t16->image;
  qRndrSpanParamsRec& p = qRndrSpanParams;
  p.texels = img.pixels;
  p.palette = palette.data();
  p.alphaMap = t16->image.alphaMap;
  p.vShift = img.vShift;
  p.uMask = static_cast<u32>(img.uMask);
  p.vMask = static_cast<u32>(img.vMask);
  // The steps have 20 fractional bits: 0.7 becomes 734003 and 0.3 becomes 314572. Being unequal,
  // they make a span cross the texture at a slant.
  p.du = static_cast<int32>(0.7 * 1048576);
  p.dv = static_cast<int32>(0.3 * 1048576);
  p.alpha = 128;
  p.alphaF = 0.6f;
  float fog[3] = {0.3f, 0.5f, 0.7f};
  qRndrSetFogColor(fog);
  qRndrUseFogColor();
  const qRndrRoutineTable& r = qRndrRoutines;
  qRndrTexSpanRoutine fn = nullptr;
  switch (which) {
    case kCopy16:
      fn = r.texSpan16;
      break;
    case kPalette8:
      fn = r.texSpan8;
      break;
    case kKeyed16:
      fn = r.keyedSpan16;
      break;
    case kKeyed8:
      fn = r.keyedSpan8;
      break;
    case kAlphaMap16:
      fn = r.alphaMapSpan16;
      break;
    case kTexAlpha16:
      fn = r.texSpanAlpha16;
      break;
    case kTexAlpha8:
      fn = r.texSpanAlpha8;
      break;
    case kAlphaMapAlpha16:
      fn = r.alphaMapSpanAlpha16;
      break;
    case kKeyedAlpha16:
      fn = r.keyedSpanAlpha16;
      break;
    case kKeyedAlpha8:
      fn = r.keyedSpanAlpha8;
      break;
    // Fog lands here and leaves fn null; the loop calls fogSpan for it and never reaches fn.
    default:
      break;
  }
  // Start positions over the whole 1024 x 64 target so the stores are not all in one line.
  const int perRow = 1024 / length;
  int slot = 0;
  int32 u = 0, v = 0;
  for (auto _ : state) {
    // With length 64 there are 16 spans to a row, so slot 17 goes to row 1, column 64. The mask
    // wraps to the top after row 63. Lengths must divide 1024 for the spans to tile a row exactly.
    const int row = (slot / perRow) & 63, col = (slot % perRow) * length;
    ++slot;
    u16* dest = env.frame.data() + row * 1024 + col;
    if (which == kFog) {
      // The masked slot keeps the third argument from 0x400000 to just below 0x800000, however
      // long the run.
      r.fogSpan(dest, length, 0x400000 + (slot & 0xFFFF) * 64, 0x80);
    } else {
      // Fillers take no destination argument, so it is passed through the global parameters and
      // set anew for each span.
      p.dest = dest;
      fn(u, v, length, p.vShift);
      u += 0x1234567;
      v += 0x0765432;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * length);
  env.Stop();
}

// Makes 11 * 2 * 2 * 4 = 176 cases. The order inside Args must match the state.range indexes read
// in Fillers.
void FillerArgs(benchmark::internal::Benchmark* b) {
  for (int f = 0; f < kFillerCount; ++f) {
    for (int fmt : {1, 0}) {
      for (int size : {64, 256}) {
        for (int length : {1, 8, 64, 1024}) b->Args({f, fmt, size, length});
      }
    }
  }
}
// A short minimum time for each case, because 176 of them at 0.05 seconds already need about nine
// seconds.
BENCHMARK(Fillers)->Apply(FillerArgs)->MinTime(0.05);

// x1 is the last column, not one past it, and z0 and z1 are inverse depths at the two ends.
struct SoupSpan {
  int32 row, x0, x1;
  float z0, z1;
};

// Random opaque row spans, 24 per row, as a polygon soup's rows would arrive; the buffer is
// reset once per pass. args: width, height.
void SpanInsertion(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Env env;
  env.Start(true, w, h);
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> len(4, w / 3), xs(0, w - 1), rows(0, h - 1);
  std::uniform_real_distribution<float> zs(0.01f, 1.0f), dz(-0.002f, 0.002f);
  // 480 rows give 11,520 spans. Rows are drawn at random, so 24 is the average for a row, not an
  // exact count.
  std::vector<SoupSpan> soup(static_cast<size_t>(h) * 24);
  for (SoupSpan& s : soup) {
    s.row = rows(rng);
    s.x0 = xs(rng);
    s.x1 = std::min(w - 1, s.x0 + len(rng));
    s.z0 = zs(rng);
    // The floor keeps the inverse depth positive at the far end.
    s.z1 = std::max(0.001f, s.z0 + dz(rng) * static_cast<float>(s.x1 - s.x0) * 0.05f);
  }
  qRndrSpan* pieces[QRNDR_MAX_PIECES];
  int64_t pieceCount = 0;
  for (auto _ : state) {
    qRndrResetSpanBuffer();
    for (const SoupSpan& s : soup) {
      // The new span is written in place at the cursor, and qRndrSpanInsert is given only the row.
      // The cursor is read again each time because an insertion may move it.
      qRndrSpan* c = qRndrSpanBuffer.cursor;
      c->x0 = s.x0;
      c->x1 = s.x1;
      c->invZ0 = s.z0;
      c->invZ1 = s.z1;
      // A span that starts in the last column is clamped to a single pixel, so x1 equals x0 and
      // the division must be skipped.
      c->invZStep = s.x1 > s.x0 ? (s.z1 - s.z0) / static_cast<float>(s.x1 - s.x0) : 0.0f;
      int32 n = 0;
      qRndrSpanInsert(pieces, s.row, &n);
      pieceCount += n;
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(soup.size()));
  state.counters["piecesPerInsert"] =
      static_cast<double>(pieceCount) /
      static_cast<double>(state.iterations() * static_cast<int64_t>(soup.size()));
  env.Stop();
}
BENCHMARK(SpanInsertion)->Args({640, 480})->Args({1024, 768});

struct Tri {
  qRndrVertex v[3];
  qRndrTexMap map;
};

// 5,000 textured perspective triangles of mixed sizes through the span buffer and the fillers:
// one 640 x 480 frame per iteration. args: 565 (1) or 555 (0), texture size.
void TexturedFrame(benchmark::State& state) {
  const bool is565 = state.range(0) != 0;
  const int size = static_cast<int>(state.range(1));
  state.SetLabel(is565 ? "565" : "555");
  Env env;
  env.Start(is565, 640, 480);
  auto tex = ktest::MakeTexture16(size, size, [](int x, int y) { return static_cast<u16>(x * 97 + y * 31); });
  qRndrPrepareTexture(&tex->image);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> px(-20.0f, 660.0f), py(-20.0f, 500.0f), unit(0.0f, 1.0f);
  std::vector<Tri> tris(5000);
  for (size_t i = 0; i < tris.size(); ++i) {
    // Mostly small (3..12 px radius), some medium (12..40 px), a few large (40..120 px): about
    // twice the frame's area in all.
    const float roll = unit(rng);
    const float s = roll < 0.8f ? 3.0f + 9.0f * unit(rng)
                                : (roll < 0.99f ? 12.0f + 28.0f * unit(rng) : 40.0f + 80.0f * unit(rng));
    const float cx = px(rng), cy = py(rng), w = 0.02f + 0.9f * unit(rng);
    Tri& t = tris[i];
    for (int k = 0; k < 3; ++k) {
      // The corners lie a third of a turn apart, each shifted by at most a tenth of a turn, so
      // they keep their order and the winding is the same for every triangle before clamping.
      const float a = 6.2831853f * (static_cast<float>(k) / 3.0f + 0.1f * unit(rng));
      // Clamping keeps the corners inside the frame; a triangle wholly outside it collapses onto
      // an edge.
      t.v[k] = {std::min(639.0f, std::max(0.0f, cx + s * std::cos(a))),
                std::min(479.0f, std::max(0.0f, cy + s * std::sin(a))), w * (0.9f + 0.2f * unit(rng))};
      // Coordinates reach up to 2, so a texture can repeat within a triangle.
      t.map.points[k] = {unit(rng) * 2.0f, unit(rng) * 2.0f};
    }
  }
  // One counting frame: pixels drawn and polygons with at least one visible pixel.
  static int64_t s_pixels = 0;
  // Static because the lambda below must convert to a plain function pointer and so cannot
  // capture. Statics outlive a run, hence the zeroing before the count.
  static int s_visible = 0;
  static bool s_hit = false;
  const qRndrTexSpanRoutine real = qRndrRoutines.texSpan16;
  qRndrRoutines.texSpan16 = [](int32 u, int32 v, int32 count, int32 vShift) {
    s_pixels += count;
    s_hit = true;
    qRndrTexSpan16(u, v, count, vShift);
  };
  s_pixels = 0;
  s_visible = 0;
  qRndrResetSpanBuffer();
  for (const Tri& t : tris) {
    const qRndrDepthPlane plane = {{t.v[0], t.v[1], t.v[2]}};
    s_hit = false;
    qRndrRasterTextured(&tex->entry, t.v, nullptr, &plane, &t.map, 3, -1);
    s_visible += s_hit ? 1 : 0;
  }
  // Restored before the timed loop, which would otherwise include the cost of counting.
  qRndrRoutines.texSpan16 = real;
  // A checksum of the frame, so that a faster build can be shown to draw the same pixels.
  u32 hash = 2166136261u;
  // The FNV-1a constants, applied to whole 16-bit pixels rather than bytes. The 32-bit result fits
  // a double exactly, so the counter loses nothing.
  for (const u16 p : env.frame) hash = (hash ^ p) * 16777619u;
  state.counters["frameHash"] = static_cast<double>(hash);
  state.counters["pixelsPerFrame"] = static_cast<double>(s_pixels);
  state.counters["visiblePolygons"] = s_visible;
  for (auto _ : state) {
    // Without the reset, spans from the previous frame would still occupy the buffer and could
    // hide the same triangles.
    qRndrResetSpanBuffer();
    for (const Tri& t : tris) {
      const qRndrDepthPlane plane = {{t.v[0], t.v[1], t.v[2]}};
      qRndrRasterTextured(&tex->entry, t.v, nullptr, &plane, &t.map, 3, -1);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tris.size()));
  env.Stop();
}
BENCHMARK(TexturedFrame)
    ->Args({1, 64})
    ->Args({0, 64})
    ->Args({1, 256})
    ->Args({0, 256})
    ->Unit(benchmark::kMillisecond);

}  // namespace
