// Mission 1's turrets: what ai.qrd sets up, and the update over scripted frames with the player's
// vehicle put where a test asks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "game/player_load.h"
#include "game/turret.h"
#include "game/vehicle_types.h"
#include "game/vehicle_weapons.h"
#include "qEffect/qeffect.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"
#include "tests/game/vehicle_m1/vehicle_mission.h"

namespace ktest {
namespace {

class TurretOnMission1 : public VehicleOnMission {
 protected:
  void SetUp() override {
    VehicleOnMission::SetUp();
    Load(1);
    qFrameClock.gameTime = 20.0f;
  }
  CTurret* Named(const char* name) {
    for (int32 i = 0; i < TurretCount(); ++i) {
      if (std::strcmp(TurretAt(i)->root->description, name) == 0) return TurretAt(i);
    }
    return nullptr;
  }
  void PutPlayer(const Vec3& p) {
    CVehicleState* s = VehiclePlayer()->state;
    s->driveState = DRIVE_PLAYER;
    s->position = p;
    s->targetPoint = Vec3{p.x, p.y + 1.0f, p.z};
  }
  void Frame(float dt = 0.05f) {
    qFrameClock.frameTime = dt;
    qFrameClock.gameTime += dt;
    TurretTick(nullptr);
    vwListUpdateDirty();
  }
  // Whole scene updates: every action callback (the turrets' tick, the animations) runs.
  static void SceneFrames(int32 n) {
    for (int32 i = 0; i < n; ++i) {
      qFrameClock.frameTime = qFrameClock.realDelta = 0.05f;
      qFrameClock.gameTime += 0.05f;
      vwListProcessActions();
    }
  }
  // The game times at which the turret took a shot (its next shot moved on) over the frames.
  std::vector<float> Shots(CTurret* t, int32 frames) {
    std::vector<float> at;
    float last = t->nextFireTime;
    for (int32 i = 0; i < frames; ++i) {
      Frame();
      if (t->nextFireTime != last && t->nextFireTime > qFrameClock.gameTime + 0.01f) at.push_back(qFrameClock.gameTime);
      last = t->nextFireTime;
    }
    return at;
  }
};

TEST_F(TurretOnMission1, TheFileSetsUpEveryTurret) {
  ASSERT_EQ(TurretCount(), 5);
  CTurret* gun = Named("turret_02");
  CTurret* beam = Named("beam_01");
  CTurret* mine = Named("mine_01");
  CTurret* sentry = Named("sentry_01");
  ASSERT_TRUE(Named("turret_01") && gun && beam && mine && sentry);
  EXPECT_EQ(gun->kind, TURRET_KIND);
  EXPECT_EQ(gun->alive, 1);
  EXPECT_EQ(gun->barrelCount, 2);
  EXPECT_NE(gun->yawPart, nullptr);
  EXPECT_EQ(gun->burstLength, 2.0f);
  EXPECT_EQ(gun->burstPause, 3.0f);
  EXPECT_EQ(gun->fireDwell, 1.5f);
  EXPECT_EQ(gun->maxHealth, 60.0f);
  EXPECT_EQ(gun->weapon, qWepFindByName("wep_turret"));
  // The barrel markers were read and taken out of the scene.
  EXPECT_EQ(vwNodeFindDescendant(gun->root, "barrel_l"), nullptr);
  EXPECT_FLOAT_EQ(gun->barrels[1].x, 0.2f);
  EXPECT_NE(NodeHitRecord(gun->healthy), nullptr);
  // The beam: two names of parts, its charge glow off, its beam, on the lock-on list.
  EXPECT_EQ(beam->yawPart, nullptr);
  EXPECT_NE(beam->beam, nullptr);
  EXPECT_EQ(beam->fireRate, 1.0f);
  ASSERT_NE(beam->effectNode, nullptr);
  EXPECT_EQ(beam->effectNode->flags & vwNF_ACTIVE, 0u);
  EXPECT_FLOAT_EQ(beam->effectTime, 0.6f);
  ASSERT_NE(beam->lockEntry, nullptr);
  EXPECT_EQ(beam->lockEntry->kind, TARGET_TURRET);
  EXPECT_EQ(mine->weapon->flags & QWEP_FLAG_MINE, QWEP_FLAG_MINE);
  EXPECT_EQ(sentry->activeUntil, 0.0f);
  EXPECT_NE(sentry->deactivateNode, nullptr);
  EXPECT_EQ(sentry->destroyAnim, qEffAnimFind("sentry_01"));
  EXPECT_EQ(gun->destroyAnim, qEffAnimFind("turret_destroy"));
}

// A lock-on turret is one of the target sensor's candidates while it lives, and none once dead
// or once the turrets are freed.
TEST_F(TurretOnMission1, TheTargetSensorCountsLiveLockOnTurrets) {
  CTurret* beam = Named("beam_01");
  ASSERT_NE(beam, nullptr);
  PutPlayer(Vec3{beam->position.x + 5.0f, beam->position.y, beam->position.z + 5.0f});
  TargetSensorSetSightTest([](vwNode*, const Vec3*, int32) { return int32(1); });
  UpdateTargetSensor();
  const int32 alive = TargetSensorCandidateCount();
  beam->alive = 0;
  UpdateTargetSensor();
  EXPECT_EQ(TargetSensorCandidateCount(), alive - 1);
  beam->alive = 1;
  TurretFreeAll();
  UpdateTargetSensor();
  EXPECT_EQ(TargetSensorCandidateCount(), alive - 1);
  TargetSensorSetSightTest(nullptr);
}

TEST_F(TurretOnMission1, BurstsFireTwoSecondsAndRestThree) {
  CTurret* t = Named("turret_01");
  PutPlayer(Vec3{96, 0, -60});  // 36 units north of it, nothing between
  const std::vector<float> shots = Shots(t, 200);
  ASSERT_GE(shots.size(), 5u);
  // 0.5 s apart inside a burst, four shots a burst, then 3 s of rest.
  EXPECT_NEAR(shots[1] - shots[0], 0.5f, 0.06f);
  EXPECT_NEAR(shots[3] - shots[2], 0.5f, 0.06f);
  EXPECT_NEAR(shots[4] - shots[3], 3.0f, 0.06f);
}

TEST_F(TurretOnMission1, OnlyADwellFiresOnOutsideTheAimCone) {
  for (float dwell : {0.0f, 1.5f}) {
    SCOPED_TRACE(dwell);
    CTurret* t = Named("turret_01");
    t->fireDwell = dwell;
    PutPlayer(Vec3{96, 0, -60});
    for (int32 i = 0; i < 60; ++i) Frame();
    ASSERT_EQ(t->acquired, 1);
    // The player jumps to the turret's side: far outside its 0.89 cone.
    PutPlayer(Vec3{140, 0, -96});
    Frame();
    Frame();
    EXPECT_EQ(t->acquired, dwell > 0.0f ? 1 : 0);
    PutPlayer(Vec3{96, 0, -60});
  }
}

TEST_F(TurretOnMission1, TheSightLineTokenGoesToTheTurretsInRangeInTurn) {
  PutPlayer(Vec3{120, 0, -85});  // both guns in range, the others not
  std::vector<int32> starts;
  for (int32 i = 0; i < 6; ++i) {
    Frame();
    starts.push_back(TurretStartIndex());
  }
  // Each of the two used the token every second frame: the index after it alternates.
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_NE(starts[i], starts[i - 1]);
}

TEST_F(TurretOnMission1, NothingAimsWhileThePlayerIsUnderWater) {
  CTurret* t = Named("turret_01");
  PutPlayer(Vec3{96, 0, -60});
  CVehicleModalData* modal = VehiclePlayer()->currentMode->modal;
  const int32 mode = modal->modeId;
  modal->modeId = VMODE_SUB;
  const Vec3 facing = t->facing;
  for (int32 i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(t->facing.x, facing.x);
  EXPECT_EQ(t->facing.z, facing.z);
  EXPECT_EQ(t->acquired, 0);
  modal->modeId = mode;
  for (int32 i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(t->acquired, 1);
}

TEST_F(TurretOnMission1, TheSentrySleepsUntilHitAndDiesForTheScore) {
  CTurret* t = Named("sentry_01");
  PutPlayer(Vec3{430, 0, -240});
  vwNodeSetActive(t->deactivateNode, 1);  // the beacon is lit
  for (int32 i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(t->acquired, 0);  // asleep
  TurretDamage(t, nullptr, nullptr, 5.0f);
  EXPECT_FLOAT_EQ(t->activeUntil, qFrameClock.gameTime + 8.0f);
  for (int32 i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(t->acquired, 1);
  // Eight seconds later it sleeps again.
  for (int32 i = 0; i < 170; ++i) Frame();
  const Vec3 facing = t->facing;
  PutPlayer(Vec3{400, 0, -250});
  for (int32 i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(t->facing.x, facing.x);
  // The killing hit: destroyed, the score credited with its full health.
  const int32 score = PlayerScore();
  TurretDamage(t, nullptr, nullptr, 100.0f);
  EXPECT_EQ(PlayerScore(), score + 40);
  EXPECT_EQ(t->IsAlive(), 0);
  TurretDamage(t, nullptr, nullptr, 100.0f);  // no second credit
  EXPECT_EQ(PlayerScore(), score + 40);
  // Its destroy animation swaps the healthy part for the wreck.
  vwNode* wreck = vwNodeFindDescendant(t->root, "destroyed");
  SceneFrames(10);
  EXPECT_EQ(t->healthy->flags & vwNF_ACTIVE, 0u);
  EXPECT_NE(wreck->flags & vwNF_ACTIVE, 0u);
}

TEST_F(TurretOnMission1, StopAndResumeTakeTheTickAway) {
  CTurret* t = Named("turret_01");
  PutPlayer(Vec3{96, 0, -60});
  TurretsStop();
  SceneFrames(10);
  EXPECT_EQ(t->acquired, 0);
  TurretsResume();
  SceneFrames(10);
  EXPECT_EQ(t->acquired, 1);
}

}  // namespace
}  // namespace ktest
