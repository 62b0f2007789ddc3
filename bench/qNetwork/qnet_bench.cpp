// The session layer's hot paths: an empty poll on both back ends, one message through the
// game's 18 handlers, a guaranteed round trip over ENet on 127.0.0.1, and the host's relay for
// seven joiners. Loopback only; every wait is bounded.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <memory>
#include <thread>
#include <vector>

#include "platform/bytes/bytes.h"
#include "platform/net/net_enet.h"
#include "platform/net/net_hub.h"
#include "qNetwork/qnetwork.h"

namespace {

// Each benchmark sets up a session in one thread, drives both ends by polling and times one path
// through it. HubSession joins the qNet layer to an in-process hub, while the ENet cases call
// LoopbackOnly before any service is created. HostMember and JoinMember build raw members that
// bypass the layer, and WaitFor and Drain keep those members moving. The layer is global state, so
// a benchmark that starts it also stops it before returning, on its error path too.
const qNetAppRecord kApp = {{'b', 'e', 'n', 'c', 'h'}};

// Copies the id out of kApp, so the raw members and the layer, which is started with kApp itself,
// name the same application.
plat::NetGuid AppGuid() {
  plat::NetGuid g;
  std::memcpy(g.bytes, kApp.guid, 16);
  return g;
}

// Overwrites values already in the environment, and they stay set for later benchmarks in the
// process. The ports are given as 0, so callers ask the host for its real one with
// DiscoveryPort().
void LoopbackOnly() {
  setenv("KORVEL_NET_DISCOVERY_PORT", "0", 1);
  setenv("KORVEL_NET_GAME_PORT", "0", 1);
  setenv("KORVEL_NET_DISCOVERY_ADDRESS", "127.0.0.1", 1);
  unsetenv("KORVEL_NET_PORT_FILE");
}

// Polls without sleeping, so done() must itself do the work that brings the condition about. It
// runs at least once, and the deadline is checked only after a failed call, so a slow done() can
// overrun ms.
bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
  }
  return true;
}

// Takes the first connection the service lists, so the list must not be empty. The connection is
// initialised before the session is opened, and the player is created in the open session.
void HostMember(plat::NetService* s, int32_t* id, int32_t maxPlayers) {
  std::vector<plat::NetConnection> c;
  s->EnumConnections(AppGuid(), &c);
  s->InitializeConnection(c[0]);
  plat::NetSessionDesc d;
  d.application = AppGuid();
  d.maxPlayers = maxPlayers;
  d.name = "Bench";
  s->Open(&d, plat::kNetOpenCreate);
  s->CreatePlayer("host", "host", id);
}

bool JoinMember(plat::NetService* s, const std::string& address, int32_t* id) {
  plat::NetConnection c{plat::kNetProviderTcpIp, "forced", plat::NetTcpAddressData(address)};
  s->InitializeConnection(c);
  std::vector<plat::NetSessionDesc> found;
  // Starts as the connecting code, so a wait that times out cannot pass the kNetOk test in the
  // return below.
  int32_t rc = plat::DPERR_CONNECTING;
  WaitFor([&] { return (rc = s->EnumSessions(AppGuid(), plat::kNetEnumAll | plat::kNetEnumReturnStatus, &found)) !=
                       plat::DPERR_CONNECTING; });
  return rc == plat::kNetOk && !found.empty() && s->Open(&found[0], plat::kNetOpenJoin) == plat::kNetOk &&
         s->CreatePlayer("j", "j", id) == plat::kNetOk;
}

// Takes every waiting message of a member; returns how many game messages there were.
int Drain(plat::NetService* s) {
  int n = 0;
  uint8_t buf[2048];
  for (;;) {
    plat::NetReceived head;
    // Receive gets the address of size, so it is set back to the full buffer capacity for each
    // message.
    uint32_t size = sizeof buf;
    if (s->Receive(&head, buf, &size) != plat::kNetOk) return n;
    // A message whose sender id is 0 is taken off the queue but not counted.
    n += head.from != 0 ? 1 : 0;
  }
}

// The layer joined to a hub session whose host the benchmark drives.
struct HubSession {
  // Declared before host because host is made from it; members are destroyed in reverse order, so
  // the hub outlives its member.
  plat::LoopbackHub hub;
  std::unique_ptr<plat::NetService> host = hub.NewMember();
  int32_t hostId = 0;
  HubSession() {
    // The factory must be in place before qNetStart, and the host's session must be open before
    // the layer enumerates, or there would be nothing to join.
    plat::NetSetServiceFactory(hub.Factory());
    qNetStart(&kApp);
    HostMember(host.get(), &hostId, 8);
    int32 n = 0;
    const NetConnection* c = qNetGetConnections(&n);
    qNetSelectConnection(&c[1]);  // IPX: nothing printed
    qNetEnumSessions();
    NetSessionRequest r = {};
    qNetJoinSession(&r);
    qNetCreatePlayer("bench");
    // One poll before the timing, so that work left over from joining is not charged to the first
    // iteration.
    qNetReceive(-1);
  }
  ~HubSession() {
    // The layer stops while the hub and the host still exist; both are destroyed only after this
    // body ends.
    qNetStop();
    plat::NetSetServiceFactory(nullptr);
  }
};

void BM_EmptyReceiveHub(benchmark::State& state) {
  HubSession s;
  for (auto _ : state) benchmark::DoNotOptimize(qNetReceive(-1));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmptyReceiveHub);

// The layer hosts the session itself here, so no second member is needed and nobody sends to it.
void BM_EmptyReceiveEnet(benchmark::State& state) {
  LoopbackOnly();
  plat::NetSetServiceFactory(nullptr);
  qNetStart(&kApp);
  int32 n = 0;
  const NetConnection* c = qNetGetConnections(&n);
  qNetSelectConnection(&c[0]);
  NetSessionRequest r = {};
  r.maxPlayers = 8;
  std::strcpy(r.name, "Bench");
  qNetCreateSession(&r);
  qNetCreatePlayer("bench");
  for (auto _ : state) benchmark::DoNotOptimize(qNetReceive(-1));
  state.SetItemsProcessed(state.iterations());
  qNetStop();
}
BENCHMARK(BM_EmptyReceiveEnet);

int32 g_handled = 0;
int32 Empty(int32, const u8*) { return 0; }
int32 Count(int32, const u8*) {
  ++g_handled;
  return 0;
}

void BM_OneMessageThrough18Handlers(benchmark::State& state) {
  HubSession s;
  // The game's handler list: types 6, 7, 10, 1, 8, 9, 11, 14, 12, 13, 15 .. 20, 3 (and the layer's).
  for (int32 t : {6, 7, 10, 8, 9, 11, 14, 12, 13, 15, 16, 17, 18, 19, 20, 3}) qNetAddHandler(t, t == 6 ? Count : Empty);
  // A second handler for type 6. The check after the loop holds only if Count still runs once for
  // each message.
  qNetAddHandler(6, Empty);
  uint8_t m[68] = {};
  qNetWriteHeader(m, 6, 68, s.hostId);
  // The library may call this function several times with different iteration counts, and the
  // global would carry over.
  g_handled = 0;
  for (auto _ : state) {
    s.host->Send(s.hostId, m, 68, 0, nullptr);
    qNetReceive(-1);
  }
  if (g_handled != static_cast<int32>(state.iterations())) state.SkipWithError("messages lost");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneMessageThrough18Handlers);

int32 g_echoes = 0;
int32 Echo(int32, const u8*) {
  ++g_echoes;
  return 0;
}

void BM_EnetRoundTrip(benchmark::State& state) {
  LoopbackOnly();
  plat::NetSetServiceFactory(nullptr);
  std::unique_ptr<plat::NetService> host;
  plat::NetCreateEnetService(&host);
  int32_t hostId = 0;
  HostMember(host.get(), &hostId, 2);
  qNetStart(&kApp);
  // Type 40 is the ping and 41 the pong. The layer needs a handler only for 41; the raw host just
  // counts what Drain takes.
  qNetAddHandler(41, Echo);
  if (!qNetConnectTcpAddress(("127.0.0.1:" + std::to_string(host->DiscoveryPort())).c_str(), 0) ||
      qNetEnumSessions() < 1) {
    state.SkipWithError("no session");
    qNetStop();
    return;
  }
  NetSessionRequest r = {};
  qNetJoinSession(&r);
  qNetCreatePlayer("bench");
  uint8_t ping[12] = {}, pong[12] = {};
  qNetWriteHeader(ping, 40, 12, qNetGetPlayerId());
  qNetWriteHeader(pong, 41, 12, hostId);
  std::vector<double> us;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const int32 before = g_echoes;
    qNetSendGuaranteed(ping);
    bool ok = WaitFor([&] { return Drain(host.get()) > 0; }, 5000);
    host->Send(hostId, pong, 12, plat::kNetSendGuaranteed | plat::kNetSendAsync | plat::kNetSendNoSendComplete, nullptr);
    // A negative result from qNetReceive does not end the wait; it is polled again until the echo
    // is counted or 5 seconds pass.
    ok = ok && WaitFor([&] { return qNetReceive(-1) >= 0 && g_echoes > before; }, 5000);
    if (!ok) {
      state.SkipWithError("round trip lost");
      break;
    }
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  if (!us.empty()) {
    // Only the middle element needs its sorted place: with 2000 samples that is index 1000, the
    // upper of the two middle values.
    std::nth_element(us.begin(), us.begin() + us.size() / 2, us.end());
    state.counters["median_us"] = us[us.size() / 2];
  }
  state.SetItemsProcessed(state.iterations());
  qNetStop();
}
BENCHMARK(BM_EnetRoundTrip)->Iterations(2000)->UseRealTime();

void BM_HostRelaySevenJoiners(benchmark::State& state) {
  LoopbackOnly();
  std::unique_ptr<plat::NetService> host;
  plat::NetCreateEnetService(&host);
  int32_t hostId = 0;
  HostMember(host.get(), &hostId, 8);
  const std::string address = "127.0.0.1:" + std::to_string(host->DiscoveryPort());
  std::vector<std::unique_ptr<plat::NetService>> joiners(7);
  std::vector<int32_t> ids(7);
  for (size_t i = 0; i < joiners.size(); ++i) {
    plat::NetCreateEnetService(&joiners[i]);
    if (!JoinMember(joiners[i].get(), address, &ids[i])) {
      state.SkipWithError("join failed");
      return;
    }
  }
  // The condition is never true, so this is a plain 300 ms delay.
  WaitFor([&] { return false; }, 300);  // let the rosters settle
  for (auto& j : joiners) Drain(j.get());
  Drain(host.get());
  const int perJoiner = static_cast<int>(state.range(0));
  int64_t relayed = 0;
  for (auto _ : state) {
    std::vector<int> got(joiners.size(), 0);
    for (int k = 0; k < perJoiner; ++k) {
      for (size_t i = 0; i < joiners.size(); ++i) {
        uint8_t m[32] = {};
        qNetWriteHeader(m, 40, 32, ids[i]);
        joiners[i]->Send(ids[i], m, 32, plat::kNetSendGuaranteed | plat::kNetSendAsync | plat::kNetSendNoSendComplete,
                         nullptr);
      }
      // Empties the queues after every 64 rounds, or 448 messages, rather than letting all 14,000
      // pile up. With 2000 rounds this happens 31 times, and the last 16 rounds are left to the
      // wait below.
      if (k % 64 == 63) {
        Drain(host.get());
        for (size_t i = 0; i < joiners.size(); ++i) got[i] += Drain(joiners[i].get());
      }
    }
    const bool ok = WaitFor([&] {
      Drain(host.get());
      bool all = true;
      for (size_t i = 0; i < joiners.size(); ++i) {
        got[i] += Drain(joiners[i].get());
        // A joiner hears the six others but not itself: 6 * 2000 = 12,000 messages.
        all = all && got[i] >= 6 * perJoiner;
      }
      return all;
    }, 30000);
    if (!ok) {
      state.SkipWithError("relay lost messages");
      break;
    }
    relayed += int64_t(7) * perJoiner;
  }
  state.SetItemsProcessed(relayed);  // messages the host relayed (each to six others)
}
BENCHMARK(BM_HostRelaySevenJoiners)->Arg(2000)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
