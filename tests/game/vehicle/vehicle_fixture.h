// The vehicles' test ground: a mission scene (flat terrain at height 0, 4 x 4 nodes of 32 units
// from (0, 0) towards +x and -z) with the scene graph and model buffers running, and builders
// for what vehicles meet in it: boxes (walls, obstacles, other vehicles' bodies, pickups,
// checkpoint gates), single quads (ceilings, slopes, water over a sea floor) and vehicles of a
// box-shaped test type (tests/support/vehicle_scene.h). A recording sound double stands in for
// the sound module.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/mission.h"
#include "game/node_marks.h"
#include "game/vehicle.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_sound.h"
#include "game/vehicle_types.h"
#include "qClass/qclass.h"
#include "qError/qerror.h"
#include "qMath/qmath.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "tests/support/mission_scene.h"
#include "tests/support/vehicle_scene.h"

namespace vehtest {

// ---- Sound double ----

struct SoundCall {
  std::string op;  // "play", "play3D", "stop", "pitch", "volume", "update3D"
  const qSndSound* sound;
  const qSndVoice* voice;
  float value;
};

inline std::vector<SoundCall> g_sound;
inline int g_nextVoice = 0;
inline bool g_voicesPlay = true;  // what isPlaying answers for a voice handed out

inline qSndVoice* VoiceHandle(int n) { return reinterpret_cast<qSndVoice*>(static_cast<uintptr_t>(n) << 4); }
inline qSndVoice* FakePlay(qSndSound* s, float level) {
  g_sound.push_back({"play", s, VoiceHandle(++g_nextVoice), level});
  return const_cast<qSndVoice*>(g_sound.back().voice);
}
inline qSndVoice* FakePlay3D(qSndSound* s, const Vec3*, float level, const Vec3*) {
  g_sound.push_back({"play3D", s, VoiceHandle(++g_nextVoice), level});
  return const_cast<qSndVoice*>(g_sound.back().voice);
}
inline int32 FakeStop(qSndVoice* v) {
  g_sound.push_back({"stop", nullptr, v, 0});
  return 0;
}
inline int32 FakeIsPlaying(qSndVoice* v) { return v != nullptr && g_voicesPlay ? 1 : 0; }
inline int32 FakePitch(qSndVoice* v, float x) {
  g_sound.push_back({"pitch", nullptr, v, x});
  return 1;
}
inline int32 FakeVolume(qSndVoice* v, float x) {
  g_sound.push_back({"volume", nullptr, v, x});
  return 1;
}
inline int32 FakeUpdate3D(qSndVoice* v, const Vec3*, const Vec3*, int32) {
  g_sound.push_back({"update3D", nullptr, v, 0});
  return 1;
}
inline const VehicleSoundOps kFakeSound = {FakePlay,  FakePlay3D, FakeStop,    FakeIsPlaying,
                                          FakePitch, FakeVolume, FakeUpdate3D};

// The value of the last call `op` on voice v; NAN when there is none.
inline float LastValue(const char* op, const qSndVoice* v) {
  for (auto it = g_sound.rbegin(); it != g_sound.rend(); ++it) {
    if (it->op == op && it->voice == v) return it->value;
  }
  return NAN;
}
inline int CountOf(const char* op) {
  int n = 0;
  for (const SoundCall& c : g_sound) n += c.op == op;
  return n;
}

// Stand-in sound records: the double never looks inside them.
inline qSndSound* FakeSound(int n) { return reinterpret_cast<qSndSound*>(static_cast<uintptr_t>(0x1000 + 16 * n)); }

// ---- Scene ----

class VehicleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_sound.clear();
    g_sound.reserve(4096);  // the double itself allocates nothing while a test counts
    g_nextVoice = 0;
    g_voicesPlay = true;
    qErrSetSink(Report);
    reports().clear();
    ASSERT_EQ(vModInit(), 0);
    ASSERT_EQ(vModAllocateBuffers(), 0);
    ASSERT_EQ(vwNodeArrayInit(), 0);
    ktest::MissionSceneLayout layout;
    layout.cells = 4;
    ASSERT_TRUE(ktest::BuildMissionScene(&scene_, layout));
    VehicleSetWorld(scene_.world);
    VehicleSetSoundOps(&kFakeSound);
    VehicleSimSetStep(0.05f, 10.0f);
    for (int32 i = 0; i < SURFACE_TYPES; ++i) materials_[i] = ktest::SurfaceMaterial(i);
    modal_ = BoxModal();
  }
  void TearDown() override {
    SetRace(0);
    VehicleFreeAll();
    VehicleTypesFree();
    CollisionShutdown();
    VehicleSetSoundOps(nullptr);
    vClsShutdown();
    vModFreeBuffers();
    vModShutdown();
    qErrSetSink(nullptr);
  }

  static std::vector<std::string>& reports() {
    static std::vector<std::string> r;
    return r;
  }
  static void Report(int32, const char*, int32, const std::string& text) { reports().push_back(text); }
  static bool Reported(const std::string& part) {
    for (const std::string& r : reports()) {
      if (r.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // The test type's mode (tests/support/vehicle_scene.h) with a sound on every channel.
  static CVehicleModalData BoxModal(int32 modeId = VMODE_TRACK) {
    CVehicleModalData m = ktest::BoxModal(modeId);
    for (int32 c = 0; c < MODE_SND_COUNT; ++c) m.sounds[c] = FakeSound(c);
    m.pitchScale = 0.8f;
    m.volumeScale = 0.3f;
    return m;
  }

  vwNode* Node(const char* name, Model3D* model, vwNode* parent = nullptr) {
    return ktest::ModelNode(scene_.world, name, model, parent);
  }
  Model3D* BoxModel(const Vec3& lo, const Vec3& hi, int32 surface = SURFACE_DEFAULT) {
    Model3D* m = ktest::BoxModel(lo, hi, surface);
    EXPECT_NE(m, nullptr);
    return m;
  }
  vwNode* Box(const char* name, const Vec3& lo, const Vec3& hi, int32 surface = SURFACE_DEFAULT) {
    return Node(name, BoxModel(lo, hi, surface));
  }
  // One quad facing `normal`.
  vwNode* Quad(const char* name, std::vector<Vec3> corners, const Vec3& normal, int32 surface = SURFACE_DEFAULT) {
    Model3D* m = vModNewModel();
    EXPECT_TRUE(ktest::AddFacing(m, std::move(corners), normal, surface));
    return Node(name, m);
  }

  // A vehicle of the test type at p with the yaw (its last pose the same; the move is made by
  // MoveTo).
  CVehicle* Vehicle(const Vec3& p, float yaw = 0.0f, CVehicleModalData* modal = nullptr) {
    CVehicle* v = ktest::BoxVehicle(scene_.world, p, yaw, modal ? modal : &modal_, &common_);
    EXPECT_NE(v, nullptr);
    return v;
  }
  // A race mission of that many checkpoints, or none (0).
  static void SetRace(int32 checkpoints) {
    CMission::State().isRace = checkpoints > 0 ? 1 : 0;
    CMission::State().checkpointCount = checkpoints;
  }
  // Takes a vehicle out of the scene, the lists and the target list, and deletes it.
  void Remove(CVehicle* v) { ktest::RemoveVehicle(scene_.world, v); }
  static void Place(CVehicle* v) { ktest::PlaceVehicle(v); }
  static void MoveTo(CVehicle* v, const Vec3& p, const Vec3& body) { ktest::MoveVehicle(v, p, body); }

  // A vehicle at (64, 0, -64) with the yaw, driven `distance` along its heading at the speed
  // this frame, and its collision pass.
  CVehicle* DriveForward(float yaw, float distance = 1.5f, CVehicleModalData* modal = nullptr, float speed = 10.0f) {
    const Vec3 start{64.0f, 0.0f, -64.0f};
    CVehicle* v = Vehicle(start, yaw, modal);
    Vec3 heading;
    qMthHeadingToDirection(&heading, yaw);
    MoveTo(v, {start.x + distance * heading.x, 0.0f, start.z + distance * heading.z}, {0, 0, -speed});
    v->CollisionPass();
    return v;
  }

  ktest::MissionScene scene_;
  vModMaterial* materials_[SURFACE_TYPES] = {};
  CVehicleModalData modal_{};
  CVehicleCommonData common_{};
};

}  // namespace vehtest
