// The mission's objectives: objectives.qrd read into records (texts by key or as written, the
// pictures from the image archive, the refusals), the objectives completed by the state of their
// nodes, one a frame, and what the briefing reads of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai_update.h"
#include "game/cfg.h"
#include "game/hud_internal.h"
#include "game/mission.h"
#include "game/mission_internal.h"
#include "game/vehicle.h"
#include "game/vehicle_weapons.h"
#include "qModel/vmod_stamp.h"
#include "qClass/qclass.h"
#include "qReader/qreader.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"
#include "tests/support/hud_env.h"
#include "tests/support/qbd_fixtures.h"

namespace {

// Turns a test's text into an objectives.qrd, loads it into the mission's state and checks the
// records, their completion and the review that shows them. LoadObjectives fills the records,
// FindObjectiveNodes then ties them to nodes that must already exist, and Update and the commands
// move completion and review on. The mission's state is static, so SetUp and TearDown each put a
// fresh one in place. Review adds the sound and a real-time clock that stands still until a test
// moves it; PlayerWeapon adds a player's vehicle with one weapon.
class Objectives : public ::testing::Test {
 protected:
  void SetUp() override {
    ktest::HudEnvOptions options;
    // The only pictures the image archive holds; an objective that names another one, such as
    // nowhere, has a missing picture.
    for (const char* name : {"pic_a", "pic_b", "pic_c"}) {
      ktest::GuiPicture p;
      p.name = name;
      p.width = p.height = 4;
      p.colour = 0x07e0;
      options.pictures.push_back(p);
    }
    std::string error;
    ASSERT_TRUE(env_.Open(options, &error)) << error;
    // Reset has to work on the old state: assigning a fresh one first would lose the pointers it
    // still has to release, the weather for one.
    CMission::Reset();
    CMission::State() = CMissionState();
    CMission::State().missionNumber = 1;
  }
  void TearDown() override {
    // Runs before the state is overwritten, since the records it frees and the ducked volume it
    // gives back are found through that state.
    CMission::FreeObjectives();
    CMission::State() = CMissionState();
    // Tests that never called Node have no array to free.
    if (nodes_) vwNodeArrayFree();
    env_.Close();
  }
  // objectives.qrd of the text given, served by an archive after the primary one; the result
  // of LoadObjectives.
  int32 Load(const std::string& text) {
    // Closes the archive of an earlier Load, so that its objectives.qrd cannot be found in place
    // of the new one.
    qRdrCloseArchives(0);
    // The counter gives each archive of a test its own file: objectives1.qbd, objectives2.qbd and
    // so on.
    const std::string path = (env_.dir().path() / ("objectives" + std::to_string(++archives_) + ".qbd")).string();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(ktest::WriteArchive(path, {{"objectives.qrd", ktest::QrdFromText(text)}}));
    EXPECT_EQ(qRdrOpenArchive(path.c_str(), 0), 1);
    return CMission::LoadObjectives("objectives.qrd");
  }
  // The first call makes the node array, so a test gets one only when it needs it. Without a
  // parent the node stays unattached, and a path that starts with its name still finds it.
  vwNode* Node(const char* name, vwNode* parent = nullptr, int32 active = 1) {
    if (!nodes_) {
      EXPECT_EQ(vwNodeArrayInit(), 0);
      nodes_ = true;
    }
    vwNode* n = vwObject3DNew();
    EXPECT_NE(n, nullptr);
    vwNodeSetDescription(n, name);
    if (parent != nullptr) vwNodeAddChild(parent, n);
    vwNodeSetActive(n, active);
    return n;
  }
  static const CMissionObjectives& O() { return CMission::State().objectives; }

  ktest::HudEnv env_;
  int archives_ = 0;
  bool nodes_ = false;
};

TEST_F(Objectives, RecordsTakeTextsByKeyOrAsWrittenAndTheTopSettings) {
  ASSERT_EQ(Load("{ READ_TIME 6 REVIEW_DELAY 3 FINAL_MISSION 1"
                 "  OBJECTIVE1 { pic_a M1_OBJ1_TITLE \"Plain text\" M1_OBJ1_SUMMARY AUTOPLAY }"
                 "  OBJECTIVE2 { pic_b T2 X2 S2 } }"),
            0);
  EXPECT_EQ(O().count, 2);
  EXPECT_EQ(O().current, 0);
  EXPECT_EQ(O().lastCompleted, -1);
  EXPECT_FLOAT_EQ(O().readTime, 6.0f);  // an integer, converted
  EXPECT_EQ(CMission::State().finalMission, 1);
  const CObjective* first = CMission::Objective(0);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->title, qLocGetTextByKey("M1_OBJ1_TITLE"));
  // Without this, the check above would also pass if the catalogue lacked the key and both sides
  // were the key itself.
  EXPECT_STRNE(first->title, "M1_OBJ1_TITLE");
  EXPECT_STREQ(first->text, "Plain text");
  EXPECT_EQ(first->autoplay, 1);
  EXPECT_EQ(CMission::Objective(1)->autoplay, 0);
  // S2 is no key of the catalogue, so it stays as written.
  EXPECT_STREQ(CMission::Objective(1)->summary, "S2");

  const char* title = nullptr;
  const char* text = nullptr;
  qImgImage* picture = nullptr;
  EXPECT_EQ(CMission::GetObjective(1, &title, &text, &picture), 1);
  EXPECT_STREQ(title, "T2");
  EXPECT_STREQ(text, "X2");
  EXPECT_NE(picture, nullptr);
  // With two objectives the valid indexes are 0 and 1. The values probe below the range, the count
  // itself, and one past the ten records a file can fill.
  for (int32 outside : {-1, 2, 10}) {
    EXPECT_EQ(CMission::GetObjective(outside, &title, &text, &picture), 0) << outside;
    // The successful call above left both pointers set, so null here shows that a refused call
    // clears them.
    EXPECT_EQ(title, nullptr);
    EXPECT_EQ(picture, nullptr);
  }
  // A caller may leave out the outputs it does not want.
  EXPECT_EQ(CMission::GetObjective(0, nullptr, nullptr, nullptr), 1);
}

TEST_F(Objectives, FilesThatGiveNoOrFewerObjectives) {
  std::string eleven = "{ ";
  for (int i = 1; i <= 11; ++i) eleven += "OBJECTIVE" + std::to_string(i) + " { pic_a t x s } ";
  eleven += "}";
  const std::string longText(300, 'w');
  struct Case {
    const char* what;
    std::string text;
    int32 result, count;
  };
  // Result 1 refuses the whole file and leaves a count of 0, even when an earlier objective was
  // good. Too many objectives, a gap in the numbers or an overlong text is no refusal: the result
  // is 0 and what was usable stays.
  const std::vector<Case> cases = {
      {"a picture that is missing drops them all", "{ OBJECTIVE1 { pic_a t x s } OBJECTIVE2 { nowhere t x s } }", 1, 0},
      {"a list without a picture", "{ OBJECTIVE1 { } }", 1, 0},
      {"the eleventh is reported and left", eleven, 0, 10},
      {"numbering stops at its first gap", "{ OBJECTIVE1 { pic_a t x s } OBJECTIVE3 { pic_b t x s } }", 0, 1},
      {"a key nested in an objective is no objective", "{ OBJECTIVE1 { pic_a t x s OBJECTIVE2 { pic_b } } }", 0, 1},
      {"a text is cut to 255 characters", "{ OBJECTIVE1 { pic_a " + longText + " x s } }", 0, 1},
      {"no objectives", "{ READ_TIME 2 }", 0, 0},
  };
  // The cases share one fixture, so each load must replace the one before: after the file of
  // eleven the count has to fall from 10 to 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Load(c.text), c.result);
    EXPECT_EQ(O().count, c.count);
  }
  // The last case had no objectives, so even index 0 is outside.
  EXPECT_EQ(CMission::Objective(0), nullptr);
  ASSERT_EQ(Load("{ OBJECTIVE1 { pic_a " + longText + " x s } }"), 0);
  EXPECT_EQ(std::string(CMission::Objective(0)->title), longText.substr(0, 255));

  qRdrCloseArchives(0);
  EXPECT_EQ(CMission::LoadObjectives("objectives.qrd"), 1);  // no file at all
  EXPECT_EQ(O().count, 0);
  // The default of 4, not the 2 that an earlier case had read.
  EXPECT_FLOAT_EQ(O().readTime, 4.0f);
}

TEST_F(Objectives, NetworkGamesReadOnlyTheTimes) {
  CfgSetNetwork(1);
  EXPECT_EQ(Load("{ READ_TIME 7 OBJECTIVE1 { pic_a t x s } }"), 0);
  // The network setting is no part of the mission's state, so a fresh state would not put it back.
  CfgSetNetwork(0);
  EXPECT_EQ(O().count, 0);
  EXPECT_FLOAT_EQ(O().readTime, 7.0f);
}

// One completion a frame in index order; ACTIVE wins over INACTIVE; a missing node never
// completes; a path's later names are looked up below the earlier ones.
TEST_F(Objectives, NodesCompleteObjectivesOneAFrame) {
  vwNode* scout = Node("scout");
  vwNode* healthy = Node("healthy", scout);
  Node("healthy");  // the same name outside the path: never looked at
  vwNode* beacon = Node("beacon", nullptr, 0);
  vwNode* gate = Node("gate", nullptr, 0);
  ASSERT_EQ(Load("{ OBJECTIVE1 { pic_a t x s INACTIVE { scout healthy } }"
                 "  OBJECTIVE2 { pic_b t x s ACTIVE beacon }"
                 "  OBJECTIVE3 { pic_c t x s ACTIVE { nowhere } }"
                 "  OBJECTIVE4 { pic_a t x s ACTIVE gate INACTIVE { scout healthy } }"
                 "  OBJECTIVE5 { pic_b t x s INACTIVE { scout missing } } }"),
            0);
  ASSERT_EQ(CMission::FindObjectiveNodes("objectives.qrd"), 0);
  EXPECT_EQ(CMission::Objective(0)->inactiveNode, healthy);
  EXPECT_EQ(CMission::Objective(3)->activeNode, gate);
  // This objective has both keys: ACTIVE is kept and the INACTIVE path is not bound, although its
  // nodes exist.
  EXPECT_EQ(CMission::Objective(3)->inactiveNode, nullptr);
  // scout is found but missing is not; the whole path then gives null instead of falling back to
  // scout.
  EXPECT_EQ(CMission::Objective(4)->inactiveNode, nullptr);
  CMission::State().objectives.reviewState = MISSION_REVIEW_IDLE;

  // healthy is still active and beacon still inactive, so this frame completes nothing.
  CMission::Update();
  EXPECT_EQ(O().completedCount, 0);
  // Both conditions are met before the next frame, so two objectives are ready at once and the
  // limit of one a frame shows.
  vwNodeSetActive(healthy, 0);
  vwNodeSetActive(beacon, 1);
  struct Frame {
    int32 completed, last, current;
  };
  // The first frame completes index 0, the second index 1. The third finds nothing more, as index
  // 2 has no node, and that index stays the current one.
  const Frame frames[] = {{1, 0, 1}, {2, 1, 2}, {2, 1, 2}};
  for (const Frame& f : frames) {
    CMission::Update();
    EXPECT_EQ(O().completedCount, f.completed);
    EXPECT_EQ(O().lastCompleted, f.last);
    EXPECT_EQ(O().reviewState, MISSION_REVIEW_COMPLETED);
    EXPECT_EQ(CMission::FindCurrentObjective(), f.current);
  }
  EXPECT_EQ(O().done[3], 0);  // its INACTIVE path was met, but only ACTIVE counts
  vwNodeSetActive(gate, 1);
  CMission::Update();
  // Index 3 completes although index 2 is still open: an unfinished objective does not hold up
  // later ones.
  EXPECT_EQ(O().lastCompleted, 3);
  EXPECT_EQ(O().done[2] + O().done[4], 0);
}

// ---- The review ----

class Review : public Objectives {
 protected:
  void SetUp() override {
    Objectives::SetUp();
    ASSERT_EQ(qSndInit(nullptr), 1);  // the master volume is the SoundVolume setting
    // The level the duck starts from: 0.8 times 0.6 gives the 0.48 expected in the tests below.
    CfgSetSoundVolume(0.8f);
    qFrameClock = qUtlFrameClock{};
  }
  void TearDown() override {
    // Comes before the sound's shut-down, because freeing the objectives may still have a ducked
    // volume to give back.
    Objectives::TearDown();
    qSndShutdown();
    qFrameClock = qUtlFrameClock{};
  }
  // Two objectives; the second one's node is returned, inactive.
  vwNode* TwoObjectives(const char* extra = "") {
    // goal belongs to OBJECTIVE1 and first to OBJECTIVE2. Both start inactive, so neither
    // objective is complete until a test activates its node.
    vwNode* goal = Node("goal", nullptr, 0);
    Node("first", nullptr, 0);
    EXPECT_EQ(Load(std::string("{ READ_TIME 4 REVIEW_DELAY 4 ") + extra +
                   " OBJECTIVE1 { pic_a T1 X1 S1 ACTIVE goal } OBJECTIVE2 { pic_b T2 X2 S2 ACTIVE first } }"),
              0);
    EXPECT_EQ(CMission::FindObjectiveNodes("objectives.qrd"), 0);
    return goal;
  }
  // Moves only the real time, and in one jump: no frame runs until the test calls Update.
  static void At(double t) { qFrameClock.realTime = t; }
  static float Volume() { return CfgGetSoundVolume(); }
  static int32 State() { return O().reviewState; }
  static int32 Banner() { return CMission::State().bannerMode; }
};

// The states over a scripted real clock and scripted cue points, with the banner and the duck
// of the sound at each step.
TEST_F(Review, StatesFollowTheClockTheCommandsAndTheVoicesCues) {
  vwNode* goal = TwoObjectives();
  // Set before BeginPlay, which counts the start delay from it: the review comes due at 12.0, two
  // seconds later.
  At(10.0);
  CMission::BeginPlay();
  // act is a plain function pointer, so its lambdas can capture nothing; that is why the goal node
  // is looked up by name in the table. The states are written as numbers, so changing a constant's
  // value fails here.
  struct Step {
    const char* what;
    double at;
    void (*act)();  // null: one frame
    int32 state, banner;
    float volume;
  };
  const auto frame = [] { CMission::Update(); };
  const auto command = [] { CMission::ReviewObjective(); };
  // The steps form one run, each starting from the state the last one left. The completion at 20
  // plus REVIEW_DELAY 4 makes the review due at 24, and the statistics opened at 25 stay for
  // READ_TIME 4, until 29. The step just before each limit shows that nothing happens early.
  const Step steps[] = {
      {"waiting out the start delay", 11.9, nullptr, 100, 0, 0.8f},
      {"the review is due", 12.0, nullptr, 107, 0, 0.8f},
      {"the command plays the voice, ducked", 13.0, command, 105, 0, 0.48f},
      {"cue 0 opens the banner", 14.0, [] { CMission::ObjectiveCue(0); }, 101, 1, 0.48f},
      {"cue 2 gives the sound back", 15.0, [] { CMission::ObjectiveCue(2); }, 101, 1, 0.8f},
      {"cue 1 closes the banner", 16.0, [] { CMission::ObjectiveCue(1); }, 101, 0, 0.8f},
      {"the next command opens it", 17.0, command, 101, 1, 0.8f},
      {"and the next closes it", 18.0, command, 101, 0, 0.8f},
      {"the first objective completes", 20.0, [] { vwNodeSetActive(vwListFindNode(vwLIST_ALL, "goal"), 1); CMission::Update(); }, 103, 0, 0.8f},
      {"waiting out the review delay", 23.9, nullptr, 103, 0, 0.8f},
      {"due again", 24.0, nullptr, 107, 0, 0.8f},
      {"after a completion the statistics come", 25.0, command, 104, 2, 0.48f},
      {"for the read time", 28.9, nullptr, 104, 2, 0.48f},
      {"then go", 29.0, nullptr, 105, 0, 0.48f},
      {"cue 1 undoes the duck", 30.0, [] { CMission::ObjectiveCue(1); }, 101, 0, 0.8f},
  };
  (void)goal;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The clock moves first, so the action sees this step's time.
    At(s.at);
    if (s.act != nullptr) {
      // A step with an action runs no frame of its own, so what is checked comes from that action
      // alone.
      s.act();
    } else {
      frame();
    }
    EXPECT_EQ(State(), s.state);
    EXPECT_EQ(Banner(), s.banner);
    EXPECT_NEAR(Volume(), s.volume, 1e-6f);
  }
}

TEST_F(Review, TheDuckIsNeverCompoundedAndEveryPathUndoesIt) {
  TwoObjectives();
  // Each row must bring the volume back by itself. From the row that frees the objectives on, the
  // reviews run without any, and the duck has to work there too.
  const struct {
    const char* what;
    void (*undo)();
  } paths[] = {
      {"the banner's hide", [] { CMission::ShowObjectiveBanner(0); }},
      {"cue 1", [] { CMission::ObjectiveCue(1); }},
      {"cue 2", [] { CMission::ObjectiveCue(2); }},
      {"freeing the objectives", [] { CMission::FreeObjectives(); }},
      {"the reset", [] { CMission::Reset(); }},
      {"the program's shut-down", [] { CMission::RestoreDuckedVolume(); }},
  };
  for (const auto& p : paths) {
    SCOPED_TRACE(p.what);
    // The state is set by hand because a review that is due plays the voice and ducks the sound.
    CMission::State().objectives.reviewState = MISSION_REVIEW_DUE;
    CMission::ReviewObjective();
    CMission::State().objectives.reviewState = MISSION_REVIEW_DUE;  // a second review while ducked
    CMission::ReviewObjective();
    // Ducking twice would give 0.48 times 0.6, or 0.288.
    EXPECT_NEAR(Volume(), 0.48f, 1e-6f);
    p.undo();
    EXPECT_NEAR(Volume(), 0.8f, 1e-6f);
  }
}

TEST_F(Review, WithEveryObjectiveDoneOrNoneTheBannerSaysSo) {
  TwoObjectives();
  CMission::State().objectives.reviewState = MISSION_REVIEW_IDLE;
  vwNodeSetActive(vwListFindNode(vwLIST_ALL, "goal"), 1);
  vwNodeSetActive(vwListFindNode(vwLIST_ALL, "first"), 1);
  // Two frames, since one frame completes one objective.
  CMission::Update();
  CMission::Update();
  // An index equal to the count means that no objective is left.
  EXPECT_EQ(CMission::FindCurrentObjective(), 2);
  // The completions moved the review on; from idle the command opens the objective banner without
  // statistics.
  CMission::State().objectives.reviewState = MISSION_REVIEW_IDLE;
  CMission::ReviewObjective();
  EXPECT_EQ(Banner(), MISSION_BANNER_OBJECTIVE);
  // Closed here because the command toggles: with the banner still open, the next review would
  // close it.
  CMission::ShowObjectiveBanner(0);

  CMission::FreeObjectives();  // no objectives at all: the same title, and no picture to look for
  CMission::State().objectives.reviewState = MISSION_REVIEW_IDLE;
  CMission::ReviewObjective();
  EXPECT_EQ(Banner(), MISSION_BANNER_OBJECTIVE);
}

TEST_F(Review, StatisticsLines) {
  TwoObjectives();
  CMissionState& s = CMission::State();
  s.stats[MISSION_STAT_ENEMIES_DESTROYED] = 9;  // more than were made: shown as all of them
  s.stats[MISSION_STAT_ENEMIES_CREATED] = 7;
  s.stats[MISSION_STAT_PICKUPS_TAKEN] = 2;
  s.stats[MISSION_STAT_PICKUPS_PLACED] = 5;
  // Shown as 2 minutes and 5 seconds, the fraction dropped. The pickups are 2 of 5 as well, so the
  // pair 2, 5 appears twice in the expected lines.
  s.objectives.elapsed = 125.9f;
  CMission::ShowStatistics(1);
  EXPECT_EQ(Banner(), MISSION_BANNER_STATISTICS);
  char line[64];
  // The expected text is built from the catalogue's own entries, so a change of their wording does
  // not break the test.
  qLocFormatText(line, 64, 278, 0, 2, 100);  // no shot fired: every shot hit
  std::string expected = line;
  qLocFormatText(line, 64, 279, 7, 7, 2, 5);
  expected += std::string("\n") + line;
  qLocFormatText(line, 64, 280, 2, 5);
  expected += std::string("\n") + line;
  EXPECT_EQ(std::string(CMission::BannerText()), expected);
  CMission::ShowStatistics(0);
  EXPECT_EQ(Banner(), MISSION_BANNER_NONE);
}

TEST_F(Review, TheFinalMissionsFifthCompletionFreezesTheCommands) {
  std::string text = "{ FINAL_MISSION 1 ";
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    // Every goal is active from the start, so each frame completes exactly one and the fifth frame
    // is the last.
    Node(("goal" + n).c_str(), nullptr, 1);
    text += "OBJECTIVE" + n + " { pic_a T X S ACTIVE goal" + n + " } ";
  }
  ASSERT_EQ(Load(text + "}"), 0);
  ASSERT_EQ(CMission::FindObjectiveNodes("objectives.qrd"), 0);
  At(100.0);
  CMission::State().objectives.reviewState = MISSION_REVIEW_IDLE;
  for (int frame = 0; frame < 4; ++frame) CMission::Update();
  EXPECT_EQ(O().frozen, 0);
  CMission::Update();
  EXPECT_EQ(O().completedCount, 5);
  EXPECT_EQ(O().frozen, 1);
  EXPECT_EQ(AiSuspended(), 1) << "the attackers broke off";
  // The suspension lies outside the mission's state, so it is undone here for the tests that
  // follow.
  AiControllerReset();
  EXPECT_EQ(State(), MISSION_REVIEW_STATISTICS);
  EXPECT_EQ(Banner(), MISSION_BANNER_STATISTICS);
  // Completed at 100, so the final statistics stay for 60 seconds instead of the read time; at 159
  // they are still up and at 160 they go.
  EXPECT_FLOAT_EQ(O().reviewTime, 160.0f);
  CMission::ReviewObjective();  // frozen: nothing changes
  EXPECT_EQ(Banner(), MISSION_BANNER_STATISTICS);
  At(159.0);
  CMission::Update();
  EXPECT_EQ(Banner(), MISSION_BANNER_STATISTICS);
  At(160.0);
  CMission::Update();
  EXPECT_EQ(Banner(), MISSION_BANNER_NONE);
}

// The player's tank with one weapon in its primary slot, for the weapon banner and the network
// start.
class PlayerWeapon : public Review {
 protected:
  void SetUp() override {
    Review::SetUp();
    weapon_.desc = desc_;
    weapon_.secondsPerShot = 0.5f;
    weapon_.range = 300.0f;
    weapon_.damage = 2.5f;
    slot_.weapon = &weapon_;
    // Stops here rather than write through a null pointer on the next line.
    ASSERT_NE(player_.state, nullptr);
    player_.state->primarySlot = &slot_;
    // Last, once the weapon and its slot are complete.
    VehicleSetPlayer(&player_);
  }
  void TearDown() override {
    // The player pointer outlives the fixture, so it is cleared before the vehicle it points to is
    // destroyed.
    VehicleSetPlayer(nullptr);
    // Done here so that the setting is put back even when a test stops early.
    CfgSetNetwork(0);
    Review::TearDown();
  }
  char desc_[16] = "Pulse cannon";
  WeaponDef weapon_{};
  WeaponSlot slot_{};
  // Declared after the slot and the weapon, so it is destroyed while both still exist.
  CVehicle player_;
};

TEST_F(PlayerWeapon, TheWeaponCommandTogglesThePrimarysBannerAndATimedOneClosesItself) {
  TwoObjectives();
  At(50.0);
  MissionCommand(26);
  EXPECT_EQ(Banner(), MISSION_BANNER_WEAPON);
  // Only the start of the text is compared. 0.5 seconds a shot gives 60 / 0.5 = 120 rounds a
  // minute.
  EXPECT_EQ(std::string(CMission::BannerText()).rfind("Fire Rate: 120 rds/min   Max. Range: 300 m\nDamage Power: 2.5", 0),
            0u)
      << CMission::BannerText();
  At(500.0);
  CMission::Update();
  EXPECT_EQ(Banner(), MISSION_BANNER_WEAPON) << "untimed: it stays";
  MissionCommand(26);
  EXPECT_EQ(Banner(), MISSION_BANNER_NONE);

  At(50.0);
  CMission::ShowWeaponInfo(1, 1, &weapon_);
  EXPECT_EQ(Banner(), MISSION_BANNER_WEAPON_TIMED);
  MissionCommand(26);  // a timed banner is weapon information too: the command closes it
  EXPECT_EQ(Banner(), MISSION_BANNER_NONE);
  CMission::ShowWeaponInfo(1, 1, &weapon_);
  // Opened at 50, the banner is still up at 53.9 and gone at 54.0, four seconds after it opened.
  for (const auto& [at, banner] : {std::pair{53.9, MISSION_BANNER_WEAPON_TIMED}, {54.0, MISSION_BANNER_NONE}}) {
    At(at);
    CMission::Update();
    EXPECT_EQ(Banner(), banner) << at;
  }

  CMission::State().objectives.frozen = 1;
  MissionCommand(26);
  EXPECT_EQ(Banner(), MISSION_BANNER_NONE) << "frozen: the command rests";
  // Thawed again, so that the last check depends on the missing player alone.
  CMission::State().objectives.frozen = 0;
  VehicleSetPlayer(nullptr);
  MissionCommand(26);
  EXPECT_EQ(Banner(), MISSION_BANNER_NONE) << "no player: nothing to describe";
}

// A network game starts without the start animation's hand-over: the HUD comes up at once with
// the primary weapon's name, its timer runs, the aim cursor shows and no review waits.
TEST_F(PlayerWeapon, ANetworkStartBringsUpTheHudAtOnce) {
  CfgSetNetwork(1);
  CfgSetHUDFlag(1);
  // The HUD, the timer, the write texture and the save flag are all set to the opposite of what
  // the start must bring about, so each check below sees a real change.
  HudHide();
  HudShowMessageLines();
  HudTimerRun(0);
  vModSetWriteTextureOn(1);
  CMission::State().loadedFromSave = 1;
  CMission::State().objectives.reviewState = MISSION_REVIEW_IDLE;
  CMission::BeginPlay();
  EXPECT_EQ(hud::g->shown, 1);
  EXPECT_EQ(hud::g->timer.stopped, 0);
  EXPECT_TRUE(hud::g->cursor.IsShown());
  EXPECT_STREQ(hud::g->messages.lines[0].GetRenderedText(), "Pulse cannon");
  EXPECT_EQ(vModWriteTextureIsOn(), 0);
  EXPECT_EQ(CMission::State().loadedFromSave, 0);
  EXPECT_EQ(State(), MISSION_REVIEW_IDLE) << "no objectives to review";

  // After a start that showed the HUD, the same start with the flag off must leave it hidden.
  CfgSetHUDFlag(0);  // the player keeps the HUD off
  CMission::BeginPlay();
  EXPECT_EQ(hud::g->shown, 0);
}

}  // namespace
