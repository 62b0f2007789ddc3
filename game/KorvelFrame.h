// KorvelFrame: the game's main window CQKorvelFrame, a frame of the engine's kind with the
// splash until the engine runs. Its menu bar (renderer, resolution, sound interface, options and
// the start commands) is the menus' part and is not built yet: until it is, a key on the splash
// runs the Start command, and the renderer the settings name is chosen at start-up without menu
// items.
// Before the engine runs the frame repaints its splash 60 times a second; each repaint is a
// frame of the program's testing aids. The raise request of a second copy arrives as kMsgRaise.
// Main thread only.
#pragma once

#include <string>

#include "app/gameframe.h"
#include "platform/events/events.h"
#include "qtypes.h"

class CQKorvelFrame : public CQGameFrame {
 public:
  enum : uint32_t {
    kMsgRaise = plat::kMsgUser + 0x4B,  // bring the window to the front
    kPaintTimer = 1,
    kPaintMs = 16,  // about 60 a second
  };

  CQKorvelFrame();
  std::string GetTitle() const override;

  // The menu bar's resolution and renderer items (none yet).
  void RefreshResolutionItems();
  // Chooses the renderer at start-up: the last 3D device when HWAPI asks for one and a device
  // exists, else the software renderer; either way the game starts at 640 x 480.
  void InitDriverItems();
  // Renderer entry 0 (software) or 1..3 (the 3D devices): the device, HWAPI, HWCardFlag, the
  // full-screen setting and the video mode, kept for the software path while a card is chosen.
  void ChooseRenderer(int32 entry);
  void ShowMenuBar(int32 on);

  int32 usePackedData = 1;
  int32 driverCheck[4] = {};
  int32 savedVMode = 5;
  int32 savedFullScreen = 1;

 protected:
  int OnCreate() override;
  void OnDestroy() override;
  void OnKeyDown(uint32_t key) override;
  void OnTimer(uint32_t id) override;
  intptr_t OnOtherMessage(uint32_t id, WPARAM wparam, LPARAM lparam) override;
};
