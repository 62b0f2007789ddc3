// mission_flow: where the mission leads: a won mission to the next one's movie (the player's
// record carried) or, after the final one, to the campaign's end; a lost life to the in-game
// menu.
#include <cstring>

#include "game/KorvelApp.h"
#include "game/menu_states.h"
#include "game/mission.h"
#include "game/mission_internal.h"
#include "game/player_load.h"
#include "game/vehicle.h"

int32 CMission::CompleteMission() {
  CMissionState& s = State();
  if (s.finalMission != 0) {
    campaignComplete = 1;
    return 0;
  }
  // The player's record and its vehicle's canisters go on with the player.
  // Without a player vehicle the record stays empty (its size word 0) and applies nothing.
  std::memset(s.carriedPlayer, 0, sizeof s.carriedPlayer);
  PlayerRecordBuild(s.carriedPlayer);
  s.carryRecord = 1;
  const CVehicle* player = VehiclePlayer();
  s.carriedWord = player != nullptr ? player->state->canisters : 0;
  return GoToMission(s.missionNumber + 1);
}

int32 CMission::GoToMission(int32 mission) {
  CQKorvelApp* app = KorvelApp();
  if (app == nullptr) return 1;
  app->missionMovie.skip = 0;
  app->missionMovie.SetMission(mission);
  app->ChangeState(&app->missionMovie, 0);
  return 1;
}

void MissionPlayerDeathReview() {
  const CVehicle* player = VehiclePlayer();
  if (player != nullptr && player->state != nullptr && player->state->driveState == DRIVE_DEAD) PushMainMenuState(1);
}
