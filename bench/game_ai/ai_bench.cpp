// The computer-driven opponents' costs. BM_AiTick: one vehicle tick and one turret tick on a
// mission-sized terrain (512 x 512 units, rolling hills) with the player and 31 scouts attacking
// it (their AI, dynamics, collision and every line of sight included) and 32 turrets in range:
// at most 1.5 ms a tick is the goal. BM_TurretLoadFiveStars: ai.qrd with a five-star pattern
// (100,000 names) over a scene of 8,250 nodes, under 50 ms. BM_NetworkLoad: 99 network files of
// 99 nodes each, under 100 ms. Reports ticks or loads per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "game/ai_net.h"
#include "game/ai_update.h"
#include "game/turret.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_sound.h"
#include "game/vehicle_update.h"
#include "qModel/vmod_init.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "tests/support/mission_fixture.h"
#include "tests/support/mission_scene.h"
#include "tests/support/support.h"
#include "tests/support/vehicle_scene.h"

namespace {

// The two amplitudes bound the ground to 2.5 units above or below zero, however large x and z get.
float Hills(float x, float z) { return 1.5f * std::sin(x * 0.03f) + 1.0f * std::cos(z * 0.04f); }

// A turret root with a healthy part, a yaw and a pitch part and two barrel markers.
void AddTurret(vwNode* world, const char* name, const Vec3& at) {
  vwNode* root = vwObject3DNew();
  vwNodeSetDescription(root, name);
  vwObject3DSetTranslate(root, at.x, at.y, at.z);
  vwNodeAddChild(world, root);
  vwNode* healthy = ktest::ModelNode(world, "healthy", ktest::BoxModel({-1, 0, -1}, {1, 1.4f, 1}), root);
  vwNode* parent = healthy;
  // Each part hangs from the one before it, so turning yaw carries pitch along. The two 0.7
  // offsets add up to 1.4, the height of the healthy box. The loop leaves parent at pitch, which
  // the barrel markers below then hang from.
  for (const char* part : {"yaw", "pitch"}) {
    vwNode* n = vwObject3DNew();
    vwNodeSetDescription(n, part);
    vwObject3DSetTranslate(n, 0, 0.7f, 0);
    vwNodeAddChild(parent, n);
    parent = n;
  }
  for (const char* marker : {"barrel_l", "barrel_r"}) {
    vwNode* n = vwObject3DNew();
    vwNodeSetDescription(n, marker);
    // Index 7 is the last letter of the marker's name: barrel_l goes 0.2 to the -x side, barrel_r
    // 0.2 to the +x side, both 2 units ahead along -z.
    vwObject3DSetTranslate(n, marker[7] == 'l' ? -0.2f : 0.2f, 0, -2);
    vwNodeAddChild(parent, n);
  }
}

// Owns the modules for one benchmark run, so every return, the skipped ones included, tears them
// down. The node count is set before the node array is initialised and must cover the whole scene
// of that run.
struct Engine {
  ktest::TempDir dir;
  explicit Engine(int32 nodes) {
    vModInit();
    vModAllocateBuffers();
    vwNodeArraySetSize(nodes);
    vwNodeArrayInit();
    qRdrInit(nullptr);
  }
  // The player pointer is cleared before the vehicles are freed, and the reader shuts down before
  // the model code. The temp folder is a member, so it outlives this body and with it the open
  // archive.
  ~Engine() {
    TurretFreeAll();
    VehicleSetPlayer(nullptr);
    VehicleFreeAll();
    AiNetFreeAll();
    CollisionShutdown();
    VehicleSetSoundOps(nullptr);
    qRdrShutdown();
    vClsShutdown();
    vModFreeBuffers();
    vModShutdown();
  }
  // Call this before any load that reads a member by name. A failed write skips the open and
  // returns false.
  bool Serve(const ktest::ArchiveMembers& members) {
    const std::string path = (dir.path() / "qrdr.qbd").string();
    return ktest::WriteTextArchive(path, members) && qRdrOpenArchive(path.c_str(), 1) == 1;
  }
};

void BM_AiTick(benchmark::State& state) {
  Engine engine(20000);
  ktest::MissionScene scene;
  ktest::MissionSceneLayout layout;
  layout.cells = 16;
  layout.cellSize = 32.0f;
  layout.height = Hills;
  CVehicleModalData modal = ktest::BoxModal();
  CVehicleCommonData common{};
  // Eight nodes on a circle of radius 80 round the player, 0.785 being about an eighth of a turn.
  // Each links to the next and the last back to the first: node_02 lies at 336.0, -255.9 and links
  // to 3, node_07 links to 0.
  std::string net = "{ type ST attack_strategy CIR pursuit_params { 25.0 50.0 } return_range 1000.0";
  for (int32 i = 0; i < 8; ++i) {
    char node[96];
    const float a = 0.785f * float(i);
    std::snprintf(node, sizeof node, " node_%02d { 0 { %.1f 0.0 %.1f } { %d -1 -1 } }", int(i),
                  256.0f + 80.0f * std::sin(a), -256.0f + 80.0f * std::cos(a), int((i + 1) % 8));
    net += node;
  }
  net += " }";
  std::string ai = "{ TURRET { \"gun_**\" { PARTS { yaw pitch barrel_l barrel_r } WEAPON { DETECTION_RANGE 400.0 } } } }";
  if (!ktest::BuildMissionScene(&scene, layout) || !engine.Serve({{"net_01.qrd", net}, {"ai.qrd", ai}})) {
    state.SkipWithError("scene not built");
    return;
  }
  VehicleSetWorld(scene.world);
  VehicleSetSoundOps(ktest::SilentVehicleSounds());
  AiNetLoadAll();
  CVehicle* player = ktest::BoxVehicle(scene.world, {256, 0, -256}, 0.0f, &modal, &common);
  player->state->driveState = DRIVE_PLAYER;
  for (int32 i = 0; i < 31; ++i) {
    // Steps of 0.2 spread 31 scouts over 6.0 radians, nearly a full ring, 60 units from the
    // player.
    const float a = 0.2f * float(i);
    const Vec3 p{256 + 60 * std::sin(a), 0, -256 + 60 * std::cos(a)};
    CVehicle* v = ktest::BoxVehicle(scene.world, p, a, &modal, &common);
    v->state->aiNetId = 1;
    v->state->targetPoint = Vec3{p.x, 1.0f, p.z};
    AiBindVehicle(v);
    // The range is squared: 1.0e7 is about 3,162 units, beyond the terrain's diagonal of some 724.
    v->state->aiActivateRangeSq = 1.0e7f;
    v->state->healthFraction = 1.0f;
    AiStartAttack(v);
    // Set after the attack starts, this overrides the strategy for the run: 16 scouts get CIR and
    // 15 get HEA.
    v->state->aiStrategy = i % 2 == 0 ? AI_STRATEGY_CIR : AI_STRATEGY_HEA;
  }
  VehicleSetPlayer(player);
  VehicleSetControlled(nullptr);
  for (int32 i = 0; i < 32; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "gun_%02d", int(i));
    // 0.19635 is a full turn divided by 32, so the turrets are evenly spaced at radius 120, well
    // inside their detection range of 400.
    const float a = 0.19635f * float(i);
    AddTurret(scene.world, name, {256 + 120 * std::sin(a), 0, -256 + 120 * std::cos(a)});
  }
  TurretLoad("ai.qrd");
  float now = 20.0f;
  for (auto _ : state) {
    // The clock advances by a fixed sixtieth of a second, however long the tick really takes.
    // Poses carry over from one iteration to the next.
    now += 1.0f / 60.0f;
    qFrameClock.frameTime = qFrameClock.realDelta = 1.0f / 60.0f;
    qFrameClock.gameTime = now;
    VehicleUpdateTick(nullptr);
    TurretTick(nullptr);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["ai_run"] = VehicleAiRunCount();
  state.counters["turrets"] = TurretCount();
  // The frame clock is global, so it is reset for the benchmarks that follow in this process.
  qFrameClock = qUtlFrameClock{};
}

void BM_TurretLoadFiveStars(benchmark::State& state) {
  Engine engine(9000);
  vwNode* world = vwWorldNew();
  // These names start with n and miss the pattern's leading t, so only t00042 below can match.
  for (int32 i = 0; i < 8240; ++i) {
    vwNode* n = vwObject3DNew();
    char name[16];
    std::snprintf(name, sizeof name, "n%05d", int(i));
    vwNodeSetDescription(n, name);
    vwNodeAddChild(world, n);
  }
  AddTurret(world, "t00042", {0, 0, 0});
  if (!engine.Serve({{"ai.qrd", "{ TURRET { \"t*****\" { HEALTH 10.0 } } }"}})) {
    state.SkipWithError("archive not written");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(TurretLoad("ai.qrd"));
    // Freeing is timed too, and lets each load start with no turrets.
    TurretFreeAll();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_NetworkLoad(benchmark::State& state) {
  Engine engine(1024);
  ktest::ArchiveMembers members;
  for (int32 n = 1; n <= 99; ++n) {
    std::string text = "{ version 105 type ST attack_strategy HEA";
    for (int32 i = 0; i < 99; ++i) {
      char node[96];
      // Links go to the next and previous node, wrapping round: node_00 gets 1 and 98, node_98
      // gets 0 and 97.
      std::snprintf(node, sizeof node, " node_%02d { 0 { %d.0 0.0 %d.0 } { %d %d -1 } }", int(i), int(i), int(n),
                    int((i + 1) % 99), int((i + 98) % 99));
      text += node;
    }
    text += " }";
    char name[16];
    std::snprintf(name, sizeof name, "net_%02d.qrd", int(n));
    members.emplace_back(name, text);
  }
  if (!engine.Serve(members)) {
    state.SkipWithError("archive not written");
    return;
  }
  for (auto _ : state) {
    AiNetLoadAll();
    AiNetFreeAll();
  }
  // One item is a load of all 99 files, 9,801 nodes, together with its release.
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_AiTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurretLoadFiveStars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetworkLoad)->Unit(benchmark::kMillisecond);

}  // namespace
