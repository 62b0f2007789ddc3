// KorvelApp: the start-up and shut-down of the process, and the engine's start and stop.
#include "game/KorvelApp.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/engine_modules.h"
#include "game/KorvelFrame.h"
#include "game/cfg.h"
#include "game/demo_play.h"
#include "game/force_feedback.h"
#include "game/game_modules.h"
#include "game/turret.h"
#include "game/player_load.h"
#include "game/hud.h"
#include "game/korvel_aids.h"
#include "game/menu_states.h"
#include "game/mission.h"
#include "gui/gui_overlay.h"
#include "platform/msgbox/msgbox.h"
#include "platform/process/process.h"
#include "platform/userdirs/userdirs.h"
#include "platform/window/window.h"
#include "qDEClient/qdeclient.h"
#include "qInput/qinput.h"
#include "qNetwork/qnetwork.h"
#include "qReader/qreader.h"
#include "qRender/qrender.h"
#include "qSound/qsound.h"
#include "qUtil/qlist.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "qWeapon/qweapon.h"
#include "save/qsave.h"
#include "settings/qcfg.h"

int32 campaignComplete = 0;

namespace {

CQKorvelApp* g_app = nullptr;

constexpr char kVersion[] = "1.0";
constexpr int32 kListNodes = 512;
constexpr int32 kCommands = 47;
constexpr int32 kGraphicsVersionNeeded = 0x600;
constexpr char kIntroOnDisc[] = "video\\intro_01.avi";

enum : int32 {
  kTextDiscInserted = 131,
  kTextGraphicsCaption = 20,
  kTextGraphicsOld = 22,
  kTextDetailMissing = 30,
  kTextVideoFailed = 31,
  kTextCompany = 2304,
  kTextProduct = 2305,
};

std::string g_catalogue;

// A raise request may come before the main window exists (the lock is taken first): it waits
// for the window. Whichever of the two sides sees both takes the flag and posts, once.
std::atomic<bool> g_raisePending{false};
std::atomic<HWND> g_raiseWindow{nullptr};

void PostPendingRaise() {
  const HWND window = g_raiseWindow.load();
  if (window != nullptr && g_raisePending.exchange(false)) plat::EvPost(window, CQKorvelFrame::kMsgRaise, 0, 0);
}

int32 DefaultProbe() { return plat::WinVideoAvailable() ? kGraphicsVersionNeeded : 0; }
KorvelVideoProbe g_probe = DefaultProbe;

std::string Text(int32 id, size_t limit = 256) {
  const char* t = qLocGetText(id);
  std::string s = t != nullptr ? t : "";
  if (s.size() > limit) s.resize(limit);
  return s;
}

// A failure the program cannot go on from: the box, then the end of the process with status 3.
[[noreturn]] void FailWithBox(HWND owner, int32 text, int32 caption) {
  qVidFlipToGDI();
  KorvelReportError("korvel: %s\n", Text(text).c_str());
  plat::MsgBoxShow(owner, Text(text), Text(caption), plat::kMbOk | plat::kMbIconError);
  plat::ProcCloseStreamsAndExit(3);
}

RECT AsRect(const CfgRect* r) { return r != nullptr ? RECT{r->x, r->y, r->right, r->bottom} : RECT{}; }

}  // namespace

void KorvelReportError(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fputs(text, stderr);
  std::fflush(stderr);
  plat::ProcWriteOriginalError(text);
}

CQKorvelApp* KorvelApp() { return g_app; }

CQKorvelApp::CQKorvelApp() { g_app = this; }

CQKorvelApp::~CQKorvelApp() {
  if (g_app == this) g_app = nullptr;
}

std::unique_ptr<CQGameFrame> CQKorvelApp::CreateMainFrame() {
  auto frame = std::make_unique<CQKorvelFrame>();
  if (!frame->Create()) return nullptr;
  return frame;
}

void KorvelSetCatalogue(const std::string& path) { g_catalogue = path; }

int32 KorvelMissionTrack(int32 mission, int32 tracks) { return tracks > 2 ? mission % (tracks - 2) + 2 : 0; }

void KorvelSetVideoProbe(KorvelVideoProbe probe) { g_probe = probe != nullptr ? probe : DefaultProbe; }

void GetDirectXVersion(int32* version, int32* platform) {
  // The graphics layer of this system is the window system's video: when it starts, the game runs.
  if (version != nullptr) *version = g_probe();
  if (platform != nullptr) *platform = 0;
}

BOOL CQKorvelApp::InitInstance() {
  // One copy per session: a second one brings the first to the front and ends quietly.
  std::string why;
  if (!instance_.Claim("", &why)) {
    if (why.empty()) {
      instance_.AskFirstToRaise();
      return FALSE;
    }
    KorvelReportError("korvel: %s; another copy would not be noticed\n", why.c_str());
  } else if (!instance_.Listen([] { KorvelRaiseMainWindow(); })) {
    return FALSE;
  }
  classRegistered_ = 1;
  if (!CQGameApp::InitInstance()) {
    KorvelReportError("korvel: the window could not be created\n");
    exitStatus_ = 3;
    return FALSE;
  }
  initialState = &intro;

  const std::string catalogue = g_catalogue.empty() ? plat::InstallRoot() + "/data/common/messages.txt" : g_catalogue;
  if (qLocLoadLibrary(catalogue.c_str()) == 0) {
    const std::string reason = std::strerror(errno != 0 ? errno : ENOENT);
    std::fprintf(stderr, "Exit at %s:%d\n", "KorvelApp", __LINE__);
    qVidFlipToGDI();
    KorvelReportError("korvel: %s: %s\n", catalogue.c_str(), reason.c_str());
    plat::MsgBoxShow(nullptr, reason + "\n\nMESSAGES.DLL", "", plat::kMbOk | plat::kMbIconInformation);
    plat::ProcCloseStreamsAndExit(3);
  }

  // The game's disc must not be in a drive while it runs from the installation.
  while (!qUtlFindOnDrives(QUTL_DRIVE_CDROM, kIntroOnDisc).empty()) {
    const int answer = plat::MsgBoxShow(MainHwnd(), Text(kTextDiscInserted), Text(kTextProduct),
                                        plat::kMbOkCancel | plat::kMbIconWarning);
    if (answer != plat::kIdOk) plat::ProcCloseStreamsAndExit(0);
  }

  int32 version = 0;
  GetDirectXVersion(&version, nullptr);
  if (version < kGraphicsVersionNeeded) FailWithBox(MainHwnd(), kTextGraphicsOld, kTextGraphicsCaption);

  qSaveInit();
  qListPoolInit(kListNodes);
  qUtlPathListAdd(nullptr, "qbd");
  qRdrInit("..\\data\\common\\qrdr");
  qGuiOverlayInit();

  qCfgInit(Text(kTextCompany).c_str(), Text(kTextProduct).c_str(), kVersion);
  qInCmdMapCreate(kCommands);
  if (!CfgTable()) {
    qRdrOpenArchive("qbd\\qrdr.qbd", 1);
    if (!CfgTable()) FailWithBox(MainHwnd(), kTextDetailMissing, kTextProduct);
  }
  CfgSetVMode(CfgGetVMode());
  if (auto* frame = dynamic_cast<CQKorvelFrame*>(GetMainFrame())) {
    frame->RefreshResolutionItems();
    frame->InitDriverItems();
  }
  KorvelAidsStarted(this);
  return TRUE;
}

int CQKorvelApp::ExitInstance() {
  int status = exitStatus_;
  if (classRegistered_) {
    instance_.Release();
    KorvelAidsBeforeSave();
    // A voice that was ducking the sound when the program closed must not leave it ducked.
    CMission::RestoreDuckedVolume();
    // Nor may a run that closed inside the start hold store the hold's mute.
    CQPlayState::EndStartHold();
    // The command map's bindings are the settings' block: the map goes before the store frees it.
    const int32 saved = SaveGameSettings();
    qInCmdMapDestroy();
    if (saved == 0) {
      KorvelReportError("korvel: the settings could not be saved\n");
      status = 3;
    }
    CfgForget();
    qCfgShutdown();
    qRdrShutdown();
    qListPoolFree();
    qSaveShutdown();
    qLocFreeLibrary();
  }
  qInCmdMapDestroy();
  qGuiOverlayShutdown();
  if (!KorvelAidsFinish()) status = 3;
  const int code = CQGameApp::ExitInstance();
  plat::ProcCloseStreamsAndExit(status != 0 ? status : code);
}

BOOL CQKorvelApp::PreTranslateMessage(const plat::Message& message) {
  const bool systemKey = message.id == plat::kMsgSysKeyDown || message.id == plat::kMsgSysKeyUp;
  return systemKey && CfgGetHWCardFlag() != 0 ? TRUE : FALSE;
}

BOOL CQKorvelApp::InitEngine(HWND mainWindow) {
  // The weapons' "Weapons" chunk is part of every saved game (each engine stop turns it off).
  qWepSetSavingEnabled(TRUE);
  CQGameApp::InitEngine(mainWindow);
  std::printf("turret:    %s\n", TurretInit() == 0 ? "PASSED" : "FAILED");
  std::fflush(stdout);
  qSndOpen(mainWindow, "sounds.qrd");
  CfgSetSoundAPI(qSndGetApi());
  if (!OpenGameVideo(mainWindow)) {
    qVidFlipToGDI();
    KorvelReportError("korvel: %s\n", Text(kTextVideoFailed).c_str());
    plat::MsgBoxShow(mainWindow, Text(kTextVideoFailed), Text(kTextProduct), plat::kMbOk | plat::kMbIconError);
    exitStatus_ = 3;
    return FALSE;
  }
  // Input itself started with the engine's modules.
  qInMouseSetArea(CfgGetDisplayWidth(), CfgGetDisplayHeight());
  SetupJoystick(CfgGetJoystick());
  HudCreate(CfgGetDisplay(), CfgGetWindow());
  engineStarted_ = 1;
  return TRUE;
}

void CQKorvelApp::ShutdownEngine() {
  DemoPlayStop();
  // A program closed while a main menu is open leaves it on the stack with the voices it paused.
  MainMenuDropPausedSounds();
  if (CfgGetCDAudio() != 0) qSndCdStop();
  TurretShutdown();
  // The vehicles point into the node array, which the engine's stop frees.
  PlayerShutdown();
  CMission::FreeWeather();
  qDecShutdown();
  if (CfgGetHWCardFlag() == 0) qRndrFreeSpanBuffer();
  PickupFreeTypeImages();
  HudDestroy();
  if (CfgGetNetwork() != 0) qNetStop();
  ForceFeedbackShutdown();
  CQGameApp::ShutdownEngine();
  qVidClose();
  engineStarted_ = 0;
}

int32 StartGame(CQKorvelApp* app) {
  if (app == nullptr || app->engineStarted_ != 0) return 1;
  if (CMission::GetPackedData() != 0) qRdrOpenArchive("qbd\\qrdr.qbd", 1);
  app->StartEngine();
  CMission::RegisterSaveHandlers();
  return 1;
}

int32 StartMission(CQKorvelApp* app, int32 mission, const char* script, int32 skip, int32 variant) {
  StartGame(app);
  if (app != nullptr) app->skipIntro = skip;
  if (script != nullptr) {
    CMission::SetScriptName(script);
  } else {
    CMission::SetMission(mission, variant);
  }
  return 1;
}

BOOL SetupJoystick(int32 on) {
  if (on != 0 && qInJoyIsAvailable() != 0) {
    if (qInJoyGetEnableCount() == 0) qInJoyEnable();
    qInJoyAxes axes{};
    axes.axis[QIN_JOY_AXIS_X] = {-1000, 1000, 0, 0, 2000};
    axes.axis[QIN_JOY_AXIS_Y] = {-10000, 10000, 0, 0, 3000};
    axes.axis[QIN_JOY_AXIS_Z] = {-1000, 1000, 0, 0, 1500};
    axes.axis[QIN_JOY_AXIS_RZ] = {-1000, 1000, 0, 0, 2000};
    qInJoySetAxes(&axes);
    return 1;
  }
  if (qInJoyGetEnableCount() != 0) qInJoyDisable();
  return 0;
}

int32 GameAfterModeSet() {
  if (CfgGetHWCardFlag() == 0 && qRndrAllocSpanBuffer(CfgGetWindowHeight()) != 0) return 1;
  const RECT display = AsRect(CfgGetDisplay());
  qRndrSetTarget(qVidGetBackPixels(), &display, CfgGetDisplayDepth(), qVidGetBackPitch());
  qRndrSetVStride(CfgGetVStride());
  qRndrSelectRoutines();
  qRndrReset();
  return 0;
}

BOOL OpenGameVideo(HWND window) {
  if (qVidOpen(window, CfgGetHWAPI(), CfgGetFullScreen(), CfgGetVMode()) != 0) {
    std::printf("Error opening video... ABORTING RUN\n");
    std::fflush(stdout);
    return FALSE;
  }
  if (GameAfterModeSet() != 0) {
    std::printf("Error opening HSE... ABORTING RUN\n");
    std::fflush(stdout);
    return FALSE;
  }
  // Both buffers of a flip chain end black.
  const int32 clear = qVidSetClearScreen(1);
  qVidClearRender(nullptr, nullptr);
  for (int i = 0; i < 2; ++i) {
    qVidClearBack(nullptr);
    qVidPresent(nullptr, nullptr, 1, 1);
  }
  qVidSetClearScreen(clear);
  return TRUE;
}

void KorvelRaiseMainWindow() {
  // The request comes on the listener's thread: the window is raised by the main thread.
  g_raisePending = true;
  PostPendingRaise();
}

void KorvelSetRaiseWindow(HWND window) {
  g_raiseWindow = window;
  if (window != nullptr) PostPendingRaise();
}
