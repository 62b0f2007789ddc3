// The AI controller over scripted worlds: a flat ground, the player's vehicle and AI vehicles of
// the box type on small networks built in code. Each test sets the clock and runs AiUpdate as
// the vehicle tick would.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/ai_net.h"
#include "game/ai_update.h"
#include "game/game_math.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"
#include "tests/game/vehicle/vehicle_fixture.h"

namespace vehtest {
namespace {

class AiControllerTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    AiControllerReset();
    player_ = Vehicle({64, 0, -100}, 0.0f);
    player_->state->driveState = DRIVE_PLAYER;
    VehicleSetPlayer(player_);
    net_ = AiNetNew();
    net_->number = 1;
  }
  void TearDown() override {
    VehicleSetPlayer(nullptr);
    VehicleFreeAll();
    AiNetFreeAll();
    AiControllerReset();
    VehicleTest::TearDown();
  }
  CVehicle* Vehicle(const Vec3& p, float yaw) {
    CVehicle* v = ktest::BoxVehicle(scene_.world, p, yaw, &modal_, &common_);
    if (player_ != nullptr) VehicleSetPlayer(player_);  // instance 1 would take the player's place
    CVehicleState* s = v->state;
    s->heading = Vec3{-std::sin(yaw), 0.0f, -std::cos(yaw)};
    s->targetPoint = Vec3{p.x, p.y + 1.0f, p.z};
    s->healthFraction = 1.0f;
    v->buddy = v;
    return v;
  }
  // An AI vehicle on the test network at node `at` heading for its link slot 0.
  CVehicle* Ai(const Vec3& p, float yaw, AiNode* at, int32 mode = AI_MODE_PATROL) {
    CVehicle* v = Vehicle(p, yaw);
    CVehicleState* s = v->state;
    s->aiNetId = 1;
    s->aiNet = net_;
    s->aiNode = s->aiHomeNode = at;
    s->aiMode = mode;
    s->aiAttackRangeSq = 1500.0f;
    s->aiReturnRangeSq = 1.0e6f;
    s->aiAttackDwell = 10.0f;
    s->aiNextCheck = s->aiLastAttack = 1.0e6f;  // no attacks unless a test allows them
    return v;
  }
  AiNode* Node(int32 index, float x, float z) {
    AiNode* n = new AiNode{};
    n->index = index;
    n->position = Vec3{x, 0.0f, z};
    AiNode** tail = &net_->nodes;
    while (*tail) tail = &(*tail)->next;
    *tail = n;
    return n;
  }
  static void Link(AiNode* n, std::vector<AiNode*> to) {
    for (size_t k = 0; k < to.size(); ++k) n->links[k] = to[k];
  }
  void Step(CVehicle* v, float now) {
    VehicleSimSetStep(0.05f, now);
    qFrameClock.gameTime = now;
    AiUpdate(v);
  }
  void Arm(CVehicle* v, float minRange = 0.0f, float maxRange = 200.0f, uint32 flags = 0) {
    weapon_.velocity = 100.0f;
    weapon_.flags = flags;
    slot_.weapon = &weapon_;
    slot_.fireInterval = 2.0f;
    slot_.aiMinRange = minRange;
    slot_.aiMaxRange = maxRange;
    v->state->primarySlot = &slot_;
  }
  CVehicleCommonData common_{};
  CVehicle* player_ = nullptr;
  AiNet* net_ = nullptr;
  WeaponDef weapon_{};
  WeaponSlot slot_{};
};

TEST_F(AiControllerTest, LinkChoiceAvoidsTheWayBackWhereItCan) {
  AiNode a{}, b{}, c{};
  AiNode one{}, two{}, three{};
  Link(&one, {&a});
  Link(&two, {&a, &b});
  Link(&three, {&a, &b, &c});
  struct Row {
    const AiNode* node;
    int32 avoid, want;
  };
  for (const Row& r : {Row{&one, 0, 0}, Row{&one, -1, 0}, Row{&two, 0, 1}, Row{&two, 1, 0}, Row{&two, -1, 0}}) {
    EXPECT_EQ(AiChooseLink(r.node, r.avoid), r.want);
  }
  // Three links: the generator's pick, moved one on when it is the way back.
  for (uint32 seed = 1; seed < 40; ++seed) {
    GameSeedRand(seed);
    const int32 raw = GameRand() % 3;
    GameSeedRand(seed);
    const int32 got = AiChooseLink(&three, 1);
    EXPECT_EQ(got, raw == 1 ? 2 : raw);
  }
}

TEST_F(AiControllerTest, ArrivingAtANodeTakesALinkOtherThanTheWayBack) {
  AiNode* a = Node(0, 64, -20);
  AiNode* b = Node(1, 64, -60);
  AiNode* c = Node(2, 100, -60);
  Link(a, {b});
  Link(b, {a, c});
  Link(c, {b});
  CVehicle* v = Ai({64, 0, -55}, 0.0f, a);
  Step(v, 1.0f);
  EXPECT_EQ(v->state->aiNode, b);
  EXPECT_EQ(v->state->aiLink, 1);  // to c, not back to a
  // At the dead end c the only link leads back.
  v->state->position = Vec3{96, 0, -60};
  Step(v, 1.1f);
  EXPECT_EQ(v->state->aiNode, c);
  EXPECT_EQ(v->state->aiLink, 0);
}

TEST_F(AiControllerTest, APassedTargetAdvancesWithoutComingNear) {
  AiNode* a = Node(0, 64, 0);
  AiNode* b = Node(1, 64, -60);
  AiNode* c = Node(2, 64, -120);
  Link(a, {b});
  Link(b, {c});
  Link(c, {a});
  CVehicle* v = Ai({80, 0, -40}, 0.0f, a);
  Step(v, 1.0f);  // b ahead
  EXPECT_EQ(v->state->aiReverse, 1);
  EXPECT_EQ(v->state->aiNode, a);
  v->state->position = Vec3{80, 0, -70};  // b behind now, 16 units off
  Step(v, 1.1f);
  EXPECT_EQ(v->state->aiNode, b);
  EXPECT_EQ(v->state->aiReverse, 1);  // the repeated run steers toward c, ahead
  EXPECT_GT(v->state->throttle, 0.0f);
}

TEST_F(AiControllerTest, ANodeWithoutTheLinkItNeedsHoldsTheVehicleAndReportsOnce) {
  AiNode* lone = Node(0, 64, -20);
  for (int32 mode : {AI_MODE_PATROL, AI_MODE_DEFEND}) {
    SCOPED_TRACE(mode);
    reports().clear();
    AiControllerReset();
    CVehicle* v = Ai({80, 0, -40}, 0.0f, lone, mode);
    v->state->throttle = v->state->steer = 1.0f;
    if (mode == AI_MODE_DEFEND) v->state->aiNode = lone;  // home: the lookout is links[0]
    Step(v, 1.0f);
    Step(v, 1.1f);
    EXPECT_EQ(v->state->throttle, 0.0f);
    EXPECT_EQ(v->state->steerApplied, 0.0f);
    EXPECT_EQ(v->state->aiNode, lone);
    EXPECT_EQ(reports().size(), 1u);
  }
  // An attack from it pursues the vehicle's own position.
  CVehicle* v = Ai({80, 0, -40}, 0.0f, lone);
  AiStartAttack(v);
  EXPECT_EQ(v->state->aiMode, AI_MODE_ATTACK);
  EXPECT_EQ(v->state->aiPursuitPoint.x, 80.0f);
  EXPECT_EQ(v->state->aiPursuitPoint.z, -40.0f);
}

TEST_F(AiControllerTest, HeadOnDrivesStandsOrReversesByThePursuitDistances) {
  net_->pursuit[0] = 20.0f;
  net_->pursuit[1] = 40.0f;
  AiNode* n = Node(0, 64, -20);
  Link(n, {n});
  struct Row {
    float distance, throttle;
  };
  for (const Row& r : {Row{60, 1}, Row{30, 0}, Row{10, -1}}) {
    SCOPED_TRACE(r.distance);
    CVehicle* v = Ai({64, 0, -100 + r.distance}, 0.0f, n, AI_MODE_ATTACK);
    v->state->aiStrategy = AI_STRATEGY_HEA;
    v->state->aiStrategyTime = 1.0e6f;
    Step(v, 1.0f);
    EXPECT_EQ(v->state->throttle, r.throttle);
    EXPECT_EQ(v->state->throttleApplied, r.throttle);
    EXPECT_EQ(v->state->aiMode, AI_MODE_ATTACK);
  }
  // The player behind: a turn on the spot.
  CVehicle* v = Ai({64, 0, -140}, 0.0f, n, AI_MODE_ATTACK);
  Step(v, 1.0f);
  EXPECT_EQ(v->state->throttle, 0.0f);
  EXPECT_EQ(std::fabs(v->state->steer), 1.0f);
}

TEST_F(AiControllerTest, FireControlTimesShotsByHealthFacingAndRange) {
  AiNode* n = Node(0, 64, -20);
  Link(n, {n});
  net_->pursuit[1] = 1000.0f;
  struct Row {
    const char* what;
    float health, yaw, minRange, maxRange;
    bool fires;
    float interval;
  };
  const float away = 0.8f;  // cos 0.8 = 0.70: outside the firing cone
  const Row rows[] = {
      {"full health", 1.0f, 0.0f, 0, 200, true, 2.0f},
      {"80 % health", 0.8f, 0.0f, 0, 200, true, 2.5f},
      {"30 % health", 0.3f, 0.0f, 0, 200, true, 4.0f},
      {"facing 0.70", 1.0f, away, 0, 200, false, 0},
      {"at the maximum", 1.0f, 0.0f, 0, 60, false, 0},
      {"at the minimum", 1.0f, 0.0f, 60, 200, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CVehicle* v = Ai({64, 0, -40}, r.yaw, n, AI_MODE_ATTACK);  // the player 60 units north
    v->state->aiStrategy = AI_STRATEGY_HEA;
    v->state->aiStrategyTime = 1.0e6f;
    v->state->healthFraction = r.health;
    v->state->aiLastAttack = 0.0f;
    v->state->aiAttackEnd = 100.0f;
    Arm(v, r.minRange, r.maxRange);
    slot_.nextFireTime = 0.0f;
    Step(v, 10.0f);
    EXPECT_EQ(v->state->fireRequest != 0, r.fires);
    if (r.fires) {
      EXPECT_FLOAT_EQ(slot_.nextFireTime, 10.0f + r.interval);
    }
    v->state->primarySlot = nullptr;
    ktest::RemoveVehicle(scene_.world, v);  // the next row's vehicle stands in its place
  }
}

TEST_F(AiControllerTest, NoShotOutsideTheAttackWindowOrWithoutSight) {
  AiNode* n = Node(0, 64, -20);
  Link(n, {n});
  net_->pursuit[1] = 1000.0f;
  CVehicle* v = Ai({64, 0, -40}, 0.0f, n, AI_MODE_ATTACK);
  v->state->aiStrategyTime = 1.0e6f;
  v->state->aiNotPursuitDwell = 5.0f;
  v->state->aiAttackDwell = 3.0f;
  v->state->aiLastAttack = 0.0f;
  v->state->aiAttackEnd = 9.0f;
  Arm(v);
  Step(v, 10.0f);  // the window closed: the next opens at 15 and lasts to 18
  EXPECT_EQ(v->state->fireRequest, 0);
  EXPECT_EQ(v->state->aiLastAttack, 15.0f);
  EXPECT_EQ(v->state->aiAttackEnd, 18.0f);
  Step(v, 15.5f);
  EXPECT_EQ(v->state->fireRequest, 1);
  // A wall between them.
  Box("wall", {50, 0, -70}, {80, 10, -68});
  slot_.nextFireTime = 0.0f;
  Step(v, 16.0f);
  EXPECT_EQ(v->state->fireRequest, 0);
}

TEST_F(AiControllerTest, BreadcrumbsLieTwentyUnitsApartAndGoWithTheVehicle) {
  AiNode* n = Node(0, 64, -20);
  Link(n, {n});
  CVehicle* v = Ai({64, 0, -30}, 0.0f, n, AI_MODE_ATTACK);
  v->state->aiStrategy = AI_STRATEGY_SIT;
  Step(v, 1.0f);  // 10 units from its node: none
  EXPECT_EQ(AiBreadcrumbCount(), 0);
  v->state->position = Vec3{64, 0, -45};
  Step(v, 1.05f);
  EXPECT_EQ(AiBreadcrumbCount(), 1);
  EXPECT_EQ(v->state->aiNode->links[0], n);
  EXPECT_EQ(v->state->aiStrategyTime, 2.05f);
  v->state->position = Vec3{64, 0, -70};
  Step(v, 1.5f);  // not yet a second later
  EXPECT_EQ(AiBreadcrumbCount(), 1);
  Step(v, 2.1f);
  EXPECT_EQ(AiBreadcrumbCount(), 2);
  // A follower drops none.
  CVehicle* f = Ai({64, 0, -60}, 0.0f, n, AI_MODE_ATTACK);
  f->state->aiStrategy = AI_STRATEGY_FOL;
  Step(f, 3.0f);
  EXPECT_EQ(AiBreadcrumbCount(), 2);
  // The vehicle's end frees its chain, even after its death.
  v->state->driveState = DRIVE_DEAD;
  ktest::RemoveVehicle(scene_.world, v);
  EXPECT_EQ(AiBreadcrumbCount(), 0);
}

TEST_F(AiControllerTest, SeeingThePlayerStartsAnAttackFromABreadcrumbAndAlertsTheRing) {
  net_->attackBuddy = 1;
  AiNode* a = Node(0, 64, -20);
  AiNode* b = Node(1, 64, -120);
  Link(a, {b});
  Link(b, {a});
  CVehicle* v = Ai({64, 0, -70}, 0.0f, a);
  CVehicle* w = Ai({30, 0, -70}, 0.0f, a, AI_MODE_HOLD);
  v->buddy = w;
  w->buddy = v;
  v->state->aiNextCheck = 0.0f;
  Step(v, 1.0f);
  EXPECT_EQ(v->state->aiMode, AI_MODE_ATTACK);
  EXPECT_EQ(v->state->aiPrevMode, AI_MODE_PATROL);
  EXPECT_EQ(v->state->aiNode->index, AINODE_BREADCRUMB);
  EXPECT_EQ(v->state->aiNode->links[0], b);  // the node it was heading for
  EXPECT_EQ(w->state->aiMode, AI_MODE_ATTACK);
  EXPECT_EQ(w->state->aiPrevMode, AI_MODE_HOLD);
  EXPECT_EQ(w->state->aiAlerted, 1);
  EXPECT_EQ(w->state->aiAlertTime, 11.0f);
  // Out of the return range the attack ends and waits the not-pursuit dwell.
  v->state->aiReturnRangeSq = 0.0f;
  v->state->aiNotPursuitDwell = 4.0f;
  Step(v, 1.1f);
  EXPECT_EQ(v->state->aiMode, AI_MODE_PATROL);
  EXPECT_FLOAT_EQ(v->state->aiNextCheck, 5.1f);
}

TEST_F(AiControllerTest, ABlockedPathTurnsAndSixBlockedAttackFramesSit) {
  AiNode* a = Node(0, 64, -20);
  AiNode* b = Node(1, 64, -60);
  Link(a, {b});
  Link(b, {a});
  CVehicle* v = Ai({64, 0, -40}, 0.0f, a);
  v->state->wallsHandled = 1;
  Step(v, 1.0f);
  EXPECT_EQ(v->state->aiMode, AI_MODE_TURNING);
  EXPECT_EQ(v->state->aiSavedMode, AI_MODE_PATROL);
  EXPECT_EQ(v->state->aiNode, b);
  EXPECT_EQ(v->state->faceRequest, 1);
  EXPECT_FLOAT_EQ(v->state->lookDir.z, 1.0f);  // back toward a
  EXPECT_EQ(v->state->throttle, 0.0f);
  v->state->faceRequest = 0;  // the dynamics finished the turn
  v->state->wallsHandled = 0;
  Step(v, 1.1f);
  EXPECT_EQ(v->state->aiMode, AI_MODE_PATROL);

  CVehicle* c = Ai({64, 0, -40}, 0.0f, a, AI_MODE_ATTACK);
  c->state->aiStrategy = AI_STRATEGY_CIR;
  c->state->aiStrategyTime = 1.0e6f;
  c->state->wallsHandled = 1;
  Step(c, 1.0f);
  EXPECT_EQ(c->state->aiStrategy, AI_STRATEGY_WAIT_TURN);
  EXPECT_EQ(c->state->aiSavedStrategy, AI_STRATEGY_CIR);
  for (int32 i = 0; i < 6; ++i) Step(c, 1.1f + 0.1f * float(i));
  EXPECT_EQ(c->state->aiStuckCount, 1);  // waiting for the turn tests no path
  c->state->aiStuckCount = 7;
  Step(c, 2.0f);
  EXPECT_EQ(c->state->aiStrategy, AI_STRATEGY_SIT);
}

TEST_F(AiControllerTest, DefendWaitsFourSecondsAtTheLookoutAndFourteenAtHome) {
  AiNode* home = Node(0, 64, -40);
  AiNode* lookout = Node(1, 64, -70);
  Link(home, {lookout});
  Link(lookout, {home});
  CVehicle* v = Ai({64, 0, -40}, 0.0f, home, AI_MODE_DEFEND);
  Step(v, 1.0f);
  EXPECT_GT(v->state->throttle, 0.0f);  // forward to the lookout
  EXPECT_EQ(v->state->aiAlerted, 1);
  v->state->position = Vec3{64, 0, -67};
  Step(v, 2.0f);
  EXPECT_EQ(v->state->aiNode, lookout);
  EXPECT_EQ(v->state->aiNextHide, 6.0f);
  EXPECT_EQ(v->state->throttle, 0.0f);
  Step(v, 5.9f);
  EXPECT_EQ(v->state->throttle, 0.0f);
  Step(v, 6.1f);
  EXPECT_LT(v->state->throttle, 0.0f);  // backing up home
  v->state->position = Vec3{64, 0, -43};
  Step(v, 7.0f);
  EXPECT_EQ(v->state->aiNode, home);
  EXPECT_EQ(v->state->aiNextHide, 21.0f);
}

TEST_F(AiControllerTest, TheLeadPoint) {
  AiNode* n = Node(0, 64, -20);
  CVehicle* v = Ai({64, 0, -40}, 0.0f, n);
  Arm(v);
  CVehicleState* p = player_->state;
  // As fast as the shot: the player's position itself.
  p->velocity = Vec3{100, 0, 0};
  Vec3 lead = AiLeadTarget(v);
  EXPECT_EQ(lead.x, p->position.x);
  EXPECT_EQ(lead.y, p->position.y);
  // Slower: ahead of the target point along the relative velocity, the height within 1.
  p->velocity = Vec3{10, 0, 0};
  GameSeedRand(7);
  lead = AiLeadTarget(v);
  const float t = (lead.x - p->targetPoint.x) / 10.0f;
  EXPECT_NEAR(t, 60.0f / std::sqrt(100.0f * 100.0f - 100.0f), 0.02f);
  EXPECT_LE(std::fabs(lead.y - p->targetPoint.y), 1.0f);
  GameSeedRand(7);
  const float offset = GameRandUnit() * 2.0f - 1.0f;
  EXPECT_FLOAT_EQ(lead.y, p->targetPoint.y + offset);
}

TEST_F(AiControllerTest, StopAllEndsAttacksForTheMissionOnly) {
  AiNode* n = Node(0, 64, -20);
  Link(n, {n});
  CVehicle* v = Ai({64, 0, -40}, 0.0f, n);
  AiStartAttack(v);
  AiStopAll();
  EXPECT_EQ(v->state->aiMode, AI_MODE_PATROL);
  EXPECT_EQ(AiSuspended(), 1);
  AiStartAttack(v);  // a hit
  v->state->aiNextCheck = 0.0f;
  Step(v, 1.0f);
  EXPECT_EQ(v->state->aiMode, AI_MODE_PATROL);
  // The next mission's load starts the controller afresh.
  AiNetLoadAll();
  EXPECT_EQ(AiSuspended(), 0);
  AiStartAttack(v);
  EXPECT_EQ(v->state->aiMode, AI_MODE_ATTACK);
}

TEST_F(AiControllerTest, LineOfSightLeavesOutBothVehiclesAndStopsAtWalls) {
  CVehicle* v = Vehicle({64, 0, -60}, 0.0f);
  const Vec3 eye{64, 1.0f, -60};
  EXPECT_EQ(LineOfSightToPlayer(v->state->modelNode, &eye, 1), 1);
  EXPECT_EQ(LineOfSightToPlayer(v->state->modelNode, &eye, 2), 1);
  // Without leaving v out, its own box is in the way.
  EXPECT_EQ(LineOfSightToPlayer(nullptr, &eye, 1), 0);
  EXPECT_NE(v->state->modelNode->flags & vwNF_INTERSECT_SURFACE, 0u);
  EXPECT_NE(player_->state->modelNode->flags & vwNF_INTERSECT_SURFACE, 0u);
  Box("wall", {50, 0, -82}, {80, 10, -80});
  EXPECT_EQ(LineOfSightToPlayer(v->state->modelNode, &eye, 1), 0);
  vwNode* wall = vwNodeFindDescendant(scene_.world, "wall");
  wall->flags |= vwDI_EXCLUDE_GAME;
  EXPECT_EQ(LineOfSightToPlayer(v->state->modelNode, &eye, 1), 1);
}

}  // namespace
}  // namespace vehtest
