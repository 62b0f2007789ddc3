// A newcomer's catch-up burst: the world so far, 50 craters and 2,000 (or 5,000) logged
// activation records, goes to the player who joins, in one message each.
// - CatchUpHost/N: the game hosts; a peer joins and its first state arrives: the one
//   qNetReceive(-1) in which the host makes the record and resends the world. Milliseconds.
// - CatchUpJoiner/N: the game has joined; the host's burst waits, and the game takes all of it
//   (craters cut into the flat world, records decoded and looked up) in one qNetReceive(-1).
// Both report the burst's milliseconds as "ms"; more than 100 would be a visible stall.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "game/net_players.h"
#include "qDEClient/qdeclient.h"
#include "qEffect/qeffect.h"
#include "qEffect/qeff_types.h"
#include "qError/qerror.h"
#include "qImage/qimg_texture.h"
#include "qNetwork/qnetwork.h"
#include "save/qsave.h"
#include "tests/support/dec_world.h"
#include "tests/support/net_game_env.h"
#include "tests/support/net_peer.h"

namespace {

constexpr int32 kCraters = 50;

void Quiet(int32, const char*, int32, const std::string&) {}

// Craters 10 units apart, 5 x 5 to a cell of the flat world: where the i-th goes.
void CraterPlace(int32 i, float* x, float* z) {
  const int32 cell = i / 25, k = i % 25;
  *x = 50.0f * float(cell % 2) + 5.0f + 10.0f * float(k % 5);
  *z = -50.0f * float(cell / 2) - 5.0f - 10.0f * float(k / 5);
}

struct CatchUp {
  ktest::NetGameEnv env;
  plat::LoopbackHub hub;
  vwNode* world = nullptr;

  bool Open() {
    qErrSetSink(Quiet);
    std::string error;
    if (!env.Open("{ { { 10.0 0.0 -10.0 0.0 } { 20.0 0.0 -10.0 0.0 } } }", &error)) {
      std::fprintf(stderr, "catch-up bench: %s\n", error.c_str());
      return false;
    }
    qImgInit(nullptr);
    qSaveInit();
    world = ktest::DecFlatWorld(nullptr);
    if (world == nullptr) return false;
    vwWorldSetMaxDECFeatures(world, kCraters);
    return qDecInit(world) == 0;
  }
  ~CatchUp() {
    NetUnregisterHandlers();
    qDecShutdown();
    qEffFreeActivationLog();
    qSaveShutdown();
    qImgShutdown();
    env.Close();
  }
};

// The one qNetReceive(-1) that takes the burst, timed (the rest of the iteration is not): its ms.
double TimedBurst(benchmark::State& state) {
  state.ResumeTiming();
  const auto start = std::chrono::steady_clock::now();
  qNetReceive(-1);
  const auto end = std::chrono::steady_clock::now();
  state.PauseTiming();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

void BM_CatchUpHost(benchmark::State& state) {
  CatchUp c;
  if (!c.Open() || NetGameHost(c.hub, "host", 8) == 0) {
    state.SkipWithError("the game could not be set up");
    return;
  }
  NetRegisterHandlers();
  NetMissionStart();
  // The world so far: the host's own craters (made through its handler) and the log.
  for (int32 i = 0; i < kCraters; ++i) {
    qDecCraterParams b;
    qDecGetCraterDefaults(&b);
    CraterPlace(i, &b.x, &b.z);
    b.y = 0.0f;
    b.radius = 2.0f;
    b.owner = c.env.local->state->modelNode;
    qDecInstanceCrater(&b);
  }
  static qEffAnim anim{};
  std::strcpy(anim.name, "door_slide");
  anim.flags = QEFF_ANIM_DECIDES_LOG | QEFF_ANIM_LOG | QEFF_ANIM_DECIDES_SEND;
  const qEffActivationValues values{};
  for (int64_t i = 0; i < state.range(0); ++i) qEffLogActivation(&anim, 2, nullptr, &values);
  if (qDecHistoryCount() != kCraters || qEffGetActivationRecordCount() != state.range(0)) {
    std::fprintf(stderr, "catch-up bench: %d craters, %d records\n", qDecHistoryCount(), qEffGetActivationRecordCount());
    state.SkipWithError("the world could not be made");
    return;
  }
  double worst = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto peer = std::make_unique<NetPeer>(c.hub);
    peer->Join("newcomer");
    qNetReceive(-1);
    peer->SendState(3, 2, Vec3{20, 0, -10});
    worst = std::max(worst, TimedBurst(state));
    size_t got = 0;
    for (int guard = 0; guard < 8; ++guard) {  // a drain takes at most 4096 messages
      const size_t n = peer->Drain().messages.size();
      got += n;
      if (n == 0) break;
    }
    if (got < size_t(kCraters + state.range(0))) {
      state.SkipWithError("the burst did not arrive whole");
      break;
    }
    peer->Leave();
    qNetReceive(-1);
    state.ResumeTiming();
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_CatchUpHost)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CatchUpJoiner(benchmark::State& state) {
  CatchUp c;
  NetPeer host(c.hub);
  if (!c.Open() || !host.Host("host", 8) || NetGameJoin(c.hub, "late") == 0) {
    state.SkipWithError("the game could not be set up");
    return;
  }
  NetRegisterHandlers();
  host.SendSlots({{host.Id(), 1}, {qNetGetPlayerId(), 2}});
  NetMissionStart();
  double worst = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int32 i = 0; i < kCraters; ++i) {
      NetMsg m{};
      m.type = NETMSG_CRATER;
      m.crater.flags = NETMSG_CRATER_RELAYED;
      m.crater.material = -1;
      CraterPlace(i, &m.crater.position.x, &m.crater.position.z);
      m.crater.radius = 2.0f;
      host.Send(m);
    }
    for (int64_t i = 0; i < state.range(0); ++i) {
      NetMsg m{};
      m.type = NETMSG_ACTIVATION;
      m.activation.type = 2;
      m.activation.id = 0x0C000000u | uint32(i);
      std::snprintf(m.activation.anim, sizeof m.activation.anim, "door_%lld", static_cast<long long>(i % 97));
      m.activation.node = m.activation.nodeA = m.activation.nodeB = -1;
      host.Send(m);
    }
    worst = std::max(worst, TimedBurst(state));
    if (qDecHistoryCount() != kCraters) {
      state.SkipWithError("the craters were not all made");
      break;
    }
    qDecRemoveAllFeatures();
    qDecClearHistory();
    state.ResumeTiming();
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_CatchUpJoiner)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
