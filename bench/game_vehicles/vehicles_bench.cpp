// The vehicle simulation's hot path: one tick of N track-mode vehicles (8, 32, 64) driving with
// scripted throttle and steering in a 60 x 60 pen among 50 boxes, on a mission-sized terrain
// (512 x 512 units in 16 x 16 nodes of 4 x 4 squares, low rolling ground like mission 1's), so
// that they run into each other, the boxes and the pen every second. Each vehicle's tick is its
// dynamics: the collision pass with its contact responses and the 4-point track probe. Reports
// vehicles updated per second (the goal: 50 per ms at N = 32) and the C++ allocations per tick
// (the goal: none). A second benchmark times the player's tick among 32 others: the 7-point
// probe, the second collision pass and the stuck test (the goal: at most 50 us).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "game/vehicle_collision.h"
#include "game/vehicle_sound.h"
#include "qModel/vmod_init.h"
#include "tests/support/mission_scene.h"
#include "tests/support/vehicle_scene.h"
#include "tests/support/vehicle_world.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Every C++ allocation of the process is counted, so a tick that allocates shows. The
// replacements pair malloc with free, which the compiler cannot see through its inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size != 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

constexpr float kCentreX = 256.0f, kCentreZ = -256.0f, kHalf = 30.0f;

float Rolling(float x, float z) { return 0.6f * std::sin(x * 0.05f) + 0.4f * std::cos(z * 0.07f); }

struct Pen {
  ktest::VehicleWorld world{Rolling};
  ktest::MissionScene& scene = world.scene;
  CVehicleModalData modal = ktest::BoxModal();
  CVehicleCommonData common{};
  std::vector<CVehicle*> vehicles;
  float clock = 0.0f;
  bool ready = false;

  explicit Pen(int32 count, bool withPlayer) {
    if (!world.ready) return;
    modal.turns[0] = 2.0f;
    modal.turns[1] = 1.5f;
    modal.turnDamping = 4.0f;
    modal.rateDamping[0] = 6.0f;
    modal.rateDamping[1] = 1.5f;
    modal.friction[0] = 40.0f;
    modal.friction[1] = 25.0f;
    modal.aDamping = 2.0f;
    // The pen's four walls and 50 boxes in a loose grid inside it.
    const float x0 = kCentreX - kHalf, x1 = kCentreX + kHalf, z0 = kCentreZ + kHalf, z1 = kCentreZ - kHalf;
    ktest::ModelNode(scene.world, "pen", ktest::BoxModel({x0 - 2, -3, z1 - 2}, {x0, 12, z0 + 2}));
    ktest::ModelNode(scene.world, "pen", ktest::BoxModel({x1, -3, z1 - 2}, {x1 + 2, 12, z0 + 2}));
    ktest::ModelNode(scene.world, "pen", ktest::BoxModel({x0, -3, z0}, {x1, 12, z0 + 2}));
    ktest::ModelNode(scene.world, "pen", ktest::BoxModel({x0, -3, z1 - 2}, {x1, 12, z1}));
    for (int32 i = 0; i < 50; ++i) {
      const float x = x0 + 4.0f + 5.4f * float(i % 10), z = z0 - 6.0f - 11.0f * float(i / 10);
      ktest::ModelNode(scene.world, "box", ktest::BoxModel({x, -3, z - 1.2f}, {x + 1.2f, 6, z}));
    }
    for (int32 i = 0; i < count; ++i) {
      const float x = x0 + 3.0f + 7.0f * float(i % 8), z = z0 - 3.0f - 7.0f * float(i / 8 % 8);
      CVehicle* v = ktest::BoxVehicle(scene.world, {x, Rolling(x, z), z}, 0.37f * float(i), &modal, &common);
      if (v == nullptr) return;
      v->state->gravity = 28.0f;
      vehicles.push_back(v);
    }
    if (withPlayer) VehicleSetPlayer(vehicles.front());
    vwListUpdateNodes();
    ready = true;
  }

  // One vehicle's scripted inputs for this tick: full throttle, the steering swinging.
  void Steer(CVehicle* v, int32 i) const {
    CVehicleState* s = v->state;
    s->throttle = s->throttleApplied = (i % 5) == 4 ? -1.0f : 1.0f;
    const float steer = std::sin(0.9f * clock + 0.7f * float(i)) > 0.0f ? 1.0f : -1.0f;
    s->steer = s->steerApplied = steer;
  }
  // One tick; the number of vehicles that met a wall, a box or another vehicle in it.
  int32 Tick(bool everyone) {
    clock += 1.0f / 60.0f;
    VehicleSimSetStep(1.0f / 60.0f, clock);
    const size_t n = everyone ? vehicles.size() : 1;
    int32 hit = 0;
    for (size_t i = 0; i < n; ++i) {
      Steer(vehicles[i], int32(i));
      vehicles[i]->RunDynamics();
      const CVehicleState* s = vehicles[i]->state;
      hit += s->wallsHandled != 0 || s->vehiclesHandled != 0 ? 1 : 0;
    }
    return hit;
  }
};

void BM_VehiclesTick(benchmark::State& state) {
  Pen pen(int32(state.range(0)), false);
  if (!pen.ready) {
    state.SkipWithError("scene not built");
    return;
  }
  for (int32 i = 0; i < 120; ++i) pen.Tick(true);  // under way, the first knocks taken
  const long before = g_allocations.load();
  long hits = 0;
  for (auto _ : state) hits += pen.Tick(true);
  const long allocated = g_allocations.load() - before;
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["allocs/tick"] = double(allocated) / double(state.iterations());
  // Vehicles in contact per second of game time (60 ticks).
  state.counters["hits/s"] = 60.0 * double(hits) / double(state.iterations());
  double speed = 0.0, inside = 0.0;
  for (CVehicle* v : pen.vehicles) {
    const CVehicleState* s = v->state;
    speed += std::fabs(s->localVelocity.z) / double(pen.vehicles.size());
    inside += std::fabs(s->position.x - kCentreX) < kHalf && std::fabs(s->position.z - kCentreZ) < kHalf ? 1 : 0;
  }
  state.counters["speed"] = speed;
  state.counters["inside"] = inside;
}

void BM_PlayerTick(benchmark::State& state) {
  Pen pen(32, true);
  if (!pen.ready) {
    state.SkipWithError("scene not built");
    return;
  }
  for (int32 i = 0; i < 120; ++i) pen.Tick(true);
  const long before = g_allocations.load();
  for (auto _ : state) pen.Tick(false);
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs/tick"] = double(g_allocations.load() - before) / double(state.iterations());
}

BENCHMARK(BM_VehiclesTick)->Arg(8)->Arg(32)->Arg(64);
BENCHMARK(BM_PlayerTick);

}  // namespace
