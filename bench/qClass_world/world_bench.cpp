// Partition grid upkeep: nodes moving across cells every frame, refiled by the dirty-node update.

#include <benchmark/benchmark.h>

#include <vector>

#include "qClass/qclass.h"

namespace {

constexpr int32 kMovers = 200;
constexpr float kCell = 50.0f;
constexpr float kSide = 1000.0f;  // 20 x 20 cells

// 200 small boxed nodes in a 20 x 20 grid, each moving one cell along x per frame (wrapping at
// the far edge), so every node changes cell on every frame.
void BM_Refile200MoversAcrossCells(benchmark::State& state) {
  vwNodeArrayInit();
  vwNode* world = vwWorldNew();
  vwWorldSetOrigin(world, 0.0f, 0.0f);
  vwWorldSetExtents(world, kSide, -kSide);
  vwWorldSetPartition(world, kCell, -kCell);
  std::vector<vwNode*> movers;
  std::vector<float> x;
  for (int32 i = 0; i < kMovers; i++) {
    vwNode* n = vwObject3DNew();
    n->graphicsBBox = qMthBox{{-2.0f, 0.0f, -2.0f}, {2.0f, 3.0f, 2.0f}};
    n->flags |= vwNF_GRAPHICS_BBOX_VALID;
    vwNodeComputeBBox(n);
    x.push_back(kCell * 0.5f + static_cast<float>(i % 20) * kCell);
    vwObject3DSetTranslate(n, x.back(), 0.0f, -(kCell * 0.5f + static_cast<float>(i / 20) * kCell));
    vwNodeAddChild(world, n);
    movers.push_back(n);
  }
  vwListUpdateDirty();
  for (auto _ : state) {
    for (int32 i = 0; i < kMovers; i++) {
      x[i] += kCell;
      if (x[i] > kSide) x[i] -= kSide;
      const float* t = vwObject3DGetMatrix(movers[i])->m + 9;
      vwObject3DSetTranslate(movers[i], x[i], t[1], t[2]);
    }
    vwListUpdateDirty();
    benchmark::ClobberMemory();
  }
  for (int32 i = 0; i < kMovers; i++) {
    if (movers[i]->cellColumn != static_cast<int32>(x[i] / kCell)) state.SkipWithError("node not refiled");
  }
  state.SetItemsProcessed(state.iterations() * kMovers);  // nodes refiled
  vwNodeArrayFree();
}
BENCHMARK(BM_Refile200MoversAcrossCells);

}  // namespace
