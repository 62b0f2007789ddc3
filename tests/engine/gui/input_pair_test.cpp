// The pump over the real input module: a click made on the scripted input devices reaches the
// button, and the default click action discards what is pending.
#include <memory>

#include "platform/input/script.h"
#include "qInput/qinput.h"
#include "tests/engine/gui/gui_env.h"

namespace {

using guitest::GuiTest;
using WithInput = GuiTest;

struct Clicked : CGuiButton {
  int clicks = 0;
  int32 leftAfterFlush = -1;
  void OnClick() override {
    ++clicks;
    CGuiButton::OnClick();
    leftAfterFlush = qInMouseGetState()->left;
  }
};

TEST_F(WithInput, AClickOnTheInputDevicesReachesTheButton) {
  ktest::GuiHostUninstall();  // the toolkit's own defaults: the input and sound modules
  plat::InputScript script;
  ASSERT_EQ(qInInit(nullptr, nullptr), 0);
  qInMouseSetArea(640, 480);
  qInMouseCenter();  // (320, 240)
  Definition("{ S { BUTTONS { GO { POSITION { 300 230 } BITMAP { btn } } } } }");
  auto screen = std::make_unique<CGuiScreen>();
  ASSERT_NE(screen->LoadDefinition("dialog.qrd", "S", 0), nullptr);
  Clicked go;
  screen->BindButton(nullptr, &go, "GO");
  screen->FreeDefinition(nullptr);
  screen->SetActive(1);

  script.MouseMove(0, 10, 0);  // 13 pixels right: still over the button
  qInPoll(0);
  screen->Update(0.02f);
  EXPECT_EQ(go.image, go.normalImage);
  EXPECT_TRUE(go.eventState & QGUI_EVENT_HOVERED);
  script.MouseButton(0, 1, true);
  qInPoll(0);
  screen->Update(0.02f);
  EXPECT_TRUE(go.eventState & QGUI_EVENT_PRESSED);
  script.MouseButton(0, 1, false);
  qInPoll(0);
  ASSERT_EQ(qInMouseGetState()->left, QGUI_BUTTON_RELEASED);
  screen->Update(0.02f);
  EXPECT_EQ(go.clicks, 1);
  EXPECT_EQ(go.leftAfterFlush, QGUI_BUTTON_UP);
  screen.reset();
  qInShutdown();
}

}  // namespace
