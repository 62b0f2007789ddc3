// The node marks' accessors answer only for the marks that say what the user data holds.
#include <gtest/gtest.h>

#include "game/node_marks.h"

namespace {

// Each row pairs a node's flags and word with the accessors that should answer. The parameterised
// test points the user data at a live local, so a null answer can come only from the marks. No row
// expects more than one accessor to answer, because one pointer must not be read as two types. The
// hit record has its own test, as its field holds either a pointer or a marker value.
struct MarkCase {
  const char* name;
  uint32 flags;
  uint32 word;
  bool node, target, pickup, projectile;
};

class NodeMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(NodeMarks, UserDataByTheNodesOwnMarks) {
  const MarkCase& c = GetParam();
  int payload = 0;
  vwNode n{};
  n.flags = c.flags;
  n.appMask = c.word;
  n.environmentData = &payload;
  EXPECT_EQ(NodeUserNode(&n) != nullptr, c.node);
  EXPECT_EQ(NodeUserTarget(&n) != nullptr, c.target);
  EXPECT_EQ(NodeUserPickup(&n) != nullptr, c.pickup);
  EXPECT_EQ(NodeUserProjectile(&n) != nullptr, c.projectile);
}

// Equal flags can mean different things: pickup plus mover is a node with the checkpoint word but
// a pickup with word 0. A mover flag with word 0 still reads as a pickup, and the vehicle flag
// wins over the mover flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeMarks,
    ::testing::Values(MarkCase{"plain", 0, 0, false, false, false, false},
                      MarkCase{"mover", NODE_FLAG_MOVER, NODE_WORD_MOVER, true, false, false, false},
                      MarkCase{"checkpoint", NODE_FLAG_PICKUP | NODE_FLAG_MOVER, NODE_WORD_CHECKPOINT, true, false,
                               false, false},
                      MarkCase{"pickup", NODE_FLAG_PICKUP | NODE_FLAG_MOVER, 0, false, false, true, false},
                      MarkCase{"taken_pickup", NODE_FLAG_MOVER, 0, false, false, true, false},
                      MarkCase{"vehicle", NODE_FLAG_VEHICLE, 0, false, true, false, false},
                      MarkCase{"vehicle_on_mover", NODE_FLAG_VEHICLE | NODE_FLAG_MOVER, 0, false, true, false, false},
                      MarkCase{"projectile", NODE_FLAG_SHOOTABLE, 0, false, false, false, true},
                      MarkCase{"local_player_only", NODE_FLAG_LOCAL_PLAYER, 0, false, false, false, false}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

TEST(NodeMarksHitRecord, MarkerIsNoRecord) {
  vwNode n{};
  EXPECT_EQ(NodeHitRecord(&n), nullptr);
  EXPECT_FALSE(NodeHasHitMarker(&n));
  // The marker sits in the pointer field itself, so the record accessor must turn it into null or
  // a caller would dereference it.
  n.hitRecord = NODE_HIT_MARKER;
  EXPECT_EQ(NodeHitRecord(&n), nullptr);
  EXPECT_TRUE(NodeHasHitMarker(&n));
  int record = 0;
  n.hitRecord = &record;
  EXPECT_EQ(static_cast<void*>(NodeHitRecord(&n)), &record);
  EXPECT_EQ(NodeHitRecord(nullptr), nullptr);
  EXPECT_EQ(NodeUserNode(nullptr), nullptr);
  EXPECT_EQ(NodeUserPickup(nullptr), nullptr);
}

}  // namespace
