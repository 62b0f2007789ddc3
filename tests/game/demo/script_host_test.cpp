// The interim application's script host: scene scripts run from a bin folder beside a data
// folder, headless runs that write files, their refusals, and scenes fitted to the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/engine_modules.h"
#include "game/demo_capture.h"
#include "game/demo_scene.h"
#include "platform/video/video.h"
#include "qClass/qclass.h"
#include "qInterp/qinterp.h"
#include "qVideo/qvideo.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;

const char* const kSmallScene =
    "NewWorld w\nWorldExtents 64 -64\nWorldPartition 32 -32\n"
    "NewDisplay d\nDisplayResolution 640 480\nNewWindow v\nWindowResolution 640 480\n"
    "NewCamera c\nCameraSetFOV 60 45\nCameraSetWorld w\nCameraSetWindow v\n";

// A private install tree <tmp>/bin and <tmp>/data/scenes, the only data folders scripts see.
class ScriptHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(bin());
    fs::create_directories(scenes());
    qIntPathSetRoots(QINT_PATH_READ, data().c_str());
    qIntPathSetRoots(QINT_PATH_WRITE, data().c_str());
    for (const char* name : {"demo.vs", "demo_terrain.vs", "demo_world.vs", "effect_templates.vs"}) {
      fs::copy_file(ktest::SourceDir() / "data" / "scenes" / name, fs::path(scenes()) / name);
    }
  }
  void TearDown() override { qIntPathReset(); }
  std::string bin() const { return (tmp_.path() / "bin").string(); }
  std::string data() const { return (tmp_.path() / "data").string(); }
  std::string scenes() const { return data() + "/scenes"; }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(scenes() + "/" + name) << text; }
  int Run(const std::string& script) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = KorvelRunScript(script, bin(), "");
    printed_ = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    return code;
  }

  ktest::TempDir tmp_;
  std::string printed_;
};

TEST_F(ScriptHostTest, TheDemoWorldScriptWritesTheWorldDatabase) {
  ASSERT_EQ(Run("..\\data\\scenes\\demo_world.vs"), 0) << printed_;
  EXPECT_GT(fs::file_size(scenes() + "/demo.qbd"), 100000u);
  // The build's own run of the same script put the database into the runtime tree.
  EXPECT_TRUE(fs::exists(ktest::BuildDir() / "data" / "scenes" / "demo.qbd"));
}

TEST_F(ScriptHostTest, ScriptsThatCannotRunFail) {
  Write("bad.vs", "NewWorld w\nNoSuchKeyword 1\n");
  Write("nested.vs", "source ..\\data\\scenes\\bad.vs\n");
  Write("badwrite.vs", "NewWorld w\nVexalWriteQBDFile ..\\..\\elsewhere.qbd\n");
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"..\\data\\scenes\\bad.vs", "BadCommand"},
      {"..\\data\\scenes\\nested.vs", "BadCommand"},  // a failure inside a sourced script counts
      {"..\\data\\scenes\\badwrite.vs", "FAILED"},
      {"..\\data\\scenes\\missing.vs", "cannot be read"},
      {"..\\..\\outside.vs", "outside the game's data folders"},
      {"/etc/hostname", "outside the game's data folders"},
      {"..\\data\\scenes\\a b.vs", "not a script name"},
      {"..\\data\\scenes\\%X%.vs", "not a script name"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.script), 1) << c.script;
    EXPECT_NE(printed_.find(c.message), std::string::npos) << c.script << "\n" << printed_;
  }
  EXPECT_FALSE(fs::exists(tmp_.path() / "elsewhere.qbd"));
}

TEST_F(ScriptHostTest, AnotherSceneScriptIsCapturedWhereItsCameraStands) {
  Write("small.vs", kSmallScene);
  const std::string out = (tmp_.path() / "frames").string();
  // The capture names scripts from the program's bin folder: reach the private tree from there.
  const std::string script = (fs::path(scenes()) / "small.vs").lexically_relative(DemoBinDir()).string();
  testing::internal::CaptureStdout();
  const int code = KorvelDemoCapture(2, out, QVID_640x480x16, "", script, 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0) << printed;
  EXPECT_TRUE(fs::exists(out + "/frame_0001.png"));
}

// The interpreter reports a line it cannot run and goes on: the scene is shown all the same,
// with the count reported, and a fog colour out of range clears the screen in full channels.
TEST_F(ScriptHostTest, AFailingLineIsCountedAndTheSceneStillShown) {
  Write("onebad.vs", "NewWorld w\nWorldSetFogColor 2.5 -1 0.5\n" + std::string(kSmallScene).substr(11) +
                        "NoSuchKeyword 1\n");
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  qVidInitState();
  testing::internal::CaptureStdout();
  qEngineStartModules(nullptr);
  ASSERT_EQ(qVidOpen(nullptr, 0, 1, QVID_640x480x16), 0);
  testing::internal::CaptureStderr();
  DemoScene scene;
  int failed = -1;
  const bool built = DemoSceneBuildFromScript(&scene, "..\\data\\scenes\\onebad.vs", bin(), "", &failed);
  const std::string errors = testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(built);
  EXPECT_EQ(failed, 1);
  EXPECT_NE(errors.find("1 line(s) of"), std::string::npos) << errors;
  EXPECT_NE(scene.camera, nullptr);
  EXPECT_EQ(qVidState.clearColor, qVidPackRGB(255, 0, 127));
  DemoSceneFree(&scene);
  qVidClose();
  qEngineStopModules();
}

// The scripts fix 640 x 480; a larger screen gets windows and displays of its own size.
TEST_F(ScriptHostTest, TheSceneIsFittedToTheScreen) {
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  qVidInitState();
  testing::internal::CaptureStdout();
  qEngineStartModules(nullptr);
  ASSERT_EQ(qVidOpen(nullptr, 0, 1, QVID_1024x768x16), 0);
  Write("small.vs", kSmallScene);
  DemoScene scene;
  const bool built = DemoSceneBuildFromScript(&scene, "..\\data\\scenes\\small.vs", bin(), "");
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(built);
  ASSERT_NE(scene.camera, nullptr);
  EXPECT_FALSE(scene.flies);
  const auto* window = static_cast<vwWindowData*>(vwListFindNode(vwLIST_ALL, "v")->classData);
  const auto* display = static_cast<vwDisplayData*>(vwListFindNode(vwLIST_ALL, "d")->classData);
  EXPECT_EQ(window->width * 10000 + window->height, 1024 * 10000 + 768);
  EXPECT_EQ(display->width * 10000 + display->height, 1024 * 10000 + 768);
  DemoSceneFree(&scene);
  qVidClose();
  qEngineStopModules();
}

}  // namespace
