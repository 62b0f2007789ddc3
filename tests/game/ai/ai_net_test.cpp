// The path networks: one table over fixture files for the keys, defaults and refusals; the
// links, lookups and start nodes; the vehicles' binding by network type; the buddy rings; the
// breadcrumbs' release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai_net.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "tests/game/vehicle/vehicle_fixture.h"
#include "tests/support/mission_fixture.h"
#include "tests/support/support.h"

namespace vehtest {
namespace {

// Each test writes its network files as text into an archive, opens it, and loads networks from
// there, so parsing and binding run on the same path as in a mission.
class AiNetTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    qRdrInit(nullptr);
  }
  // Vehicles go first because their state points at network nodes and may hold breadcrumbs that
  // link back to them. The networks follow, then the reader, then the base fixture.
  void TearDown() override {
    VehicleFreeAll();
    AiNetFreeAll();
    qRdrShutdown();
    VehicleTest::TearDown();
  }
  // The networks' files (number, text) in one archive, opened as the mission's.
  void Serve(const std::vector<std::pair<int, std::string>>& files) {
    ktest::ArchiveMembers members;
    for (const auto& [n, text] : files) {
      char name[16];
      // Number 1 becomes net_01.qrd, the member name under which the loader looks for network 1.
      std::snprintf(name, sizeof name, "net_%02d.qrd", n);
      members.emplace_back(name, text);
    }
    const std::string path = (dir_.path() / "qrdr.qbd").string();
    ASSERT_TRUE(ktest::WriteTextArchive(path, members));
    ASSERT_EQ(qRdrOpenArchive(path.c_str(), 1), 1);
  }
  // The network number must be set before AiBindVehicle, which picks the network by it. A number
  // without a loaded network leaves the vehicle in DRIVE_DEAD, so tests load the networks first.
  CVehicle* Bound(const Vec3& p, int32 net) {
    CVehicle* v = ktest::BoxVehicle(scene_.world, p, 0.0f, &modal_, &common_);
    v->state->aiNetId = net;
    AiBindVehicle(v);
    return v;
  }
  CVehicleCommonData common_{};
  ktest::TempDir dir_;
};

TEST_F(AiNetTest, KeysDefaultsAndRefusalsOfTheFiles) {
  // Ends with the brace that closes the one opened at the start of each file's text.
  const char* nodes = " node_00 { 0 { 1.0 2.0 3.0 } { -1 -1 -1 } } }";
  // Types are told by their first two letters and strategies by their first three, in either case:
  // "hill" gives HI, "FIxed" gives FI and "cirque" gives CIR. Unknown words fall back to ST and
  // HEA. A file without a version loads, but one with a wrong version is refused. File 6 gives
  // both pursuit keys, and the values of pursuit_params are the ones kept.
  Serve({
      {1, std::string("{ version 105 type hill attack_strategy cirque") + nodes},
      {2, std::string("{ version 105.0") + nodes},
      {3, std::string("{ version 104") + nodes},
      {4, std::string("{ type De attack_strategy SITTING attack_buddy 1 activate_buddy 0") + nodes},
      {5, std::string("{ type XY attack_strategy zzz attack_buddy 1 pursuit_range { 5.0 6.0 }") + nodes},
      {6, std::string("{ name a_network_name_longer_than_19 pursuit_params { 1.0 2.0 } pursuit_range { 5.0 6.0 }"
                      " attack_rad 12.0 hide_times { 3.0 7.0 } type FIxed") + nodes},
  });
  AiNetLoadAll();
  struct Row {
    int32 number;
    bool loads;
    int32 type, strategy, attackBuddy;
    float pursuit0, pursuit1;
    const char* name;
  };
  const Row rows[] = {
      {1, true, AINET_HI, AI_STRATEGY_CIR, 0, 0, 0, "net_01"},
      {2, false, 0, 0, 0, 0, 0, ""},  // 105 stored as a float is not 105
      {3, false, 0, 0, 0, 0, 0, ""},
      {4, true, AINET_DE, AI_STRATEGY_SIT, 1, 0, 0, "net_04"},  // activate_buddy present, even 0
      {5, true, AINET_ST, AI_STRATEGY_HEA, 0, 5, 6, "net_05"},  // without activate_buddy
      {6, true, AINET_FI, AI_STRATEGY_HEA, 0, 1, 2, "a_network_name_long"},
      {7, false, 0, 0, 0, 0, 0, ""},  // no file
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.number);
    const AiNet* net = AiNetFind(r.number);
    // Fatal on a mismatch, so the lines below never follow a null network.
    ASSERT_EQ(net != nullptr, r.loads);
    if (!r.loads) continue;
    EXPECT_EQ(net->type, r.type);
    EXPECT_EQ(net->attackStrategy, r.strategy);
    EXPECT_EQ(net->attackBuddy, r.attackBuddy);
    EXPECT_EQ(net->pursuit[0], r.pursuit0);
    EXPECT_EQ(net->pursuit[1], r.pursuit1);
    EXPECT_STREQ(net->name, r.name);
    ASSERT_NE(net->nodes, nullptr);
    // The z of 3 shows that the node block was read too, whatever keys stood before it.
    EXPECT_EQ(net->nodes->position.z, 3.0f);
  }
  EXPECT_TRUE(Reported("Wrong ai_paths.qrd version number!"));
  const AiNet* defaults = AiNetFind(1);
  EXPECT_EQ(defaults->pathWidth, 10.0f);
  EXPECT_EQ(defaults->hideTimes[0], 8.0f);
  EXPECT_EQ(defaults->hideTimes[1], 4.0f);
  EXPECT_EQ(AiNetFind(6)->attackRadius, 12.0f);
  EXPECT_EQ(AiNetFind(6)->hideTimes[1], 7.0f);
  // Load order is number order.
  std::vector<int32> order;
  for (const AiNet* n = AiNetHead(); n; n = n->next) order.push_back(n->number);
  EXPECT_EQ(order, (std::vector<int32>{1, 4, 5, 6}));
}

TEST_F(AiNetTest, NodesLinksAndTheNearestNode) {
  // The nodes stand in the file as 98, 5, 0, yet the list must come out sorted by index. Links
  // name node numbers, so they can be turned into pointers only once the nodes exist: node_98
  // refers to node_00, which comes later in the text.
  Serve({{1,
          "{ node_98 { 0 { 9.0 0.0 0.0 } { 0 -1 -1 } }"
          "  node_05 { 0 { 5.0 0.0 0.0 } { 7 98 -4 } }"
          "  node_00 { 0 { 0.0 0.0 0.0 } { 5 98 -1 } }"
          "  node_10 { 0 { 1.0 2.0 } { 0 -1 -1 } }"       // a position of two numbers
          "  node_11 { 0 { 1.0 2.0 3.0 } { 0 -1 } }"      // two links
          "  node_12 { 0 { 1.0 2.0 3.0 } }"               // two values
          "  node_13 { 0 { 1.0 x 3.0 } { 0 -1 -1 } } }"},  // a word for a number
         {2, "{ node_00 { 0 { 1.0 2.0 } { 0 -1 -1 } } }"}});
  AiNet* net = AiNetLoad(1);
  ASSERT_NE(net, nullptr);
  std::vector<int32> indices;
  for (const AiNode* n = net->nodes; n; n = n->next) indices.push_back(n->index);
  EXPECT_EQ(indices, (std::vector<int32>{0, 5, 98}));
  AiNode* n0 = net->nodes;
  AiNode* n5 = n0->next;
  AiNode* n98 = n5->next;
  EXPECT_EQ(n0->links[0], n5);
  EXPECT_EQ(n0->links[1], n98);
  // Node 5's links are 7, 98 and -4. A number without a node and a negative one both end as null,
  // and the slots keep their places instead of closing up.
  EXPECT_EQ(n5->links[0], nullptr);  // no node 7
  EXPECT_EQ(n5->links[2], nullptr);  // negative
  // The search runs from the node it is given and includes that node itself.
  EXPECT_EQ(AiNetFindNode(98, n0), n98);
  EXPECT_EQ(AiNetFindNode(98, n98), n98);
  EXPECT_EQ(AiNetFindNode(7, n0), nullptr);
  for (const char* key : {"node_10", "node_11", "node_12", "node_13"}) EXPECT_TRUE(Reported(key)) << key;

  // Equal distances: the earlier node; nothing for an empty list.
  const Vec3 between{2.5f, 0.0f, 0.0f}, near98{8.0f, 0.0f, 0.0f};
  // The point at x 2.5 lies 2.5 from both node 0 and node 5, so the order of the list decides. At
  // x 8, node 98 is 1 away and node 5 is 3 away.
  EXPECT_EQ(AiNetNearestNode(&between, n0), n0);
  EXPECT_EQ(AiNetNearestNode(&near98, n0), n98);
  EXPECT_EQ(AiNetNearestNode(&between, nullptr), nullptr);

  // A network of only malformed nodes loads without nodes, and its vehicle stays inactive.
  AiNet* empty = AiNetLoad(2);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->nodes, nullptr);
  EXPECT_EQ(Bound({40, 0, -40}, 2)->state->driveState, DRIVE_DEAD);
}

TEST_F(AiNetTest, CreationTakesTheNetworkIntoTheVehicle) {
  // Two nodes 20 units apart. The vehicles below stand at (58, -42), about 2.8 from node_01 and
  // 18.1 from node_00, so binding must choose the second node of the list, not simply the first.
  const char* tail = " node_00 { 0 { 40.0 0.0 -40.0 } { 1 -1 -1 } } node_01 { 0 { 60.0 0.0 -40.0 } { 0 -1 -1 } } }";
  Serve({{1, std::string("{ type ST attack_strategy BAC hide_times { 2.0 3.0 } activate_rad 10.0 attack_rad 20.0"
                         " attack_dwell 3.0 not_pursuit_dwell 7.0 return_range 30.0") + tail},
         {2, std::string("{ type HI") + tail},
         {3, std::string("{ type FI") + tail},
         {4, std::string("{ type DE") + tail}});
  AiNetLoadAll();
  // Sets a clock other than zero, so that times counted from now can be told from plain durations:
  // the first check and attack are due at 5 + 10 = 15, whatever dwells the network has.
  qFrameClock.gameTime = 5.0f;
  struct Row {
    int32 net, mode;
  };
  for (const Row& r : {Row{1, 0}, Row{2, 2}, Row{3, 3}, Row{4, 4}}) {
    SCOPED_TRACE(r.net);
    const CVehicleState* s = Bound({58, 0, -42}, r.net)->state;
    EXPECT_EQ(s->driveState, DRIVE_AI);
    EXPECT_EQ(s->aiMode, r.mode);
    EXPECT_EQ(s->aiNode, AiNetFind(r.net)->nodes->next);
    EXPECT_EQ(s->aiHomeNode, s->aiNode);
    EXPECT_EQ(s->aiNextCheck, 15.0f);
    EXPECT_EQ(s->aiLastAttack, 15.0f);
  }
  const CVehicleState* s = Bound({58, 0, -42}, 1)->state;
  EXPECT_EQ(s->aiStrategy, AI_STRATEGY_BAC);
  EXPECT_EQ(s->aiHideTime, 2.0f);
  EXPECT_EQ(s->aiHideTime2, 3.0f);
  // Radii are kept squared: 10 becomes 100, 20 becomes 400 and the return range of 30 becomes 900.
  EXPECT_EQ(s->aiActivateRangeSq, 100.0f);
  EXPECT_EQ(s->aiAttackRangeSq, 400.0f);
  EXPECT_EQ(s->aiAttackDwell, 3.0f);
  EXPECT_EQ(s->aiNotPursuitDwell, 7.0f);
  EXPECT_EQ(s->aiReturnRangeSq, 900.0f);
  // The zero radii and dwell take the vehicle's defaults.
  const CVehicleState* d = Bound({58, 0, -42}, 2)->state;
  // The default of 1500 is already a squared range. Only the attack values have such a default; an
  // activate radius of zero stays zero.
  EXPECT_EQ(d->aiAttackRangeSq, 1500.0f);
  EXPECT_EQ(d->aiAttackDwell, 10.0f);
  EXPECT_EQ(d->aiActivateRangeSq, 0.0f);
  // No network of that number, and no number at all.
  EXPECT_EQ(Bound({0, 0, 0}, 9)->state->driveState, DRIVE_DEAD);
  EXPECT_EQ(Bound({0, 0, 0}, 0)->state->driveState, DRIVE_DEAD);
  // The clock is global, so it is put back for the tests that follow.
  qFrameClock = qUtlFrameClock{};
}

TEST_F(AiNetTest, BuddyRingsRunFromTheFirstToTheLaterMembersBackwards) {
  Serve({{1, "{ node_00 { 0 { 40.0 0.0 -40.0 } { 0 -1 -1 } } }"},
         {2, "{ node_00 { 0 { 40.0 0.0 -40.0 } { 0 -1 -1 } } }"}});
  AiNetLoadAll();
  CVehicle* a = Bound({40, 0, -40}, 1);
  CVehicle* other = Bound({40, 0, -40}, 2);
  CVehicle* b = Bound({40, 0, -40}, 1);
  CVehicle* dead = Bound({40, 0, -40}, 1);
  // Must come before the rings are built: the build reads the drive state and leaves a dead
  // vehicle pointing at itself.
  dead->state->driveState = DRIVE_DEAD;
  CVehicle* c = Bound({40, 0, -40}, 1);
  AiBuildBuddyRings();
  // With a, b and c bound in that order, the ring runs a, c, b and back to a: the first member
  // leads to the latest, which leads back through the earlier ones. The vehicle of network 2 stays
  // alone although it was bound between them.
  EXPECT_EQ(a->buddy, c);
  EXPECT_EQ(c->buddy, b);
  EXPECT_EQ(b->buddy, a);
  EXPECT_EQ(dead->buddy, dead);
  EXPECT_EQ(other->buddy, other);
}

TEST_F(AiNetTest, ReleasingThePathFreesEveryBreadcrumbBackToTheNetwork) {
  Serve({{1, "{ node_00 { 0 { 40.0 0.0 -40.0 } { 0 -1 -1 } } }"}});
  AiNetLoadAll();
  CVehicle* v = Bound({40, 0, -40}, 1);
  AiNode* home = v->state->aiNode;
  const Vec3 p{1, 0, 1};
  // Each breadcrumb links to the node passed with it, so the vehicle now holds a chain of second,
  // first, home. Releasing walks that chain, frees both breadcrumbs and stops at home, which
  // belongs to the network and must survive.
  AiNode* first = AiBreadcrumbNew(&p, home);
  v->state->aiNode = AiBreadcrumbNew(&p, first);
  EXPECT_EQ(AiBreadcrumbCount(), 2);
  AiReleasePath(v);
  EXPECT_EQ(v->state->aiNode, home);
  EXPECT_EQ(AiBreadcrumbCount(), 0);
  // The vehicle's end releases what it still holds.
  v->state->aiNode = AiBreadcrumbNew(&p, home);
  // The vehicle is taken off both lists before the delete, so that neither keeps a pointer to it;
  // its state is still needed here to reach the model node. The delete itself must then free the
  // one breadcrumb left.
  VehicleListRemove(v);
  TargetListRemove(NodeUserTarget(v->state->modelNode));
  v->state->modelNode->environmentData = nullptr;
  delete v;
  EXPECT_EQ(AiBreadcrumbCount(), 0);
}

}  // namespace
}  // namespace vehtest
