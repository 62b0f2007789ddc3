// KorvelFrame: the main window, its menu bar and the bar's commands.
#include "game/KorvelFrame.h"

#include <cstdio>
#include <string>

#include "game/KorvelApp.h"
#include "game/briefing.h"
#include "game/cfg.h"
#include "game/korvel_aids.h"
#include "game/mission.h"
#include "game/mp_sessions.h"
#include "game/net_msg.h"
#include "game/net_settings.h"
#include "platform/afx/dialog.h"
#include "platform/clock/clock.h"
#include "platform/msgbox/msgbox.h"
#include "platform/process/process.h"
#include "platform/shell/shell.h"
#include "platform/userdirs/userdirs.h"
#include "platform/window/window.h"
#include "qError/qerr_old.h"
#include "qImage/qimg_texture.h"
#include "qInterp/qinterp.h"
#include "qNetwork/qnetwork.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

namespace {

// Builds the game's main window and menu bar and routes the bar's commands to setting changes,
// dialogs and game starts. Window creation fills the menu model, maps the commands, trims the
// items and then attaches the bar; a repeating timer repaints the window until the engine runs,
// then takes the bar off. Check marks of the renderer and resolution items come from state arrays,
// which the handlers must refill after a change. Multiplayer sets up its session before it starts
// a game, and a lost session shuts down sound, network and video and ends the process.
std::vector<std::string> g_commandLine;

// The place in this table is what counts: entry i stands for mode QVID_320x200x16 + i and for
// resolutionState[i], so the three orders must stay the same. The ids are not consecutive (521 is
// followed by 40049 and 528), so they cannot be computed from i.
constexpr uint32 kResolutionIds[6] = {ID_VMODE_320x200, ID_VMODE_320x240, ID_VMODE_640x400,
                                      ID_VMODE_640x480, ID_VMODE_800x600, ID_VMODE_1024x768};
// Entry 0 is the software renderer and entry i is 3D device i - 1; the same index selects
// driverCheck[i].
constexpr uint32 kRendererIds[4] = {ID_SOFTWARE, ID_CARD_1, ID_CARD_2, ID_CARD_3};

// A missing text comes back as an empty string, since a std::string must not be built from a null
// pointer.
std::string Text(int32 id) {
  const char* t = qLocGetText(id);
  return t != nullptr ? t : std::string();
}

plat::afx::DialogTemplate AboutTemplate() {
  plat::afx::DialogTemplate t;
  t.id = CQKorvelFrame::kAboutDialog;
  t.caption = "About KORVEL";
  t.width = 155;
  t.height = 126;
  t.fontFace = "Verdana";
  t.fontSize = 8;
  t.controls = {
      {plat::afx::ControlKind::kIcon, 122, "151", 66, 12, 22, 22, 0},
      {plat::afx::ControlKind::kText, 120, "KORVEL", 10, 46, 135, 12, plat::afx::kCtlCentre},
      {plat::afx::ControlKind::kText, 121, "Version 1.0: armoured vehicles, six campaigns", 10, 62, 135, 22,
       plat::afx::kCtlCentre},
      {plat::afx::ControlKind::kButton, plat::afx::kIdDlgOk, "OK", 52, 100, 50, 14, plat::afx::kCtlDefault},
  };
  return t;
}

}  // namespace

CQKorvelFrame::CQKorvelFrame() : CQGameFrame("korvel") {}

std::string CQKorvelFrame::GetTitle() const { return qVidState.driverType == 2 ? "KORVEL (3Dfx)" : "KORVEL"; }

void CQKorvelFrame::SetCommandLine(const std::vector<std::string>& tokens) { g_commandLine = tokens; }

int CQKorvelFrame::OnCreate() {
  if (CQGameFrame::OnCreate() == -1) return -1;
  campaignsMenu = 0;
  for (const std::string& token : g_commandLine) {
    // Four characters are compared, so "/cam" and "/campaigns" both keep the popup, while the
    // shorter "/ca" does not.
    if (token.compare(0, 4, "/campaigns", 4) == 0) campaignsMenu = 1;
  }
  qErrInit(GetSafeHwnd(), 0xE00, "korvel.err");
  // The items must exist before the lines below can remove some, and the removals come before
  // AttachMenu shows the bar.
  BuildMenu();
  MapCommands();
  if (campaignsMenu == 0) {
    // BuildMenu appends Game, Campaigns, Options and Help as popups 0 to 3. With Campaigns gone,
    // Options moves to 1 and Help to 2, so a change of order in BuildMenu changes the numbers
    // needed here.
    MenuModel().RemovePopup(1);
  } else {
    MenuModel().RemoveItemFrom(1, ID_USE_QBD_FILES);
    MenuModel().RemoveItemFrom(1, ID_USE_QBD_TEXTURES);
  }
  // Without the Campaigns popup the third one is Help, which has no such item: the update
  // handler takes the item away when Options is first shown.
  MenuModel().RemoveItemFrom(2, ID_FULLSCREEN);
  AttachMenu(true);
  // Code outside the frame reads this handle: StartMovie gives it to each movie as its window.
  qMainWindow = GetSafeHwnd();
  plat::WinSetTitle(GetSafeHwnd(), GetTitle());
  scriptPath.clear();
  usePackedData = 1;
  for (int32& c : driverCheck) c = 0;
  MenuModel().CheckItem(ID_USE_QBD_TEXTURES, qImgGetUseQbdTextures() != 0);
  // Missions and sound banks get the same switch, here and in the ID_USE_QBD_FILES handler, so
  // that the two agree on where data comes from.
  CMission::SetPackedData(usePackedData);
  qSndSetUseBanks(usePackedData);
  driverCount = qVidGetDriverCount();
  plat::EvSetTimer(GetSafeHwnd(), kPaintTimer, kPaintMs);
  KorvelSetRaiseWindow(GetSafeHwnd());
  return 0;
}

// The checked and grayed flags are a starting look, which the update handlers in MapCommands and
// the CheckItem calls change later.
void CQKorvelFrame::BuildMenu() {
  plat::afx::Menu& m = MenuModel();
  const uint32 checked = plat::afx::kMenuChecked, grayed = plat::afx::kMenuGrayed;
  const int32 game = m.AppendPopup("&Game");
  m.AppendItem(game, ID_GAME_START, "&Start");
  m.AppendItem(game, ID_MULTIPLAYER, "Multi Player Start");
  m.AppendItem(game, ID_ONLINE, "Hollin Online...");
  m.AppendSeparator(game);
  m.AppendItem(game, ID_APP_EXIT, "E&xit");
  const int32 campaigns = m.AppendPopup("Campaigns");
  for (uint32 i = 0; i < 6; ++i) {
    // Relies on consecutive campaign ids: i = 2 gives id 40023 and the text "C3: Campaign 3", and
    // the range handler in MapCommands turns that id back into mission 3.
    m.AppendItem(campaigns, ID_CAMPAIGN_1 + i, "C" + std::to_string(i + 1) + ": Campaign " + std::to_string(i + 1));
  }
  m.AppendItem(campaigns, ID_USE_QBD_FILES, "Use QBD Files", checked);
  m.AppendItem(campaigns, ID_USE_QBD_TEXTURES, "Use QBD Textures", checked);
  const int32 options = m.AppendPopup("&Options");
  m.AppendItem(options, ID_SOFTWARE, "Software - Vexal", checked);
  m.AppendItem(options, ID_CARD_1, "Card 1", grayed);
  m.AppendItem(options, ID_CARD_2, "Card 2", grayed);
  m.AppendItem(options, ID_CARD_3, "Card 3", grayed);
  m.AppendSeparator(options);
  m.AppendItem(options, ID_VMODE_320x200, "320 x 200");
  m.AppendItem(options, ID_VMODE_320x240, "320 x 240", checked);
  m.AppendItem(options, ID_VMODE_640x400, "640 x 400");
  m.AppendItem(options, ID_VMODE_640x480, "640 x 480");
  m.AppendItem(options, ID_VMODE_800x600, "800 x 600", grayed);
  m.AppendItem(options, ID_VMODE_1024x768, "1024 x 768", grayed);
  m.AppendSeparator(options);
  m.AppendItem(options, ID_SOUND_DIRECTSOUND, "DirectSound");
  m.AppendItem(options, ID_SOUND_A3D, "A3D");
  m.AppendSeparator(options);
  m.AppendItem(options, ID_FULLSCREEN, "&Fullscreen", checked);
  m.AppendItem(options, ID_FULL_HUD, "Full HUD", checked);
  m.AppendItem(options, ID_CD_AUDIO, "CD Audio", checked);
  m.AppendItem(options, ID_JOYSTICK, "Joystick");
  const int32 help = m.AppendPopup("&Help");
  m.AppendItem(help, ID_HELP_MANUAL, "Online Manual");
  m.AppendItem(help, ID_APP_ABOUT, "About Korvel");
}

// On handlers carry out a command; OnUpdate handlers set an item's look from the current state, so
// most commands need not touch the menu. The two QBD items have no update handler and set their
// own check mark.
void CQKorvelFrame::MapCommands() {
  using plat::afx::CmdUI;
  plat::afx::CommandMap& c = Commands();
  // Makes a handler that flips a 0/1 setting. The function pointers are captured by value because
  // the handler runs after this method has returned.
  auto toggle = [](int32 (*get)(), void (*set)(int32)) { return [get, set] { set(get() != 0 ? 0 : 1); }; };
  auto checkedBy = [](int32 (*get)()) {
    return [get](CmdUI& ui) {
      ui.Enable();
      ui.SetCheck(get() != 0);
    };
  };
  c.On(ID_GAME_START, [this] { StartFromMenu(0); });
  c.On(ID_FILE_OPEN, [this] { OpenScript(); });
  c.On(ID_OPEN_SKIP_INTRO, [this] {
    if (CQKorvelApp* app = KorvelApp()) app->skipIntro = 1;
    OpenScript();
  });
  c.On(ID_APP_EXIT, [this] { plat::EvPost(GetSafeHwnd(), plat::kMsgClose, 0, 0); });
  for (int32 i = 0; i < 6; ++i) {
    c.On(kResolutionIds[i], [this, i] {
      CfgSetVMode(QVID_320x200x16 + i);
      // The items are drawn from resolutionState, not from the mode itself, so without this the
      // old check mark would stay.
      RefreshResolutionItems();
    });
    c.OnUpdate(kResolutionIds[i], [this, i](CmdUI& ui) {
      const int32 state = resolutionState[i];
      ui.Enable(state != kStateDisabled);
      ui.SetCheck(state == kStateChecked);
    });
  }
  c.On(ID_FULL_HUD, toggle(CfgGetHUDFlag, CfgSetHUDFlag));
  c.OnUpdate(ID_FULL_HUD, checkedBy(CfgGetHUDFlag));
  c.On(ID_FULLSCREEN, toggle(CfgGetFullScreen, CfgSetFullScreen));
  c.OnUpdate(ID_FULLSCREEN, [](CmdUI& ui) { ui.Remove(); });
  c.On(ID_HELP_MANUAL, [this] { OpenManual(); });
  c.On(ID_APP_ABOUT, [this] { About(); });
  c.On(ID_MULTIPLAYER, [this] { MultiplayerStart(); });
  c.OnUpdate(ID_MULTIPLAYER, [](CmdUI&) {});
  c.On(ID_CAMPAIGN_1, ID_CAMPAIGN_6, [this](uint32 id) {
    StartMission(KorvelApp(), static_cast<int32>(id - ID_CAMPAIGN_1) + 1, nullptr, 1, usePackedData);
  });
  c.On(ID_USE_QBD_FILES, [this] {
    usePackedData = usePackedData != 0 ? 0 : 1;
    MenuModel().CheckItem(ID_USE_QBD_FILES, usePackedData != 0);
    CMission::SetPackedData(usePackedData);
    qSndSetUseBanks(usePackedData);
  });
  c.On(ID_USE_QBD_TEXTURES, [this] {
    qImgSetUseQbdTextures(qImgGetUseQbdTextures() != 0 ? 0 : 1);
    MenuModel().CheckItem(ID_USE_QBD_TEXTURES, qImgGetUseQbdTextures() != 0);
  });
  for (int32 i = 0; i < 4; ++i) c.On(kRendererIds[i], [this, i] { ChooseRenderer(i); });
  c.OnUpdate(ID_SOFTWARE, [this](CmdUI& ui) {
    ui.Enable();
    ui.SetCheck(driverCheck[0] == kStateChecked);
  });
  for (int32 i = 1; i <= 3; ++i) {
    c.OnUpdate(kRendererIds[i], [this, i](CmdUI& ui) {
      // Card items count from 1 and devices from 0: with driverCount 2, the first two items
      // describe devices 0 and 1 and the third is removed.
      if (driverCount < i) {
        ui.Remove();
        return;
      }
      ui.SetCheck(driverCheck[i] == kStateChecked);
      char text[200];
      std::snprintf(text, sizeof text, "Accelerator - %s (%s)", qVidGetDeviceDescription(i - 1),
                    qVidGetDeviceDriverName(i - 1));
      ui.SetText(text);
    });
  }
  c.On(ID_CD_AUDIO, toggle(CfgGetCDAudio, CfgSetCDAudio));
  c.OnUpdate(ID_CD_AUDIO, checkedBy(CfgGetCDAudio));
  c.On(ID_JOYSTICK, toggle(CfgGetJoystick, CfgSetJoystick));
  c.OnUpdate(ID_JOYSTICK, checkedBy(CfgGetJoystick));
  c.On(ID_ONLINE, [this] { OnlineStart(); });
  c.OnUpdate(ID_ONLINE, [](CmdUI&) {});
  c.On(ID_SOUND_DIRECTSOUND, [] { CfgSetSoundAPI(0); });
  c.OnUpdate(ID_SOUND_DIRECTSOUND, [](CmdUI& ui) {
    ui.Enable();
    ui.SetCheck(CfgGetSoundAPI() == 0);
  });
  c.On(ID_SOUND_A3D, [] { CfgSetSoundAPI(1); });
  // Checked only while the sound module really runs the 3D interface, whatever the setting asks.
  c.OnUpdate(ID_SOUND_A3D, [](CmdUI& ui) {
    ui.Enable();
    ui.SetCheck(qSndIsOpen() != 0 && qSndGetApi() == 1);
  });
  for (uint32 id : {40063u, 40065u, 40068u}) c.OnUpdate(id, [](CmdUI& ui) { ui.Enable(); });
}

void CQKorvelFrame::OnDestroy() {
  // Withdraws the handle registered in OnCreate before the base class handles the destruction.
  KorvelSetRaiseWindow(nullptr);
  CQGameFrame::OnDestroy();
}

// A state is disabled, checked, or 0 for enabled and unchecked. The software path offers all six
// modes; a card offers neither of the 320-wide ones, and the two largest depend on its free
// memory.
void CQKorvelFrame::RefreshResolutionItems() {
  const int32 v = CfgGetVMode();
  if (CfgGetHWCardFlag() != 0) {
    const u32 memory = cardMemory[1];
    resolutionState[0] = resolutionState[1] = kStateDisabled;
    resolutionState[2] = v == QVID_640x400x16 ? kStateChecked : 0;
    resolutionState[3] = v == QVID_640x480x16 ? kStateChecked : 0;
    // Free memory must exceed the limit, not just reach it: with 4000000 bytes free, 800 x 600 is
    // offered (above 2880000) and 1024 x 768 is not (below 4718592). Disabled wins even over the
    // current mode.
    resolutionState[4] = memory <= k800x600Memory ? kStateDisabled : (v == QVID_800x600x16 ? kStateChecked : 0);
    resolutionState[5] = memory <= k1024x768Memory ? kStateDisabled : (v == QVID_1024x768x16 ? kStateChecked : 0);
  } else {
    for (int32 i = 0; i < 6; ++i) resolutionState[i] = v == QVID_320x200x16 + i ? kStateChecked : 0;
  }
}

// Leaves exactly one entry of driverCheck set. An entry out of range or already chosen returns
// before anything changes, so picking the current card again does not save its forced full screen
// and 640 x 480 as the settings to go back to.
void CQKorvelFrame::ChooseRenderer(int32 entry) {
  if (entry < 0 || entry > 3 || driverCheck[entry] != 0) return;
  for (int32& c : driverCheck) c = 0;
  driverCheck[entry] = kStateChecked;
  if (entry == 0) {
    CfgSetHWAPI(qVidSelectDevice(-1));
    CfgSetHWCardFlag(0);
    // Both saved values must be filled before the software entry is first chosen; InitDriverItems
    // does that.
    CfgSetFullScreen(savedFullScreen);
    CfgSetVMode(savedVMode);
  } else {
    CfgSetHWAPI(qVidSelectDevice(entry - 1));
    const qVidDevice* device = qVidGetDevice(entry - 1);
    // A null device counts as having no memory, which disables 800 x 600 and 1024 x 768 in the
    // refresh below.
    cardMemory[0] = device != nullptr ? device->videoTotal : 0;
    cardMemory[1] = device != nullptr ? device->videoFree : 0;
    // Read before the next line forces full screen; the mode is saved before its change in the
    // same way.
    savedFullScreen = CfgGetFullScreen();
    CfgSetFullScreen(1);
    CfgSetHWCardFlag(1);
    savedVMode = CfgGetVMode();
    CfgSetVMode(QVID_640x480x16);
  }
  // Comes last because it reads the card flag, the mode and the card memory set above.
  RefreshResolutionItems();
}

// Expects driverCheck to be all zero, as OnCreate leaves it; an entry already marked would make
// ChooseRenderer return without selecting a device.
void CQKorvelFrame::InitDriverItems() {
  const int32 devices = qVidGetDeviceCount();
  if (CfgGetHWAPI() != 0 && devices > 0) {
    // Entry n is device n - 1, so the count itself names the last device: 2 devices choose entry
    // 2, and 5 are held to entry 3, the last item on the menu.
    ChooseRenderer(devices > 3 ? 3 : devices);
  } else {
    savedVMode = QVID_640x480x16;
    savedFullScreen = CfgGetFullScreen();
    ChooseRenderer(0);
  }
}

void CQKorvelFrame::ShowMenuBar(int32 on) {
  AttachMenu(on != 0);
  plat::WinSetDecorated(GetSafeHwnd(), on != 0);
}

// Resets the skip flags that an earlier multiplayer or online start may have left at 1, so the
// mission movie plays again and the intro follows the argument.
void CQKorvelFrame::StartFromMenu(int32 skipIntro) {
  CQKorvelApp* app = KorvelApp();
  if (app == nullptr) return;
  app->skipIntro = skipIntro;
  app->missionMovie.skip = 0;
  StartGame(app);
}

void CQKorvelFrame::OpenScript() {
  const std::string filters = Text(200);
  plat::afx::FileDialog dialog("../data", filters, scriptPath);
  if (dialog.DoModal() == plat::afx::kIdDlgOk) {
    std::string confined;
    // The file must lie in the game's data, as every script path must.
    if (qIntPathConfine(dialog.PathName().c_str(), QINT_PATH_READ, &confined) != 0) {
      // Stored only once the check has passed, so a cancelled or refused choice leaves the last
      // accepted path for the next dialog.
      scriptPath = dialog.PathName();
      StartMission(KorvelApp(), 0, scriptPath.c_str(), 1, 1);
    }
  }
  plat::WinInvalidate(GetSafeHwnd(), nullptr);
}

void CQKorvelFrame::OpenManual() { KorvelOpenManual(GetSafeHwnd()); }

// Each listed failure picks its text number, with file and path not found sharing one. Any other
// result returns without a box.
void KorvelOpenManual(HWND owner) {
  const int result = plat::ShellOpenDocument(plat::InstallRoot() + "/Docs/Index.html");
  int32 text = 0;
  switch (result) {
    case plat::kShellNoMemory:
      text = 32;
      break;
    case plat::kShellFileNotFound:
    case plat::kShellPathNotFound:
      text = 34;
      break;
    case plat::kShellBadFormat:
      text = 36;
      break;
    case plat::kShellNoAssociation:
      text = 33;
      break;
    default:
      return;
  }
  plat::MsgBoxShow(owner, Text(text), Text(25), plat::kMbIconWarning);
}

void CQKorvelFrame::About() {
  plat::afx::Dialog about(AboutTemplate());
  about.DoModal();
}

// World 1 gives mission 7 and world 3 gives 9; world 2 or a negative word gives 0, which
// OnlineStart takes as nothing to start.
int32 KorvelArenaMission(int32 world) { return world == 1 || world == 3 ? world + 6 : 0; }

void CQKorvelFrame::MultiplayerStart() {
  CQKorvelApp* app = KorvelApp();
  if (app == nullptr) return;
  CMultiPlayerSessionsDlg sessions;
  // The New Game dialog object is made with it and never shown.
  plat::afx::DialogTemplate newGameTemplate;
  newGameTemplate.id = CMultiPlayerSessionsDlg::kNewGameResource;
  newGameTemplate.caption = "New Game";
  plat::afx::Dialog newGame(newGameTemplate);
  // The network is started before the dialog opens, so from here on each way out that starts no
  // game has to go through stop.
  qNetStart(NetGameApplication());
  qNetSetSessionLostCallback(KorvelSessionLost);
  // With both flags set, the intro state goes straight to the mission movie state and that one
  // straight to play, with no movie shown.
  app->skipIntro = 1;
  app->missionMovie.skip = 1;
  auto stop = [] {
    qNetStop();
    CfgSetNetwork(0);
  };
  if (sessions.DoModal() != plat::afx::kIdDlgOk) return stop();
  CfgSetPlayerName(sessions.playerName.c_str());
  if (sessions.hostNew != 0) {
    CfgSetNetwork(1);
    StartGame(app);
    return;
  }
  // The remote side names the arena and the limits: only settings this install plays are taken.
  int32 mission = 0, betweenGames = 0;
  // The order matters: the join is tried only when the settings were accepted, so a session with
  // refused settings is never joined.
  if (NetApplySessionSettings(sessions.session, &mission, &betweenGames) == 0 ||
      qNetJoinSession(&sessions.session) == 0) {
    return stop();
  }
  CfgSetNetwork(1);
  qNetCreatePlayer(sessions.playerName.c_str());
  CfgSetPlayerName(sessions.playerName.c_str());
  // The first state has to be chosen before StartMission sets the game going.
  if (betweenGames) app->initialState = &app->mpWait;
  StartMission(app, mission, nullptr, 1, usePackedData);
}

void CQKorvelFrame::OnlineStart() {
  if (winsockChecked_ == 0) {
    winsockChecked_ = 1;
    if (CheckWinsockVersion(18, 38) == 0) return;
  }
  CQKorvelApp* app = KorvelApp();
  if (app == nullptr) return;
  app->skipIntro = 1;
  app->missionMovie.skip = 1;
  int32 arena = 0;
  if (!OnlineRunLobby(&arena)) return;
  const int32 mission = KorvelArenaMission(arena);
  if (mission != 0) StartMission(app, mission, nullptr, 1, CMission::GetPackedData());
}

// Codes other than -1 are ignored. For -1 the function ends the process and does not go back to
// the network code that called it.
void KorvelSessionLost(int32 code) {
  if (code != -1) return;
  // Both texts are copied before the modules are shut down, because they are needed after that.
  const std::string caption = Text(18), text = Text(48);
  BriefingEnd(0);
  qVidFlipToGDI();
  qSndShutdown();
  qNetStop();
  qVidClose();
  std::printf("%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stdout);
  plat::Sleep(1000);
  plat::MsgBoxShow(nullptr, text, caption, plat::kMbIconError);
  // A lost session is a failure of the run: the status says so.
  plat::ProcExit(3);
}

void CQKorvelFrame::OnSize(uint32_t kind, int32_t width, int32_t height) {
  CQGameFrame::OnSize(kind, width, height);
  // Minimising pauses the app; no other size change resumes it from here.
  if (kind == plat::kSizeMinimized && app != nullptr) app->Pause();
}

void CQKorvelFrame::OnTimer(uint32_t id) {
  CQGameFrame::OnTimer(id);
  if (id != kPaintTimer) return;
  CQKorvelApp* korvel = KorvelApp();
  if (korvel != nullptr && korvel->EngineStarted() != 0) {
    // Play has begun: the bar and the splash's repaints are done with.
    AttachMenu(false);
    // Stopping the timer also ends the KorvelAidsFrameShown calls made here, so splash frames are
    // not reported once the engine runs.
    plat::EvKillTimer(GetSafeHwnd(), kPaintTimer);
    return;
  }
  plat::WinInvalidate(GetSafeHwnd(), nullptr);
  KorvelAidsFrameShown();
}

intptr_t CQKorvelFrame::OnOtherMessage(uint32_t id, WPARAM wparam, LPARAM lparam) {
  if (id == kMsgRaise) {
    std::printf("korvel: another copy was started; this one comes to the front\n");
    std::fflush(stdout);
    plat::WinRaise(GetSafeHwnd());
    return 0;
  }
  return CQGameFrame::OnOtherMessage(id, wparam, lparam);
}
