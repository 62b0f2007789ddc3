// The HUD's environment: every module the HUD draws through, started in the program's order.
#include "tests/support/hud_env.h"

#include "game/briefing.h"
#include "game/cfg.h"
#include "game/hud.h"
#include "game/hud_internal.h"
#include "platform/random/random.h"
#include "platform/registry/registry.h"
#include "platform/video/video.h"
#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qInput/qinput.h"
#include "qMath/qmath.h"
#include "qModel/vmod_project.h"
#include "qReader/qreader.h"
#include "qRender/qrender.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "save/qsave.h"
#include "settings/qcfg.h"
#include "tests/support/qbd_fixtures.h"

namespace ktest {

namespace {
plat::VidScriptedDevices g_devices;  // no 3D devices to probe
}

bool HudEnv::Open(const HudEnvOptions& o, std::string* error) {
  Close();
  auto fail = [&](const char* why) {
    if (error != nullptr) *error = why;
    return false;
  };
  open_ = true;  // Close undoes what was started
  plat::RegSetFolder((dir_.path() / "settings").string());
  if (qLocLoadLibrary((SourceDir() / "data" / "common" / "messages.txt").c_str()) != 1) return fail("messages");
  qRdrInit(nullptr);
  ArchiveMembers members = {{"detail.qrd", QrdFromText("{ }")}};
  if (!o.hud.empty()) members.push_back({"hud.qrd", QrdFromText(o.hud)});
  const std::string archive = (dir_.path() / "data.qbd").string();
  if (!WriteArchive(archive, members) || qRdrOpenArchive(archive.c_str(), 1) != 1) return fail("data archive");
  qCfgInit("Testers", "Korvel", "1.0");
  qInCmdMapCreate(47);
  if (!CfgTable()) return fail("settings");
  CfgSetHWCardFlag(0);  // the software path
  CfgSetVMode(o.mode);
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  plat::vidSetDeviceProvider(&g_devices);
  qVidInitState();
  qRndrInit();
  if (qVidOpen(reinterpret_cast<HWND>(&window_), 0, 1, o.mode) != 0) return fail("video");
  plat::RandomSeed(7);
  qRndrReset();  // after a mode set: the static's noise and the effect copy
  if (qVidLock() != 0) return fail("lock");
  qRndrSetTarget(qVidGetBackPixels(), qVidGetBackRect(), 16, qVidGetBackPitch());
  qRndrSelectRoutines();
  qImgInit(nullptr);
  if (!o.shippedTextures.empty()) {
    qImgSetTextureDirectory(o.shippedTextures.c_str());
  } else {
    if (!WriteImageArchive(dir_.str() + "/image.qbd", o.pictures)) return fail("image archive");
    qImgSetTextureDirectory(dir_.str().c_str());
  }
  qSaveInit();
  camera_ = vwCameraData{};
  camera_.nearClip = 1.0f;
  camera_.farClip = 1000.0f;
  camera_.projection[0] = 1.0f;
  camera_.projection[1] = 1.0f;
  const Matrix3x4 identity = {{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};
  qMthSetCamera(&identity);
  vModSetCamera(&camera_);
  if (HudCreate(CfgGetDisplay(), CfgGetWindow()) != 1) return fail("HudCreate");
  if (!o.hud.empty() && HudLoad("hud.qrd") != 1) return fail("HudLoad");
  return true;
}

void HudEnv::Close() {
  if (!open_) return;
  open_ = false;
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
  CfgForget();
  qInCmdMapDestroy();
  qCfgShutdown();
  qRdrShutdown();
  qLocFreeLibrary();
  plat::RegSetFolder("");
}

}  // namespace ktest
