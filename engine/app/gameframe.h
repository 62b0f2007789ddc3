// app, frame window: the engine's one top-level window.
//
// CQGameFrame shows the splash bitmap "GAMEBMP" while no engine display is active (the video
// layer draws into the window after that), and hands activation, size, position and CD-audio
// notifications to the engine: activation pauses or resumes the application and the input
// devices. Constructing it redirects the standard streams into the log files <name>.err and
// <name>.out and resets the video state, so it must exist before any engine module starts.
// The game derives its main frame from it and supplies the title.
// Main thread only.
#pragma once

#include <string>

#include "platform/afx/afx.h"
#include "platform/window/bitmap.h"
#include "qtypes.h"

class CQGameApp;

class CQGameFrame : public plat::afx::FrameWnd {
 public:
  // The splash's own size: taller update areas are stretched from it.
  static constexpr int32 kSplashWidth = 640;
  static constexpr int32 kSplashHeight = 480;

  CQGameFrame();  // the engine's own name, "vexal"
  explicit CQGameFrame(const char* name);
  ~CQGameFrame() override;

  // The window title; the game's frame has its own.
  virtual std::string GetTitle() const { return "Quorlan Interactive"; }
  // Creates the window with GetTitle () and a 640 x 480 client area; FALSE when refused.
  BOOL Create();
  // Hands the window's new place to the video layer while the engine display is active.
  int32 MoveVideoWindow();

  CQGameApp* app = nullptr;  // set by the application right after creation
  plat::Bitmap splash;       // loaded when the window is created

 protected:
  int OnCreate() override;
  void OnDestroy() override;
  void OnClose() override;
  void OnPaint() override;
  void OnSize(uint32_t kind, int32_t width, int32_t height) override;
  void OnMove(int32_t x, int32_t y) override;
  void OnActivate(uint32_t state, bool minimized) override;
  intptr_t OnOtherMessage(uint32_t id, WPARAM wparam, LPARAM lparam) override;
};
