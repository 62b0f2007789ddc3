// The demo missions as the build lays them out (bin/m<N>.vs, bin/support/initm<N>.vw, the
// mission archives, data/m<N>): each loads through the mission manager with its checkpoints,
// unloads and loads again to the same scene; mission 1 has every surface type, its ramp, wall and
// tunnel; mission 9 is a race of three checkpoints; with packed data off no archive is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/engine_modules.h"
#include "game/mission.h"
#include "qClass/cls_di.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qModel/vmod_matl.h"
#include "qInterp/qinterp.h"
#include "qReader/qreader.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"
#include "save/qsave.h"
#include "tests/game/mission/mission_fixture.h"
#include "tests/support/support.h"

namespace {

class MissionData : public ktest::MissionEnvironment {
 protected:
  void SetUp() override {
    Start(ktest::BuildDir() / "bin", ktest::BuildDir() / "data");
    ASSERT_EQ(qRdrOpenArchive("qbd\\qrdr.qbd", 1), 1);
    ASSERT_EQ(qSndOpen(nullptr, "sounds.qrd"), 1);
  }
  static bool Traced(const std::string& e) { return Find(e) >= 0; }
  void Load(int32 n, int32 packed = 1) {
    CMission::SetMission(n, packed);
    qRdrCloseArchives(0);
    SetMissionDataPaths(n);
    ASSERT_EQ(CMission::LoadScene(), 1);
    ASSERT_EQ(CMission::LoadContents(), 1);
  }
  // The surface types of every surface straight below the point, from high to low.
  static std::multiset<int32> SurfacesBelow(float x, float z) {
    vClsDIResult r{};
    vClsDIAltitude(CMission::World(), &r, x, 100.0f, z);
    std::multiset<int32> types;
    for (int32 i = 0; i < r.count; ++i) types.insert(r.hits[i].material != nullptr ? r.hits[i].material->surfaceType : -1);
    return types;
  }
  static float Ground(float x, float z) {
    vClsDIResult r{};
    const Vec3 at{x, 100.0f, z};
    vClsDIAltitudeBelow(CMission::World(), &at, &r);
    return r.count > 0 ? r.hits[0].point.y : -1000.0f;
  }
  static bool Blocked(Vec3 a, Vec3 b) {
    vClsDIResult r{};
    return vClsDILine(CMission::World(), &r, a.x, a.y, a.z, b.x, b.y, b.z) == 0;
  }
};

TEST_F(MissionData, EachMissionLoadsWithItsCheckpointsAndLoadsAgainAlike) {
  for (int32 n : {1, 7, 9}) {
    trace().clear();
    Load(n);
    for (const char* text : {"checkpoint Building the scene...", "checkpoint The scene is built.",
                             "checkpoint Loading the mission's sounds...", "checkpoint Loading the textures...",
                             "checkpoint Loading the effects...", "checkpoint Laying out the display..."}) {
      EXPECT_TRUE(Traced(text)) << n << ": " << text;
    }
    EXPECT_TRUE(Traced("script support\\initm" + std::to_string(n) + ".vw")) << n;
    EXPECT_TRUE(Traced("script m" + std::to_string(n) + "_qbd.vs")) << n;
    EXPECT_EQ(CMission::State().isRace, n == 9 ? 1 : 0) << n;
    const char* own = n == 1 ? "lake_lap" : n == 7 ? "arena_wind" : "race_bell";  // its sound set's
    EXPECT_NE(qSndFind(own), nullptr) << n;
    const int32 nodes = vwNodeArrayUsedCount();
    CMission::Unload();
    EXPECT_EQ(vwNodeArrayIsInitialized(), 0);
    EXPECT_EQ(qSndFind(own), nullptr) << n;
    Load(n);
    EXPECT_EQ(vwNodeArrayUsedCount(), nodes) << n;
    CMission::Unload();
  }
}

TEST_F(MissionData, MissionOneHasEverySurfaceARampAWallAndATunnel) {
  Load(1);
  // The lake: water over the seafloor.
  EXPECT_EQ(SurfacesBelow(256, -300), (std::multiset<int32>{1, 2}));
  EXPECT_FLOAT_EQ(Ground(256, -300), -1.0f);
  EXPECT_EQ(SurfacesBelow(150, -160), std::multiset<int32>{4});  // lava
  EXPECT_EQ(SurfacesBelow(350, -150), std::multiset<int32>{3});  // quicksand
  EXPECT_EQ(SurfacesBelow(256, -100), std::multiset<int32>{5});  // fire
  EXPECT_EQ(SurfacesBelow(100, -60), std::multiset<int32>{0});
  EXPECT_NEAR(Ground(48, -160), 12.0f, 0.01f);  // the plateau between the ramps
  EXPECT_NEAR(Ground(48, -80), 6.0f, 0.5f);     // half way up
  // Craters may be cut into the ground.
  vwNode* ground = vwListFindNode(vwLIST_ALL, "ground_4_4");
  ASSERT_NE(ground, nullptr);
  EXPECT_NE(ground->flags & vwNF_CAN_MODIFY, 0u);
  EXPECT_TRUE(Blocked({380, 5, -260}, {430, 5, -260}));      // the wall
  EXPECT_FALSE(Blocked({456, 4, -340}, {456, 4, -460}));     // through the tunnel
  EXPECT_TRUE(Blocked({456, 9, -340}, {456, 9, -460}));      // its roof
  EXPECT_TRUE(Blocked({430, 4, -400}, {480, 4, -400}));      // its sides
}

TEST_F(MissionData, MissionNineIsARaceOfThreeCheckpointsWhileItsArchiveIsRead) {
  Load(9);
  EXPECT_EQ(CMission::State().checkpointCount, 3);
  EXPECT_EQ(CMission::State().timeLimit, 20.0f);
  for (const char* gate : {"checkpoint1", "checkpoint2", "checkpoint3"}) {
    EXPECT_NE(vwListFindNode(vwLIST_ALL, gate), nullptr) << gate;
  }
  // The network race starts its countdown and gate by name.
  for (const char* anim : {"startcountdown", "startgate"}) {
    const qEffAnim* a = qEffAnimFind(anim);
    ASSERT_NE(a, nullptr) << anim;
    EXPECT_NE(a->root, nullptr) << anim;
    EXPECT_NE(a->state, ANIM_STATE_CORRUPT) << anim;
  }
  CMission::Unload();
  // Packed data off: the mission's archive stays closed, so there is no race.qrd to read, and
  // no aiv.qrd either: without the player's vehicle the contents are refused.
  CMission::State() = CMissionState();
  CMission::SetMission(9, 0);
  qRdrCloseArchives(0);
  SetMissionDataPaths(9);
  ASSERT_EQ(CMission::LoadScene(), 1);
  EXPECT_EQ(CMission::State().isRace, 0);
  EXPECT_TRUE(Traced("script m9.vs"));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(CMission::LoadContents(), 0);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("has no player vehicle"), std::string::npos);
}

TEST_F(MissionData, MissionOneHasThreeObjectivesWithTheirPicturesAndTexts) {
  CMission::SetMission(1, 1);
  qRdrCloseArchives(0);
  SetMissionDataPaths(1);
  ASSERT_EQ(CMission::LoadObjectives(), 0);
  ASSERT_EQ(CMission::State().objectives.count, 3);
  for (int32 i = 0; i < 3; ++i) {
    const CObjective* r = CMission::Objective(i);
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r->image, nullptr) << i;
    EXPECT_EQ(std::string(r->title).rfind("M1_", 0), std::string::npos) << r->title;  // found in the catalogue
  }
  EXPECT_EQ(CMission::Objective(0)->autoplay, 1);
  CMission::FreeObjectives();
}

// Mission 1's objectives complete as the player acts: the first touch of the amphibious kit and
// of the beacon's post lights their nodes through the posts' animations, and the scout's death
// puts out its "healthy" node.
TEST_F(MissionData, MissionOnesObjectivesCompleteAsThePlayerActs) {
  CMission::SetMission(1, 1);
  qRdrCloseArchives(0);
  SetMissionDataPaths(1);
  ASSERT_EQ(CMission::LoadObjectives(), 0);
  ASSERT_EQ(CMission::LoadScene(), 1);
  ASSERT_EQ(CMission::LoadContents(), 1);
  const CObjective* scout = CMission::Objective(0);
  const CObjective* kit = CMission::Objective(1);
  const CObjective* beacon = CMission::Objective(2);
  ASSERT_NE(scout->inactiveNode, nullptr);
  ASSERT_NE(kit->activeNode, nullptr);
  ASSERT_NE(beacon->activeNode, nullptr);
  const auto active = [](const vwNode* n) { return (n->flags & vwNF_ACTIVE) != 0; };
  EXPECT_FALSE(active(kit->activeNode));
  EXPECT_FALSE(active(beacon->activeNode));
  CMissionObjectives& o = CMission::State().objectives;
  o.reviewState = MISSION_REVIEW_IDLE;
  CMission::Update();
  EXPECT_EQ(o.completedCount, 0);
  for (const char* post : {"amphib_kit", "beacon"}) {
    vwNode* node = vwListFindNode(vwLIST_ALL, post);
    ASSERT_NE(node, nullptr) << post;
    vClsDIHit hit{};
    hit.node = node;
    ASSERT_EQ(vwNodeGetWorldTranslate(node, &hit.point), vwSTATUS_OK);
    const Vec3 from = hit.point;
    EXPECT_LE(qWepCallHitAnim(&hit, &from, 0.1f), 0.0f) << post << " gives way at the first touch";
  }
  for (int frame = 0; frame < 10; ++frame) {
    qFrameClock.frameTime = 0.05f;
    vwListProcessActions();
  }
  EXPECT_TRUE(active(kit->activeNode));
  EXPECT_TRUE(active(beacon->activeNode));
  CMission::Update();
  CMission::Update();
  EXPECT_EQ(o.completedCount, 2);
  EXPECT_EQ(o.done[1] + o.done[2], 2);
  vwNodeSetActive(scout->inactiveNode, 0);
  CMission::Update();
  EXPECT_EQ(o.completedCount, 3);
  EXPECT_EQ(o.lastCompleted, 0);
}

// The power-up hint that mission 1 plays stops when the first objective's review begins.
TEST_F(MissionData, MissionOnesFirstReviewStopsThePowerUpHint) {
  ASSERT_EQ(qSndLoadSet("COMMON"), 1);
  qSndSound* hint = qSndFind("snd_powerup");
  ASSERT_NE(hint, nullptr);
  CMission::SetMission(1, 1);
  CMissionObjectives& o = CMission::State().objectives;
  o.current = 0;
  o.reviewState = MISSION_REVIEW_DUE;
  qSndVoice* voice = qSndPlay(hint, 1.0f);
  ASSERT_EQ(qSndVoiceIsPlaying(voice), 1);
  CMission::ReviewObjective();
  EXPECT_EQ(qSndVoiceIsPlaying(voice), 0);
  CMission::RestoreDuckedVolume();
}

}  // namespace
