// The effects module over a scene read from a world file, as a mission has it: only nodes
// loaded from the file have file indexes, which activation records and saved games store. The
// save registry exists before the module starts, so the animation save handlers are registered.
#pragma once

#include <string>

#include "qClass/cls_file.h"
#include "save/qsave.h"
#include "tests/engine/qEffect/effect_fixture.h"

namespace efftest {

class WorldFileTest : public EffectTest {
 protected:
  void SetUp() override {
    qSaveInit();
    EffectTest::SetUp();
    world_ = nullptr;
    vwNodeArrayFree();
    ASSERT_EQ(vwNodeArrayInit(), 0);
  }
  void TearDown() override {
    EffectTest::TearDown();
    qSaveShutdown();
  }

  // Starts the scene: a world (file index 0) and, by Place, the nodes the test names.
  void NewWorld() {
    world_ = vwWorldNew();
    vwNodeSetDescription(world_, "world");
    qEffSetWorld(world_);
  }
  // Writes the scene built so far as the world file (once) and loads it into an empty scene,
  // dropping loaded animations first, as a mission load does.
  void LoadWorldFile() {
    if (worldPath_.empty()) {
      worldPath_ = dir_.str() + "/world.qbd";
      vwListUpdateNodes();
      vwListSweepAll();
      ASSERT_EQ(vClsWriteFile(worldPath_.c_str()), 0);
    }
    qEffFreeAnims();
    vwNodeArrayFree();
    vModFreeBuffers();
    ASSERT_EQ(vModAllocateBuffers(), 0);
    ASSERT_EQ(vwNodeArrayInit(), 0);
    ASSERT_EQ(vClsReadFile(worldPath_.c_str()), 0);
    world_ = vwListFindNode(vwLIST_WORLDS, "world");
    ASSERT_NE(world_, nullptr);
    qEffSetWorld(world_);
  }
  // A node of the loaded scene by description (the first one the list of all nodes gives).
  static vwNode* Find(const char* name) { return vwListFindNode(vwLIST_ALL, name); }
  static int32 IndexOf(const char* name) { return vClsNodeToFileIndex(Find(name)); }

  std::string worldPath_;
};

}  // namespace efftest
