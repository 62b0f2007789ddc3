// net_game_env: the game under test of a network game (see net_game_env.h).
#include "tests/support/net_game_env.h"

#include <cstdio>

#include "game/cfg.h"
#include "game/detail_rules.h"
#include "game/hud.h"
#include "game/mission.h"
#include "game/net_players.h"
#include "game/net_settings.h"
#include "platform/registry/registry.h"
#include "qClass/qclass.h"
#include "qInput/qinput.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "settings/qcfg.h"
#include "tests/support/net_peer.h"
#include "tests/support/qbd_fixtures.h"

namespace ktest {

namespace {

// The vehicle factory is a plain function with no context argument, so MakeVehicle reaches the
// open environment through this pointer. Open sets it and Close clears it, which is why two
// environments cannot be open together.
NetGameEnv* g_env = nullptr;
bool g_failMaking = false;

CVehicleModalData Modal(int32 modeId, const char* name) {
  CVehicleModalData m{};
  std::snprintf(m.typeName, sizeof m.typeName, "tank");
  std::snprintf(m.modeName, sizeof m.modeName, "%s", name);
  m.modeId = modeId;
  return m;
}

// Finds the node by its instance name in the list of all nodes, so the clone must already exist
// under that name. Null when no environment is open, the node is not found or FailMaking is on.
// The heading comes in degrees and is turned into radians for Vehicle: 90 becomes about 1.5708.
CVehicle* MakeVehicle(const Vec3* position, const char*, float heading, const char* instance) {
  vwNode* node = vwListFindNode(vwLIST_ALL, instance);
  if (g_env == nullptr || node == nullptr || g_failMaking) return nullptr;
  return g_env->Vehicle(node, *position, heading * 0.0174532925f);
}

}  // namespace

NetGameEnv::NetGameEnv() : track_(Modal(VMODE_TRACK, "track")), amphib_(Modal(VMODE_AMPHIB, "amphib")) {}

void NetGameEnv::FailMaking(bool on) { g_failMaking = on; }

// Each call writes a new file (data1.qbd, data2.qbd and so on) after closing the archives that
// were open. detail.qrd is an empty tree; with empty spawn text net.qrd is left out altogether,
// not stored empty.
bool NetGameEnv::UseData(const std::string& spawns) {
  qRdrCloseArchives(1);
  const std::string archive = (dir_.path() / ("data" + std::to_string(++archives_) + ".qbd")).string();
  ArchiveMembers members = {{"detail.qrd", QrdFromText("{ }")}};
  if (!spawns.empty()) members.push_back({"net.qrd", QrdFromText(spawns)});
  return WriteArchive(archive, members) && qRdrOpenArchive(archive.c_str(), 1) == 1;
}

bool NetGameEnv::Open(const std::string& spawns, std::string* error) {
  const auto fail = [&](const char* step) {
    if (error != nullptr) *error = step;
    return false;
  };
  g_env = this;
  g_failMaking = false;
  // Set before the first step that can fail, so that Close, called directly or by the destructor,
  // still cleans up after a partial Open.
  open_ = true;
  // The private folder comes before the settings are initialised below, so they are read and
  // written inside the temporary directory.
  plat::RegSetFolder((dir_.path() / "settings").string());
  static const DetailMachine kMachine{7, 3000, 0, 16 * 1024 * 1024, 0, 1};
  DetailSetMachine(&kMachine);
  if (qLocLoadLibrary((SourceDir() / "data" / "common" / "messages.txt").c_str()) != 1) return fail("catalogue");
  qRdrInit(nullptr);
  if (!UseData(spawns)) return fail("data archive");
  qCfgInit("Testers", "Korvel", "1.0");
  qInCmdMapCreate(47);
  if (!CfgTable()) return fail("settings");
  CfgSetNetwork(1);
  if (HudCreate(CfgGetDisplay(), CfgGetWindow()) != 1) return fail("hud");
  HudShowMessageLines();

  if (vModInit() != 0 || vModAllocateBuffers() != 0 || vwNodeArrayInit() != 0) return fail("scene modules");
  if (!BuildMissionScene(&scene)) return fail("scene");
  CMission::State().world = scene.world;
  CMission::State().camera = scene.camera;
  CMission::State().isRace = 0;
  CMission::State().timeLimit = 600.0f;
  CMission::SetMissionNumber(7);
  tankTemplate = Tank("tank_99");
  vwNodeAddChild(scene.world, tankTemplate);
  // The template stays in the world as a source for clones but is inactive, so it is no tank of
  // the game itself.
  vwNodeSetActive(tankTemplate, 0);
  vwNode* own = Tank("tank_00");
  vwNodeAddChild(scene.world, own);
  // Vehicle hands back every vehicle as DRIVE_DEAD, so the local one is switched to player control
  // and registered as the player here.
  local = Vehicle(own, Vec3{5.0f, 0.0f, -5.0f}, 0.0f);
  local->state->driveState = DRIVE_PLAYER;
  VehicleSetPlayer(local);
  NetSetVehicleFactory(MakeVehicle);
  return true;
}

// Takes down what Open built, users before the things they use: players and handlers before the
// session, vehicles before the nodes they point to. The open_ check makes a repeated call, such as
// the destructor's after an explicit Close, do nothing.
void NetGameEnv::Close() {
  if (!open_) return;
  open_ = false;
  NetFreePlayers();
  NetUnregisterHandlers();
  NetGameStop();
  NetSetVehicleFactory(nullptr);
  NetSetSightTest(nullptr);
  NetSetGameOptions(0);
  VehicleFreeAll();
  HudDestroy();
  vClsShutdown();
  vModFreeBuffers();
  vModShutdown();
  // CMission's state outlives the scene, so its pointers are cleared once the nodes are gone.
  CMission::State().world = nullptr;
  CMission::State().camera = nullptr;
  CfgForget();
  qInCmdMapDestroy();
  qCfgShutdown();
  qRdrShutdown();
  plat::RegSetFolder("");
  DetailSetMachine(nullptr);
  qLocFreeLibrary();
  local = nullptr;
  tankTemplate = nullptr;
  g_env = nullptr;
}

// The roof is one level quad at height 1.5, 2 wide in x and 4 long in z. Turret and gun are both
// direct children of the body, with no model of their own.
vwNode* NetGameEnv::Tank(const char* name) {
  vModMaterial scratch;
  vModMaterialSetDefaults(&scratch);
  Model3D* roof = vModNewModel();
  const Vec3 corners[4] = {{-1, 1.5f, -2}, {-1, 1.5f, 2}, {1, 1.5f, 2}, {1, 1.5f, -2}};
  vModAddPolygon(roof, 4, corners, nullptr, vModFindOrAddMaterial(&scratch), 2, 0, vModZoneSet{0, {255, 255, 255}});
  vwNode* root = vwObject3DNew();
  vwNodeSetDescription(root, name);
  vwNodeSetGraphicsData(root, roof);
  for (const char* part : {"turret", "gun"}) {
    vwNode* child = vwObject3DNew();
    vwNodeSetDescription(child, part);
    vwNodeAddChild(root, child);
  }
  return root;
}

CVehicle* NetGameEnv::Vehicle(vwNode* node, const Vec3& position, float yaw) {
  auto* v = new CVehicle();
  VehicleListAppend(v);
  // Index 1 would make the new vehicle the player's: the local vehicle stays the player.
  CVehicle* player = VehiclePlayer();
  VehicleTakeIndex(v);
  if (player != nullptr) VehicleSetPlayer(player);
  // The modes share the environment's own modal data, so a vehicle must not outlive the
  // environment. Track is added first, amphibious second.
  v->AddMode()->modal = &track_;
  v->AddMode()->modal = &amphib_;
  CVehicleState* s = v->state;
  s->driveState = DRIVE_DEAD;
  s->health = 100.0f;
  s->modelNode = node;
  s->position = position;
  s->angles[1] = yaw;
  return v;
}

}  // namespace ktest
