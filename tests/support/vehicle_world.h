// A mission-sized world for the vehicle benchmarks, built in code: the model buffers and a node
// array of 20000, the terrain of BuildMissionScene (512 x 512 units in 16 x 16 nodes of 4 x 4
// squares) at the heights asked, the vehicles' world and silent sounds; the destructor frees the
// vehicles and undoes the rest. Header only.
#pragma once

#include "game/vehicle.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_sound.h"
#include "qModel/vmod_init.h"
#include "tests/support/mission_scene.h"
#include "tests/support/vehicle_scene.h"

namespace ktest {

struct VehicleWorld {
  MissionScene scene;
  bool ready = false;  // false when the terrain could not be built

  explicit VehicleWorld(float (*height)(float x, float z)) {
    vModInit();
    vModAllocateBuffers();
    vwNodeArraySetSize(20000);
    vwNodeArrayInit();
    MissionSceneLayout layout;
    layout.cells = 16;
    layout.cellSize = 32.0f;
    layout.height = height;
    if (!BuildMissionScene(&scene, layout)) return;
    VehicleSetWorld(scene.world);
    VehicleSetSoundOps(SilentVehicleSounds());
    ready = true;
  }
  ~VehicleWorld() {
    VehicleFreeAll();
    CollisionShutdown();
    VehicleSetSoundOps(nullptr);
    vClsShutdown();
    vModFreeBuffers();
    vModShutdown();
  }
  VehicleWorld(const VehicleWorld&) = delete;
  VehicleWorld& operator=(const VehicleWorld&) = delete;
};

}  // namespace ktest
