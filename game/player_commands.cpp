// player_commands: the player's one-shot commands.
#include "game/player_commands.h"

#include "game/cfg.h"
#include "game/cheat_codes.h"
#include "game/controls_states.h"
#include "game/force_feedback.h"
#include "game/hud.h"
#include "game/menu_states.h"
#include "game/node_ops.h"
#include "game/player_camera.h"
#include "game/saveload_state.h"
#include "game/vehicle.h"
#include "qInput/qinput.h"
#include "qUtil/qutil.h"

namespace {

// Kept as 0 or 1, since the same value goes to both HUD calls and to PlayerDebugReadoutShown.
// VehicleControlsInit leaves it alone, so the choice lasts from one mission to the next.
int32 g_debugReadout = 0;

// An id without a text becomes an empty string, so the HUD calls below are never handed a null
// pointer.
const char* Text(int32 id) {
  const char* t = qLocGetText(id);
  return t != nullptr ? t : "";
}

// The banner that tells why a quick save or load cannot be done.
void Refused(int32 text) { HudShowBanner(nullptr, "Message", Text(text), 2.0f); }

// The controls screen's look reset: the player's vehicle looks ahead again.
void ResetPlayerLook() {
  if (CVehicle* player = VehiclePlayer()) player->ResetCameraLook();
}

}  // namespace

void VehicleControlsInit() {
  for (int32 command : {30, 9, 32, 33}) qInCmdSetHandler(command, OnPlayerCommand);
  if (CfgGetHWCardFlag() == 0) qInCmdSetHandler(34, ToggleResolution);
  for (int32 command : {35, 42, 43, 44, 45}) qInCmdSetHandler(command, OnPlayerCommand);
  ForceFeedbackCreateSet();
  ControlsSetLookReset(ResetPlayerLook);
}

void OnPlayerCommand(int32 command) {
  const bool network = CfgGetNetwork() != 0;
  switch (command) {
    case 9:
      PlayerCamResetLook();
      break;
    case 30:
      PlayerCamSetMode(0);
      break;
    case 31:
      PlayerCamSetMode(2);
      break;
    case 32:
      HudToggle();
      break;
    case 33:
      HudToggleType();
      break;
    case 35:
      if (!network) PushCheatCodeState();
      // Outside the if, so the keyboard is flushed in a network game too, where the panel stays
      // shut.
      qInKbdFlush();
      break;
    case 36:
      g_debugReadout = g_debugReadout != 0 ? 0 : 1;
      HudShowDebugReadout(g_debugReadout);
      HudShowDebugLines(g_debugReadout);
      break;
    case 42:
      HudBeginChatEntry();
      break;
    case 43:
      // Any mode other than 0 counts as on and goes back to 0. The message is chosen by the old
      // mode: 589 goes with the switch to 0, 588 with the switch to 1.
      if (CfgGetThrottleMode() != 0) {
        HudPostMessage(Text(589), 5.0f);
        CfgSetThrottleMode(0);
      } else {
        HudPostMessage(Text(588), 5.0f);
        CfgSetThrottleMode(1);
      }
      break;
    case 44:
      // The network test comes first, so a network game gets its own refusal text and CanLoadGame
      // is not asked. The quick save below follows the same order.
      if (network) {
        Refused(134);
      } else if (CanLoadGame() != 0) {
        OpenLoadGameScreen(2);
      } else {
        Refused(135);
      }
      break;
    case 45:
      if (network) {
        Refused(133);
      } else if (CanSaveGame() != 0) {
        OpenSaveGameScreen(1);
      } else {
        Refused(130);
      }
      break;
    default:
      break;
  }
}

int32 PlayerDebugReadoutShown() { return g_debugReadout; }
