// vehicle_events: the animations' callback codes, the hand-over, the score credit, the hint
// sound and the debug readout.
#include "game/vehicle_events.h"

#include <cmath>
#include <cstdio>

#include "game/ai_net.h"
#include "game/cfg.h"
#include "game/game_modules.h"
#include "game/hud.h"
#include "game/mission.h"
#include "game/player_camera.h"
#include "game/player_load.h"
#include "game/turret.h"
#include "game/vehicle.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_damage.h"
#include "game/vehicle_types.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qSound/qsound.h"
#include "qWeapon/qweapon.h"

namespace {

// Turns the integer codes that animations send through their callback into actions on the player's
// vehicle, the camera, the HUD, the turrets, the pickups and the mission. VehicleEventsAttach
// installs the callback, and from then on the animations drive the switch in VehicleScriptEvent. A
// key wait begun there stays in g_keyWait until that animation ends, the wait is cleared from
// outside or the module is reset. The hint sound is likewise kept between calls, so
// VehicleEventsReset must run before a pointer into a closed sound module could be used again.
qEffAnim* g_keyWait = nullptr;
qSndSound* g_hint = nullptr;
// Set after the first lookup even when nothing was found, so a missing sound is not searched for
// on each call.
bool g_hintLooked = false;

enum : int32 {
  PICKUP_NUKE_WEAPON = 32,
  PICKUP_NANO_CANISTER = 36,
  PICKUP_MISSILE_WEAPON = 30,
  DAMAGE_SOURCE_SCRIPT = 0,
};

// Codes 11, 14 and 15 hold or release the player only when this is true; the turrets stop and
// resume in a network game too.
bool SinglePlayer() { return CfgGetNetwork() == 0; }

void HideHud() {
  HudHide();
  HudAimCursor(0, nullptr, 0.0f, 0.0f);
}

// A scripted sequence holds the player: controls off, HUD and timer stopped.
void HoldPlayer() {
  VehicleSetControlsEnabled(0);
  HideHud();
  HudTimerRun(0);
  HudRedrawFrame();
}

// The sequence lets go: controls on, the HUD as the settings have it, the primary weapon named,
// and in the first mission's first objective, before any shot, the hint to take a power-up.
void ReleasePlayer(CVehicle* player) {
  VehicleSetControlsEnabled(1);
  if (CfgGetHUDFlag() != 0) {
    HudSetType(CfgGetHUDType());
    HudShow();
  }
  // The aim cursor and the timer come back even when the settings keep the rest of the HUD hidden.
  HudAimCursor(1, nullptr, 0.0f, 0.0f);
  // Player, slot, weapon and description may each be null; the message is then left out and the
  // release goes on.
  const WeaponSlot* primary = player != nullptr ? player->state->primarySlot : nullptr;
  if (primary != nullptr && primary->weapon != nullptr && primary->weapon->desc != nullptr) {
    HudPostMessage(primary->weapon->desc, 5.0f);
  }
  HudTimerRun(1);
  HudRedrawFrame();
  const CMissionState& mission = CMission::State();
  if (CMission::GetMissionNumber() == 1 && mission.objectives.current == 0 &&
      mission.stats[MISSION_STAT_SHOTS_FIRED] == 0) {
    PowerupHintSound(1);
  }
}

void DamagePlayer(CVehicle* player, float damage) {
  if (player != nullptr) VehicleApplyDamage(player, damage, DAMAGE_SOURCE_SCRIPT);
}

const char* ModeName(int32 mode) {
  static const char* const kNames[] = {"BASIC", "FLY", "SUB", "TRACK", "HOVER", "AMPHIB"};
  return mode >= 0 && mode < 6 ? kNames[mode] : "UNKNOWN";
}

}  // namespace

void VehicleScriptEvent(qEffAnim* anim, void*, int32 code) {
  CVehicle* player = VehiclePlayer();
  const bool single = SinglePlayer();
  switch (code) {
    case 0:
      // Only the end of the waiting animation itself ends the wait; another animation ending
      // meanwhile leaves it in place.
      if (anim != nullptr && anim == g_keyWait) g_keyWait = nullptr;
      break;
    case 1:
      PlayerCamRequestReset();
      PlayerCamAttach();
      break;
    case 2:
      PlayerCamRelease();
      HideHud();
      HudHideMessageLines();
      break;
    case 10:
      PlayerTakeControl();
      HudShowMessageLines();
      break;
    case 11:
      if (single && player != nullptr) {
        player->state->driveState = DRIVE_HELD;
        player->UpdateEngineSound(0);
      }
      break;
    case 14:
      if (single) HoldPlayer();
      TurretsStop();
      break;
    case 15:
      if (single) ReleasePlayer(player);
      TurretsResume();
      break;
    case 16:
      if (player != nullptr) player->ClearControls();
      break;
    case 17:
      // Takes position and yaw only and leaves driveState alone, unlike code 10, which takes all
      // three angles and puts the player in control.
      if (player != nullptr) VehicleSyncToModel(player);
      break;
    case 20:
      g_keyWait = anim;
      break;
    case 25:
      // Code 25 empties the canisters before it deals the damage, while code 26 deals the same
      // damage and leaves them. The amount is one more than the health left: at health 40 it is
      // 41.
      if (player != nullptr) player->state->canisters = 0;
      HudSetCanisterCount(0);
      if (player != nullptr) DamagePlayer(player, player->state->health + 1.0f);
      break;
    case 26:
      if (player != nullptr) DamagePlayer(player, player->state->health + 1.0f);
      break;
    case 27:
      DamagePlayer(player, 10.0f);
      break;
    case 99:
      CMission::CompleteMission();
      break;
    case 911:
      SupplyDropStart();
      break;
    case 912:
      PickupAtNode(PICKUP_NUKE_WEAPON, 1.0f, "vwbus");
      break;
    case 913:
      PickupAtNode(PICKUP_NANO_CANISTER, 1.0f, "crbox");
      break;
    case 914:
      PickupAtNode(PICKUP_MISSILE_WEAPON, 1.0f, "drop");
      break;
    default:
      break;
  }
}

void VehicleEventsAttach() {
  // Null asks for the first flagged animation, and each one found is the key to the next, until
  // null ends the walk.
  for (qEffAnim* a = qEffAnimNextFlagged(nullptr); a != nullptr; a = qEffAnimNextFlagged(a)) {
    qEffAnimSetCallback(a, VehicleScriptEvent, nullptr);
  }
}

void PlayerTakeControl() {
  CVehicle* player = VehiclePlayer();
  if (player == nullptr || player->state == nullptr || player->state->modelNode == nullptr) return;
  CVehicleState& s = *player->state;
  // The order matters: the angles must be in place before the orientation is rebuilt, and
  // prevMatrix is copied last so that the previous pose equals the new one instead of the pose
  // from before the animation.
  vwObject3DGetTranslate(s.modelNode, &s.position.x, &s.position.y, &s.position.z);
  vwObject3DGetRotate(s.modelNode, &s.angles[0], &s.angles[1], &s.angles[2]);
  player->RebuildOrientation();
  s.driveState = DRIVE_PLAYER;
  s.prevMatrix = s.orientation;
}

void ScoreCredit(float value) {
  const int32 shots = CMission::State().stats[MISSION_STAT_SHOTS_FIRED];
  // The casts keep the division from being an integer one. With value 0.5 and 3 hits from 4 shots,
  // the accuracy is 0.75 and the credit 375 points.
  const float accuracy = shots != 0 ? static_cast<float>(qWepGetHitCount()) / static_cast<float>(shots) : 1.0f;
  const float points = std::trunc(value * accuracy * 1000.0f);
  // A credit beyond the score's range (a corrupt value) is not added.
  if (!(std::fabs(points) < 2.0e9f)) return;
  // The cast cannot overflow, because the test lets through only magnitudes below 2.0e9, under the
  // int32 maximum of 2147483647. Being a negated comparison, it turns away NaN as well.
  PlayerSetScore(PlayerScore() + static_cast<int32>(points));
}

void PowerupHintSound(int32 on) {
  if (!g_hintLooked) {
    g_hint = qSndFind("snd_powerup");
    g_hintLooked = true;
  }
  if (g_hint == nullptr) return;
  if (on != 0) {
    qSndPlay(g_hint, 1.0f);
  } else {
    qSndStop(g_hint);
  }
}

void VehicleDebugReadout(CVehicle* vehicle) {
  if (vehicle == nullptr || vehicle->state == nullptr) return;
  const CVehicleState& s = *vehicle->state;
  if (const WeaponSlot* p = s.primarySlot) HudSetWeaponAmmo(p->row, p->side, p->ammo);
  if (const WeaponSlot* q = s.secondarySlot) HudSetWeaponAmmo(q->row, q->side, q->ammo);
  HudSetScore(PlayerScore());

  // Without a current mode the id is -1, which ModeName's range check turns into "UNKNOWN".
  const int32 mode = vehicle->currentMode != nullptr && vehicle->currentMode->modal != nullptr
                         ? vehicle->currentMode->modal->modeId
                         : -1;
  const char* name = s.modelNode != nullptr ? s.modelNode->description : "";
  char line[256];
  switch (s.driveState) {
    case DRIVE_PLAYER_IDLE:
    case DRIVE_PLAYER:
      // Airborne wins over skidding, so a vehicle that is both shows only " - A".
      std::snprintf(line, sizeof line, "%s using %s dynamics%s", name, ModeName(mode),
                    s.airborne != 0 ? " - A" : s.skidding != 0 ? " - S" : "");
      break;
    case DRIVE_AI:
      std::snprintf(line, sizeof line, "%s is in mode %d and had goal node %d", name, int(s.aiMode),
                    s.aiNode != nullptr ? int(s.aiNode->index) : -1);
      break;
    case DRIVE_REMOTE:
      std::snprintf(line, sizeof line, "%s is remote", name);
      break;
    case DRIVE_DEAD:
      std::snprintf(line, sizeof line, "%s is DEAD!", name);
      break;
    case DRIVE_FALLING:
      std::snprintf(line, sizeof line, "%s is falling", name);
      break;
    case DRIVE_HELD:
      std::snprintf(line, sizeof line, "%s is held", name);
      break;
    default:
      // A drive state not listed gives an empty line, since the buffer would otherwise be passed
      // on uninitialised.
      line[0] = '\0';
      break;
  }
  HudSetDebugLine(2, 1, line);
  // Whole units and degrees, cut toward zero; a position beyond the int range reads 0.
  auto whole = [](float v) { return std::fabs(v) < 2.0e9f ? static_cast<int>(v) : 0; };
  // The factor turns radians into degrees, so a yaw of 1.0 reads 57. The helper is needed because
  // converting a float beyond the int range is undefined in C++; NaN also fails its test and reads
  // 0.
  std::snprintf(line, sizeof line, "POS %d %d %d YAW %d", whole(s.position.x), whole(s.position.y),
                whole(s.position.z), whole(s.angles[1] * 57.29577951308f));
  HudSetDebugLine(2, 2, line);
}

qEffAnim* ScriptedKeyWaitAnim() { return g_keyWait; }
void ScriptedClearKeyWait() { g_keyWait = nullptr; }

void VehicleEventsReset() {
  g_keyWait = nullptr;
  g_hint = nullptr;
  // Must be cleared together with the pointer; left true, it would make PowerupHintSound take the
  // null for a failed lookup and stay silent.
  g_hintLooked = false;
}
