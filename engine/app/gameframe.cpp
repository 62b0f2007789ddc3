// The engine frame window: logs, splash, activation, moves and the CD-audio notification.
#include "app/gameframe.h"

#include "app/gameapp.h"
#include "platform/events/events.h"
#include "qError/qerror.h"
#include "qInput/qinput.h"
#include "qNetwork/qnetwork.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

// Passes the window's messages on to the video, input, sound and network layers and to the
// application. The splash is loaded while the window is being created and painted until the engine
// display becomes active; from then on size and move messages reach the video layer through
// MoveVideoWindow. The app pointer is null until the application sets it after creation, so the
// handlers that use it test it first.
CQGameFrame::CQGameFrame() : CQGameFrame("vexal") {}

CQGameFrame::CQGameFrame(const char* name) {
  qUtlOpenLogs(name);
  qVidInitState();
}

CQGameFrame::~CQGameFrame() {
  // Destroyed here, so that this frame's own destroy handling runs.
  DestroyWindow();
  splash = plat::Bitmap();
}

BOOL CQGameFrame::Create() { return CreateFrame(GetTitle(), kSplashWidth, kSplashHeight) ? TRUE : FALSE; }

int CQGameFrame::OnCreate() {
  if (FrameWnd::OnCreate() == -1) {
    return -1;
  }
  // A missing splash is only a warning, and the window is still created.
  if (!plat::afx::LoadBitmapResource("GAMEBMP", &splash)) {
    qERR(QERR_WARNING, "Splash bitmap GAMEBMP not found (%s)",
         plat::afx::BitmapResourcePath("GAMEBMP").c_str());
  }
  qInMouseRelease();
  return 0;
}

void CQGameFrame::OnDestroy() {
  // The player, the video layer and the CD are closed before the base class handles the destroy.
  qNetDestroyPlayer();
  qVidClose();
  qSndCdStop();
  FrameWnd::OnDestroy();
  splash = plat::Bitmap();
}

void CQGameFrame::OnClose() { FrameWnd::OnClose(); }

void CQGameFrame::OnPaint() {
  plat::PaintContext paint = plat::WinBeginPaint(GetSafeHwnd());
  // The video layer owns the window's contents once the engine display is active.
  if (qUtlIsDisplayActive() == 0) {
    const RECT& r = paint.update;
    const int32 width = r.right - r.left;
    const int32 height = r.bottom - r.top;
    // Only the height decides. An update area from (100, 50) to (300, 200) copies 200 x 150 pixels
    // from the same place in the splash; one of 800 x 600 at (0, 0) stretches the whole 640 x 480
    // splash over itself.
    if (height <= kSplashHeight) {
      plat::PaintBlit(paint, r.left, r.top, width, height, splash, r.left, r.top);
    } else {
      plat::PaintStretch(paint, r, splash, RECT{r.left, r.top, r.left + kSplashWidth, r.top + kSplashHeight});
    }
  }
  plat::WinEndPaint(paint);
}

void CQGameFrame::OnSize(uint32_t kind, int32_t width, int32_t height) {
  FrameWnd::OnSize(kind, width, height);
  MoveVideoWindow();
}

void CQGameFrame::OnMove(int32_t x, int32_t y) {
  FrameWnd::OnMove(x, y);
  MoveVideoWindow();
}

int32 CQGameFrame::MoveVideoWindow() {
  if (qUtlIsDisplayActive() != 0) {
    return qVidUpdateWindowRect();
  }
  return 0;
}

void CQGameFrame::OnActivate(uint32_t state, bool minimized) {
  FrameWnd::OnActivate(state, minimized);
  if (app == nullptr) {
    return;
  }
  // The state hears of the change before the application is paused or resumed, and also when it is
  // already paused.
  if (CQGameState* const current = app->GetCurrentState()) {
    current->Activate(static_cast<int32>(state));
  }
  // Activation by a click (2) takes the same path as plain activation (1).
  if (state != plat::kActiveNone) {
    app->Resume();
    qInActivate();
    qVidRestoreWindow();
  } else {
    app->Pause();
    qInDeactivate();
  }
}

intptr_t CQGameFrame::OnOtherMessage(uint32_t id, WPARAM wparam, LPARAM lparam) {
  if (id == plat::kMsgMciNotify) {
    return app != nullptr ? app->OnMciNotify(wparam, lparam) : 0;
  }
  return FrameWnd::OnOtherMessage(id, wparam, lparam);
}
