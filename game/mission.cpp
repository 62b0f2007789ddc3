// mission: the mission manager's state, its setters, the data paths, the scene load, the
// contents load and the unload (each in its fixed order), the reset and the per-frame step.
#include "game/mission.h"

#include <cstdio>
#include <string>

#include "game/cfg.h"
#include "game/hud.h"
#include "game/kill_verb.h"
#include "game/map.h"
#include "game/mission_internal.h"
#include "game/net_players.h"
#include "game/net_settings.h"
#include "game/node_ops.h"
#include "game/player_camera.h"
#include "game/player_commands.h"
#include "game/player_load.h"
#include "game/turret.h"
#include "game/vehicle.h"
#include "game/vehicle_events.h"
#include "gui/gui_effects.h"
#include "gui/gui_overlay.h"
#include "gui/gui_weather.h"
#include "qClass/qclass.h"
#include "qDEClient/qdeclient.h"
#include "qEffect/qeffect.h"
#include "qError/qerror.h"
#include "qImage/qimg_texture.h"
#include "qInput/qinput.h"
#include "qInterp/qinterp.h"
#include "qInterp/qinterp_kw.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_project.h"
#include "qModel/vmod_stamp.h"
#include "qReader/qreader.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"

namespace {

// A mission goes through LoadScene, LoadContents, BeginPlay, an Update per frame and then Unload,
// all working on the one g_state and g_map. LoadScene runs the scene script and binds the world,
// camera, window and display; LoadContents and Unload walk two tables of steps whose order carries
// the dependencies between modules. The loaded flag guards both walks. Unload ends in Reset, which
// forgets the mission number and script name, so these must be set again before the next load.
constexpr float kWeaponNameSeconds = 5.0f;  // the primary weapon's name at a network start

CMissionState g_state;
CMissionMap g_map;
MissionTrace g_trace = nullptr;

std::string Numbered(const char* format, int32 mission) {
  // The format takes one number, so "m%d.vs" with mission 3 gives "m3.vs". Text beyond 127
  // characters is cut off.
  char text[128];
  std::snprintf(text, sizeof text, format, int(mission));
  return text;
}

// Exact names, as a walk of the list finds them (entries deleted this frame skipped).
vwNode* Bind(int32 list, const char* name) {
  for (vwListEntry* e = vwListGetHead(list); e != nullptr; e = e->next) {
    // The whole name must match, including case; "world10" does not answer to "world1". Without a
    // match the result is null, which LoadScene checks for.
    if (e->removed == 0 && e->node != nullptr && std::string(e->node->description) == name) return e->node;
  }
  return nullptr;
}

void StopAllVoices() {
  qSndVoiceList* playing = qSndCapturePlaying();
  if (playing == nullptr) return;
  qSndVoiceListStop(playing);
  // Capturing hands over a list that must be freed here; stopping the voices does not release it.
  qSndVoiceListFree(playing);
}

bool Network() { return CfgGetNetwork() != 0; }
bool Hardware() { return CfgGetHWCardFlag() != 0; }

// ---- The contents, step by step ----

void ZeroCounters() {
  for (int32& s : g_state.stats) s = 0;
  // A negative time means that no death is waiting for its review; Update tests for a value above
  // 0.
  g_state.deathTime = -1.0f;
}

void LoadMap() {
  // The result is not used: a mission whose map file cannot be read goes on with an empty map.
  g_map.Load(g_state.missionNumber);
  g_map.SetWorld(g_state.world);
}

void InstallCommands() {
  qInCmdSetHandler(27, MissionCommand);
  // In a network game only commands 26 and 27 get a handler here; the other four belong to
  // single-player play.
  if (!Network()) {
    qInCmdSetHandler(28, MissionCommand);
    qInCmdSetHandler(29, MissionCommand);
    qInCmdSetHandler(24, MissionCommand);
    qInCmdSetHandler(25, MissionCommand);
  }
  qInCmdSetHandler(26, MissionCommand);
}

void LoadEffects() { qEffLoadEffects(g_state.world, g_state.camera, "effects.qrd"); }

void LoadAnimations() {
  qEffSetWorld(g_state.world);
  qEffSetAnimFileEnabled(g_state.packedData);
  qEffLoadAnims("anim.qrd");
}

void LoadTerrainFeatures() { qDecInit(g_state.world); }
void ZeroWeaponHits() { qWepSetHitCount(0); }
void LoadWeapons() { qWepLoad(g_state.world, "weapons.qrd", Network() ? 1 : 0, WeaponKillVerb); }
void LoadTurrets() { TurretLoad("ai.qrd"); }
void ResetHudLayout() { HudResetLayout(CfgGetDisplay(), CfgGetWindow()); }
void FindObjectives() { CMission::FindObjectiveNodes("objectives.qrd"); }
void LoadWeather() { CMission::LoadWeather("Weather.qrd"); }
void FlushKeyboard() { qInKbdFlush(); }
// A network game's handlers, send hooks and player set-up (the mission's network start).
void StartNetwork() {
  if (!Network()) return;
  NetRegisterHandlers();
  NetMissionStart();
}
void ShowNetworkMap() {
  // This adds one to the map's show counter, so a further request to show it must be matched by
  // its own request to hide it.
  if (Network() && NetMapsAllowed() != 0) g_map.Show(1);
}
void CameraFeedsListener() { vwCameraSetListener(g_state.camera, 1); }
void ReleaseTextureSources() {
  if (Hardware()) vModReleaseTextureSources();
}
void SetUpPlayer() {
  // A scene a script name chose (the engine demo) has no vehicles to set up.
  if (g_state.scriptScene == 0) g_state.hasPlayer = PlayerLoad(g_state.world, g_state.camera);
  if (g_state.hasPlayer != 0) {
    // The camera and the scripted events need the player's vehicle, so they wait for a successful
    // PlayerLoad. The controls below are set up either way.
    PlayerCameraMissionStart();
    VehicleEventsAttach();
  }
  VehicleControlsInit();
}
// What the player won in the last mission comes along; the new mission's abilities stay.
void ApplyCarriedRecord() {
  if (g_state.carryRecord == 0) return;
  // The flag is cleared before the record is tried, so a record that fails to apply is not tried
  // again in a later mission.
  g_state.carryRecord = 0;
  if (PlayerRecordApply(g_state.carriedPlayer, MISSION_PLAYER_RECORD_SIZE) == 0) return;
  // The canisters are kept apart from the record and follow only when it was applied.
  if (CVehicle* player = VehiclePlayer()) player->state->canisters = g_state.carriedWord;
}
void RefreshPlayerHud() {
  if (CVehicle* player = VehiclePlayer()) player->RefreshHud();
}

// The order matters. The carried record needs the vehicle that "player" makes, the network map
// follows the network start, and texture sources are released after the effects, weapons and
// player that load before them. An entry with a null function does nothing but still appears in
// the trace as "empty". LoadContents recognises the player step by its function, so SetUpPlayer
// must be called from the table directly and not through a wrapper.
const MissionStep kContents[] = {
    {"counters", ZeroCounters},
    {"score", nullptr},        // the player's score
    {"weapon hits", ZeroWeaponHits},
    {"map", LoadMap},
    {"commands", InstallCommands},
    {"pickups", nullptr},
    MissionStep::Checkpoint(262),
    {"effects", LoadEffects},
    MissionStep::Checkpoint(264),
    {"animations", LoadAnimations},
    MissionStep::Checkpoint(261),
    {"terrain features", LoadTerrainFeatures},
    MissionStep::Checkpoint(265),
    {"weapons", LoadWeapons},
    MissionStep::Checkpoint(266),
    {"turrets", LoadTurrets},
    {"supply drop", nullptr},
    MissionStep::Checkpoint(267),
    {"hud layout", ResetHudLayout},
    MissionStep::Checkpoint(268),
    {"player", SetUpPlayer},
    {"carried record", ApplyCarriedRecord},
    {"place pickups", nullptr},
    {"network start", StartNetwork},
    MissionStep::Checkpoint("Find mission objectives"),
    {"objectives", FindObjectives},
    {"weather", LoadWeather},
    {"keyboard", FlushKeyboard},
    {"network map", ShowNetworkMap},
    {"listener", CameraFeedsListener},
    {"texture sources", ReleaseTextureSources},
    {"hud refresh", RefreshPlayerHud},
};

// ---- The unload, step by step ----

void HideHud() {
  HudAimCursor(0, nullptr, 0.0f, 0.0f);
  HudHide();
}
void CameraLeavesListener() { vwCameraSetListener(g_state.camera, 0); }
void FreeMap() { g_map.Free(); }
void FreeObjectives() { CMission::FreeObjectives(); }
void FreeEffects() { qEffFreeEffects(); }
void FreeAnimations() { qEffFreeAnims(); }
void StopTerrainFeatures() { qDecShutdown(); }
void FreeWeapons() { qWepFree(); }
void FreeFades() { NodeFadeFreeAll(); }
void UnbindBlocks() {
  // LoadScene gave these three nodes to the settings; they are taken back before FreeNodes frees
  // the array that holds them.
  CfgSetRenderWindowNode(nullptr);
  CfgSetDisplayNode(nullptr);
  CfgSetCameraNode(nullptr);
}
// The world's own children (the count printed while the mission closes).
void LargeModels() {
  // The world may be missing after a failed load, or its node no longer in use, so both are tested
  // before its children are counted. This has to run before the nodes are freed.
  const int32 count = g_state.world != nullptr && vwNodeIsInUse(g_state.world) ? g_state.world->childCount : 0;
  MissionCheckpointText(Numbered("Large Models: %d", count).c_str());
}
void FreeNodes() {
  // The script keywords remember models between lines; none may outlive the array.
  qIntKwForgetModels();
  vwNodeArrayFree();
  // The current camera was one of the nodes just freed, so the model module is told to let go of
  // it.
  vModForgetCamera(vModGetCurrentCamera());
}
void FreeModels() {
  // This undoes vModAllocateBuffers and qImgBeginTextures from LoadScene, and runs after the nodes
  // are gone.
  vModFreeBuffers();
  qImgEndTextures();
}
// The name is made from the mission number as in LoadScene, so the number must not change between
// loading and unloading.
void UnloadSoundSet() { qSndUnloadSet(Numbered("M%d", g_state.missionNumber).c_str()); }

// Users of the scene go before the scene: voices, map, objectives, player, weapons and effects
// first, then the nodes, then the model buffers and textures. LoadScene also runs this table when
// it fails, before any contents step, so every step here has to cope with its load step not having
// run. A new step must keep to that.
const MissionStep kUnload[] = {
    MissionStep::Checkpoint("Unloading Mission..."),
    {"hide hud", HideHud},
    MissionStep::Checkpoint(""),
    {"debug lines", HudClearDebugLines},
    MissionStep::Checkpoint("Stop All Sounds"),
    {"voices", StopAllVoices},
    {"listener", CameraLeavesListener},
    {"map", FreeMap},
    MissionStep::Checkpoint("Unload Objectives"),
    {"objectives", FreeObjectives},
    MissionStep::Checkpoint("Closing Player"),
    {"network handlers", NetUnregisterHandlers},
    {"player", PlayerUnload},
    {"supply drop", nullptr},
    {"turrets", TurretFreeAll},
    MissionStep::Checkpoint("Closing Weapons"),
    {"weapons", FreeWeapons},
    MissionStep::Checkpoint("Closing Effects"),
    {"effects", FreeEffects},
    MissionStep::Checkpoint("Closing Animations"),
    {"scripted events", VehicleEventsReset},
    {"animations", FreeAnimations},
    {"terrain features", StopTerrainFeatures},
    {"pickups", nullptr},
    {"fades", FreeFades},
    {"blocks", UnbindBlocks},
    {"large models", LargeModels},
    MissionStep::Checkpoint("Closing Class"),
    {"nodes", FreeNodes},
    MissionStep::Checkpoint("Closing Models"),
    {"models", FreeModels},
    {"sound set", UnloadSoundSet},
    MissionStep::Checkpoint("...Mission Unloaded"),
    MissionStep::Checkpoint(""),
};

template <size_t N>
void RunSteps(const MissionStep (&steps)[N]) {
  // LoadContents has its own loop instead because it may stop partway; the unload runs to the end.
  for (const MissionStep& step : steps) step.Run();
}

}  // namespace

// ---- Shared with the mission's other files ----

void MissionTraceEvent(const char* kind, const char* what) {
  // Without a trace function the event text is not built at all.
  if (g_trace == nullptr) return;
  const std::string event = std::string(kind) + " " + (what != nullptr ? what : "");
  g_trace(event.c_str());
}

void MissionCheckpointText(const char* text) {
  MissionTraceEvent("checkpoint", text);
  HudLoadCheckpoint(text);
}

void MissionCheckpoint(int32 textId) {
  const char* text = qLocGetText(textId);
  // The text buffer is the next lookup's: the HUD prints a copy.
  const std::string copy = text != nullptr ? text : "";
  MissionCheckpointText(copy.c_str());
}

void MissionStep::Run() const {
  // A step without a name is a checkpoint, showing its own text if it has one and otherwise the
  // localised text of its number: Checkpoint(262) looks up text 262. A named step is traced before
  // it runs, as "step map" for example, so the last trace line tells where a load stopped.
  if (name == nullptr) {
    if (text != nullptr) {
      MissionCheckpointText(text);
    } else {
      MissionCheckpoint(textId);
    }
    return;
  }
  MissionTraceEvent(run != nullptr ? "step" : "empty", name);
  if (run != nullptr) run();
}

const MissionStep* MissionContentSteps(int32* count) {
  *count = static_cast<int32>(sizeof kContents / sizeof kContents[0]);
  return kContents;
}

const MissionStep* MissionUnloadSteps(int32* count) {
  *count = static_cast<int32>(sizeof kUnload / sizeof kUnload[0]);
  return kUnload;
}

// ---- Setters and getters ----

int32 CMission::SetMission(int32 mission, int32 packed) {
  g_state.missionNumber = mission;
  g_state.packedData = packed;
  // A nonzero number drops the script name, since LoadScene treats a mission with a name as a
  // script scene. A caller wanting both must set the name after the number.
  if (mission != 0) g_state.scriptName.clear();
  return 1;
}

int32 CMission::SetMissionNumber(int32 mission) {
  g_state.missionNumber = mission;
  if (mission != 0) g_state.scriptName.clear();
  return 1;
}

int32 CMission::SetScriptName(const char* name) {
  g_state.scriptName = name != nullptr ? name : "";
  return 1;
}

int32 CMission::GetMissionNumber() { return g_state.missionNumber; }
const std::string& CMission::GetScriptName() { return g_state.scriptName; }
int32 CMission::GetPackedData() { return g_state.packedData; }
void CMission::SetPackedData(int32 packed) { g_state.packedData = packed; }

void CMission::SetNetLimits(float timeLimit, int32 killLimit) {
  g_state.timeLimit = timeLimit;
  g_state.killLimit = killLimit;
}

CMissionState& CMission::State() { return g_state; }
CMissionMap& CMission::Map() { return g_map; }
int32 CMission::IsLoaded() { return g_state.loaded; }
// Reset leaves scriptScene as it was, so it counts only while a scene is loaded.
int32 CMission::IsScriptScene() { return g_state.loaded != 0 ? g_state.scriptScene : 0; }
vwNode* CMission::World() { return g_state.world; }
vwNode* CMission::Camera() { return g_state.camera; }
vwNode* CMission::Window() { return g_state.window; }
vwNode* CMission::Display() { return g_state.display; }
void CMission::SetTrace(MissionTrace trace) { g_trace = trace; }

// ---- Data paths and race settings ----

void SetMissionDataPaths(int32 mission) {
  // The old list is emptied first so that folders from an earlier mission are not searched.
  qUtlPathListClear(nullptr);
  qUtlPathListAdd(nullptr, "qbd");
  qImgSetTextureDirectory("..\\data\\common\\textures;..\\data\\common\\effects\\textures");
  // The path is built from two calls because Numbered fills in one number at a time. For mission 3
  // it ends in "..\data\m3\qrdr;..\data\m3\qrdr\aipath", after the common folder. The packed
  // setting is read from g_state, so it must be set before this call.
  qRdrSetPath(Numbered("..\\data\\common\\qrdr;..\\data\\m%d\\qrdr;", mission)
                  .append(Numbered("..\\data\\m%d\\qrdr\\aipath", mission))
                  .c_str());
  // Packed data off is the developer's way to run loose data: no mission archive opens, so
  // only the common archive serves the reader.
  if (g_state.packedData != 0) qRdrOpenArchive(Numbered("qbd\\m%d\\qrdr.qbd", mission).c_str(), 0);
}

int32 CMission::ReadRaceSettings() {
  qRdrNode* tree = qRdrOpen(Numbered("..\\data\\m%d\\qrdr\\race.qrd", g_state.missionNumber).c_str());
  int count = 0;
  int32 race = 0;
  // A missing file or a missing cp_count means the mission is not a race, and the time limit is
  // left alone. A count of 0 still makes it a race.
  if (tree != nullptr && qRdrGetInt(tree, "cp_count", &count) != 0) {
    // The vehicles keep one flag per checkpoint in 32 words numbered from 1.
    if (count > MISSION_MAX_CHECKPOINTS || count < 0) {
      qERR(QERR_WARNING, "race.qrd: cp_count %d held to 0..%d", count, int(MISSION_MAX_CHECKPOINTS));
      // A count of -1 becomes 0, and one that is too large becomes the limit, so that the flags
      // are not indexed past their end.
      count = count < 0 ? 0 : MISSION_MAX_CHECKPOINTS;
    }
    g_state.checkpointCount = count;
    g_state.timeLimit = 20.0f;
    race = 1;
  }
  qRdrFree(tree);
  return race;
}

// ---- The scene ----

int32 CMission::LoadScene() {
  qImgBeginTextures();
  // Reset leaves the number at 0, so a load without a chosen mission plays the first.
  if (g_state.missionNumber == 0) g_state.missionNumber = 1;
  const int32 mission = g_state.missionNumber;
  // Taken now because scriptName is filled in further down for numbered missions too, after which
  // an empty name can no longer tell the two kinds apart.
  const bool numbered = g_state.scriptName.empty();
  g_state.scriptScene = numbered ? 0 : 1;
  g_state.isRace = ReadRaceSettings();
  CQInterpreter& interpreter = Interpreter();
  interpreter.Clear();
  MissionRunScript(Numbered("support\\initm%d.vw", mission), false);
  // If the node array cannot be made, the buffers are not tried.
  if (vwNodeArrayInit() != 0 || vModAllocateBuffers() != 0) {
    qERR(QERR_ERROR, "Mission %d: no memory for the scene", int(mission));
    std::fprintf(stderr, "korvel: mission %d: no memory for the scene\n", int(mission));
    // Unload returns at once while loaded is 0, so the flag is raised to make it clean up what was
    // started.
    g_state.loaded = 1;
    Unload();
    return 0;
  }
  // Mission 3 runs "m3_qbd.vs" with packed data and "m3.vs" with loose data.
  if (numbered) g_state.scriptName = Numbered(g_state.packedData != 0 ? "m%d_qbd.vs" : "m%d.vs", mission);
  MissionCheckpoint(258);
  // A script the player named is confined to the data folders; the numbered ones are the game's.
  MissionRunScript(g_state.scriptName, !numbered);
  MissionCheckpoint(270);
  qSndLoadSet(Numbered("M%d", mission).c_str());
  MissionCheckpoint(259);
  qImgLoadTextures();
  MissionCheckpoint(260);
  // The nodes exist only once the scene script has run. A name that is not found leaves null here,
  // which is allowed for a script scene but refused below for a numbered one.
  g_state.world = Bind(vwLIST_WORLDS, "world1");
  g_state.camera = Bind(vwLIST_CAMERAS, "camera1");
  g_state.window = Bind(vwLIST_WINDOWS, "window1");
  g_state.display = Bind(vwLIST_DISPLAYS, "display");
  vwListUpdateNodes();
  vwListSweepAll();
  CfgSetRenderWindowNode(g_state.window);
  CfgSetDisplayNode(g_state.display);
  CfgSetCameraNode(g_state.camera);
  g_state.loaded = 1;
  // Every later step of a numbered mission works in its world through its camera.
  if (numbered && (g_state.world == nullptr || g_state.camera == nullptr)) {
    // When both are missing, the world is the one reported.
    const char* missing = g_state.world == nullptr ? "world1" : "camera1";
    qERR(QERR_ERROR, "Mission %d: the scene has no %s", int(mission), missing);
    std::fprintf(stderr, "korvel: mission %d: the scene has no %s\n", int(mission), missing);
    Unload();
    return 0;
  }
  return 1;
}

int32 CMission::LoadContents() {
  if (g_state.loaded == 0) {
    qERR(QERR_ERROR, "Mission: contents loaded without a scene");
    return 0;
  }
  // Cleared first because SetUpPlayer skips script scenes and would otherwise leave the last
  // mission's value.
  g_state.hasPlayer = 0;
  for (const MissionStep& step : kContents) {
    step.Run();
    // A numbered mission is played in the player's vehicle: every later step (the carried
    // record, the objectives, the HUD) works on it, so a mission without one is refused.
    if (step.run == SetUpPlayer && g_state.scriptScene == 0 && g_state.hasPlayer == 0) {
      qERR(QERR_ERROR, "Mission %d: no player vehicle", int(g_state.missionNumber));
      std::fprintf(stderr, "korvel: mission %d has no player vehicle\n", int(g_state.missionNumber));
      // The scene is still loaded at this point, so the caller can and must release it through
      // Unload.
      return 0;
    }
  }
  return 1;
}

int32 CMission::Unload() {
  // A second call does nothing and reports success, without going through Reset.
  if (g_state.loaded == 0) return 1;
  RunSteps(kUnload);
  // The pointers are cleared after the steps, because counting the models and silencing the
  // listener still use the world and the camera.
  g_state.world = g_state.camera = g_state.window = g_state.display = nullptr;
  g_state.loaded = 0;
  return Reset();
}

int32 CMission::Reset() {
  g_state.loaded = 0;
  g_state.missionNumber = 0;
  g_state.scriptName.clear();
  g_state.world = nullptr;
  // Packed data is the default again, so a run on loose data has to ask for it before each
  // mission.
  g_state.packedData = 1;
  // On the way out of Unload this is the second call, after the one in the table, so it must bear
  // being run with nothing left to free. The weather has no step in the table and is freed only
  // here.
  FreeObjectives();
  g_state.objectives.count = 0;
  FreeWeather();
  return 1;
}

void CMission::BeginPlay() {
  g_state.objectives.elapsed = 0.0f;
  HudShowObjectivePanel(0);
  if (Network()) {
    // A network game has no start animation to hand the HUD over: it comes up at once.
    HudHide();
    // When the player has switched the HUD off it stays hidden, though the weapon's name, timer
    // and cursor below are still set up.
    if (CfgGetHUDFlag() != 0) {
      HudSetType(CfgGetHUDType());
      HudShow();
    }
    const WeaponDef* weapon = MissionPlayerPrimaryWeapon();
    if (weapon != nullptr && weapon->desc != nullptr) HudPostMessage(weapon->desc, kWeaponNameSeconds);
    HudTimerRun(1);
    HudRedrawFrame();
    HudAimCursor(1, nullptr, 0.0f, 0.0f);
    HudAimCursor(2, nullptr, 0.0f, 0.0f);  // the centre of the view
    vModSetWriteTextureOn(0);
  } else {
    // A saved game keeps the time it was restored with; a fresh start counts from 0.
    if (g_state.loadedFromSave == 0) HudTimerSetTime(0.0f);
    MissionBeginReview();
  }
  // Cleared at the end so that the next start of a mission is not taken for a restored one.
  g_state.loadedFromSave = 0;
}

int32 CMission::Update() {
  CMissionObjectives& o = g_state.objectives;
  o.elapsed = HudTimerGetTime();
  if (!Network()) {
    // The current objective is found before the objectives are updated, and both come after the
    // elapsed time is brought up to date.
    FindCurrentObjective();
    // The death review waits for readTime on the game clock: a death at 40 with a readTime of 3 is
    // reviewed at 43. Setting the time back to -1 makes it happen once.
    if (g_state.deathTime > 0.0f && g_state.deathTime + o.readTime <= qFrameClock.gameTime) {
      MissionPlayerDeathReview();
      g_state.deathTime = -1.0f;
    }
    UpdateObjectives();
  }
  // This runs on the real clock, unlike the death review, and in network games as well.
  if (g_state.bannerMode == MISSION_BANNER_WEAPON_TIMED && o.reviewTime <= qFrameClock.realTime) {
    ShowWeaponInfo(0, 0, nullptr);
  }
  return 1;
}
