// The polygon builder's limits, the models the keywords remember between lines, and the files
// scripts may delete.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "qModel/vmod_stamp.h"
#include "tests/engine/qInterp/keywords/keywords_fixture.h"

namespace {

using ktest::SceneScriptTest;
namespace fs = std::filesystem;

std::string Polygon(int32 vertices, int32 pairs) {
  std::string s = "ModelPolygonBegin\n";
  for (int32 i = 0; i < vertices; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(vertices);
    s += "ModelPolygonVertex " + std::to_string(10 * std::cos(a)) + " " + std::to_string(10 * std::sin(a)) + " 0\n";
  }
  for (int32 i = 0; i < pairs; ++i) s += "ModelPolygonUV 0.5 0.5\n";
  return s + "ModelPolygonEnd\n";
}

TEST_F(SceneScriptTest, PolygonBeyondTenCornersIsDroppedWithAReport) {
  Run("TextureAdd bark\nModelNew tree\nMatlNew\nMatlTexture bark\n");
  Model3D* tree = ModelOf("tree");
  ASSERT_NE(tree, nullptr);
  const struct {
    int32 vertices, pairs;
    int32 added;
  } cases[] = {
      {10, 10, 1},
      {11, 0, 0},
      {4, 11, 0},
      {3, 0, 1},  // no pairs: the polygon gets zero texture coordinates
      {10, 3, 1},
  };
  for (const auto& c : cases) {
    itest::Printed().clear();
    const int32 before = tree->polyCount;
    Run(Polygon(c.vertices, c.pairs));
    EXPECT_EQ(tree->polyCount - before > 0, c.added != 0) << c.vertices << " " << c.pairs;
    EXPECT_EQ(Printed("polygon dropped"), c.added == 0) << c.vertices << " " << c.pairs;
  }
}

TEST_F(SceneScriptTest, MaterialsTakeTheSurfaceTypeByNameOrIndex) {
  const struct {
    const char* line;
    int32 type;
    bool refused;
  } cases[] = {
      {"MatlSurfaceType water\n", 1, false},
      {"MatlSurfaceType Lava\n", 4, false},  // names without letter case
      {"MatlSurfaceType 3\n", 3, false},
      {"MatlSurfaceType mud\n", 0, true},   // no such name: the type stays
      {"MatlSurfaceType 6\n", 0, true},     // past the table
      {"MatlSurfaceType -1\n", 0, true},
  };
  int32 i = 0;
  for (const auto& c : cases) {
    itest::Printed().clear();
    const std::string name = "patch" + std::to_string(i++);
    // A colour of its own each: equal materials of types 0 and n are one in the table.
    Run("ModelNew " + name + "\nMatlNew\nMatlFaceColor " + std::to_string(10 * i) + " 0 0\n" + c.line + Polygon(3, 0));
    Model3D* m = ModelOf(name.c_str());
    ASSERT_NE(m, nullptr);
    ASSERT_GT(m->polyCount, 0);
    EXPECT_EQ(m->polys[0].material->surfaceType, c.type) << c.line;
    EXPECT_EQ(Printed("no such surface type"), c.refused) << c.line;
  }
}

TEST_F(SceneScriptTest, PolygonWithoutModelIsRefused) {
  Run("ModelPolygonBegin\nModelPolygonVertex 0 0 0\nModelPolygonVertex 1 0 0\nModelPolygonVertex 0 1 0\n"
      "ModelPolygonEnd\n");
  EXPECT_TRUE(Printed("ModelPolygonEnd FAILED: no model"));
  // A model whose node was freed is not built on either.
  Run("ModelNew rock\n");
  vwNode* rock = Node("rock");
  const int32 modelsBefore = vModModels.used;
  Run("FreeNode rock\n");
  EXPECT_FALSE(vwNodeIsInUse(rock));  // its slot and its model are both freed
  EXPECT_EQ(vModModels.used, modelsBefore - 1);
  Run(Polygon(3, 0));
  EXPECT_TRUE(Printed("ModelPolygonEnd FAILED: no model"));
}

TEST_F(SceneScriptTest, RememberedModelIsDroppedWhenItsNodeGoesOrTheRunEnds) {
  Run("ModelNew flag\n" + Polygon(4, 0) + "CycleTextureSetOn 2\n");
  ASSERT_NE(qIntKwLastModel(), nullptr);
  EXPECT_EQ(qIntKwLastModel(), ModelOf("flag"));
  Run("CycleTextureSetSpeed 5\n");
  EXPECT_FALSE(Reported("no model"));

  // The node lets its model go: the cycle keywords find nothing to act on.
  vwNodeSetGraphicsData(Node("flag"), nullptr);
  EXPECT_EQ(qIntKwLastModel(), nullptr);
  Run("CycleTextureSetSpeed 5\nCycleTextureSetLooping on\n");
  EXPECT_TRUE(Reported("CycleTextureSetSpeed: no model"));
  EXPECT_TRUE(Reported("CycleTextureSetLooping: no model"));

  // The end of a script run forgets it as well.
  Run("FindNode flag\nObject3DSetPoints\n");
  EXPECT_EQ(qIntKwLastModel(), nullptr);  // no model on the node any more
  const std::string script = Script("flag.vs", "ModelNew banner\n" + Polygon(4, 0) + "Object3DSetFacade\n");
  ASSERT_EQ(interp.RunFile(Abs(script).c_str()), 1);
  EXPECT_EQ(ModelOf("banner")->drawType, VMOD_DRAW_FACADE);
  EXPECT_EQ(qIntKwLastModel(), nullptr);

  // Without a current node nothing is taken.
  Run("FindNode none\nCycleTextureSetOn 2\n");
  EXPECT_TRUE(Reported("No current node to enable cycle textures."));
}

TEST_F(SceneScriptTest, WriteTexturesFillTheSelectedSlot) {
  vModStampReset();
  Run("WriteTextureSetType 2\nWriteTextureSetMap scorch\n");
  qImgTexture* scorch = qImgFindTexture("scorch");
  ASSERT_NE(scorch, nullptr);
  EXPECT_EQ(vModWriteTextureSlot(2), scorch);
  EXPECT_EQ(vModWriteTextureIsOn(), 1);
  Run("WriteTextureSetType 3\nWriteTextureSetMap dent\n");  // no slot 3: slot 2 stays selected
  EXPECT_EQ(vModWriteTextureSlot(2), qImgFindTexture("dent"));
  EXPECT_EQ(vModIsWriteTexture(scorch), 0);
  vModStampReset();
}

TEST_F(SceneScriptTest, DeleteFileStaysInsideTheDataFolders) {
  const fs::path outside = tmp.path() / "keep.txt";
  std::ofstream(outside) << "x";
  std::ofstream(fs::path(data()) / "old.txt") << "x";
  fs::create_directories(fs::path(data()) / "sub");
  std::ofstream(fs::path(data()) / "sub" / "old.txt") << "x";
  const struct {
    const char* path;
    bool refused;
  } cases[] = {
      {"../keep.txt", true},
      {"..\\keep.txt", true},
      {"../data/../keep.txt", true},
      {"/etc/passwd", true},
      {"C:\\keep.txt", true},
      {"../data/old.txt", false},
      {"..\\data\\sub\\old.txt", false},
      {"../data/missing.txt", false},
  };
  for (const auto& c : cases) {
    itest::Printed().clear();
    Run(std::string("DeleteFile ") + c.path + "\n");
    EXPECT_EQ(Printed("FAILED: path outside"), c.refused) << c.path;
  }
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_FALSE(fs::exists(fs::path(data()) / "old.txt"));
  EXPECT_FALSE(fs::exists(fs::path(data()) / "sub" / "old.txt"));
}

// The palette file and the texture folder are opened from what a script names: only inside the
// data folders.
TEST_F(SceneScriptTest, PaletteAndTextureFolderOnlyInsideTheDataFolders) {
  const struct {
    const char* line;
    bool refused;
  } cases[] = {
      {"SetPaletteName ../secret.pal", true},
      {"SetPaletteName /dev/stdin", true},
      {"SetPaletteName ..\\data\\game.pal", false},
      {"SetTextureDirectory /tmp", true},
      {"SetTextureDirectory ..\\data\\..\\..", true},
      {"SetTextureDirectory ..\\data", false},
  };
  for (const auto& c : cases) {
    itest::Printed().clear();
    Run(std::string(c.line) + "\n");
    EXPECT_EQ(Printed("FAILED: path outside"), c.refused) << c.line;
  }
}

}  // namespace
