// The modules the HUD draws through, started and stopped in the program's order: the software
// path in a video mode on the memory display (with the static's noise and the effect copy made
// after the mode set), the renderer's target on the back buffer, images along a folder, the
// save registry, a hand-made camera over the whole back buffer looking down -z from the origin,
// and the HUD itself. The settings table and the data archive must be in place before.
// Header only, for the tests' environment and the fuzz target alike. Main thread only.
#pragma once

#include "game/briefing.h"
#include "game/cfg.h"
#include "game/hud.h"
#include "game/hud_internal.h"
#include "platform/random/random.h"
#include "platform/video/video.h"
#include "qClass/qclass.h"
#include "qImage/qimg_texture.h"
#include "qMath/qmath.h"
#include "qModel/vmod_project.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "save/qsave.h"

namespace ktest {

struct HudModules {
  int window = 0;  // full screen on the memory display asks nothing of the window
  plat::VidScriptedDevices devices;  // no 3D devices to probe
  vwCameraData camera{};
};

// False at the first step that failed (what Stop then undoes is safe to undo).
inline bool HudModulesStart(HudModules* m, int32 mode, const char* imageFolder) {
  CfgSetHWCardFlag(0);
  CfgSetVMode(mode);
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  plat::vidSetDeviceProvider(&m->devices);
  qVidInitState();
  qRndrInit();
  if (qVidOpen(reinterpret_cast<HWND>(&m->window), 0, 1, mode) != 0) return false;
  plat::RandomSeed(7);
  qRndrReset();
  if (qVidLock() != 0) return false;
  qRndrSetTarget(qVidGetBackPixels(), qVidGetBackRect(), 16, qVidGetBackPitch());
  qRndrSelectRoutines();
  qImgInit(nullptr);
  qImgSetTextureDirectory(imageFolder);
  qSaveInit();
  m->camera = vwCameraData{};
  m->camera.nearClip = 1.0f;
  m->camera.farClip = 1000.0f;
  m->camera.projection[0] = m->camera.projection[1] = 1.0f;
  const Matrix3x4 identity = {{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};
  qMthSetCamera(&identity);
  vModSetCamera(&m->camera);
  return HudCreate(CfgGetDisplay(), CfgGetWindow()) == 1;
}

inline void HudModulesStop() {
  HudDestroy();
  HudSetGameReaders(nullptr);
  hud::g_drawStatic = qRndrDrawStatic;
  hud::g_setProgress = BriefingSetProgress;
  qSaveShutdown();
  qImgShutdown();
  if (qVidGetBackPixels() != nullptr) qVidUnlock();
  qVidClose();
  qRndrShutdown();
  qMthShutdown();
  vModProjectReset();
  qVidInitState();
  plat::vidSetDeviceProvider(nullptr);
}

}  // namespace ktest
