// Impacts: hit records, the dispatch, area damage and its queue, craters and quicksand, kill and
// damage animations, the player's hit counter.
#include "tests/engine/qWeapon/wep_fixture.h"

namespace weptest {
namespace {

// Checks what happens once something is struck: who receives damage and when, what the terrain
// turns into and which animations start. The shared RecordDamage callback writes into g_damage,
// while g_kill, g_killHit and g_health let a test choose what the victim reports back. Direct
// damage comes with the hit itself, but blast damage normally waits in a queue until a later
// Frame, so the order of stepping, clearing and checking matters. The static helpers count the
// running animations, quicksand pools and craters afterwards.
class ImpactTest : public WeaponTest {
 protected:
  // A terrain hit under a point, as a damage callback reports its victim's ground.
  vClsDIHit GroundHit(float x, float z) {
    vClsDIResult r;
    const Vec3 a{x, 5, z}, b{x, -5, z};
    EXPECT_EQ(vClsDILineNearest(world_, &a, &b, &r), 0);
    return r.hits[r.count];
  }
  // Walks the chain from the first instance found under the name; an unknown name gives 0.
  static int32 Running(const char* anim) {
    int32 n = 0;
    for (qEffAnim* a = qEffAnimFind(anim); a != nullptr; a = a->next) n += a->state == ANIM_STATE_RUNNING;
    return n;
  }
  static std::vector<qDecQuickSandParams> Pools() {
    // Static because the callback is a lambda without captures. It is cleared on each call, and
    // the caller gets a copy that later calls leave alone.
    static std::vector<qDecQuickSandParams> seen;
    seen.clear();
    qDecForEachFeature(nullptr, [](const qDecQuickSandParams* b) { seen.push_back(*b); });
    return seen;
  }
  static int32 Craters() {
    static int32 n;
    // Set apart from the declaration, since a static's initialiser would run only on the first
    // call.
    n = 0;
    qDecForEachFeature([](const qDecCraterParams*) { ++n; }, nullptr);
    return n;
  }
};

TEST_F(ImpactTest, HitRecordsAreSharedByDescendantsAndClearedWithThem) {
  vwNode* hull = Box("hull", {20, 2, -20}, 1.0f);
  vwNode* turret = Box("turret", {0, 1, 0}, 0.3f, hull);
  vwNode* own = Box("own", {0, -1, 0}, 0.3f, hull);
  int32 mine = 0;
  // Has to come before the hull's callback: the hull hands its record only to descendants that
  // have none yet.
  ASSERT_EQ(qWepSetHitAnim(nullptr, own, nullptr), 1);
  ASSERT_EQ(qWepSetHitCallback(&mine, hull, RecordDamage), 1);
  EXPECT_EQ(turret->hitRecord, hull->hitRecord);
  EXPECT_NE(own->hitRecord, hull->hitRecord) << "a descendant with a record keeps its own";
  EXPECT_NE(hull->flags & vwNF_PROXIMITY, 0u);
  EXPECT_EQ(qWepSetHitCallback(&mine, hull, RecordDamage), 0) << "refused: it has a callback";
  EXPECT_EQ(qWepSetHitCallback(&mine, own, RecordDamage), 1) << "a record without one takes it";
  qWepClearHitCallback(hull);
  EXPECT_EQ(hull->hitRecord, nullptr);
  EXPECT_EQ(turret->hitRecord, nullptr);
  EXPECT_NE(own->hitRecord, nullptr);
  EXPECT_EQ(hull->flags & vwNF_PROXIMITY, 0u);
  // Clearing the hull does not reach a record that a descendant owns, so this one is cleared by
  // itself.
  qWepClearHitCallback(own);
}

TEST_F(ImpactTest, DirectHitIsNotRepeatedByItsOwnBlast) {
  ASSERT_EQ(Load(Ballistics("shell { VELOCITY 100 IMPACT_PROXIMITY 8 DAMAGE 4.0 FIRE_RATE 1 }")), 0);
  vwNode* hit = Target("hit", {30, 3, -30}, 1.0f);
  // The blast finds this box as a node of its own; only the shared record shows that its target
  // was already hit directly.
  Box("hit_part", {0, 1.2f, 0}, 0.4f, hit);  // shares the record
  vwNode* beside = Target("beside", {30, 3, -34}, 1.0f);
  Fire(Weapon("shell"), {20, 3, -30}, {1, 0, 0});
  // Two ticks of 5 units cover the 9 to the target's face; the blast's damage for its neighbour
  // follows a tick later.
  for (int32 i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(DamageTo(hit), 1);
  ASSERT_EQ(DamageTo(beside), 1);
  // The last entry is the neighbour's, because the blast is applied after the direct hit.
  EXPECT_LT(g_damage.back().damage, 4.0f) << "less with the distance";
  EXPECT_GT(g_damage.back().damage, 0.0f);
}

TEST_F(ImpactTest, TheQueueAppliesNextTickNewestFirstAndAtOnceWhenFull) {
  ASSERT_EQ(Load(Ballistics("blast { IMPACT_PROXIMITY 12 DAMAGE 1.0 } fire { IMPACT_PROXIMITY 12 CATCHES_FIRE 1 }")), 0);
  std::vector<vwNode*> crowd;
  for (int32 i = 0; i < 30; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "t%d", i);
    // A grid of 6 by 5, 3 units apart. Its farthest corner is 10 units from the centre used below,
    // so a blast of 12 reaches all 30.
    crowd.push_back(Target(name, {40.0f + 3.0f * float(i % 6), 2, -40.0f - 3.0f * float(i / 6)}, 0.5f));
  }
  const Vec3 centre{47, 2, -46};
  // Fire damage is never deferred: it shows the order in which the blast finds the crowd.
  qWepDetonate(Weapon("fire"), &centre, nullptr);
  ASSERT_EQ(g_damage.size(), 30u);
  EXPECT_EQ(qWepQueuedCount(), 0);
  // Two blasts of 30 fill 60 places, so in a queue of 64 the third blast's first four targets take
  // the rest. The fourth is then the newest entry; another queue size would need another index.
  const vwNode* fourth = g_damage[3].node;
  g_damage.clear();
  qWepDetonate(Weapon("blast"), &centre, nullptr);
  EXPECT_TRUE(g_damage.empty());
  EXPECT_EQ(qWepQueuedCount(), 30);
  qWepDetonate(Weapon("blast"), &centre, nullptr);
  qWepDetonate(Weapon("blast"), &centre, nullptr);
  EXPECT_EQ(qWepQueuedCount(), QWEP_QUEUE_SIZE);
  EXPECT_EQ(g_damage.size(), 90u - QWEP_QUEUE_SIZE) << "the rest at once";
  g_damage.clear();
  Frame();
  ASSERT_EQ(g_damage.size(), size_t{QWEP_QUEUE_SIZE});
  EXPECT_EQ(g_damage.front().node, fourth) << "the newest entry first";
  EXPECT_EQ(qWepQueuedCount(), 0);
  // A node about to go leaves the queue.
  qWepDetonate(Weapon("blast"), &centre, nullptr);
  qWepForgetNode(crowd[0]);
  EXPECT_EQ(qWepQueuedCount(), 29);
}

TEST_F(ImpactTest, CratersOnlyOnTerrainThatMayChange) {
  Loose("puff_root");
  // The event at 100 keeps the animation running far beyond the few frames stepped here, so
  // Running counts everything started so far.
  LoadAnims(R"({ ANIMATIONS { { NAME puff ROOT puff_root SEQUENCES { { EVENTS { { NOP AT 100 } } } } } } })");
  ASSERT_EQ(Load(Ballistics("mortar { VELOCITY 50 CRATER { 4 6 } FIRE_RATE 1 IMPACT { default { ANIMATION puff } } } "
                            "loud { VELOCITY 50 CRATER 5 IMPACT_PROXIMITY 10 FIRE_RATE 1 "
                            "IMPACT { ANIMATION_ALWAYS 1 default { ANIMATION puff } } }")),
            0);
  Fire(Weapon("mortar"), {25, 2, -25}, {0, -1, 0});
  // 2.5 units a tick from a height of 2 reaches the ground in this one frame.
  Frame();
  EXPECT_EQ(Craters(), 1);
  EXPECT_EQ(Features().size(), 1u);
  EXPECT_EQ(Running("puff"), 0) << "a crater takes the impact animation's place";
  vwNode* rock = Box("rock", {75, 1, -75}, 1.0f);
  Fire(Weapon("mortar"), {75, 4, -75}, {0, -1, 0});
  Frame();
  EXPECT_EQ(Craters(), 1) << "the rock cannot change";
  EXPECT_EQ(Running("puff"), 1);
  vwWorldDeleteChild(world_, rock);
  Fire(Weapon("loud"), {75, 2, -25}, {0, -1, 0});
  Frame();
  EXPECT_EQ(Craters(), 2);
  EXPECT_EQ(Running("puff"), 2) << "ANIMATION_ALWAYS plays it beside its crater";
}

TEST_F(ImpactTest, QuicksandKillBuildsUnderTheVictimWithoutImpactAnimation) {
  Loose("splash_root"), Loose("wreck_root");
  LoadAnims(R"({ ANIMATIONS { { NAME splash ROOT splash_root SEQUENCES { { EVENTS { { NOP AT 100 } } } } }
    { NAME wreck ROOT wreck_root SEQUENCES { { EVENTS { { NOP AT 100 } } } } } } })");
  ASSERT_EQ(Load(Ballistics("sink { VELOCITY 50 QUICKSAND { 4 8 } FIRE_RATE 1 IMPACT { KILL_ANIMATION wreck "
                            "default { ANIMATION splash } } }")),
            0);
  vwNode* victim = Target("victim", {25, 1.5f, -25}, 1.0f);
  g_kill = true;
  // Deliberately not below the shot, which comes down at (25, -25), so the position of the pool
  // tells which of the two points was used.
  g_killHit = GroundHit(24.0f, -26.0f);
  Fire(Weapon("sink"), {25, 6, -25}, {0, -1, 0});
  for (int32 i = 0; i < 4; ++i) Frame();
  ASSERT_EQ(DamageTo(victim), 1);
  const std::vector<qDecQuickSandParams> pools = Pools();
  ASSERT_EQ(pools.size(), 1u) << "one pool, at the victim's ground";
  EXPECT_FLOAT_EQ(pools[0].x, 24.0f);
  EXPECT_FLOAT_EQ(pools[0].z, -26.0f);
  EXPECT_EQ(Running("splash"), 0);
  EXPECT_EQ(Running("wreck"), 1) << "the kill animation plays";
  // Without a kill the pool goes where the shot lands, if that can change.
  g_kill = false;
  Fire(Weapon("sink"), {75, 6, -75}, {0, -1, 0});
  // The ground is 6 units down, three ticks of 2.5.
  for (int32 i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(Pools().size(), 2u);
  // Unlike a crater, a pool made without a kill leaves the impact animation to play.
  EXPECT_EQ(Running("splash"), 1);
}

TEST_F(ImpactTest, DamageAnimationsByHealthAndTheHitCounter) {
  Loose("smoke_root");
  LoadAnims(R"({ ANIMATIONS { { NAME smoke ROOT smoke_root SEQUENCES { { EVENTS { { NOP AT 100 } } } } } } })");
  qVidHardware = 1;
  ASSERT_EQ(Load(Ballistics("gun { VELOCITY 100 IMPACT_PROXIMITY 8 DAMAGE 1.0 FIRE_RATE 2 "
                            "IMPACT { DAMAGE_ANIM_ON_HEALTH { { 0.5 smoke } } } }")),
            0);
  vwNode* player = Box("player", {10, 3, -10}, 0.5f);
  qWepSetPlayer(player, nullptr);
  Target("a", {30, 3, -30});
  vwNode* b = Target("b", {30, 3, -33});
  // The share of health the victim reports after a hit; the animation needs 0.5 or less.
  g_health = 0.8f;
  Fire(Weapon("gun"), {20, 3, -30}, {1, 0, 0}, player);
  for (int32 i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(qWepGetHitCount(), 2) << "the direct hit and the blast's";
  EXPECT_EQ(Running("smoke"), 0) << "healthier than its threshold";
  g_health = 0.4f;
  // The shooter stands 3 units from the target and so within its own blast of 8: the second smoke
  // is its own.
  Fire(Weapon("gun"), {20, 3, -30}, {1, 0, 0}, b);  // not the player's
  for (int32 i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(qWepGetHitCount(), 2);
  EXPECT_EQ(Running("smoke"), 2) << "the direct hit's and the blast's";
}

TEST_F(ImpactTest, HitAnimationTriggerHoldsUnlessItBreaks) {
  static float hp = 2.0f;
  // Returns the strength left, and the sign decides: above zero the fence holds, otherwise it
  // breaks. The strength carries over between calls, so the order of the two knocks matters.
  auto trigger = [](qEffAnim*, float damage) { return hp -= damage; };
  vwNode* fence = Box("fence", {20, 1, -20}, 1.0f);
  ASSERT_EQ(qWepSetHitAnim(nullptr, fence, trigger), 1);
  vClsDIHit hit{};
  hit.node = fence;
  hit.point = Vec3{19, 1, -20};
  const Vec3 from{15, 1, -20};
  EXPECT_GT(qWepCallHitAnim(&hit, &from, 0.5f), 0.0f) << "a slow knock: it holds";
  EXPECT_LE(qWepCallHitAnim(&hit, &from, 5.0f), 0.0f) << "hard: it gives way";
  EXPECT_FLOAT_EQ(qWepGetLastHit()->from.x, 15.0f);
  // Terrain carries no hit animation, so the call answers with a positive value and the trigger is
  // not asked.
  hit.node = terrain_[0];
  EXPECT_EQ(qWepCallHitAnim(&hit, &from, 5.0f), 1.0f) << "nothing to break";
  qWepClearHitCallback(fence);
}

}  // namespace
}  // namespace weptest
