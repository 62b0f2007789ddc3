// controls_states: the controls screen and the key-binding screen, two menu states over the main
// menus.
//
// The controls screen (CQControlsState, section "CONTROLS_DIALOG" of dialog.qrd) holds five
// two-way options of the player's controls, each a radio group set from the settings on entry
// and stored on exit: the Joystick setting (through SetupJoystick, so 0 without a joystick), the
// aim cursor, the default camera mode, the throttle and the steering mode. COMMANDS_BTN pushes
// the key-binding screen.
// The key-binding screen (CQCommandsState, "COMMANDS_DIALOG") lists the commands of one command
// set in five columns (name, first key, second key, joystick button, mouse button). A click on a
// binding column's header captures a new key or button for the selected command, a right click
// clears it, RESET puts back the default bindings. Bindings are written straight into the
// command map, whose bindings are the "CmdMap" setting, and are saved with the settings. The
// keyboard is suspended while the screen is open, so that the frame's poll leaves its key events
// to the capture.
// Owns: each state its panel from Enter to Exit (a visit to the key-binding screen always starts
// on set 0). Limits: a column shows at most the list box's lines. Main thread only.
#pragma once

#include "game/menu_states.h"
#include "gui/gui_input.h"
#include "gui/gui_text.h"
#include "qtypes.h"

// Push the controls screen (the CONTROLS button of the main menus) or the key-binding screen.
void PushControlsState();
void PushCommandsState();

// Called by the controls screen's exit when steering by mouse was chosen: the player's vehicle
// looks ahead again (the player's controls install CVehicle::ResetCameraLook of the player's
// vehicle; while none is installed there is no vehicle to reset). Null uninstalls.
using ControlsLookReset = void (*)();
void ControlsSetLookReset(ControlsLookReset reset);

// The controls screen's option groups while it is open, else null.
enum : int32 { CONTROLS_DEVICE, CONTROLS_THROTTLE, CONTROLS_STEERING, CONTROLS_CURSOR, CONTROLS_CAMERA, CONTROLS_OPTIONS };
CGuiRadioGroup* ControlsOption(int32 which);

class CQCommandsPanel;

// A column of the key-binding screen: a list box whose lines carry command numbers.
class CBindingColumn final : public CGuiListBox {
 public:
  CBindingColumn(CQCommandsPanel* panel, int32 column) : panel_(panel), column_(column) {}
  void OnClick() override;       // a binding column starts its capture
  void OnRightClick() override;  // a binding column clears the selected command's binding
  void Select(int32 index) override;  // a clicked line selects that line in every column
  // The command on a line, 0 for none.
  int32 CommandAt(int32 line) const;

 private:
  CQCommandsPanel* panel_;
  int32 column_;
};

// The set button: a click steps to the next set.
class CCommandSetCycle final : public CGuiCycleButton {
 public:
  explicit CCommandSetCycle(CQCommandsPanel* panel) : panel_(panel) {}
  void OnClick() override;

 private:
  CQCommandsPanel* panel_;
};

class CQCommandsPanel final : public CMenuPanel {
 public:
  enum : int32 { COLUMN_NAME, COLUMN_KEY, COLUMN_KEY2, COLUMN_JOY, COLUMN_MOUSE, COLUMNS };
  enum : int32 { CAPTURE_NONE, CAPTURE_KEY, CAPTURE_KEY2, CAPTURE_JOY, CAPTURE_MOUSE };
  enum : int32 { MOUSE_COOLDOWN_FRAMES = 10, CELL_SIZE = 40 };

  // Loads the section and binds the widgets; the set button gets one item per command set; set
  // 0 shown, no capture, all input flushed.
  CQCommandsPanel();

  // The event pump, then the capture under way.
  void Update(float dt) override;

  void FillSet(int32 set);
  void SelectLine(int32 line);
  void ChangeSet(int32 delta);   // wraps around the sets
  void ChangeLine(int32 delta);  // stays when the line would leave the set
  void BindFirstKey(int32 code, int32 line);
  void BindSecondKey(int32 code, int32 line);
  void BindJoyButton(int32 button, int32 line);
  void BindMouseButton(int32 button, int32 line);
  void Reset();
  // The capture of a column's binding (CAPTURE_KEY ... by column) starts.
  void StartCapture(int32 column);
  // The selected command's binding of a column cleared (code 0), the set shown again.
  void ClearBinding(int32 column);

  int32 currentSet = 0;
  int32 captureMode = CAPTURE_NONE;
  int32 selecting = 0;  // SelectLine is moving the columns
  CBindingColumn* columns[COLUMNS] = {};
  CCommandSetCycle* setButton = nullptr;
  CMenuButton* prevSet = nullptr;
  CMenuButton* nextSet = nullptr;
  CMenuButton* prevLine = nullptr;
  CMenuButton* nextLine = nullptr;
  CMenuButton* reset = nullptr;
  CMenuButton* resume = nullptr;
  CGuiLabel* prompt = nullptr;       // PRESS_A_KEY
  CGuiText* description = nullptr;   // CMD_DESCRIPTION

 private:
  void BindKey(int32 code, int32 line, bool second);
  // The set shown again with the line chosen, the capture over, all input flushed.
  void Rebound(int32 line);
  void Prompt(const char* text, int32 capturing);
  void Uncheck(int32 column);
};

// Frames left in which the mouse column ignores clicks (a module-wide count, 0 at rest).
int32 CommandsMouseCooldown();
// The key-binding panel while its screen is open, else null.
CQCommandsPanel* CommandsPanel();
