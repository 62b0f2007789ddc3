// saveload_state: the saved-games screens.
#include "game/saveload_state.h"

#include <cstring>
#include <memory>

#include "game/KorvelApp.h"
#include "game/cfg.h"
#include "game/hud.h"
#include "game/korvel_aids.h"
#include "game/menu_states.h"
#include "gui/gui_input.h"
#include "gui/gui_msgbox.h"
#include "qFMV/qfmv.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "save/qsave.h"

namespace {

// The name field: a saved game's characters only, at most 20; a click gives it the keyboard and
// puts the caret at the end.
class CGameNameField final : public CGuiEditField {
 public:
  // Drops printable ASCII that a name may not hold. Control codes such as backspace, and codes
  // from 127 up, go on to the base field, so Save checks the whole name again.
  int32 OnChar(int32 ch) override {
    const int32 c = ch & 0xFF;
    if (c >= 32 && c < 127 && !SavedGameNameChar(c)) return 0;
    return CGuiEditField::OnChar(ch);
  }
  void OnClick() override {
    CGuiEditField::OnClick();
    SetFocus(1);
    buffer.SetCursor(buffer.Length());
  }
};

class CSaveLoadState;

// A line of the list: the entry it shows, chosen by a click.
class CSavedGameLine final : public CGuiText {
 public:
  // A hidden line has no hit rectangle, so it cannot be clicked.
  const RECT* GetHitRect() override {
    GetRect(&hit_);
    return IsShown() ? &hit_ : nullptr;
  }
  void OnClick() override;
  void Draw() override {
    CGuiText::Draw();
    // The next erase (a new name, or the line hidden) restores exactly the text drawn now.
    RECT box;
    GetRect(&box);
    SetBackgroundRect(&box);
  }
  // Index into the state's list, or -1 while the line is hidden; OnClick ignores -1.
  int32 entry = -1;

 private:
  RECT hit_{};
};

class CSaveLoadState final : public CQMenuState {
 public:
  BOOL Enter() override;
  void Exit() override;
  void BuildPanel();
  void Fill();
  void Select(int32 s);
  void Save();
  void Load();
  void Delete(int32 confirm);
  std::string Name() const { return gameName != nullptr ? gameName->GetText() : std::string(); }
  void SetName(const char* text) {
    if (gameName != nullptr) gameName->SetText(text);
  }

  int32 saveMode = 1, inGame = 0, origin = 0;
  // What qVidSetAsyncPresent returned in Enter, handed back in Exit; meaningful only while inGame
  // is set.
  int32 savedAsync = 0;
  // Voices stopped by Enter over running play. Whichever of Load and Exit frees them first sets
  // this to null, so they are not freed or resumed a second time.
  qSndVoiceList* pausedVoices = nullptr;
  std::vector<SavedGameEntry> list;
  int32 selected = -1;
  // This pointer and the lines point into the panel, so they are good only from BuildPanel until
  // Exit; code that uses them checks for null first.
  CGameNameField* gameName = nullptr;
  CSavedGameLine* lines[SAVED_GAME_LINES] = {};
};

CSaveLoadState g_state;
SaveLoadWriter g_writer = qSaveWrite;

// Defined down here because it needs g_state, which in turn needs the complete line class.
void CSavedGameLine::OnClick() {
  if (entry >= 0) g_state.Select(entry);
}

std::string Text(int32 id) {
  const char* t = qLocGetText(id);
  return t != nullptr ? t : std::string();
}

// The toolkit's box with OK and Cancel; anything but OK counts as Cancel.
int32 AskBox(int32 caption, int32 text) {
  // The box keeps the picture under it and has its own pointer: the screen's goes first.
  if (g_state.panel && qVidLock() == 0) {
    // The pointer is erased only when the lock succeeded, and the lock is given back before the
    // modal box runs.
    g_state.panel->pointer.EraseBackground();
    qVidUnlock();
  }
  CGuiMessageBox box("dialog.qrd", "MESSAGEBOX");
  return box.RunModal(Text(text).c_str(), Text(caption).c_str()) == CGuiMessageBox::RESULT_OK ? 1 : 0;
}

SaveLoadAsker g_asker = AskBox;

bool AskOk(int32 caption, int32 text) { return g_asker(caption, text) == 1; }

// The controls are bound first, then the list is read, then Select fills the lines, since Select
// needs both. Only the button of the current mode is made.
void CSaveLoadState::BuildPanel() {
  panel = std::make_unique<CMenuPanel>();
  CMenuPanel* p = panel.get();
  p->Build(saveMode != 0 ? "SAVE_GAME_DIALOG" : "LOAD_GAME_DIALOG", [&](qRdrNode* root) {
    p->Button(root, "BACK", [] {
      KorvelApp()->PopState(0);
      HudRedrawFrame();
    });
    p->Button(root, "NEXT_GAME_BTN", [this] {
      // With nothing chosen, selected is -1, so the first press picks entry 0, the newest. At the
      // last entry the press does nothing.
      if (selected + 1 < static_cast<int32>(list.size())) Select(selected + 1);
    });
    p->Button(root, "PREV_GAME_BTN", [this] {
      if (selected - 1 >= 0) Select(selected - 1);
    });
    p->Button(root, "DELETE_BTN", [this] { Delete(1); });
    if (saveMode != 0) {
      p->Button(root, "SAVE", [this] { Save(); });
    } else {
      p->Button(root, "LOAD", [this] { Load(); });
    }
    gameName = p->Bind<CGameNameField>(root, "GAMENAME");
    for (int32 i = 0; i < SAVED_GAME_LINES; ++i) {
      const std::string key = "LIST_" + std::to_string(i);
      lines[i] = p->BindShape<CSavedGameLine>(root, key.c_str());
    }
  });
  if (gameName != nullptr) gameName->SetMaxLength(SAVED_GAME_NAME_MAX + 1);
  Fill();
  // Selecting -1 shows the list from its top and leaves the name field's text alone.
  Select(-1);
}

void CSaveLoadState::Fill() { list = ListSavedGames(); }

// Takes -1 for no choice, or an index into list. The lines are rewritten on each call, so this
// must also follow each Fill, or they would keep indices into the old list.
void CSaveLoadState::Select(int32 s) {
  selected = s;
  const auto entries = SavedGameLines(s, static_cast<int32>(list.size()));
  for (int32 j = 0; j < SAVED_GAME_LINES; ++j) {
    CSavedGameLine* line = lines[j];
    if (line == nullptr) continue;
    line->entry = entries[static_cast<size_t>(j)];
    if (line->entry < 0) {
      line->Show(false);
    } else {
      line->SetText(list[static_cast<size_t>(line->entry)].name.c_str());
      line->Show(true);
      line->Invalidate();
    }
  }
  if (s >= 0 && s < static_cast<int32>(list.size())) SetName(list[static_cast<size_t>(s)].name.c_str());
}

BOOL CSaveLoadState::Enter() {
  // Over running play the picture and sound are frozen first. The blur runs before the panel is
  // built, so it works on the game's picture and not on the screen's controls. Exit undoes these
  // steps under the same flag, so inGame must not change while the screen is open.
  if (inGame != 0) {
    if (qVidHardware != 0 && qVidOps.draw.copyRenderToBack != nullptr) qVidOps.draw.copyRenderToBack(nullptr, nullptr);
    savedAsync = qVidSetAsyncPresent(0);
    qGuiSetRedrawBothBuffers(0);
    qSndMute(1);
    pausedVoices = qSndCapturePlaying();
    qSndVoiceListStop(pausedVoices);
    CFmvBlurAction(4, 1).Run();
    qSndLoadSet("DIALOG");
  }
  BuildPanel();
  panel->SetActive(1);
  return TRUE;
}

void CSaveLoadState::Exit() {
  DeletePanel();
  // The controls went with the panel. Null pointers let the accessors called after closing give an
  // empty name and hidden lines.
  gameName = nullptr;
  for (auto*& line : lines) line = nullptr;
  if (inGame != 0) {
    qSndUnloadSet("DIALOG");
    // Null here after a successful Load, so the voices resume only when the player goes back to
    // the same game.
    if (pausedVoices != nullptr) qSndVoiceListResume(pausedVoices);
    qSndVoiceListFree(pausedVoices);
    pausedVoices = nullptr;
    qSndMute(0);
    qVidSetAsyncPresent(savedAsync);
    qGuiSetRedrawBothBuffers(savedAsync);
    HudRedrawFrame();
  }
}

void CSaveLoadState::Save() {
  const std::string name = Name();
  // An empty name writes nothing and just closes the screen.
  if (!name.empty()) {
    // A name the field let through is always a saved game's name; anything else is refused.
    if (SavedGamesEnsureFolder().empty() || !SavedGameNameValid(name)) return;
    const std::string path = SavedGamePath(name);
    // Cancel returns with the screen still open, so the player can choose another name.
    if (SavedGameExists(name) && !AskOk(136, 137)) return;
    // A failed write leaves the old game as it was: nothing is deleted, the player may retry.
    while (g_writer(path.c_str()) == 0) {
      // Cancel here ends the retries and closes the screen, as a successful write does.
      if (!AskOk(136, 140)) break;
    }
  }
  KorvelApp()->PopState(0);
}

void CSaveLoadState::Load() {
  const std::string name = Name();
  if (!SavedGameExists(name)) return;
  const std::string path = SavedGamePath(name);
  // A missing game or a failed read returns before any sound or state is touched, and the screen
  // stays open.
  if (qSaveRead(path.c_str()) == 0) return;
  MainMenuDropPausedSounds();
  qSndVoiceListFree(pausedVoices);
  // Keeps Exit, which runs when the screen is popped below, from resuming sounds of the game that
  // was just replaced.
  pausedVoices = nullptr;
  SetupJoystick(CfgGetJoystick());
  CfgSetCursorMode(CfgGetCursorMode());
  CfgSetCameraMode(CfgGetCameraMode());
  CfgSetThrottleMode(CfgGetThrottleMode());
  CfgSetSteeringMode(CfgGetSteeringMode());
  CQKorvelApp* app = KorvelApp();
  switch (origin) {
    case 0:
      std::free(app->play.loadFile);
      // The path is a local string, so play needs its own copy. It comes from strdup because the
      // old one is released with free.
      app->play.loadFile = strdup(path.c_str());
      app->missionMovie.skip = 1;
      app->PopState(1);
      app->ChangeState(&app->missionMovie, 0);
      break;
    case 1:
      app->play.StartHold(5.0f);
      app->PopState(1);
      // The first pop closes this screen, the second the in-game menu under it.
      app->PopState(1);
      break;
    default:
      app->play.StartHold(5.0f);
      // The quick-load key opened the screen directly over play, so one pop is enough.
      app->PopState(0);
      break;
  }
}

// Works on the name in the field, which may have been typed, not on the selected entry. A confirm
// of 0 skips the question.
void CSaveLoadState::Delete(int32 confirm) {
  const std::string name = Name();
  if (!SavedGameExists(name)) return;
  if (confirm != 0 && !AskOk(138, 139)) return;
  SavedGameRemove(name);
  // Select does not clear the field when it is given -1, so the deleted name is removed here.
  SetName("");
  const int32 old = selected;
  Fill();
  const int32 last = static_cast<int32>(list.size()) - 1;
  // Keeps the index, so the next older game moves into the gap: with five games, deleting entry 2
  // selects the former entry 3, and deleting entry 4 selects 3, the new last one.
  Select(list.empty() ? -1 : (old >= last ? last : old));
}

// Registers the state's name during static initialization; it stands after g_state in this file,
// so the state is already constructed.
struct Names {
  Names() { KorvelNameState(&g_state, "saveload"); }
} g_names;

}  // namespace

void OpenSaveGameScreen(int32 inGame) {
  if (CanSaveGame() == 0) return;
  // The fields are set before the push because Enter reads them to choose the panel and whether to
  // pause play.
  g_state.inGame = inGame;
  g_state.saveMode = 1;
  KorvelApp()->PushState(&g_state, 0);
}

void OpenLoadGameScreen(int32 origin) {
  if (CanLoadGame() == 0) return;
  g_state.origin = origin;
  // Only the quick-load key opens the screen over running play; an earlier quick load must not
  // make a later opening from a menu pause, mute and blur again.
  g_state.inGame = origin == 2 ? 1 : 0;
  g_state.saveMode = 0;
  KorvelApp()->PushState(&g_state, 0);
}

const std::vector<SavedGameEntry>& SaveLoadList() { return g_state.list; }
int32 SaveLoadSelected() { return g_state.selected; }
std::array<int32, SAVED_GAME_LINES> SaveLoadLines() {
  std::array<int32, SAVED_GAME_LINES> out{};
  for (int32 j = 0; j < SAVED_GAME_LINES; ++j) {
    const CSavedGameLine* l = g_state.lines[j];
    out[static_cast<size_t>(j)] = l != nullptr && l->IsShown() ? l->entry : -1;
  }
  return out;
}
std::string SaveLoadName() { return g_state.Name(); }
void SaveLoadSetName(const char* name) { g_state.SetName(name); }
// Goes through the field's character filter, unlike SaveLoadSetName, which sets the text directly.
void SaveLoadTypeChar(int32 ch) {
  if (g_state.gameName != nullptr) g_state.gameName->OnChar(ch);
}
void SaveLoadSelect(int32 entry) { g_state.Select(entry); }
void SaveLoadSave() { g_state.Save(); }
void SaveLoadLoad() { g_state.Load(); }
void SaveLoadDelete(int32 confirm) { g_state.Delete(confirm); }
// Null puts the default writer back.
void SaveLoadSetWriter(SaveLoadWriter writer) { g_writer = writer != nullptr ? writer : qSaveWrite; }
void SaveLoadSetAsker(SaveLoadAsker asker) { g_asker = asker != nullptr ? asker : AskBox; }
