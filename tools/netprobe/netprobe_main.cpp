// netprobe: drives the engine's session layer from the command line, one step after another,
// and prints a line for every step and every event of the layer. Tests start several of them
// on loopback; a person can use it to check a LAN.
//
//   netprobe [--name NAME] [--timeout SECONDS] STEP...
//
// Steps (each waits at most until the overall time-out, 60 s by default):
//   host SESSION MAX        host a session of MAX players (the discovery port is printed)
//   join ADDRESS            join the session at "host[:discovery port]"
//   enum ADDRESS SESSION    enumerate afresh until SESSION is listed
//   players N               wait until N players (the local one included) are in the session
//   send N                  send N guaranteed messages, numbered 0..N-1
//   expect N                wait for N numbered guaranteed messages of one sender, in order
//   stream N                send N vehicle-state messages (unguaranteed), one every 5 ms
//   expect-stream K         wait for K vehicle-state messages with rising numbers
//   set-name SESSION        host: rename the session (the description)
//   expect-name SESSION     wait until the session's name is SESSION
//   expect-host             wait until this player hosts the session
//   expect-host-is ID       wait until player ID hosts the session
//   expect-gone ID|any      wait until that player (or any) has left
//   hold SECONDS            keep receiving for that long
//   hold-until-lost         keep receiving until the session is lost (or the time-out)
// The exit status is 0 when every step succeeded, 1 otherwise.
#include <cstdarg>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/bytes/bytes.h"
#include "qNetwork/qnetwork.h"

namespace {

constexpr int16 kProbeType = 40;
constexpr qNetAppRecord kApplication = {{'k', 'o', 'r', 'v', 'e', 'l', '-', 'n', 'e', 't', 'p', 'r', 'o', 'b', 'e', 1}};

using Clock = std::chrono::steady_clock;
Clock::time_point g_deadline;

int g_players = 0;
int g_gone = 0;
int32 g_goneIds[64];
bool g_lost = false;
int32 g_expectFrom = 0;
int32 g_nextNumber = 0;
bool g_outOfOrder = false;
int32 g_streamLast = -1;
int32 g_streamCount = 0;
bool g_streamBackwards = false;

void Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Line(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void OnEvent(const qNetEvent& e) {
  switch (e.kind) {
    case QNET_EVENT_HOSTING: Line("event hosting discovery-port=%d", e.value); break;
    case QNET_EVENT_JOINED: Line("event joined session=%s", e.text.c_str()); break;
    case QNET_EVENT_PLAYER_CREATED:
      ++g_players;
      Line("event player-created id=%d name=%s", e.player, e.text.c_str());
      break;
    case QNET_EVENT_PLAYER_DESTROYED:
      --g_players;
      if (g_gone < 64) g_goneIds[g_gone] = e.player;
      ++g_gone;
      Line("event player-destroyed id=%d", e.player);
      break;
    case QNET_EVENT_HOST: Line("event host id=%d", e.player); break;
    case QNET_EVENT_SESSION_DESC: Line("event session-desc name=%s", e.text.c_str()); break;
    case QNET_EVENT_SESSION_LOST:
      g_lost = true;
      Line("event session-lost");
      break;
    case QNET_EVENT_REFUSED: Line("event refused from=%d reason=%s", e.player, e.text.c_str()); break;
  }
}

int32 OnProbe(int32 from, const u8* m) {
  if (plat::LoadS16LE(m + 2) != 12) return 0;
  const int32 n = plat::LoadS32LE(m + 8);
  if (g_expectFrom == 0) g_expectFrom = from;
  if (from != g_expectFrom || n != g_nextNumber) g_outOfOrder = true;
  ++g_nextNumber;
  return 0;
}

int32 OnState(int32, const u8* m) {
  if (plat::LoadS16LE(m + 2) != 12) return 0;
  const int32 n = plat::LoadS32LE(m + 8);
  if (n <= g_streamLast) g_streamBackwards = true;
  g_streamLast = n;
  ++g_streamCount;
  return 0;
}

// Receives until done() holds or the time is up.
template <typename Done>
bool Pump(Done done) {
  while (Clock::now() < g_deadline) {
    if (qNetReceive(-1) < 0) g_lost = true;
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

void SendNumbered(int16 type, int32 n, bool guaranteed) {
  u8 m[12];
  qNetWriteHeader(m, type, 12, qNetGetPlayerId());
  plat::StoreS32LE(m + 8, n);
  guaranteed ? qNetSendGuaranteed(m) : qNetSend(m);
}

int ToInt(const char* s) { return std::atoi(s); }

bool Connect(const char* name) {
  if (qNetCreatePlayer(name) == 0) return false;
  g_players = qNetEnumPlayers();
  Line("player id=%d host=%d players=%d", qNetGetPlayerId(), qNetIsHost(), g_players);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string name = "probe";
  int timeout = 60;
  int i = 1;
  for (; i + 1 < argc && argv[i][0] == '-' && argv[i][1] == '-'; i += 2) {
    if (std::strcmp(argv[i], "--name") == 0) name = argv[i + 1];
    else if (std::strcmp(argv[i], "--timeout") == 0) timeout = ToInt(argv[i + 1]);
  }
  if (i >= argc) {
    std::fprintf(stderr, "usage: netprobe [--name NAME] [--timeout SECONDS] STEP...\n");
    return 2;
  }
  g_deadline = Clock::now() + std::chrono::seconds(timeout);
  qNetSetEventListener(OnEvent);
  qNetStart(&kApplication);
  qNetAddHandler(kProbeType, OnProbe);
  qNetAddHandler(QNET_MSG_VEHICLE_STATE, OnState);

  bool ok = true;
  auto arg = [&](int k) -> const char* { return i + k < argc ? argv[i + k] : ""; };
  while (ok && i < argc) {
    const std::string step = argv[i];
    int used = 1;
    if (step == "host") {
      used = 3;
      int32 count = 0;
      const NetConnection* c = qNetGetConnections(&count);
      NetSessionRequest r = {};
      std::snprintf(r.name, sizeof r.name, "%s", arg(1));
      r.maxPlayers = ToInt(arg(2));
      ok = count > 0 && qNetSelectConnection(&c[0]) && qNetCreateSession(&r) && Connect(name.c_str());
    } else if (step == "join") {
      used = 2;
      NetSessionRequest r = {};
      ok = qNetConnectTcpAddress(arg(1), 0) && qNetEnumSessions() > 0 && qNetJoinSession(&r) && Connect(name.c_str());
    } else if (step == "enum") {
      used = 3;
      const std::string want = arg(2);
      ok = qNetConnectTcpAddress(arg(1), 0) && Pump([&] {
             const int32 n = qNetEnumSessions();
             for (int32 k = 0; k < n; ++k) {
               if (want == qNetGetSessionName(k)) return true;
             }
             std::this_thread::sleep_for(std::chrono::milliseconds(50));
             return false;
           });
    } else if (step == "players") {
      used = 2;
      const int want = ToInt(arg(1));
      ok = Pump([&] { return g_players >= want; });
    } else if (step == "send") {
      used = 2;
      for (int32 n = 0; n < ToInt(arg(1)); ++n) SendNumbered(kProbeType, n, true);
    } else if (step == "expect") {
      used = 2;
      const int want = ToInt(arg(1));
      ok = Pump([&] { return g_outOfOrder || g_nextNumber >= want; }) && !g_outOfOrder;
    } else if (step == "stream") {
      used = 2;
      for (int32 n = 0; n < ToInt(arg(1)) && Clock::now() < g_deadline; ++n) {
        SendNumbered(QNET_MSG_VEHICLE_STATE, n, false);
        const auto next = Clock::now() + std::chrono::milliseconds(5);
        Pump([&] { return Clock::now() >= next; });
      }
    } else if (step == "expect-stream") {
      used = 2;
      const int want = ToInt(arg(1));
      ok = Pump([&] { return g_streamCount >= want; }) && !g_streamBackwards;
    } else if (step == "set-name") {
      used = 2;
      NetSessionRequest r = {};
      ok = qNetGetSessionSettings(&r);
      std::snprintf(r.name, sizeof r.name, "%s", arg(1));
      ok = ok && qNetSetSessionSettings(&r);
    } else if (step == "expect-name") {
      used = 2;
      const std::string want = arg(1);
      ok = Pump([&] {
        NetSessionRequest r = {};
        return qNetGetSessionSettings(&r) && want == r.name;
      });
    } else if (step == "expect-host") {
      ok = Pump([] { return qNetIsHost() != 0; });
    } else if (step == "expect-host-is") {
      used = 2;
      const int32 want = ToInt(arg(1));
      ok = Pump([&] { return qNetGetHostId() == want; });
    } else if (step == "expect-gone") {
      used = 2;
      const std::string who = arg(1);
      ok = Pump([&] {
        for (int k = 0; k < g_gone && k < 64; ++k) {
          if (who == "any" || g_goneIds[k] == ToInt(who.c_str())) return true;
        }
        return false;
      });
    } else if (step == "hold") {
      used = 2;
      const auto until = Clock::now() + std::chrono::seconds(ToInt(arg(1)));
      Pump([&] { return Clock::now() >= until; });
    } else if (step == "hold-until-lost") {
      Pump([] { return g_lost; });
    } else {
      std::fprintf(stderr, "netprobe: unknown step %s\n", step.c_str());
      ok = false;
    }
    Line("step %s %s", step.c_str(), ok ? "ok" : "FAILED");
    i += used;
  }
  qNetDestroyPlayer();
  qNetStop();
  return ok ? 0 : 1;
}
