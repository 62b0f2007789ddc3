// A network game's own cost per frame in the fixture world (tests/support/net_game_env.h), the
// game hosting seven scripted peers on the in-process hub:
// - NetFrame: 60 frames a second with every peer's state (ten lock entries) arriving at 10 Hz
//   and the local state going out at 10 Hz with its locks; what the peers do to send and drain
//   is left out of the time. Reported as frames per second.
// - NameTags: the seven remote vehicles' name tags of one frame, seen through a line query of
//   the world from the player to each tag's point (first hit only, as the AI's sight test makes
//   it). Reported as tags per second.
// The calls into modules not built yet (mode changes, weapon selection) are the empty stand-ins.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "game/mission.h"
#include "game/net_players.h"
#include "game/net_settings.h"
#include "game/net_state.h"
#include "qClass/cls_di.h"
#include "qError/qerror.h"
#include "qMath/qmath.h"
#include "qModel/vmod_project.h"
#include "qNetwork/qnetwork.h"
#include "qUtil/qutil.h"
#include "tests/support/net_game_env.h"
#include "tests/support/net_peer.h"

namespace {

constexpr int kPeers = 7;
constexpr int kFramesPerSend = 6;  // 60 frames a second, states at 10 Hz

void Quiet(int32, const char*, int32, const std::string&) {}

// The sight test of the name tags: nothing between the player's vehicle and the point.
int32 SeesInWorld(vwNode* ignore, const Vec3* point, int32) {
  const CVehicle* player = VehiclePlayer();
  vwNode* own = player->state->modelNode;
  vwNodeSetIntersectSurface(ignore, 0);
  vwNodeSetIntersectSurface(own, 0);
  vClsDISetFirstHitOnly(1);
  vClsDIResult result;
  const Vec3& from = player->state->position;
  const int32 blocked = vClsDILine(CMission::World(), &result, from.x, from.y + 1.5f, from.z, point->x, point->y,
                                   point->z) == 0;
  vClsDISetFirstHitOnly(0);
  vwNodeSetIntersectSurface(ignore, 1);
  vwNodeSetIntersectSurface(own, 1);
  return blocked ? 0 : 1;
}

struct Game {
  ktest::NetGameEnv env;
  plat::LoopbackHub hub;
  std::vector<std::unique_ptr<NetPeer>> peers;

  bool Open() {
    qErrSetSink(Quiet);
    std::string error;
    if (!env.Open("{ { { 10.0 0.0 -10.0 0.0 } } }", &error)) {
      std::fprintf(stderr, "net_game bench: %s\n", error.c_str());
      return false;
    }
    if (NetGameHost(hub, "host", 8) == 0) return false;
    NetRegisterHandlers();
    NetMissionStart();
    CVehicleState* own = env.local->state;
    own->lockCount = VEHICLE_LOCK_TARGETS;
    static Vec3 targets[VEHICLE_LOCK_TARGETS];
    for (int32 i = 0; i < VEHICLE_LOCK_TARGETS; ++i) own->lockTargets[i].position = &targets[i];
    for (int i = 0; i < kPeers; ++i) {
      peers.push_back(std::make_unique<NetPeer>(hub));
      if (!peers.back()->Join("peer")) return false;
    }
    qNetReceive(-1);
    SendStates();
    qNetReceive(-1);
    Drain();
    return NetPlayerCount() == kPeers + 1;
  }
  void SendStates() {
    for (int i = 0; i < kPeers; ++i) {
      NetMsg m{};
      m.type = NETMSG_STATE;
      m.state.slot = 2 + i;
      m.state.mode = 3;
      m.state.position = Vec3{20.0f + 15.0f * float(i), 0.0f, -30.0f};
      m.state.angles = Vec3{0.0f, 0.5f, 0.0f};
      m.state.health = 100.0f;
      m.state.lockCount = NETMSG_MAX_LOCKS;
      for (int32 k = 0; k < NETMSG_MAX_LOCKS; ++k) m.state.locks[k] = Vec3{float(k), 0.0f, -float(k)};
      peers[size_t(i)]->Send(m);
    }
  }
  void Drain() {
    for (auto& p : peers) p->Drain();
  }
  ~Game() { env.Close(); }
};

void BM_NetFrame(benchmark::State& state) {
  Game game;
  if (!game.Open()) {
    state.SkipWithError("the game could not be set up");
    return;
  }
  CVehicle* own = game.env.local;
  for (auto _ : state) {
    state.PauseTiming();
    game.Drain();
    game.SendStates();
    state.ResumeTiming();
    for (int f = 0; f < kFramesPerSend; ++f) {
      qFrameClock.gameTime += 1.0f / 60.0f;
      qNetReceive(-1);
      benchmark::DoNotOptimize(own->NetSendState());
    }
  }
  state.counters["frames"] = benchmark::Counter(double(state.iterations()) * kFramesPerSend, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NetFrame)->Unit(benchmark::kMicrosecond);

void BM_NameTags(benchmark::State& state) {
  Game game;
  if (!game.Open()) {
    state.SkipWithError("the game could not be set up");
    return;
  }
  // The view: camera1 at (0, 10, 30) looking down -z over the arena.
  auto* cam = static_cast<vwCameraData*>(game.env.scene.camera->classData);
  vwCameraSetWindow(game.env.scene.camera, game.env.scene.window);
  vwCameraSetFOV(game.env.scene.camera, 1.2f, 0.9f);
  vwCameraSetNearFarClip(game.env.scene.camera, 1.0f, 1000.0f);
  cam->worldMatrix = Matrix3x4{{1, 0, 0, 0, 1, 0, 0, 0, 1, 60, 10, 30}};
  qMthSetCamera(&cam->worldMatrix);
  vModSetCamera(cam);
  NetSetGameOptions(2);
  NetSetSightTest(SeesInWorld);
  std::vector<CVehicle*> remote;
  for (CNetPlayer* p = NetPlayerList(); p != nullptr; p = p->next) {
    if (p->vehicle != nullptr && p->vehicle != game.env.local) remote.push_back(p->vehicle);
  }
  int64_t shown = 0;
  for (auto _ : state) {
    for (CVehicle* v : remote) shown += v->NetUpdateNameTag();
  }
  state.counters["tags"] = benchmark::Counter(double(state.iterations()) * double(remote.size()), benchmark::Counter::kIsRate);
  state.counters["shown"] = double(shown) / double(state.iterations());
  vModProjectReset();
}
BENCHMARK(BM_NameTags)->Unit(benchmark::kMicrosecond);

}  // namespace
