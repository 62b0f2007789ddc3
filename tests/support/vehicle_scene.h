// What vehicles meet in a test scene, built in code: boxes and quads facing the way asked, and
// vehicles of a box-shaped test type (a 2 x 4 body with 12 collision points at height 0.5: 0-2
// front, 3 and 5 rear corners with 4 between, 6-8 right side, 9-11 left side; 4 support points
// at the corners on the ground), listed, indexed and in the lock-on target list. Needs the node
// array and the model buffers. Header only, for the vehicle tests and benchmarks.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/node_marks.h"
#include "game/vehicle.h"
#include "game/vehicle_sound.h"
#include "game/vehicle_types.h"
#include "qClass/qclass.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"

namespace ktest {

// The material of a surface type (0..5), one per type.
inline vModMaterial* SurfaceMaterial(int32 surface) {
  vModMaterial scratch;
  vModMaterialSetDefaults(&scratch);
  scratch.surfaceType = surface;
  scratch.r = 0.1f + 0.1f * float(surface);
  return vModFindOrAddMaterial(&scratch);
}

// A polygon facing `normal` (its corners reordered when they wind the other way); false when the
// model refuses it.
inline bool AddFacing(Model3D* model, std::vector<Vec3> corners, const Vec3& normal, int32 surface) {
  const Vec3 a = corners[0], b = corners[1], c = corners[2];
  const Vec3 e1{b.x - a.x, b.y - a.y, b.z - a.z}, e2{c.x - a.x, c.y - a.y, c.z - a.z};
  const Vec3 raw{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
  if (raw.x * normal.x + raw.y * normal.y + raw.z * normal.z < 0.0f) std::reverse(corners.begin(), corners.end());
  const vModZoneSet zones{0, {255, 255, 255}};
  return vModAddPolygon(model, int32(corners.size()), corners.data(), nullptr, SurfaceMaterial(surface), 2, 0,
                        zones) != 1;
}

// A closed box with outward faces; null when a model cannot be had.
inline Model3D* BoxModel(const Vec3& lo, const Vec3& hi, int32 surface = 0) {
  Model3D* m = vModNewModel();
  if (!m) return nullptr;
  bool ok = AddFacing(m, {{hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}}, {1, 0, 0}, surface);
  ok &= AddFacing(m, {{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}}, {-1, 0, 0}, surface);
  ok &= AddFacing(m, {{lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}}, {0, 1, 0}, surface);
  ok &= AddFacing(m, {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}}, {0, -1, 0}, surface);
  ok &= AddFacing(m, {{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}}, {0, 0, 1}, surface);
  ok &= AddFacing(m, {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}}, {0, 0, -1}, surface);
  return ok ? m : nullptr;
}

// An object3d showing the model, in the world (or below the parent).
inline vwNode* ModelNode(vwNode* world, const char* name, Model3D* model, vwNode* parent = nullptr) {
  vwNode* n = vwObject3DNew();
  if (!n) return nullptr;
  vwNodeSetDescription(n, name);
  vwNodeSetGraphicsData(n, model);
  vwNodeComputeBBox(n);
  vwNodeAddChild(parent ? parent : world, n);
  return n;
}

// The test type's mode record.
inline CVehicleModalData BoxModal(int32 modeId = 3) {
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
  return m;
}

// The model node follows the vehicle's pose.
inline void PlaceVehicle(CVehicle* v) {
  CVehicleState* s = v->state;
  vwObject3DSetTranslate(s->modelNode, s->position.x, s->position.y, s->position.z);
  vwObject3DSetRotate(s->modelNode, s->angles[0], s->angles[1], s->angles[2]);
  vwListUpdateDirty();
}

// A vehicle of the test type at p with the yaw, AI-driven, its last pose the same; null when a
// node or model cannot be had.
inline CVehicle* BoxVehicle(vwNode* world, const Vec3& p, float yaw, CVehicleModalData* modal,
                            CVehicleCommonData* common) {
  Model3D* body = BoxModel({-1, 0, -2}, {1, 1.5f, 2});
  if (!body) return nullptr;
  auto* v = new CVehicle();
  VehicleListAppend(v);
  VehicleTakeIndex(v);
  CVehicleMode* mode = v->AddMode();
  mode->modal = modal;
  mode->supportCount = 4;
  CVehicleState* s = v->state;
  s->common = common;
  s->driveState = DRIVE_AI;
  s->health = 100.0f;
  const std::string name = "veh" + std::to_string(s->index);
  s->modelNode = ModelNode(world, name.c_str(), body);
  s->modelNode->environmentData = TargetListAdd(TARGET_VEHICLE, v);
  s->modelNode->flags |= NODE_FLAG_VEHICLE;
  s->position = p;
  s->angles[1] = s->prevAngles[1] = yaw;
  v->RebuildOrientation();
  s->prevMatrix = s->orientation;
  PlaceVehicle(v);
  return v;
}

// Sound operations that play nothing, for tests that drive vehicles without the sound module.
inline const VehicleSoundOps* SilentVehicleSounds() {
  static const VehicleSoundOps silent = {
      [](qSndSound*, float) -> qSndVoice* { return nullptr; },
      [](qSndSound*, const Vec3*, float, const Vec3*) -> qSndVoice* { return nullptr; },
      [](qSndVoice*) -> int32 { return 0; },
      [](qSndVoice*) -> int32 { return 0; },
      [](qSndVoice*, float) -> int32 { return 0; },
      [](qSndVoice*, float) -> int32 { return 0; },
      [](qSndVoice*, const Vec3*, const Vec3*, int32) -> int32 { return 0; },
  };
  return &silent;
}

// Takes a vehicle out of the scene, the vehicle list and the target list, and deletes it.
inline void RemoveVehicle(vwNode* world, CVehicle* v) {
  vwNode* node = v->state->modelNode;
  TargetListRemove(NodeUserTarget(node));
  node->environmentData = nullptr;
  node->flags &= ~NODE_FLAG_VEHICLE;
  vwNodeDeleteChild(world, node);
  VehicleListRemove(v);
  delete v;
}

// This frame's move: the vehicle's pose becomes p (the last pose stays), body velocity as given
// and the world velocity from it.
inline void MoveVehicle(CVehicle* v, const Vec3& p, const Vec3& body) {
  CVehicleState* s = v->state;
  s->position = p;
  s->localVelocity = body;
  qMthVecRotateY(&s->velocity, &body, s->angles[1]);
  v->RebuildOrientation();
}

}  // namespace ktest
