// Projectiles in flight: hits, instant shots, the range, homing and tethers, bouncing and resting
// mines, shooting projectiles down, the pool and the network fire hook.
#include <cmath>

#include "tests/engine/qWeapon/wep_fixture.h"

namespace weptest {
namespace {

// Launches projectiles from short ballistics text, steps the world with Frame and compares
// positions, states, pool counts and recorded damage with values worked out by hand. A default
// frame lasts 0.05 s, so a velocity of 100 covers 5 units a tick, and the frame counts and
// distances in the tests rest on that. Blast damage can arrive a tick after the explosion, which
// is why some tests step further than the flight itself needs. Hooks are lambdas without captures,
// as they must become plain function pointers, and so they leave their findings in static
// variables.
class FlightTest : public WeaponTest {
 protected:
  // Angle in radians from the normalised dot product. Rounding can lift the cosine of two nearly
  // equal directions just above 1, where acos would return NaN, hence the clamp. Neither vector
  // may have zero length.
  static float Angle(const Vec3& a, const Vec3& b) {
    const float c = (a.x * b.x + a.y * b.y + a.z * b.z) /
                    std::sqrt((a.x * a.x + a.y * a.y + a.z * a.z) * (b.x * b.x + b.y * b.y + b.z * b.z));
    return std::acos(c > 1.0f ? 1.0f : c);
  }
};

TEST_F(FlightTest, PointBlankShotHitsTheWallInItsFirstTick) {
  ASSERT_EQ(Load(Ballistics("gun { VELOCITY 120 DAMAGE 2.0 FIRE_RATE 4 }")), 0);
  WeaponDef* w = Weapon("gun");
  vwNode* wall = Target("wall", {30, 5, -25}, 2.0f);
  vwNode* shooter = Target("shooter", {26, 5, -25}, 0.5f);
  const int32 pool = qWepPoolFree();
  // From inside the shooter's own box: it never hits its owner.
  ASSERT_NE(Fire(w, {26, 5, -25}, {1, 0, 0}, shooter), nullptr);
  EXPECT_EQ(qWepPoolFree(), pool - 1);
  // One tick covers 120 x 0.05 = 6 units, from x = 26 to 32, so the wall's face at 28 lies within
  // the first step.
  Frame();
  ASSERT_EQ(g_damage.size(), 1u);
  EXPECT_EQ(g_damage[0].node, wall);
  EXPECT_EQ(g_damage[0].weapon, w);
  EXPECT_FLOAT_EQ(g_damage[0].damage, 2.0f);
  EXPECT_NEAR(g_damage[0].point.x, 28.0f, 1e-4f);
  EXPECT_EQ(LiveCount(w), 0);
  EXPECT_EQ(qWepPoolFree(), pool);
  EXPECT_EQ(qWepGetLastHitShooter(), shooter);
  EXPECT_NEAR(qWepGetLastHit()->from.x, 26.0f, 1e-4f);
}

TEST_F(FlightTest, InstantShotCoversItsWholeRangeInOneTick) {
  ASSERT_EQ(Load(Ballistics("zap { INSTANT 1 RANGE 60 DAMAGE 1.0 FIRE_RATE 10 }")), 0);
  WeaponDef* w = Weapon("zap");
  // The shots start at x = 10 and end at 70: this target stands inside that reach, the other one
  // beyond it.
  vwNode* near = Target("near", {65, 5, -10});
  vwNode* far = Target("far", {75, 5, -30});
  Fire(w, {10, 5, -10}, {1, 0, 0});
  Fire(w, {10, 5, -30}, {1, 0, 0});
  EXPECT_EQ(LiveCount(w), 2);
  Frame();
  EXPECT_EQ(DamageTo(near), 1);
  EXPECT_EQ(DamageTo(far), 0) << "beyond its range";
  EXPECT_EQ(LiveCount(w), 0) << "gone after its one frame";
}

TEST_F(FlightTest, RangeEndExplodesLockOnWeaponsUnlessTheyExpire) {
  const std::string missile = "LOCK_ON 1 TURN_RATE 0 RANGE 30 VELOCITY 100 IMPACT_PROXIMITY 6 DAMAGE 4.0";
  ASSERT_EQ(Load(Ballistics("boom { " + missile + " } fizz { " + missile + " EXPIRES 1 } plain { RANGE 30 "
                            "VELOCITY 100 IMPACT_PROXIMITY 6 }")),
            0);
  for (const char* name : {"boom", "fizz", "plain"}) {
    SCOPED_TRACE(name);
    g_damage.clear();
    WeaponDef* w = Weapon(name);
    // Stands where the range ends, x = 40, but 2 units beside the line of flight. The shot passes
    // it by, and only a blast of radius 6 can damage it.
    vwNode* t = Target(name, {40, 5, -22});
    Fire(w, {10, 5, -20}, {1, 0, 0});
    // At 5 units a tick the range of 30 takes six ticks; the other two leave time for the
    // explosion and its deferred damage.
    for (int32 i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(LiveCount(w), 0);
    EXPECT_EQ(DamageTo(t), std::string(name) == "boom" ? 1 : 0);
    // The record goes before its node, and both go before the next round puts its own target on
    // the same spot.
    qWepClearHitCallback(t);
    vwWorldDeleteChild(world_, t);
  }
}

TEST_F(FlightTest, HomingTurnsAtFullRateOnlyWithoutASuspendTime) {
  ASSERT_EQ(Load(Ballistics("hot { LOCK_ON 1 TURN_RATE 0.5 VELOCITY 20 RANGE 1000 } "
                            "lazy { LOCK_ON 1 TURN_RATE 0.5 TURN_SUSPEND_TIME 0.5 VELOCITY 20 RANGE 1000 }")),
            0);
  const Vec3 target{50, 50, -200};
  const Vec3 still{0, 0, 0};
  int32 count = 1;
  qWepLockTarget list[1] = {{&target, &still}};
  // The turn of one 0.1 s frame at the start and after two seconds.
  // The turns of the first 0.1 s frame and of one after two seconds, and the age then.
  auto turns = [&](const char* name) {
    qWepSetLockTargets(&count, list);
    Projectile* p = Fire(Weapon(name), {50, 50, -10}, {1, 0, 0});
    EXPECT_NE(p, nullptr);
    std::vector<float> out;
    // At 0.05 rad a frame, 25 frames turn at most 1.25 rad. The target lies a quarter turn or more
    // off the launch direction, about 1.57 rad, so the last frame measured is still turning and
    // not cut short by arriving on course.
    for (int32 i = 0; i < 25; ++i) {
      const Vec3 before = p->direction;
      Frame(0.1f);
      if (i == 0 || i == 24) out.push_back(Angle(before, p->direction));
    }
    out.push_back(p->age);
    qWepRemoveProjectile(Weapon(name), p);
    return out;
  };
  const std::vector<float> hot = turns("hot"), lazy = turns("lazy");
  EXPECT_NEAR(hot[0], 0.05f, 1e-3f) << "full rate from launch";
  EXPECT_NEAR(hot[1], 0.05f, 1e-3f);
  EXPECT_EQ(lazy[0], 0.0f) << "suspended";
  EXPECT_NEAR(lazy[2], 1.0f, 0.11f) << "age stops once past the lock-on time";
  // Past the suspend time the turn rate is scaled by the age beyond it. With the age stopped near
  // 1.0 that is 0.5 x 0.1 x 0.5 = 0.025 rad, half of what the other weapon turns.
  EXPECT_NEAR(lazy[1], 0.5f * 0.1f * (lazy[2] - 0.5f), 1e-3f) << "the factor stays below 1";
}

TEST_F(FlightTest, LeadAimsWhereTheTargetWillBeAndFallsBackWithoutASolution) {
  // A turn rate high enough to take the wanted direction in one frame.
  ASSERT_EQ(Load(Ballistics("lead { LOCK_ON 1 LOCK_ON_LEAD 1 TURN_RATE 1000 VELOCITY 20 RANGE 1000 } "
                            "plain { LOCK_ON 1 TURN_RATE 1000 VELOCITY 20 RANGE 1000 }")),
            0);
  const Vec3 target{50, 50, -60};
  const struct {
    const char* weapon;
    Vec3 targetVelocity;
    bool leads;
  } cases[] = {{"lead", {10, 0, 0}, true}, {"lead", {100, 0, 0}, false}, {"plain", {10, 0, 0}, false}};
  for (const auto& c : cases) {
    int32 count = 1;
    qWepLockTarget list[1] = {{&target, &c.targetVelocity}};
    qWepSetLockTargets(&count, list);
    Projectile* p = Fire(Weapon(c.weapon), {50, 50, -10}, {0, 0, -1});
    ASSERT_NE(p, nullptr);
    // 1000 rad/s over 0.01 s allows 10 rad, more than a half turn, while the shot itself moves
    // only 0.2 units.
    Frame(0.01f);
    // The plain direction is straight along -z; a lead turns it towards +x.
    EXPECT_EQ(p->direction.x > 0.1f, c.leads) << c.weapon << " " << c.targetVelocity.x << ": " << p->direction.x;
    qWepRemoveProjectile(Weapon(c.weapon), p);
  }
}

TEST_F(FlightTest, NetworkMinesExpireAndTheHitHookHearsOfExplosions) {
  static int32 heard = 0;
  static vwNode* heardOwner = nullptr;
  auto hook = [](WeaponDef*, const Vec3*, vwNode* owner) {
    ++heard;
    heardOwner = owner;
  };
  ASSERT_EQ(Load(Ballistics("mine { MINE 1 REMOTE_DETONATE 1 IMPACT_PROXIMITY 4 }"), 1), 0);
  qWepSetNetHooks(nullptr, hook);
  vwNode* owner = Box("layer", {60, 5, -60}, 0.5f);
  const Vec3 at{20, 0, -20};
  Projectile* m = qWepPlaceMine(Weapon("mine"), &at, owner);
  ASSERT_NE(m, nullptr);
  Frame(60.0f);
  EXPECT_EQ(m->state, QWEP_PROJ_LIVE) << "a remote mine lies two minutes";
  // Brings the age to 121 s, just past the two minutes.
  Frame(61.0f);
  EXPECT_EQ(LiveCount(Weapon("mine")), 0) << "then it goes off";
  EXPECT_EQ(heard, 0) << "its own expiry is no detonation the peers are told of";
  qWepPlaceMine(Weapon("mine"), &at, owner);
  EXPECT_EQ(qWepDetonate(Weapon("mine"), nullptr, owner), 1);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(heardOwner, owner);
  // The hooks are set outside the fixture's members, so they are taken out here before anything
  // else can call them.
  qWepSetNetHooks(nullptr, nullptr);
}

TEST_F(FlightTest, TetherEndsOverNoGroundOrStackedSurfaces) {
  ASSERT_EQ(Load(Ballistics("wire { LOCK_ON 1 TETHER_GUIDED 1 VELOCITY 10 RANGE 1000 }")), 0);
  WeaponDef* w = Weapon("wire");
  Box("deck", {60, 2, -60}, 3.0f);
  const Vec3 look{0, 10, -200};
  int32 count = 1;
  qWepLockTarget list[1] = {{&look, nullptr}};
  const struct {
    Vec3 at;
    bool flies;
  } cases[] = {{{20, 10, -20}, true}, {{60, 10, -60}, false}, {{150, 10, -20}, false}};
  // The first shot has only the ground below it, the second has the deck over the ground, and the
  // third is beyond the ground's edge.
  for (const auto& c : cases) {
    // The launcher hangs 20 units above the shot, so it adds no surface between the shot and the
    // ground.
    vwNode* owner = Box("launcher", {c.at.x, 30, c.at.z}, 0.5f);
    qWepSetLockTargets(&count, list);
    Projectile* p = Fire(w, c.at, {0, 0, -1}, owner);
    ASSERT_NE(p, nullptr);
    Frame();
    if (c.flies) {
      EXPECT_EQ(p->state, QWEP_PROJ_LIVE);
      EXPECT_NEAR(w->tetherHeight, 10.0f, 0.1f);
      qWepRemoveProjectile(w, p);
    } else {
      // Ended: held for its launcher, which sees its owner gone and gives it back.
      EXPECT_EQ(p->state, QWEP_PROJ_HELD);
      EXPECT_EQ(p->owner, nullptr);
      EXPECT_EQ(LiveCount(w), 0);
      // A held projectile no longer counts as live, yet it is not free either: it takes this call
      // to return it to the pool.
      qWepRemoveProjectile(w, p);
      EXPECT_EQ(p->state, QWEP_PROJ_FREE);
    }
  }
}

TEST_F(FlightTest, BouncingMineKeepsAQuarterOfItsSpeedAndComesToRest) {
  // Each bounce leaves a quarter of the speed: 40, 10, 2.5, then 0.625 after the third, which is
  // the 40 / 64 checked below.
  ASSERT_EQ(Load(Ballistics("bouncer { MINE 1 VELOCITY 40 RANGE 1000 }")), 0);
  WeaponDef* w = Weapon("bouncer");
  Box("lid", {21, 0.8f, -21}, 0.5f);  // its underside at 0.3 over the ground
  Projectile* p = Fire(w, {21, 0.15f, -21}, {0, -1, 0});
  ASSERT_NE(p, nullptr);
  Frame();
  // Floor, lid, floor: three bounces in one 2-unit step, then it flies up a quarter unit.
  EXPECT_FLOAT_EQ(p->speed, 40.0f / 64.0f);
  EXPECT_NEAR(p->position.y, 0.25f, 1e-4f);
  EXPECT_GT(p->direction.y, 0.99f);
  // The next bounce brings 0.625 down to about 0.16, under the limit of 0.2. The bound of 100
  // frames turns a mine that never rests into a failed check instead of an endless loop.
  for (int32 i = 0; i < 100 && p->speed > 0.0f; ++i) Frame();
  EXPECT_EQ(p->speed, 0.0f) << "at rest once 0.2 or slower";
  EXPECT_EQ(p->state, QWEP_PROJ_LIVE);
  // It rests against the surface it last touched, either the floor at 0 or the lid's underside at
  // 0.3.
  EXPECT_TRUE(std::fabs(p->position.y) < 1e-4f || std::fabs(p->position.y - 0.3f) < 1e-4f) << p->position.y;
  float sx, sy, sz;
  vwObject3DGetScale(p->node, &sx, &sy, &sz);
  EXPECT_EQ(sx, 5.0f);
}

TEST_F(FlightTest, RestingMinesGoOffForOthersButNeverByProximityWhenRemote) {
  ASSERT_EQ(Load(Ballistics("mine { MINE 1 IMPACT_PROXIMITY 5 DAMAGE 3.0 } "
                            "remote { MINE 1 REMOTE_DETONATE 1 IMPACT_PROXIMITY 5 DAMAGE 3.0 }")),
            0);
  vwNode* owner = Target("owner", {20, 1, -20});
  // Both mines lie 2 units from their owner, well inside the proximity of 5, so their staying
  // quiet is due to the ownership and not to the distance.
  const Vec3 east{22, 0, -20}, west{18, 0, -20};
  Projectile* m = qWepPlaceMine(Weapon("mine"), &east, owner);
  Projectile* r = qWepPlaceMine(Weapon("remote"), &west, owner);
  ASSERT_NE(m, nullptr);
  ASSERT_NE(r, nullptr);
  for (int32 i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(m->state, QWEP_PROJ_LIVE) << "its owner alone sets nothing off";
  EXPECT_TRUE(g_damage.empty());
  // About 3.7 units from either mine, measured to its centre: near enough to set off the one that
  // works by proximity, while the remote one has to ignore it.
  vwNode* stranger = Target("stranger", {20, 1, -23});
  Frame();
  EXPECT_EQ(LiveCount(Weapon("mine")), 0);
  EXPECT_TRUE(g_damage.empty()) << "the blast lands in the next tick";
  Frame();
  ASSERT_EQ(DamageTo(stranger), 1);
  EXPECT_EQ(DamageTo(owner), 1) << "the owner was near too";
  for (const Damage& d : g_damage) EXPECT_EQ(d.damage, 3.0f) << "a mine's full damage, however near";
  Frame();
  EXPECT_EQ(LiveCount(Weapon("remote")), 1) << "never by proximity";
  EXPECT_EQ(qWepDetonate(Weapon("remote"), nullptr, stranger), 0) << "not its owner";
  EXPECT_EQ(qWepDetonate(Weapon("remote"), nullptr, owner), 1) << "its probe found the ground";
  EXPECT_EQ(LiveCount(Weapon("remote")), 0);
}

TEST_F(FlightTest, ShotDownProjectileExplodes) {
  vwNode* shell = Loose("shell");
  Box("shell_body", {0, 0, 0}, 0.5f, shell);
  ASSERT_EQ(Load(Ballistics("slow { VELOCITY 1 RANGE 100 FLYOUT_HEALTH 2 FLYOUT { MODEL shell } "
                            "IMPACT_PROXIMITY 4 DAMAGE 5.0 CATCHES_FIRE 1 } "
                            "flak { VELOCITY 200 DAMAGE 1.5 }")),
            0);
  Projectile* p = Fire(Weapon("slow"), {30, 5, -30}, {0, 0, -1});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->node->hitRecord, QWEP_HIT_MARKER);
  EXPECT_NE(p->node->flags & QWEP_NODE_SHOOTABLE, 0u);
  vwNode* near = Target("near", {32, 5, -30});
  Frame();
  // Flak covers 10 units a tick and the shell is 5 away, so it hits within one frame. The shell
  // drifts only 0.05 a tick and is still on the line for the second shot.
  Fire(Weapon("flak"), {30, 5, -25}, {0, 0, -1});
  Frame();
  EXPECT_FLOAT_EQ(p->health, 0.5f);
  EXPECT_TRUE(g_damage.empty());
  // Health goes 2, 0.5, then below zero, and only the last step sets off the blast that reaches
  // the target 2 units away.
  Fire(Weapon("flak"), {30, 5, -25}, {0, 0, -1});
  Frame();
  Frame();
  EXPECT_EQ(LiveCount(Weapon("slow")), 0);
  EXPECT_EQ(DamageTo(near), 1);
}

TEST_F(FlightTest, EmptyPoolAndTheNetworkFireHookRefuseTheLaunch) {
  static int32 asked = 0;
  static void* seen = nullptr;
  auto hook = [](WeaponDef*, void** user) -> int32 {
    ++asked;
    seen = *user;
    return 0;
  };
  ASSERT_EQ(Load(Ballistics("one { VELOCITY 100 RANGE 10 FIRE_RATE 1 }"), 1), 0);
  WeaponDef* w = Weapon("one");
  ASSERT_EQ(qWepPoolSize(), 1);
  const Vec3 at{10, 5, -10}, dir{1, 0, 0};
  // Only the address matters: it is handed to the hook as the user pointer and compared there, and
  // the value is never read.
  int32 user = 0;
  qWepSetNetHooks(hook, nullptr);
  EXPECT_EQ(qWepFire(w, nullptr, nullptr, &at, &dir, nullptr, &user, nullptr), nullptr);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(seen, &user);
  qWepSetNetHooks(nullptr, nullptr);
  // With a pool of one this succeeds only if the refused launch has left its projectile in the
  // pool.
  EXPECT_NE(Fire(w, at, dir), nullptr);
  EXPECT_EQ(Fire(w, at, dir), nullptr) << "the pool is empty";
}

TEST_F(FlightTest, LoadedProjectileLeavesItsLauncherAndGoesBackWhenRefused) {
  vwNode* shell = Loose("shell");
  ASSERT_EQ(Load(Ballistics("rocket { RELOAD 1 VELOCITY 50 RANGE 100 FIRE_RATE 1 FLYOUT { MODEL shell } }")), 0);
  WeaponDef* w = Weapon("rocket");
  vwNode* launcher = Box("launcher", {10, 5, -10}, 0.2f);
  Projectile* p = qWepTakeProjectile(w, launcher);
  ASSERT_NE(p, nullptr);
  // The flyout model is attached when the projectile is taken, not at launch, so it is there while
  // the projectile sits on its launcher.
  EXPECT_EQ(p->node->childCount, 1);
  EXPECT_EQ(p->node->children[0], shell);
  vwNodeAddChild(launcher, p->node);
  const Vec3 at{10, 5, -10}, dir{0, 0, -1};
  // Passing the projectile as the last argument launches that very one instead of drawing another
  // from the pool.
  EXPECT_EQ(qWepFire(w, launcher, nullptr, &at, &dir, nullptr, nullptr, p), p);
  EXPECT_EQ(p->node->parentCount, 1);
  EXPECT_EQ(p->node->parents[0], world_) << "off the launcher, into the world";
  EXPECT_EQ(p->node->childCount, 1) << "the model is not hung twice";
  qWepRemoveAll(w);
  EXPECT_EQ(p->state, QWEP_PROJ_FREE);
  // The model and the parent are both taken off on return, so the node goes back bare.
  EXPECT_EQ(p->node->childCount, 0);
  EXPECT_EQ(p->node->parentCount, 0);
}

}  // namespace
}  // namespace weptest
