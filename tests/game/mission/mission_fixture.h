// Mission loads in an install tree: the build's own (its demo missions) or a private one whose
// scripts and archives a test writes, with the engine's modules started, the real message
// catalogue and a save registry; every trace event of the mission manager is recorded.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/engine_modules.h"
#include "game/mission.h"
#include "qInterp/qinterp.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "save/qsave.h"
#include "tests/support/mission_fixture.h"
#include "tests/support/support.h"

namespace ktest {

// A scene of a mission: its four nodes by the names a mission binds (or others), a marker node
// named after the mission so a test can tell scenes apart, and the player's vehicle "tank_00"
// (a numbered mission without one is refused).
inline std::string MissionSceneScript(const std::string& marker, const char* camera = "camera1",
                                      bool vehicle = true) {
  return "NewWorld world1\nWorldExtents 64 -64\nWorldPartition 32 -32\n"
         "NewObject3D " + marker + "\nFindNode world1\nAddChild " + marker + "\n" +
         (vehicle ? "NewObject3D tank_00\nFindNode world1\nAddChild tank_00\n" : "") +
         "NewDisplay display\nDisplayResolution 640 480\nNewWindow window1\nWindowResolution 640 480\n"
         "NewCamera " + std::string(camera) + "\nCameraSetFOV 60 45\nCameraSetWorld world1\nCameraSetWindow window1\n";
}

// The engine started in an install tree: bin (the working folder) and data (the only folder
// scene scripts may read), the message catalogue, a save registry and a fresh mission whose
// trace events are recorded.
class MissionEnvironment : public ::testing::Test {
 protected:
  void Start(const std::filesystem::path& bin, const std::filesystem::path& data) {
    oldDir_ = std::filesystem::current_path();
    std::filesystem::current_path(bin);
    qIntPathSetRoots(QINT_PATH_READ, data.c_str());
    qIntPathSetRoots(QINT_PATH_WRITE, data.c_str());
    ASSERT_EQ(qLocLoadLibrary((SourceDir() / "data" / "common" / "messages.txt").c_str()), 1);
    qSaveInit();
    ::testing::internal::CaptureStdout();  // the modules print their start results
    qEngineStartModules(nullptr);
    ::testing::internal::GetCapturedStdout();
    CMission::Reset();
    CMission::State() = CMissionState();  // a process's first mission, whatever ran before
    CMission::Interpreter().Clear();
    trace().clear();
    CMission::SetTrace([](const char* event) { trace().push_back(event); });
  }
  void TearDown() override {
    CMission::Unload();
    CMission::Reset();
    CMission::SetTrace(nullptr);
    qEngineStopModules();
    qSaveShutdown();
    qLocFreeLibrary();
    qIntPathReset();
    std::filesystem::current_path(oldDir_);
  }
  static std::vector<std::string>& trace() {
    static std::vector<std::string> events;
    return events;
  }
  // Index of the first event equal to e at or after `from`; -1 when absent.
  static int Find(const std::string& e, int from = 0) {
    for (int i = from; i < static_cast<int>(trace().size()); ++i) {
      if (trace()[i] == e) return i;
    }
    return -1;
  }

  std::filesystem::path oldDir_;
};

// The vehicle types and the placed player of every private mission: the placeholder's type and
// a tank that lists its own support and collision points (its node has no children).
inline ArchiveMembers PlayerVehicleMembers() {
  const std::string points =
      "platform { { -1.0 0.0 -2.0 } { 1.0 0.0 -2.0 } { 1.0 0.0 2.0 } { -1.0 0.0 2.0 } }\n"
      "collision { { -1.0 0.5 -2.0 } { 0.0 0.5 -2.0 } { 1.0 0.5 -2.0 } { 1.0 0.5 2.0 } { 0.0 0.5 2.0 }\n"
      "  { -1.0 0.5 2.0 } { 1.0 0.5 -1.0 } { 1.0 0.5 0.0 } { 1.0 0.5 1.0 } { -1.0 0.5 -1.0 }\n"
      "  { -1.0 0.5 0.0 } { -1.0 0.5 1.0 } }\n";
  return {{"vehicle.qrd", "{ { stealth { common_mode { } basic { mode { basic } " + points + "} }\n"
                          "    tank { common_mode { } track { mode { track } rates { 14.0 32.0 } " + points + "} } } }"},
          {"aiv.qrd", "{ { tank_00 { 0 { 16.0 0.0 -16.0 } 0.0 } } }"}};
}

// A private install tree <tmp>/bin and <tmp>/data; the common archive (the primary one, open
// for the whole test) holds the player's vehicle.
class MissionTest : public MissionEnvironment {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(bin() / "support");
    std::filesystem::create_directories(data());
    Start(bin(), data());
    const std::string common = WriteCommonArchive(bin(), PlayerVehicleMembers());
    ASSERT_FALSE(common.empty());
    ASSERT_EQ(qRdrOpenArchive(common.c_str(), 1), 1);
  }

  std::filesystem::path bin() const { return tmp_.path() / "bin"; }
  std::filesystem::path data() const { return tmp_.path() / "data"; }
  // A file below the bin folder (a mission's own scripts: support\initm<N>.vw, m<N>.vs ...).
  void BinFile(const std::string& name, const std::string& text) const { std::ofstream(bin() / name) << text; }
  void DataFile(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((data() / name).parent_path());
    std::ofstream(data() / name) << text;
  }
  // Mission N's three scripts: its init script and both scene scripts, each leaving a marker.
  void Mission(int n, const std::string& scene) const {
    const std::string m = std::to_string(n);
    BinFile("support/initm" + m + ".vw", "SetVexalNodeArraySize 600\n");
    BinFile("m" + m + ".vs", scene + "NewObject3D loose_scene\n");
    BinFile("m" + m + "_qbd.vs", scene + "NewObject3D packed_scene\n");
  }
  TempDir tmp_;
};

}  // namespace ktest
