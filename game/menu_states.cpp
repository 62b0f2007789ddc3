// menu_states: the main menu, the quit confirmation and the new-game screen.
#include "game/menu_states.h"

#include "game/KorvelApp.h"
#include "game/cfg.h"
#include "game/cheat_codes.h"
#include "game/controls_states.h"
#include "game/credits.h"
#include "game/hud.h"
#include "game/korvel_aids.h"
#include "game/mission.h"
#include "game/options_state.h"
#include "game/saveload_state.h"
#include "gui/gui_input.h"
#include "platform/clock/clock.h"
#include "qFMV/qfmv.h"
#include "qInput/qinput.h"
#include "qReader/qreader.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

// Each screen is a static state object pushed on the application's state stack; Enter builds its
// panel from a dialog section, the base class runs its frames, and Exit deletes the panel. Button
// actions push further screens or pop back. Two values outlive a single screen: the pending video
// mode, which the main menu's Exit takes up, and menuQuitting, which must be set before the main
// menu is popped because its Exit reads it to decide whether play's sounds return.
int32 menuQuitting = 0;

namespace {

MenuPlayerState StandInPlayer() { return {CMission::IsLoaded(), 0, 0}; }
MenuPlayerProbe g_player = StandInPlayer;

// The mode the options chose (-1 none), the main menu's variant and the sounds it paused.
int32 g_pendingMode = -1;

void Present() { qVidPresent(nullptr, nullptr, 1, 1); }

bool HardwarePath() { return qVidHardware != 0; }

// The picture of play under a menu: on the 3D path it is copied to the back buffer first, and
// the in-game menus blur it.
void TakePlayPicture(bool blur) {
  if (HardwarePath() && qVidOps.draw.copyRenderToBack != nullptr) qVidOps.draw.copyRenderToBack(nullptr, nullptr);
  if (blur) CFmvBlurAction(4, 1).Run();
}

class CQMainMenuState final : public CQMenuState {
 public:
  BOOL Enter() override;
  void Exit() override;
  void Resume(int32 value) override {
    // A nonzero value leaves the menu undrawn. Start pops with 1 because it removes the main menu
    // straight afterwards.
    if (value == 0) CQMenuState::Resume(value);
  }
  void BuildPanel();

  int32 variant = 0;
  int32 savedAsync = 0;
  qSndVoiceList* pausedVoices = nullptr;
};

class CQConfirmQuitState final : public CQMenuState {
 public:
  BOOL Enter() override;
  void Exit() override {
    DeletePanel();
    plat::Sleep(1000);
  }
  void Pause(int32) override {}
  void Resume(int32) override {}
};

class CQNewGameState final : public CQMenuState {
 public:
  BOOL Enter() override;
  void Exit() override {
    DeletePanel();
    // The panel owned both widgets, so these pointers are dropped along with it.
    name = nullptr;
    intensity = nullptr;
  }
  void Pause(int32) override {}
  void Resume(int32) override {}
  void Start();
  CGuiEditField* name = nullptr;
  CGuiRadioGroup* intensity = nullptr;
};

CQMainMenuState g_mainMenu;
CQConfirmQuitState g_confirmQuit;
CQNewGameState g_newGame;

void Pop(int32 value) { KorvelApp()->PopState(value); }

// ---- The main menu ----

void CQMainMenuState::BuildPanel() {
  panel = std::make_unique<CMenuPanel>();
  const MenuPlayerState player = g_player();
  const char* section = "MAINMENU0";
  // A network game takes its section whatever the variant is; the destroyed vehicle matters only
  // in a single-player game over play.
  if (CfgGetNetwork() != 0) {
    section = "MAINMENU2";
  } else if (variant != 0) {
    section = player.destroyed != 0 ? "MAINMENU3" : "MAINMENU1";
  }
  CMenuPanel* p = panel.get();
  // Build runs this function before it returns, so capturing locals by reference is fine here. The
  // button actions run later, on a click, so they must capture by value, as QUIT does with app.
  p->Build(section, [&](qRdrNode* root) {
    CQKorvelApp* app = KorvelApp();
    p->Button(root, "NEWGAME", [] { PushNewGamePanelState(); });
    CMenuButton* load = p->Button(root, "LOADGAME", [this] { OpenLoadGameScreen(variant != 0 ? 1 : 0); });
    CMenuButton* save = p->Button(root, "SAVEGAME", [] { OpenSaveGameScreen(0); });
    p->Button(root, "OPTIONS", [] { PushOptionsState(); });
    p->Button(root, "CONTROLS", PushControlsState);
    p->Button(root, "CREDITS", [] { PushCreditsState(); });
    p->Button(root, "BACK", [] {
      Pop(0);
      HudRedrawFrame();
    });
    p->Button(root, "QUIT", [app] { app->PushState(&g_confirmQuit, 0); });
    // Button returns null for a name the section does not hold, so one list of buttons serves all
    // four sections.
    if (load != nullptr) {
      load->enabled = CanLoadGame();
      load->ApplyEnabled();
    }
    // Saving is checked only over single-player play; elsewhere the button keeps the state its
    // binding gave it.
    if (save != nullptr && variant != 0 && CfgGetNetwork() == 0) {
      save->enabled = CanSaveGame();
      save->ApplyEnabled();
    }
  });
}

BOOL CQMainMenuState::Enter() {
  const bool inGame = variant != 0;
  // The picture is taken, and blurred in game, before the panel is built, so the blur does not
  // touch the buttons.
  TakePlayPicture(inGame);
  savedAsync = qVidSetAsyncPresent(0);
  qGuiSetRedrawBothBuffers(0);
  // The playing voices are captured before they are stopped and before the DIALOG set is loaded,
  // so the list holds sounds of play and none of the menu's.
  pausedVoices = qSndCapturePlaying();
  qSndVoiceListStop(pausedVoices);
  qSndLoadSet("DIALOG");
  BuildPanel();
  panel->SetActive(1);
  if (CfgGetCDAudio() != 0) qSndCdPlayTrack(2, 5);
  menuQuitting = 0;
  return TRUE;
}

void CQMainMenuState::Exit() {
  DeletePanel();
  // Over play, a mode change is made under layout 1; the player's layout comes back after it.
  const int32 hudType = HudSetType(0);
  if (variant != 0) HudSetType(HUD_TYPEI);
  const int32 mode = g_pendingMode;
  // The choice is cleared as it is taken, so it is applied once and a later visit to the menu does
  // not switch again.
  g_pendingMode = -1;
  if (mode >= QVID_320x200x16 && mode <= QVID_1024x768x16) {
    if (mode != CfgGetVMode() && qVidSwitchMode(mode) == 0) {
      CfgSetVMode(mode);
      GameAfterModeSet();
      // Modes from 640x400 up turn on asynchronous presenting and the redraw of both buffers; the
      // two settings go together.
      const int32 both = mode >= QVID_640x400x16 ? 1 : 0;
      qVidSetAsyncPresent(both);
      qGuiSetRedrawBothBuffers(both);
    }
  } else {
    // With no mode chosen, -1 fails the range test and the setting Enter saved is put back for
    // both.
    qVidSetAsyncPresent(savedAsync);
    qGuiSetRedrawBothBuffers(savedAsync);
  }
  if (variant != 0) {
    HudSetType(hudType);
    HudRedrawFrame();
  }
  // Keys pressed in the menu are thrown away so that they do not act in the game.
  qInKbdFlush();
  // When quitting, the voices stay stopped and the list is kept; MainMenuDropPausedSounds can free
  // it without resuming.
  if (menuQuitting == 0) {
    plat::Sleep(1000);
    qSndUnloadSet("DIALOG");
    qSndVoiceListResume(pausedVoices);
    qSndVoiceListFree(pausedVoices);
    // Cleared so that MainMenuDropPausedSounds cannot free the same list again.
    pausedVoices = nullptr;
  }
  if (CfgGetCDAudio() != 0) qSndCdStop();
}

// ---- The quit confirmation ----

BOOL CQConfirmQuitState::Enter() {
  panel = std::make_unique<CMenuPanel>();
  CMenuPanel* p = panel.get();
  p->Build("CONFIRM_QUIT", [&](qRdrNode* root) {
    p->Button(root, "OK_TO_QUIT", [] {
      CQKorvelApp* app = KorvelApp();
      // The flag goes up before the pops: the first removes this confirmation and the second the
      // main menu, whose Exit reads it.
      menuQuitting = 1;
      Pop(0);
      Pop(0);
      app->quitting = 1;
      app->ChangeState(&app->quit, 0);
    });
    p->Button(root, "CANCEL_QUIT", [] { Pop(0); });
  });
  panel->SetActive(1);
  return TRUE;
}

// ---- The new-game screen ----

BOOL CQNewGameState::Enter() {
  panel = std::make_unique<CMenuPanel>();
  CMenuPanel* p = panel.get();
  p->Build("NEWGAMEPANEL", [&](qRdrNode* root) {
    p->Button(root, "BACK", [] { Pop(0); });
    p->Button(root, "START", [this] { Start(); });
    name = p->Bind<CGuiEditField>(root, "NAME");
    intensity = p->Bind<CGuiRadioGroup>(root, "INTENSITY");
  });
  if (intensity != nullptr) intensity->Select(CfgGetGameIntensity());
  if (name != nullptr) {
    // The length limit is set before the text so that it is in force when the stored name goes in.
    name->SetMaxLength(CFG_PLAYER_NAME_SIZE);
    name->SetText(CfgGetPlayerName());
    name->SetFocus(1);
  }
  panel->SetActive(1);
  return TRUE;
}

void CQNewGameState::Start() {
  CQKorvelApp* app = KorvelApp();
  ResetCanisterCheat();
  // The entries are read before the pops, because Exit deletes the panel and clears both pointers.
  if (name != nullptr) CfgSetPlayerName(name->GetText());
  if (intensity != nullptr) CfgSetGameIntensity(intensity->selectedOption);
  app->missionMovie.SetMission(1);
  // The first pop removes this screen and the second the main menu, leaving the movie state to
  // take over from what lay below.
  Pop(1);
  Pop(1);
  app->ChangeState(&app->missionMovie, 0);
}

// The constructor registers the names during static initialisation. g_names must stay below the
// three states, since objects in one source file are constructed in order of definition.
struct Names {
  Names() {
    KorvelNameState(&g_mainMenu, "mainmenu");
    KorvelNameState(&g_confirmQuit, "quitconfirm");
    KorvelNameState(&g_newGame, "newgame");
  }
} g_names;

}  // namespace

// ---- Shared parts ----

void CMenuButton::OnClick() {
  CGuiButton::OnClick();
  // Calling an empty std::function throws, so a button without an action does just the default
  // click.
  if (action) action();
}

CMenuPanel::~CMenuPanel() {
  // The panel's own widgets leave its list before the list goes.
  owned_.clear();
}

bool CMenuPanel::Build(const char* section, const std::function<void(qRdrNode* root)>& bind) {
  qRdrNode* root = LoadDefinition("dialog.qrd", section, 0);
  // Binding must finish before the definition is freed, since the widgets read their settings from
  // root. Nothing may keep a pointer into it.
  bind(root);
  FreeDefinition(root);
  return root != nullptr;
}

CMenuButton* CMenuPanel::Button(qRdrNode* root, const char* name, std::function<void()> action) {
  CMenuButton* b = Bind<CMenuButton>(root, name);
  if (b != nullptr) b->action = std::move(action);
  return b;
}

bool CMenuPanel::Holds(const char* list, const char* name) const {
  // The lookup uses the panel's current section, so it has meaning once the definition is loaded;
  // a key of that name that is not a list counts as absent.
  qRdrNode* const members = qRdrFindKey(Section(), list);
  return members != nullptr && members->type == QRDR_LIST && qRdrFindKey(members, name) != nullptr;
}

CGuiWidget* CMenuPanel::Find(const std::string& name) const {
  for (const auto& [n, widget] : named_) {
    if (n == name) return widget;
  }
  return nullptr;
}

void CQMenuState::Activate(int32 active) {
  if (active == 0 || !panel) return;
  panel->DrawSavedBackground();
  panel->InvalidateAll();
}

BOOL CQMenuState::Update() {
  qInPoll(0);
  if (panel) {
    // The clock is ticked before the panel uses frameTime. If the lock fails, the panel misses
    // this frame but the screen is still presented.
    qUtlTimerTick();
    if (qVidLock() == 0) {
      panel->Update(qFrameClock.frameTime);
      qVidUnlock();
    }
  }
  Present();
  return FALSE;
}

void CQMenuState::Pause(int32) {
  if (!panel) return;
  if (qVidLock() == 0) {
    // The panel is deactivated and its background restored, so the screen pushed over it starts
    // from the picture without these buttons.
    panel->SetActive(0);
    panel->DrawSavedBackground();
    qVidUnlock();
  }
  Present();
}

void CQMenuState::Resume(int32) {
  if (!panel) return;
  if (qVidLock() == 0) {
    panel->SetActive(1);
    panel->InvalidateAll();
    // A step of zero time redraws the invalidated widgets without advancing their animation.
    panel->Update(0.0f);
    qVidUnlock();
  }
  Present();
}

void CQMenuState::DeletePanel() {
  if (!panel) return;
  if (qVidLock() == 0) {
    panel->SetActive(0);
    panel->DrawSavedBackground();
    qVidUnlock();
  }
  // The panel is deleted even when the lock fails; only the repainting is skipped.
  panel.reset();
}

void PushMainMenuState(int32 variant) {
  // The variant is stored before the push because Enter and BuildPanel read it.
  g_mainMenu.variant = variant;
  KorvelApp()->PushState(&g_mainMenu, 0);
}

void PushNewGamePanelState() { KorvelApp()->PushState(&g_newGame, 0); }

void MainMenuDropPausedSounds() {
  qSndVoiceListFree(g_mainMenu.pausedVoices);
  g_mainMenu.pausedVoices = nullptr;
}

void SetPendingVideoMode(int32 mode) { g_pendingMode = mode; }

// Existence is not asked for, so a game can be loaded from the title menu, where there is no
// player; saving does need one.
int32 CanLoadGame() { return g_player().sinking != 0 ? 0 : 1; }

int32 CanSaveGame() {
  const MenuPlayerState p = g_player();
  return p.exists != 0 && p.sinking == 0 ? 1 : 0;
}

void MenuSetPlayerProbe(MenuPlayerProbe probe) { g_player = probe != nullptr ? probe : StandInPlayer; }

int32 MainMenuVariant() { return g_mainMenu.variant; }
qSndVoiceList* MainMenuPausedVoices() { return g_mainMenu.pausedVoices; }
int32 MainMenuPendingMode() { return g_pendingMode; }
