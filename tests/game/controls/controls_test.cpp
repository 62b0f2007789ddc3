// The controls screen and the key-binding screen in the running application, read from the real
// dialog.qrd, with a scripted mouse, keyboard and joystick through the real input module: the
// options as the settings have them and as they are stored, key, joystick and mouse captures and
// what they take from other commands, clearing, Escape, the mouse column's rest, the sets and
// lines, and a reset that is in force after the screen and saved with the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/KorvelFrame.h"
#include "game/bindings.h"
#include "game/controls_states.h"
#include "game/force_feedback.h"
#include "game/korvel_aids.h"
#include "platform/input/script.h"
#include "tests/game/app/app_fixture.h"

namespace {

constexpr int32 kEsc = 0x01, kLCtrl = 0x1D, kF = 0x21, kB = 0x30, kV = 0x2F;
constexpr int32 kCtrlF = 0x221;
// Commands of set 0 by line: 4 1 2 3 43 37 38 39 40 5 6 7 8 9 10.
constexpr int32 kLineOf5 = 9, kLineOf7 = 11, kLineOf9 = 13;

using RectOf = std::function<const RECT*()>;

int32 g_lookResets = 0;
void CountLookReset() { ++g_lookResets; }

class Screens : public ktest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    g_lookResets = 0;
    ControlsSetLookReset(CountLookReset);
  }
  void TearDown() override {
    ControlsSetLookReset(nullptr);
    AppTest::TearDown();
  }
  // The application started over fresh devices, its title menu on the way; the joystick
  // attached first when asked. A new start keeps the settings of the one before only when asked.
  CQKorvelApp& Started(bool joystick = false, bool keepSettings = false) {
    StopApp();
    script.reset();
    script = std::make_unique<plat::InputScript>();
    if (joystick) script->AttachJoystick(plat::InputScript::Joystick{.forceFeedback = true});
    if (!keepSettings) plat::RegSetFolder((dir_.path() / ("settings" + std::to_string(++starts_))).string());
    CQKorvelApp& app = NewApp();
    EXPECT_EQ(Init(app), 101);
    // The software renderer: the menus draw into the back buffer on either path.
    if (auto* frame = dynamic_cast<CQKorvelFrame*>(app.GetMainFrame())) frame->ChooseRenderer(0);
    CfgSetCDAudio(0);
    StartGame(&app);
    // A key skips the intro; the launcher then pushes the title menu.
    Frames(2);
    Then([this] { script->Key(script->polls(), 0x39, true); });
    Frames(6);
    Then([&app] { ASSERT_STREQ(KorvelStateName(app.GetCurrentState()), "mainmenu"); });
    return app;
  }
  // Steps of the test, run by the main loop in order once Finish runs it.
  void Then(std::function<void()> f) { events_->Do(std::move(f)); }
  void Frames(int n) { events_->Idle(n); }
  // The main loop to its quit: the status.
  int Finish(CQKorvelApp& app) {
    events_->Quit();
    return RunLoop(app);
  }
  // A click of a button (1 left, 2 right) at the middle of a widget's rectangle: the pointer goes
  // there, the button goes down at the next poll and up at the one after.
  void Click(RectOf rect, int32 button = 1) {
    Then([this, rect, button] {
      const RECT* r = rect();
      ASSERT_NE(r, nullptr);
      Point((r->left + r->right) / 2, (r->top + r->bottom) / 2);
      script->MouseButton(script->polls() + 1, button, true).MouseButton(script->polls() + 2, button, false);
    });
    Frames(2);
  }
  static void Point(int32 x, int32 y) {
    qInMouseState* m = qInMouseGetState();
    m->x = x;
    m->y = y;
  }
  // Key events waiting for the screen's own reads.
  void Keys(std::vector<std::pair<int32, bool>> keys) {
    Then([this, keys] {
      for (const auto& [scan, down] : keys) script->Key(0, static_cast<uint32_t>(scan), down);
    });
  }
  void OpenCommands() {
    Then([] { PushCommandsState(); });
    Frames(3);
  }
  static CQCommandsPanel* Panel() { return CommandsPanel(); }
  static RectOf Column(int32 c) {
    return [c] { return Panel() != nullptr ? Panel()->columns[c]->GetHitRect() : nullptr; };
  }
  static RectOf Of(CMenuButton* CQCommandsPanel::*button) {
    return [button] { return Panel() != nullptr ? (Panel()->*button)->GetHitRect() : nullptr; };
  }
  static std::string Cell(int32 column, int32 line) {
    const CBindingColumn* c = Panel()->columns[column];
    return line < static_cast<int32>(c->items.size()) ? c->items[static_cast<size_t>(line)].itemText : "?";
  }
  void SelectLine(int32 line) {
    Then([line] { Panel()->SelectLine(line); });
  }

  std::unique_ptr<plat::InputScript> script;
  int starts_ = 0;
};

// ---- The controls screen ----

TEST_F(Screens, TheControlsScreenShowsTheSettings) {
  struct Row {
    int32 joystick, throttle, steering, cursor, camera;
    int32 options[CONTROLS_OPTIONS];
  };
  const Row rows[] = {
      {0, 0, 0, 0, CFG_CAMERA_MODE_OTHER, {0, 0, 0, 0, 0}},
      {1, 1, 1, 1, CFG_CAMERA_MODE_DEFAULT, {1, 1, 1, 1, 1}},
      {0, 1, 0, 1, CFG_CAMERA_MODE_DEFAULT, {0, 1, 0, 1, 1}},
  };
  for (const Row& row : rows) {
    CQKorvelApp& app = Started();
    Then([&] {
      CfgSetJoystick(row.joystick);
      CfgSetThrottleMode(row.throttle);
      CfgSetSteeringMode(row.steering);
      CfgSetCursorMode(row.cursor);
      CfgSetCameraMode(row.camera);
      PushControlsState();
    });
    Frames(3);
    Then([&] {
      for (int32 i = 0; i < CONTROLS_OPTIONS; ++i) {
        ASSERT_NE(ControlsOption(i), nullptr);
        EXPECT_EQ(ControlsOption(i)->selectedOption, row.options[i]) << i;
      }
    });
    EXPECT_EQ(Finish(app), 0);
  }
}

// Options clicked, then the screen left: the Joystick setting only when there is a joystick to
// enable, the look reset when steering by mouse was chosen, and the joystick's forces stopped
// when it is given up (nothing would update them any more).
TEST_F(Screens, LeavingTheControlsScreenStoresTheOptions) {
  struct Row {
    bool joystickAttached;
    int32 deviceOption, steeringOption;
    int32 joystick, lookResets;
    bool forcesStopped;
  };
  for (const Row& row : {Row{false, 1, 0, 0, 1, false}, Row{true, 1, 1, 1, 0, false}, Row{true, 0, 1, 0, 0, true}}) {
    g_lookResets = 0;
    CQKorvelApp& app = Started(row.joystickAttached);
    Then([&] {
      CfgSetJoystick(1 - row.deviceOption);
      CfgSetThrottleMode(0);
      CfgSetSteeringMode(1 - row.steeringOption);
      CfgSetCursorMode(0);
      CfgSetCameraMode(CFG_CAMERA_MODE_DEFAULT);
      ForceFeedbackCreateSet();
      PushControlsState();
    });
    Frames(3);
    auto option = [](int32 group, int32 i) {
      return [group, i] { return ControlsOption(group)->Option(i)->GetHitRect(); };
    };
    Click(option(CONTROLS_DEVICE, row.deviceOption));
    Click(option(CONTROLS_THROTTLE, 1));
    Click(option(CONTROLS_STEERING, row.steeringOption));
    Click(option(CONTROLS_CURSOR, 1));
    Click(option(CONTROLS_CAMERA, 0));
    Then([] { EXPECT_EQ(ControlsOption(CONTROLS_THROTTLE)->selectedOption, 1); });
    Then([&app] { app.PopState(0); });
    Frames(2);
    Then([&] {
      EXPECT_EQ(ControlsOption(CONTROLS_DEVICE), nullptr);  // the panel is gone
      EXPECT_EQ(CfgGetJoystick(), row.joystick);
      EXPECT_EQ(qInJoyGetEnableCount() != 0, row.joystick != 0);
      EXPECT_EQ(CfgGetThrottleMode(), 1);
      EXPECT_EQ(CfgGetSteeringMode(), row.steeringOption);
      EXPECT_EQ(CfgGetCursorMode(), 1);
      EXPECT_EQ(CfgGetCameraMode(), CFG_CAMERA_MODE_OTHER);
      EXPECT_EQ(g_lookResets, row.lookResets);
      const std::vector<std::string>& log = script->effectLog();
      EXPECT_EQ(std::find(log.begin(), log.end(), "stop 5") != log.end(), row.forcesStopped);
      ForceFeedbackShutdown();
    });
    EXPECT_EQ(Finish(app), 0);
  }
}

// ---- Captures ----

TEST_F(Screens, AKeyWithItsModifiersIsCapturedAndEscapeKeepsTheBinding) {
  CQKorvelApp& app = Started();
  OpenCommands();
  Then([] {
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Cell(CQCommandsPanel::COLUMN_NAME, 0), "Forward");
    EXPECT_EQ(Cell(CQCommandsPanel::COLUMN_KEY, 0), "UP");
    EXPECT_FALSE(Panel()->prompt->IsShown());
  });
  Click(Column(CQCommandsPanel::COLUMN_KEY));
  Then([] {
    EXPECT_EQ(Panel()->captureMode, CQCommandsPanel::CAPTURE_KEY);
    EXPECT_TRUE(Panel()->prompt->IsShown());
    EXPECT_STREQ(Panel()->prompt->text, "Press desired keyboard key.");
    EXPECT_EQ(Panel()->columns[CQCommandsPanel::COLUMN_KEY]->checked, 1);
  });
  Keys({{kLCtrl, true}, {kF, true}, {kF, false}, {kLCtrl, false}});
  Frames(3);
  Then([] {
    EXPECT_EQ(Panel()->captureMode, CQCommandsPanel::CAPTURE_NONE);
    EXPECT_EQ(qInCmdGetKey(4), kCtrlF);
    EXPECT_EQ(Cell(CQCommandsPanel::COLUMN_KEY, 0), "Ctrl-F");
    EXPECT_EQ(Panel()->columns[CQCommandsPanel::COLUMN_KEY]->checked, 0);
  });
  Frames(1);
  Then([] { EXPECT_FALSE(Panel()->prompt->IsShown()); });
  // Escape ends the capture with the binding as it was.
  Click(Column(CQCommandsPanel::COLUMN_KEY));
  Keys({{kEsc, true}, {kEsc, false}});
  Frames(2);
  Then([] {
    EXPECT_EQ(Panel()->captureMode, CQCommandsPanel::CAPTURE_NONE);
    EXPECT_EQ(qInCmdGetKey(4), kCtrlF);
    EXPECT_EQ(qInCmdFromKey(kEsc), 0);
    EXPECT_EQ(Panel()->columns[CQCommandsPanel::COLUMN_KEY]->checked, 0);
  });
  EXPECT_EQ(Finish(app), 0);
}

// A captured key leaves the command that had it: in the same slot by the binding rule, in the
// other slot by the screen's own step.
TEST_F(Screens, ACapturedKeyIsTakenFromItsOwner) {
  struct Row {
    const char* what;
    int32 line, column, key;
    int32 command, owner;  // the command on the line, the one that had the key
  };
  const Row rows[] = {
      {"V as command 9's first key, from command 30's", kLineOf9, CQCommandsPanel::COLUMN_KEY, kV, 9, 30},
      {"B as command 5's second key, from command 9's first", kLineOf5, CQCommandsPanel::COLUMN_KEY2, kB, 5, 9},
  };
  for (const Row& row : rows) {
    CQKorvelApp& app = Started();
    OpenCommands();
    SelectLine(row.line);
    Click(Column(row.column));
    Keys({{row.key, true}, {row.key, false}});
    Frames(2);
    Then([&] {
      const bool first = row.column == CQCommandsPanel::COLUMN_KEY;
      EXPECT_EQ(first ? qInCmdGetKey(row.command) : qInCmdGetKey2(row.command), row.key) << row.what;
      EXPECT_EQ(qInCmdGetKey(row.owner), 0) << row.what;
      EXPECT_EQ(qInCmdGetKey2(row.owner), 0) << row.what;
      EXPECT_EQ(Panel()->columns[row.column]->selected, row.line) << row.what;
    });
    if (row.owner == 30) {
      // Command 30 is on the first line of set 2: its key cell is empty now.
      Then([] {
        Panel()->ChangeSet(2);
        EXPECT_EQ(Panel()->columns[CQCommandsPanel::COLUMN_NAME]->CommandAt(0), 30);
        EXPECT_EQ(Cell(CQCommandsPanel::COLUMN_KEY, 0), "");
      });
    }
    EXPECT_EQ(Finish(app), 0);
  }
}

TEST_F(Screens, ARightClickClearsABinding) {
  CQKorvelApp& app = Started();
  OpenCommands();
  Click(Column(CQCommandsPanel::COLUMN_KEY), 2);
  Then([] {
    EXPECT_EQ(qInCmdGetKey(4), 0);
    EXPECT_EQ(qInCmdFromKey(0xC8), 0);
    EXPECT_EQ(Cell(CQCommandsPanel::COLUMN_KEY, 0), "");
    EXPECT_EQ(Panel()->captureMode, CQCommandsPanel::CAPTURE_NONE);
  });
  SelectLine(kLineOf7);
  Click(Column(CQCommandsPanel::COLUMN_JOY), 2);
  Then([] {
    EXPECT_EQ(qInCmdGetJoyButton(7), 0);
    EXPECT_EQ(qInCmdGetKey(7), 0x2E);  // the other bindings stay
    EXPECT_EQ(Panel()->columns[CQCommandsPanel::COLUMN_JOY]->selected, kLineOf7);
  });
  EXPECT_EQ(Finish(app), 0);
}

// The left button held over two polls is bound; its release over the mouse column, and every
// click there for the next ten frames, start no new capture.
TEST_F(Screens, AMouseCaptureThenTheColumnRests) {
  CQKorvelApp& app = Started();
  OpenCommands();
  SelectLine(kLineOf9);
  Click(Column(CQCommandsPanel::COLUMN_MOUSE));
  Then([this] {
    EXPECT_EQ(Panel()->captureMode, CQCommandsPanel::CAPTURE_MOUSE);
    EXPECT_STREQ(Panel()->prompt->text, "Press desired mouse button.");
    script->MouseButton(script->polls() + 1, 1, true);
  });
  Frames(1);
  Then([this] {
    EXPECT_EQ(qInCmdGetMouseButton(9), 1);
    EXPECT_EQ(qInCmdGetMouseButton(11), 0);  // Left was command 11's
    EXPECT_EQ(Panel()->captureMode, CQCommandsPanel::CAPTURE_NONE);
    EXPECT_EQ(CommandsMouseCooldown(), CQCommandsPanel::MOUSE_COOLDOWN_FRAMES);
    script->MouseButton(script->polls() + 1, 1, false);
  });
  Frames(1);
  Click(Column(CQCommandsPanel::COLUMN_MOUSE));
  Click(Column(CQCommandsPanel::COLUMN_MOUSE), 2);
  Then([] {
    EXPECT_EQ(Panel()->captureMode, CQCommandsPanel::CAPTURE_NONE);
    EXPECT_EQ(qInCmdGetMouseButton(9), 1);  // the right click did not clear it
  });
  Frames(8);
  Then([] { EXPECT_EQ(CommandsMouseCooldown(), 0); });
  Frames(3);
  Then([] { EXPECT_EQ(CommandsMouseCooldown(), 0); });  // it rests at 0
  Click(Column(CQCommandsPanel::COLUMN_MOUSE));
  Then([] { EXPECT_EQ(Panel()->captureMode, CQCommandsPanel::CAPTURE_MOUSE); });
  EXPECT_EQ(Finish(app), 0);
}

// With the joystick in use the frame's own poll reads the press first, and the capture still
// takes it.
TEST_F(Screens, AJoystickButtonIsCapturedAndWithoutAJoystickEscapeEndsTheWait) {
  for (bool joystick : {true, false}) {
    CQKorvelApp& app = Started(joystick);
    Then([] { CfgSetJoystick(SetupJoystick(1)); });
    OpenCommands();
    SelectLine(kLineOf9);
    Click(Column(CQCommandsPanel::COLUMN_JOY));
    Then([this] {
      EXPECT_EQ(Panel()->captureMode, CQCommandsPanel::CAPTURE_JOY);
      EXPECT_STREQ(Panel()->prompt->text, "Press desired joystick button.");
      script->JoyButton(script->polls() + 1, 6, true);
    });
    Frames(3);
    if (joystick) {
      Then([] {
        EXPECT_EQ(qInCmdGetJoyButton(9), 6);
        EXPECT_EQ(qInCmdGetJoyButton(7), 0);  // button 6 was command 7's
        EXPECT_EQ(Panel()->captureMode, CQCommandsPanel::CAPTURE_NONE);
        EXPECT_EQ(Cell(CQCommandsPanel::COLUMN_JOY, kLineOf9), "Button 6");
      });
    } else {
      Then([] { EXPECT_EQ(Panel()->captureMode, CQCommandsPanel::CAPTURE_JOY); });
      Keys({{kEsc, true}, {kEsc, false}});
      Frames(1);
      Then([] {
        EXPECT_EQ(Panel()->captureMode, CQCommandsPanel::CAPTURE_NONE);
        EXPECT_EQ(qInCmdGetJoyButton(9), 0);
        EXPECT_EQ(Panel()->columns[CQCommandsPanel::COLUMN_JOY]->checked, 0);
      });
    }
    EXPECT_EQ(Finish(app), 0);
  }
}

// ---- Sets and lines ----

TEST_F(Screens, SetsWrapAndLinesStayInTheSet) {
  CQKorvelApp& app = Started();
  OpenCommands();
  Click(Of(&CQCommandsPanel::prevSet));
  Then([] {
    EXPECT_EQ(Panel()->currentSet, 4);
    EXPECT_EQ(Panel()->setButton->index, 4);
    EXPECT_EQ(Panel()->columns[CQCommandsPanel::COLUMN_NAME]->items.size(), 7u);
    EXPECT_EQ(Panel()->columns[CQCommandsPanel::COLUMN_MOUSE]->CommandAt(0), 45);
  });
  Click(Of(&CQCommandsPanel::nextSet));
  Then([] { EXPECT_EQ(Panel()->currentSet, 0); });
  Click([] { return Panel()->setButton->GetHitRect(); });
  Then([] {
    EXPECT_EQ(Panel()->currentSet, 1);
    EXPECT_EQ(Panel()->columns[CQCommandsPanel::COLUMN_NAME]->CommandAt(0), 11);
  });
  Click(Of(&CQCommandsPanel::prevLine));
  Then([] { EXPECT_EQ(Panel()->columns[CQCommandsPanel::COLUMN_NAME]->selected, 0); });
  Click(Of(&CQCommandsPanel::nextLine));
  Then([] {
    for (const CBindingColumn* c : Panel()->columns) EXPECT_EQ(c->selected, 1);
    EXPECT_STREQ(Panel()->description->text, CmdGetDescriptionText(12));
  });
  // A click on a line of a column selects that line in all five: the third line below the
  // chosen one shows item 1 + 3.
  Click([] {
    static RECT r;
    const CGuiListLine* line = Panel()->columns[CQCommandsPanel::COLUMN_KEY2]->Line(9);
    r = RECT{line->x, line->y, line->x + 8, line->y + 8};
    return &r;
  });
  Then([] {
    for (const CBindingColumn* c : Panel()->columns) EXPECT_EQ(c->selected, 4);
    EXPECT_EQ(Panel()->captureMode, CQCommandsPanel::CAPTURE_NONE);
  });
  Then([] { Panel()->ChangeLine(50); });
  Then([] { EXPECT_EQ(Panel()->columns[CQCommandsPanel::COLUMN_NAME]->selected, 4); });
  // Every visit starts on the first set.
  Click(Of(&CQCommandsPanel::resume));
  Frames(1);
  OpenCommands();
  Then([] {
    EXPECT_EQ(Panel()->currentSet, 0);
    EXPECT_EQ(Panel()->columns[CQCommandsPanel::COLUMN_NAME]->CommandAt(0), 4);
  });
  EXPECT_EQ(Finish(app), 0);
}

// ---- Reset, leaving and saving ----

// A binding made here is in force once the screen is left and is there at the next start; a
// reset puts the defaults back, and those are what the next start finds.
TEST_F(Screens, BindingsAndTheirResetAreInForceAndSaved) {
  {
    CQKorvelApp& app = Started();
    OpenCommands();
    SelectLine(kLineOf9);
    Click(Column(CQCommandsPanel::COLUMN_KEY));
    Keys({{kV, true}, {kV, false}});
    Frames(2);
    Then([] {
      // The keyboard is the screen's while it is open.
      EXPECT_EQ(qInCmdGetKey(9), kV);
    });
    Click(Of(&CQCommandsPanel::resume));
    Frames(1);
    Then([] {
      EXPECT_EQ(CommandsPanel(), nullptr);
      EXPECT_EQ(qInCmdFromKey(kV), 9);
    });
    EXPECT_EQ(Finish(app), 0);
  }
  {
    CQKorvelApp& app = Started(false, true);
    Then([] {
      EXPECT_EQ(qInCmdGetKey(9), kV);
      EXPECT_EQ(qInCmdGetKey(30), 0);
    });
    OpenCommands();
    Click(Of(&CQCommandsPanel::reset));
    Then([] { EXPECT_EQ(Cell(CQCommandsPanel::COLUMN_KEY, kLineOf9), "B"); });
    Click(Of(&CQCommandsPanel::resume));
    Frames(1);
    Then([] {
      EXPECT_EQ(qInCmdFromKey(kV), 30);
      EXPECT_EQ(qInCmdFromKey(kB), 9);
      EXPECT_EQ(qInCmdGetMouseButton(11), 1);
    });
    EXPECT_EQ(Finish(app), 0);
  }
  CQKorvelApp& app = NewApp();
  ASSERT_EQ(Init(app), 101);
  EXPECT_EQ(qInCmdGetKey(9), kB);
  EXPECT_EQ(qInCmdGetKey(30), kV);
}

}  // namespace
