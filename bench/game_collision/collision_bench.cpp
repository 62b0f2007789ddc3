// One vehicle's collision pass (6 collision points swept: a turning player driving forward) and
// its 7-point track probe, on a mission-sized terrain (512 x 512 units in 16 x 16 nodes of 4 x 4
// squares, rolling hills) among 8 vehicles and a field of crates, driving free or nosing into
// a wall. Every iteration starts from the same pose. Reports passes (each with its probe) per
// second; at most 10 us a pass and probe is the goal.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "game/vehicle_collision.h"
#include "game/vehicle_sound.h"
#include "qModel/vmod_init.h"
#include "tests/support/mission_scene.h"
#include "tests/support/vehicle_scene.h"
#include "tests/support/vehicle_world.h"

namespace {

float Hills(float x, float z) { return 1.5f * std::sin(x * 0.03f) + 1.0f * std::cos(z * 0.04f); }


struct Scene {
  ktest::VehicleWorld world{Hills};
  ktest::MissionScene& scene = world.scene;
  CVehicleModalData modal = ktest::BoxModal();
  CVehicleCommonData common{};
  CVehicle* player = nullptr;
  bool ready = false;

  Scene() {
    if (!world.ready) return;
    VehicleSimSetStep(1.0f / 60.0f, 10.0f);
    // A wall ahead of the player, crates about, and seven other vehicles round it.
    ktest::ModelNode(scene.world, "wall", ktest::BoxModel({230, -5, -272}, {290, 6, -267}));
    for (int32 i = 0; i < 24; ++i) {
      const float x = 200.0f + 12.0f * float(i % 6), z = -220.0f - 12.0f * float(i / 6);
      ktest::ModelNode(scene.world, "crate", ktest::BoxModel({x, -3, z}, {x + 2, 2, z - 2}));
    }
    player = ktest::BoxVehicle(scene.world, {256, 0, -256}, 0.0f, &modal, &common);
    for (int32 i = 0; i < 7; ++i) {
      const float a = 0.9f * float(i);
      ktest::BoxVehicle(scene.world, {256 + 7 * std::sin(a), 0, -256 + 7 * std::cos(a)}, a, &modal, &common);
    }
    VehicleSetPlayer(player);
    ready = player != nullptr;
  }

  // The frame's move from z0 by d along -z, turning.
  void Frame(float z0, float d) {
    CVehicleState* s = player->state;
    s->angles[1] = s->prevAngles[1] = 0.0f;
    s->position = Vec3{256, 0, z0};
    player->RebuildOrientation();
    s->prevMatrix = s->orientation;
    s->yawRate = 0.3f;
    ktest::MoveVehicle(player, {256, 0, z0 - d}, {0, 0, -d * 60.0f});
    player->CollisionPass();
    TrackProbeRecord probe;
    probe.count = TRACK_PROBE_POINTS;
    for (int32 i = 0; i < TRACK_PROBE_POINTS; ++i) probe.points[i] = Vec3{255.0f + 0.3f * float(i), 0, z0 - d};
    player->TrackProbe(&probe);
    benchmark::DoNotOptimize(probe.ground[6]);
  }
};

void Run(benchmark::State& state, float z0) {
  Scene scene;
  if (!scene.ready) {
    state.SkipWithError("scene not built");
    return;
  }
  for (auto _ : state) scene.Frame(z0, 0.3f);
  state.SetItemsProcessed(state.iterations());
  state.counters["walls"] = scene.player->state->wallsHandled;
  state.counters["vehicles"] = scene.player->state->vehiclesHandled;
}

void BM_CollisionPassFree(benchmark::State& state) { Run(state, -250.0f); }
void BM_CollisionPassAgainstAWall(benchmark::State& state) { Run(state, -264.8f); }

BENCHMARK(BM_CollisionPassFree);
BENCHMARK(BM_CollisionPassAgainstAWall);

}  // namespace
