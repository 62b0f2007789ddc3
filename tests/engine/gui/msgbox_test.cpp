// The message box's modal loop: answers arrive through the real input module from SDL events
// the box's own pump takes in, a close request ends it, and the screen under it and the
// renderer's target come back. The plain layout without a definition, on the scripted pointer.
#include <functional>
#include <memory>

#include "platform/events/events.h"
#include "platform/input/input.h"
#include "platform/video/video.h"
#include "qInput/qinput.h"
#include "qRender/qrender.h"
#include "tests/engine/gui/gui_env.h"

namespace {

using guitest::GuiTest;

// OK under the pointer's start (320, 240) in BOX_OK, Cancel there in BOX_CANCEL.
const char* const kBoxes = R"(
{ BOX_OK {
    BACKGROUND_IMAGES { { panel 270 200 } }
    BUTTONS { MB_OK { POSITION { 300 230 } BITMAP { btn } } MB_CANCEL { POSITION { 300 260 } BITMAP { btn } } }
    PRIMITIVES { TITLE { POSITION { 280 205 } } MESSAGE { POSITION { 280 215 } } } }
  BOX_CANCEL {
    BUTTONS { MB_OK { POSITION { 300 180 } BITMAP { btn } } MB_CANCEL { POSITION { 300 230 } BITMAP { btn } } }
    PRIMITIVES { TITLE { POSITION { 280 205 } } MESSAGE { POSITION { 280 215 } } } } }
)";

// Runs a script after each frame's update (what it pushes is pumped in the next frame) and
// notes the frame of each answer.
struct ScriptedBox : CGuiMessageBox {
  using CGuiMessageBox::CGuiMessageBox;
  std::function<void(int)> script;
  int frames = 0, answeredIn = -1;
  void Update(float dt) override {
    CGuiMessageBox::Update(dt);
    if (script) script(frames);
    ++frames;
  }
  void OnOK() override {
    answeredIn = frames;
    CGuiMessageBox::OnOK();
  }
  void OnCancel() override {
    answeredIn = frames;
    CGuiMessageBox::OnCancel();
  }
};

// A press in frame 0 and a release in frame 1, both over what lies under the pointer.
void Click(int frame) {
  if (frame == 0) plat::InSdlPushMouseButton(1, true);
  if (frame == 1) plat::InSdlPushMouseButton(1, false);
}

class MessageBox : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ktest::GuiHostUninstall();  // the input module's own mouse
    plat::EvCurrentBackend();  // the desktop pump, which starts SDL's video
    ASSERT_EQ(qInInit(nullptr, nullptr), 0);
    qInMouseSetArea(640, 480);
    qInMouseCenter();
    Definition(kBoxes);
  }
  void TearDown() override {
    qInShutdown();
    plat::EvShutdown();
    GuiTest::TearDown();
  }
};

TEST_F(MessageBox, AnswersEndTheLoopInTheFrameOfTheRelease) {
  const struct {
    const char* section;
    bool close;
    int32 result;
    int answeredIn, frames;
  } cases[] = {{"BOX_OK", false, 1, 2, 3}, {"BOX_CANCEL", false, 2, 2, 3}, {"BOX_OK", true, 0, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    display.FillBack(0x1234);
    const std::vector<u16> under = display.Back();
    const RECT small = {0, 0, 320, 200};
    qRndrSetTarget(qVidGetBackPixels(), &small, 16, qVidGetBackPitch());
    int window = 0;
    if (c.close) plat::EvPost(reinterpret_cast<HWND>(&window), plat::kMsgClose, 0, 0);

    ScriptedBox box("dialog.qrd", c.section);
    box.script = Click;
    EXPECT_EQ(box.RunModal("Overwrite the saved game?", "Save"), c.result);
    EXPECT_EQ(box.answeredIn, c.answeredIn);
    EXPECT_EQ(box.frames, c.frames);
    EXPECT_EQ(display.Back(), under);
    int32 w = 0, h = 0, bits = 0, pitch = 0;
    EXPECT_EQ(qRndrGetTarget(&w, &h, &bits, &pitch), qVidGetBackPixels());
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(qGuiDirtyMask.load(), qVidState.asyncPresent ? QGUI_DIRTY_A | QGUI_DIRTY_B : QGUI_DIRTY_A);
    if (c.close) {
      plat::Message m{};
      ASSERT_TRUE(plat::EvGet(&m));  // posted again for the main loop
      EXPECT_EQ(m.id, plat::kMsgClose);
      EXPECT_EQ(m.window, reinterpret_cast<HWND>(&window));
    }
  }
}

// A window that does not start at the screen's origin still shows the box: the present places
// the back buffer's rectangle where the window is.
TEST_F(MessageBox, ShowsInAWindowAwayFromTheOrigin) {
  auto* shown = dynamic_cast<plat::VidMemoryDisplay*>(qVidState.dd);
  ASSERT_NE(shown, nullptr);
  const RECT kept = qVidState.windowRect;
  qVidState.windowRect = RECT{100, 60, 740, 540};
  display.FillBack(0);
  ScriptedBox box("dialog.qrd", "BOX_OK");
  u16 panel = 0;
  box.script = [&](int frame) {
    if (frame == 1) {
      const plat::VidFrame& f = shown->lastFrame();
      if (f.width == 640) panel = f.pixels[205 * 640 + 275];
    }
    Click(frame);
  };
  EXPECT_EQ(box.RunModal("Where?", "Window"), 1);
  qVidState.windowRect = kept;
  EXPECT_EQ(panel, guitest::kPanel);
}

class PlainBox : public GuiTest {
 protected:
  void TearDown() override {
    plat::EvShutdown();
    GuiTest::TearDown();
  }
};

TEST_F(PlainBox, WithoutADefinitionAGreyBoxWithAnOkButton) {
  display.FillBack(0);
  ScriptedBox box;
  EXPECT_EQ(box.frame.x, 170);
  EXPECT_EQ(box.frame.y, 140);
  EXPECT_EQ(box.titleText.x, 180);
  EXPECT_EQ(box.messageText.y, 170);
  EXPECT_FALSE(box.cancelButton.IsShown());
  // Over the OK button (282..357, 280..330) from frame 1, released in frame 2.
  box.script = [](int frame) {
    if (frame == 0) ktest::GuiHostMouse(300, 300);
    if (frame == 1) ktest::GuiHostMouse(300, 300, QGUI_BUTTON_PRESSED);
    if (frame == 2) ktest::GuiHostMouse(300, 300, QGUI_BUTTON_RELEASED);
  };
  ktest::GuiHostMouse(10, 10);
  const std::vector<u16> before = display.Back();
  std::vector<u16> shown;
  auto click = box.script;
  box.script = [&](int frame) {
    if (frame == 1) shown = display.Back();
    click(frame);
  };
  EXPECT_EQ(box.RunModal("No definition", "Plain"), 1);
  EXPECT_EQ(box.answeredIn, 3);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[200 * 640 + 200], qVidPackRGB(128, 128, 128));
  EXPECT_EQ(shown[300 * 640 + 320], qVidPackRGB(160, 192, 160));  // the OK button, under the pointer
  EXPECT_EQ(shown[100 * 640 + 100], 0);
  EXPECT_EQ(display.Back(), before);
}

}  // namespace
