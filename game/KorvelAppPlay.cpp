// KorvelApp: the play state. Its mission start (Enter), the frame of play (FrameStep), the
// start hold and campaign end (Update) and its exit, each step in the order it runs.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/KorvelApp.h"
#include "game/briefing.h"
#include "game/cfg.h"
#include "game/credits.h"
#include "game/demo_play.h"
#include "game/force_feedback.h"
#include "game/game_modules.h"
#include "game/player_load.h"
#include "game/vehicle_damage.h"
#include "game/vehicle_weapons.h"
#include "game/hud.h"
#include "game/menu_states.h"
#include "game/mission.h"
#include "game/mp_screens.h"
#include "game/node_ops.h"
#include "game/vehicle_events.h"
#include "gui/gui_overlay.h"
#include "gui/gui_widget.h"
#include "platform/window/window.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qFMV/qfmv.h"
#include "qInput/qinput.h"
#include "qNetwork/qnetwork.h"
#include "qReader/qreader.h"
#include "qRender/qrender.h"
#include "qRender/qrndr_scene.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "save/qsave.h"

namespace {

constexpr char kVersion[] = "1.0";
constexpr int32 kEscapeScan = 0x01;
constexpr int32 kCdLoopTrack = 5;
constexpr float kFirstFrameTime = 0.1f;

RECT AsRect(const CfgRect* r) { return r != nullptr ? RECT{r->x, r->y, r->right, r->bottom} : RECT{}; }
bool Hardware() { return CfgGetHWCardFlag() != 0; }
bool Network() { return CfgGetNetwork() != 0; }

void StopAllVoices() {
  qSndVoiceList* playing = qSndCapturePlaying();
  if (playing == nullptr) return;
  qSndVoiceListStop(playing);
  qSndVoiceListFree(playing);
}

// A load checkpoint whose text is a message text with one insert.
void TextCheckpoint(int32 id, const char* insert) {
  char text[256] = "";
  if (insert != nullptr) {
    qLocFormatText(text, sizeof text, id, insert);
  } else {
    qLocFormatText(text, sizeof text, id);
  }
  HudLoadCheckpoint(text);
}

// The view cleared to black over the Window block, colour clearing forced on.
void ClearToBlack(const RECT& window) {
  const int32 clear = qVidSetClearScreen(1);
  const u32 colour = qVidState.clearColor;
  qVidSetClearColor(0);
  if (Hardware()) {
    qVidClearRender(&window, &window);
  } else {
    qVidClearBack(&window);
  }
  qVidSetClearColor(colour);
  qVidSetClearScreen(clear);
}

// The whole picture tinted towards black by amount (0..1).
void FadeTowardsBlack(float amount) {
  const bool hardware = Hardware();
  if ((hardware ? qVidLockRender() : qVidLock()) != 0) return;
  qRndrSetScreenTint(0, nullptr, amount);
  qRndrApplyScreenTint();
  hardware ? qVidUnlockRender() : qVidUnlock();
}

}  // namespace

CQPlayState::~CQPlayState() { std::free(loadFile); }

void CQPlayState::TakeBlocks() {
  window = CfgGetWindow();
  display = CfgGetDisplay();
  render = CfgGetRender();
}

void CQPlayState::StartHold(float seconds) {
  CQKorvelApp* app = KorvelApp();
  if (app->startHoldTime > 0.0f) {
    app->startHoldTime += seconds;
  } else {
    app->startHoldTime = seconds;
    CfgSetMuteSound(1);
  }
}

void CQPlayState::EndStartHold() {
  CQKorvelApp* app = KorvelApp();
  if (app == nullptr || app->startHoldTime <= 0.0f) return;
  app->startHoldTime = 0.0f;
  CfgSetMuteSound(0);
  PlayerSetImmune(0);
}

// The mission's music: a track by the mission's number, never the disc's first two.
void CQPlayState::PlayMissionTrack() {
  if (CfgGetCDAudio() == 0) return;
  const int32 track = KorvelMissionTrack(CMission::GetMissionNumber(), qSndCdGetTrackCount());
  if (track != 0) qSndCdPlayTrack(track, kCdLoopTrack);
}

BOOL CQPlayState::Enter() {
  CQKorvelApp* app = KorvelApp();
  const int32 firstObjective = CMission::GetCompletedCount();
  campaignEnded_ = false;
  // 1. The system's task-switch keys stay with the game on the hardware path.
  if (Hardware()) plat::WinBlockSystemKeys(app->MainHwnd(), true);
  // 2. The frame clock from now, a first frame of 0.1 s.
  qUtlTimerReset();
  qFrameClock.frameTime = kFirstFrameTime;
  // 3.
  if (Network()) NetExitPanelCreate();
  // 4. The software path has no effects level 0.
  if (!Hardware() && CfgGetEffectsLevel() == 0) CfgSetEffectsLevel(1);
  // 5.
  HudLoad("hud.qrd");
  HudResetCheckpoints();
  // 6.
  HudLoadCheckpoint("Loading common sounds");
  qSndLoadSet("COMMON");
  // 7. The briefing draws while the mission loads, until step 14.
  BriefingStart(CMission::GetMissionNumber());
  // 8.
  TextCheckpoint(3, kVersion);
  TextCheckpoint(5, qVidGetDeviceName());
  TextCheckpoint(6, qVidGetDriverName());
  TextCheckpoint(269, nullptr);
  // 9 - 11.
  CMission::LoadObjectives();
  RegisterVehicleSaveHandlers();
  BriefingSetupScript(firstObjective);
  // 12 - 13. A mission that cannot be loaded refuses play (the loads unload what they made);
  // with nothing else to go to, the program ends.
  if (!CMission::LoadScene() || !CMission::LoadContents()) {
    BriefingEnd(0);
    CMission::Unload();
    KorvelReportError("korvel: the mission cannot be loaded\n");
    app->SetFailed();
    app->quitting = 1;
    app->ChangeState(&app->quit, 0);
    return FALSE;
  }
  DemoPlayStart();
  // 14 - 15.
  BriefingEnd(1);
  HudSetType(1);
  // 16 - 17. A saved game is read into the loaded mission.
  const char* section = "NEW_GAME_START";
  if (loadFile != nullptr) {
    StartHold(5.0f);
    qSaveRead(loadFile);
    std::free(loadFile);
    loadFile = nullptr;
    section = "LOAD_GAME_START";
  }
  PlayStartAnims("StartAnims.qrd", section);
  // 18.
  TakeBlocks();
  qInKbdFlush();
  qInMouseCenter();
  // 19.
  if (Hardware()) vwCameraSetObjectHSETest(0);
  // 20 - 21. One frame without a picture, and nothing pressed left over from the load.
  StartHold(1.0f);
  FrameStep(FALSE);
  qInKbdFlush();
  qInMouseCenter();
  // 22.
  qVidFrameCount = 0;
  qVidSetAsyncPresent(1);
  // 23 - 24. The mouse lets go until it is read again; no input of the load stays.
  CMission::BeginPlay();
  if (qInMouseIsAvailable() != 0) {
    qInMouseSetWanted(0);
    qInMouseUpdateAcquire();
  }
  qInFlush();
  // 25. The settings applied to the live game again.
  CfgSetGfxFlags(CfgGetGfxFlags());
  CfgSetJoystick(SetupJoystick(CfgGetJoystick()));
  CfgSetCursorMode(CfgGetCursorMode());
  CfgSetCameraMode(CfgGetCameraMode());
  CfgSetThrottleMode(CfgGetThrottleMode());
  CfgSetSteeringMode(CfgGetSteeringMode());
  // 26.
  PlayMissionTrack();
  // 27.
  if (Network()) {
    if (qNetIsHost() == 0) StartHold(5.0f);
    HudShowMessageLines();
  }
  return TRUE;
}

BOOL CQPlayState::FrameStep(BOOL present) {
  // 1 - 3. The clock, a scripted wait for a key, the devices and the bound commands.
  qUtlTimerTick();
  if (qEffAnim* waiting = ScriptedKeyWaitAnim()) {
    if (qInKbdGetKeyPress() != 0) {
      qEffAnimReset(waiting, nullptr);
      ScriptedClearKeyWait();
    }
  }
  qInPoll(1);
  // 4 - 6. The blocks (a resolution change may have replaced them), the scene's frame.
  TakeBlocks();
  vwListProcessActions();
  if (campaignComplete != 0) return TRUE;
  // 7 - 8.
  qSndUpdate(0);
  if (vwNode* horizon = PlayerHorizonFollowing()) {
    if (vwNode* camera = CfgGetCameraNode()) {
      const Vec3 at = static_cast<const vwCameraData*>(camera->classData)->worldPosition;
      vwObject3DSetTranslate(horizon, at.x, at.y, at.z);
    }
  }
  const RECT win = AsRect(window), rend = AsRect(render);
  const bool replicate = CfgGetReplicate() != 0;
  // 9. The view cleared: the whole window while the HUD asks for it.
  const bool full = HudFullClearPending() != 0;
  const int32 clear = qVidSetClearScreen(qVidGetClearScreen() | (full ? 1 : 0));
  const RECT& cleared = full ? win : rend;
  if (Hardware()) {
    qVidClearRender(&cleared, &win);
  } else {
    qVidClearBack(&cleared);
  }
  qVidSetClearScreen(clear);
  // 10 - 11. The cameras drawn into the render surface (pixel-doubled modes) or the back buffer.
  if (replicate) {
    qRndrSetTarget(qVidGetRenderPixels(), &rend, CfgGetDisplayDepth(), qVidGetRenderPitch());
  } else {
    qRndrSetTarget(qVidGetBackPixels(), &rend, CfgGetDisplayDepth(), qVidGetBackPitch());
  }
  vwCameraRenderAll();
  // 12. The overlay's viewports: the 3D view, and the part of the HUD's view below it.
  qGuiOverlaySetViewport(0, &rend);
  RECT view{};
  HudGetViewRect(&view);
  if (replicate) view = RECT{view.left / 2, view.top / 2, view.right / 2, view.bottom / 2};
  if (view.bottom > rend.bottom) {
    if (view.top < rend.bottom) view.top = rend.bottom;
    qGuiOverlaySetViewport(1, &view);
  } else {
    qGuiOverlaySetViewport(1, nullptr);
  }
  // 13.
  const bool escape = (qInKbdGetKeyState(kEscapeScan) & 3u) != 0;
  const float dt = qFrameClock.frameTime;
  if (Hardware()) {
    // 14.
    qRndrClearPoints();
    CMission::Update();
    UpdateTargetSensor();
    qVidLockRender();
    qGuiOverlayUpdate(dt);
    if (escape) {
      qVidUnlockRender();
      return TRUE;
    }
    qRndrSetViewport(&win);
    HudDraw();
    if (Network()) NetExitPanelUpdate();
    qVidUnlockRender();
  } else {
    if (replicate) {
      // 15. The half-size view doubled into the back buffer.
      qVidLockRender();
      qGuiOverlayUpdate(dt);
      qVidUnlockRender();
      const RECT screen = AsRect(display);
      if (present && qVidOps.draw.copyRenderToBack != nullptr) qVidOps.draw.copyRenderToBack(&rend, &screen);
      qVidLock();
    } else {
      // 16.
      qVidLock();
      qGuiOverlayUpdate(dt);
    }
    if (escape) {
      qVidUnlock();
      qVidPresent(nullptr, nullptr, 0, 1);
      return TRUE;
    }
    CMission::Update();
    qRndrSetViewport(&win);
    qRndrDrawPoints(0, replicate ? 2.0f : 1.0f);
    UpdateTargetSensor();
    HudDraw();
    if (Network()) NetExitPanelUpdate();
    qVidUnlock();
  }
  // 17.
  if (present) qVidPresent(nullptr, nullptr, 0, 0);
  return FALSE;
}

BOOL CQPlayState::Update() {
  CQKorvelApp* app = KorvelApp();
  if (app->startHoldTime > 0.0f) {
    // 1. The start hold: black, then the last second fading in; no escape, no damage.
    ResolutionTogglePermit(0);
    FrameStep(FALSE);
    const RECT win = AsRect(window);
    if (app->startHoldTime > 1.0f) {
      PlayerSetImmune(1);
      ClearToBlack(win);
    } else {
      FadeTowardsBlack(app->startHoldTime);
    }
    qVidPresent(nullptr, nullptr, 0, 0);
    if (app->startHoldTime <= qFrameClock.frameTime) {
      EndStartHold();
      HudRedrawFrame();
    } else {
      app->startHoldTime -= qFrameClock.frameTime;
    }
    return FALSE;
  }
  if (campaignComplete != 0) {
    // 2. The campaign's end, once: the prize movie, a blur, the title menu and the credits.
    if (campaignEnded_) return FALSE;
    campaignEnded_ = true;
    StopAllVoices();
    qSndCdStop();
    CFmvScript prize(nullptr, nullptr, app->MainHwnd());
    if (prize.Load("fmv.qrd", "GRANDPRIZE") > 0) prize.Play(0);
    if (Hardware() && qVidOps.draw.copyRenderToBack != nullptr) qVidOps.draw.copyRenderToBack(nullptr, nullptr);
    qVidSetAsyncPresent(0);
    qGuiSetRedrawBothBuffers(0);
    CFmvBlurAction(12, 1).Run();
    PushMainMenuState(0);
    PushCreditsState();
    return FALSE;
  }
  // 3. A frame of play; escape leaves it for the in-game menu or the network's exit panel.
  ResolutionTogglePermit(1);
  if (FrameStep(TRUE)) {
    if (Network()) {
      NetExitPanelOpen();
    } else {
      const RECT win = AsRect(window);
      qRndrSetViewport(&win);
      if (campaignComplete == 0) PushMainMenuState(1);
    }
  }
  return FALSE;
}

void CQPlayState::Exit() {
  CQKorvelApp* app = KorvelApp();
  HudLoadCheckpoint("Leaving Play State");
  EndStartHold();
  if (Hardware()) plat::WinBlockSystemKeys(app->MainHwnd(), false);
  qSndCdStop();
  qVidSetAsyncPresent(0);
  if (Network()) {
    HudLoadCheckpoint("Leaving Networking");
    NetExitPanelDestroy();
  } else {
    HudLoadCheckpoint("Stop All Sounds");
    StopAllVoices();
  }
  CFmvScript over(nullptr, nullptr, app->MainHwnd());
  if (over.Load("fmv.qrd", "MISSIONOVER") > 0) over.Play(1);
  DemoPlayStop();
  ForceFeedbackStopAll();
  if (app->quitting == 0) CMission::Unload();
  qRdrCloseArchives(0);
}

void CQPlayState::Pause(int32) { ForceFeedbackStopAll(); }

void CQPlayState::Resume(int32) { PlayMissionTrack(); }

void CQPlayState::Activate(int32 active) {
  if (active != 0) {
    HudRedrawFrame();
  } else {
    ForceFeedbackStopAll();
  }
}
