// cheat_codes: the cheat-code panel and what the codes do.
#include "game/cheat_codes.h"

#include <cstring>
#include <memory>
#include <string>

#include "game/KorvelApp.h"
#include "game/cfg.h"
#include "game/hud.h"
#include "game/korvel_aids.h"
#include "game/menu_states.h"
#include "game/pickup.h"
#include "game/player_camera.h"
#include "game/player_commands.h"
#include "game/vehicle.h"
#include "game/vehicle_modes.h"
#include "game/vehicle_status.h"
#include "game/vehicle_types.h"
#include "gui/gui_input.h"
#include "qEffect/qeffect.h"
#include "qInput/qinput.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

namespace {

constexpr size_t kCompared = 128;  // characters of each text compared
constexpr uint32 kWeaponExchange = 16;  // the launcher-exchange step of a weapon switch

void ResetLook(CVehicle* v) { v->ResetCameraLook(); }

const CheatVehicleOps kModules = {PickupApply,    VehicleToTrack,           VehicleToAmphib, VehicleToSub,
                                  VehicleToHover, VehicleClearStatusEffects, ResetLook};
// Never null: CheatSetVehicleOps turns null into kModules, so the callers use it without a test.
const CheatVehicleOps* g_ops = &kModules;

std::string Upper(const char* text) {
  std::string out(text, strnlen(text, kCompared));
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool Holds(const char* text, int32 code) { return MatchCheatCode(text, qLocGetText(code)) != 0; }

// The player's vehicle back on its tracks (code 4097): a fire put out, and a dead vehicle alive
// again in the mode it died in, reached through track mode; its weapon comes back through the
// rest of a weapon switch.
void Revive(CVehicle* v) {
  CVehicleState& s = *v->state;
  if (s.burning != 0) {
    if (s.burnAnim != nullptr) qEffAnimStop(s.burnAnim);
    s.burnAnim = nullptr;
    s.burning = 0;
  }
  if (s.driveState == DRIVE_DEAD) {
    s.driveState = DRIVE_PLAYER;
    // Steering goes through its setting, but the camera mode is given straight to the player
    // camera and not to CfgSetCameraMode, which would also rewrite the stored option.
    CfgSetSteeringMode(PlayerDeathSteeringMode());
    PlayerCamSetMode(PlayerDeathCameraMode());
    g_ops->resetCameraLook(v);
    if (s.deathAnim != nullptr) qEffAnimReset(s.deathAnim, s.modelNode);
    g_ops->clearStatusEffects(v);
    // Read before toTrack changes the mode. A vehicle without a mode or modal gives -1, which
    // matches no case below, so it stays on its tracks.
    const int32 mode = v->currentMode != nullptr && v->currentMode->modal != nullptr ? v->currentMode->modal->modeId : -1;
    s.submerged = s.overWater = s.overLava = s.inLava = 0;
    g_ops->toTrack(v, 1);
    // Each change starts the cooldown: the next one must not be refused by it.
    s.modeChangeTime = qFrameClock.gameTime;
    switch (mode) {
      case VMODE_SUB:
        // VMODE_SUB is reached in two steps, toAmphib and then toSub, and the cooldown time is
        // written again between them for the same reason as above.
        g_ops->toAmphib(v, 0, 1);
        s.modeChangeTime = qFrameClock.gameTime;
        g_ops->toSub(v, 0);
        break;
      case VMODE_HOVER:
        g_ops->toHover(v, 0);
        break;
      case VMODE_AMPHIB:
        g_ops->toAmphib(v, 0, 0);
        break;
      default:
        break;
    }
  }
  s.weaponState = kWeaponExchange;
}

// Popping the state leads to its Exit, and that is where the typed code is applied.
void Close() { KorvelApp()->PopState(0); }

// The code field: Enter closes the panel as GO does.
class CCheatCodeField final : public CGuiEditField {
 public:
  void OnEnter() override { Close(); }
};

class CQCheatCodeState final : public CQMenuState {
 public:
  BOOL Enter() override;
  void Exit() override;
  void Pause(int32) override {}
  void Resume(int32) override {}

  int32 savedAsync = 0;
  qSndVoiceList* pausedVoices = nullptr;
  CCheatCodeField* field = nullptr;
};

CQCheatCodeState g_cheat;

BOOL CQCheatCodeState::Enter() {
  if (qVidHardware != 0 && qVidOps.draw.copyRenderToBack != nullptr) qVidOps.draw.copyRenderToBack(nullptr, nullptr);
  savedAsync = qVidSetAsyncPresent(0);
  qGuiSetRedrawBothBuffers(0);
  // Captured before the stop, so that Exit resumes just the voices that were playing when the
  // panel opened.
  pausedVoices = qSndCapturePlaying();
  qSndVoiceListStop(pausedVoices);
  qSndLoadSet("DIALOG");
  panel = std::make_unique<CMenuPanel>();
  CMenuPanel* p = panel.get();
  p->Build("CHEAT_CODE_DIALOG", [&](qRdrNode* root) {
    p->Button(root, "GO", Close);
    field = p->Bind<CCheatCodeField>(root, "CHEATCODE", [](CCheatCodeField* f) {
      f->SetMaxLength(CHEAT_CODE_CAPACITY);
      f->SetText("");
      f->SetVisible(1);
      f->SetFocus(1);
    });
  });
  panel->SetActive(1);
  return TRUE;
}

void CQCheatCodeState::Exit() {
  // The panel has no cancel: what was typed is applied once it has closed.
  const std::string typed = panel && field != nullptr ? field->GetText() : "";
  // The typed text is a string copy, so it outlives the field that goes away with the panel.
  DeletePanel();
  field = nullptr;
  qSndUnloadSet("DIALOG");
  if (pausedVoices != nullptr) qSndVoiceListResume(pausedVoices);
  qSndVoiceListFree(pausedVoices);
  pausedVoices = nullptr;
  qVidSetAsyncPresent(savedAsync);
  qGuiSetRedrawBothBuffers(savedAsync);
  HudRedrawFrame();
  ApplyCheatCode(typed.c_str());
}

// A static object whose constructor registers the state's name during static initialization; it
// stands after g_cheat so that g_cheat is built first.
struct Names {
  Names() { KorvelNameState(&g_cheat, "cheatcode"); }
} g_names;

}  // namespace

int32 PushCheatCodeState() {
  KorvelApp()->PushState(&g_cheat, 0);
  return 1;
}

int32 MatchCheatCode(const char* typed, const char* code) {
  // An empty code is refused because find reports an empty string as found in any text.
  if (typed == nullptr || code == nullptr || code[0] == '\0') return 0;
  // The code may stand anywhere in the typed text, in either case: "my turbo" holds "TURBO".
  return Upper(typed).find(Upper(code)) != std::string::npos ? 1 : 0;
}

int32 ApplyCheatCode(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  CVehicle* v = VehiclePlayer();
  if (v == nullptr || v->state == nullptr) return 0;
  // The first three codes return on a match, so of several typed together only the earliest tested
  // takes effect. The last two do not return and can both apply; they end in 0, so 0 does not mean
  // that no code matched.
  if (Holds(text, CHEAT_TEXT_WEAPONS)) return g_ops->pickupApply(901, 0, v);
  if (Holds(text, CHEAT_TEXT_REVIVE)) {
    Revive(v);
    return g_ops->pickupApply(902, 0, v);
  }
  if (Holds(text, CHEAT_TEXT_CANISTERS)) return g_ops->pickupApply(903, 0, v);
  if (Holds(text, CHEAT_TEXT_OVERHEAD)) qInCmdSetHandler(31, OnPlayerCommand);
  if (Holds(text, CHEAT_TEXT_DEBUG)) qInCmdSetHandler(36, OnPlayerCommand);
  return 0;
}

void ResetCanisterCheat() {
  CVehicle* v = VehiclePlayer();
  // Only a count equal to the unlimited mark goes to 0; a normal count is kept.
  if (v != nullptr && v->state != nullptr && v->state->canisters == CHEAT_UNLIMITED_CANISTERS) v->state->canisters = 0;
}

// Only the pointer is kept, so a caller's table must live as long as it is in use.
void CheatSetVehicleOps(const CheatVehicleOps* ops) { g_ops = ops != nullptr ? ops : &kModules; }
