// The application object and frame windows.
#include "platform/afx/afx.h"
#include "platform/afx/dialog.h"
#include "platform/events/events.h"

namespace plat::afx {

namespace {
// Ties one application object to its main window and turns queued messages into virtual handler
// calls. AppMain starts the App, Run drains the queue through PumpMessage, and dispatched messages
// for a frame arrive in FrameWnd::OnMessage. This pointer is the link back: when a frame gets its
// destroy message and is the current App's main window, it posts the quit message that ends Run.
App* g_app = nullptr;
}  // namespace

// ---- FrameWnd ----

FrameWnd::~FrameWnd() {
  // The derived part is already gone here, so a virtual handler called during this destruction is
  // FrameWnd's own version.
  if (hwnd_ != nullptr) {
    DestroyWindow();
  }
  DlgDetachFrame(this);
}

void FrameWnd::AttachMenu(bool on) {
  if (on == menuAttached_) {
    return;
  }
  menuAttached_ = on;
  if (on) {
    DlgAttachFrame(this);
  } else {
    DlgDetachFrame(this);
  }
  if (hwnd_ != nullptr) {
    WinInvalidate(hwnd_, nullptr);
  }
}

bool FrameWnd::ChooseMenuItem(uint32_t id, std::string* why) {
  auto refuse = [&](const std::string& reason) {
    if (why != nullptr) *why = reason;
    return false;
  };
  if (!menuAttached_) return refuse("the window has no menu bar");
  int32_t popup = -1;
  if (menu_.FindItem(id, &popup) == nullptr) return refuse("no menu item " + std::to_string(id));
  // The update pass may regray or remove items, so the first lookup only finds the popup and the
  // item is looked up afresh afterwards.
  UpdateMenuPopup(popup);
  const MenuItem* item = menu_.FindItem(id);
  if (item == nullptr) return refuse("menu item " + std::to_string(id) + " is not shown");
  if (item->grayed) return refuse("menu item " + std::to_string(id) + " is grayed");
  // Posted, not called directly, so the command runs from the message loop after this method has
  // returned true.
  EvPost(hwnd_, kMsgCommand, id, 0);
  return true;
}

bool FrameWnd::CreateFrame(const std::string& title, int32_t clientWidth, int32_t clientHeight) {
  WindowDesc desc;
  desc.title = title;
  desc.clientWidth = clientWidth;
  desc.clientHeight = clientHeight;
  // The handle is taken from the create message, so OnCreate already sees it.
  return WinCreate(desc, this) != nullptr;
}

void FrameWnd::DestroyWindow() {
  if (hwnd_ != nullptr) {
    WinDestroy(hwnd_);
  }
}

void FrameWnd::OnPaint() {
  PaintContext paint = WinBeginPaint(hwnd_);
  WinEndPaint(paint);
}

intptr_t FrameWnd::OnMessage(HWND window, uint32_t id, WPARAM wparam, LPARAM lparam) {
  switch (id) {
    case kMsgCreate:
      hwnd_ = window;
      return OnCreate();
    case kMsgDestroy: {
      // OnDestroy runs while hwnd_ still names the window; clearing it afterwards makes a later
      // DestroyWindow do nothing.
      OnDestroy();
      hwnd_ = nullptr;
      // The main window gone means the program is done.
      App* app = App::Current();
      if (app != nullptr && app->MainWnd() == this) {
        EvPostQuit(0);
      }
      return 0;
    }
    case kMsgClose:
      OnClose();
      return 0;
    case kMsgPaint:
      OnPaint();
      return 0;
    case kMsgSize:
      OnSize(static_cast<uint32_t>(wparam), MsgLow(lparam), MsgHigh(lparam));
      return 0;
    case kMsgMove:
      OnMove(MsgLow(lparam), MsgHigh(lparam));
      return 0;
    case kMsgActivate:
      OnActivate(static_cast<uint32_t>(wparam), lparam != 0);
      return 0;
    case kMsgKeyDown:
      OnKeyDown(static_cast<uint32_t>(wparam));
      return 0;
    case kMsgTimer:
      OnTimer(static_cast<uint32_t>(wparam));
      return 0;
    case kMsgCommand:
      // Inverts the handler's answer: 0 means the command was handled, 1 that nothing took it.
      return OnCommand(static_cast<uint32_t>(wparam)) ? 0 : 1;
    default:
      return OnOtherMessage(id, wparam, lparam);
  }
}

// ---- App ----

App::App() { g_app = this; }

App::~App() {
  // The window goes before the application stops being current, so its destruction does not
  // post a quit message to a program that is already ending.
  if (mainWnd_) {
    FrameWnd* frame = mainWnd_.release();
    g_app = nullptr;
    delete frame;
  }
  if (g_app == this) {
    g_app = nullptr;
  }
}

App* App::Current() { return g_app; }

BOOL App::PumpMessage() {
  Message message{};
  if (!EvGet(&message)) {
    // No message is not the end of the program; only the quit message gives FALSE.
    return TRUE;
  }
  if (message.id == kMsgQuit) {
    quitCode_ = static_cast<int>(message.wparam);
    return FALSE;
  }
  if (!PreTranslateMessage(message)) {
    EvDispatch(message);
  }
  return TRUE;
}

int App::Run() {
  for (;;) {
    // The queue is emptied before waiting, so a burst of messages is not spread over several
    // waits.
    while (EvPeek()) {
      if (!PumpMessage()) {
        return ExitInstance();
      }
    }
    EvWait(50);
  }
}

int AppMain(App& app) {
  if (!app.InitInstance()) {
    // ExitInstance runs on this path too, so an override must cope with a start that stopped
    // half-way.
    return app.ExitInstance();
  }
  return app.Run();
}

}  // namespace plat::afx
