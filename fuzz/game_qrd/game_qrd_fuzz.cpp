// The game's data-tree readers over untrusted trees, one reader a tag: the input's first byte
// picks it (0 the mission's race settings, "race.qrd"; 1 and 2 the vehicle types, "vehicle.qrd"
// and its easy variant; 3 the weapons, "weapons.qrd", read into a small scene, then every usable
// weapon fired and a few ticks run; 4 the objectives, "objectives.qrd", read over a small scene
// with the pictures "obj_scout", "obj_amphib" and "obj_beacon", bound and stepped a few frames;
// 5 an AI path network, "net_01.qrd"; 6, 7 and 8 the player tuning "player.qrd", the placed
// vehicles "aiv.qrd" and the movers "movers.qrd", each beside the other vehicle files of
// kfuzz_vehicles.h, set up on a small scene and driven a few frames; 9 the weather, "Weather.qrd";
// 10 the start animations, "StartAnims.qrd"; 11 the turrets, "ai.qrd", over a small scene of two
// turrets with their parts, stepped a few frames with a player; later readers join the table),
// the rest is the tree's stored bytes, served from a data archive as the mission's archive
// serves it.
// Whatever the tree holds, the readers keep their promises (a race has 0..31 checkpoints).
// Each input gets the reader and a fresh mission state. Seeds: our own data trees, by qrdc.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_engine.h"
#include "fuzz/support/kfuzz_vehicles.h"
#include "game/ai_net.h"
#include "game/kill_verb.h"
#include "game/turret.h"
#include "game/vehicle.h"
#include "game/vehicle_collision.h"
#include "game/mission.h"
#include "game/node_marks.h"
#include "game/vehicle_types.h"
#include "gui/gui_weather.h"
#include "qEffect/qeffect.h"
#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"
#include "platform/fs/fs.h"
#include "tools/qrdc/qrd_text.h"

namespace {

void RaceSettings() {
  CMission::State() = CMissionState();
  CMission::State().missionNumber = 9;
  const int32 race = CMission::ReadRaceSettings();
  const CMissionState& s = CMission::State();
  KFUZZ_CHECK(race == 0 || race == 1);
  KFUZZ_CHECK(s.checkpointCount >= 0 && s.checkpointCount <= MISSION_MAX_CHECKPOINTS);
  KFUZZ_CHECK(race == 0 || s.timeLimit == 20.0f);
}

// The types' records stay within their arrays, whatever the file says.
void VehicleTypes() {
  VehicleTypesLoad(0);
  for (const CVehicleCommonData* t = VehicleTypeListHead(); t; t = t->next) {
    KFUZZ_CHECK(t->modeCount >= 0 && t->modeCount <= VTYPE_MAX_MODES);
    KFUZZ_CHECK(t->typeName[VTYPE_NAME_SIZE - 1] == '\0' && t->weaponCount == t->weapons.count);
  }
  for (const CVehicleModalData* m = VehicleModeListHead(); m; m = m->next) {
    KFUZZ_CHECK(m->collisionCount >= 0 && m->collisionCount <= VTYPE_MAX_COLLISION_POINTS);
    KFUZZ_CHECK(m->platformCount >= 0 && m->platformCount <= VTYPE_MAX_PLATFORM_POINTS);
    KFUZZ_CHECK(m->modeName[VTYPE_NAME_SIZE - 1] == '\0' && m->modeId >= 0 && m->modeId <= 5);
    KFUZZ_CHECK(VehicleModeFind(m->typeName, m->modeName) != nullptr);
  }
  VehicleTypesFree();
}

// Whatever the tree holds, the weapons keep their bounds, and firing each of them and flying
// for a few frames stays within the scene.
void Weapons() {
  kfuzz::Scene scene;
  kfuzz::SceneSizes sizes;
  sizes.nodes = 1024;
  if (kfuzz::SceneStart(&scene, sizes, true) && qEffInit() == 0 && qWepInit() == 0 &&
      qWepLoad(scene.world, "weapons.qrd", 0, WeaponKillVerb) == 0) {
    KFUZZ_CHECK(qWepPoolSize() >= 0 && qWepPoolSize() <= QWEP_MAX_POOL);
    // Beams keep pointers to their source, aim and targets: these live as long as the weapons.
    const int32 n = qWepCount();
    std::vector<Vec3> at(static_cast<size_t>(n));
    std::vector<qWepLockTarget> locks(static_cast<size_t>(n));
    std::vector<int32> ones(static_cast<size_t>(n), 1);
    const Vec3 dir{0.6f, -0.1f, -0.79f}, still{0, 0, 0};
    for (int32 i = 0; i < n; ++i) {
      WeaponDef* w = qWepAt(i);
      if (w->blockName == nullptr) continue;
      KFUZZ_CHECK((w->flags & QWEP_FLAG_BEAM) != 0 || (w->velocity > 0.0f && std::isfinite(w->velocity)));
      KFUZZ_CHECK(w->impactCount >= 1 && w->fire.soundCount <= QWEP_MAX_SOUNDS &&
                  w->flyout.bounceSoundCount <= QWEP_MAX_SOUNDS && w->damageAnimCount <= QWEP_MAX_DAMAGE_ANIMS);
      KFUZZ_CHECK(w->killVerb[QWEP_KILL_VERB_SIZE - 1] == '\0');
      char info[256];
      KFUZZ_CHECK(qWepInfoText(w, info, sizeof info) < static_cast<int32>(sizeof info));
      at[i] = Vec3{20.0f + float(i % 4) * 15.0f, 3.0f, -20.0f - float(i / 4 % 4) * 15.0f};
      locks[i] = qWepLockTarget{&at[i], &still};
      qWepSetLockTargets(&ones[i], &locks[i]);
      if ((w->flags & QWEP_FLAG_BEAM) != 0) {
        if (BeamInstance* b = qWepNewBeam(w, nullptr, nullptr, &at[i], &dir, 4)) qWepBeamStart(b);
      } else {
        qWepFire(w, nullptr, nullptr, &at[i], &dir, &still, nullptr, nullptr);
      }
      qWepSetLockTargets(nullptr, nullptr);
    }
    for (int32 frame = 0; frame < 4; ++frame) {
      qFrameClock.realDelta = qFrameClock.frameTime = 0.05f;
      qFrameClock.realTime += 0.05f;
      qWepTick(nullptr);
      KFUZZ_CHECK(qWepPoolFree() >= 0 && qWepPoolFree() <= qWepPoolSize());
    }
    qWepFree();  // before the vectors the beams point at go
  }
  qWepShutdown();
  qEffShutdown();
  qFrameClock = qUtlFrameClock{};
  kfuzz::SceneStop(&scene);
}

// The records stay within their arrays and texts, and completions within the count.
void Objectives() {
  kfuzz::Scene scene;
  if (kfuzz::SceneStart(&scene)) {
    std::vector<qImgArchiveMember> members;
    for (const char* name : {"obj_scout", "obj_amphib", "obj_beacon"}) {
      u16 pixels[4] = {0x07e0, 0x07e0, 0x07e0, 0x07e0};
      qImgImage image = {};
      qImgSetSize(&image, 2, 2);
      qImgSetFlags(&image, QIMG_FLAG_16BIT);
      qImgSetBuffers(&image, pixels, nullptr);
      members.push_back({name, qImgStoreImage(&image), -1});
    }
    const std::vector<u8> archive = qImgArchiveBuild(members, {});
    const std::string path = kfuzz::WriteFile("images/image.qbd", archive.data(), archive.size());
    qImgSetTextureDirectory(path.substr(0, path.size() - std::strlen("/image.qbd")).c_str());
    CMission::State().missionNumber = 1;
    const int32 result = CMission::LoadObjectives("objectives.qrd");
    CMission::FindObjectiveNodes("objectives.qrd");
    for (int32 frame = 0; frame < 3; ++frame) {
      qFrameClock.realTime += 3.0f;
      CMission::Update();
    }
    const CMissionObjectives& o = CMission::State().objectives;
    KFUZZ_CHECK(result == 0 || result == 1);
    KFUZZ_CHECK(o.count >= 0 && o.count <= MISSION_MAX_OBJECTIVES && o.completedCount <= o.count);
    KFUZZ_CHECK(o.current >= 0 && o.current <= o.count && o.lastCompleted < o.count);
    for (int32 i = 0; i < o.count; ++i) {
      const CObjective* r = CMission::Objective(i);
      KFUZZ_CHECK(r != nullptr && r->image != nullptr && r->title[CObjective::TEXT_SIZE - 1] == '\0' &&
                  r->text[CObjective::TEXT_SIZE - 1] == '\0' && r->summary[CObjective::TEXT_SIZE - 1] == '\0');
    }
    CMission::FreeObjectives();
  }
  qFrameClock = qUtlFrameClock{};
  kfuzz::SceneStop(&scene);
}

// A network's nodes are in number order, each link is a node of the same network or null.
void AiNetwork() {
  AiNet* net = AiNetLoad(1);
  if (net != nullptr) {
    KFUZZ_CHECK(net->number == 1 && net->name[AINET_NAME_SIZE - 1] == '\0' && net->type >= 0 && net->type <= 3);
    KFUZZ_CHECK(net->attackStrategy >= 0 && net->attackStrategy <= 5);
    int32 last = -1;
    for (const AiNode* n = net->nodes; n != nullptr; n = n->next) {
      KFUZZ_CHECK(n->index > last && n->index < AINET_MAX_NODES);
      last = n->index;
      for (const AiNode* link : n->links) KFUZZ_CHECK(link == nullptr || AiNetFindNode(link->index, net->nodes) == link);
    }
  }
  AiNetFreeAll();
}

// The vehicles set up from the trees, then three frames of driving: the placeholder first and
// the player second, tuning values that are numbers, every vehicle's tree pointing at its own
// target entry and every mover's at its own node.
void Vehicles() {
  kfuzz::Scene scene;
  if (kfuzz::VehicleSceneStart(&scene)) {
    CMission::State().missionNumber = 1;
    const int32 made = PlayerLoad(scene.world, nullptr);
    KFUZZ_CHECK(made == 0 || made == 1);
    const PlayerTuning* t = PlayerTuningValues();
    KFUZZ_CHECK(t->cameraZone > 0.0f && t->cameraZone < 1.0f);
    for (float f : {t->maxCamYawRate, t->mousePush[0], t->mousePush[1], t->fpCamElRate, t->fpCamElLim[0],
                    t->fpCamElLim[1], t->cameraElastic, t->nomGravity, t->watGravity, t->qsdGravity, t->qsandSink,
                    t->lavaSink, t->maxSlope, t->lowShieldInterval}) {
      KFUZZ_CHECK(std::isfinite(f));
    }
    CVehicle* player = VehiclePlayer();
    KFUZZ_CHECK((made == 1) == (player != nullptr));
    if (player != nullptr) {
      KFUZZ_CHECK(VehicleStealth() != nullptr && VehicleStealth()->next == player);
      KFUZZ_CHECK(VehicleStealth()->state->index == 0 && player->state->index == 1);
    }
    for (CVehicle* v = VehicleListHead(); v != nullptr; v = v->next) {
      KFUZZ_CHECK(v == VehicleStealth() || VehicleOfNode(v->state->modelNode) == v);
    }
    for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr; e = e->next) {
      if (e->removed != 0 || !NodeIsMover(e->node)) continue;
      KFUZZ_CHECK(!NodeHasFlags(e->node, NODE_FLAG_VEHICLE) && NodeUserNode(e->node) != nullptr);
    }
    if (player != nullptr) {
      player->state->driveState = DRIVE_PLAYER;
      for (int32 frame = 0; frame < 3; ++frame) {
        VehicleSimSetStep(1.0f / 60.0f, float(frame) / 60.0f);
        for (CVehicle* v = VehicleListHead(); v != nullptr; v = v->next) {
          v->state->throttle = v->state->throttleApplied = 1.0f;
          v->RunDynamics();
        }
      }
    }
  }
  kfuzz::VehicleSceneStop(&scene);
}

// Whatever the tree holds, at most one weather widget with at most the widget's particles.
void Weather() {
  CMission::State().missionNumber = 1;
  CMission::LoadWeather("Weather.qrd");
  const CGuiWeatherFX* w = CMission::State().weather;
  KFUZZ_CHECK(w == nullptr || (w->particleCount >= 0 && w->particleCount <= CGuiWeatherFX::MAX_PARTICLES));
  CMission::Reset();
  KFUZZ_CHECK(CMission::State().weather == nullptr);
}

// Whatever the lists hold, names that match no animation are skipped.
void StartAnims() {
  if (qEffInit() == 0) {
    for (const char* section : {"NEW_GAME_START", "LOAD_GAME_START", "MISSION1"}) PlayStartAnims("StartAnims.qrd", section);
  }
  qEffShutdown();
}

// A turret root with the parts the demo's turrets have.
vwNode* FuzzTurret(vwNode* world, const char* name, float x) {
  vwNode* root = vwObject3DNew();
  if (root == nullptr) return nullptr;
  vwNodeSetDescription(root, name);
  vwObject3DSetTranslate(root, x, 0.0f, -20.0f);
  vwNodeAddChild(world, root);
  vwNode* parent = root;
  for (const char* part : {"healthy", "yaw", "pitch"}) {
    vwNode* n = vwObject3DNew();
    if (n == nullptr) return root;
    vwNodeSetDescription(n, part);
    vwObject3DSetTranslate(n, 0.0f, 0.5f, 0.0f);
    vwNodeAddChild(parent, n);
    parent = n;
  }
  for (const char* marker : {"barrel_l", "barrel_r"}) {
    if (vwNode* n = vwObject3DNew()) {
      vwNodeSetDescription(n, marker);
      vwNodeAddChild(parent, n);
    }
  }
  if (vwNode* n = vwObject3DNew()) {
    vwNodeSetDescription(n, "destroyed");
    vwNodeAddChild(root, n);
  }
  return root;
}

// The table and each turret's lists stay within their limits, and stepping them with a player
// in range stays within the scene.
void Turrets() {
  kfuzz::Scene scene;
  if (kfuzz::SceneStart(&scene) && qEffInit() == 0 && qWepInit() == 0) {
    FuzzTurret(scene.world, "turret_01", 10.0f);
    FuzzTurret(scene.world, "turret_02", 30.0f);
    auto* player = new CVehicle();
    VehicleListAppend(player);
    VehicleSetPlayer(player);
    VehicleSetWorld(scene.world);
    player->state->driveState = DRIVE_PLAYER;
    player->state->targetPoint = Vec3{20.0f, 1.0f, -40.0f};
    const int32 count = TurretLoad("ai.qrd");
    KFUZZ_CHECK(count >= -1 && count <= TURRET_MAX && TurretCount() <= TURRET_MAX);
    for (int32 i = 0; i < TurretCount(); ++i) {
      const CTurret* t = TurretAt(i);
      KFUZZ_CHECK(t->targetCount >= 0 && t->targetCount <= TURRET_MAX_TARGETS && t->barrelCount <= 2);
    }
    for (int32 frame = 0; frame < 4; ++frame) {
      qFrameClock.frameTime = qFrameClock.realDelta = 0.05f;
      qFrameClock.gameTime += 0.05f;
      TurretTick(nullptr);
    }
    TurretFreeAll();
    VehicleSetPlayer(nullptr);
    VehicleSetWorld(nullptr);
    VehicleFreeAll();
  }
  qWepShutdown();
  qEffShutdown();
  qFrameClock = qUtlFrameClock{};
  kfuzz::SceneStop(&scene);
}

struct Reader {
  const char* member;
  void (*read)();
  const char* seedSource;  // the data tree of the demo data it is seeded with
  bool vehicles = false;   // served beside the other vehicle files
};

const Reader kReaders[] = {
    {"race.qrd", RaceSettings, "data/m9/qrdr/race.qrd.txt"},
    {"vehicle.qrd", VehicleTypes, "data/common/qrdr/vehicle.qrd.txt"},
    {"vehicle_easy.qrd", VehicleTypes, "data/common/qrdr/vehicle_easy.qrd.txt"},
    {"weapons.qrd", Weapons, "data/common/qrdr/weapons.qrd.txt"},
    {"objectives.qrd", Objectives, "data/m1/qrdr/objectives.qrd.txt"},
    {"net_01.qrd", AiNetwork, "data/m1/qrdr/aipath/net_01.qrd.txt"},
    {"player.qrd", Vehicles, "data/common/qrdr/player.qrd.txt", true},
    {"aiv.qrd", Vehicles, "data/m1/qrdr/aiv.qrd.txt", true},
    {"movers.qrd", Vehicles, "data/m1/qrdr/movers.qrd.txt", true},
    {"Weather.qrd", Weather, "data/common/qrdr/Weather.qrd.txt"},
    {"StartAnims.qrd", StartAnims, "data/m1/qrdr/StartAnims.qrd.txt"},
    {"ai.qrd", Turrets, "data/m1/qrdr/ai.qrd.txt"},
};
constexpr size_t kReaderCount = sizeof kReaders / sizeof kReaders[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const Reader& reader = kReaders[data[0] % kReaderCount];
  const std::string_view tree(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<kfuzz::Member> members =
      reader.vehicles ? kfuzz::VehicleMembers(reader.member, tree) : std::vector<kfuzz::Member>{{reader.member, tree}};
  if (!kfuzz::OpenDataArchive("mission.qbd", members)) return 0;
  reader.read();
  CMission::State() = CMissionState();
  qRdrShutdown();
  return 0;
}

extern "C" int KFuzzWriteSeeds(const char* folder) {
  for (size_t tag = 0; tag < kReaderCount; ++tag) {
    std::string text, error;
    if (!plat::ReadWholeFile(std::string(KFUZZ_SOURCE_DIR) + "/" + kReaders[tag].seedSource, &text)) return 1;
    qRdrNode* tree = QrdParseText(text, kReaders[tag].seedSource, &error);
    if (tree == nullptr) return 1;
    const std::string seed = std::string(1, static_cast<char>(tag)) + QrdEncode(tree);
    qRdrFree(tree);
    const std::string out = std::string(folder) + "/" + kReaders[tag].member;
    if (!plat::WriteFileAtomic(out, seed.data(), seed.size())) return 1;
  }
  return 0;
}
