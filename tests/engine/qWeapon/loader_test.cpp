// Reading weapons.qrd: keys, flags and defaults, the pool, refusals, lookups, the information
// text and the module's life across loads.
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "tests/engine/qWeapon/wep_fixture.h"

namespace weptest {
namespace {

using LoaderTest = WeaponTest;

struct LoadCase {
  const char* what;
  const char* entries;
  std::function<void(LoaderTest*)> check;
};

TEST_F(LoaderTest, KeysFlagsAndDefaults) {
  const LoadCase cases[] = {
      {"no RANGE flies 500 and counts 500 in its share", "a { VELOCITY 100 FIRE_RATE 2.0 }",
       [](LoaderTest* t) {
         WeaponDef* w = t->Weapon("a");
         EXPECT_EQ(w->range, 500.0f);
         EXPECT_EQ(w->rangeSquared, 0.0f);
         EXPECT_EQ(w->secondsPerShot, 0.5f);
         // 500 at speed 100 is 5 s of flight; at 0.5 s a shot that is 10 projectiles in the air,
         // and one more makes 11.
         EXPECT_EQ(qWepPoolSize(), 11);  // 500 / 100 / 0.5 + 1
         EXPECT_EQ(w->ammoLimit, 50.0f);
         EXPECT_EQ(w->damage, 0.1f);
         EXPECT_EQ(std::string(w->desc), "a");
         EXPECT_EQ(std::string(w->name), "a");
       }},
      {"GRAVITY 10 over 500 launches near 100", "m { GRAVITY 10 RANGE 500 VELOCITY 60 FIRE_RATE 1 }",
       [](LoaderTest* t) {
         WeaponDef* w = t->Weapon("m");
         // The expected 100 is sqrt(2 * 10 * 500). With gravity and a range given, the VELOCITY of
         // 60 is not the launch speed.
         EXPECT_NEAR(w->velocity, 100.0f, 4.0f);
         // The apex still comes from VELOCITY: 60 * 60 / (2 * 10) = 180, where the launch speed of
         // about 100 would give about 500.
         EXPECT_FLOAT_EQ(w->gravityApex, 60.0f * 60.0f / 20.0f);
       }},
      {"GRAVITY 0 keeps VELOCITY", "g { GRAVITY 0 VELOCITY 77 }",
       [](LoaderTest* t) { EXPECT_EQ(t->Weapon("g")->velocity, 77.0f); }},
      {"a beam's velocity comes from BEAM, not VELOCITY", "b { BEAM { 0.5 2.5 1 } VELOCITY 999 }",
       [](LoaderTest* t) {
         WeaponDef* w = t->Weapon("b");
         EXPECT_EQ(w->velocity, 2.0f);
         EXPECT_EQ(w->beamRate, 2.5f);
         EXPECT_EQ(w->flags, uint32{QWEP_FLAG_BEAM | QWEP_FLAG_BOUNCES});
         EXPECT_EQ(qWepPoolSize(), 0) << "beams fire no projectiles";
       }},
      {"LOCK_ON: bit 0 of the integer, the time as a number",
       "l1 { LOCK_ON 1 } l3 { LOCK_ON 3 } l2 { LOCK_ON 2 } lf { LOCK_ON 2.5 } lead { LOCK_ON 1 LOCK_ON_LEAD 1 "
       "TETHER_GUIDED 0 }",
       [](LoaderTest* t) {
         EXPECT_EQ(t->Weapon("l1")->flags, uint32{QWEP_FLAG_LOCK_ON});
         EXPECT_EQ(t->Weapon("l1")->lockOnTime, 1.0f);
         // 3 has bit 0 set, so it counts as a lock with a time of 3; the 2 of l2 has that bit
         // clear and sets no flag.
         EXPECT_EQ(t->Weapon("l3")->lockOnTime, 3.0f);
         EXPECT_EQ(t->Weapon("l3")->flags, uint32{QWEP_FLAG_LOCK_ON});
         EXPECT_EQ(t->Weapon("l2")->flags, 0u);
         EXPECT_EQ(t->Weapon("lf")->flags, 0u) << "a float sets no flag";
         EXPECT_EQ(t->Weapon("lf")->lockOnTime, 2.5f);
         EXPECT_EQ(t->Weapon("lead")->flags,
                   uint32{QWEP_FLAG_LOCK_ON | QWEP_FLAG_LOCK_ON_LEAD | QWEP_FLAG_TETHER_GUIDED})
             << "presence keys count whatever their value";
       }},
      {"MINE bounces always; booleans take bit 0",
       "m1 { MINE 1 REMOTE_DETONATE 1 } m0 { MINE 0 INSTANT 2 EXPIRES 3 CATCHES_FIRE 1 RELOAD 1 }",
       [](LoaderTest* t) {
         EXPECT_EQ(t->Weapon("m1")->flags, uint32{QWEP_FLAG_MINE | QWEP_FLAG_BOUNCES | QWEP_FLAG_REMOTE_DETONATE});
         // MINE 0 loses the mine flag but still bounces. INSTANT 2 has bit 0 clear and drops out,
         // while EXPIRES 3 has it set and counts.
         EXPECT_EQ(t->Weapon("m0")->flags,
                   uint32{QWEP_FLAG_BOUNCES | QWEP_FLAG_EXPIRES | QWEP_FLAG_CATCHES_FIRE | QWEP_FLAG_RELOAD});
       }},
      {"CRATER and QUICKSAND radii", "c { CRATER { 4 10 } } c0 { CRATER 0 } q { QUICKSAND 6 }",
       [](LoaderTest* t) {
         WeaponDef* c = t->Weapon("c");
         EXPECT_EQ(c->flags, uint32{QWEP_FLAG_CRATER});
         EXPECT_EQ(c->craterMin, 4);
         // The spread is the second number less the first, 10 - 4 = 6. A single number, as in
         // QUICKSAND 6, leaves the spread at 0.
         EXPECT_EQ(c->craterSpread, 6);
         EXPECT_EQ(t->Weapon("c0")->flags, 0u);
         EXPECT_EQ(t->Weapon("q")->flags, uint32{QWEP_FLAG_QUICKSAND});
         EXPECT_EQ(t->Weapon("q")->craterSpread, 0);
       }},
      {"IMPACT: FREEZE, HEAT and DESIGNATE",
       "f { IMPACT { FREEZE { 1 2 3 0.1 0.2 0.3 } } } h { IMPACT { HEAT { 1 2 3 4 5 6 } } } "
       "d { BEAM 1.0 IMPACT { HEAT { 1 2 3 4 5 6 } DESIGNATE { 5 6 0.5 0.6 0.7 2.5 } } } short { IMPACT { HEAT { 1 2 } } }",
       [](LoaderTest* t) {
         EXPECT_EQ(t->Weapon("f")->flags, uint32{QWEP_FLAG_FREEZE | QWEP_FLAG_THERMAL});
         EXPECT_EQ(t->Weapon("f")->thermal[2], 3.0f);
         EXPECT_EQ(t->Weapon("h")->flags, uint32{QWEP_FLAG_HEAT | QWEP_FLAG_THERMAL});
         WeaponDef* d = t->Weapon("d");
         // DESIGNATE wins over the HEAT block before it: neither HEAT nor THERMAL is set, and
         // thermal[0] is 5 instead of 1.
         EXPECT_EQ(d->flags, uint32{QWEP_FLAG_BEAM | QWEP_FLAG_DESIGNATE});
         EXPECT_EQ(d->thermal[0], 5.0f);
         EXPECT_EQ(d->thermal[2], 0.0f) << "a designator holds nothing";
         // The fifth number of DESIGNATE lands in thermal[5] and the sixth in
         // detonationDistanceSquared, a field that holds a time for designators.
         EXPECT_EQ(d->thermal[5], 0.7f);
         EXPECT_EQ(d->detonationDistanceSquared, 2.5f) << "the designation time";
         EXPECT_EQ(t->Weapon("short")->flags, 0u);
         EXPECT_TRUE(Reported("HEAT needs 6 numbers"));
       }},
      {"duplicate names: lookups find the first; ids count every entry",
       "x { DAMAGE 1.0 } x { DAMAGE 2.0 } y { DAMAGE 3.0 }",
       [](LoaderTest* t) {
         EXPECT_EQ(t->Weapon("x")->damage, 1.0f);
         // The second x has id 1 but is filled by name from the first block, so DAMAGE 2.0 is
         // never seen and y gets id 2.
         EXPECT_EQ(qWepFindById(1)->damage, 1.0f) << "both entries read the first block";
         EXPECT_EQ(qWepFindById(2), t->Weapon("y"));
         EXPECT_EQ(qWepFindById(3), nullptr);
       }},
      {"a name without a block is unusable; a trailing name is no entry", "lone 5 ok { } tail",
       [](LoaderTest* t) {
         // lone takes id 0 with 5 as its value and ok takes id 1. The unusable entry keeps its id,
         // so a lookup of 0 gives null and later ids do not shift.
         EXPECT_EQ(qWepCount(), 2);
         EXPECT_EQ(qWepFindByName("lone"), nullptr);
         EXPECT_EQ(qWepFindById(0), nullptr);
         EXPECT_EQ(qWepFindById(1), t->Weapon("ok"));
         EXPECT_TRUE(Reported("has no block"));
       }},
      {"pool: 1 shot a second without FIRE_RATE or with a rate of 0, shares capped",
       "slow { VELOCITY 50 RANGE 100 FIRE_RATE 0 } fast { VELOCITY 1 RANGE 10000 FIRE_RATE 100 } stop { VELOCITY 0 }",
       [](LoaderTest* t) {
         // slow flies 100 / 50 = 2 s at 1 shot a second, plus 1, which is 3. fast would need 10000
         // s * 100 shots, a million, and is cut to QWEP_MAX_SHARE. stop adds nothing.
         EXPECT_EQ(qWepPoolSize(), 3 + QWEP_MAX_SHARE);
         EXPECT_EQ(t->Weapon("slow")->secondsPerShot, 0.0f);
         EXPECT_TRUE(Reported("FIRE_RATE 0 is not a positive rate"));
         EXPECT_EQ(qWepFindByName("stop"), nullptr) << "a speed of 0 makes the record unusable";
         EXPECT_TRUE(Reported("is not a positive speed"));
         EXPECT_NE(t->Weapon("slow"), nullptr);
       }},
      {"at most four sounds", "s { FIRE { SOUND { a b c d e } } }",
       [](LoaderTest* t) {
         EXPECT_EQ(t->Weapon("s")->fire.soundCount, 4u);
         EXPECT_TRUE(Reported("more than 4 SOUND names"));
       }},
      {"EFFECT 0 is none and keeps MODEL unread", "e { FLYOUT { EFFECT 0 MODEL nobody } IMPACT { default { EFFECT 2 } } }",
       [](LoaderTest* t) {
         WeaponDef* w = t->Weapon("e");
         EXPECT_EQ(w->flyout.effect, 0);
         EXPECT_EQ(w->flyout.model, nullptr);
         // MODEL names a node that does not exist; the absence of a report shows that the name was
         // not looked up.
         EXPECT_FALSE(Reported("no node nobody"));
         EXPECT_EQ(w->impacts[3].effect, 2);
       }},
  };
  // The rows load one after another into the same fixture. A failed load ends the whole test,
  // while a failed EXPECT in a check lets later rows run.
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The checks search the reports by text, so leftovers from the row before could make one pass
    // wrongly.
    g_reports.clear();
    ASSERT_EQ(Load(Ballistics(c.entries)), 0);
    c.check(this);
  }
}

TEST_F(LoaderTest, ImpactBlocksBySurfaceType) {
  ASSERT_EQ(Load(Ballistics("w { IMPACT { default { EFFECT 1 } water { EFFECT 2 SOUND { s1 s2 } } } }")), 0);
  WeaponDef* w = Weapon("w");
  ASSERT_EQ(w->impactCount, vModSurfaceTypeTable.count);
  for (int32 t = 0; t < w->impactCount; ++t) EXPECT_EQ(w->impacts[t].effect, t == 1 ? 2 : 1) << t;
  EXPECT_EQ(w->impacts[1].soundCount, 2u);
  // The default block fills this slot and has no SOUND; the two sounds of water stay in slot 1.
  EXPECT_EQ(w->impacts[2].soundCount, 0u);
}

TEST_F(LoaderTest, DamageAnimationsByHealthOnlyOnTheHardwarePath) {
  Loose("r1"), Loose("r2");
  LoadAnims(R"({ ANIMATIONS { { NAME hurt ROOT r1 } { NAME worse ROOT r2 } } })");
  const std::string text = Ballistics(
      "w { IMPACT { DAMAGE_ANIMATION hurt KILL_ANIMATION worse "
      "DAMAGE_ANIM_ON_HEALTH { { 0.5 worse } { 0.9 hurt } { 1 hurt } { 1 hurt } { 1 hurt } } } }");
  ASSERT_EQ(Load(text), 0);
  WeaponDef* w = Weapon("w");
  // qVidHardware is 0 here, so the health pairs are ignored and DAMAGE_ANIMATION becomes a single
  // entry with threshold 1.0.
  ASSERT_EQ(w->damageAnimCount, 1u);
  EXPECT_EQ(w->damageAnims[0].threshold, 1.0f);
  EXPECT_EQ(w->damageAnims[0].anim, qEffAnimFind("hurt"));
  EXPECT_EQ(w->killAnim, qEffAnimFind("worse"));
  // The choice is made while loading, so the same text has to be read again after the switch, and
  // the weapon looked up again. TearDown sets the flag back to 0.
  qVidHardware = 1;
  ASSERT_EQ(Load(text), 0);
  w = Weapon("w");
  ASSERT_EQ(w->damageAnimCount, 4u);
  EXPECT_EQ(w->damageAnims[0].threshold, 0.5f);
  EXPECT_EQ(w->damageAnims[0].anim, qEffAnimFind("worse"));
  EXPECT_TRUE(Reported("more than 4 DAMAGE_ANIM_ON_HEALTH pairs"));
}

// An empty text makes Load leave weapons.qrd out of the archive. A VERSION of 2.0 is a float and
// is treated like an absent one, whereas the integer 3 is found and rejected by its value.
TEST_F(LoaderTest, RefusedFilesLeaveNothingLoaded) {
  const struct {
    const char* text;
    const char* report;
  } cases[] = {
      {"", "Failed to read weapons.qrd"},
      {"{ BALLISTICS { a { } } }", "No QWEP version found"},
      {"{ VERSION 2.0 BALLISTICS { a { } } }", "No QWEP version found"},
      {"{ VERSION 3 BALLISTICS { a { } } }", "Incorrect QWEP version (found 3, wanted 2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    g_reports.clear();
    const int32 nodes = vwNodeArrayUsedCount();
    EXPECT_EQ(Load(c.text), -1);
    EXPECT_TRUE(Reported(c.report));
    EXPECT_EQ(qWepIsLoaded(), 0);
    EXPECT_EQ(qWepCount(), 0);
    EXPECT_EQ(vwNodeArrayUsedCount(), nodes) << "the glow lights went again";
  }
}

TEST_F(LoaderTest, FlyoutModelAndTheKillVerbHook) {
  vwNode* model = Loose("shell");
  vwNodeSetActive(model, 0);
  Box("shell_part", {0, 0, 0}, 0.5f, model);
  // The hook runs for each weapon with that weapon's block; t has no KILL_VERB, so the string is
  // null and wrecked is used. snprintf cuts a long verb to the field and keeps it terminated.
  auto hook = [](WeaponDef* w, qRdrNode* block) {
    const char* verb = qRdrGetString(block, "KILL_VERB");
    std::snprintf(w->killVerb, QWEP_KILL_VERB_SIZE, "%s", verb != nullptr ? verb : "wrecked");
  };
  ASSERT_EQ(Load(Ballistics("s { KILL_VERB smashed FLYOUT { MODEL shell } FLYOUT_HEALTH 3 } t { }"), 0, hook), 0);
  WeaponDef* s = Weapon("s");
  EXPECT_EQ(s->flyout.model, model);
  EXPECT_NE(model->flags & vwNF_ACTIVE, 0u) << "made active";
  EXPECT_EQ(model->flags & vwNF_INTERSECT_SURFACE, 0u) << "the projectile nodes take the hits";
  // No key in the text asks for TURN_TO_FLIGHT; the loader derives it from the flyout model.
  EXPECT_EQ(s->flags, uint32{QWEP_FLAG_FLYOUT_HEALTH | QWEP_FLAG_TURN_TO_FLIGHT});
  EXPECT_EQ(s->flyoutHealth, 3.0f);
  EXPECT_STREQ(s->killVerb, "smashed");
  EXPECT_STREQ(Weapon("t")->killVerb, "wrecked");
}

TEST_F(LoaderTest, PoolNodesTickNodeAndASecondLoadFreesTheFirst) {
  const int32 before = vwNodeArrayUsedCount();
  const std::string text = Ballistics("a { VELOCITY 100 RANGE 100 FIRE_RATE 1 }");
  ASSERT_EQ(Load(text), 0);
  // 2 projectiles, 8 glow lights, the tick node.
  EXPECT_EQ(vwNodeArrayUsedCount(), before + 2 + QWEP_GLOW_LIGHTS + 1);
  vwNode* p0 = vwListFindNode(vwLIST_ALL, "Projectile_0");
  ASSERT_NE(p0, nullptr);
  EXPECT_EQ(p0->flags & (vwNF_INTERSECT_SURFACE | vwNF_ALTITUDE_SURFACE), 0u);
  EXPECT_NE(p0->flags & vwNF_INTERSECT_BBOX, 0u);
  EXPECT_EQ(vwListFindNode(int32{vwLIST_ACTION0} + int32{QWEP_TICK_PRIORITY}, "weapon_tick") != nullptr, true);
  // This leaves a projectile in flight, so the second load has to replace a pool that is in use;
  // afterwards both projectiles are free.
  Fire(Weapon("a"), {10, 5, -10}, {1, 0, 0});
  ASSERT_EQ(Load(text), 0);
  EXPECT_EQ(vwNodeArrayUsedCount(), before + 2 + QWEP_GLOW_LIGHTS + 1);
  EXPECT_EQ(qWepPoolFree(), 2);
  qWepFree();
  vwListSweepAll();
  EXPECT_EQ(vwNodeArrayUsedCount(), before);
  EXPECT_EQ(qWepFindByName("a"), nullptr);
}

TEST_F(LoaderTest, TopLevelKeysAndTheInformationText) {
  ASSERT_EQ(Load(Ballistics("r { FIRE_RATE 2.0 RANGE 250.7 DAMAGE 1.25 REMOTE_DETONATE 1 MINE 1 } "
                            "p { IMPACT_PROXIMITY 12.9 LOCK_ON 1 TETHER_GUIDED 1 } n { }",
                            "MAX_CRATER_RADIUS 12.5 LOCK_ON_WARNING nosuchsound")),
            0);
  EXPECT_EQ(qWepGetMaxCraterRadius(), 12.5f);
  char text[256];
  qWepInfoText(Weapon("r"), text, sizeof text);
  // 2 shots a second are 120 a minute, and 250.7 is cut to 250, not rounded. REMOTE_DETONATE and
  // MINE merge into one feature name.
  EXPECT_STREQ(text, "Fire Rate: 120 rds/min   Max. Range: 250 m\nDamage Power: 1.2\nFeatures: Remote Mine");
  qWepInfoText(Weapon("p"), text, sizeof text);
  EXPECT_STREQ(text,
               "Fire Rate: 0 rds/min   Max. Range: 500 m\nDamage Power: 0.1      Damage Proximity: 12 m\n"
               "Features: Tether");
  qWepInfoText(Weapon("n"), text, sizeof text);
  EXPECT_STREQ(text, "Fire Rate: 0 rds/min   Max. Range: 500 m\nDamage Power: 0.1\n\n");
  // The result is the length that fitted, 8 less the terminator, not the full length that snprintf
  // would return.
  EXPECT_EQ(qWepInfoText(Weapon("n"), text, 8), 7);
  qWepFree();
  EXPECT_EQ(qWepGetMaxCraterRadius(), kWepMaxCraterRadius);
}

TEST_F(LoaderTest, TheDemoWeaponsCoverEveryKind) {
  std::ifstream in(ktest::SourceDir() / "data" / "common" / "qrdr" / "weapons.qrd.txt");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened reads as empty text, so this stops the test before the load.
  ASSERT_FALSE(text.empty());
  ASSERT_EQ(Load(text), 0);
  // Ten rows with two sides each, plus wep_turret, make 21.
  ASSERT_EQ(qWepCount(), 21);
  uint32 seen = 0;
  bool gravityCrater = false, gravityPool = false, accelerates = false;
  for (int32 row = 0; row < 10; ++row) {
    for (int32 side = 0; side < 2; ++side) {
      const std::string name = "wep_" + std::to_string(row) + "." + std::to_string(side);
      WeaponDef* w = qWepFindByName(name.c_str());
      ASSERT_NE(w, nullptr) << name;
      // The flags are gathered over the twenty row weapons, so the bit check below asks for at
      // least one weapon per flag; wep_turret does not contribute.
      seen |= w->flags;
      gravityCrater |= w->gravity != 0.0f && (w->flags & QWEP_FLAG_CRATER) != 0;
      gravityPool |= w->gravity != 0.0f && (w->flags & QWEP_FLAG_QUICKSAND) != 0;
      accelerates |= w->acceleration != 0.0f;
      EXPECT_NE(std::string(w->desc), name) << "a message key of its own";
    }
  }
  EXPECT_NE(qWepFindByName("wep_turret"), nullptr);
  for (uint32 bit = 0; bit < 24; ++bit) {
    if (bit == 4 || bit == 8) continue;  // unused; computed from the flyout model
    EXPECT_NE(seen & (1u << bit), 0u) << "no weapon has flag bit " << bit;
  }
  EXPECT_TRUE(gravityCrater && gravityPool && accelerates);
  EXPECT_EQ(qWepGetMaxCraterRadius(), 14.0f);
}

}  // namespace
}  // namespace weptest
