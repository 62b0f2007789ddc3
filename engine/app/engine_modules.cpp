// Engine module start-up and shutdown.
#include "app/engine_modules.h"

#include <cstdio>

#include "app/gameapp.h"
#include "qClass/cls_node.h"
#include "qEffect/qeffect.h"
#include "qImage/qimg_texture.h"
#include "qInput/qinput.h"
#include "qModel/vmod_init.h"
#include "qReader/qreader.h"
#include "qRender/qrender.h"
#include "qSound/qsound.h"
#include "qUtil/qlist.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "qWeapon/qweapon.h"

namespace {

// Brings the engine's modules up in a fixed order, printing PASSED or FAILED for most of them, and
// takes them down again. A failed module does not stop the sequence, and the start function
// returns TRUE regardless, so the printed lines are the only report. The list pool and then the
// reader start first and are released last, around all the others.
constexpr int32 kDriver3dfx = 2;

// The scene graph and the utilities have nothing to start: the node array belongs to a mission.
int32 startNothing() { return 0; }

const char* result(bool passed) { return passed ? "PASSED" : "FAILED"; }

}  // namespace

BOOL qEngineStartModules(HWND mainWindow) {
  qListPoolInit(0);
  qRdrInit(nullptr);
  std::printf("vModInit:  %s\n", result(vModInit() == 0));
  std::printf("vClsInit:  %s\n", result(startNothing() == 0));
  std::printf("qEffInit:  %s\n", result(qEffInit() == 0));
  std::printf("qRndrInit: %s\n", result(qRndrInit() == 0));
  // qSndInit reports success with a nonzero value, unlike its neighbours, which return 0.
  std::printf("qSndInit:  %s\n", result(qSndInit(mainWindow) != 0));
  std::printf("qUtlInit:  %s\n", result(startNothing() == 0));
  std::printf("qWepInit:  %s\n", result(qWepInit() == 0));
  std::printf("qImgInit:  %s\n", result(qImgInit(nullptr) == 0));
  // Set before qInInit, so the level is already chosen when input starts.
  if (qVidState.driverType == kDriver3dfx) qInMouseSetCooperativeLevel(QIN_MOUSE_LEVEL_EXCLUSIVE);
  std::printf("qInInit:  %s\n", result(qInInit(mainWindow, nullptr) == 0));
  // Pushes the report out now, so it is not lost in the buffer if the program dies later.
  std::fflush(stdout);
  qUtlTimerReset();
  qUtlSetDisplayActive(1);
  return TRUE;
}

void qEngineStopModules() {
  qInShutdown();
  qImgShutdown();
  qUtlShutdown();
  qRndrShutdown();
  qEffShutdown();
  qWepShutdown();
  vClsShutdown();
  vModShutdown();
  qSndShutdown();
  qRdrShutdown();
  qListPoolFree();
}

BOOL CQGameApp::InitEngine(HWND mainWindow) { return qEngineStartModules(mainWindow); }
void CQGameApp::ShutdownEngine() { qEngineStopModules(); }
