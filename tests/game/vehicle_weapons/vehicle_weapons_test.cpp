// The vehicle weapon slots on demo mission 1: the set-up from the type's list (by first mission,
// by the arena lists, names that fill no slot), selection and the switching animation, firing
// and ammunition, the gun's aim, the muzzle cycle and kickback, the target sensor and the
// "Mines" records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/cfg.h"
#include "game/mission.h"
#include "game/vehicle_weapons.h"
#include "platform/bytes/bytes.h"
#include "qClass/qclass.h"
#include "save/qsave.h"
#include "tests/game/vehicle_weapons/weapons_m1.h"

namespace {

using ktest::WeaponsOnM1;

// Drives the player's tank through selection, firing, aiming and target search, and checks the
// state these leave behind. Each test starts from a freshly loaded mission in the fixture, so it
// may overwrite ammunition, flags and list names on its own copy. The usual path is to install a
// slot with MakePrimary, set a request or aim field in the shared vehicle state, run one update
// with Step or call a single method, then read back slots, states and the last posted text. The
// sight hook and the mission number are global, outside the vehicle.
uint32 Available(const WeaponSlot* slot) { return slot->flags & WEAPON_SLOT_AVAILABLE; }
// A null node counts as hidden, so a result of 0 alone does not show that the launcher exists;
// where that matters, the node is checked for null first.
int32 Shown(const vwNode* node) { return node != nullptr && (node->flags & vwNF_ACTIVE) != 0 ? 1 : 0; }

TEST_F(WeaponsOnM1, SetUpFollowsTheFirstMissionAndPicksPrimaryAndSecondary) {
  // The list starts with wep_2.0 (the primary) and wep_1.0 (the secondary).
  ASSERT_NE(s_->primarySlot, nullptr);
  EXPECT_EQ(s_->primarySlot, Slot(2, 0));
  EXPECT_EQ(s_->secondarySlot, Slot(1, 0));
  // The select code carries the row in hundreds: row 2 on the left gives 200, row 1 on the left
  // gives 100.
  EXPECT_EQ(s_->primarySelectCode, 200);
  EXPECT_EQ(s_->secondarySelectCode, 100);
  struct Case {
    int32 row, side;
    bool available;
    float ammo;
  } cases[] = {{2, 0, true, 30.0f}, {1, 1, true, 24.0f}, {0, 1, false, 0.0f}, {4, 1, false, 0.0f},
               {6, 1, true, 30.0f}, {9, 0, false, 0.0f}, {8, 1, true, 6.0f}};
  for (const Case& c : cases) {
    const WeaponSlot* slot = Slot(c.row, c.side);
    // A slot can hold its weapon and still be unavailable: (0, 1) has a weapon here, but the flag
    // is clear and the ammunition is 0. Code that tests only the weapon pointer would take such a
    // slot for usable.
    EXPECT_NE(slot->weapon, nullptr) << c.row << "." << c.side;
    EXPECT_EQ(Available(slot) != 0, c.available) << c.row << "." << c.side;
    EXPECT_EQ(slot->ammo, c.ammo) << c.row << "." << c.side;
  }
  EXPECT_NE(Slot(1, 1)->flags & WEAPON_SLOT_TWIN, 0u);
  EXPECT_NE(Slot(2, 0)->flags & WEAPON_SLOT_KICKBACK, 0u);
  EXPECT_EQ(Slot(7, 1)->launchMode, 2);
  EXPECT_FLOAT_EQ(Slot(8, 0)->aiMaxRange, 350.0f);
  // The launchers: the twin pods under the gun with their belts, the others by their names.
  EXPECT_NE(Slot(1, 1)->launcher, nullptr);
  EXPECT_NE(Slot(1, 1)->launcherRight, nullptr);
  EXPECT_NE(Slot(1, 1)->scrollLeft, nullptr);
  ASSERT_NE(Slot(3, 0)->launcher, nullptr);
  EXPECT_EQ(Shown(Slot(3, 0)->launcher), 0);
  // Beams: eight segments for the player, one for others, eight for "net" vehicles.
  ASSERT_NE(Slot(6, 1)->beam, nullptr);
  EXPECT_EQ(Slot(6, 1)->beam->segmentCount, 8);
  CVehicleState* scout = scout_->state;
  // Copying the list structure makes both vehicle types point at the same entries through head.
  // The scout's own list is therefore kept and put back before the mission is unloaded.
  VehicleTypeWeaponList keep = scout->common->weapons;
  scout->common->weapons = s_->common->weapons;
  scout_->SetupWeapons();
  EXPECT_EQ(Slot(6, 1, scout_)->beam->segmentCount, 1);
  // The segment count is settled during set-up from the model node's description, so renaming the
  // node has no effect on the beam until SetupWeapons runs again.
  vwNodeSetDescription(scout->modelNode, "scout_net");
  scout_->SetupWeapons();
  EXPECT_EQ(Slot(6, 1, scout_)->beam->segmentCount, 8);
  scout->common->weapons = keep;
}

TEST_F(WeaponsOnM1, ArenaListsAndNamesThatFillNoSlot) {
  // The fixture closes the archives after choosing the mission, so this one is opened again before
  // the configuration table is asked for.
  ASSERT_EQ(qRdrOpenArchive("qbd\\qrdr.qbd", 1), 1);
  ASSERT_TRUE(CfgTable());
  CfgSetNetwork(1);
  // Only the number in the mission state changes; the scene of mission 1 stays loaded.
  // SetupWeapons has to be called again for the new number to count.
  CMission::State().missionNumber = 7;
  player_->SetupWeapons();
  for (int32 row = 0; row < VEHICLE_WEAPON_ROWS; ++row) {
    for (int32 side = 0; side < 2; ++side) {
      const bool listed = (row == 0 && side == 0) || row == 1 || (row == 2 && side == 0);
      EXPECT_EQ(Available(Slot(row, side)) != 0, listed) << "mission 7, " << row << "." << side;
    }
  }
  EXPECT_EQ(s_->primarySlot, Slot(2, 0));
  // Both sides of row 1 are available here, yet the secondary is the right one, while mission 1
  // gave the left. The choice is thus not simply the left side first.
  EXPECT_EQ(s_->secondarySlot, Slot(1, 1));
  CMission::State().missionNumber = 11;
  player_->SetupWeapons();
  EXPECT_EQ(s_->primarySlot, Slot(8, 0));
  EXPECT_EQ(Available(Slot(2, 0)), 0u);
  CfgForget();

  // A name of the slot form without a weapon leaves the slot empty; other forms fill none.
  CMission::State().missionNumber = 1;
  // The first two entries are renamed in place, so the list keeps its length and order. They are
  // the ones that supplied the primary and the secondary in mission 1.
  VehicleTypeWeapon* first = s_->common->weapons.head;
  VehicleTypeWeapon* second = first->next;
  std::snprintf(first->weaponName, sizeof first->weaponName, "wep_2.0x");
  std::snprintf(second->weaponName, sizeof second->weaponName, "wep_1.7");
  player_->SetupWeapons();
  // The fixture's set-up had filled this slot, so a null weapon also shows that a repeated set-up
  // clears what the list no longer names.
  EXPECT_EQ(Slot(2, 0)->weapon, nullptr);
  EXPECT_EQ(Available(Slot(2, 0)), 0u);
  EXPECT_EQ(Slot(1, 0)->weapon, nullptr) << "no entry names row 1 left now";
  // Row 1 supplied the secondary before. With the two leading entries unusable, a row 1 slot
  // becomes the primary, so the row does not bar it from that role.
  EXPECT_EQ(s_->primarySlot, Slot(1, 1)) << "the first available entry is the primary";
}

TEST_F(WeaponsOnM1, RowKeysSidesAndRefusals) {
  MakePrimary(Slot(3, 0));
  player_->SelectWeaponRow(14 + 3);
  EXPECT_EQ(s_->primarySlot, Slot(3, 1)) << "the primary's own row gives its other side";
  // The first press has started a switch, and presses during a switch are ignored. Without this
  // line the second press would leave slot (3, 1) in place.
  s_->weaponState = WEAPON_READY;
  player_->SelectWeaponRow(14 + 3);
  EXPECT_EQ(s_->primarySlot, Slot(3, 0));
  EXPECT_EQ(s_->weaponState, static_cast<uint32>(WEAPON_LOWERING));
  // The primary slot changes at once to the new choice, while pendingWeapon holds the weapon being
  // left, here (3, 1), and not the one to come.
  EXPECT_EQ(s_->pendingWeapon, Slot(3, 1));
  // Nothing changes while switching.
  player_->SelectWeaponRow(14 + 2);
  EXPECT_EQ(s_->primarySlot, Slot(3, 0));

  struct Case {
    const char* what;
    int32 row, side, mode, text;
  } cases[] = {{"catches fire, in sub mode", 3, 1, VMODE_SUB, TEXT_WEAPON_KILLS_SUB},
               {"first mission 2", 4, 1, VMODE_TRACK, TEXT_WEAPON_NOT_AVAILABLE},
               {"no ammunition", 5, 0, VMODE_TRACK, TEXT_WEAPON_NO_AMMO}};
  for (const Case& c : cases) {
    MakePrimary(Slot(2, 0));
    SetMode(player_, c.mode);
    Slot(5, 0)->ammo = 0.0f;
    // A key for a row other than the primary's tries the side remembered in selectedSide, so this
    // picks which slot the press is refused for.
    s_->weaponRows[c.row].selectedSide = c.side;
    // Cleared for each case, so that a text left by the case before cannot satisfy the check.
    VehicleClearPostedText();
    player_->SelectWeaponRow(14 + c.row);
    EXPECT_EQ(s_->primarySlot, Slot(2, 0)) << c.what;
    const char* text = nullptr;
    EXPECT_EQ(VehicleLastPostedText(&text), c.text) << c.what;
    EXPECT_NE(std::string(text).find(Slot(c.row, c.side)->weapon->desc), std::string::npos) << text;
  }
  SetMode(player_, VMODE_TRACK);
  // Refused on another row: the next press tries that row's other side (not there before
  // mission 2 either, so the side flips back).
  EXPECT_EQ(s_->weaponRows[5].selectedSide, 1);
  player_->SelectWeaponRow(14 + 5);
  EXPECT_EQ(s_->primarySlot, Slot(2, 0));
  EXPECT_EQ(VehicleLastPostedText(nullptr), TEXT_WEAPON_NOT_AVAILABLE);
  EXPECT_EQ(s_->weaponRows[5].selectedSide, 0);
}

TEST_F(WeaponsOnM1, TheSecondaryCyclesThroughRowOne) {
  player_->CycleSecondary();
  EXPECT_EQ(s_->secondarySlot, Slot(1, 1));
  EXPECT_NE(Shown(Slot(1, 1)->launcher), 0);
  // Selecting the twin pods also ties kickback entry 1 to their right launcher. Entry 2 is the one
  // that firing the primary kicks.
  EXPECT_EQ(s_->kickback[1].node, Slot(1, 1)->launcherRight);
  player_->CycleSecondary();
  EXPECT_EQ(s_->secondarySlot, Slot(1, 0));
  EXPECT_EQ(Shown(Slot(1, 1)->launcher), 0);
  Slot(1, 1)->ammo = 0.0f;
  player_->CycleSecondary();
  EXPECT_EQ(s_->secondarySlot, Slot(1, 0));
  EXPECT_EQ(VehicleLastPostedText(nullptr), TEXT_WEAPON_NO_AMMO);
  // The ammunition is still 0 from the step above, so the different text that follows shows that
  // availability is tested before ammunition.
  Slot(1, 1)->flags &= ~WEAPON_SLOT_AVAILABLE;
  player_->CycleSecondary();
  EXPECT_EQ(VehicleLastPostedText(nullptr), TEXT_WEAPON_NOT_AVAILABLE);
}

TEST_F(WeaponsOnM1, NextWeaponTakesTheOtherSideThenLowerRowsThenHigher) {
  // Row 6: the left beam is not available in mission 1; the right one is.
  struct Case {
    const char* what;
    int32 fromRow, fromSide;
    std::vector<std::pair<int32, int32>> emptied;
    int32 mode, row, side;
  } cases[] = {
      {"other side", 8, 0, {}, VMODE_TRACK, 8, 1},
      {"next lower row", 7, 1, {}, VMODE_TRACK, 6, 1},
      {"lower rows down to 2", 6, 1, {{5, 0}, {4, 0}, {3, 0}, {3, 1}}, VMODE_TRACK, 2, 0},
      {"then upward", 3, 0, {{3, 1}, {2, 0}, {2, 1}, {4, 0}}, VMODE_TRACK, 5, 0},
      {"sub mode skips fire and beams", 7, 1, {{5, 0}, {4, 0}}, VMODE_SUB, 3, 0},
  };
  for (const Case& c : cases) {
    // Set-up refills the slots emptied by the previous case. The third case empties (5, 0), and
    // the fourth needs it usable again as its answer.
    player_->SetupWeapons();
    for (auto [row, side] : c.emptied) Slot(row, side)->ammo = 0.0f;
    SetMode(player_, c.mode);
    MakePrimary(Slot(c.fromRow, c.fromSide));
    // In the last case the search leaves row 7, passes the beam at (6, 1), which sub mode forbids,
    // then the emptied rows 5 and 4, and stops at (3, 0), since (3, 1) is a fire weapon. Rows 0
    // and 1 are not offered: going down ends at row 2, and the search then turns upward from the
    // starting row.
    player_->SelectNextWeapon();
    EXPECT_EQ(s_->primarySlot, Slot(c.row, c.side)) << c.what;
  }
}

TEST_F(WeaponsOnM1, SwitchingRunsThroughItsStatesOnTime) {
  MakePrimary(Slot(3, 0));
  const Vec3 rest = Slot(3, 0)->restPosition;
  s_->weaponState = WEAPON_RELOAD_WAIT;
  // The outgoing weapon and the primary are the same slot, so one launcher is lowered and raised
  // again, and its node can be checked at both ends.
  s_->pendingWeapon = Slot(3, 0);
  s_->switchTimer = 0.0f;
  // Steps of 0.04 s that each state lasts before the next.
  struct Phase {
    uint32 state;
    int32 steps;
  } phases[] = {{WEAPON_RELOAD_WAIT, 8}, {WEAPON_LOWERING, 7}, {WEAPON_CLOSING_DOORS, 7},
                {WEAPON_EXCHANGING, 1},  {WEAPON_OPENING_DOORS, 7}, {WEAPON_RAISING, 7}};
  for (const Phase& p : phases) {
    for (int32 i = 0; i < p.steps; ++i) {
      // The state is checked before each step, which brackets its length: the reload wait still
      // holds after 7 steps (0.28 s) and is over after 8 (0.32 s). The states of 7 steps end
      // between 0.24 s and 0.28 s after they begin.
      ASSERT_EQ(s_->weaponState, p.state) << "step " << i;
      Step(0.04f);
    }
    if (p.state == WEAPON_LOWERING) {
      float x, y, z, sx, sy, sz;
      vwObject3DGetTranslate(Slot(3, 0)->launcher, &x, &y, &z);
      vwObject3DGetScale(Slot(3, 0)->launcher, &sx, &sy, &sz);
      // The lowered pose has to be met to float precision, so the state must finish on its exact
      // end values and not on whatever fraction the 0.04 s steps happened to reach.
      EXPECT_FLOAT_EQ(y, rest.y - 0.4f);
      EXPECT_FLOAT_EQ(sy, 0.6f);
    }
    if (p.state == WEAPON_CLOSING_DOORS) {
      float sx, sy, sz;
      // An x scale of exactly 1 is the closed door; DisarmWeapons brings the door back to the same
      // value.
      vwObject3DGetScale(s_->doorLeftNode, &sx, &sy, &sz);
      EXPECT_EQ(sx, 1.0f);
    }
  }
  EXPECT_EQ(s_->weaponState, static_cast<uint32>(WEAPON_READY));
  float x, y, z;
  vwObject3DGetTranslate(Slot(3, 0)->launcher, &x, &y, &z);
  EXPECT_FLOAT_EQ(y, rest.y);
  EXPECT_NE(Shown(Slot(3, 0)->launcher), 0);
}

TEST_F(WeaponsOnM1, FiringCountsAmmunitionAndReloads) {
  WeaponSlot* mortar = Slot(2, 0);
  MakePrimary(mortar);
  player_->AimGun();
  s_->aimPoint = Vec3{s_->position.x, s_->position.y, s_->position.z - 60.0f};
  const int32 shots = CMission::State().stats[MISSION_STAT_SHOTS_FIRED];
  s_->fireRequest = 1;
  Step(1.0f / 60.0f);
  EXPECT_EQ(mortar->ammo, 29.0f);
  // The update consumes the request, so each further shot has to set it again.
  EXPECT_EQ(s_->fireRequest, 0);
  EXPECT_EQ(CMission::State().stats[MISSION_STAT_SHOTS_FIRED], shots + 1);
  EXPECT_NE(qWepFirstLive(mortar->weapon), nullptr);
  // The launch sets the kick to 1.5 and the same update already decays it by one frame: 1.5 *
  // exp(-8.09 / 60) is about 1.31.
  EXPECT_NEAR(s_->kickback[2].value, 1.5f * std::exp(-8.09f / 60.0f), 0.05f) << "kicked, then one decay";

  // Unlimited ammunition never drops; an empty slot only warns.
  mortar->ammo = kSlotUnlimitedAmmo;
  s_->fireRequest = 1;
  Step(1.0f / 60.0f);
  EXPECT_EQ(mortar->ammo, kSlotUnlimitedAmmo);

  // A refused launch (the pool is empty) keeps the ammunition and the state.
  std::vector<Projectile*> taken;
  // Taking projectiles until none is left empties the pool. The bound of 5000 ends the test if the
  // pool never runs dry.
  while (Projectile* p = qWepTakeProjectile(mortar->weapon, nullptr)) {
    taken.push_back(p);
    ASSERT_LT(taken.size(), 5000u);
  }
  mortar->ammo = 5.0f;
  s_->fireRequest = 1;
  Step(1.0f / 60.0f);
  EXPECT_EQ(mortar->ammo, 5.0f);
  EXPECT_EQ(s_->weaponState, static_cast<uint32>(WEAPON_READY));
  for (Projectile* p : taken) qWepRemoveProjectile(mortar->weapon, p);

  // A loaded (RELOAD) weapon reloads after a launch, but not from its last round.
  WeaponSlot* hound = Slot(8, 0);
  hound->weapon->flags |= QWEP_FLAG_RELOAD;
  for (float ammo : {3.0f, 1.0f}) {
    MakePrimary(hound);
    hound->ammo = ammo;
    // MakePrimary skips the switching states, so the round that the launcher would hold is taken
    // from the pool by hand.
    hound->loaded = qWepTakeProjectile(hound->weapon, s_->modelNode);
    ASSERT_NE(hound->loaded, nullptr);
    s_->fireRequest = 1;
    // FireWeapon is called directly, so the state seen below is the one the launch itself leaves,
    // before a weapon update can advance it. With 3 rounds, 2 remain and the reload wait begins;
    // with 1, none remains and the state stays ready.
    player_->FireWeapon();
    EXPECT_EQ(hound->loaded, nullptr);
    EXPECT_EQ(hound->ammo, ammo - 1.0f);
    EXPECT_EQ(s_->weaponState, ammo > 1.0f ? static_cast<uint32>(WEAPON_RELOAD_WAIT) : static_cast<uint32>(WEAPON_READY))
        << ammo;
  }
  // The flag sits in the weapon definition and not in the slot, so it is taken off again after
  // use.
  hound->weapon->flags &= ~QWEP_FLAG_RELOAD;
}

TEST_F(WeaponsOnM1, ATetherRoundFliesGuidedAndTheViewToggles) {
  WeaponSlot* tether = Slot(8, 1);
  MakePrimary(tether);
  tether->loaded = qWepTakeProjectile(tether->weapon, s_->modelNode);
  ASSERT_NE(tether->loaded, nullptr);
  s_->fireRequest = 1;
  Step(1.0f / 60.0f);
  EXPECT_EQ(s_->weaponState, static_cast<uint32>(WEAPON_GUIDED_VIEW)) << "the player's launch asks for the view";
  // Unlike the hound's round, whose launch empties loaded at once, the tether's round stays in
  // loaded while it flies. A filled loaded therefore does not mean that the round is still in the
  // launcher.
  EXPECT_NE(tether->loaded, nullptr);
  s_->guidedViewRequest = 1;
  Step(1.0f / 60.0f);
  EXPECT_EQ(s_->weaponState, static_cast<uint32>(WEAPON_GUIDED));
  // It ends (its owner goes): back to the pool, and the launcher reloads.
  qWepDetonate(tether->weapon, nullptr, nullptr);
  Step(1.0f / 60.0f);
  EXPECT_EQ(tether->loaded, nullptr);
  // The end of the guided flight goes straight to lowering, without the reload wait that follows
  // the hound's launch.
  EXPECT_EQ(s_->weaponState, static_cast<uint32>(WEAPON_LOWERING));
}

TEST_F(WeaponsOnM1, ABeamUnderWaterTurnsOnItsVehicleAndAnEmptyBeamGivesWay) {
  WeaponSlot* glare = Slot(6, 1);
  MakePrimary(glare);
  SetMode(player_, VMODE_SUB);
  s_->fireRequest = 1;
  Step(1.0f / 60.0f);
  EXPECT_EQ(s_->selfDamagePending, 1);
  EXPECT_EQ(s_->beamRunning, 0);
  // The refused shot costs no ammunition. It only leaves a pending mark for the damage and does
  // not start the beam.
  EXPECT_EQ(glare->ammo, 30.0f);
  SetMode(player_, VMODE_TRACK);
  s_->selfDamagePending = 0;
  // On land it runs while the trigger is held and drains by time; dry, the next weapon follows.
  glare->ammo = 0.5f;
  s_->fireRequest = 1;
  Step(0.25f);
  EXPECT_EQ(s_->beamRunning, 1);
  // A beam's ammunition counts seconds: 0.5 less a step of 0.25 s leaves 0.25. The next step of
  // 0.5 s asks for more than is left, and the count stops at 0 instead of going negative.
  EXPECT_FLOAT_EQ(glare->ammo, 0.25f);
  // Holding the trigger means setting the request anew before every update.
  s_->fireRequest = 1;
  Step(0.5f);
  EXPECT_EQ(glare->ammo, 0.0f);
  EXPECT_EQ(s_->beamRunning, 0);
  EXPECT_EQ(s_->primarySlot, Slot(5, 0)) << "the next lower usable row";
}

TEST_F(WeaponsOnM1, MinesGoOffOnRequest) {
  WeaponDef* sleeper = Slot(5, 0)->weapon;
  const Vec3 at{s_->position.x + 20.0f, s_->position.y, s_->position.z};
  ASSERT_NE(qWepPlaceMine(sleeper, &at, s_->modelNode), nullptr);
  s_->weaponState = WEAPON_READY;
  // The primary is still the mortar, so the request sets off mines already laid without their slot
  // being selected.
  s_->mineDetonateRequest = 1;
  Step(1.0f / 60.0f);
  EXPECT_EQ(qWepFirstLive(sleeper), nullptr);
  EXPECT_EQ(VehicleLastPostedText(nullptr), TEXT_MINES_LEFT_SET_OFF);
  EXPECT_EQ(s_->mineDetonateRequest, 0);
}

TEST_F(WeaponsOnM1, TheGunLobsWithinRangeAndKeepsToItsPitchLimits) {
  MakePrimary(Slot(2, 0));  // gravity 15, range 150
  player_->AimGun();
  const Vec3 o = s_->launchOrigin;
  struct Case {
    int32 row, side;
    float distance, lift;  // -1: none
  } cases[] = {{2, 0, 100.0f, 0.24f * 100.0f / 150.0f}, {2, 0, 300.0f, -1.0f}, {4, 0, 40.0f, 0.24f}};
  // The expected lift is 0.24 times distance over range: 100 of 150 gives 0.16. At 300 the target
  // is out of reach, which ballisticLift reports as -1.
  for (const Case& c : cases) {
    MakePrimary(Slot(c.row, c.side));
    s_->aimPoint = Vec3{o.x, o.y, o.z - c.distance};
    player_->AimGun();
    if (c.lift < 0.0f) {
      EXPECT_EQ(s_->ballisticLift, -1.0f) << c.distance;
    } else {
      EXPECT_NEAR(s_->ballisticLift, c.lift, 0.02f) << c.distance;
    }
  }
  // Straight up: the gun stops at the mode's highest pitch.
  s_->aimPoint = Vec3{o.x, o.y + 500.0f, o.z - 1.0f};
  // The gun needs time to turn. With the fixture's step of 1/60 s, 240 calls stand for four
  // seconds, enough to come to rest at the limit.
  for (int32 i = 0; i < 240; ++i) player_->AimGun();
  EXPECT_NEAR(s_->gunDirection.y, player_->currentMode->modal->gunPitchHigh, 0.01f);
  EXPECT_NEAR(s_->aimDirection.y, s_->gunDirection.y, 0.05f) << "a level tank";
}

TEST_F(WeaponsOnM1, AnAimBehindTheCameraOrOnTheVehicleKeepsTheLastDirection) {
  VehicleSetCamera(player_);
  s_->camMode = 3;
  s_->camPosition = Vec3{s_->position.x, s_->position.y + 4.0f, s_->position.z + 9.0f};
  s_->camViewDir = Vec3{0.0f, 0.0f, -1.0f};
  s_->aimPoint = Vec3{s_->position.x + 30.0f, s_->position.y, s_->position.z - 60.0f};
  // One second of aiming at a point ahead settles the gun, so the direction kept below is steady
  // and not one caught in mid-turn.
  for (int32 i = 0; i < 60; ++i) player_->AimGun();
  EXPECT_EQ(s_->aimOverride, 0);
  const Vec3 last = s_->aimDirection;
  // The camera sits 9 behind the tank and looks north, so a point 30 behind the tank is 21 behind
  // the camera. The second point is only about 1.4 from the vehicle's position.
  for (const Vec3& aim : {Vec3{s_->position.x, s_->position.y, s_->position.z + 30.0f},
                          Vec3{s_->position.x + 1.0f, s_->position.y + 1.0f, s_->position.z}}) {
    s_->aimPoint = aim;
    player_->AimGun();
    // The override flag tells that the aim point was rejected; the horizontal direction then has
    // to stay as it was.
    EXPECT_EQ(s_->aimOverride, 1);
    EXPECT_NEAR(s_->aimDirection.x, last.x, 1e-3f);
    EXPECT_NEAR(s_->aimDirection.z, last.z, 1e-3f);
  }
}

TEST_F(WeaponsOnM1, MuzzlesAlternateAndKickbackDecays) {
  WeaponSlot* kestrel = Slot(7, 1);  // launch mode 2
  MakePrimary(kestrel);
  EXPECT_EQ(s_->primarySide, 2);
  Vec3 a{}, b{}, c{};
  // The side is read and then advanced through the pointer: 2 gives the left muzzle and becomes 1,
  // 1 gives the right and becomes 2. Each call therefore uses up a turn, even when nothing is
  // fired.
  player_->ComputeMuzzle(kestrel, &s_->primarySide, &a);
  EXPECT_EQ(s_->primarySide, 1);
  player_->ComputeMuzzle(kestrel, &s_->primarySide, &b);
  EXPECT_EQ(s_->primarySide, 2);
  player_->ComputeMuzzle(kestrel, &s_->primarySide, &c);
  // Facing north (-z), left is -x.
  EXPECT_LT(a.x, b.x);
  EXPECT_NEAR(a.x, c.x, 1e-4f);
  // A separate side variable keeps these two calls from disturbing the vehicle's own muzzle cycle.
  int32 centre = 0;
  s_->kickback[2].value = 1.0f;
  Vec3 kicked{}, still{};
  player_->ComputeMuzzle(kestrel, &centre, &kicked);
  s_->kickback[2].value = 0.0f;
  player_->ComputeMuzzle(kestrel, &centre, &still);
  // The tank faces -z, so backwards is +z, and a kick of 1 moves the launch point by 1 in that
  // direction.
  EXPECT_NEAR(kicked.z - still.z, 1.0f, 1e-3f) << "the kick pushes the point back";
  s_->kickback[0].value = 0.02f;
  s_->kickback[1].value = 1.5f;
  // A step of 0.1 s multiplies each kick by exp(-0.809), about 0.445. So 0.02 falls to about 0.009
  // and is set to exactly 0, while 1.5 falls to about 0.67 and goes on decaying.
  Step(0.1f);
  EXPECT_EQ(s_->kickback[0].value, 0.0f) << "below 0.01";
  EXPECT_NEAR(s_->kickback[1].value, 1.5f * std::exp(-0.809f), 0.1f);
  player_->ResetKickback();
  EXPECT_EQ(s_->kickback[1].value, 0.0f);
}

TEST_F(WeaponsOnM1, DisarmAndTheSlotLookup) {
  MakePrimary(Slot(3, 0));
  // The tank is caught in the middle of a switch with a door partly open, so disarming has to end
  // the animation as well as hide the launcher.
  s_->weaponState = WEAPON_OPENING_DOORS;
  vwObject3DSetScale(s_->doorLeftNode, 0.3f, 1.0f, 1.0f);
  player_->DisarmWeapons();
  EXPECT_EQ(s_->weaponState, static_cast<uint32>(WEAPON_READY));
  EXPECT_EQ(Shown(Slot(3, 0)->launcher), 0);
  float sx, sy, sz;
  vwObject3DGetScale(s_->doorLeftNode, &sx, &sy, &sz);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(VehicleFindWeaponSlot(player_, Slot(7, 1)->weapon->id), Slot(7, 1));
  // The lookup gives back a real slot even though it does not match the id, so a non-null result
  // is no proof of a match.
  EXPECT_EQ(VehicleFindWeaponSlot(player_, Slot(1, 1)->weapon->id), Slot(1, 0)) << "row 1 is never looked up";
  // The answer depends on the weapon and the mode alone. Ammunition and availability are separate
  // checks.
  EXPECT_EQ(WeaponUsableInMode(Slot(3, 1)->weapon, VMODE_SUB), 0);
  EXPECT_EQ(WeaponUsableInMode(Slot(6, 1)->weapon, VMODE_SUB), 0);
  EXPECT_EQ(WeaponUsableInMode(Slot(6, 1)->weapon, VMODE_TRACK), 1);
}

// ---- Target sensor ----

struct SightLog {
  std::vector<const vwNode*> asked;
  bool answer = true;
};
// The hook is a plain function without a context argument, so the log has to be global; the test
// resets it before use.
SightLog g_sight;
int32 LoggedSight(vwNode* ignore, const Vec3*, int32) {
  g_sight.asked.push_back(ignore);
  return g_sight.answer ? 1 : 0;
}

TEST_F(WeaponsOnM1, TheSensorTakesNearCandidatesAndLooksAtOneAFrame) {
  g_sight = SightLog{};
  TargetSensorSetSightTest(LoggedSight);
  TargetSensorReset();
  // 105 stand-ins around the player (the last far beyond 650); the mission's own vehicles are
  // put out of the running (drive state 4), and so are its turrets.
  for (CVehicle* v = VehicleListHead(); v != nullptr; v = v->next) {
    if (v != player_) v->state->driveState = DRIVE_DEAD;
  }
  TargetSensorSetTurretProbe(nullptr);
  std::vector<CVehicle*> extra;
  std::vector<TargetEntry*> entries;
  std::vector<vwNode*> nodes;
  for (int32 i = 0; i < 105; ++i) {
    CVehicle* v = new CVehicle();
    v->state->driveState = i == 3 ? DRIVE_PLAYER : DRIVE_AI;
    // The offset places the last vehicle 804 away in x, while the others stay within about 103.
    const float far = i == 104 ? 700.0f : 0.0f;
    v->state->position = Vec3{s_->position.x + far + float(i), s_->position.y, s_->position.z - 10.0f};
    v->state->targetPoint = v->state->position;
    v->state->zones = vModZoneSet{0, {255, 255, 255}};
    nodes.push_back(vwObject3DNew());
    v->state->modelNode = nodes.back();
    extra.push_back(v);
    entries.push_back(TargetListAdd(TARGET_VEHICLE, v));
  }
  UpdateTargetSensor();
  // Of the 105, the one driven as a player and the distant one drop out, which leaves 103; the
  // list holds no more than SENSOR_CANDIDATES, so the rest are cut off.
  EXPECT_EQ(TargetSensorCandidateCount(), SENSOR_CANDIDATES) << "99 of the 103 that qualify";
  ASSERT_EQ(g_sight.asked.size(), 1u);
  EXPECT_EQ(g_sight.asked[0], nodes[0]);
  EXPECT_EQ(extra[0]->state->nodeFlags, 1u);
  UpdateTargetSensor();
  ASSERT_EQ(g_sight.asked.size(), 2u);
  EXPECT_EQ(g_sight.asked[1], nodes[1]);
  EXPECT_EQ(extra[1]->state->nodeFlags, 1u);
  // Not seen: the word goes to 0; a seen vehicle's alert runs out after 3 s.
  extra[0]->state->aiAlerted = 1;
  // The alert time is a moment on the simulation clock, and placing it 0.1 s in the past makes the
  // alert already expired.
  extra[0]->state->aiAlertTime = simNow - 0.1f;
  g_sight.answer = false;
  UpdateTargetSensor();
  EXPECT_EQ(extra[2]->state->nodeFlags, 0u);
  // This update looks at the third vehicle, yet the first one's alert is cleared, so expiry does
  // not wait for a vehicle's turn in the sight tests.
  EXPECT_EQ(extra[0]->state->aiAlerted, 0);
  // Without HUD markers in view nobody is alerted by the sensor.
  EXPECT_EQ(extra[1]->state->aiAlerted, 0);
  // The tether-guided primary locks onto the look point.
  MakePrimary(Slot(8, 1));
  UpdateTargetSensor();
  EXPECT_EQ(s_->lockCount, 1);
  // Addresses are compared: the lock points at the vehicle's look point itself, so it follows
  // later changes without being updated.
  EXPECT_EQ(s_->lockTargets[0].position, &s_->lookPoint);
  // The entries refer to the vehicles, so they leave the target list before the vehicles are
  // deleted.
  for (TargetEntry* e : entries) TargetListRemove(e);
  for (CVehicle* v : extra) {
    v->state->modelNode = nullptr;
    delete v;
  }
  // The hook outlives the test, so it is taken out again for the tests that follow.
  TargetSensorSetSightTest(nullptr);
}

// ---- "Mines" ----

TEST_F(WeaponsOnM1, MinesRoundTripThroughASavedGame) {
  WeaponDef* sleeper = Slot(5, 0)->weapon;
  WeaponDef* thorn = Slot(4, 0)->weapon;
  const Vec3 a{s_->position.x + 20.0f, s_->position.y, s_->position.z};
  const Vec3 b{s_->position.x - 20.0f, s_->position.y, s_->position.z - 5.0f};
  Projectile* pa = qWepPlaceMine(sleeper, &a, s_->modelNode);
  ASSERT_NE(pa, nullptr);
  // A scale other than 1 shows that the value comes from the saved game and not from a newly
  // placed mine.
  vwObject3DSetScale(pa->node, 2.0f, 2.0f, 2.0f);
  ASSERT_NE(qWepPlaceMine(thorn, &b, scout_->state->modelNode), nullptr);
  const std::string path = (std::filesystem::temp_directory_path() / "korvel_mines_test.sav").string();
  ASSERT_EQ(qSaveWrite(path.c_str()), 1);
  // Both weapons are emptied after the save, so the mines found after reading can only come from
  // the file.
  qWepRemoveAll(sleeper);
  qWepRemoveAll(thorn);
  const Vec3 stray{s_->position.x, s_->position.y, s_->position.z + 30.0f};
  // This mine is laid after the save and is absent from the file; reading has to remove it, not
  // merely add the saved ones.
  qWepPlaceMine(sleeper, &stray, nullptr);
  ASSERT_EQ(qSaveRead(path.c_str()), 1);
  std::filesystem::remove(path);
  Projectile* back = qWepFirstLive(sleeper);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(qWepNextLive(back), nullptr) << "the dummy chunk took the stray mine away";
  EXPECT_FLOAT_EQ(back->position.x, a.x);
  // The owner is compared as a node pointer. The mission stays loaded between save and read, so
  // the same node can be found again.
  EXPECT_EQ(back->owner, s_->modelNode);
  float sx, sy, sz;
  vwObject3DGetScale(back->node, &sx, &sy, &sz);
  EXPECT_EQ(sx, 2.0f);
  ASSERT_NE(qWepFirstLive(thorn), nullptr);
  EXPECT_EQ(qWepFirstLive(thorn)->owner, scout_->state->modelNode);
}

TEST_F(WeaponsOnM1, MineRecordsThatAreRefusedPlaceNothing) {
  WeaponDef* sleeper = Slot(5, 0)->weapon;
  u8 record[MINE_RECORD_SIZE];
  const Vec3 at{s_->position.x + 5.0f, s_->position.y, s_->position.z};
  const Vec3 one{1.0f, 1.0f, 1.0f};
  MineRecordEncode(record, 0, "wep_2.0", at, one, "tank_00");
  EXPECT_EQ(MineRecordApply(record, MINE_RECORD_SIZE), 0) << "not a mine the player lays";
  MineRecordEncode(record, 0, "wep_5.9", at, one, "tank_00");
  EXPECT_EQ(MineRecordApply(record, MINE_RECORD_SIZE), 0) << "no such weapon";
  MineRecordEncode(record, 0, "wep_5.0", at, one, "tank_00");
  EXPECT_EQ(MineRecordApply(record, MINE_RECORD_SIZE - 1), 0);
  // The weapon name takes bytes 4 to 35. Filled to the last byte it has no terminator, and the
  // record has to be refused instead of being read on into the next field.
  std::memset(record + 4, 'x', 32);  // a name that fills its field without an end
  EXPECT_EQ(MineRecordApply(record, MINE_RECORD_SIZE), 0);
  EXPECT_EQ(qWepFirstLive(sleeper), nullptr);
  // An owner nobody has: the mine lies there without one.
  MineRecordEncode(record, 0, "wep_5.0", at, one, "nobody_at_all");
  // The owner's name takes bytes 60 to 95. An unterminated one costs the mine only its owner,
  // whereas an unterminated weapon name refuses the whole record.
  std::memset(record + 60, 'y', 36);
  EXPECT_EQ(MineRecordApply(record, MINE_RECORD_SIZE), 1);
  ASSERT_NE(qWepFirstLive(sleeper), nullptr);
  EXPECT_EQ(qWepFirstLive(sleeper)->owner, nullptr);
}

}  // namespace
