// A started node array with a 4 x 4-cell world (cells 10 units, origin 0, 0; rows run toward -z)
// and builders for nodes that show hand-built models.
#pragma once

#include <deque>

#include "qClass/cls_di.h"
#include "tests/engine/qClass/scene_fixture.h"
#include "tests/support/mesh_fixture.h"

namespace query {

constexpr vModZoneSet kNoZone{0, {255, 255, 255}};
constexpr vModZoneSet kZone5{1, {5, 255, 255}};

class QueryTest : public scene::SceneTest {
 protected:
  void SetUp() override {
    scene::SceneTest::SetUp();
    world_ = Grid(40.0f, -40.0f, 10.0f, -10.0f);
  }

  static vwNode* Grid(float extentX, float extentZ, float cellX, float cellZ) {
    vwNode* w = vwWorldNew();
    EXPECT_NE(w, nullptr);
    vwWorldSetOrigin(w, 0.0f, 0.0f);
    vwWorldSetExtents(w, extentX, extentZ);
    EXPECT_EQ(vwWorldSetPartition(w, cellX, cellZ), 0);
    return w;
  }
  static vwWorldData* Data(vwNode* w) { return static_cast<vwWorldData*>(w->classData); }

  mesh::Mesh& NewMesh() { return meshes_.emplace_back(); }

  // An object3d at `at` showing the mesh, filed in the world (landmark: in its child list).
  vwNode* Place(mesh::Mesh& m, Vec3 at, vwNode* world = nullptr, bool landmark = false) {
    vwNode* n = vwObject3DNew();
    EXPECT_NE(n, nullptr);
    vwNodeSetGraphicsData(n, m.Model());
    vwObject3DSetTranslate(n, at.x, at.y, at.z);
    if (landmark) vwNodeSetLandmark(n, 1);
    vwListUpdateDirty();
    EXPECT_EQ(vwWorldAddChild(world ? world : world_, n), 0);
    vwListUpdateDirty();
    return n;
  }
  // A floor of size 4 x 4 centred on the node's origin at local height y.
  vwNode* FloorNode(Vec3 at, float y = 0.0f, vModZoneSet zones = kNoZone, vwNode* world = nullptr) {
    mesh::Mesh& m = NewMesh();
    m.Floor(-2, -2, 2, 2, y, zones);
    return Place(m, at, world);
  }
  // A wall facing +z over x in [-4, 4], y in [0, 10] at the node's origin.
  vwNode* WallNode(Vec3 at, bool landmark = false, vwNode* world = nullptr) {
    mesh::Mesh& m = NewMesh();
    m.Add({{-4, 0, 0}, {4, 0, 0}, {4, 10, 0}, {-4, 10, 0}});
    return Place(m, at, world, landmark);
  }

  vwNode* world_ = nullptr;
  std::deque<mesh::Mesh> meshes_;
};

}  // namespace query
