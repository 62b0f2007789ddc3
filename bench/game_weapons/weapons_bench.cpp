// The weapon tick under load on a mission-sized terrain (512 x 512 units in 16 x 16 nodes of
// 4 x 4 squares, rolling hills): 256 live projectiles (plain shots, mortar shells, homing
// missiles and resting mines), 4 reflecting beams of 8 segments, and 64 damages queued for each
// tick. Shots that end are fired again, so every tick steps the same load. Reports projectiles
// stepped per millisecond (items per second / 1000); the blasts that queue the damages are
// set off outside the timed part.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/random/random.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qImage/qimg_texture.h"
#include "qModel/vmod_init.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"
#include "tests/support/mission_scene.h"
#include "tests/support/qbd_fixtures.h"
#include "tests/support/support.h"

namespace {

// The two waves add up to heights between -5 and 5, so anything flying level at 10 or more clears
// every hill.
float Hills(float x, float z) { return 3.0f * std::sin(x * 0.03f) + 2.0f * std::cos(z * 0.04f); }

// Hit callback for the crowd nodes. It changes nothing, so the same targets stand there on every
// tick.
int32 Ignore(void*, WeaponDef*, vClsDIHit*, float) { return 0; }

constexpr int32 kEach = 64;  // projectiles of each kind

// Owns the whole test world and must stay where it was built: locks holds addresses of targetAt
// and still, and the beams are given addresses of beamFrom and beamAim. A copy would still point
// into the first object.
struct Scene {
  ktest::TempDir dir;
  ktest::MissionScene scene;
  std::vector<vwNode*> targets;
  std::vector<Vec3> targetAt;
  std::vector<qWepLockTarget> locks;
  Vec3 still{0, 0, 0};
  Vec3 beamFrom[4], beamAim[4];
  BeamInstance* beams[4] = {};
  WeaponDef* gun = nullptr;
  WeaponDef* mortar = nullptr;
  WeaponDef* seeker = nullptr;
  WeaponDef* mine = nullptr;
  WeaponDef* blast = nullptr;
  // Set only at the end of the constructor; an early return leaves it false, and callers must
  // check it before using the scene.
  bool ready = false;

  Scene() {
    vModInit();
    vModAllocateBuffers();
    vwNodeArraySetSize(20000);
    vwNodeArrayInit();
    qRdrInit(nullptr);
    qImgInit(nullptr);
    qEffInit();
    qWepInit();
    ktest::MissionSceneLayout layout;
    // 16 cells of 32 units make the 512-unit side, and 4 quads to a cell make squares of 8 units.
    layout.cells = 16;
    layout.quads = 4;
    layout.cellSize = 32.0f;
    layout.height = Hills;
    if (!ktest::BuildMissionScene(&scene, layout)) return;
    const std::string archive = dir.str() + "/qrdr.qbd";
    const std::string weapons = R"({ VERSION 2 BALLISTICS {
      gun { VELOCITY 150 RANGE 300 FIRE_RATE 40 DAMAGE 1.0 }
      mortar { GRAVITY 12 RANGE 200 FIRE_RATE 30 IMPACT_PROXIMITY 8 DAMAGE 3.0 }
      seeker { LOCK_ON 1 LOCK_ON_LEAD 1 TURN_RATE 1.5 VELOCITY 60 RANGE 400 FIRE_RATE 20 }
      mine { MINE 1 IMPACT_PROXIMITY 4 FIRE_RATE 20 }
      ray { BEAM { 0.1 1.0 1 } RANGE 400 DAMAGE 2.0 }
      blast { IMPACT_PROXIMITY 30 DAMAGE 1.0 } } })";
    // The order matters and || keeps it: the archive is written, then opened, then read for the
    // weapons, and the first failure skips the rest.
    if (!ktest::WriteArchive(archive, {{"weapons.qrd", ktest::QrdFromText(weapons)}}) ||
        qRdrOpenArchive(archive.c_str(), 1) != 1 || qWepLoad(scene.world, "weapons.qrd", 0, nullptr) != 0)
      return;
    gun = qWepFindByName("gun"), mortar = qWepFindByName("mortar"), seeker = qWepFindByName("seeker");
    mine = qWepFindByName("mine"), blast = qWepFindByName("blast");
    // Two crowds of 32 that take the blasts; the seekers circle them.
    for (int32 i = 0; i < 64; ++i) {
      // i / 32 picks the crowd, and the rest gives a grid of 8 columns and 4 rows, 3 units apart.
      // For i = 35, x is 100 + 300 + 9 = 409 and z is -100.
      const float x = 100.0f + 300.0f * float(i / 32) + 3.0f * float(i % 8);
      const float z = -100.0f - 3.0f * float((i % 32) / 8);
      vwNode* n = vwObject3DNew();
      Model3D* m = vModNewModel();
      const Vec3 q[4] = {{-1, 0, 0}, {1, 0, 0}, {1, 2, 0}, {-1, 2, 0}};
      vModAddPolygon(m, 4, q, nullptr, vModIndexToMaterial(VMOD_MATERIAL_DEFAULT_INDEX), 1, 1,
                     vModZoneSet{0, {255, 255, 255}});
      vwNodeSetGraphicsData(n, m);
      vwObject3DSetTranslate(n, x, Hills(x, z) + 1.0f, z);
      vwNodeComputeBBox(n);
      vwWorldAddChild(scene.world, n);
      qWepSetHitCallback(nullptr, n, Ignore);
      targets.push_back(n);
      // The node stands 1 above the ground and its square is 2 high, so this point is the square's
      // centre.
      targetAt.push_back(Vec3{x, Hills(x, z) + 2.0f, z});
    }
    // Done in a second loop because push_back can move targetAt's elements, which would leave
    // earlier addresses dangling.
    for (const Vec3& at : targetAt) locks.push_back(qWepLockTarget{&at, &still});
    // Four beams between two walls, reflecting along the whole way.
    for (int32 k = 0; k < 4; ++k) {
      vwNode* wall = vwObject3DNew();
      Model3D* m = vModNewModel();
      const Vec3 q[4] = {{0, -50, -60}, {0, -50, 60}, {0, 50, 60}, {0, 50, -60}};
      vModAddPolygon(m, 4, q, nullptr, vModIndexToMaterial(VMOD_MATERIAL_DEFAULT_INDEX), 1, 1,
                     vModZoneSet{0, {255, 255, 255}});
      vwNodeSetGraphicsData(wall, m);
      vwObject3DSetTranslate(wall, 240.0f + 40.0f * float(k % 2), 10.0f, -300.0f - 120.0f * float(k / 2));
      vwNodeComputeBBox(wall);
      vwWorldAddChild(scene.world, wall);
    }
    for (int32 k = 0; k < 4; ++k) {
      // Each beam starts 5 units inside one wall and heads for the other. For k = 0 it leaves x =
      // 245, z = -250 and meets the wall at x = 280 after 35 units of x, near z = -285.7.
      beamFrom[k] = Vec3{245.0f + 30.0f * float(k % 2), 10.0f, -250.0f - 120.0f * float(k / 2)};
      beamAim[k] = Vec3{k % 2 == 0 ? 0.7f : -0.7f, 0.0f, -0.714f};
      beams[k] = qWepNewBeam(qWepFindByName("ray"), nullptr, nullptr, &beamFrom[k], &beamAim[k], 8);
      qWepBeamStart(beams[k]);
    }
    for (int32 i = 0; i < kEach; ++i) {
      const float x = 20.0f + 7.0f * float(i);
      const Vec3 at{x, Hills(x, -450.0f), -450.0f};
      qWepPlaceMine(mine, &at, nullptr);
    }
    vwListUpdateNodes();
    ready = true;
  }
  // Also runs after a failed setup, since the constructor returns normally. The body finishes
  // before the members are destroyed, so the shutdowns happen while scene and dir still exist.
  ~Scene() {
    qWepShutdown();
    qEffShutdown();
    qImgShutdown();
    qRdrShutdown();
    vClsShutdown();
    vModFreeBuffers();
    vModShutdown();
  }

  static int32 Live(WeaponDef* w) {
    int32 n = 0;
    for (Projectile* p = qWepFirstLive(w); p != nullptr; p = qWepNextLive(p)) ++n;
    return n;
  }
  // Keeps 64 of each kind in the air: plain shots and shells cross the terrain, missiles home.
  void Refill() {
    // Live is counted once and only the shortfall is fired: with 60 in the air, 4 more go out.
    // Mines are placed once in the constructor and not topped up here.
    for (int32 n = Live(gun); n < kEach; ++n) {
      const float z = -20.0f - float(plat::RandomNext() % 400);
      const Vec3 at{5.0f, 12.0f, z}, dir{1, 0, 0};
      qWepFire(gun, nullptr, nullptr, &at, &dir, nullptr, nullptr, nullptr);
    }
    for (int32 n = Live(mortar); n < kEach; ++n) {
      const float z = -20.0f - float(plat::RandomNext() % 400);
      const Vec3 at{10.0f, 10.0f, z}, dir{0.7071f, 0.7071f, 0};
      qWepFire(mortar, nullptr, nullptr, &at, &dir, nullptr, nullptr, nullptr);
    }
    for (int32 n = Live(seeker); n < kEach; ++n) {
      int32 one = 1;
      // Chosen anew before each shot, so seekers spread over both crowds. The cast comes before
      // the modulo, which keeps the index in 0 to 63 even for a negative random value. locks must
      // not be empty.
      qWepSetLockTargets(&one, &locks[static_cast<size_t>(plat::RandomNext()) % locks.size()]);
      const Vec3 at{256.0f, 30.0f, -20.0f}, dir{0, 0, -1};
      qWepFire(seeker, nullptr, nullptr, &at, &dir, nullptr, nullptr, nullptr);
    }
  }
  // 64 damages for the next tick: a blast at each crowd.
  void Blast() {
    // Entries 3 and 35 sit in the first row of each crowd, at x = 109 and 409. The farthest member
    // is 12 across and 9 back, about 15 units away and well inside the blast's proximity of 30.
    qWepDetonate(blast, &targetAt[3], nullptr);
    qWepDetonate(blast, &targetAt[35], nullptr);
  }
  void Tick() {
    // A fixed step rather than measured time, so the simulated load doesn't depend on the
    // machine's speed.
    qFrameClock.realDelta = 1.0f / 60.0f;
    qFrameClock.realTime += qFrameClock.realDelta;
    qWepTick(nullptr);
    vwListUpdateDirty();
  }
};

void BM_WeaponTick(benchmark::State& state) {
  Scene s;
  if (!s.ready) {
    state.SkipWithError("scene not built");
    return;
  }
  // Two simulated seconds of warm-up, so timing starts with shots of mixed ages instead of one
  // fresh volley.
  for (int32 i = 0; i < 120; ++i) {
    s.Refill();
    s.Blast();
    s.Tick();
  }
  int64_t stepped = 0;
  int32 queued = 0, live = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.Refill();
    s.Blast();
    queued = qWepQueuedCount();
    // Counted after the refill and before the tick, because projectiles that end during the tick
    // were still stepped by it.
    live = Scene::Live(s.gun) + Scene::Live(s.mortar) + Scene::Live(s.seeker) + Scene::Live(s.mine);
    state.ResumeTiming();
    s.Tick();
    stepped += live;
  }
  state.SetItemsProcessed(stepped);
  // Both counters show the last iteration's values, not averages.
  state.counters["live"] = benchmark::Counter(static_cast<double>(live));
  state.counters["queued"] = benchmark::Counter(static_cast<double>(queued));
}
BENCHMARK(BM_WeaponTick)->Unit(benchmark::kMicrosecond);

}  // namespace
