// Mission 1's scouts on the demo's networks: bound by their network types, the two scouts of
// network 2 in one ring.
#include <gtest/gtest.h>

#include <cstring>

#include "game/ai_net.h"
#include "game/vehicle_update.h"
#include "qMath/qmath.h"
#include "qUtil/qutil.h"
#include "tests/game/vehicle_m1/vehicle_mission.h"

namespace ktest {
namespace {

class AiOnMission1 : public VehicleOnMission {};

// Walks the vehicle list and compares the model node's description; vehicles without a model node
// are skipped. The first match wins, and an unknown name gives null, so callers check the result
// before using it.
CVehicle* Named(const char* name) {
  for (CVehicle* v = VehicleListHead(); v; v = v->next) {
    if (v->state->modelNode && std::strcmp(v->state->modelNode->description, name) == 0) return v;
  }
  return nullptr;
}

TEST_F(AiOnMission1, TheScoutsTakeTheirNetworks) {
  Load(1);
  struct Row {
    const char* scout;
    int32 net, mode, strategy;
  };
  const Row rows[] = {{"scout_01", 1, AI_MODE_PATROL, AI_STRATEGY_CIR},
                      {"scout_02", 2, AI_MODE_HOLD, AI_STRATEGY_HEA},
                      {"scout_03", 2, AI_MODE_HOLD, AI_STRATEGY_HEA},
                      {"scout_04", 3, AI_MODE_DEFEND, AI_STRATEGY_BAC},
                      {"scout_05", 4, AI_MODE_FIXED, AI_STRATEGY_ZIG}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.scout);
    CVehicle* v = Named(r.scout);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->state->driveState, DRIVE_AI);
    // Compares pointers: the vehicle must hold the very network that the lookup by number returns,
    // not an equal one.
    EXPECT_EQ(v->state->aiNet, AiNetFind(r.net));
    EXPECT_EQ(v->state->aiMode, r.mode);
    EXPECT_EQ(v->state->aiStrategy, r.strategy);
    EXPECT_NE(v->state->aiNode, nullptr);
  }
  // The ring is closed: two scouts on one network point at each other, and a scout alone on its
  // network points at itself instead of null.
  EXPECT_EQ(Named("scout_02")->buddy, Named("scout_03"));
  EXPECT_EQ(Named("scout_03")->buddy, Named("scout_02"));
  EXPECT_EQ(Named("scout_01")->buddy, Named("scout_01"));
  EXPECT_EQ(AiNetFind(2)->attackBuddy, 1);
  // Network 1's junction and dead end.
  const AiNode* junction = AiNetFindNode(3, AiNetFind(1)->nodes);
  ASSERT_NE(junction, nullptr);
  EXPECT_NE(junction->links[2], nullptr);
  EXPECT_EQ(junction->links[2]->links[1], nullptr);
}

}  // namespace
}  // namespace ktest

namespace ktest {
namespace {

class AiPlaysMission1 : public VehicleOnMission {
 protected:
  // Plays the game in steps of 0.05 s, 20 to the second: Run(8.0f) makes 160 ticks and Run(0.5f)
  // makes 10. The clock moves before the vehicles do, and the scene's dirty list is updated after
  // them, so that each tick starts from a settled scene.
  void Run(float seconds) {
    for (int32 i = 0; i < int32(seconds * 20.0f); ++i) {
      qFrameClock.frameTime = qFrameClock.realDelta = 0.05f;
      qFrameClock.gameTime += 0.05f;
      qFrameClock.realTime += 0.05f;
      VehicleUpdateTick(nullptr);
      vwListUpdateDirty();
    }
  }
  // Places the player without driving there. The drive state is set as well, and the target point
  // is moved by hand to 2 units above the new position.
  void PutPlayer(const Vec3& p) {
    CVehicle* player = VehiclePlayer();
    player->state->driveState = DRIVE_PLAYER;
    VehicleSetPosition(player, &p, 0.0f);
    player->state->targetPoint = Vec3{p.x, p.y + 2.0f, p.z};
  }
};

TEST_F(AiPlaysMission1, ScoutsPatrolAttackAndAlertTheirBuddies) {
  Load(1);
  CVehicle* patrol = Named("scout_01");
  CVehicle* hold = Named("scout_02");
  CVehicle* buddy = Named("scout_03");
  ASSERT_TRUE(patrol && hold && buddy);
  PutPlayer(Vec3{48, 0, -16});
  // A copy, not a reference: the position changes during Run, and a reference would always measure
  // a distance of 0.
  const Vec3 start = patrol->state->position;
  Run(8.0f);
  EXPECT_GT(qMthDistance(&start, &patrol->state->position), 10.0f);
  EXPECT_EQ(patrol->state->aiMode, AI_MODE_PATROL);
  // The player drives up to the lava watch: the first scout that sees it calls the other.
  PutPlayer(Vec3{200, 0, -100});
  Run(4.0f);
  EXPECT_EQ(hold->state->aiMode, AI_MODE_ATTACK);
  EXPECT_EQ(buddy->state->aiMode, AI_MODE_ATTACK);
  EXPECT_GE(AiBreadcrumbCount(), 1);
  // The player is dead: they break off and hold their ground again.
  VehiclePlayer()->state->driveState = DRIVE_DEAD;
  // Ten ticks are enough for both scouts to drop the attack and return to the mode their network
  // gave them.
  Run(0.5f);
  EXPECT_EQ(hold->state->aiMode, AI_MODE_HOLD);
  EXPECT_EQ(buddy->state->aiMode, AI_MODE_HOLD);
}

}  // namespace
}  // namespace ktest
