// kfuzz vehicles: a small mission's vehicles for the targets that read the vehicle files and
// records (header only; such a target links the game library and qrd_text). The data trees of
// the set-up (the placeholder's and a tank's types, the placed vehicles, the player tuning and a
// mover) in their compiled form, any one of which a target may replace by its input, and a
// scene with the nodes they name: the template "tank", the placed "tank_00" and the mover
// "lift", over kfuzz's flat world.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "fuzz/support/kfuzz_engine.h"
#include "game/player_load.h"
#include "game/vehicle.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_sound.h"
#include "qEffect/qeffect.h"
#include "tests/support/vehicle_scene.h"
#include "tools/qrdc/qrd_text.h"

namespace kfuzz {

// The compiled trees by member name.
inline const std::vector<std::pair<std::string, std::string>>& VehicleTrees() {
  static const std::vector<std::pair<std::string, std::string>> trees = [] {
    const std::string points =
        "platform { { -1.0 0.0 -2.0 } { 1.0 0.0 -2.0 } { 1.0 0.0 2.0 } { -1.0 0.0 2.0 } } "
        "collision { { -1.0 0.5 -2.0 } { 0.0 0.5 -2.0 } { 1.0 0.5 -2.0 } { 1.0 0.5 2.0 } { 0.0 0.5 2.0 } "
        "{ -1.0 0.5 2.0 } { 1.0 0.5 -1.0 } { 1.0 0.5 0.0 } { 1.0 0.5 1.0 } { -1.0 0.5 -1.0 } "
        "{ -1.0 0.5 0.0 } { -1.0 0.5 1.0 } } ";
    const std::pair<const char*, std::string> texts[] = {
        {"vehicle.qrd", "{ { stealth { common_mode { } basic { mode { basic } " + points +
                            "} } tank { common_mode { health { 100.0 100.0 } } track { mode { track } "
                            "rates { 14.0 32.0 } turns { 1.2 2.4 } " + points + "} } } }"},
        {"aiv.qrd", "{ { tank_00 { 0 { 20.0 0.0 -20.0 } 0.0 } tank_01 { 1 { 60.0 0.0 -60.0 } 90.0 } } }"},
        {"player.qrd", "{ camera_zone { 0.8 } nom_gravity { 30.0 } qsand_sink { 0.5 } max_slope { 0.7 } }"},
        {"movers.qrd", "{ { lift } }"},
    };
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, text] : texts) {
      std::string error;
      qRdrNode* tree = QrdParseText(text, name, &error);
      out.emplace_back(name, tree != nullptr ? QrdEncode(tree) : std::string());
      qRdrFree(tree);
    }
    return out;
  }();
  return trees;
}

// The trees as archive members, the input standing for the member of that name.
// With no name replaced, the trees alone.
inline std::vector<Member> VehicleMembers(const std::string& replaced = "", std::string_view input = {}) {
  std::vector<Member> members;
  if (!replaced.empty()) members.emplace_back(replaced, input);
  for (const auto& [name, bytes] : VehicleTrees()) {
    if (name != replaced) members.emplace_back(name, bytes);
  }
  return members;
}

// The scene with the nodes the trees name, the modules the set-up calls started and the
// vehicles' sounds silent. False when the scene cannot be made.
inline bool VehicleSceneStart(Scene* scene) {
  SceneSizes sizes;
  sizes.nodes = 512;
  if (!SceneStart(scene, sizes) || qEffInit() != 0) return false;
  VehicleSetSoundOps(ktest::SilentVehicleSounds());
  Model3D* body = ktest::BoxModel({-1, 0, -2}, {1, 1.5f, 2});
  Model3D* deck = ktest::BoxModel({-4, -0.5f, -4}, {4, 0.25f, 4});
  if (body == nullptr || deck == nullptr) return false;
  vwNode* tank = ktest::ModelNode(scene->world, "tank", body);
  vwNode* placed = ktest::ModelNode(scene->world, "tank_00", body);
  vwNode* lift = ktest::ModelNode(scene->world, "lift", deck);
  if (tank == nullptr || placed == nullptr || lift == nullptr) return false;
  vwObject3DSetTranslate(lift, 60.0f, 0.0f, -30.0f);
  vwNodeSetActive(tank, 0);
  vwListUpdateNodes();
  return true;
}

// Everything the set-up and the scene made goes again.
inline void VehicleSceneStop(Scene* scene) {
  PlayerShutdown();
  CollisionShutdown();
  VehicleSetSoundOps(nullptr);
  qEffShutdown();
  SceneStop(scene);
}

}  // namespace kfuzz
