#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/afx/afx.h"
#include "platform/afx/dialog.h"
#include "platform/events/events.h"

namespace {

// A frame on the desktop back end whose timer answers the open dialog, as a person would.
class TimedFrame : public plat::afx::FrameWnd {
 public:
  TimedFrame() {
    const int32_t p = MenuModel().AppendPopup("&Game");
    MenuModel().AppendItem(p, 104, "&Start");
    Commands().On(104, [] {});
  }
  void OnTimer(uint32_t) override {
    if (plat::afx::Dialog* d = plat::afx::Dialog::Current()) {
      d->Type(10, "typed");
      d->Press(plat::afx::kIdDlgOk);
    }
  }
  void OnPaint() override {
    plat::PaintContext p = plat::WinBeginPaint(GetSafeHwnd());
    plat::PaintFill(p, RECT{0, 0, 64, 48}, 0x204060);
    plat::WinEndPaint(p);
  }
};

class App : public plat::afx::App {};

// The real back end under SDL's offscreen driver, in a child process ended with _Exit (the GL
// driver keeps allocations to the end of the process, which the leak checker would count).
int DrawsTheBarAndRunsAModalDialog() {
  App app;
  auto frame = std::make_unique<TimedFrame>();
  TimedFrame* f = frame.get();
  if (!f->CreateFrame("afx", 64, 48)) return 2;
  app.SetMainWnd(std::move(frame));
  f->AttachMenu(true);
  f->ShowWindow();
  f->UpdateWindow();
  if (!plat::afx::DlgDrawsOver(f->GetSafeHwnd())) return 10;  // no OpenGL here: nothing to check
  plat::afx::DialogTemplate t;
  t.id = 103;
  t.caption = "About";
  t.width = 60;
  t.height = 40;
  t.controls = {{plat::afx::ControlKind::kEdit, 10, "", 4, 4, 50, 12, 0},
                {plat::afx::ControlKind::kIcon, 11, "", 4, 18, 20, 20, 0},
                {plat::afx::ControlKind::kButton, plat::afx::kIdDlgOk, "OK", 30, 20, 25, 14, 0}};
  plat::afx::Dialog dialog(t);
  plat::EvSetTimer(f->GetSafeHwnd(), 1, 50);
  if (dialog.DoModal() != plat::afx::kIdDlgOk) return 3;
  if (dialog.GetItemText(10) != "typed") return 4;
  std::string why;
  if (!f->ChooseMenuItem(104, &why)) return 5;
  return 0;
}

TEST(AfxImgui, DrawsTheBarAndRunsAModalDialogOnTheDesktop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(DrawsTheBarAndRunsAModalDialog()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
