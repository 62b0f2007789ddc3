// KorvelFrame: the main window before the menu bar exists.
#include "game/KorvelFrame.h"

#include <cstdio>

#include "game/KorvelApp.h"
#include "game/cfg.h"
#include "game/korvel_aids.h"
#include "game/mission.h"
#include "platform/window/window.h"
#include "qError/qerr_old.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

CQKorvelFrame::CQKorvelFrame() : CQGameFrame("korvel") {}

std::string CQKorvelFrame::GetTitle() const { return qVidState.driverType == 2 ? "KORVEL (3Dfx)" : "KORVEL"; }

int CQKorvelFrame::OnCreate() {
  if (CQGameFrame::OnCreate() == -1) return -1;
  qErrInit(GetSafeHwnd(), 0xE00, "korvel.err");
  qMainWindow = GetSafeHwnd();
  usePackedData = 1;
  CMission::SetPackedData(usePackedData);
  qSndSetUseBanks(usePackedData);
  plat::EvSetTimer(GetSafeHwnd(), kPaintTimer, kPaintMs);
  KorvelSetRaiseWindow(GetSafeHwnd());
  return 0;
}

void CQKorvelFrame::OnDestroy() {
  KorvelSetRaiseWindow(nullptr);
  CQGameFrame::OnDestroy();
}

void CQKorvelFrame::RefreshResolutionItems() {}
void CQKorvelFrame::ShowMenuBar(int32) {}

void CQKorvelFrame::ChooseRenderer(int32 entry) {
  if (entry < 0 || entry > 3 || driverCheck[entry] != 0) return;
  for (int32& c : driverCheck) c = 0;
  driverCheck[entry] = 8;
  if (entry == 0) {
    CfgSetHWAPI(qVidSelectDevice(-1));
    CfgSetHWCardFlag(0);
    CfgSetFullScreen(savedFullScreen);
    CfgSetVMode(savedVMode);
  } else {
    CfgSetHWAPI(qVidSelectDevice(entry - 1));
    savedFullScreen = CfgGetFullScreen();
    CfgSetFullScreen(1);
    CfgSetHWCardFlag(1);
    savedVMode = CfgGetVMode();
    CfgSetVMode(QVID_640x480x16);
  }
  RefreshResolutionItems();
}

void CQKorvelFrame::InitDriverItems() {
  const int32 devices = qVidGetDeviceCount();
  if (CfgGetHWAPI() != 0 && devices > 0) {
    ChooseRenderer(devices > 3 ? 3 : devices);
  } else {
    savedVMode = QVID_640x480x16;
    savedFullScreen = CfgGetFullScreen();
    ChooseRenderer(0);
  }
}

void CQKorvelFrame::OnKeyDown(uint32_t key) {
  CQGameFrame::OnKeyDown(key);
  // Until the menu bar exists, a key on the splash is the Start command.
  CQKorvelApp* korvel = KorvelApp();
  if (korvel == nullptr || korvel->EngineStarted() != 0) return;
  korvel->skipIntro = 0;
  korvel->missionMovie.skip = 0;
  StartGame(korvel);
}

void CQKorvelFrame::OnTimer(uint32_t id) {
  CQGameFrame::OnTimer(id);
  if (id != kPaintTimer) return;
  CQKorvelApp* korvel = KorvelApp();
  if (korvel != nullptr && korvel->EngineStarted() != 0) {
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
