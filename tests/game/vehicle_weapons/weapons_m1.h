// Mission 1 of the build tree with its vehicles for the weapon and damage tests: the player's
// tank (its slots set up from the demo data), the scouts, silent vehicle sounds, and a step
// helper that runs one vehicle's weapon update at a given frame time.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "game/mission.h"
#include "game/player_load.h"
#include "game/vehicle.h"
#include "game/vehicle_sound.h"
#include "game/vehicle_types.h"
#include "game/vehicle_weapons.h"
#include "qReader/qreader.h"
#include "qWeapon/qweapon.h"
#include "tests/game/mission/mission_fixture.h"
#include "tests/support/support.h"
#include "tests/support/vehicle_scene.h"

namespace ktest {

class WeaponsOnM1 : public MissionEnvironment {
 protected:
  void SetUp() override {
    Start(BuildDir() / "bin", BuildDir() / "data");
    ASSERT_EQ(qRdrOpenArchive("qbd\\qrdr.qbd", 1), 1);
    CMission::SetMission(1, 1);
    qRdrCloseArchives(0);
    SetMissionDataPaths(1);
    VehicleSetSoundOps(SilentVehicleSounds());
    ASSERT_EQ(CMission::LoadScene(), 1);
    ASSERT_EQ(CMission::LoadContents(), 1);
    player_ = VehiclePlayer();
    ASSERT_NE(player_, nullptr);
    s_ = player_->state;
    scout_ = Named("scout_01");
    ASSERT_NE(scout_, nullptr);
    VehicleSimSetStep(1.0f / 60.0f, 10.0f);
    VehicleClearPostedText();
  }
  void TearDown() override {
    CMission::Unload();
    VehicleSetSoundOps(nullptr);
    MissionEnvironment::TearDown();
  }
  static CVehicle* Named(const char* name) {
    for (CVehicle* v = VehicleListHead(); v != nullptr; v = v->next) {
      if (v->state->modelNode != nullptr && std::strcmp(v->state->modelNode->description, name) == 0) return v;
    }
    return nullptr;
  }
  WeaponSlot* Slot(int32 row, int32 side, CVehicle* v = nullptr) {
    CVehicleState* s = (v != nullptr ? v : player_)->state;
    return side != 0 ? &s->weaponRows[row].right : &s->weaponRows[row].left;
  }
  // The slot made the ready primary at once (no switching animation).
  void MakePrimary(WeaponSlot* slot, CVehicle* v = nullptr) {
    CVehicle* on = v != nullptr ? v : player_;
    VehicleSelectPrimaryWeapon(on, nullptr, slot);
    on->state->weaponState = WEAPON_READY;
    on->state->pendingWeapon = nullptr;
  }
  // One weapon update of the vehicle at frame time dt.
  void Step(float dt, CVehicle* v = nullptr) {
    now_ += dt;
    VehicleSimSetStep(dt, now_);
    (v != nullptr ? v : player_)->UpdateWeapons();
  }
  void SetMode(CVehicle* v, int32 modeId) { v->currentMode->modal->modeId = modeId; }

  CVehicle* player_ = nullptr;
  CVehicleState* s_ = nullptr;
  CVehicle* scout_ = nullptr;
  float now_ = 10.0f;
};

}  // namespace ktest
