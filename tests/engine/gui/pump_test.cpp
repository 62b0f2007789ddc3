// The event pump with a scripted mouse: clicks, presses, rollovers, hidden widgets, inactive
// screens and the pointer's capture.
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/gui/gui_env.h"

namespace {

using guitest::GuiTest;

// Logs every event it gets.
struct Logger : CGuiButton {
  std::string name;
  // Both buttons write to the same log, so the order of events between them can be checked too. It
  // must be set before the first event, because Note doesn't test for null.
  std::vector<std::string>* log = nullptr;
  void Note(const char* what) { log->push_back(name + ":" + what); }
  // The base handler still runs because it discards pending input, which the flush count in the
  // first test relies on.
  void OnClick() override {
    Note("click");
    CGuiButton::OnClick();
  }
  void OnRightClick() override { Note("right"); }
  void OnHover() override { Note("hover"); }
  void OnRolloverEnter() override {
    Note("enter");
    CGuiButton::OnRolloverEnter();
  }
  void OnRolloverLeave() override {
    Note("leave");
    CGuiButton::OnRolloverLeave();
  }
  // This handler and the ones after it only log and don't call the base class.
  void OnPress() override { Note("press"); }
  void OnPressCancel() override { Note("cancel"); }
  void OnMouseDown(int32, int32) override { Note("down"); }
  void OnClickComplete() override { Note("complete"); }
};

// A starts at x 100 and B at x 200. The tests use x 105 to 110 for A, 210 for B and 150 for the
// gap between them.
const char* const kScreen = R"({ S {
    CURSOR { BITMAP { ptr } CENTER { 0 } CAPTURE 1 }
    BUTTONS { A { POSITION { 100 100 } BITMAP { btn } } B { POSITION { 200 100 } BITMAP { btn } } } } })";

class Pump : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    Definition(kScreen);
    screen = std::make_unique<CGuiScreen>();
    ASSERT_NE(screen->LoadDefinition("dialog.qrd", "S", 0), nullptr);
    for (auto* b : {&a, &b}) b->log = &log;
    a.name = "A";
    b.name = "B";
    screen->BindButton(nullptr, &a, "A");
    screen->BindButton(nullptr, &b, "B");
    // Both buttons are looked up in the definition by name, so it can be freed only after the last
    // BindButton.
    screen->FreeDefinition(nullptr);
    screen->SetActive(1);
    // Runs a first frame with the mouse away from both buttons, then empties the log, so each test
    // starts with nothing hovered or pressed.
    Frame(screen.get(), 10, 10);
    log.clear();
  }
  void TearDown() override {
    // The screen goes before the base teardown, and before the buttons it was given, which are
    // members of the fixture.
    screen.reset();
    GuiTest::TearDown();
  }
  // The events of one frame.
  std::vector<std::string> Step(int32 x, int32 y, int32 left = QGUI_BUTTON_UP, int32 right = QGUI_BUTTON_UP) {
    // Emptying the log first makes the result hold the events of this one update only.
    log.clear();
    ktest::GuiHostMouse(x, y, left, right);
    screen->Update(0.02f);
    return log;
  }

  std::vector<std::string> log;
  Logger a, b;
  std::unique_ptr<CGuiScreen> screen;
};

using Events = std::vector<std::string>;

TEST_F(Pump, ReleaseOverAnotherButtonClicksThatOne) {
  EXPECT_EQ(Step(110, 110, QGUI_BUTTON_PRESSED), (Events{"A:enter", "A:press", "A:down"}));
  // The pressed widget keeps getting down events while the button is held, even with the mouse off
  // it, and here that comes before the leave.
  EXPECT_EQ(Step(150, 110, QGUI_BUTTON_HELD), (Events{"A:down", "A:leave"}));  // dragging outside
  // The click goes to the widget under the mouse at release. A gets neither a click nor a
  // complete.
  EXPECT_EQ(Step(210, 110, QGUI_BUTTON_RELEASED), (Events{"B:enter", "B:click"}));
  // A's press ends only when the left button next goes down outside it.
  EXPECT_EQ(Step(210, 110, QGUI_BUTTON_PRESSED), (Events{"A:cancel", "B:hover", "B:press", "B:down"}));
  // The complete event is added because press and release both fell on B; the release above, with
  // the press on A, had none.
  EXPECT_EQ(Step(210, 110, QGUI_BUTTON_RELEASED), (Events{"B:hover", "B:click", "B:complete"}));
  EXPECT_EQ(Step(210, 110, QGUI_BUTTON_UP, QGUI_BUTTON_RELEASED), (Events{"B:cancel", "B:hover", "B:right"}));
  // The two are B's left clicks. The right click adds none.
  EXPECT_EQ(ktest::GuiHostFlushes(), 2);  // every default click discards pending input
}

TEST_F(Pump, RolloverEnterThenHoverThenOneLeave) {
  EXPECT_EQ(Step(105, 105), (Events{"A:enter"}));
  EXPECT_EQ(Step(106, 105), (Events{"A:hover"}));
  EXPECT_EQ(Step(107, 105), (Events{"A:hover"}));
  EXPECT_EQ(Step(50, 50), (Events{"A:leave"}));
  EXPECT_EQ(Step(50, 50), Events{});
}

TEST_F(Pump, AHoveredWidgetThatIsHiddenGetsALeave) {
  EXPECT_EQ(Step(105, 105), (Events{"A:enter"}));
  // The mouse stays where it is, so the leave in the next frame is caused by the hiding alone.
  a.Show(false);
  EXPECT_EQ(Step(105, 105), (Events{"A:leave"}));
  EXPECT_EQ(Step(105, 105, QGUI_BUTTON_RELEASED), Events{});
}

TEST_F(Pump, AnInactiveScreenNeitherDispatchesNorDraws) {
  screen->SetActive(0);
  display.FillBack(0x2222);
  const std::vector<u16> before = display.Back();
  // Makes A due for drawing, so an unchanged back buffer can only be explained by the inactive
  // screen.
  a.Invalidate();
  EXPECT_EQ(Step(105, 105, QGUI_BUTTON_RELEASED), Events{});
  EXPECT_EQ(display.Back(), before);
}

TEST_F(Pump, ThePointerPutsBackWhatItCovered) {
  display.FillBack(0x2222);
  screen->InvalidateAll();
  Step(300, 300);
  // An invalidated widget is drawn for two frames, so a second step lets everything settle before
  // the pixels are compared.
  Step(300, 300);
  EXPECT_EQ(display.BackPixel(302, 302), 0xFFFF);  // the pointer, top-left at the mouse
  Step(400, 300);
  EXPECT_EQ(display.BackPixel(302, 302), 0x2222);
  EXPECT_EQ(display.BackPixel(402, 302), 0xFFFF);
  // At the right edge the capture is clipped and still comes back.
  Step(637, 477);
  // Only a 3 by 3 corner of the pointer fits on the 640 by 480 screen here.
  EXPECT_TRUE(Filled(637, 477, 640, 480, 0xFFFF));
  Step(300, 300);
  EXPECT_TRUE(Filled(630, 470, 640, 480, 0x2222));

  // Without capture the pointer leaves a trail over widgets that are not redrawn.
  screen->pointer.SetCapture(0);
  Step(500, 300);
  Step(520, 300);
  EXPECT_EQ(display.BackPixel(502, 302), 0xFFFF);

  // A centred pointer captures where it is drawn, also over the top-left corner.
  screen->pointer.SetCapture(1);
  screen->pointer.centred = 1;
  // Wipes the trail left by the steps without capture.
  display.FillBack(0x2222);
  Step(1, 1);
  EXPECT_TRUE(Filled(0, 0, 4, 4, 0xFFFF));
  Step(200, 200);
  EXPECT_TRUE(Filled(0, 0, 10, 10, 0x2222));
  // Centred at 200, the pointer covers x and y from at least 197 to 202, on both sides of the
  // mouse position.
  EXPECT_TRUE(Filled(197, 197, 203, 203, 0xFFFF));
}

}  // namespace

namespace {

using Still = GuiTest;

TEST_F(Still, FortyWidgetsDrawNothingOnceSettled) {
  ASSERT_TRUE(ktest::WriteImageArchive(dir.str() + "/image.qbd", ktest::StillScreenPictures()));
  Definition(ktest::StillScreenDefinition());
  CGuiScreen screen;
  ASSERT_NE(screen.LoadDefinition("dialog.qrd", "STILL", 0), nullptr);
  // Each button is allocated on its own, so the address handed to BindButton stays valid when the
  // vector grows.
  std::vector<std::unique_ptr<CGuiButton>> buttons;
  for (int32 i = 0; i < ktest::kStillButtons; ++i) {
    buttons.push_back(std::make_unique<CGuiButton>());
    screen.BindButton(nullptr, buttons.back().get(), ("B" + std::to_string(i)).c_str());
  }
  screen.FreeDefinition(nullptr);
  EXPECT_EQ(screen.Count(), 40);
  screen.SetActive(1);
  Frame(&screen, 630, 470);
  Frame(&screen, 630, 470);  // both dirty frames are drawn
  EXPECT_EQ(display.BackPixel(25, 25), 0x001F);
  // Paints over the settled screen, so anything drawn in the next three frames would show up as a
  // different colour.
  display.FillBack(0x5555);
  for (int i = 0; i < 3; ++i) Frame(&screen, 630, 470);
  EXPECT_TRUE(Filled(0, 0, 640, 480, 0x5555));
  // Destroys the buttons while the screen they were bound to still exists.
  buttons.clear();
}

}  // namespace
