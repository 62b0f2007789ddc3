// Beams: reflections, designators and multi-target chains, switching them on and off.
#include <cmath>

#include "tests/engine/qWeapon/wep_fixture.h"

namespace weptest {
namespace {

// Builds beams from short ballistics text and steps them frame by frame to check their segments,
// damage and node flags. A test loads a weapon, places its targets, calls Beam, starts the beam,
// and Frame then traces it and reports hits into g_damage. Beam hands over the addresses of
// muzzle_ and aim_, so a test that wants another line sets them first.
class BeamTest : public WeaponTest {
 protected:
  BeamInstance* Beam(const char* weapon, int32 segments) {
    BeamInstance* b = qWepNewBeam(Weapon(weapon), owner_, nullptr, &muzzle_, &aim_, segments);
    EXPECT_NE(b, nullptr);
    return b;
  }
  vwNode* owner_ = nullptr;
  Vec3 muzzle_{10, 2, -14};
  Vec3 aim_{0.70710678f, 0, -0.70710678f};
};

TEST_F(BeamTest, BeamReflectsOffAWallIntoATarget) {
  ASSERT_EQ(Load(Ballistics("mirror { BEAM { 0.01 1.0 1 } RANGE 80 DAMAGE 10.0 }")), 0);
  Box("wall", {30, 2, -30}, 5.0f);
  vwNode* target = Target("target", {15, 2, -39}, 1.0f);
  BeamInstance* b = Beam("mirror", 4);
  ASSERT_EQ(b->segmentCount, 4);
  EXPECT_EQ(std::string(b->segments[3].node->description), "BeamReflect_3");
  EXPECT_EQ(b->segments[0].node->flags & vwNF_ACTIVE, 0u);
  qWepBeamStart(b);
  Frame();
  EXPECT_EQ(b->length, 80.0f) << "a fast beam reaches its range at once, and no further";
  ASSERT_EQ(b->segmentsUsed, 2) << "to the wall, then off it to the target";
  // Seen in x and z, the beam runs from (10, -14) to the wall's face at x = 25, meeting it at (25,
  // -29). The reflection flips x and heads for the target's centre at (15, -39).
  EXPECT_NEAR(b->segments[0].length, 15.0f * std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(b->segments[1].direction.x, -0.7071f, 1e-3f);
  EXPECT_NEAR(b->segments[1].direction.z, -0.7071f, 1e-3f);
  ASSERT_EQ(DamageTo(target), 1);
  const float used = 15.0f * std::sqrt(2.0f) + b->segments[1].length;
  // Damage per second times the 0.05 s frame, faded by a cosine of the path over both segments:
  // about 21.2 + 12.7 = 33.9 of 80 gives 0.31 instead of 0.5.
  EXPECT_NEAR(g_damage[0].damage, 10.0f * 0.05f * (std::cos(used * 3.14159265f / 80.0f) + 1.0f) * 0.5f, 1e-3f);
  EXPECT_NE(b->segments[1].node->flags & vwNF_ACTIVE, 0u);
  EXPECT_EQ(b->segments[2].node->flags & vwNF_ACTIVE, 0u);
  qWepBeamStop(b);
  EXPECT_EQ(b->segments[0].node->flags & vwNF_ACTIVE, 0u);
  Frame();
  EXPECT_EQ(DamageTo(target), 1) << "off";
}

TEST_F(BeamTest, DesignatorStrikesAfterItsTimeOnTarget) {
  ASSERT_EQ(Load(Ballistics("marker { BEAM 0.01 RANGE 80 DAMAGE 7.0 IMPACT { DESIGNATE { 2 4 1 0 0 0.3 } } }")), 0);
  vwNode* target = Target("target", {25, 2, -29}, 1.5f);
  BeamInstance* b = Beam("marker", 8);
  EXPECT_EQ(b->segmentCount, 1) << "a designator has one segment";
  qWepBeamStart(b);
  ASSERT_NE(b->glow, nullptr);
  // Three frames of 0.1 s add up to the 0.3 that ends DESIGNATE; the third reports the full damage
  // and the time on target starts again at zero.
  for (int32 i = 0; i < 3; ++i) Frame(0.1f);
  ASSERT_EQ(DamageTo(target), 3);
  EXPECT_EQ(g_damage[0].damage, 0.0f);
  EXPECT_EQ(g_damage[1].damage, 0.0f);
  EXPECT_EQ(g_damage[2].damage, 7.0f) << "the strike";
  EXPECT_EQ(b->timeOnTarget, 0.0f);
  EXPECT_NE(b->glow->flags & vwNF_ACTIVE, 0u);
  vwNode* glow = b->glow;
  qWepBeamStop(b);
  EXPECT_EQ(b->glow, nullptr);
  EXPECT_EQ(glow->flags & vwNF_ACTIVE, 0u) << "back in the pool";
}

TEST_F(BeamTest, MultiTargetChainEndsAtWhatBlocksIt) {
  ASSERT_EQ(Load(Ballistics("chain { BEAM 0.01 MULTI_TARGET 1 RANGE 80 DAMAGE 4.0 }")), 0);
  muzzle_ = Vec3{5, 2, -30};
  aim_ = Vec3{1, 0, 0};
  vwNode* t[3] = {Target("t0", {20, 2, -30}, 1.5f), Target("t1", {30, 2, -30}, 1.5f),
                  Target("t2", {40, 2, -30}, 1.5f)};
  // Listed far to near: the chain sorts them along the line.
  const Vec3 at[3] = {{40, 2, -30}, {20, 2, -30}, {30, 2, -30}};
  qWepLockTarget list[3] = {{&at[0], nullptr}, {&at[1], nullptr}, {&at[2], nullptr}};
  int32 count = 3;
  BeamInstance* b = Beam("chain", 8);
  qWepSetLockTargets(&count, list);
  qWepBeamStart(b);
  Frame();
  for (vwNode* n : t) EXPECT_EQ(DamageTo(n), 1) << n->description;
  EXPECT_EQ(b->segmentsUsed, 3);
  g_damage.clear();
  // Spans x from 24 to 26, between t0 and t1, so the second segment ends here.
  Box("blocker", {25, 2, -30}, 1.0f);
  Frame();
  EXPECT_EQ(DamageTo(t[0]), 1);
  EXPECT_EQ(DamageTo(t[1]), 0) << "blocked";
  EXPECT_EQ(DamageTo(t[2]), 0);
  EXPECT_EQ(b->segmentsUsed, 2);
  // The count is read through the pointer given to qWepSetLockTargets, so the next frame sees the
  // empty list without another call.
  count = 0;
  g_damage.clear();
  Frame();
  EXPECT_EQ(b->segmentsUsed, 1) << "no targets: straight along the aim";
  EXPECT_EQ(DamageTo(t[0]), 1);
  qWepFreeBeam(b);
}

}  // namespace
}  // namespace weptest
