// The player's weapons on demo mission 1 as the build lays it out: the target sensor with 99
// candidates around the tank (each frame one line of sight from the camera across the terrain,
// the markers and the lock picks), and the gun aim plus the weapon update of 32 tanks. Reports
// frames per second; the goals are 50 us a sensor frame and 100 us for the 32 vehicles.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/engine_modules.h"
#include "game/mission.h"
#include "game/player_load.h"
#include "game/vehicle.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_sound.h"
#include "game/vehicle_weapons.h"
#include "qClass/qclass.h"
#include "qInterp/qinterp.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "save/qsave.h"
#include "tests/support/vehicle_scene.h"

namespace {

// A camera's sight line across the scene's nodes (the AI's own test belongs to the AI).
int32 SightLine(vwNode*, const Vec3* point, int32) {
  const CVehicle* player = VehiclePlayer();
  vClsDIResult result{};
  const Vec3& eye = player->state->camPosition;
  return vClsDILineNearest(CMission::World(), &eye, point, &result);
}

struct Mission {
  bool ready = false;
  std::vector<CVehicle*> extra;
  std::vector<TargetEntry*> entries;

  Mission() {
    const std::filesystem::path build(KORVEL_BENCH_BUILD_DIR);
    std::filesystem::current_path(build / "bin");
    const std::string data = (build / "data").string();
    qIntPathSetRoots(QINT_PATH_READ, data.c_str());
    qIntPathSetRoots(QINT_PATH_WRITE, data.c_str());
    qLocLoadLibrary((std::filesystem::path(KORVEL_BENCH_SOURCE_DIR) / "data" / "common" / "messages.txt").c_str());
    qSaveInit();
    std::fflush(stdout);
    vwNodeArraySetSize(40000);  // room for 31 more tank trees
    qEngineStartModules(nullptr);
    if (qRdrOpenArchive("qbd\\qrdr.qbd", 1) != 1) return;
    CMission::SetMission(1, 1);
    qRdrCloseArchives(0);
    SetMissionDataPaths(1);
    VehicleSetSoundOps(ktest::SilentVehicleSounds());
    if (CMission::LoadScene() != 1 || CMission::LoadContents() != 1 || VehiclePlayer() == nullptr) return;
    CVehicleState* p = VehiclePlayer()->state;
    p->driveState = DRIVE_PLAYER;
    p->camPosition = Vec3{p->position.x, p->position.y + 4.0f, p->position.z + 9.0f};
    // 99 candidates spread over the ground ahead, some behind the ramp.
    for (int32 i = 0; i < 99; ++i) {
      CVehicle* v = new CVehicle();
      v->state->driveState = DRIVE_AI;
      v->state->position = Vec3{p->position.x - 60.0f + 12.0f * float(i % 11), 1.0f,
                                p->position.z - 20.0f - 25.0f * float(i / 11)};
      v->state->targetPoint = v->state->position;
      v->state->zones = vModZoneSet{0, {255, 255, 255}};
      v->state->modelNode = vwObject3DNew();
      extra.push_back(v);
      entries.push_back(TargetListAdd(TARGET_VEHICLE, v));
    }
    // 31 more tanks beside the player's, each with its twenty slots.
    for (int32 i = 0; i < 31; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "bench_tank_%02d", int(i));
      const Vec3 at{p->position.x + 8.0f * float(i % 8), p->position.y, p->position.z - 8.0f * float(i / 8)};
      if (CVehicle* v = CreateVehicle(&at, "tank", 0.0f, name)) v->state->driveState = DRIVE_AI;
    }
    TargetSensorSetSightTest(SightLine);
    VehicleSetControlsEnabled(1);
    ready = true;
  }
};

Mission& TheMission() {
  static Mission mission;
  return mission;
}

void BM_TargetSensor99(benchmark::State& state) {
  Mission& m = TheMission();
  if (!m.ready) {
    state.SkipWithError("mission 1 did not load");
    return;
  }
  for (auto _ : state) UpdateTargetSensor();
  state.counters["candidates"] = TargetSensorCandidateCount();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TargetSensor99);

void BM_AimAndUpdate32(benchmark::State& state) {
  Mission& m = TheMission();
  if (!m.ready) {
    state.SkipWithError("mission 1 did not load");
    return;
  }
  std::vector<CVehicle*> tanks;
  for (CVehicle* v = VehicleListHead(); v != nullptr && tanks.size() < 32; v = v->next) {
    if (v->state->gunNode != nullptr && v->state->primarySlot != nullptr) tanks.push_back(v);
  }
  float t = 20.0f;
  const CVehicle* player = VehiclePlayer();
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    VehicleSimSetStep(1.0f / 60.0f, t);
    for (CVehicle* v : tanks) {
      v->state->aimPoint = Vec3{player->state->position.x + 30.0f, 2.0f, player->state->position.z - 80.0f};
      v->AimGun();
      v->UpdateWeapons();
    }
  }
  state.counters["vehicles"] = static_cast<double>(tanks.size());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AimAndUpdate32);

}  // namespace
