// The demo scene's terrain features and text overlay through the real engine modules on the
// memory display: a crater lands where it is asked for (in world coordinates, at the data's
// depth), survives a save and load, undo gives back the very terrain, the view-centre cut hits
// the ground in front of the camera, bad saved games change nothing, and the overlay's text is
// really drawn. Needs the korvel_data target (textures, fonts, data archive).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/engine_modules.h"
#include "game/demo_features.h"
#include "game/demo_scene.h"
#include "platform/events/events.h"
#include "platform/pngio/pngio.h"
#include "platform/video/video.h"
#include "qClass/qclass.h"
#include "qDEClient/qdeclient.h"
#include "qVideo/qvideo.h"
#include "save/qsave.h"
#include "tests/support/support.h"

namespace {

std::string TextureDir() { return (ktest::BuildDir() / "data" / "common" / "textures").string(); }
std::filesystem::path BinDir() { return ktest::BuildDir() / "bin"; }

// The middle of cell (4, 2), away from every block.
constexpr float kX = 144.0f, kZ = -80.0f;
constexpr uint32_t kKeyF11 = plat::kKeyF1 + 10;

class FeaturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(BinDir() / "qbd" / "qrdr.qbd"))
        << "built with the korvel_data target";
    ASSERT_TRUE(std::filesystem::exists(TextureDir() + "/texturemax.qbd"));
    // The data's relative paths start in the bin folder, as the program's do.
    oldDir_ = std::filesystem::current_path();
    std::filesystem::current_path(BinDir());
    std::filesystem::remove_all(std::filesystem::path(DemoFeaturesSavePath()).parent_path());
    plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
    qVidInitState();
    testing::internal::CaptureStdout();
    qSaveInit();  // before the modules, as the program makes it
    qEngineStartModules(nullptr);
    ASSERT_EQ(qVidOpen(nullptr, 0, 1, QVID_640x480x16), 0);
    const bool built = DemoSceneBuild(&scene_, TextureDir());
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(built);
    ASSERT_TRUE(DemoFeaturesStart(&scene_));
  }
  void TearDown() override {
    DemoFeaturesStop();
    DemoSceneFree(&scene_);
    qVidClose();
    qEngineStopModules();
    qSaveShutdown();
    std::filesystem::current_path(oldDir_);
  }
  static float Ground(float x, float z) {
    float y = NAN;
    EXPECT_TRUE(DemoFeaturesGroundHeight(x, z, &y)) << x << ", " << z;
    return y;
  }
  static void Press(uint32_t key) {
    ASSERT_TRUE(DemoFeaturesKey(key));
    DemoFeaturesUpdate();
  }
  // The frame as presented, as RGBA, with or without the overlay.
  std::vector<uint8_t> Frame(int n, bool overlay) {
    DemoScenePlace(&scene_, n);
    EXPECT_TRUE(DemoSceneDraw(&scene_));
    if (overlay) DemoFeaturesDrawOverlay();
    EXPECT_EQ(qVidPresent(nullptr, nullptr, 0, 1), 0);
    const std::string path = (tmp_.path() / "frame.png").string();
    auto* display = dynamic_cast<plat::VidMemoryDisplay*>(qVidState.dd);
    if (display == nullptr || !display->writeLastFramePng(path)) return {};
    int32_t w = 0, h = 0;
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(plat::PngReadRgba(path, &w, &h, &rgba));
    return rgba;
  }

  std::filesystem::path oldDir_;
  DemoScene scene_;
  ktest::TempDir tmp_;
};

TEST_F(FeaturesTest, CraterIsCutSavedUndoneAndLoadedBack) {
  qDecCraterParams shape;
  qDecGetCraterDefaults(&shape);
  const uint64_t original = DemoFeaturesTerrainFingerprint();
  const float centre = Ground(kX, kZ), outside = Ground(kX + 13.0f, kZ);

  ASSERT_TRUE(DemoFeaturesCutAt(kX, kZ)) << DemoFeaturesStatus();
  const uint64_t cut = DemoFeaturesTerrainFingerprint();
  EXPECT_NE(cut, original);
  // The bowl's centre lies twice the depth below the impact: the cut is where it was asked for.
  EXPECT_NEAR(centre - Ground(kX, kZ), 2.0f * shape.depth, 0.01f);
  EXPECT_NEAR(Ground(kX + 13.0f, kZ), outside, 1e-3f);
  EXPECT_FALSE(DemoFeaturesCutAt(kX + 2.0f, kZ)) << "features of a cell keep their spacing";
  EXPECT_EQ(qDecHistoryCount(), 1);

  Press(kKeyF11);
  EXPECT_STREQ(DemoFeaturesStatus(), "saved");
  EXPECT_TRUE(std::filesystem::is_regular_file(DemoFeaturesSavePath()));

  Press('U');
  EXPECT_EQ(DemoFeaturesTerrainFingerprint(), original);
  EXPECT_EQ(Ground(kX, kZ), centre);

  Press(plat::kKeyF12);
  EXPECT_EQ(qDecHistoryCount(), 1);
  EXPECT_EQ(DemoFeaturesTerrainFingerprint(), cut);
  EXPECT_NEAR(centre - Ground(kX, kZ), 2.0f * shape.depth, 0.01f);

  // Loading again replaces the features instead of adding to them.
  Press(plat::kKeyF12);
  EXPECT_EQ(qDecHistoryCount(), 1);
  EXPECT_EQ(DemoFeaturesTerrainFingerprint(), cut);
  EXPECT_TRUE(DemoFeaturesUndo());
  EXPECT_EQ(DemoFeaturesTerrainFingerprint(), original);
}

TEST_F(FeaturesTest, ViewCentreCutLandsOnTheGroundInFrontOfTheCamera) {
  Frame(90, false);  // the camera pass brings the view line up to date
  const auto* cam = static_cast<const vwCameraData*>(scene_.camera->classData);
  const Vec3 eye = cam->worldPosition, dir = cam->viewDirection;
  Press('C');
  ASSERT_EQ(qDecHistoryCount(), 1) << DemoFeaturesStatus();
  static Vec3 at;
  qDecForEachFeature([](const qDecCraterParams* b) { at = Vec3{b->x, b->y, b->z}; }, nullptr);
  const Vec3 d{at.x - eye.x, at.y - eye.y, at.z - eye.z};
  const float along = d.x * dir.x + d.y * dir.y + d.z * dir.z;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  EXPECT_GT(along, 0.0f);
  EXPECT_GT(along / length, 0.9f) << "the crater lies near the view line";
  EXPECT_LT(at.y, eye.y);
}

TEST_F(FeaturesTest, MissingOrDamagedSavedGamesChangeNothing) {
  ASSERT_TRUE(DemoFeaturesCutAt(kX, kZ));
  const uint64_t cut = DemoFeaturesTerrainFingerprint();
  EXPECT_FALSE(DemoFeaturesLoad());
  EXPECT_EQ(DemoFeaturesTerrainFingerprint(), cut);

  const std::string path = DemoFeaturesSavePath();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  for (const std::string& bytes :
       {std::string(), std::string("not a saved game at all"), std::string(300, '\xFF')}) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(DemoFeaturesLoad()) << bytes.size();
    EXPECT_STREQ(DemoFeaturesStatus(), "load failed");
    EXPECT_EQ(DemoFeaturesTerrainFingerprint(), cut);
    EXPECT_EQ(qDecHistoryCount(), 1);
  }
}

TEST_F(FeaturesTest, KeysAreTakenOnlyWhileStarted) {
  for (const uint32_t key : {uint32_t('C'), uint32_t('U'), uint32_t(kKeyF11), uint32_t(plat::kKeyF12)}) {
    EXPECT_TRUE(DemoFeaturesKey(key)) << key;
  }
  for (const uint32_t key : {uint32_t('X'), uint32_t(plat::kKeySpace), uint32_t(plat::kKeyOther)}) {
    EXPECT_FALSE(DemoFeaturesKey(key)) << key;
  }
  DemoFeaturesStop();
  EXPECT_FALSE(DemoFeaturesKey('C'));
  EXPECT_FALSE(DemoFeaturesCutAt(kX, kZ));
  DemoFeaturesUpdate();  // nothing queued, nothing started: no effect
}

TEST_F(FeaturesTest, OverlayDrawsTheTitleAndTheStatusOverTheFrame) {
  const std::vector<uint8_t> plain = Frame(30, false);
  const std::vector<uint8_t> ready = Frame(30, true);
  ASSERT_TRUE(DemoFeaturesCutAt(kX, kZ));
  const std::vector<uint8_t> after = Frame(30, true);
  ASSERT_EQ(plain.size(), size_t(640 * 480 * 4));
  ASSERT_EQ(ready.size(), plain.size());
  ASSERT_EQ(after.size(), plain.size());
  auto differing = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int y0, int y1) {
    size_t n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < 640; ++x) {
        const size_t i = (size_t(y) * 640 + size_t(x)) * 4;
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
      }
    }
    return n;
  };
  EXPECT_GT(differing(plain, ready, 0, 40), 150u) << "the title's glyphs";
  EXPECT_EQ(differing(plain, ready, 60, 380), 0u) << "the middle of the frame stays the scene's";
  EXPECT_GT(differing(plain, ready, 400, 480), 150u) << "the key help and the status";
  // A crater changes the status line at the bottom, not the title (the crater itself is out of
  // the title's corner).
  EXPECT_GT(differing(ready, after, 450, 480), 0u);
  EXPECT_EQ(differing(ready, after, 0, 40), 0u);
}

}  // namespace
