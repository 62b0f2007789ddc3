// Mission 1's scouts on the demo's networks: bound by their network types, the two scouts of
// network 2 in one ring.
#include <gtest/gtest.h>

#include <cstring>

#include "game/ai_net.h"
#include "tests/game/vehicle_m1/vehicle_mission.h"

namespace ktest {
namespace {

class AiOnMission1 : public VehicleOnMission {};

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
    EXPECT_EQ(v->state->aiNet, AiNetFind(r.net));
    EXPECT_EQ(v->state->aiMode, r.mode);
    EXPECT_EQ(v->state->aiStrategy, r.strategy);
    EXPECT_NE(v->state->aiNode, nullptr);
  }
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
