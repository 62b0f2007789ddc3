// Model intersection tests and spatial queries: ground probes on a terrain model, a segment
// against a large model, and altitude, line and proximity queries over a 64 x 64-cell world.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "qClass/cls_di.h"
#include "qClass/qclass.h"
#include "qMath/qmath.h"
#include "qModel/vmod_hit.h"
#include "qModel/vmod_model.h"

namespace {

// A terrain of n x m cells over [0, n * step] x [0, m * step] with rolling heights, shared
// corners, as quads (or two triangles each).
struct Terrain {
  std::vector<Vec3> verts;
  std::vector<int32> idx;
  std::vector<vModPolygon> polys;
  Model3D model{};
  Terrain(int32 n, int32 m, float step, bool triangles) {
    for (int32 j = 0; j <= m; j++)
      for (int32 i = 0; i <= n; i++)
        verts.push_back(Vec3{i * step, 2.0f * std::sin(i * 0.7f) + 1.5f * std::cos(j * 0.5f), j * step});
    auto at = [n](int32 i, int32 j) { return j * (n + 1) + i; };
    const int32 per = triangles ? 6 : 4;
    idx.reserve(static_cast<size_t>(n) * m * per);
    for (int32 j = 0; j < m; j++)
      for (int32 i = 0; i < n; i++) {
        // Up-facing winding: (i, j), (i, j + 1), (i + 1, j + 1), (i + 1, j).
        const int32 q[4] = {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)};
        if (triangles) {
          for (int32 k : {q[0], q[1], q[2], q[0], q[2], q[3]}) idx.push_back(k);
        } else {
          for (int32 k : q) idx.push_back(k);
        }
      }
    const int32 corners = triangles ? 3 : 4;
    const int32 count = static_cast<int32>(idx.size()) / corners;
    for (int32 p = 0; p < count; p++) {
      vModPolygon poly{};
      poly.word = static_cast<u32>(corners);
      poly.vertIdx = &idx[static_cast<size_t>(p) * corners];
      poly.zones = vModZoneSet{0, {255, 255, 255}};
      polys.push_back(poly);
    }
    model.polyCount = count;
    model.polys = polys.data();
    model.vertCount = static_cast<int32>(verts.size());
    model.verts = verts.data();
  }
};

// The node's model-to-world matrix on top of the stack, as the queries leave it.
struct Placed {
  Matrix3x4 m;
  Placed() {
    qMthPush(&m);
    qMthLoadIdentity();
    qMthTranslate(100.0f, 0.0f, -50.0f);
    qMthRotateY(0.3f);
  }
  ~Placed() { qMthPop(); }
};

void BM_GroundProbe8PointsOn400PolygonTerrain(benchmark::State& state) {
  Terrain t(20, 20, 5.0f, false);
  Placed placed;
  Vec3 pts[8];
  const int32 open[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  vClsDIResult results[8];
  for (int32 i = 0; i < 8; i++) {
    Vec3 p{11.3f + 10.0f * i, 0.0f, 21.7f + 7.0f * i};
    qMthTransformPoints(&p, 1);
    pts[i] = Vec3{p.x, 0.0f, p.z};
  }
  int64_t hits = 0;
  for (auto _ : state) {
    for (vClsDIResult& r : results) r.count = 0;
    vModDIProbeModelPoints(nullptr, &t.model, pts, open, 8, 100.0f, results);
    for (const vClsDIResult& r : results) hits += r.count;
    benchmark::ClobberMemory();
  }
  if (hits != static_cast<int64_t>(state.iterations()) * 8)
    state.SkipWithError("every point should hit once");
  state.SetItemsProcessed(state.iterations() * 8);
  state.counters["polygons"] = t.model.polyCount;
}
BENCHMARK(BM_GroundProbe8PointsOn400PolygonTerrain);

void BM_SegmentAgainst1000PolygonModel(benchmark::State& state) {
  Terrain t(20, 25, 4.0f, true);  // 1,000 triangles
  Placed placed;
  // Down through the last polygons in model order, so nearly every polygon is tested.
  Vec3 a{78.0f, 20.0f, 98.5f}, b{78.0f, -20.0f, 98.5f};
  qMthTransformPoints(&a, 1);
  qMthTransformPoints(&b, 1);
  vClsDIHit hit{};
  int64_t hits = 0;
  for (auto _ : state) {
    hits += vModDISegmentModel(&t.model, &hit, &b, &a);  // from below: the back of every face
    hits += vModDISegmentModel(&t.model, &hit, &a, &b);
    benchmark::ClobberMemory();
  }
  if (hits != static_cast<int64_t>(state.iterations())) state.SkipWithError("one hit per pair expected");
  state.SetItemsProcessed(state.iterations() * 2);
  state.counters["polygons"] = t.model.polyCount;
}
BENCHMARK(BM_SegmentAgainst1000PolygonModel);

// A 64 x 64-cell world of 10-unit cells: a floor in every cell, a wall in every fourth and a
// proximity-marked pickup in every eighth.
struct World {
  vwNode* world = nullptr;
  Terrain floor{2, 2, 4.0f, false};
  Terrain wall{2, 2, 4.0f, false};
  World() {
    vwNodeArrayInit();
    world = vwWorldNew();
    vwWorldSetOrigin(world, 0.0f, 0.0f);
    vwWorldSetExtents(world, 640.0f, -640.0f);
    vwWorldSetPartition(world, 10.0f, -10.0f);
    // The wall model stands in the x-y plane, facing +z.
    for (Vec3& v : wall.verts) v = Vec3{v.x, v.z, 0.0f};
    for (int32 r = 0; r < 64; r++)
      for (int32 c = 0; c < 64; c++) {
        const float x = c * 10.0f + 1.0f, z = -r * 10.0f - 9.0f;
        Add(&floor.model, x, 0.0f, z, false);
        if ((r + c) % 4 == 0) Add(&wall.model, x, 0.0f, z + 4.0f, false);
        if ((r * 64 + c) % 8 == 0) Add(nullptr, x + 4.0f, 1.0f, z + 4.0f, true);
      }
    vwListUpdateDirty();
  }
  ~World() { vClsShutdown(); }
  void Add(Model3D* model, float x, float y, float z, bool pickup) {
    vwNode* n = vwObject3DNew();
    if (model) vwNodeSetGraphicsData(n, model);
    vwObject3DSetTranslate(n, x, y, z);
    if (pickup) {
      n->graphicsBBox = qMthBox{{-1, -1, -1}, {1, 1, 1}};
      n->flags |= vwNF_GRAPHICS_BBOX_VALID | vwNF_PROXIMITY | vwNF_PROXIMITY_LOS;
      vwNodeComputeBBox(n);
    }
    vwListUpdateDirty();
    vwWorldAddChild(world, n);
  }
};

float Rand(uint32* s, float lo, float hi) {
  *s = *s * 1664525u + 1013904223u;
  return lo + (hi - lo) * static_cast<float>(*s >> 8) / 16777216.0f;
}

void BM_WorldAltitude24Points(benchmark::State& state) {
  World w;
  uint32 seed = 1;
  Vec3 pts[24];
  vClsDIResult results[24];
  int64_t hits = 0;
  for (auto _ : state) {
    const float cx = Rand(&seed, 20, 620), cz = -Rand(&seed, 20, 620);
    for (int32 i = 0; i < 24; i++)
      pts[i] = Vec3{cx + (i % 6) * 3.0f - 7.5f, 0.0f, cz + (i / 6) * 3.0f - 4.5f};
    vClsDIAltitudePoints(w.world, pts, 24, 50.0f, results);
    for (const vClsDIResult& r : results) hits += r.count;
  }
  state.SetItemsProcessed(state.iterations() * 24);
  state.counters["hits/point"] = benchmark::Counter(static_cast<double>(hits) / (state.iterations() * 24.0));
}
BENCHMARK(BM_WorldAltitude24Points);

void BM_WorldLine(benchmark::State& state) {
  World w;
  uint32 seed = 2;
  vClsDIResult r;
  int64_t hits = 0;
  const float length = static_cast<float>(state.range(0));
  for (auto _ : state) {
    const float ax = Rand(&seed, 0, 640), az = -Rand(&seed, 0, 640), h = Rand(&seed, 0, 6.2831853f);
    vClsDILine(w.world, &r, ax, 3.0f, az, ax + length * std::sin(h), 2.0f, az + length * std::cos(h));
    hits += r.count;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hits/line"] = benchmark::Counter(static_cast<double>(hits) / state.iterations());
}
BENCHMARK(BM_WorldLine)->Arg(50)->Arg(300);

void BM_WorldProximity(benchmark::State& state) {
  World w;
  uint32 seed = 3;
  vClsDIResult r;
  int64_t hits = 0;
  for (auto _ : state) {
    const Vec3 c{Rand(&seed, 0, 640), 1.0f, -Rand(&seed, 0, 640)};
    vClsDIProximity(w.world, &c, nullptr, 30.0f, 1, state.range(0) ? w.world : nullptr, &r);
    hits += r.count;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hits/query"] = benchmark::Counter(static_cast<double>(hits) / state.iterations());
}
BENCHMARK(BM_WorldProximity)->Arg(0)->Arg(1);

}  // namespace
