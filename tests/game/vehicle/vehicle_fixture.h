// The vehicles' test ground: a mission scene (flat terrain at height 0, 4 x 4 nodes of 32 units
// from (0, 0) towards +x and -z) with the scene graph and model buffers running, and builders
// for what vehicles meet in it: boxes (walls, obstacles, other vehicles' bodies, pickups,
// checkpoint gates), single quads (ceilings, slopes, water over a sea floor) and vehicles of a
// box-shaped test type with 12 collision and 4 support points. A recording sound double stands
// in for the sound module.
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
    ktest::MissionSceneSpec spec;
    spec.cells = 4;
    ASSERT_TRUE(ktest::BuildMissionScene(&scene_, spec));
    VehicleSetWorld(scene_.world);
    VehicleSetSoundOps(&kFakeSound);
    VehicleSimSetStep(0.05f, 10.0f);
    for (int32 i = 0; i < SURFACE_TYPES; ++i) {
      vModMaterial scratch;
      vModMaterialSetDefaults(&scratch);
      scratch.surfaceType = i;
      scratch.r = 0.1f + 0.1f * float(i);
      materials_[i] = vModFindOrAddMaterial(&scratch);
    }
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

  // The test type's mode: a 2 x 4 body (x -1..1, z -2..2); collision points at height 0.5:
  // 0-2 front, 3 and 5 rear corners with 4 between, 6-8 right side, 9-11 left side; support
  // points at the corners on the ground.
  static CVehicleModalData BoxModal(int32 modeId = VMODE_TRACK) {
    CVehicleModalData m{};
    std::snprintf(m.typeName, sizeof m.typeName, "boxer");
    std::snprintf(m.modeName, sizeof m.modeName, "track");
    m.modeId = modeId;
    m.rates[0] = 10.0f;
    m.rates[1] = 30.0f;
    m.mass = 1.0f;
    m.massInv = 1.0f;
    m.collisionD[0] = 0.5f;
    m.collisionD[1] = 0.15f;
    const Vec3 points[12] = {{-1, 0.5f, -2}, {0, 0.5f, -2}, {1, 0.5f, -2}, {1, 0.5f, 2},  {0, 0.5f, 2},  {-1, 0.5f, 2},
                             {1, 0.5f, -1},  {1, 0.5f, 0},  {1, 0.5f, 1},  {-1, 0.5f, -1}, {-1, 0.5f, 0}, {-1, 0.5f, 1}};
    for (int32 i = 0; i < 12; ++i) m.collisionPoints[i] = points[i];
    m.collisionCount = 12;
    const Vec3 support[4] = {{-1, 0, -2}, {1, 0, -2}, {1, 0, 2}, {-1, 0, 2}};
    for (int32 i = 0; i < 4; ++i) m.platformPoints[i] = support[i];
    m.platformCount = 4;
    for (int32 c = 0; c < MODE_SND_COUNT; ++c) m.sounds[c] = FakeSound(c);
    m.pitchScale = 0.8f;
    m.volumeScale = 0.3f;
    return m;
  }

  // A polygon facing `normal` (its corners reordered when they wind the other way).
  void Face(Model3D* model, std::vector<Vec3> corners, const Vec3& normal, int32 surface) {
    const Vec3 a = corners[0], b = corners[1], c = corners[2];
    const Vec3 e1{b.x - a.x, b.y - a.y, b.z - a.z}, e2{c.x - a.x, c.y - a.y, c.z - a.z};
    const Vec3 raw{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    if (raw.x * normal.x + raw.y * normal.y + raw.z * normal.z < 0.0f) std::reverse(corners.begin(), corners.end());
    const vModZoneSet zones{0, {255, 255, 255}};
    ASSERT_NE(vModAddPolygon(model, int32(corners.size()), corners.data(), nullptr, materials_[surface], 2, 0, zones), 1);
  }

  // An object3d with a model, in the world unless a parent is given.
  vwNode* Node(const char* name, Model3D* model, vwNode* parent = nullptr) {
    vwNode* n = vwObject3DNew();
    vwNodeSetDescription(n, name);
    vwNodeSetGraphicsData(n, model);
    vwNodeComputeBBox(n);
    if (parent) {
      vwNodeAddChild(parent, n);
    } else {
      vwNodeAddChild(scene_.world, n);
    }
    return n;
  }

  // A closed box with outward faces.
  Model3D* BoxModel(const Vec3& lo, const Vec3& hi, int32 surface = SURFACE_DEFAULT) {
    Model3D* m = vModNewModel();
    EXPECT_NE(m, nullptr);
    Face(m, {{hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}}, {1, 0, 0}, surface);
    Face(m, {{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}}, {-1, 0, 0}, surface);
    Face(m, {{lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}}, {0, 1, 0}, surface);
    Face(m, {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}}, {0, -1, 0}, surface);
    Face(m, {{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}}, {0, 0, 1}, surface);
    Face(m, {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}}, {0, 0, -1}, surface);
    return m;
  }
  vwNode* Box(const char* name, const Vec3& lo, const Vec3& hi, int32 surface = SURFACE_DEFAULT) {
    return Node(name, BoxModel(lo, hi, surface));
  }
  // One quad facing `normal`.
  vwNode* Quad(const char* name, std::vector<Vec3> corners, const Vec3& normal, int32 surface = SURFACE_DEFAULT) {
    Model3D* m = vModNewModel();
    Face(m, std::move(corners), normal, surface);
    return Node(name, m);
  }

  // A vehicle of the test type at p with the yaw, its body box as its model, its last pose the
  // same (the move is made by MoveTo); listed, indexed and in the target list.
  CVehicle* Vehicle(const Vec3& p, float yaw = 0.0f, CVehicleModalData* modal = nullptr) {
    auto* v = new CVehicle();
    VehicleListAppend(v);
    VehicleTakeIndex(v);
    CVehicleMode* mode = v->AddMode();
    mode->modal = modal ? modal : &modal_;
    mode->supportCount = 4;
    CVehicleState* s = v->state;
    s->common = &common_;
    s->driveState = DRIVE_AI;
    s->health = 100.0f;
    std::string name = "veh" + std::to_string(s->index);
    s->modelNode = Node(name.c_str(), BoxModel({-1, 0, -2}, {1, 1.5f, 2}));
    TargetEntry* entry = TargetListAdd(TARGET_VEHICLE, v);
    s->modelNode->environmentData = entry;
    s->modelNode->flags |= NODE_FLAG_VEHICLE;
    s->position = p;
    s->angles[1] = yaw;
    s->prevAngles[1] = yaw;
    v->RebuildOrientation();
    s->prevMatrix = s->orientation;
    Place(v);
    return v;
  }
  // A race mission of that many checkpoints, or none (0).
  static void SetRace(int32 checkpoints) {
    CMission::State().isRace = checkpoints > 0 ? 1 : 0;
    CMission::State().checkpointCount = checkpoints;
  }
  // Takes a vehicle out of the scene, the lists and the target list, and deletes it.
  void Remove(CVehicle* v) {
    vwNode* node = v->state->modelNode;
    TargetListRemove(NodeUserTarget(node));
    node->environmentData = nullptr;
    node->flags &= ~NODE_FLAG_VEHICLE;
    vwNodeDeleteChild(scene_.world, node);
    VehicleListRemove(v);
    delete v;
  }
  // The model node follows the vehicle's pose.
  static void Place(CVehicle* v) {
    CVehicleState* s = v->state;
    vwObject3DSetTranslate(s->modelNode, s->position.x, s->position.y, s->position.z);
    vwObject3DSetRotate(s->modelNode, s->angles[0], s->angles[1], s->angles[2]);
    vwListUpdateDirty();
  }
  // This frame's move: the vehicle's pose becomes p (the last pose stays), body and world
  // velocity as given.
  static void MoveTo(CVehicle* v, const Vec3& p, const Vec3& body) {
    CVehicleState* s = v->state;
    s->position = p;
    s->localVelocity = body;
    qMthVecRotateY(&s->velocity, &body, s->angles[1]);
    v->RebuildOrientation();
  }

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
