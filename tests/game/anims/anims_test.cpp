// The demo's animations through the real engine modules on the memory display: its file holds
// every event type, a crater's debris lands on the demo terrain, and a frame after a scripted
// crater matches its golden picture. Needs the korvel_data target (textures, fonts, the data
// archive, the compiled animations).
//
// Regenerate the golden picture only on purpose:
//   KORVEL_UPDATE_GOLDEN=1 build-x/tests/test_game_anims --gtest_filter='*Golden*'

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/engine_modules.h"
#include "game/demo_anims.h"
#include "game/demo_features.h"
#include "game/demo_scene.h"
#include "platform/fs/fs.h"
#include "platform/video/video.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qVideo/qvideo.h"
#include "save/qsave.h"
#include "tests/support/golden.h"
#include "tests/support/support.h"

namespace {

std::string TextureDir() { return (ktest::BuildDir() / "data" / "common" / "textures").string(); }
std::filesystem::path BinDir() { return ktest::BuildDir() / "bin"; }

TEST(DemoAnimationFile, UsesEveryEventType) {
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile((ktest::BuildDir() / "data" / "scenes" / "demo.anim").string(), &bytes));
  qEffAnimFile file{};
  const char* why = nullptr;
  ASSERT_EQ(qEffParseAnimFile(reinterpret_cast<const u8*>(bytes.data()), bytes.size(), 0, &file, &why), 0) << why;
  std::set<int32> types;
  for (int32 i = 1; i < file.block.animCount; ++i) {
    const qEffAnim& a = file.anims[i];
    for (int32 s = 0; s < a.sequenceCount; ++s) {
      const qEffSequence& q = a.sequences[s];
      for (int32 at = 0; at + QEFF_EVENT_HEAD_SIZE <= q.eventsSize; at += qEffEvSize(q.events + at)) {
        types.insert(qEffEvType(q.events + at));
      }
    }
  }
  qEffFreeAnimFile(&file);
  for (int32 t = 1; t <= QEFF_EVENT_TYPES; ++t) {
    if (t == SEQ_INVALID) continue;
    EXPECT_TRUE(types.count(t)) << qEffGetEventType(t)->name;
  }
}

class DemoAnimsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(BinDir() / "qbd" / "qrdr.qbd")) << "built with the korvel_data target";
    ASSERT_TRUE(std::filesystem::exists(TextureDir() + "/texturemax.qbd"));
    // The data's relative paths start in the bin folder, as the program's do.
    oldDir_ = std::filesystem::current_path();
    std::filesystem::current_path(BinDir());
    plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
    qVidInitState();
    testing::internal::CaptureStdout();
    qSaveInit();
    qEngineStartModules(nullptr);
    ASSERT_EQ(qVidOpen(nullptr, 0, 1, QVID_640x480x16), 0);
    const bool built = DemoSceneBuild(&scene_, TextureDir());
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(built);
    ASSERT_TRUE(DemoAnimsStart(&scene_));
    ASSERT_TRUE(DemoFeaturesStart(&scene_));
  }
  void TearDown() override {
    DemoFeaturesStop();
    DemoAnimsStop();
    DemoSceneFree(&scene_);
    qVidClose();
    qEngineStopModules();
    qSaveShutdown();
    std::filesystem::current_path(oldDir_);
  }
  // One frame of the demo as its window plays it.
  void Frame() {
    DemoAnimsFrame();
    DemoScenePlace(&scene_, frame_++);
    DemoFeaturesUpdate();
    ASSERT_TRUE(DemoSceneDraw(&scene_));
    DemoFeaturesDrawOverlay();
    DemoAnimsDrawOverlay();
    ASSERT_EQ(qVidPresent(nullptr, nullptr, 0, 1), 0);
  }
  // The point `ahead` units in front of the camera on the ground plane.
  void AheadOfTheCamera(float ahead, float* x, float* z) {
    const auto* cam = static_cast<const vwCameraData*>(scene_.camera->classData);
    *x = cam->worldPosition.x + cam->viewDirection.x * ahead;
    *z = cam->worldPosition.z + cam->viewDirection.z * ahead;
  }

  DemoScene scene_;
  int frame_ = 0;
  std::filesystem::path oldDir_;
};

TEST_F(DemoAnimsTest, CraterDebrisLandsOnTheDemoTerrain) {
  for (int i = 0; i < 10; ++i) Frame();
  float before = 0.0f;
  ASSERT_TRUE(DemoFeaturesGroundHeight(112.0f, -112.0f, &before));
  ASSERT_TRUE(DemoFeaturesCutAt(112.0f, -112.0f));
  qEffAnim* debris = qEffAnimFind("crater_debris");
  ASSERT_EQ(debris->state, ANIM_STATE_RUNNING);
  std::vector<vwNode*> pieces;
  for (int32 i = 2; i < debris->nodeCount; ++i) pieces.push_back(debris->nodeTable[i].node);
  ASSERT_EQ(pieces.size(), 5u);
  std::vector<float> highest(pieces.size(), -1e9f);
  for (int i = 0; i < 140; ++i) {  // thrown, landed and hopped within two and a half seconds
    Frame();
    for (size_t p = 0; p < pieces.size(); ++p) {
      Vec3 at{};
      vwNodeGetWorldTranslate(pieces[p], &at);
      highest[p] = std::max(highest[p], at.y);
    }
  }
  for (size_t p = 0; p < pieces.size(); ++p) {
    Vec3 at{};
    vwNodeGetWorldTranslate(pieces[p], &at);
    float ground = 0.0f;
    ASSERT_TRUE(DemoFeaturesGroundHeight(at.x, at.z, &ground)) << p;
    EXPECT_NEAR(at.y, ground, 1.5f) << "piece " << p + 1 << " rests on the ground";
    EXPECT_GT(highest[p], before + 4.0f) << "piece " << p + 1 << " was thrown up out of the crater";
    EXPECT_GT(std::hypot(at.x - 112.0f, at.z + 112.0f), 3.0f) << "piece " << p + 1 << " landed away from the centre";
  }
  for (int32 s = 1; s < debris->sequenceCount; ++s) {
    EXPECT_NE(debris->sequences[s].state, QEFF_SEQ_IN_PROGRESS) << debris->sequences[s].name << " still flies";
  }
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_EQ(DemoAnimsGetCounts().debrisDown, 1);
  EXPECT_EQ(debris->state, ANIM_STATE_READY) << "faded and put back";
}

// The back buffer, row by row (empty when it cannot be locked).
std::vector<u16> BackBuffer() {
  std::vector<u16> frame;
  if (qVidLock() != 0) return frame;
  const int32 pitch = qVidGetBackPitch() / 2;
  for (int32 y = 0; y < qVidGetBackHeight(); ++y) {
    const u16* row = qVidGetBackPixels() + y * pitch;
    frame.insert(frame.end(), row, row + qVidGetBackWidth());
  }
  qVidUnlock();
  return frame;
}

// The frame as the scene alone draws it (no overlays).
std::vector<u16> SceneOnly(DemoScene* scene) {
  EXPECT_TRUE(DemoSceneDraw(scene));
  return BackBuffer();
}

// A blast where the camera looks shows on the software path: its copy of the template, lit and
// fogged like the scene, changes the middle of the frame against the same frame without it.
TEST_F(DemoAnimsTest, ABlastShowsOnTheSoftwarePath) {
  for (int i = 0; i < 90; ++i) Frame();
  ASSERT_TRUE(DemoAnimsBlastAtView());
  for (int i = 0; i < 12; ++i) Frame();  // 0.2 s: growing
  vwNode* blast = nullptr;
  for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr && blast == nullptr; e = e->next) {
    if (!e->removed && e->node->action != nullptr && std::strcmp(e->node->description, "fx_blast") == 0) {
      blast = e->node;
    }
  }
  ASSERT_NE(blast, nullptr) << "the blast is live";
  const std::vector<u16> with = SceneOnly(&scene_);
  vwNodeSetActive(blast, 0);
  const std::vector<u16> without = SceneOnly(&scene_);
  vwNodeSetActive(blast, 1);
  ASSERT_EQ(with.size(), 640u * 480u);
  ASSERT_EQ(without.size(), with.size());
  int32 inside = 0, outside = 0;
  for (int32 y = 0; y < 480; ++y) {
    for (int32 x = 0; x < 640; ++x) {
      const size_t i = static_cast<size_t>(y) * 640 + static_cast<size_t>(x);
      if (with[i] == without[i]) continue;
      (std::abs(x - 320) < 160 && std::abs(y - 240) < 120 ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, 100) << "pixels of the blast around the view centre";
  EXPECT_EQ(outside, 0);
}

// Half a second after a crater cut 40 units in front of the camera: the pieces in the air, the
// blast and the smoke over it.
TEST_F(DemoAnimsTest, FrameAfterAScriptedCraterMatchesTheGoldenPicture) {
  for (int i = 0; i < 120; ++i) Frame();
  float x = 0, z = 0;
  AheadOfTheCamera(40.0f, &x, &z);
  ASSERT_TRUE(DemoFeaturesCutAt(x, z));
  for (int i = 0; i < 30; ++i) Frame();
  const std::vector<u16> frame = BackBuffer();
  ASSERT_EQ(frame.size(), 640u * 480u);
  ktest::ExpectGolden(frame, 640, 480, true,
                      (ktest::SourceDir() / "tests/fixtures/game/demo_crater_640x480.png").string(), "crater");
}

}  // namespace
