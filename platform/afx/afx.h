// plat afx: the application framework the engine's application and frame window derive from.
//
// App is the one application object: InitInstance, the message loop Run, ExitInstance, and the
// main window it owns. FrameWnd is a top-level window whose messages arrive as virtual handlers;
// destroying the application's main window posts the quit message. The exceptions are the three
// kinds the main loop's last-chance guard tells apart (out of memory, a file error with its
// cause, anything else), with the texts of the fatal box it shows for each.
// Main thread only.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "platform/afx/menu.h"
#include "platform/events/events.h"
#include "platform/window/window.h"
#include "platform/types/types.h"

namespace plat::afx {

// ---- Exceptions ----

class Exception : public std::exception {
 public:
  const char* what() const noexcept override { return "framework exception"; }
};

class MemoryException : public Exception {
 public:
  const char* what() const noexcept override { return "out of memory"; }
};

// File-error causes, in the classic numbering (callers and texts depend on the numbers).
enum FileCause : int32_t {
  kFileNone = 0,
  kFileGeneric = 1,
  kFileNotFound = 2,
  kFileBadPath = 3,
  kFileTooManyOpen = 4,
  kFileAccessDenied = 5,
  kFileInvalidFile = 6,
  kFileRemoveCurrentDir = 7,
  kFileDirectoryFull = 8,
  kFileBadSeek = 9,
  kFileHardIO = 10,
  kFileSharingViolation = 11,
  kFileLockViolation = 12,
  kFileDiskFull = 13,
  kFileEndOfFile = 14,
};

class FileException : public Exception {
 public:
  explicit FileException(int32_t cause, std::string fileName = {})
      : cause_(cause), fileName_(std::move(fileName)) {}
  const char* what() const noexcept override { return "file error"; }
  int32_t cause() const { return cause_; }
  const std::string& fileName() const { return fileName_; }

 private:
  int32_t cause_;
  std::string fileName_;
};

// The text of a file error's cause: "" for 0 and 1, "Unknown error" outside 0..14.
const char* FileCauseText(int32_t cause);

// The fatal box for an exception that reached the main loop. std::bad_alloc counts as out of
// memory; any other std::exception as a general error.
struct FatalBox {
  const char* text;
  const char* caption;
};
FatalBox FatalBoxFor(const std::exception& e);

// The exit status of a process ended by a fatal error.
constexpr int kFatalExitCode = 3;

// Shows the fatal box (no owner, error icon) and ends the process with kFatalExitCode.
[[noreturn]] void FatalExit(const std::exception& e);

// ---- Resources ----

// A bitmap resource by name: the file <install root>/data/common/<name in lower case>.bmp.
// False (and *out unchanged) when it is missing or not a readable bitmap.
bool LoadBitmapResource(const std::string& name, Bitmap* out);
// The file a bitmap resource is read from.
std::string BitmapResourcePath(const std::string& name);

// ---- Frame windows ----

class FrameWnd : public WindowHandler {
 public:
  FrameWnd() = default;
  ~FrameWnd() override;
  FrameWnd(const FrameWnd&) = delete;
  FrameWnd& operator=(const FrameWnd&) = delete;

  // Creates the window (640 x 480 client area by default); false when it was refused.
  bool CreateFrame(const std::string& title, int32_t clientWidth = 640, int32_t clientHeight = 480);
  HWND GetSafeHwnd() const { return hwnd_; }
  void ShowWindow() { WinShow(hwnd_); }
  void UpdateWindow() { WinUpdate(hwnd_); }
  void DestroyWindow();

  intptr_t OnMessage(HWND window, uint32_t id, WPARAM wparam, LPARAM lparam) override;

  // ---- Menu bar (platform/afx/menu.h) ----
  // The frame's menu; it is the window's bar while attached, drawn by the dialog service.
  Menu& MenuModel() { return menu_; }
  void AttachMenu(bool on);
  bool MenuAttached() const { return menuAttached_; }
  CommandMap& Commands() { return commands_; }
  // The update pass over one popup of the bar, as before it is shown.
  void UpdateMenuPopup(int32_t popup) { commands_.UpdatePopup(menu_, popup); }
  // What a click on an item does: the update pass of its popup, then, when the item is still
  // there and enabled, the command message to this frame. False, with the reason in *why, when
  // the bar is not attached or the item is missing or grayed.
  bool ChooseMenuItem(uint32_t id, std::string* why = nullptr);

 protected:
  // Default handling of each message; derived frames call these first where a frame would.
  virtual int OnCreate() { return 0; }
  virtual void OnDestroy() {}
  virtual void OnClose() { DestroyWindow(); }
  virtual void OnPaint();
  virtual void OnSize(uint32_t /*kind*/, int32_t /*width*/, int32_t /*height*/) {}
  virtual void OnMove(int32_t /*x*/, int32_t /*y*/) {}
  virtual void OnActivate(uint32_t /*state*/, bool /*minimized*/) {}
  virtual void OnKeyDown(uint32_t /*key*/) {}
  virtual void OnTimer(uint32_t /*id*/) {}
  // A command (kMsgCommand): the command map's handler; false when it has none.
  virtual bool OnCommand(uint32_t id) { return commands_.Dispatch(id); }
  // Every other message.
  virtual intptr_t OnOtherMessage(uint32_t /*id*/, WPARAM /*wparam*/, LPARAM /*lparam*/) { return 0; }

 private:
  HWND hwnd_ = nullptr;
  Menu menu_;
  CommandMap commands_;
  bool menuAttached_ = false;
};

// ---- The application ----

class App {
 public:
  App();
  virtual ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The application object (the last one constructed), or null.
  static App* Current();

  virtual BOOL InitInstance() { return TRUE; }
  // Pumps messages until the quit message; returns ExitInstance ().
  virtual int Run();
  // Returns the exit code: the quit message's, 0 before one arrived.
  virtual int ExitInstance() { return quitCode_; }
  // Offered each message before it is dispatched; TRUE drops it. The base keeps every message.
  virtual BOOL PreTranslateMessage(const Message& /*message*/) { return FALSE; }
  // Takes one message without waiting, offers it to PreTranslateMessage and dispatches it unless
  // that dropped it; FALSE for the quit message.
  BOOL PumpMessage();

  FrameWnd* MainWnd() const { return mainWnd_.get(); }
  void SetMainWnd(std::unique_ptr<FrameWnd> frame) { mainWnd_ = std::move(frame); }
  HWND MainHwnd() const { return mainWnd_ ? mainWnd_->GetSafeHwnd() : nullptr; }

 protected:
  int quitCode_ = 0;

 private:
  std::unique_ptr<FrameWnd> mainWnd_;
};

// The program's start: InitInstance, then Run, or ExitInstance when InitInstance refused.
int AppMain(App& app);

}  // namespace plat::afx
