// cheat_codes: the cheat-code panel of single-player play (command 35, Ctrl-X), a menu state
// over play (section CHEAT_CODE_DIALOG of "dialog.qrd") with one text field; when it closes (GO
// or Enter) the typed text is compared with five code texts of the message catalogue and the
// first code found in it acts on the player's vehicle: every weapon (4096), a revival with full
// repair (4097), unlimited nano-canisters (4098), or a handler for the overhead view (4101,
// command 31) and the debug readouts (4100, command 36). Text 4099 is no code.
// Owns: the panel from Enter to Exit, the voices of play it paused. Main thread only.
#pragma once

#include "qtypes.h"

class CQGameState;
struct CVehicle;

enum : int32 {
  CHEAT_TEXT_WEAPONS = 4096,
  CHEAT_TEXT_REVIVE = 4097,
  CHEAT_TEXT_CANISTERS = 4098,
  CHEAT_TEXT_DEBUG = 4100,
  CHEAT_TEXT_OVERHEAD = 4101,
  CHEAT_UNLIMITED_CANISTERS = 123456789,  // the canisters of the player with the code 4098
  CHEAT_CODE_CAPACITY = 80,               // bytes of the field: 79 characters
};

// Pushes the panel over play; 1.
int32 PushCheatCodeState();
// 1 when code occurs in typed, letter case aside (the first 128 characters of each); a null or
// empty code matches nothing.
int32 MatchCheatCode(const char* typed, const char* code);
// The first code the text holds acts on the player's vehicle (nothing without one, or for an
// empty text): the pickup's result for 4096 to 4098, else 0.
int32 ApplyCheatCode(const char* text);
// A new single-player game: the player's unlimited canisters (code 4098) go back to 0.
void ResetCanisterCheat();

// What the codes ask of the modules that own the player's vehicle: the pickups, the mode
// changes, the status effects and the look. The defaults are those modules' own functions;
// tests record the calls.
struct CheatVehicleOps {
  int32 (*pickupApply)(int32 type, int32 arg, CVehicle* vehicle);
  int32 (*toTrack)(CVehicle* vehicle, int32 forced);
  int32 (*toAmphib)(CVehicle* vehicle, int32 staySubmerged, int32 noAnimations);
  int32 (*toSub)(CVehicle* vehicle, int32 forced);
  int32 (*toHover)(CVehicle* vehicle, int32 forced);
  void (*clearStatusEffects)(CVehicle* vehicle);
  void (*resetCameraLook)(CVehicle* vehicle);
};
void CheatSetVehicleOps(const CheatVehicleOps* ops);  // null: the modules' own
