// The game's demo scene scripts, run from a bin folder beside the data folder as the game runs
// them, build the whole scene without a line left unhandled and store it as a world database.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/qInterp/keywords/keywords_fixture.h"

namespace {

using ktest::SceneScriptTest;
namespace fs = std::filesystem;

TEST_F(SceneScriptTest, DemoSceneScriptsBuildTheDemoScene) {
  const fs::path scenes = ktest::SourceDir() / "data" / "scenes";
  fs::create_directories(fs::path(data()) / "scenes");
  for (const char* name : {"demo.vs", "demo_terrain.vs", "demo_world.vs", "effect_templates.vs"}) {
    ASSERT_TRUE(fs::exists(scenes / name)) << name;
    fs::copy_file(scenes / name, fs::path(data()) / "scenes" / name);
  }
  int32 unhandled = 0;
  ASSERT_EQ(interp.RunFile(Abs("../data/scenes/demo_world.vs").c_str()), 1);
  // A line no keyword took prints BadCommand; a keyword that failed prints FAILED.
  for (const std::string& p : itest::Printed()) {
    if (p.find("BadCommand") != std::string::npos || p.find("FAILED") != std::string::npos) ++unhandled;
  }
  EXPECT_EQ(unhandled, 0);
  EXPECT_EQ(interp.FilesRead(), 4);

  vwNode* world = Node("world1");
  ASSERT_NE(world, nullptr);
  const auto* w = static_cast<vwWorldData*>(world->classData);
  EXPECT_EQ(w->columns * 100 + w->rows, 808);
  EXPECT_EQ(w->lightCount, 2);
  EXPECT_EQ(w->fogState, 1);

  int32 tiles = 0, polygons = 0;
  for (int32 c = 0; c < 8; ++c) {
    for (int32 r = 0; r < 8; ++r) {
      const std::string name = "terrain_" + std::to_string(c) + "_" + std::to_string(r);
      Model3D* m = ModelOf(name.c_str());
      if (m == nullptr || !vwNodeHasAncestor(Node(name.c_str()), world)) continue;
      ++tiles;
      polygons += m->polyCount;
      EXPECT_EQ(m->polys[0].material->texture, qImgFindTexture("terrain_1"));
    }
  }
  EXPECT_EQ(tiles, 64);
  EXPECT_EQ(polygons, 64 * 32);
  for (const char* name : {"block1", "block2", "block3", "block4", "block5", "spinner"}) {
    ASSERT_NE(ModelOf(name), nullptr) << name;
    EXPECT_EQ(ModelOf(name)->polyCount, 6) << name;
    EXPECT_TRUE(vwNodeHasAncestor(Node(name), world)) << name;
  }

  // Named as a mission's nodes, so the demo plays as a mission.
  vwNode* eye = Node("camera1");
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(vwCameraGetWorld(eye), world);
  EXPECT_EQ(static_cast<vwCameraData*>(eye->classData)->window, Node("window1"));
  EXPECT_NE(Node("display"), nullptr);
  EXPECT_EQ(vwCameraIsRenderable(eye), 1);

  // The stored world database gives the same scene back in one read.
  const int32 nodes = vwNodeArrayUsedCount();
  qIntKwForgetModels();
  vClsShutdown();
  vModFreeBuffers();
  ASSERT_EQ(vwNodeArrayInit(), 0);
  ASSERT_EQ(vModAllocateBuffers(), 0);
  Run("VexalReadQBDFile ..\\data\\scenes\\demo.qbd\n");
  EXPECT_EQ(interp.ErrorFlag(), 0);
  EXPECT_EQ(vwNodeArrayUsedCount(), nodes);
  ASSERT_NE(ModelOf("terrain_7_7"), nullptr);
  EXPECT_EQ(ModelOf("terrain_7_7")->polyCount, 32);
  EXPECT_TRUE(vwNodeHasAncestor(Node("spinner"), Node("world1")));
}

}  // namespace
