// mission: the scene-script path of the mission load and the mission unload.
#include "game/mission.h"

#include <cstdio>
#include <string>

#include "game/cfg.h"
#include "game/hud.h"
#include "qClass/qclass.h"
#include "qDEClient/qdeclient.h"
#include "qEffect/qeffect.h"
#include "qError/qerror.h"
#include "qImage/qimg_texture.h"
#include "qInterp/qinterp.h"
#include "qInterp/qinterp_kw.h"
#include "qModel/vmod_init.h"
#include "qReader/qreader.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"

namespace {

struct MissionState {
  int32 loaded = 0;
  int32 missionNumber = 0;
  int32 packedData = 1;
  std::string scriptName;
  vwNode* world = nullptr;
  vwNode* camera = nullptr;
  vwNode* window = nullptr;
  vwNode* display = nullptr;
};
MissionState g_mission;

void Checkpoint(int32 text) {
  const char* t = qLocGetText(text);
  HudLoadCheckpoint(t != nullptr ? t : "");
}

// Exact names, as a walk of the list finds them (deleted entries skipped).
vwNode* Bind(int32 list, const char* name) {
  for (vwListEntry* e = vwListGetHead(list); e != nullptr; e = e->next) {
    if (!e->removed && e->node != nullptr && std::string(e->node->description) == name) return e->node;
  }
  return nullptr;
}

void StopAllVoices() {
  qSndVoiceList* playing = qSndCapturePlaying();
  if (playing == nullptr) return;
  qSndVoiceListStop(playing);
  qSndVoiceListFree(playing);
}

// The game's interpreter: the compiled-script cache of the bin folder.
CQInterpreter& Interpreter() {
  static CQInterpreter interpreter("interp.qbd", ".;qbd");
  return interpreter;
}

}  // namespace

int32 CMission::SetMission(int32 mission, int32 packed) {
  g_mission.missionNumber = mission;
  g_mission.packedData = packed;
  if (mission != 0) g_mission.scriptName.clear();
  return 1;
}

int32 CMission::SetMissionNumber(int32 mission) {
  g_mission.missionNumber = mission;
  if (mission != 0) g_mission.scriptName.clear();
  return 1;
}

int32 CMission::SetScriptName(const char* name) {
  g_mission.scriptName = name != nullptr ? name : "";
  return 1;
}

int32 CMission::GetMissionNumber() { return g_mission.missionNumber; }
const std::string& CMission::GetScriptName() { return g_mission.scriptName; }
int32 CMission::GetPackedData() { return g_mission.packedData; }
void CMission::SetPackedData(int32 packed) { g_mission.packedData = packed; }
void CMission::RegisterSaveHandlers() {}
int32 CMission::LoadObjectives() { return 0; }
int32 CMission::GetCompletedCount() { return 0; }

int32 CMission::LoadScene() {
  qImgBeginTextures();
  if (g_mission.scriptName.empty()) {
    qERR(QERR_ERROR, "Mission %d: only scenes given by a script name can be loaded", int(g_mission.missionNumber));
    std::fprintf(stderr, "korvel: mission %d has no scene to load\n", int(g_mission.missionNumber));
    return 0;
  }
  if (vwNodeArrayInit() != 0 || vModAllocateBuffers() != 0) {
    qERR(QERR_ERROR, "Mission: no memory for the scene");
    vModFreeBuffers();
    vwNodeArrayFree();
    return 0;
  }
  Checkpoint(258);
  // As scripts run each other, so that the compiled-script cache names it as they do.
  Interpreter().ProcessLine(("source " + g_mission.scriptName + "\n").c_str());
  Interpreter().Clear();
  Checkpoint(270);
  qImgLoadTextures();
  Checkpoint(260);
  g_mission.world = Bind(vwLIST_WORLDS, "world1");
  g_mission.camera = Bind(vwLIST_CAMERAS, "camera1");
  g_mission.window = Bind(vwLIST_WINDOWS, "window1");
  g_mission.display = Bind(vwLIST_DISPLAYS, "display");
  vwListUpdateNodes();
  vwListSweepAll();
  CfgSetRenderWindowNode(g_mission.window);
  CfgSetDisplayNode(g_mission.display);
  CfgSetCameraNode(g_mission.camera);
  g_mission.loaded = 1;
  return 1;
}

int32 CMission::LoadContents() { return 1; }

int32 CMission::Unload() {
  if (g_mission.loaded == 0) return 1;
  HudLoadCheckpoint("Unloading Mission...");
  HudAimCursor(0, nullptr, 0.0f, 0.0f);
  HudHide();
  HudLoadCheckpoint("");
  HudClearDebugLines();
  HudLoadCheckpoint("Stop All Sounds");
  StopAllVoices();
  HudLoadCheckpoint("Closing Effects");
  qEffFreeEffects();
  HudLoadCheckpoint("Closing Animations");
  qEffFreeAnims();
  qDecShutdown();
  CfgSetRenderWindowNode(nullptr);
  CfgSetDisplayNode(nullptr);
  CfgSetCameraNode(nullptr);
  HudLoadCheckpoint("Closing Class");
  qIntKwForgetModels();
  vwNodeArrayFree();
  HudLoadCheckpoint("Closing Models");
  vModFreeBuffers();
  qImgEndTextures();
  HudLoadCheckpoint("...Mission Unloaded");
  HudLoadCheckpoint("");
  g_mission.world = g_mission.camera = g_mission.window = g_mission.display = nullptr;
  g_mission.loaded = 0;
  return Reset();
}

int32 CMission::Reset() {
  g_mission.loaded = 0;
  g_mission.missionNumber = 0;
  g_mission.scriptName.clear();
  g_mission.world = nullptr;
  g_mission.packedData = 1;
  return 1;
}

void CMission::BeginPlay() {}
int32 CMission::Update() { return 1; }
int32 CMission::IsLoaded() { return g_mission.loaded; }
vwNode* CMission::World() { return g_mission.world; }
vwNode* CMission::Camera() { return g_mission.camera; }
vwNode* CMission::Window() { return g_mission.window; }
vwNode* CMission::Display() { return g_mission.display; }

void SetMissionDataPaths(int32 mission) {
  qUtlPathListClear(nullptr);
  qUtlPathListAdd(nullptr, "qbd");
  qImgSetTextureDirectory("..\\data\\common\\textures;..\\data\\common\\effects\\textures");
  char path[256];
  std::snprintf(path, sizeof path, "..\\data\\common\\qrdr;..\\data\\m%d\\qrdr;..\\data\\m%d\\qrdr\\aipath",
                int(mission), int(mission));
  qRdrSetPath(path);
  if (g_mission.packedData != 0) {
    std::snprintf(path, sizeof path, "qbd\\m%d\\qrdr.qbd", int(mission));
    qRdrOpenArchive(path, 0);
  }
}
