// Vehicle damage on demo mission 1: what the player's and the computer vehicles' callbacks
// ignore, frost and fire, revival with nano-canisters, a vehicle's own shots, ramming, the drops
// of a destroyed scout, a death in the air and the choice of death animation.
#include <gtest/gtest.h>

#include <string>

#include "game/cfg.h"
#include "game/mission.h"
#include "game/player_load.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_damage.h"
#include "game/vehicle_status.h"
#include "qEffect/qeffect.h"
#include "tests/game/vehicle_weapons/weapons_m1.h"
#include "tests/support/frame_clock.h"

namespace {

using ktest::WeaponsOnM1;

class DamageOnM1 : public WeaponsOnM1 {
 protected:
  float Max(CVehicle* v) { return v->state->common->health; }
  WeaponDef* Weapon(const char* name) {
    WeaponDef* w = qWepFindByName(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // A weapon's hit on the vehicle's model from the shooter's model, through the hit dispatch.
  int32 Hit(CVehicle* target, CVehicle* shooter, WeaponDef* weapon, float damage) {
    vClsDIHit hit{};
    hit.node = target->state->modelNode;
    hit.point = target->state->position;
    const Vec3 from{hit.point.x, hit.point.y + 1.0f, hit.point.z + 10.0f};
    return qWepDispatchHit(weapon, shooter != nullptr ? shooter->state->modelNode : nullptr, &from, &hit, damage);
  }
  void Awake(CVehicle* v) { v->state->driveState = DRIVE_AI; }
};

TEST_F(DamageOnM1, WhatThePlayerTakesAndIgnores) {
  WeaponDef* mortar = Weapon("wep_2.0");
  struct Case {
    const char* what;
    int32 invulnerable, drive;
    float expected;  // health left of 100 after 10
  } cases[] = {{"driving", 0, DRIVE_PLAYER, 90.0f},
               {"invulnerable", 1, DRIVE_PLAYER, 100.0f},
               {"dead", 0, DRIVE_DEAD, 100.0f},
               {"falling dead", 0, DRIVE_FALLING, 100.0f}};
  for (const Case& c : cases) {
    s_->health = Max(player_);
    s_->invulnerable = c.invulnerable;
    s_->driveState = c.drive;
    PlayerDamage(player_, mortar, nullptr, 10.0f);
    EXPECT_FLOAT_EQ(s_->health, c.expected) << c.what;
    EXPECT_FLOAT_EQ(s_->healthFraction, 1.0f) << c.what;
  }
  s_->invulnerable = 0;
  s_->driveState = DRIVE_PLAYER;
  // The start hold makes the player immune, and its end takes that back.
  s_->health = Max(player_);
  PlayerSetImmune(1);
  PlayerDamage(player_, mortar, nullptr, 10.0f);
  EXPECT_FLOAT_EQ(s_->health, Max(player_));
  PlayerSetImmune(0);
  EXPECT_EQ(s_->invulnerable, 0);
  // Frozen: anything but frost takes all that is left; frost only its own damage.
  s_->health = Max(player_);
  s_->frozen = 1;
  s_->canisters = 1;
  s_->thermal.current = s_->thermal.target = -0.9f;  // deep frost: more of it is no neutral hit
  s_->thermal.flags = QWEP_THERMAL_ACTIVE;
  PlayerDamage(player_, Weapon("wep_3.0"), nullptr, 1.5f);
  EXPECT_FLOAT_EQ(s_->health, Max(player_) - 1.5f);
  PlayerDamage(player_, mortar, nullptr, 1.0f);
  EXPECT_FLOAT_EQ(s_->health, Max(player_)) << "killed, and the canister revived it";
  EXPECT_EQ(s_->canisters, 0);
  EXPECT_EQ(s_->frozen, 0) << "the revival clears the frost";
}

TEST_F(DamageOnM1, CanistersReviveUntilNoneIsLeft) {
  s_->driveState = DRIVE_PLAYER;
  s_->canisters = kUnlimitedCanisters;
  PlayerDamage(player_, nullptr, nullptr, s_->health + 1.0f);
  EXPECT_EQ(s_->canisters, kUnlimitedCanisters);
  EXPECT_FLOAT_EQ(PlayerHealthFraction(), 1.0f);
  s_->canisters = 1;
  PlayerDamage(player_, nullptr, nullptr, s_->health + 1.0f);
  EXPECT_EQ(s_->canisters, 0);
  EXPECT_EQ(s_->driveState, DRIVE_PLAYER);
  EXPECT_EQ(VehicleLastPostedText(nullptr), TEXT_CANISTER_USED);
  CfgSetSteeringMode(0);
  s_->camMode = 3;
  PlayerDamage(player_, nullptr, nullptr, s_->health + 1.0f);
  EXPECT_EQ(s_->driveState, DRIVE_DEAD);
  EXPECT_EQ(s_->health, 0.0f);
  EXPECT_EQ(VehicleLastPostedText(nullptr), TEXT_PLAYER_DESTROYED);
  EXPECT_FLOAT_EQ(CMission::State().deathTime, simNow);
  EXPECT_EQ(PlayerDeathCameraMode(), 3) << "kept for the respawn";
  EXPECT_EQ(PlayerDeathSteeringMode(), 0);
  EXPECT_EQ(s_->camMode, 1);
  ASSERT_NE(s_->deathRun, nullptr);
  EXPECT_STREQ(s_->deathRun->name, "tank_00");
}

TEST_F(DamageOnM1, KilledInTheAirTheTankDiesOnLanding) {
  s_->driveState = DRIVE_PLAYER;
  s_->airborne = 1;
  PlayerDamage(player_, nullptr, nullptr, s_->health + 1.0f);
  EXPECT_EQ(s_->driveState, DRIVE_FALLING);
  player_->UpdateStatus();
  EXPECT_EQ(s_->driveState, DRIVE_FALLING);
  s_->airborne = 0;
  player_->UpdateStatus();
  EXPECT_EQ(s_->driveState, DRIVE_DEAD);
}

TEST_F(DamageOnM1, ANeutralHitDoesNoDamageAndFireBurns) {
  WeaponDef* ember = Weapon("wep_3.1");
  ASSERT_NE(ember->flags & QWEP_FLAG_HEAT, 0u);
  Awake(scout_);
  CVehicleState* s = scout_->state;
  s->thermal.current = s->thermal.target = -0.3f;
  s->thermal.flags = QWEP_THERMAL_ACTIVE;
  const float before = s->health;
  Hit(scout_, player_, ember, 2.0f);
  EXPECT_FLOAT_EQ(s->health, before) << "the heat only warmed the frost off";
  EXPECT_EQ(s->burning, 1);
  EXPECT_EQ(s->burnWeapon, ember);
  EXPECT_FLOAT_EQ(s->burnEndTime, simNow + 4.0f);
  // The fire burns on at 2 a second until its time is up.
  qWepThermalClear(&s->thermal);
  VehicleSimSetStep(0.5f, simNow + 0.5f);
  scout_->UpdateStatus();
  EXPECT_FLOAT_EQ(s->health, before - 1.0f);
  VehicleSimSetStep(0.5f, simNow + 4.0f);
  scout_->UpdateStatus();
  EXPECT_EQ(s->burning, 0);
}

TEST_F(DamageOnM1, OwnShotsNeverHurtAndHitsWakeTheScout) {
  Awake(scout_);
  CVehicleState* s = scout_->state;
  WeaponDef* mortar = Weapon("wep_2.0");
  Hit(scout_, scout_, mortar, 6.0f);
  EXPECT_FLOAT_EQ(s->health, Max(scout_));
  Hit(scout_, player_, mortar, 6.0f);
  EXPECT_FLOAT_EQ(s->health, Max(scout_) - 6.0f);
  EXPECT_EQ(s->aiAlerted, 1);
  EXPECT_FLOAT_EQ(s->aiAlertTime, simNow + 5.0f);
  EXPECT_FLOAT_EQ(s->healthFraction, (Max(scout_) - 6.0f) / Max(scout_));
}

TEST_F(DamageOnM1, RammingStopsShortOfTheLastFifth) {
  Awake(scout_);
  CVehicleState* s = scout_->state;
  // The tank (mass 2) into the scout (mass 1): 1.1 x 2 = 2.2 a knock; at a quarter of its health
  // (the easy file's 35) that would leave the scout a fifth or less, so it takes nothing.
  const float quarter = 0.25f * Max(scout_);
  ASSERT_LE(quarter - 2.2f, 0.2f * Max(scout_));
  struct Case {
    float health, after;
  } cases[] = {{20.0f, 17.8f}, {quarter, quarter}, {0.2f * Max(scout_) + 2.3f, 0.2f * Max(scout_) + 0.1f}};
  for (const Case& c : cases) {
    s->health = c.health;
    CollisionContact contact{};
    contact.hit.node = s->modelNode;
    contact.hit.point = s->position;
    contact.hit.normal = Vec3{0.0f, 0.0f, 1.0f};
    contact.from = Vec3{s->position.x, s->position.y, s->position.z + 2.0f};
    contact.to = s->position;
    player_->VehicleResponse(&contact);
    EXPECT_NEAR(s->health, c.after, 1e-4f) << c.health;
  }
}

TEST_F(DamageOnM1, DestroyedScoutsDropWhatThePlayerCanUse) {
  WeaponDef* mortar = Weapon("wep_2.0");
  CVehicle* scouts[3] = {Named("scout_01"), Named("scout_02"), Named("scout_03")};
  for (CVehicle* v : scouts) Awake(v);
  int32 type = 0, amount = 0;
  // Frozen, it shatters at the first hit and leaves twice the amount.
  scouts[0]->state->frozen = 1;
  Hit(scouts[0], player_, mortar, 1.0f);
  EXPECT_EQ(scouts[0]->state->driveState, DRIVE_DEAD);
  EXPECT_EQ(DestroyedVehicleCount(), 1);
  EXPECT_EQ(DamageDropCount(&type, &amount), 1);
  EXPECT_EQ(amount, 2 * scouts[0]->state->common->dropAmount);
  ASSERT_NE(scouts[0]->state->deathRun, nullptr);
  EXPECT_STREQ(scouts[0]->state->deathRun->name, "shatter_vehicle");
  // Nothing while the player's canisters are unlimited or its primary never runs dry.
  s_->canisters = kUnlimitedCanisters;
  Hit(scouts[1], player_, mortar, 100.0f);
  s_->canisters = 0;
  s_->primarySlot->ammo = kSlotUnlimitedAmmo;
  Hit(scouts[2], player_, mortar, 100.0f);
  EXPECT_EQ(DestroyedVehicleCount(), 3);
  EXPECT_EQ(DamageDropCount(nullptr, nullptr), 1);
}

TEST_F(DamageOnM1, EveryThirdKillOfANaniteTypeLeavesNanites) {
  CVehicleCommonData* type = scout_->state->common;
  type->naniteKills = 2;
  type->naniteAmount = 30;
  type->naniteKillCount = 0;
  int32 kind = 0, amount = 0;
  for (const char* name : {"scout_02", "scout_03"}) {
    CVehicle* v = Named(name);
    Awake(v);
    Hit(v, player_, Weapon("wep_2.0"), 100.0f);
  }
  EXPECT_EQ(DamageDropCount(&kind, &amount), 1) << "at the second kill only";
  EXPECT_EQ(kind, PICKUP_TYPE_NANITE);
  EXPECT_EQ(amount, 30);
  EXPECT_EQ(type->naniteKillCount, 0);
}

TEST_F(DamageOnM1, TheDeathAnimationFollowsTheCause) {
  struct Case {
    const char* what;
    int32 selfDamage, frozen, burning, submerged;
    const char* anim;
  } cases[] = {{"shocked", 1, 1, 1, 1, "shock_vehicle"}, {"frozen", 0, 1, 1, 1, "shatter_vehicle"},
               {"burning", 0, 0, 1, 1, "napalm_vehicle"}, {"under water", 0, 0, 0, 1, "subt"},
               {"its own", 0, 0, 0, 0, "scout_01"}};
  CVehicleState* s = scout_->state;
  for (const Case& c : cases) {
    if (s->deathRun != nullptr) qEffAnimReset(s->deathRun, nullptr);
    s->selfDamagePending = c.selfDamage;
    s->frozen = c.frozen;
    s->burning = c.burning;
    s->submerged = c.submerged;
    scout_->StartDeathAnim();
    ASSERT_NE(s->deathRun, nullptr) << c.what;
    EXPECT_STREQ(s->deathRun->name, c.anim) << c.what;
    EXPECT_EQ(s->burning, 0) << c.what;
  }
}

TEST_F(DamageOnM1, ABeamUnderWaterKillsItsOwnVehicle) {
  s_->driveState = DRIVE_PLAYER;
  VehicleSelectPrimaryWeapon(player_, nullptr, Slot(6, 1));
  s_->weaponState = WEAPON_READY;
  player_->currentMode->modal->modeId = VMODE_SUB;
  s_->fireRequest = 1;
  player_->UpdateWeapons();
  player_->UpdateStatus();
  EXPECT_EQ(s_->driveState, DRIVE_DEAD);
  EXPECT_EQ(s_->selfDamagePending, 0);
  ASSERT_NE(s_->deathRun, nullptr);
  EXPECT_STREQ(s_->deathRun->name, "shock_vehicle");
}

}  // namespace

// The whole path in the scene's own frames: every weapon the tank has in mission 1 fired at a
// scout 30 units ahead through the weapon tick, then the kill.
class DamageInPlay : public DamageOnM1 {
 protected:
  void Frame() {
    clock_.Step(1.0f / 30.0f);
    vwListProcessActions();
  }
  ktest::FrameClockDriver clock_;
};

TEST_F(DamageInPlay, EveryWeaponOfTheTankHurtsAScoutAndTheLastShotKillsIt) {
  s_->driveState = DRIVE_PLAYER;
  VehicleSetControlsEnabled(1);
  VehicleSetControlled(nullptr);  // the test is the trigger finger: no keys are read
  CVehicleState* t = scout_->state;
  const Vec3 ahead{s_->position.x, s_->position.y, s_->position.z - 30.0f};
  VehicleSetPosition(scout_, &ahead, 0.0f);
  vwObject3DSetTranslate(t->modelNode, ahead.x, ahead.y, ahead.z);
  scout_->SnapToGround(1);
  vwObject3DSetTranslate(t->modelNode, t->position.x, t->position.y, t->position.z);
  t->targetPoint = Vec3{t->position.x + t->targetOffset.x, t->position.y + t->targetOffset.y,
                        t->position.z + t->targetOffset.z};
  Awake(scout_);
  t->aiDisabled = 1;
  t->common->health = 10000.0f;
  t->health = 10000.0f;
  int32 fired = 0, hurt = 0;
  for (int32 row = 1; row < VEHICLE_WEAPON_ROWS; ++row) {
    for (int32 side = 0; side < 2; ++side) {
      WeaponSlot* slot = Slot(row, side);
      // Mines lie where they fall, by the tank.
      if ((slot->flags & WEAPON_SLOT_AVAILABLE) == 0 || (slot->weapon->flags & QWEP_FLAG_MINE) != 0) continue;
      if (row == 1) {
        MakePrimary(Slot(2, 0));  // ready: the secondary fires only then
        VehicleSelectSecondaryWeapon(player_, s_->secondarySlot, slot);
      } else {
        MakePrimary(slot);
        if ((slot->weapon->flags & QWEP_FLAG_RELOAD) != 0) {
          slot->loaded = qWepTakeProjectile(slot->weapon, s_->modelNode);
        }
      }
      const float before = t->health;
      for (int32 i = 0; i < 45; ++i) {
        s_->aimPoint = t->targetPoint;
        s_->lockCount = 1;
        s_->lockTargets[0] = VehicleLockTarget{&t->targetPoint, &t->velocity};
        s_->lookPoint = t->targetPoint;
        if (i >= 15 && i < 20) (row == 1 ? s_->secondaryFireRequest : s_->fireRequest) = 1;
        Frame();
      }
      s_->fireRequest = 0;
      ++fired;
      // A first touch of heat or frost only moves the thermal state out of neutral.
      if (t->health < before || (slot->weapon->flags & (QWEP_FLAG_HEAT | QWEP_FLAG_FREEZE)) != 0) ++hurt;
    }
  }
  EXPECT_GE(fired, 9);
  EXPECT_EQ(hurt, fired);
  EXPECT_EQ(t->driveState, DRIVE_AI);
  // The last shot.
  t->health = 1.0f;
  MakePrimary(Slot(8, 0));
  for (int32 i = 0; i < 60 && t->driveState != DRIVE_DEAD; ++i) {
    s_->aimPoint = t->targetPoint;
    s_->lockCount = 1;
    s_->lockTargets[0] = VehicleLockTarget{&t->targetPoint, &t->velocity};
    s_->fireRequest = i == 5 ? 1 : 0;
    Frame();
  }
  EXPECT_EQ(t->driveState, DRIVE_DEAD);
  EXPECT_EQ(DestroyedVehicleCount(), 1);
  EXPECT_EQ(CMission::State().stats[MISSION_STAT_ENEMIES_DESTROYED], 1);
  ASSERT_NE(t->deathRun, nullptr);
}
