// The mission's scene and contents load and its unload: which scripts run in which order, the
// refusals, the unload's order, and a reload that gives the same scene.
#include <gtest/gtest.h>

#include "game/KorvelApp.h"
#include "game/map.h"
#include "gui/gui_effects.h"
#include "gui/gui_overlay.h"
#include "gui/gui_weather.h"
#include "game/node_ops.h"
#include "qClass/qclass.h"
#include "qModel/vmod_init.h"
#include "tests/game/mission/mission_fixture.h"
#include "tests/support/frame_clock.h"

namespace {

using ktest::MissionSceneScript;

// The loading tests put their scripts into a private tree, set a mission number or a script name,
// call LoadScene and then LoadContents, and judge the outcome by the recorded trace, the node
// array and the mission's getters. Order is checked by comparing event indexes; Find gives -1 for
// an absent event, so a comparison with 0 has to be part of such a check. The trace is shared by
// the whole process and is cleared where only the next call's events matter. The script and race
// suites take their cases from tables, and a few tests work on the mission's state without loading
// a scene.
class MissionLoad : public ktest::MissionTest {};

// One load: mission, packed and scriptName go in, the other fields are what must come out. The
// name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct ScriptCase {
  const char* name;
  int32 mission;     // the number set before the load
  // 1 picks the script with the _qbd suffix, 0 the one without; a script name wins over both.
  int32 packed;
  const char* scriptName;  // null: numbered
  const char* sceneScript;  // the script that must run after the init script
  const char* marker;       // the node the scene script leaves
};

class MissionScripts : public ktest::MissionTest, public ::testing::WithParamInterface<ScriptCase> {};

// Both missions and the named scene are written for every case, so a load that picks the wrong one
// still finds a script and fails on the trace or the marker.
TEST_P(MissionScripts, InitScriptFirstThenTheSceneScript) {
  const ScriptCase& c = GetParam();
  Mission(1, MissionSceneScript("m1_marker"));
  Mission(2, MissionSceneScript("m2_marker"));
  DataFile("scenes/open.vs", MissionSceneScript("opened") + "NewObject3D named_scene\n");
  CMission::SetMission(c.mission, c.packed);
  if (c.scriptName != nullptr) CMission::SetScriptName(c.scriptName);
  ASSERT_EQ(CMission::LoadScene(), 1);
  std::vector<std::string> scripts;
  for (const std::string& e : trace()) {
    // The prefix is seven characters long, so substr(7) leaves the path as traced, for example
    // m2_qbd.vs.
    if (e.rfind("script ", 0) == 0) scripts.push_back(e.substr(7));
  }
  const int32 init = c.mission == 0 ? 1 : c.mission;  // mission 0 becomes 1
  // Stops the test here when a script is missing, before the list is indexed below.
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_EQ(scripts[0], "support\\initm" + std::to_string(init) + ".vw");
  EXPECT_EQ(scripts[1], c.sceneScript);
  // The init script ran before the node array was made: it chose the array's size.
  EXPECT_EQ(vwNodeArrayCapacity(), 600);
  EXPECT_NE(vwListFindNode(vwLIST_ALL, c.marker), nullptr);
  EXPECT_EQ(CMission::GetMissionNumber(), init);
  EXPECT_EQ(CMission::IsLoaded(), 1);
  EXPECT_NE(CMission::World(), nullptr);
  EXPECT_NE(CMission::Camera(), nullptr);
  EXPECT_NE(CMission::Window(), nullptr);
  EXPECT_NE(CMission::Display(), nullptr);
  // Checkpoints 258 and 270 stand around the scene script.
  const int before = Find("checkpoint Building the scene..."), after = Find("checkpoint The scene is built.");
  const int run = Find(std::string("script ") + c.sceneScript);
  // A script that never ran has index -1 and fails against before, which is at least 0.
  EXPECT_TRUE(before >= 0 && before < run && run < after) << before << " " << run << " " << after;
}

// The named scripts are reached from bin, the working folder. A name replaces only the scene
// script: the init script is still chosen by the number, initm1.vw for 0 and initm2.vw for 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissionScripts,
    ::testing::Values(ScriptCase{"numbered_packed", 2, 1, nullptr, "m2_qbd.vs", "packed_scene"},
                      ScriptCase{"numbered_loose", 2, 0, nullptr, "m2.vs", "loose_scene"},
                      ScriptCase{"mission_0_is_1", 0, 1, nullptr, "m1_qbd.vs", "m1_marker"},
                      ScriptCase{"script_name", 0, 1, "..\\data\\scenes\\open.vs", "..\\data\\scenes\\open.vs",
                                 "named_scene"},
                      ScriptCase{"script_name_mission_2", 2, 0, "..\\data\\scenes\\open.vs",
                                 "..\\data\\scenes\\open.vs", "opened"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

TEST_F(MissionLoad, UnloadFreesInOrderOnceAndReloadGivesTheSameScene) {
  Mission(1, MissionSceneScript("m1_marker"));
  CMission::SetMission(1, 1);
  ASSERT_EQ(CMission::LoadScene(), 1);
  ASSERT_EQ(CMission::LoadContents(), 1);
  // Taken once scene and contents are both in, the same point at which the reload is counted.
  const int32 nodes = vwNodeArrayUsedCount();
  vwNode* fading = vwListFindNode(vwLIST_ALL, "m1_marker");
  // A fade still running at the unload, so that the fades step has something to drop before its
  // node goes.
  NodeFadeStart(fading, nullptr, nullptr, 0.0f, 1.0f, 5.0f);
  // The load traces step names too, "step effects" among them; without this, Find could return the
  // load's event instead of the unload's.
  trace().clear();
  ASSERT_EQ(CMission::Unload(), 1);
  // What depends on the nodes goes before them; the models after them.
  const int anims = Find("step animations"), fades = Find("step fades"), nodesFreed = Find("step nodes");
  const int effects = Find("step effects"), models = Find("step models"), weapons = Find("step weapons");
  // Only the first index needs the check against 0: each later one must be greater, so none of
  // them can be -1.
  EXPECT_TRUE(effects >= 0 && effects < anims && anims < fades && fades < nodesFreed && nodesFreed < models);
  // The animations clear the hit records they gave their targets after the weapons are gone.
  EXPECT_TRUE(weapons >= 0 && weapons < effects);
  EXPECT_GE(Find("checkpoint Large Models: 2"), 0);  // the world's own children: the marker and the tank
  EXPECT_EQ(NodeFadeCount(), 0);
  EXPECT_EQ(vwNodeArrayIsInitialized(), 0);
  EXPECT_EQ(CMission::IsLoaded(), 0);
  EXPECT_EQ(CMission::GetMissionNumber(), 0);  // Reset
  EXPECT_EQ(CMission::World(), nullptr);
  // A second unload does nothing.
  trace().clear();
  EXPECT_EQ(CMission::Unload(), 1);
  EXPECT_TRUE(trace().empty());
  // Loaded again: the same scene, node for node.
  CMission::SetMission(1, 1);
  // The number was set again first because the unload had put it back to 0.
  ASSERT_EQ(CMission::LoadScene(), 1);
  ASSERT_EQ(CMission::LoadContents(), 1);
  EXPECT_EQ(vwNodeArrayUsedCount(), nodes);
}

// The camera exists but is called elsewhere, so the lookup of camera1 fails after the scene script
// has already made nodes. LoadScene must free them itself: the array is gone without a call to
// Unload.
TEST_F(MissionLoad, NumberedMissionWithoutCameraIsRefusedAndUnloaded) {
  Mission(1, MissionSceneScript("m1_marker", "elsewhere"));
  CMission::SetMission(1, 1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(CMission::LoadScene(), 0);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("the scene has no camera1"), std::string::npos);
  EXPECT_EQ(CMission::IsLoaded(), 0);
  EXPECT_EQ(vwNodeArrayIsInitialized(), 0);
  EXPECT_GE(Find("step nodes"), 0);
  // With no scene loaded the contents are refused as well.
  EXPECT_EQ(CMission::LoadContents(), 0);
}

TEST_F(MissionLoad, NumberedMissionWithoutAPlayerVehicleIsRefused) {
  Mission(1, MissionSceneScript("m1_marker", "camera1", false));
  CMission::SetMission(1, 1);
  // The scene itself is accepted; the vehicle is missed only when the contents load reaches the
  // player's step.
  ASSERT_EQ(CMission::LoadScene(), 1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(CMission::LoadContents(), 0);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("mission 1 has no player vehicle"), std::string::npos);
  EXPECT_EQ(CMission::State().hasPlayer, 0);
  // Nothing after the player's step ran.
  EXPECT_GE(Find("step player"), 0);
  EXPECT_EQ(Find("step carried record"), -1);
  EXPECT_EQ(Find("step objectives"), -1);
  // What the stopped load had set up so far must still unload.
  EXPECT_EQ(CMission::Unload(), 1);
  EXPECT_EQ(vwNodeArrayIsInitialized(), 0);
}

// The scene has a world and a camera under other names, and no window, display or tank. With a
// script name none of these is demanded: the getters stay null and both loads give 1, although no
// init script was written either.
TEST_F(MissionLoad, NamedScriptSceneWithoutMissionNodesPlays) {
  DataFile("scenes/bare.vs", "NewWorld somewhere\nNewCamera eye\nCameraSetWorld somewhere\n");
  CMission::SetScriptName("..\\data\\scenes\\bare.vs");
  ASSERT_EQ(CMission::LoadScene(), 1);
  EXPECT_EQ(CMission::World(), nullptr);
  EXPECT_EQ(CMission::Camera(), nullptr);
  EXPECT_EQ(CMission::LoadContents(), 1);
}

TEST_F(MissionLoad, EmptyStepsAreNamedInTheTrace) {
  Mission(1, MissionSceneScript("m1_marker"));
  CMission::SetMission(1, 1);
  ASSERT_EQ(CMission::LoadScene(), 1);
  // Drops the scene load's events, so the indexes below belong to the contents load.
  trace().clear();
  ASSERT_EQ(CMission::LoadContents(), 1);
  // The modules that hold nothing yet still have their place in the order.
  const int pickups = Find("empty pickups"), effects = Find("step effects"), carried = Find("step carried record");
  const int objectives = Find("step objectives");
  EXPECT_TRUE(pickups >= 0 && pickups < effects && effects < carried && carried < objectives);
  EXPECT_GE(Find("checkpoint Loading the effects..."), effects);
}

TEST_F(MissionLoad, TheEngineDemoBindsAsAMissionDoes) {
  // A test reads only its private data folder, so the build's scripts are copied there. Making the
  // folder again on each pass does no harm.
  for (const char* name : {"demo.vs", "demo_terrain.vs", "effect_templates.vs"}) {
    std::filesystem::create_directories(data() / "scenes");
    std::filesystem::copy_file(ktest::SourceDir() / "data" / "scenes" / name, data() / "scenes" / name);
  }
  CMission::SetScriptName("..\\data\\scenes\\demo.vs");
  ASSERT_EQ(CMission::LoadScene(), 1);
  EXPECT_NE(CMission::World(), nullptr);
  EXPECT_NE(CMission::Camera(), nullptr);
  EXPECT_NE(CMission::Window(), nullptr);
  EXPECT_NE(CMission::Display(), nullptr);
}

TEST_F(MissionLoad, CompleteMissionEndsTheCampaignOrCarriesThePlayerOn) {
  // This flag is a global outside the mission's state, so the fixture's fresh state does not clear
  // it; the test sets it to 0 before and after.
  campaignComplete = 0;
  CMission::SetMission(3, 1);
  EXPECT_EQ(CMission::CompleteMission(), 1);
  EXPECT_EQ(CMission::State().carryRecord, 1);
  EXPECT_EQ(campaignComplete, 0);
  // Cleared by hand so that the 0 expected at the end shows that the final mission did not set it.
  CMission::State().carryRecord = 0;
  CMission::State().finalMission = 1;
  EXPECT_EQ(CMission::CompleteMission(), 0);
  EXPECT_EQ(campaignComplete, 1);
  EXPECT_EQ(CMission::State().carryRecord, 0);  // the last mission carries nothing
  campaignComplete = 0;
}

TEST_F(MissionLoad, UpdateEndsTheDeathWaitAfterTheReadTime) {
  ktest::FrameClockDriver clock;
  CMissionState& s = CMission::State();
  s.deathTime = 1.0f;
  s.objectives.readTime = 4.0f;
  clock.Run(32, 0.125f);  // 4 s of game time: not yet
  CMission::Update();
  EXPECT_EQ(s.deathTime, 1.0f);
  // 40 frames of 0.125 s make 5 s, which is the death time 1 plus the read time 4. The wait ends
  // when that sum is reached, and -1 then stands for no wait.
  clock.Run(8, 0.125f);
  CMission::Update();
  EXPECT_EQ(s.deathTime, -1.0f);
}

TEST_F(MissionLoad, ResetDeletesTheWeatherAndTakesItOffTheOverlay) {
  ASSERT_EQ(qGuiOverlayInit(), 0);
  CGuiOverlayList* overlay = qGuiOverlayGetList();
  const int32 before = overlay->Count();
  // The test has no delete for it: once the pointer is in the mission's state, Reset is to release
  // it and must also leave no entry for it in the overlay's list.
  auto* weather = new CGuiWeatherFX(10);
  overlay->Add(weather);
  CMission::State().weather = weather;
  CMission::Reset();
  EXPECT_EQ(CMission::State().weather, nullptr);
  EXPECT_EQ(overlay->Count(), before);
  qGuiOverlayShutdown();
}

struct RaceCase {
  const char* name;
  const char* race;  // race.qrd in text form, null: none
  int32 isRace, checkpoints;
};

class MissionRace : public ktest::MissionTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(MissionRace, CheckpointCountFromTheMissionsArchive) {
  const RaceCase& c = GetParam();
  // This member is in every case's archive, so no_file differs from the others only by the absent
  // race.qrd.
  ktest::ArchiveMembers members{{"other.qrd", "{ x 1 }"}};
  if (c.race != nullptr) members.emplace_back("race.qrd", c.race);
  ASSERT_FALSE(ktest::WriteMissionArchive(bin(), 9, members).empty());
  CMission::SetMission(9, 1);
  // No scene is loaded here, so the test itself points the data paths at mission 9.
  SetMissionDataPaths(9);
  EXPECT_EQ(CMission::ReadRaceSettings(), c.isRace);
  EXPECT_EQ(CMission::State().checkpointCount, c.checkpoints);
  EXPECT_EQ(CMission::State().timeLimit, c.isRace != 0 ? 20.0f : 0.0f);
}

// The cp_count key makes a race, not the file: laps alone gives 0. The count is held to 0 to 31,
// so 40 becomes 31 and -2 becomes 0, which still counts as a race and still gets the time limit of
// 20.
INSTANTIATE_TEST_SUITE_P(Cases, MissionRace,
                         ::testing::Values(RaceCase{"three", "{ cp_count 3 }", 1, 3},
                                           RaceCase{"held_to_31", "{ cp_count 40 }", 1, 31},
                                           RaceCase{"negative", "{ cp_count -2 }", 1, 0},
                                           RaceCase{"no_count", "{ laps 3 }", 0, 0},
                                           RaceCase{"no_file", nullptr, 0, 0}),
                         [](const ::testing::TestParamInfo<RaceCase>& info) { return std::string(info.param.name); });

}  // namespace
