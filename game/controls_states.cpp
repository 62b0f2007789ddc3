// controls_states: the controls screen, the key-binding screen and its panel.
#include "game/controls_states.h"

#include <memory>

#include "game/KorvelApp.h"
#include "game/bindings.h"
#include "game/cfg.h"
#include "game/force_feedback.h"
#include "game/korvel_aids.h"
#include "qInput/qinput.h"

namespace {

// Runs two menu states: one loads the player's control options into radio groups on entry and
// stores them on exit, the other rebinds commands. In the second, a click on a binding column sets
// the panel's captureMode, and Update then polls that device at each call until a press arrives.
// The bind methods write the press to the command map and refill the columns through Rebound. Both
// states create their panel on entry and drop it on exit, so the widget pointers kept here hold
// between those two calls.
constexpr int32 kEscape = 0x01;
constexpr int32 kJoyButtons = 10;  // the buttons with states

// The capture prompts.
constexpr char kPressKey[] = "Press desired keyboard key.";
constexpr char kPressJoy[] = "Press desired joystick button.";
constexpr char kPressMouse[] = "Press desired mouse button.";
constexpr float kPromptBlink = 1.0f;

ControlsLookReset g_lookReset = nullptr;
// Kept outside the panel, so a count still running when the screen closes goes on at the next
// visit.
int32 g_mouseCooldown = 0;
// Borrowed: the state's panel pointer owns the object.
CQCommandsPanel* g_commandsPanel = nullptr;

void Pop() { KorvelApp()->PopState(0); }

// The joystick button pressed for a capture. With the joystick enabled the frame's poll has read
// the press already, and the wait's own poll would find the button held, never pressed.
int32 CapturedJoyButton() {
  // Numbers start at 1 because 0 means no button. When two buttons go down in the same frame, the
  // lower number wins.
  for (int32 b = 1; b <= kJoyButtons; ++b) {
    if (qInJoyButtonState(b) == 1) {
      qInJoyFlush();
      return b;
    }
  }
  return qInJoyWaitButton();
}

// ---- The controls screen ----

class CQControlsState final : public CQMenuState {
 public:
  BOOL Enter() override;
  void Exit() override;

  // Borrowed pointers to groups that the panel owns.
  CGuiRadioGroup* options[CONTROLS_OPTIONS] = {};
};

// The key-binding screen's state: its panel is made at every visit.
class CQCommandsState final : public CQMenuState {
 public:
  BOOL Enter() override;
  void Exit() override;
  // Empty on purpose in place of the base class's versions, which therefore do not run when this
  // state is paused or resumed.
  void Pause(int32) override {}
  void Resume(int32) override {}
};

CQControlsState g_controls;
CQCommandsState g_commands;

BOOL CQControlsState::Enter() {
  // Exit deletes the panel, so a normal visit builds a new one; a second Enter without an Exit
  // would keep the widgets and just reload the options.
  if (!panel) {
    panel = std::make_unique<CMenuPanel>();
    CMenuPanel* p = panel.get();
    // Must stay in the order of the CONTROLS_ values, because i indexes both this table and
    // options.
    static const char* const kOptions[CONTROLS_OPTIONS] = {"MOUSE_OR_JOYSTICK", "THROTTLE_MODE", "STEERING_MODE",
                                                           "CURSOR_MODE", "CAMERA_MODE"};
    p->Build("CONTROLS_DIALOG", [&](qRdrNode* root) {
      p->Button(root, "RESUME", Pop);
      p->Button(root, "COMMANDS_BTN", PushCommandsState);
      for (int32 i = 0; i < CONTROLS_OPTIONS; ++i) {
        options[i] = p->Own(std::make_unique<CGuiRadioGroup>());
        p->BindButton(root, options[i], kOptions[i]);
      }
    });
  }
  panel->SetActive(1);
  // Any nonzero setting becomes option 1, so even a stored 2 selects one of the two choices.
  options[CONTROLS_DEVICE]->Select(CfgGetJoystick() != 0 ? 1 : 0);
  options[CONTROLS_THROTTLE]->Select(CfgGetThrottleMode() != 0 ? 1 : 0);
  options[CONTROLS_STEERING]->Select(CfgGetSteeringMode() != 0 ? 1 : 0);
  options[CONTROLS_CURSOR]->Select(CfgGetCursorMode() != 0 ? 1 : 0);
  // Compares with one mode instead of testing for zero: option 1 is CFG_CAMERA_MODE_DEFAULT, and
  // any other stored mode shows as 0 and is written back as CFG_CAMERA_MODE_OTHER on exit.
  options[CONTROLS_CAMERA]->Select(CfgGetCameraMode() == CFG_CAMERA_MODE_DEFAULT ? 1 : 0);
  return TRUE;
}

void CQControlsState::Exit() {
  if (panel) {
    // The setting takes what SetupJoystick answers, not the choice itself: option 1 without a
    // joystick is stored as 0.
    const int32 joystick = SetupJoystick(options[CONTROLS_DEVICE]->selectedOption);
    CfgSetJoystick(joystick);
    // Forces left running would push on at their last gain while nothing updates them.
    if (joystick == 0) ForceFeedbackStopAll();
    CfgSetCursorMode(options[CONTROLS_CURSOR]->selectedOption);
    const int32 chase = options[CONTROLS_CAMERA]->selectedOption;
    CfgSetCameraMode(chase != 0 ? CFG_CAMERA_MODE_DEFAULT : CFG_CAMERA_MODE_OTHER);
    CfgSetThrottleMode(options[CONTROLS_THROTTLE]->selectedOption);
    const int32 keysOnly = options[CONTROLS_STEERING]->selectedOption;
    CfgSetSteeringMode(keysOnly);
    // Runs at each exit with option 0 chosen, whether or not the option changed during the visit.
    if (keysOnly == 0 && g_lookReset != nullptr) g_lookReset();
  }
  // Comes after the settings are stored, since the groups read above die with the panel. The
  // pointers are then cleared so that ControlsOption answers null.
  DeletePanel();
  for (CGuiRadioGroup*& g : options) g = nullptr;
}

// ---- The key-binding screen ----

BOOL CQCommandsState::Enter() {
  auto p = std::make_unique<CQCommandsPanel>();
  // Taken before the move, which leaves p empty.
  g_commandsPanel = p.get();
  panel = std::move(p);
  panel->SetActive(1);
  qInKbdSuspend();
  return TRUE;
}

void CQCommandsState::Exit() {
  // Undoes the suspend of Enter; without it the frame's poll would stay cut off from the keyboard
  // after the screen closes.
  qInKbdResume();
  g_commandsPanel = nullptr;
  DeletePanel();
  // The command handlers listen on the new keys from now on.
  qInCmdMapRebuild();
}

// Its constructor registers both states at program start. It is defined below them because objects
// of one source file are constructed in order of definition.
struct Names {
  Names() {
    KorvelNameState(&g_controls, "controls");
    KorvelNameState(&g_commands, "commands");
  }
} g_names;

}  // namespace

void PushControlsState() { KorvelApp()->PushState(&g_controls, 0); }
void PushCommandsState() { KorvelApp()->PushState(&g_commands, 0); }
void ControlsSetLookReset(ControlsLookReset reset) { g_lookReset = reset; }
CGuiRadioGroup* ControlsOption(int32 which) {
  return which >= 0 && which < CONTROLS_OPTIONS ? g_controls.options[which] : nullptr;
}
int32 CommandsMouseCooldown() { return g_mouseCooldown; }
CQCommandsPanel* CommandsPanel() { return g_commandsPanel; }

// ---- Columns and the set button ----

void CBindingColumn::OnClick() {
  if (column_ == CQCommandsPanel::COLUMN_NAME) {
    CGuiListBox::OnClick();
    return;
  }
  // The click that was just captured as a binding could otherwise land on this column and start
  // the next capture at once.
  if (column_ == CQCommandsPanel::COLUMN_MOUSE && g_mouseCooldown > 0) return;
  // Started before the base class sees the click: should that class turn it into a line choice,
  // Select leads to SelectLine, which ends the capture again.
  panel_->StartCapture(column_);
  CGuiListBox::OnClick();
}

void CBindingColumn::OnRightClick() {
  if (column_ == CQCommandsPanel::COLUMN_NAME) return;
  if (column_ == CQCommandsPanel::COLUMN_MOUSE && g_mouseCooldown > 0) return;
  panel_->ClearBinding(column_);
}

void CBindingColumn::Select(int32 index) {
  // SelectLine calls Select on every column. The flag sends those calls to the list box itself;
  // without it the two methods would call each other without end.
  if (panel_->selecting != 0) {
    CGuiListBox::Select(index);
  } else {
    panel_->SelectLine(index);
  }
}

int32 CBindingColumn::CommandAt(int32 line) const {
  // Line -1, or any line of an empty list, gives 0, which SelectLine and ClearBinding take as no
  // command.
  return line >= 0 && line < static_cast<int32>(items.size()) ? items[static_cast<size_t>(line)].itemValue : 0;
}

void CCommandSetCycle::OnClick() {
  // The base class steps index, so it has to run before index is read.
  CGuiCycleButton::OnClick();
  panel_->currentSet = index;
  panel_->FillSet(index);
}

// ---- The panel ----

CQCommandsPanel::CQCommandsPanel() {
  Build("COMMANDS_DIALOG", [this](qRdrNode* root) {
    resume = Button(root, "CMD_RESUME_BTN", Pop);
    reset = Button(root, "CMD_RESET_BTN", [this] { Reset(); });
    static const char* const kColumns[COLUMNS] = {"CMD_COMMAND_BTN", "CMD_KEYA_BTN", "CMD_KEYB_BTN", "CMD_JOY_BTN",
                                                  "CMD_MOUSE_BTN"};
    for (int32 c = 0; c < COLUMNS; ++c) {
      columns[c] = Own(std::make_unique<CBindingColumn>(this, c));
      BindButton(root, columns[c], kColumns[c]);
    }
    setButton = Own(std::make_unique<CCommandSetCycle>(this));
    BindButton(root, setButton, "CMD_SET_BTN");
    nextSet = Button(root, "CMD_NEXT_SET_BTN", [this] { ChangeSet(1); });
    prevSet = Button(root, "CMD_PREV_SET_BTN", [this] { ChangeSet(-1); });
    nextLine = Button(root, "CMD_NEXT_CMD_BTN", [this] { ChangeLine(1); });
    prevLine = Button(root, "CMD_PREV_CMD_BTN", [this] { ChangeLine(-1); });
    prompt = Own(std::make_unique<CGuiLabel>());
    BindPrimitive(root, prompt, "PRESS_A_KEY");
    description = Own(std::make_unique<CGuiText>());
    BindPrimitive(root, description, "CMD_DESCRIPTION");
  });
  prompt->SetBlink(kPromptBlink);
  prompt->Show(false);
  for (int32 s = 0; s < CmdSetCount() && s < CGuiCycleButton::MAX_ITEMS; ++s) {
    setButton->SetItemText(s, CmdSetGetName(s), setButton->originX, setButton->originY);
    setButton->SetItemFont(s, setButton->font);
  }
  SetRedrawFlags(0);
  FillSet(0);
  captureMode = CAPTURE_NONE;
  qInFlush();
}

void CQCommandsPanel::FillSet(int32 set) {
  // Every column is emptied and then gets one item per command, so a line number means the same
  // command in all five.
  for (CBindingColumn* c : columns) c->ClearItems();
  for (int32 i = 0; i < CmdSetGetCommandCount(set); ++i) {
    const int32 command = CmdSetGetCommand(set, i);
    char name[QIN_CMD_NAME] = "";
    qInCmdGetName(command, name, sizeof name);
    if (name[0] == '\0') continue;
    char cells[COLUMNS][CELL_SIZE] = {};
    const char* text = CmdGetNameText(command);
    columns[COLUMN_NAME]->AddItem(text != nullptr ? text : name, command);
    columns[COLUMN_KEY]->AddItem(qInKeyGetName(qInCmdGetKey(command), cells[COLUMN_KEY], CELL_SIZE), command);
    columns[COLUMN_KEY2]->AddItem(qInKeyGetName(qInCmdGetKey2(command), cells[COLUMN_KEY2], CELL_SIZE), command);
    columns[COLUMN_JOY]->AddItem(qInJoyButtonGetName(qInCmdGetJoyButton(command), cells[COLUMN_JOY], CELL_SIZE),
                                 command);
    columns[COLUMN_MOUSE]->AddItem(
        qInMouseButtonGetName(qInCmdGetMouseButton(command), cells[COLUMN_MOUSE], CELL_SIZE), command);
  }
  SelectLine(0);
}

void CQCommandsPanel::SelectLine(int32 line) {
  // Moving to another line gives up a capture under way and drops the input queued for it.
  captureMode = CAPTURE_NONE;
  qInFlush();
  selecting = 1;
  for (CBindingColumn* c : columns) c->Select(line);
  selecting = 0;
  // Read from the line the list box ended up with, which need not be the line asked for.
  const int32 command = columns[COLUMN_NAME]->CommandAt(columns[COLUMN_NAME]->selected);
  const char* text = command != 0 ? CmdGetDescriptionText(command) : nullptr;
  description->SetText(text != nullptr ? text : "");
}

void CQCommandsPanel::ChangeSet(int32 delta) {
  const int32 sets = CmdSetCount();
  if (sets <= 0) return;
  // C++ keeps the sign of a remainder, hence the second addition. With 4 sets, going back from 0
  // gives -1, then 3; going on from 3 gives 4, then 0.
  currentSet = ((currentSet + delta) % sets + sets) % sets;
  setButton->SetIndex(currentSet);
  FillSet(currentSet);
}

void CQCommandsPanel::ChangeLine(int32 delta) {
  const CBindingColumn* names = columns[COLUMN_NAME];
  int32 line = names->selected;
  if (line + delta >= 0 && line + delta < static_cast<int32>(names->items.size())) line += delta;
  SelectLine(line);
}

void CQCommandsPanel::Rebound(int32 line) {
  FillSet(currentSet);
  SelectLine(line);
  captureMode = CAPTURE_NONE;
  qInFlush();
}

void CQCommandsPanel::BindKey(int32 code, int32 line, bool second) {
  using From = int32 (*)(int32);
  using Set = void (*)(int32, int32);
  // Picks the functions of the slot being set and those of the other slot, so that one body serves
  // both key columns.
  const From fromThis = second ? qInCmdFromKey2 : qInCmdFromKey, fromOther = second ? qInCmdFromKey : qInCmdFromKey2;
  const Set setThis = second ? qInCmdSetKey2 : qInCmdSetKey, setOther = second ? qInCmdSetKey : qInCmdSetKey2;
  // Escape cancels the capture and therefore cannot be bound on this screen.
  if (code == kEscape) {
    captureMode = CAPTURE_NONE;
    qInFlush();
    return;
  }
  // A code taken in one slot leaves the other slot of whoever had it there.
  if (fromThis(code) == 0 && fromOther(code) != 0) setOther(code, 0);
  setThis(code, columns[second ? COLUMN_KEY2 : COLUMN_KEY]->CommandAt(line));
  Rebound(line);
}

void CQCommandsPanel::BindFirstKey(int32 code, int32 line) { BindKey(code, line, false); }
void CQCommandsPanel::BindSecondKey(int32 code, int32 line) { BindKey(code, line, true); }

void CQCommandsPanel::BindJoyButton(int32 button, int32 line) {
  qInCmdSetJoyButton(button, columns[COLUMN_JOY]->CommandAt(line));
  Rebound(line);
}

void CQCommandsPanel::BindMouseButton(int32 button, int32 line) {
  qInCmdSetMouseButton(button, columns[COLUMN_MOUSE]->CommandAt(line));
  Rebound(line);
}

void CQCommandsPanel::Reset() {
  DefineCommands();
  qInCmdMapRebuild();
  FillSet(currentSet);
}

void CQCommandsPanel::StartCapture(int32 column) {
  captureMode = column;  // the capture modes are numbered as the binding columns
  // Input queued up to here, the starting click included, must not be taken as the new binding.
  qInFlush();
}

void CQCommandsPanel::ClearBinding(int32 column) {
  const int32 line = columns[column]->selected;
  const int32 command = columns[column]->CommandAt(line);
  if (command == 0) return;
  switch (column) {
    case COLUMN_KEY: qInCmdSetKey(0, command); break;
    case COLUMN_KEY2: qInCmdSetKey2(0, command); break;
    case COLUMN_JOY: qInCmdSetJoyButton(0, command); break;
    case COLUMN_MOUSE: qInCmdSetMouseButton(0, command); break;
    default: return;
  }
  Rebound(line);
}

void CQCommandsPanel::Prompt(const char* text, int32 capturing) {
  prompt->SetText(text);
  prompt->Show(true);
  // Leaves just the capturing column checked, for instance after a click moved the capture from
  // one column to another.
  for (int32 c = COLUMN_KEY; c < COLUMNS; ++c) {
    if (c != capturing) Uncheck(c);
  }
}

void CQCommandsPanel::Uncheck(int32 column) {
  if (columns[column]->checked != 0) columns[column]->SetChecked(0);
}

void CQCommandsPanel::Update(float dt) {
  // Runs first because its events can start a capture, which the switch below then serves in the
  // same call.
  CMenuPanel::Update(dt);
  switch (captureMode) {
    case CAPTURE_KEY:
    case CAPTURE_KEY2: {
      // Copied because binding resets captureMode, while Uncheck still needs the column
      // afterwards.
      const int32 column = captureMode;
      Prompt(kPressKey, column);
      if (const int32 code = qInKbdGetKeyPress(); code != 0) {
        const int32 line = columns[column]->selected;
        column == COLUMN_KEY ? BindFirstKey(code, line) : BindSecondKey(code, line);
        Uncheck(column);
      }
      break;
    }
    case CAPTURE_JOY:
    case CAPTURE_MOUSE: {
      const int32 column = captureMode;
      Prompt(column == COLUMN_JOY ? kPressJoy : kPressMouse, column);
      // The keyboard is read here for Escape alone; any other key press is taken and ignored.
      if (qInKbdGetKeyPress() == kEscape) {
        captureMode = CAPTURE_NONE;
        qInFlush();
        Uncheck(column);
        break;
      }
      const int32 line = columns[column]->selected;
      if (column == COLUMN_JOY) {
        if (const int32 button = CapturedJoyButton(); button != 0) {
          BindJoyButton(button, line);
          Uncheck(column);
        }
      } else if (const int32 button = qInMouseWaitButton(); button != 0) {
        BindMouseButton(button, line);
        Uncheck(column);
        // The count falls in updates without a capture, after their events were pumped, so clicks
        // on the mouse column are dropped for the next ten such updates.
        g_mouseCooldown = MOUSE_COOLDOWN_FRAMES;
      }
      break;
    }
    default:
      prompt->Show(false);
      // Only "above 0" is ever asked, so the count rests at 0.
      if (g_mouseCooldown > 0) --g_mouseCooldown;
      break;
  }
}
