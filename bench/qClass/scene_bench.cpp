// The scene graph's per-frame hot paths: the update with many moving callbacks, and node churn in
// a nearly full array.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "qClass/qclass.h"
#include "qUtil/qutil.h"

namespace {

Vec3 g_verts[2] = {{-1, -1, -1}, {1, 1, 1}};
Model3D g_box = [] {
  Model3D m{};
  m.vertCount = 2;
  m.verts = g_verts;
  return m;
}();

void Mover(vwNode* node) {
  vwObject3DAddTranslate(node, 0.01f, 0.0f, 0.02f);
  vwObject3DAddRotate(node, 0.0f, 0.001f, 0.0f);
}

// A world node as its constructor leaves it (no partition grid).
vwNode* NewWorld() {
  vwNode* world = vwNodeNew();
  world->classType = vwCLASS_WORLD;
  world->classData = calloc(1, sizeof(vwWorldData));
  vwListAdd(vwLIST_WORLDS, world);
  return world;
}

// 500 callbacks, each moving an object3d with 3 children that carry models, all in one world.
void BM_FrameUpdate500Movers(benchmark::State& state) {
  vwNodeArrayInit();
  vwNode* root = NewWorld();
  for (int32 i = 0; i < 500; i++) {
    vwNode* mover = vwObject3DNew();
    vwNodeAddChild(root, mover);
    for (int32 c = 0; c < 3; c++) {
      vwNode* child = vwObject3DNew();
      vwNodeSetGraphicsData(child, &g_box);
      vwObject3DSetTranslate(child, static_cast<float>(c), 0.0f, 0.0f);
      vwNodeAddChild(mover, child);
    }
    vwNodeSetActionCallback(mover, Mover);
  }
  qFrameClock.frameTime = 0.02f;
  vwListUpdateNodes();
  for (auto _ : state) {
    vwListProcessActions();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 500 * 4);  // nodes brought up to date
  vwNodeArrayFree();
}
BENCHMARK(BM_FrameUpdate500Movers);

// 200 nodes created and 200 destroyed per frame in an array that holds 8,000.
void BM_CreateDestroy200In8000(benchmark::State& state) {
  vwNodeArrayInit();
  std::vector<vwNode*> live;
  for (int32 i = 0; i < 8000; i++) live.push_back(vwObject3DNew());
  size_t next = 0;
  for (auto _ : state) {
    for (int32 i = 0; i < 200; i++) {
      vwNode*& slot = live[(next + static_cast<size_t>(i) * 37) % live.size()];
      vwObject3DDelete(slot);
      slot = vwObject3DNew();
    }
    next += 200;
    vwListUpdateNodes();
  }
  state.SetItemsProcessed(state.iterations() * 200);  // nodes created (and as many destroyed)
  vwNodeArrayFree();
}
BENCHMARK(BM_CreateDestroy200In8000);

}  // namespace
