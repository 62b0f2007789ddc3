// demo_play: the engine demo's pieces in a scene played as a mission.
#include "game/demo_play.h"

#include <cstring>
#include <filesystem>

#include "game/cfg.h"
#include "game/demo_anims.h"
#include "game/demo_features.h"
#include "game/demo_hud.h"
#include "game/demo_input.h"
#include "game/demo_music.h"
#include "game/demo_scene.h"
#include "game/demo_sound.h"
#include "game/hud.h"
#include "game/mission.h"
#include "gui/gui_effects.h"
#include "gui/gui_overlay.h"
#include "gui/gui_widget.h"
#include "platform/events/events.h"
#include "qClass/qclass.h"
#include "qInput/qinput.h"
#include "qUtil/qutil.h"

namespace {

// Scan codes of the demo's keys.
enum : int32 { kKeyU = 0x16, kKeyF = 0x21, kKeyC = 0x2E, kKeyX = 0x2D, kKeyF11 = 0x57, kKeyF12 = 0x58 };

// The status lines over the 3D view, drawn with the overlay list (the target is locked then).
class StatusOverlay final : public CGuiWidget {
 public:
  void Update(float) override {
    // Above the HUD's sensor and banner when the HUD is on.
    RECT sensor{};
    HudGetViewRect(&sensor);
    DemoFeaturesDrawText(CfgGetHUDFlag() != 0 && sensor.top > 100 ? sensor.top - 90 : 0);
    DemoAnimsDrawMessage();
  }
};

struct DemoPlay {
  bool running = false;
  DemoScene scene;
  vwNode* driver = nullptr;
  uint32 generation = 0;  // of the node array the driver and the demo's nodes live in
  StatusOverlay status;
};
DemoPlay g_demo;

bool Pressed(int32 scan) { return (qInKbdGetKeyState(scan) & 1u) != 0; }

// The demo's frame, from the scene's update.
void DemoFrame(vwNode*) {
  if (!g_demo.running) return;
  DemoInputFrame(qFrameClock.frameTime, false);
  const bool blast = Pressed(kKeyX), storm = Pressed(kKeyF), crater = Pressed(kKeyC);
  if (blast) DemoAnimsRequestBlast();
  if (storm) DemoAnimsKey('F');
  if (crater) DemoFeaturesKey('C');
  DemoHudFrame(blast, crater, storm);
  if (Pressed(kKeyU)) DemoFeaturesKey('U');
  if (Pressed(kKeyF11)) DemoFeaturesKey(plat::kKeyF1 + 10);
  if (Pressed(kKeyF12)) DemoFeaturesKey(plat::kKeyF12);
  DemoSceneMove(&g_demo.scene, qFrameClock.gameTime);
  DemoAnimsUpdate();
  DemoFeaturesUpdate();
}

bool IsDemoScene(const std::string& script) {
  std::string name = script;
  for (char& c : name) c = c == '\\' ? '/' : c;
  return std::filesystem::path(name).filename() == "demo.vs";
}

vwNode* First(int32 list) {
  for (vwListEntry* e = vwListGetHead(list); e != nullptr; e = e->next) {
    if (!e->removed && e->node != nullptr) return e->node;
  }
  return nullptr;
}

}  // namespace

void DemoPlayStart() {
  DemoPlayStop();
  const std::string& script = CMission::GetScriptName();
  // A numbered mission is the game's own; the demo's aids join scenes named by a script.
  if (script.empty() || CMission::IsScriptScene() == 0) return;
  if (!DemoSceneFromLoaded(&g_demo.scene, IsDemoScene(script))) return;
  // The scene's own window, display and camera take the mode's blocks when the mission bound none.
  if (CMission::Window() == nullptr) CfgSetRenderWindowNode(First(vwLIST_WINDOWS));
  if (CMission::Display() == nullptr) CfgSetDisplayNode(First(vwLIST_DISPLAYS));
  if (CMission::Camera() == nullptr) CfgSetCameraNode(g_demo.scene.camera);
  DemoSceneFogAsClearColour(&g_demo.scene);
  DemoAnimsStart(&g_demo.scene);
  DemoFeaturesStart(&g_demo.scene);
  DemoMusicPlaceAmbience(&g_demo.scene);
  DemoSoundPlace(&g_demo.scene);
  DemoInputStart(&g_demo.scene);
  g_demo.generation = vwNodeArrayGeneration();
  g_demo.driver = vwNodeNew();
  if (g_demo.driver != nullptr) {
    vwNodeSetDescription(g_demo.driver, "demo");
    vwNodeSetActionCallbackPriority(g_demo.driver, 0);
    vwNodeSetActionCallback(g_demo.driver, DemoFrame);
  }
  if (CGuiOverlayList* overlay = qGuiOverlayGetList()) overlay->Add(&g_demo.status);
  DemoSceneMove(&g_demo.scene, 0.0f);
  DemoHudStart();
  g_demo.running = true;
}

void DemoPlayStop() {
  if (!g_demo.running) return;
  g_demo.running = false;
  if (CGuiOverlayList* overlay = qGuiOverlayGetList()) overlay->Remove(&g_demo.status);
  // The scene may be gone already (the engine stopped under a running demo).
  const bool sceneThere = vwNodeArrayIsInitialized() != 0 && vwNodeArrayGeneration() == g_demo.generation;
  if (g_demo.driver != nullptr && sceneThere) vwNodeSetActionCallback(g_demo.driver, nullptr);
  DemoHudStop();
  DemoInputStop();
  DemoFeaturesStop();
  DemoAnimsStop();
  DemoSoundForget();
  DemoMusicForget();
  g_demo.driver = nullptr;
  g_demo.scene = DemoScene{};
}

bool DemoPlayRunning() { return g_demo.running; }
