// menu_states: the full-screen menus of the game, each a game state that owns one screen of the
// menu toolkit (a section of "dialog.qrd"): the shared base CQMenuState, the main menu in its
// variants (0 the title menu; otherwise the menu over play, the menu of a network game or the
// one after the player's vehicle was destroyed), the quit confirmation and the new-game screen.
// The main menu pauses the sounds of play, blurs play's picture under the in-game variants,
// loads the DIALOG sound set and plays the menu music; leaving it applies a video mode the
// options chose and gives the sounds back (not when quitting).
// Owns: each state its panel from Enter to Exit; the main menu the voices it paused.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/gamestate.h"
#include "gui/gui_screen.h"
#include "qtypes.h"

struct qSndVoiceList;

// A button of a menu screen that runs its action after the toolkit's default click.
class CMenuButton : public CGuiButton {
 public:
  void OnClick() override;
  std::function<void()> action;
};

// A menu screen read from a section of "dialog.qrd"; its members are bound by name while the
// definition is read. A member the section does not hold stays unbound: no widget is made for it.
class CMenuPanel : public CGuiScreen {
 public:
  // Reads the section and lets bind () bind the members; false when the file is missing.
  bool Build(const char* section, const std::function<void(qRdrNode* root)>& bind);
  // A button bound by name that runs action when clicked (owned by the panel); null when unbound.
  CMenuButton* Button(qRdrNode* root, const char* name, std::function<void()> action);
  // A widget of type T bound to the BUTTONS member name (owned by the panel); null when unbound.
  // prepare runs between its construction and its binding (which reads its initial value).
  template <typename T>
  T* Bind(qRdrNode* root, const char* name, const std::function<void(T*)>& prepare = {}) {
    T* widget = Adopt<T>("BUTTONS", name);
    if (widget == nullptr) return nullptr;
    if (prepare) prepare(widget);
    BindButton(root, widget, name);
    return widget;
  }
  // The same for a PRIMITIVES member.
  template <typename T>
  T* BindShape(qRdrNode* root, const char* name) {
    T* widget = Adopt<T>("PRIMITIVES", name);
    if (widget != nullptr) BindPrimitive(root, widget, name);
    return widget;
  }
  // Widgets of the panel's own kinds, bound by the caller.
  template <typename T>
  T* Own(std::unique_ptr<T> widget) {
    T* raw = widget.get();
    owned_.push_back(std::unique_ptr<CGuiWidget>(widget.release()));
    return raw;
  }
  // A member bound through Button, Bind or BindShape, by its name; null when there is none.
  CGuiWidget* Find(const std::string& name) const;
  // Whether the loaded section's BUTTONS or PRIMITIVES list holds the name.
  bool Holds(const char* list, const char* name) const;
  ~CMenuPanel() override;

 private:
  // A new widget of the panel's, named, when the section's list holds the name.
  template <typename T>
  T* Adopt(const char* list, const char* name) {
    if (!Holds(list, name)) return nullptr;
    T* widget = Own(std::make_unique<T>());
    named_.emplace_back(name, widget);
    return widget;
  }
  std::vector<std::unique_ptr<CGuiWidget>> owned_;
  std::vector<std::pair<std::string, CGuiWidget*>> named_;
};

class CQMenuState : public CQGameState {
 public:
  void Activate(int32 active) override;
  BOOL Update() override;  // 0
  void Pause(int32 value) override;
  void Resume(int32 value) override;
  std::unique_ptr<CMenuPanel> panel;

 protected:
  // Locked: deactivated, the background put back; then deleted.
  void DeletePanel();
};

// Pushes the main menu with that variant.
void PushMainMenuState(int32 variant);
// Pushes the new-game screen.
void PushNewGamePanelState();
// Frees the voices the main menu paused without resuming them.
void MainMenuDropPausedSounds();
// The video mode the options screen chose, applied when the main menu closes.
void SetPendingVideoMode(int32 mode);
// Whether a game may be loaded (0 while the player's vehicle sinks) and saved (a vehicle exists
// and is not sinking).
int32 CanLoadGame();
int32 CanSaveGame();
// Set by the quit confirmation.
extern int32 menuQuitting;

// What the menus need to know of the player's vehicle. Until the vehicles exist, a player is
// there while a mission is loaded, never sinking nor destroyed.
struct MenuPlayerState {
  int32 exists, sinking, destroyed;
};
using MenuPlayerProbe = MenuPlayerState (*)();
void MenuSetPlayerProbe(MenuPlayerProbe probe);  // null: the stand-in above

// For tests: the main menu's variant, the voices it paused and the mode it will apply.
int32 MainMenuVariant();
qSndVoiceList* MainMenuPausedVoices();
int32 MainMenuPendingMode();
