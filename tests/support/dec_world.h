// A flat world for the terrain-feature client's tests and fuzz targets: 2 x 2 cells of 50 x 50
// from (0, 0), each covered by one modifiable terrain node of quads x quads squares at height 0
// (10 x 10 of 5 x 5 unless asked). Needs the node array and the model buffers. Header only, so
// the fuzz targets can use it without the test support library.
#pragma once

#include <vector>

#include "qClass/qclass.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"

namespace ktest {

// Null when the world or a terrain node cannot be made; terrain gets the nodes in row order.
inline vwNode* DecFlatWorld(std::vector<vwNode*>* terrain, int32 quads = 10) {
  vwNode* world = vwWorldNew();
  if (world == nullptr) return nullptr;
  vwWorldSetOrigin(world, 0.0f, 0.0f);
  vwWorldSetExtents(world, 100.0f, -100.0f);
  if (vwWorldSetPartition(world, 50.0f, -50.0f) != 0) return nullptr;
  vModMaterial scratch;
  vModMaterialSetDefaults(&scratch);
  vModMaterial* flat = vModFindOrAddMaterial(&scratch);
  const vModZoneSet zones{0, {255, 255, 255}};
  for (int32 cell = 0; cell < 4; ++cell) {
    const float x0 = 50.0f * float(cell % 2), z0 = -50.0f * float(cell / 2);
    Model3D* m = vModNewModel();
    vwNode* n = m != nullptr ? vwObject3DNew() : nullptr;
    if (n == nullptr) return nullptr;
    const float side = 50.0f / float(quads);
    for (int32 j = 0; j < quads; ++j) {
      for (int32 i = 0; i < quads; ++i) {
        const float xa = x0 + side * float(i), za = z0 - side * float(j);
        const Vec3 q[4] = {{xa, 0, za}, {xa + side, 0, za}, {xa + side, 0, za - side}, {xa, 0, za - side}};
        if (vModAddPolygon(m, 4, q, nullptr, flat, 2, 0, zones) == 1) return nullptr;
      }
    }
    vwNodeSetGraphicsData(n, m);
    vwNodeSetCanModify(n, 1);
    vwNodeComputeBBox(n);
    if (vwNodeAddChild(world, n) != 0) return nullptr;
    if (terrain != nullptr) terrain->push_back(n);
  }
  vwListUpdateDirty();
  return world;
}

}  // namespace ktest
