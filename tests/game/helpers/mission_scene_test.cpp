// The fixture scene that mission and vehicle tests stand on: named as a mission binds them, its
// terrain found by altitude probes with the heights and surface types asked for.
#include <gtest/gtest.h>

#include "qClass/cls_di.h"
#include "qModel/vmod_init.h"
#include "tests/support/mission_scene.h"

namespace {

float Ramp(float x, float) { return x < 32.0f ? 0.0f : 5.0f; }
int32 Lake(float x, float z) { return x < 16.0f && z > -16.0f ? 1 : 0; }

TEST(MissionScene, NamedNodesOverTerrainWithHeightsAndSurfaces) {
  ASSERT_EQ(vwNodeArrayInit(), 0);
  ASSERT_EQ(vModAllocateBuffers(), 0);
  ktest::MissionSceneLayout layout;
  layout.height = Ramp;
  layout.surface = Lake;
  ktest::MissionScene scene;
  ASSERT_TRUE(ktest::BuildMissionScene(&scene, layout));
  EXPECT_EQ(vwListFindNode(vwLIST_WORLDS, "world1"), scene.world);
  EXPECT_EQ(vwListFindNode(vwLIST_CAMERAS, "camera1"), scene.camera);
  EXPECT_EQ(vwListFindNode(vwLIST_WINDOWS, "window1"), scene.window);
  EXPECT_EQ(vwListFindNode(vwLIST_DISPLAYS, "display"), scene.display);
  ASSERT_EQ(scene.terrain.size(), 4u);
  EXPECT_TRUE(scene.terrain[0]->flags & vwNF_CAN_MODIFY);

  struct Probe {
    float x, z, y;
    int32 surface;
  };
  for (const Probe& p : {Probe{4, -4, 0, 1}, Probe{20, -4, 0, 0}, Probe{40, -40, 5, 0}}) {
    vClsDIResult result{};
    const Vec3 at{p.x, 100.0f, p.z};
    vClsDIAltitudeBelow(scene.world, &at, &result);
    ASSERT_EQ(result.count, 1) << p.x << " " << p.z;
    EXPECT_FLOAT_EQ(result.hits[0].point.y, p.y);
    ASSERT_NE(result.hits[0].material, nullptr);
    EXPECT_EQ(result.hits[0].material->surfaceType, p.surface);
  }
  vwNodeArrayFree();
  vModFreeBuffers();
}

}  // namespace
