// The collision pass: which points a motion sweeps, how hits are sorted, and the responses to
// walls, ceilings, other vehicles, obstacles and checkpoints; the stuck test and the push-back.
#include <gtest/gtest.h>

#include <set>

#include "game/vehicle_collision_int.h"
#include "qClass/cls_copy.h"
#include "qWeapon/qweapon.h"
#include "tests/game/vehicle/vehicle_fixture.h"

namespace vehtest {
namespace {

// Runs the collision pass, or single steps of it, on vehicles set in a small test world and checks
// the state they are left in. A typical test stands a vehicle at kStart, uses MoveTo or
// DriveForward to give it the place and speed of the frame's end, runs CollisionPass, then reads
// the handled counters, the position and the velocity. The sorting and push-back tests skip the
// sweep: they call BeginContacts, which starts the contact lists empty, and then hand Classify a
// hit made by hand. At yaw 0 forward is -z, so obstacles placed ahead have a z below -64.
constexpr Vec3 kStart{64.0f, 0.0f, -64.0f};

// Turns the mask into point numbers, so that a failed comparison prints the points themselves:
// 0x17 has bits 0, 1, 2 and 4 set and gives {0, 1, 2, 4}. Bits from 15 up are not looked at.
std::set<int32> Points(uint32 mask) {
  std::set<int32> out;
  for (int32 i = 0; i < 15; ++i) {
    if (mask & (1u << i)) out.insert(i);
  }
  return out;
}

// One motion and the points it must sweep. The body velocity is in the vehicle's own axes: -z is
// forward, +x is to the right.
struct SweepCase {
  const char* name;
  bool player;
  int32 modeId;
  Vec3 body;
  float yawRate;
  std::set<int32> points;
};

class SweepActivation : public VehicleTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepActivation, PointsFollowTheMotion) {
  const SweepCase& c = GetParam();
  CVehicleModalData modal = BoxModal(c.modeId);
  CVehicle* v = Vehicle(kStart, 0.0f, &modal);
  if (c.player) VehicleSetPlayer(v);
  // The speeds go straight into the state and ActiveMask is asked at once; no frame runs, so the
  // mask depends on the values of the row and nothing else.
  v->state->localVelocity = c.body;
  v->state->yawRate = c.yawRate;
  EXPECT_EQ(Points(vcoll::ActiveMask(v)), c.points);
}

// Point 4 is swept in every row, even at rest. Driving forward adds 0, 1 and 2, any other motion
// along or across the body 3 and 5, sliding right 6 to 8 and sliding left 9 to 11. Turning needs
// front and rear together, but for a vehicle that is not the player only if it is fast against the
// driving speed: at speed 3 a yaw rate of 0.5 is too little and 1.0 is enough. Rising adds the
// front points in sub mode only.
INSTANTIATE_TEST_SUITE_P(
    Cases, SweepActivation,
    ::testing::Values(SweepCase{"Still", false, VMODE_TRACK, {0, 0, 0}, 0.0f, {4}},
                      // Sideways with no speed along the body counts as backward too.
                      SweepCase{"SlidingRight", false, VMODE_TRACK, {2, 0, 0}, 0.0f, {3, 4, 5, 6, 7, 8}},
                      SweepCase{"SlidingLeftWhileDriving", false, VMODE_TRACK, {-2, 0, -3}, 0.0f, {0, 1, 2, 4, 9, 10, 11}},
                      SweepCase{"Backward", false, VMODE_TRACK, {0, 0, 3}, 0.0f, {3, 4, 5}},
                      SweepCase{"Forward", false, VMODE_TRACK, {0, 0, -3}, 0.0f, {0, 1, 2, 4}},
                      SweepCase{"PlayerTurningInPlace", true, VMODE_TRACK, {0, 0, 0}, 0.1f, {0, 1, 2, 3, 4, 5}},
                      SweepCase{"OtherTurningSlowerThanItDrives", false, VMODE_TRACK, {0, 0, -3}, 0.5f, {0, 1, 2, 4}},
                      SweepCase{"OtherTurningFasterThanItDrives", false, VMODE_TRACK, {0, 0, -3}, 1.0f,
                                {0, 1, 2, 3, 4, 5}},
                      SweepCase{"SubRising", false, VMODE_SUB, {0, 1, 0}, 0.0f, {0, 1, 2, 3, 4, 5}},
                      SweepCase{"TrackRising", false, VMODE_TRACK, {0, 1, 0}, 0.0f, {3, 4, 5}}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

// ---- Sorting hits ----

struct ClassifyCase {
  const char* name;
  // The upward part of the hit normal: 1 is a flat floor, 0 an upright wall, -1 a flat ceiling.
  float normalY;
  int32 surface;
  const char* kind;  // the hit node: plain, shootable, pickup, vehicle, turret, self, obstacle,
                     // record, checkpoint2, checkpoint0
  int32 race;
  const char* list;  // expected: none, wall, ceiling, pickup, vehicle, obstacle, checkpoint
  int32 burning;
};

class Classification : public VehicleTest, public ::testing::WithParamInterface<ClassifyCase> {};

// The obstacle row depends on a trigger being present in the hit record; the two records in the
// test below differ in nothing else.
float Trigger(qEffAnim*, float) { return 1.0f; }

// Builds one node of the wanted kind, passes a single hit on it to Classify and then looks at
// which contact list has grown. Since one node can match several rules, the rows also pin the
// order in which the rules are tried.
TEST_P(Classification, FirstMatchingRuleDecides) {
  const ClassifyCase& c = GetParam();
  CVehicle* v = Vehicle(kStart);
  CVehicle* other = Vehicle({80, 0, -80});
  SetRace(c.race);
  vwNode* node = Box("thing", {0, 0, 0}, {1, 1, 1});
  const std::string kind = c.kind;
  // Static, because the nodes keep these addresses until the fixture's teardown, which runs after
  // the locals of this body are gone.
  static int pickup;
  static WeaponHitRecord withTrigger{nullptr, nullptr, nullptr, Trigger};
  static WeaponHitRecord withoutTrigger{nullptr, nullptr, nullptr, nullptr};
  static TargetEntry turret{TARGET_TURRET, nullptr, nullptr};
  if (kind == "shootable") node->flags |= NODE_FLAG_SHOOTABLE;
  if (kind == "pickup") {
    // A checkpoint node below carries the same two flags. What tells them apart is the game word
    // in appMask, so a pickup stays a pickup even in a race.
    node->flags |= NODE_FLAG_PICKUP | NODE_FLAG_MOVER;
    node->environmentData = &pickup;
  }
  // The hit is moved to a vehicle's own model node; the box made above then plays no part.
  if (kind == "vehicle") node = other->state->modelNode;
  if (kind == "self") node = v->state->modelNode;
  // The node is flagged as a vehicle but its entry is of another target kind, so the flag alone
  // must not make a vehicle contact.
  if (kind == "turret") {
    node->flags |= NODE_FLAG_VEHICLE;
    node->environmentData = &turret;
  }
  if (kind == "obstacle") node->hitRecord = &withTrigger;
  if (kind == "record") node->hitRecord = &withoutTrigger;
  // A prefix test: rfind with start 0 can only match at the beginning. The kind serves as the
  // node's name too, and its digits are the checkpoint number.
  if (kind.rfind("checkpoint", 0) == 0) {
    vwNodeSetDescription(node, kind.c_str());
    node->appMask = NODE_WORD_CHECKPOINT;
    node->flags |= NODE_FLAG_PICKUP | NODE_FLAG_MOVER;
    // The user data names the node that carries the number, here the node itself.
    node->environmentData = node;
  }
  vClsDIHit hit{};
  // The x part is worked out so that the normal has length 1: a normalY of 0.71 gives sqrt(1 -
  // 0.5041), about 0.704, and a normalY of 1 gives 0.
  hit.normal = Vec3{std::sqrt(1.0f - c.normalY * c.normalY), c.normalY, 0.0f};
  hit.material = materials_[c.surface];
  hit.node = node;
  // Must come before Classify, which adds to the lists this call starts afresh.
  vcoll::BeginContacts(v);
  vcoll::Classify(v, hit, kStart, kStart, 0);
  const CVehicleState* s = v->state;
  const std::string lists[] = {s->wallContacts.count ? "wall" : "",         s->ceilingContacts.count ? "ceiling" : "",
                               s->pickupContacts.count ? "pickup" : "",     s->vehicleContacts.count ? "vehicle" : "",
                               s->obstacleContacts.count ? "obstacle" : "", s->checkpointContacts.count ? "checkpoint" : ""};
  std::string got = "none";
  // The name kept is that of the last filled list in the order above; if all are empty it stays
  // "none".
  for (const std::string& l : lists) {
    if (!l.empty()) got = l;
  }
  EXPECT_EQ(got, c.list);
  EXPECT_EQ(s->burning, c.burning);
  // Sorting alone already records the number of the checkpoint met; no response has run at this
  // point.
  if (std::string(c.list) == "checkpoint") {
    EXPECT_EQ(VehicleLastCheckpoint(), 2);
  }
  node->hitRecord = nullptr;
}

// Both limits belong to the milder side: 0.71 is still floor and -0.9 still wall, so a ceiling
// needs less than -0.9. Fire burns only through a floor hit, which makes no contact, while a fire
// wall is just a wall. A checkpoint node outside a race, or with number 0, falls through to the
// wall rule and not to the pickup rule, although it has the pickup flags.
INSTANTIATE_TEST_SUITE_P(
    Cases, Classification,
    ::testing::Values(
        ClassifyCase{"FloorAtExactly071", 0.71f, SURFACE_DEFAULT, "plain", 0, "none", 0},
        ClassifyCase{"WallJustBelow071", 0.7099f, SURFACE_DEFAULT, "plain", 0, "wall", 0},
        ClassifyCase{"WallAtExactlyMinus09", -0.9f, SURFACE_DEFAULT, "plain", 0, "wall", 0},
        ClassifyCase{"CeilingBelowMinus09", -0.9001f, SURFACE_DEFAULT, "plain", 0, "ceiling", 0},
        ClassifyCase{"FireFloorBurnsWithoutContact", 1.0f, SURFACE_FIRE, "plain", 0, "none", 1},
        ClassifyCase{"LavaFloorDoesNotBurn", 1.0f, SURFACE_LAVA, "plain", 0, "none", 0},
        ClassifyCase{"FireWallDoesNotBurn", 0.0f, SURFACE_FIRE, "plain", 0, "wall", 0},
        ClassifyCase{"ShootableIgnored", 0.0f, SURFACE_DEFAULT, "shootable", 0, "none", 0},
        ClassifyCase{"Pickup", 0.0f, SURFACE_DEFAULT, "pickup", 0, "pickup", 0},
        ClassifyCase{"PickupInARaceIsNoCheckpoint", 0.0f, SURFACE_DEFAULT, "pickup", 3, "pickup", 0},
        ClassifyCase{"OtherVehicle", 0.0f, SURFACE_DEFAULT, "vehicle", 0, "vehicle", 0},
        ClassifyCase{"OwnModelIgnored", 0.0f, SURFACE_DEFAULT, "self", 0, "none", 0},
        ClassifyCase{"TargetOfAnotherKindIgnored", 0.0f, SURFACE_DEFAULT, "turret", 0, "none", 0},
        ClassifyCase{"HitRecordWithTrigger", 0.0f, SURFACE_DEFAULT, "obstacle", 0, "obstacle", 0},
        ClassifyCase{"HitRecordWithoutTriggerIsAWall", 0.0f, SURFACE_DEFAULT, "record", 0, "wall", 0},
        ClassifyCase{"CheckpointInARace", 0.0f, SURFACE_DEFAULT, "checkpoint2", 3, "checkpoint", 0},
        ClassifyCase{"CheckpointOutsideARaceIsAWall", 0.0f, SURFACE_DEFAULT, "checkpoint2", 0, "wall", 0},
        ClassifyCase{"CheckpointZeroIsAWall", 0.0f, SURFACE_DEFAULT, "checkpoint0", 3, "wall", 0}),
    [](const ::testing::TestParamInfo<ClassifyCase>& info) { return std::string(info.param.name); });

TEST_F(VehicleTest, CheckpointNumberComesFromTheCheckpointNodeWithABound) {
  vwNode* gate = Box("checkpoint12", {0, 0, 0}, {1, 1, 1});
  vwNode* bar = Box("bar", {0, 0, 0}, {1, 1, 1});
  // Both nodes point to the gate through their user data, so a hit on the bar, a part of the gate,
  // yields the number in the gate's name.
  for (vwNode* n : {gate, bar}) {
    n->appMask = NODE_WORD_CHECKPOINT;
    n->environmentData = gate;
  }
  EXPECT_EQ(CheckpointNumberOfNode(bar), 12) << "the child's own short name does not count";
  // More digits than an int32 can hold: the result stops at 1000000 and does not wrap round. A
  // negative number and a name without digits both give 0, which is no checkpoint.
  vwNodeSetDescription(gate, "checkpoint99999999999999999");
  EXPECT_EQ(CheckpointNumberOfNode(bar), 1000000);
  vwNodeSetDescription(gate, "checkpoint-4");
  EXPECT_EQ(CheckpointNumberOfNode(bar), 0);
  vwNodeSetDescription(gate, "gate");
  EXPECT_EQ(CheckpointNumberOfNode(bar), 0);
  // The user data still points to the gate here, so the 0 can only come from the missing game
  // word.
  bar->appMask = 0;
  EXPECT_EQ(CheckpointNumberOfNode(bar), 0) << "the game word decides before the user data is read";
}

// ---- Responses ----

// A wall across the way ahead (its face at z = -67), and the vehicle driven 1.5 into it.
class WallTest : public VehicleTest {
 protected:
  // The base SetUp runs first, so the wall goes into a finished world. Its x range of 40 to 90
  // leaves room on both sides of the vehicle at 64, so a turned vehicle still meets the flat face
  // and not an end.
  void SetUp() override {
    VehicleTest::SetUp();
    Box("wall", {40, 0, -72}, {90, 4, -67});
  }
};

// The front points lie 2 units ahead of the centre. The drive takes the centre to z = -65.5 and
// the points to -67.5, half a unit behind the face at -67. The response puts them at -66, which
// brings the centre back to -64, and turns the speed of 10 towards the wall into 5 away from it.
TEST_F(WallTest, HeadOnTheVehicleIsPushedOutAndBouncesAtHalfSpeed) {
  CVehicle* v = DriveForward(0.0f);
  const CVehicleState* s = v->state;
  EXPECT_EQ(s->wallsHandled, 1);
  EXPECT_EQ(s->contactFree, 0);
  EXPECT_EQ(s->pushedOut, 0);
  EXPECT_NEAR(s->position.z, -64.0f, 1e-4f) << "the front points end 1 unit before the wall";
  // Elements 9 to 11 of the matrix hold the place, so it has to move together with the position.
  EXPECT_NEAR(s->orientation.m[11], s->position.z, 1e-6f);
  EXPECT_NEAR(s->velocity.z, 5.0f, 1e-4f);
  EXPECT_NEAR(s->velocity.x, 0.0f, 1e-4f);
  EXPECT_NEAR(s->localVelocity.z, 5.0f, 1e-4f);
  EXPECT_NEAR(s->yawRate, 1.5f, 1e-4f);
  EXPECT_EQ(s->wallContacts.count, 0) << "the pass frees its contacts";
}

// A positive yaw heads towards -x, so the speed kept along the wall has the sign opposite to the
// yaw. The spin takes the sign of the yaw; the head-on case above, at yaw 0, turns to the positive
// side.
TEST_F(WallTest, AtAnAngleItSlidesOnAndSpinsAwayFromTheWall) {
  for (float yaw : {0.3f, -0.3f}) {
    CVehicle* v = DriveForward(yaw);
    const CVehicleState* s = v->state;
    ASSERT_EQ(s->wallsHandled, 1) << yaw;
    EXPECT_GT(s->velocity.z, 0.0f) << yaw;
    EXPECT_LT(s->velocity.x * yaw, 0.0f) << "the part along the wall is kept: " << yaw;
    EXPECT_NEAR(s->yawRate, yaw > 0 ? 1.5f : -1.5f, 1e-4f);
    // Both rounds start from the same place, so the first vehicle must be gone before the second
    // one is driven.
    Remove(v);
  }
}

TEST_F(WallTest, ThePlayerHearsTheImpact) {
  VehicleSetPlayer(Vehicle({10, 0, -10}));
  CVehicle* v = Vehicle(kStart);
  // The last call decides who the player is, so the sound belongs to the vehicle that hits the
  // wall.
  VehicleSetPlayer(v);
  MoveTo(v, {kStart.x, 0, kStart.z - 1.5f}, {0, 0, -10});
  v->CollisionPass();
  ASSERT_EQ(CountOf("play3D"), 1);
  EXPECT_EQ(g_sound[0].sound, FakeSound(MODE_SND_COLLIDE));
  // The level is the impact speed over 30, so 10 gives a third.
  EXPECT_NEAR(g_sound[0].value, 10.0f / 30.0f, 1e-5f);
}

// The second wall's near face is at z = -61, which leaves 6 units between the two. The push out of
// the front wall ends in contact with the one behind, so the vehicle goes back to its last place.
// That is z = -64, the same as after a plain bounce; pushedOut and the speed of 20 instead of 5
// tell the two outcomes apart.
TEST_F(WallTest, APushIntoTheWallBehindPutsTheVehicleBack) {
  Box("behind", {40, 0, -61}, {90, 4, -59});
  CVehicle* v = DriveForward(0.0f);
  const CVehicleState* s = v->state;
  EXPECT_EQ(s->pushedOut, 1);
  EXPECT_NEAR(s->position.z, kStart.z, 1e-5f) << "back to where the last frame ended";
  EXPECT_NEAR(s->velocity.z, 20.0f, 1e-4f) << "away from the first wall met";
  EXPECT_NEAR(s->velocity.x, 0.0f, 1e-4f);
}

// A crate that stands a strength below 1 (its trigger gives the hit points left).
float Crate(qEffAnim*, float strength) { return 1.0f - strength; }

// Crate returns 1 minus the strength: about 0.44 at speed 10, so it stands and acts as a wall, and
// about -1.2 at speed 20, so it gives way. Both cost a third of the speed. From 10 the vehicle
// keeps 6.67 and bounces at half of that, 3.33; from 20 it drives on at 13.3.
TEST_F(VehicleTest, AnObstacleHoldsWhenHitSlowlyAndGivesWayWhenHitHard) {
  struct Row {
    float speed;  // strength 5 v^2 / 30^2: 0.56 at 10, 2.2 at 20
    bool holds;
  };
  for (const Row& r : {Row{10.0f, true}, Row{20.0f, false}}) {
    vwNode* crate = Box("crate", {40, 0, -72}, {90, 4, -67});
    WeaponHitRecord record{nullptr, nullptr, nullptr, Crate};
    crate->hitRecord = &record;
    CVehicle* v = DriveForward(0.0f, 1.5f, nullptr, r.speed);
    const float slowed = r.speed * 0.6667f;
    EXPECT_EQ(v->state->wallsHandled, r.holds ? 1 : 0) << r.speed;
    EXPECT_NEAR(v->state->velocity.z, r.holds ? 0.5f * slowed : -slowed, 1e-3f) << "a third of the speed lost";
    // Only an obstacle that gave way is remembered, because only its surface flags were switched
    // off and have to come back later.
    EXPECT_EQ(ObstacleFlagsCount(), r.holds ? 0 : 1);
    EXPECT_EQ((crate->flags & (vwNF_ALTITUDE_SURFACE | vwNF_INTERSECT_SURFACE)) != 0, r.holds);
    EXPECT_EQ(qWepGetLastHit()->from.z, -66.0f) << "the weapons are told the contact (a front point)";
    ObstacleFlagsRestore();
    EXPECT_NE(crate->flags & vwNF_INTERSECT_SURFACE, 0u);
    // The record is local to this round, so the node must let go of it first.
    crate->hitRecord = nullptr;
    vwNodeDeleteChild(scene_.world, crate);
    // A restore keeps the list as it is; without this call the old entry would be counted in a
    // later round or test.
    ObstacleFlagsClear();
    Remove(v);
  }
}

struct CeilingCase {
  const char* name;
  int32 airborne;
  int32 driveState;
  float positionY, velocityY, soundVolume;  // after; the collide sound's level, or -1 for none
};

class Ceiling : public VehicleTest, public ::testing::WithParamInterface<CeilingCase> {};

// The vehicle rises from height 0 to 1 under a roof at 1.2. In the air it ends at the last height
// less 0.2 for each of 6 contacts, 0 - 1.2 = -1.2, with its vertical speed of 2 reversed. On the
// ground it returns to height 0 and leaves with -0.8 times the speed, -1.6.
TEST_P(Ceiling, RisingInTheAirBouncesElseTheVehicleGoesBack) {
  const CeilingCase& c = GetParam();
  Quad("roof", {{60, 1.2f, -68}, {68, 1.2f, -68}, {68, 1.2f, -60}, {60, 1.2f, -60}}, {0, -1, 0});
  CVehicle* v = Vehicle(kStart);
  CVehicleState* s = v->state;
  s->airborne = c.airborne;
  s->driveState = c.driveState;
  // Turning brings in points 0 to 5, on which the number of contacts rests, and gives the ground
  // case a yaw rate to clear.
  s->yawRate = 0.5f;
  // Differs from the present angle, so the check below shows that the old pitch was put back.
  s->prevAngles[0] = 0.1f;
  MoveTo(v, {kStart.x, 1.0f, kStart.z}, {0, 2, 0});
  v->CollisionPass();
  EXPECT_EQ(s->ceilingsHandled, 1);
  EXPECT_NEAR(s->position.y, c.positionY, 1e-5f);
  EXPECT_NEAR(s->velocity.y, c.velocityY, 1e-5f);
  EXPECT_NEAR(s->localVelocity.y, c.velocityY, 1e-5f);
  if (c.soundVolume < 0) {
    EXPECT_EQ(CountOf("play3D"), 0);
  } else {
    ASSERT_EQ(CountOf("play3D"), 1);
    EXPECT_EQ(g_sound[0].value, c.soundVolume);
  }
  if (!c.airborne) {
    EXPECT_EQ(s->yawRate, 0.0f);
    EXPECT_EQ(s->angles[0], 0.1f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Ceiling,
                         // Turning, the vehicle sweeps points 0-5: 6 ceiling contacts, 0.2 each.
                         ::testing::Values(CeilingCase{"AirborneRising", 1, DRIVE_AI, -1.2f, -2.0f, -1.0f},
                                           CeilingCase{"OnTheGround", 0, DRIVE_AI, 0.0f, -1.6f, -1.0f},
                                           CeilingCase{"ThePlayerOnTheGround", 0, DRIVE_PLAYER, 0.0f, -1.6f, 1.0f}),
                         [](const ::testing::TestParamInfo<CeilingCase>& info) { return std::string(info.param.name); });

// ---- Ramming ----

struct RamCase {
  const char* name;
  float mass;          // the rammer's; the other's is 1
  float otherHealth;   // of 100
  float damage;        // dealt, 0 for none
};

class Ramming : public VehicleTest, public ::testing::WithParamInterface<RamCase> {};

// Shared by the cases, so each one clears it before it rams.
std::vector<float> g_damage;
// Sits in the other vehicle's hit record and notes the damage in place of applying it. Ramming has
// no weapon, hence the null check.
int32 RecordDamage(void*, WeaponDef* weapon, vClsDIHit*, float damage) {
  EXPECT_EQ(weapon, nullptr);
  g_damage.push_back(damage);
  return 1;
}

// The shove is the rammer's speed times its mass: 10 for mass 1, 50 for mass 5. Both vehicles face
// the same way, so the other's own axes match the world's and its forward speed can be compared
// directly.
TEST_P(Ramming, ShovesTheOtherAndDamagesAnAIAboveOneFifth) {
  const RamCase& c = GetParam();
  g_damage.clear();
  common_.health = 100.0f;
  CVehicleModalData heavy = BoxModal();
  heavy.mass = c.mass;
  CVehicle* rammer = Vehicle(kStart, 0.0f, &heavy);
  CVehicle* other = Vehicle({kStart.x, 0, kStart.z - 5.5f});
  other->state->health = c.otherHealth;
  WeaponHitRecord record{nullptr, RecordDamage, nullptr, nullptr};
  other->state->modelNode->hitRecord = &record;
  // The rammer's front points go from z = -66 to -67.6, into the other vehicle, whose centre is at
  // -69.5.
  MoveTo(rammer, {kStart.x, 0, kStart.z - 1.6f}, {0, 0, -10});
  rammer->CollisionPass();
  EXPECT_EQ(rammer->state->vehiclesHandled, 1);
  EXPECT_NEAR(other->state->localVelocity.z, -10.0f * c.mass, 1e-4f);
  EXPECT_GT(rammer->state->velocity.z, 0.0f) << "the rammer bounces off";
  if (c.damage > 0) {
    ASSERT_EQ(g_damage.size(), 1u);
    EXPECT_NEAR(g_damage[0], c.damage, 1e-5f);
  } else {
    EXPECT_TRUE(g_damage.empty());
  }
  // The record dies with this function, while the model node lives on until the teardown.
  other->state->modelNode->hitRecord = nullptr;
}

// One fifth of 100 is 20. A hit of 1.1 leaves 23.9 of 25 and is dealt; from 21 it would leave
// 19.9, so it is withheld altogether, not cut down. The shove happens in all four rows.
INSTANTIATE_TEST_SUITE_P(Cases, Ramming,
                         ::testing::Values(RamCase{"Healthy", 1.0f, 100.0f, 1.1f},
                                           RamCase{"QuarterHealthLightRammer", 1.0f, 25.0f, 1.1f},
                                           RamCase{"QuarterHealthHeavyRammer", 5.0f, 25.0f, 0.0f},
                                           RamCase{"WouldFallBelowOneFifth", 1.0f, 21.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<RamCase>& info) { return std::string(info.param.name); });

// ---- Laps ----

struct LapCase {
  const char* name;
  std::vector<int32> touched;
  int32 laps;
  // The flags still set at the end, not those set on the way.
  std::set<int32> passed;
};

class Laps : public VehicleTest, public ::testing::WithParamInterface<LapCase> {};

// In a race of three, touching 3 closes the round. It counts as a lap only if 1 and 2 were passed,
// in either order, and the flags are cleared whether it counted or not.
TEST_P(Laps, CountWhenTheLastCheckpointClosesAFullRound) {
  const LapCase& c = GetParam();
  SetRace(3);
  CVehicle* v = Vehicle(kStart);
  v->state->lapStartTime = 4.0f;
  for (int32 n : c.touched) v->LapCounter(n);
  EXPECT_EQ(v->state->laps, c.laps);
  std::set<int32> passed;
  // Goes through all the flags, not only the race's three, so that one set by a number outside the
  // race would show up.
  for (int32 i = 0; i < VEHICLE_CHECKPOINT_FLAGS; ++i) {
    if (v->state->checkpointPassed[i]) passed.insert(i);
  }
  EXPECT_EQ(passed, c.passed);
  if (c.laps > 0) {
    EXPECT_EQ(v->state->lapStartTime, simNow);
    EXPECT_EQ(v->state->raceTime, simNow);
  }
  // Only the first lap began at 4. A second lap in the same test starts and ends at simNow, so
  // this sum would not hold for it.
  if (c.laps == 1) {
    EXPECT_EQ(v->state->lastLapTime, simNow - 4.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Laps,
    ::testing::Values(LapCase{"TwiceCountsOnce", {1, 1}, 0, {1}}, LapCase{"OneMissedClearsTheRound", {1, 3}, 0, {}},
                      LapCase{"FullLap", {1, 2, 3}, 1, {}}, LapCase{"AnyOrderBeforeTheLast", {2, 1, 3}, 1, {}},
                      LapCase{"TwoLaps", {1, 2, 3, 1, 2, 3}, 2, {}},
                      LapCase{"NumbersBeyondTheRaceAreIgnored", {4, 31, 32, 1000, 0, -1}, 0, {}}),
    [](const ::testing::TestParamInfo<LapCase>& info) { return std::string(info.param.name); });

// The gate has the same size and place as the wall in WallTest. The game word, the race and the
// number in its name turn a blow into a pass, so the position stays at z = -65.5.
TEST_F(VehicleTest, DrivingThroughAGateIsACheckpointNotAWall) {
  SetRace(3);
  vwNode* gate = Box("checkpoint2", {40, 0, -72}, {90, 4, -67});
  gate->appMask = NODE_WORD_CHECKPOINT;
  gate->flags |= NODE_FLAG_PICKUP | NODE_FLAG_MOVER;
  gate->environmentData = gate;
  CVehicle* v = Vehicle(kStart);
  MoveTo(v, {kStart.x, 0, kStart.z - 1.5f}, {0, 0, -10});
  v->CollisionPass();
  EXPECT_EQ(v->state->checkpointsHandled, 1);
  EXPECT_EQ(v->state->wallsHandled, 0);
  EXPECT_EQ(v->state->checkpointPassed[2], 1);
  EXPECT_EQ(VehicleLastCheckpoint(), 2);
  EXPECT_NEAR(v->state->position.z, kStart.z - 1.5f, 1e-6f) << "a gate does not stop the vehicle";
}

// Same race and same flags as the gate above, but without the checkpoint word, so it must count as
// a pickup and stop nothing.
TEST_F(VehicleTest, APickupInARaceWorldIsAPickupContact) {
  SetRace(3);
  static int pickup;
  vwNode* box = Box("pu00100", {40, 0, -72}, {90, 4, -67});
  box->flags |= NODE_FLAG_PICKUP | NODE_FLAG_MOVER | vwNF_INTERSECT_BBOX;
  box->environmentData = &pickup;
  CVehicle* v = Vehicle(kStart);
  VehicleSetPlayer(v);
  v->state->driveState = DRIVE_PLAYER;
  MoveTo(v, {kStart.x, 0, kStart.z - 1.5f}, {0, 0, -10});
  v->CollisionPass();
  EXPECT_EQ(v->state->pickupsHandled, 1);
  EXPECT_EQ(v->state->checkpointsHandled, 0);
  EXPECT_EQ(v->state->wallsHandled, 0);
}

// The overhang starts at height 3 and the vehicle drives at height 0, so a track sweep passes
// beneath it, while the sub's raised sweep runs into it.
TEST_F(VehicleTest, ASweepInSubModeMeetsWhatLiesThreeUnitsHigher) {
  Box("overhang", {40, 3, -72}, {90, 4, -67});
  for (int32 mode : {VMODE_TRACK, VMODE_SUB}) {
    CVehicleModalData modal = BoxModal(mode);
    CVehicle* v = Vehicle(kStart, 0.0f, &modal);
    MoveTo(v, {kStart.x, 0, kStart.z - 1.5f}, {0, 0, -10});
    v->CollisionPass();
    EXPECT_EQ(v->state->wallsHandled, mode == VMODE_SUB ? 1 : 0) << mode;
    Remove(v);
  }
}

// ---- Stuck test and push-back ----

TEST_F(VehicleTest, StuckTestFindsAWallAcrossTheOutlineUnlessLiftedOverIt) {
  // Covers only the right side of the outline, from x = 64.5, and is 1 high, so a lift of 1.25
  // clears it.
  Box("low", {64.5f, 0, -70}, {70, 1, -58});
  CVehicle* v = Vehicle(kStart);
  EXPECT_EQ(v->StuckTest(0.0f), 1);
  EXPECT_GT(v->state->wallContacts.count, 0);
  EXPECT_EQ(v->StuckTest(1.25f), 0);

  // The lifted test found no wall, and PushBack takes its direction from the wall contacts, so the
  // test at ground level has to run again.
  v->StuckTest(0.0f);
  // The old place and heading are made different from the present ones, to show that PushBack
  // copies them back. That happens only while pushedOut is 0.
  v->state->prevMatrix.m[9] = 60.0f;
  v->state->prevAngles[1] = 0.25f;
  v->state->pushedOut = 0;
  v->state->velocity = Vec3{3, -4, 5};
  v->PushBack();
  EXPECT_EQ(v->state->position.x, 60.0f);
  EXPECT_EQ(v->state->angles[1], 0.25f);
  EXPECT_EQ(v->state->orientation.m[9], 60.0f);
  // The wall faces -x, so the sideways speed becomes 20 that way whatever it was, and the 5 along
  // the wall is dropped. The fall of -4 stays, because this normal has no vertical part.
  EXPECT_NEAR(v->state->velocity.x, -20.0f, 1e-4f);
  EXPECT_NEAR(v->state->velocity.z, 0.0f, 1e-4f);
  EXPECT_EQ(v->state->velocity.y, -4.0f);
}

// The new vertical speed is 20 times normalY, so 0.6 gives 12, and it is taken only if it goes
// further in the normal's direction: 12 replaces -5 but not 15. A normalY of 0 changes nothing.
// The sideways speed is 20 * 0.8 = 16 in every row, also where the normal is shorter than 1.
TEST_F(VehicleTest, PushBackRaisesOrLowersTheVerticalSpeedOnlyBeyondTheOldOne) {
  struct Row {
    float normalY, oldVy, newVy;
  };
  CVehicle* v = Vehicle(kStart);
  for (const Row& r : {Row{0.6f, -5, 12}, Row{0.6f, 15, 15}, Row{-0.6f, 0, -12}, Row{-0.6f, -15, -15}, Row{0, 3, 3}}) {
    vcoll::BeginContacts(v);
    vClsDIHit hit{};
    hit.normal = Vec3{0.8f, r.normalY, 0};
    hit.node = scene_.terrain[0];
    vcoll::Classify(v, hit, kStart, kStart, 0);
    ASSERT_EQ(v->state->wallContacts.count, 1);
    // Says that this frame has already put the vehicle back, so PushBack changes the speed and
    // leaves the place alone.
    v->state->pushedOut = 1;
    v->state->velocity.y = r.oldVy;
    v->PushBack();
    EXPECT_NEAR(v->state->velocity.y, r.newVy, 1e-4f) << r.normalY << " " << r.oldVy;
    EXPECT_NEAR(v->state->velocity.x, 16.0f, 1e-4f);
    EXPECT_EQ(v->state->position.x, kStart.x) << "once pushed out this frame it stays";
  }
}

TEST_F(VehicleTest, ObstaclesRememberedAreSolidAgainAfterARestore) {
  vwNode* crate = Box("crate", {0, 0, 0}, {1, 1, 1});
  vwNode* gone = Box("gone", {0, 0, 0}, {1, 1, 1});
  crate->flags |= vwNF_INTERSECT_BBOX;
  for (vwNode* n : {crate, gone}) {
    ObstacleFlagsRemember(n);
    vwNodeSetAltitudeSurface(n, 0);
    vwNodeSetIntersectSurface(n, 0);
    vwNodeSetIntersectBBOX(n, 0);
  }
  // Unhooked from the world before it is deleted, so the world keeps no pointer to it. It is still
  // in the remembered list, so the restore has to cope with an entry whose node no longer exists;
  // the count of 2 shows that entries stay until the clear.
  vwNodeDeleteChild(scene_.world, gone);
  vwNodeDeleteTree(gone);
  ObstacleFlagsRestore();
  EXPECT_EQ(crate->flags & (vwNF_ALTITUDE_SURFACE | vwNF_INTERSECT_SURFACE | vwNF_INTERSECT_BBOX),
            vwNF_ALTITUDE_SURFACE | vwNF_INTERSECT_SURFACE | vwNF_INTERSECT_BBOX);
  EXPECT_EQ(ObstacleFlagsCount(), 2);
  ObstacleFlagsClear();
  EXPECT_EQ(ObstacleFlagsCount(), 0);
}

}  // namespace
}  // namespace vehtest
