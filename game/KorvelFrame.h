// KorvelFrame: the game's main window CQKorvelFrame, a frame of the engine's kind with the splash
// until the engine runs, and its menu bar "MYMENU": the whole user interface before play starts.
// The bar starts the game (Start, a campaign with "/campaigns" on the command line, a scene script
// from the open-file dialog, multiplayer, the online service), chooses the renderer (software or
// the 3D device), the resolution and the sound interface, switches the full-screen, full-HUD,
// CD-audio and joystick settings, opens the online manual and shows the about box. The bar is
// drawn over the splash by the application framework's dialog service and goes away when the
// engine starts (single-player never uses it again).
// Before the engine runs the frame repaints its splash 60 times a second; each repaint is a
// frame of the program's testing aids. The raise request of a second copy arrives as kMsgRaise.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "app/gameframe.h"
#include "platform/events/events.h"
#include "qtypes.h"

// The menu's commands.
enum : uint32 {
  ID_FILE_OPEN = 101,
  ID_APP_EXIT = 103,
  ID_GAME_START = 104,
  ID_HELP_MANUAL = 106,
  ID_APP_ABOUT = 107,
  ID_VMODE_320x200 = 518,
  ID_VMODE_320x240 = 519,
  ID_VMODE_640x400 = 520,
  ID_VMODE_640x480 = 521,
  ID_VMODE_1024x768 = 528,
  ID_FULLSCREEN = 40014,
  ID_FULL_HUD = 40015,
  ID_OPEN_SKIP_INTRO = 40017,
  ID_MULTIPLAYER = 40019,
  ID_CAMPAIGN_1 = 40021,
  ID_CAMPAIGN_6 = 40026,
  ID_USE_QBD_FILES = 40043,
  ID_VMODE_800x600 = 40049,
  ID_CARD_1 = 40050,
  ID_CARD_2 = 40053,
  ID_CARD_3 = 40054,
  ID_USE_QBD_TEXTURES = 40059,
  ID_CD_AUDIO = 40060,
  ID_JOYSTICK = 40061,
  ID_ONLINE = 40062,
  ID_SOUND_DIRECTSOUND = 40064,
  ID_SOUND_A3D = 40066,
  ID_SOFTWARE = 40067,
};

class CQKorvelFrame : public CQGameFrame {
 public:
  enum : uint32_t {
    kMsgRaise = plat::kMsgUser + 0x4B,  // bring the window to the front
    kPaintTimer = 1,
    kPaintMs = 16,  // about 60 a second
  };
  enum : int32 {
    kStateDisabled = 1,
    kStateChecked = 8,
    kAboutDialog = 103,
    k800x600Memory = 2880000,   // a card with no more video memory than this has no 800 x 600
    k1024x768Memory = 4718592,  // ... and no 1024 x 768
  };

  CQKorvelFrame();
  std::string GetTitle() const override;

  // The program's arguments that the frame reads ("/campaigns"), before the window is made.
  static void SetCommandLine(const std::vector<std::string>& tokens);

  // The resolution items' states from VMode and the renderer path (and the card's memory).
  void RefreshResolutionItems();
  // Chooses the renderer at start-up: the last 3D device when HWAPI asks for one and a device
  // exists, else the software renderer; either way the game starts at 640 x 480.
  void InitDriverItems();
  // Renderer entry 0 (software) or 1..3 (the 3D devices): the device, HWAPI, HWCardFlag, the
  // full-screen setting and the video mode, kept for the software path while a card is chosen.
  void ChooseRenderer(int32 entry);
  // On: the bar and the window's decoration; off: neither (the online lobby, while it is open).
  void ShowMenuBar(int32 on);

  int32 usePackedData = 1;
  int32 campaignsMenu = 0;
  int32 resolutionState[6] = {};  // 518, 519, 520, 521, 40049, 528
  int32 driverCount = 0;
  int32 driverCheck[4] = {};
  int32 savedVMode = 5;
  int32 savedFullScreen = 1;
  u32 cardMemory[2] = {};  // total, free of the chosen card
  std::string scriptPath;

 protected:
  int OnCreate() override;
  void OnDestroy() override;
  void OnSize(uint32_t kind, int32_t width, int32_t height) override;
  void OnTimer(uint32_t id) override;
  intptr_t OnOtherMessage(uint32_t id, WPARAM wparam, LPARAM lparam) override;

 private:
  void BuildMenu();
  void MapCommands();
  void StartFromMenu(int32 skipIntro);
  void OpenScript();
  void OpenManual();
  void About();
  void MultiplayerStart();
  void OnlineStart();
  int32 winsockChecked_ = 0;
};

// The mission a remote side names by its world or arena word: world + 6 for the arenas the
// install ships (worlds 1 and 3), 0 for anything else.
int32 KorvelArenaMission(int32 world);
// Opens the online manual, or says in a box (owned by owner) why it cannot.
void KorvelOpenManual(HWND owner);
// The session-lost exit of network play: the box, then the process ends with status 3.
void KorvelSessionLost(int32 code);
