// The interim application's scenes, built by the scene scripts.
#include "game/demo_scene.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/engine_modules.h"
#include "platform/process/process.h"
#include "platform/userdirs/userdirs.h"
#include "qClass/qclass.h"
#include "qImage/qimg_texture.h"
#include "qInterp/qinterp.h"
#include "qInterp/qinterp_kw.h"
#include "qModel/vmod_init.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"

const char* const kDemoSceneScript = "..\\data\\scenes\\demo.vs";
const char* const kDemoDatabaseScript = "..\\data\\scenes\\demo_db.vs";

namespace {

// The size the scripts give their windows and displays.
constexpr int kScriptWidth = 640, kScriptHeight = 480;

// The demo's ground, under the camera's path.
float Height(float x, float z) {
  return 7.0f * std::sin(x * 0.045f) * std::cos(z * 0.037f) + 3.0f * std::sin((x + z) * 0.11f);
}

// A script's colour channel (0..1, but a script may give anything) as a byte.
u8 ColourByte(float c) { return !(c > 0.0f) ? 0 : c >= 1.0f ? 255 : static_cast<u8>(c * 255.0f); }

// Lines a script could not run: no keyword took them ("BadCommand") or their keyword failed.
int g_scriptFailures = 0;

void PrintAndCount(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) return;
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<size_t>(n));
  std::fputs(text.c_str(), stdout);
  if (text.find("BadCommand") != std::string::npos || text.find("FAILED") != std::string::npos) ++g_scriptFailures;
}

// A name the host can hand on as one token of a "source" line.
bool IsPlainName(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    std::strchr("_-.\\/", c) != nullptr;
    if (!ok) return false;
  }
  return true;
}

vwNode* FirstNode(int32 list) {
  for (vwListEntry* e = vwListGetHead(list); e != nullptr; e = e->next) {
    if (!e->removed && e->node != nullptr) return e->node;
  }
  return nullptr;
}

// The scripts fix their windows and displays at 640 x 480; the screen may be another size.
void FitToScreen(int32 list, int width, int height, bool window) {
  for (vwListEntry* e = vwListGetHead(list); e != nullptr; e = e->next) {
    if (e->removed || e->node == nullptr) continue;
    if (window) {
      vwWindowSetResolution(e->node, width, height);
    } else {
      vwDisplaySetResolution(e->node, width, height);
    }
  }
}

// Runs the script from binDir through the compiled-script cache there. False when it cannot be
// read; the lines of it (or of a script it sources) that could not be run are counted.
bool RunSceneScript(const std::string& script, const std::string& binDir, int* failedLines) {
  if (!IsPlainName(script)) {
    DemoReportError("scene: %s is not a script name\n", script.c_str());
    return false;
  }
  qIntPathSetBase(binDir.c_str());
  std::string path;
  std::error_code ec;
  bool ok = qIntPathConfine(script.c_str(), QINT_PATH_READ, &path) != 0;
  if (!ok) {
    DemoReportError("scene: %s is outside the game's data folders\n", script.c_str());
  } else if (!std::filesystem::is_regular_file(path, ec)) {
    DemoReportError("scene: %s cannot be read\n", path.c_str());
    ok = false;
  } else {
    // Run as the scripts run each other, so that the cache names it as they do.
    CQInterpreter interp("interp.qbd", binDir.c_str());
    interp.SetPrintCallback(PrintAndCount);
    g_scriptFailures = 0;
    interp.ProcessLine(("source " + script + "\n").c_str());
    if (g_scriptFailures > 0) {
      DemoReportError("scene: %d line(s) of %s could not be run\n", g_scriptFailures, script.c_str());
    }
    if (failedLines != nullptr) *failedLines = g_scriptFailures;
  }
  qIntPathSetBase(nullptr);
  return ok;
}

}  // namespace

void DemoReportError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  char text[1024];
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fputs(text, stderr);
  std::fflush(stderr);
  plat::ProcWriteOriginalError(text);
}

std::string DemoBinDir() { return plat::InstallRoot() + "/bin"; }
std::string DemoTextureDirFromProgramDir() { return plat::ProgramDir() + "/../data/common/textures"; }

bool DemoSceneBuildFromScript(DemoScene* s, const std::string& script, const std::string& binDir,
                              const std::string& textureDir, int* failedLines) {
  *s = DemoScene{};
  if (failedLines != nullptr) *failedLines = 0;
  s->width = qVidGetBackWidth();
  s->height = qVidGetBackHeight();
  if (s->width <= 0 || s->height <= 0) {
    DemoReportError("scene: the video layer is not open\n");
    return false;
  }
  if (vwNodeArrayInit() != 0 || vModAllocateBuffers() != 0) {
    DemoReportError("scene: no memory for the scene\n");
    vModFreeBuffers();
    vwNodeArrayFree();
    return false;
  }
  // The renderer draws into the back buffer at its size; the window node records this target.
  qRndrSetTarget(qVidGetBackPixels(), qVidGetBackRect(), 16, qVidGetBackPitch());
  qRndrAllocSpanBuffer(s->height);
  qRndrSelectRoutines();
  qImgBeginTextures();
  if (!textureDir.empty()) qImgSetTextureDirectory(textureDir.c_str());

  if (!RunSceneScript(script, binDir, failedLines)) {
    DemoSceneFree(s);
    return false;
  }
  s->width = qVidGetBackWidth();
  s->height = qVidGetBackHeight();
  if (s->width != kScriptWidth || s->height != kScriptHeight) {
    FitToScreen(vwLIST_WINDOWS, s->width, s->height, true);
    FitToScreen(vwLIST_DISPLAYS, s->width, s->height, false);
  }
  s->camera = FirstNode(vwLIST_CAMERAS);
  s->world = s->camera != nullptr ? vwCameraGetWorld(s->camera) : nullptr;

  // The world's first update hands its fog to the renderer, whose fog shade the texture load
  // pass builds into the palettes: the update comes first.
  DemoScenePlace(s, 0);
  qImgLoadTextures();
  DemoSceneFogAsClearColour(s);
  return true;
}

bool DemoSceneBuild(DemoScene* s, const std::string& textureDir, int* failedLines) {
  if (!DemoSceneBuildFromScript(s, kDemoSceneScript, DemoBinDir(), textureDir, failedLines)) return false;
  s->spinner = vwListFindNode(vwLIST_ALL, "spinner");
  s->flies = s->camera != nullptr;
  DemoScenePlace(s, 0);
  return true;
}

void DemoSceneMove(DemoScene* s, float t) {
  if (!s->flies) return;
  const float angle = 0.35f * t;
  const float radius = 88.0f;
  const float cx = 128.0f, cz = -128.0f;  // the middle of the 256 x 256 world
  const float x = cx + radius * std::sin(angle), z = cz + radius * std::cos(angle);
  if (!s->freeCamera) {
    vwCameraSetTranslate(s->camera, x, Height(x, z) + 18.0f + 4.0f * std::sin(t * 0.7f), z);
    // Heading 0 looks along -z; look at the middle of the world, a little down.
    vwCameraSetRotate(s->camera, -0.16f, angle, 0.0f);
  }
  if (s->spinner != nullptr) vwObject3DSetRotate(s->spinner, 0.0f, 1.3f * t, 0.0f);
}

void DemoScenePlace(DemoScene* s, int frame) {
  DemoSceneMove(s, static_cast<float>(frame) / 60.0f);
  vwListProcessActions();
}

void DemoSceneFogAsClearColour(const DemoScene* s) {
  qVidSetClearScreen(1);
  if (s->world == nullptr) return;
  const float* fog = static_cast<const vwWorldData*>(s->world->classData)->fogColor;
  qVidSetClearColor(qVidPackRGB(ColourByte(fog[0]), ColourByte(fog[1]), ColourByte(fog[2])));
}

bool DemoSceneFromLoaded(DemoScene* s, bool flies) {
  *s = DemoScene{};
  s->width = qVidGetBackWidth();
  s->height = qVidGetBackHeight();
  s->camera = FirstNode(vwLIST_CAMERAS);
  s->world = s->camera != nullptr ? vwCameraGetWorld(s->camera) : nullptr;
  if (s->world == nullptr) return false;
  if (flies) {
    s->spinner = vwListFindNode(vwLIST_ALL, "spinner");
    s->flies = true;
  }
  return true;
}

bool DemoSceneDraw(DemoScene*) {
  if (qVidState.driverType == 1) {
    // The device draws into its own frame, which the back surface does not show: clear that
    // frame, draw, then copy it to the back surface, where the 2D overlays go and which a kept
    // present shows.
    if (qVidClearRender(nullptr, nullptr) != 0) return false;
    vwCameraRenderAll();
    return qVidOps.draw.copyRenderToBack != nullptr && qVidOps.draw.copyRenderToBack(nullptr, nullptr) == 0;
  }
  if (qVidLock() != 0) return false;
  qVidClearBack(nullptr);
  vwCameraRenderAll();
  qVidUnlock();
  return true;
}

void DemoSceneFree(DemoScene* s) {
  qIntKwForgetModels();
  vwNodeArrayFree();
  vModFreeBuffers();
  qImgFreeTextures();
  *s = DemoScene{};
}

bool DemoStartHeadless() {
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  qVidInitState();
  qEngineStartModules(nullptr);
  return qVidOpen(nullptr, 0, 1, QVID_640x480x16) == 0;
}
