// net_game_env: the game under test of a network game, for tests and benchmarks: the settings
// over a private registry folder with Network on, the message catalogue, a data archive with a
// detail.qrd and a net.qrd of the caller's spawn text, the HUD with its message lines, a mission
// scene (world1 over flat ground, camera1 and window1 at 640 x 480) with the template "tank_99"
// (a body with "turret" and "gun" below it), the local player's vehicle on "tank_00", and a
// vehicle maker in place of the player set-up (remote vehicles of two modes, track and
// amphibious, on the clone). The session itself is the caller's (net_peer.h).
// A program using it links game and qrd_text. Main thread only; one environment at a time.
#pragma once

#include <string>

#include "game/vehicle.h"
#include "game/vehicle_types.h"
#include "qMath/qmath_types.h"
#include "tests/support/mission_scene.h"
#include "tests/support/support.h"

namespace ktest {

class NetGameEnv {
 public:
  NetGameEnv();
  ~NetGameEnv() { Close(); }
  NetGameEnv(const NetGameEnv&) = delete;
  NetGameEnv& operator=(const NetGameEnv&) = delete;

  // False with the step that failed.
  bool Open(const std::string& spawns, std::string* error);
  // Frees the players, the handlers, the session, the vehicles, the scene and the modules.
  void Close();
  // The data archive (detail.qrd and, unless empty, net.qrd of the spawn text) in place of the
  // one open; false when it cannot be written or opened.
  bool UseData(const std::string& spawns);

  // A tank model tree, not in any tree: a body (its roof, one quad) with "turret" and "gun".
  vwNode* Tank(const char* name);
  // A listed vehicle of the two modes on the node.
  CVehicle* Vehicle(vwNode* node, const Vec3& position, float yaw);
  // While set, the vehicle maker fails (the clone is made, its vehicle is not).
  static void FailMaking(bool on);

  MissionScene scene;
  vwNode* tankTemplate = nullptr;
  CVehicle* local = nullptr;

 private:
  TempDir dir_;
  int archives_ = 0;
  bool open_ = false;
  CVehicleModalData track_{}, amphib_{};
};

}  // namespace ktest
