// Clipper and convexifier on the terrain-cutting load: a 7-point crater outline against a cell
// of 4 terrain patches of 100 quads each (a 20 x 20 grid of unit quads). Every quad whose box
// meets the outline's is clipped for its inside and outside parts, and the outside parts are
// convexified; quads inside the outline are dropped, the rest copied (not timed).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "qGeometry/qgeometry.h"

namespace {

constexpr int kGrid = 20;

std::vector<qGeoVertex> CraterOutline(float cx, float cy, float r) {
  std::vector<qGeoVertex> o;
  for (int i = 0; i < 7; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 7 + 0.1f;
    const float rr = r * (i % 2 ? 0.85f : 1.0f);
    o.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a), 0});
  }
  return o;
}

std::vector<qGeoVertex> Quad(int i, int j) {
  const float x = static_cast<float>(i), y = static_cast<float>(j);
  // A gentle slope so the height re-projection has work to do.
  auto z = [](float px, float py) { return 0.1f * px + 0.05f * py; };
  return {{x, y, z(x, y)}, {x + 1, y, z(x + 1, y)}, {x + 1, y + 1, z(x + 1, y + 1)}, {x, y + 1, z(x, y + 1)}};
}

void BM_CraterOverCell(benchmark::State& state) {
  const float radius = static_cast<float>(state.range(0));
  std::vector<std::vector<qGeoVertex>> quads;
  for (int i = 0; i < kGrid; ++i) {
    for (int j = 0; j < kGrid; ++j) quads.push_back(Quad(i, j));
  }
  const std::vector<qGeoVertex> outline = CraterOutline(10.3f, 9.7f, radius);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const auto& v : outline) {
    minX = std::fmin(minX, v.x);
    maxX = std::fmax(maxX, v.x);
    minY = std::fmin(minY, v.y);
    maxY = std::fmax(maxY, v.y);
  }
  int64_t pieces = 0;
  for (auto _ : state) {
    std::vector<qGeoVertex> region = outline;
    qGeoWeiler* w = weiler_init(region.data(), static_cast<int32>(region.size()), 0);
    for (const auto& q : quads) {
      if (q[2].x + 1 < minX || q[0].x > maxX + 1 || q[2].y + 1 < minY || q[0].y > maxY + 1) continue;
      qGeoWeilerResult r{};
      const int32 rc = weiler_clip(w, WEILER_OP_INSIDE | WEILER_OP_OUTSIDE, q.data(), 4, &r);
      if (rc == WEILER_CLIP_CROSSED && r.outside.num_polys > 0) {
        qGeoConvexResult* c = convexify(&r.outside, r.num_verts, r.verts);
        if (c != nullptr) pieces += c->num_polys;
        qGeoConvexFree(c);
      }
      weiler_free_result(&r);
    }
    weiler_free(w);
  }
  benchmark::DoNotOptimize(pieces);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(quads.size()));
  state.counters["cuts/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CraterOverCell)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// One crossing clip of a quad by the outline, alone.
void BM_ClipOneQuad(benchmark::State& state) {
  std::vector<qGeoVertex> region = CraterOutline(1.0f, 1.0f, 1.2f);
  qGeoWeiler* w = weiler_init(region.data(), static_cast<int32>(region.size()), 0);
  const std::vector<qGeoVertex> q = Quad(0, 0);
  for (auto _ : state) {
    qGeoWeilerResult r{};
    benchmark::DoNotOptimize(weiler_clip(w, 3, q.data(), 4, &r));
    weiler_free_result(&r);
  }
  weiler_free(w);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClipOneQuad);

void BM_TriangulateOutline(benchmark::State& state) {
  const std::vector<qGeoVertex> o = CraterOutline(0, 0, 3);
  for (auto _ : state) qGeoTriangleFree(TRIANGULATE(7, o.data(), nullptr));
  state.SetItemsProcessed(state.iterations() * 5);  // triangles
}
BENCHMARK(BM_TriangulateOutline);

}  // namespace
