// One chase-camera frame of the player camera on a mission-sized terrain (512 x 512 units in
// 16 x 16 nodes of 4 x 4 squares, rolling hills): a wall between the tank and its camera pulls
// the camera in, a post 1.5 units to its side pushes it away, the ground and zone probe runs
// under it and the weather's roof query finds a roof 30 units up. Every iteration starts from
// the same pose. Reports camera frames per second; at most 50 us a frame is the goal.
#include <benchmark/benchmark.h>

#include <cmath>

#include "game/mission.h"
#include "game/player_camera.h"
#include "game/player_load.h"
#include "gui/gui_weather.h"
#include "qUtil/qutil.h"
#include "tests/support/vehicle_world.h"

namespace {

float Hills(float x, float z) { return 1.5f * std::sin(x * 0.03f) + 1.0f * std::cos(z * 0.04f); }

struct Scene {
  ktest::VehicleWorld world{Hills};
  CVehicleModalData modal = ktest::BoxModal();
  CVehicleCommonData common{};
  CVehicle* tank = nullptr;
  CVehicleState start{};

  Scene() {
    if (!world.ready) return;
    PlayerTuningRead(nullptr);
    common.cameraUdSwing[0] = 5.5f;
    vwNode* w = world.scene.world;
    const float ground = Hills(256.0f, -256.0f);
    ktest::ModelNode(w, "wall", ktest::BoxModel({240, ground - 5, -250}, {272, ground + 20, -249}));
    ktest::ModelNode(w, "post", ktest::BoxModel({257.5f, ground - 1, -254}, {258.5f, ground + 12, -244}));
    ktest::ModelNode(w, "roof", ktest::BoxModel({220, ground + 30, -290}, {290, ground + 31, -220}));
    tank = ktest::BoxVehicle(w, {256, ground, -256}, 0.0f, &modal, &common);
    if (tank == nullptr) return;
    VehicleSetPlayer(tank);
    VehicleSetCamera(tank);
    CVehicleState* s = tank->state;
    s->driveState = DRIVE_PLAYER;
    s->hasCamera = 1;
    s->camMode = 1;
    s->camBack[0] = 0.0f;
    s->camBack[1] = 4.0f;
    s->camBack[2] = 9.0f;
    s->eyeHeight = 3.0f;
    tank->RefreshAxes();
    s->camForward = s->heading;
    s->camDistance = 9.0f;
    s->velocity = Vec3{0.0f, 0.0f, -8.0f};
    s->localVelocity = Vec3{0.0f, 0.0f, -8.0f};
    CMissionState& m = CMission::State();
    m.world = w;
    m.camera = vwCameraNew();
    vwCameraSetWorld(m.camera, w);
    m.weather = new CGuiSnowFX(100);
    start = *s;
    qFrameClock.frameTime = 1.0f / 60.0f;
  }
  ~Scene() {
    CMission::FreeWeather();
    CMission::State() = CMissionState();
  }
};

void BM_ChaseFrame(benchmark::State& state) {
  Scene scene;
  if (scene.tank == nullptr) {
    state.SkipWithError("the scene could not be built");
    return;
  }
  for (auto _ : state) {
    *scene.tank->state = scene.start;
    PlayerCameraUpdate(scene.tank);
    benchmark::DoNotOptimize(scene.tank->state->camPosition);
  }
  state.SetItemsProcessed(state.iterations());
  // What the frame met: the camera in front of the wall, off the post, the weather hidden.
  const Vec3& c = scene.tank->state->camPosition;
  state.counters["wall"] = c.z < -250.0f ? 1 : 0;
  state.counters["side"] = c.x < 256.0f ? 1 : 0;
  state.counters["roof"] = CMission::State().weather->IsShown() ? 0 : 1;
}
BENCHMARK(BM_ChaseFrame);

}  // namespace
