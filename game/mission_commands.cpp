// mission_commands: the mission's player commands: 24 objective, 25 statistics, 26 weapon
// information, 27 tactical map, 28 and 29 the map's zoom steps. Commands 24, 25, 28 and 29 are
// installed only outside network games (mission.cpp).
#include "game/cfg.h"
#include "game/map.h"
#include "game/mission.h"
#include "game/mission_internal.h"
#include "game/net_settings.h"
#include "game/vehicle.h"
#include "game/vehicle_weapons.h"

const WeaponDef* MissionPlayerPrimaryWeapon() {
  const CVehicle* player = VehiclePlayer();
  const WeaponSlot* slot = player != nullptr && player->state != nullptr ? player->state->primarySlot : nullptr;
  return slot != nullptr ? slot->weapon : nullptr;
}

void MissionCommand(int32 command) {
  CMissionState& s = CMission::State();
  CMissionMap& map = CMission::Map();
  // Once the final mission's end has begun, the banners stay as they are.
  const bool frozen = s.objectives.frozen != 0;
  switch (command) {
    case 24:
      if (!frozen) CMission::ReviewObjective();
      break;
    case 25:
      if (!frozen) {
        CMission::PlayReviewSound();
        CMission::ShowStatistics(s.bannerMode != MISSION_BANNER_STATISTICS ? 1 : 0);
      }
      break;
    case 26:
      if (!frozen) {
        const bool shown = s.bannerMode == MISSION_BANNER_WEAPON || s.bannerMode == MISSION_BANNER_WEAPON_TIMED;
        CMission::PlayReviewSound();
        CMission::ShowWeaponInfo(shown ? 0 : 1, 0, MissionPlayerPrimaryWeapon());
      }
      break;
    case 27:
      if (CfgGetNetwork() == 0 || NetMapsAllowed() != 0) map.Show(map.shown != 0 ? 0 : 1);
      break;
    case 28:
      map.ZoomIn();
      break;
    case 29:
      map.ZoomOut();
      break;
    default:
      break;
  }
}
