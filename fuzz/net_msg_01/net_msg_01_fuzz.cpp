// Game messages from session members through the receive poll and the slot table. The input is a
// run of chunks {u8 sender: 0 the host, 1 another joiner; u16 length; bytes}; each chunk arrives
// as one message at the layer (a joiner of a hub session) and the poll takes them all.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bytes/bytes.h"
#include "platform/net/net_hub.h"
#include "qNetwork/qnetwork.h"

namespace {

const qNetAppRecord kApp = {{'f', 'u', 'z', 'z'}};

struct Session {
  plat::LoopbackHub hub;
  std::unique_ptr<plat::NetService> host = hub.NewMember();
  std::unique_ptr<plat::NetService> other = hub.NewMember();
  int32_t hostId = 0;
  int32_t otherId = 0;
  const plat::NetService* layer = nullptr;

  Session() {
    plat::NetSetServiceFactory(hub.Factory());
    qNetStart(&kApp);
    plat::NetGuid app;
    std::copy(kApp.guid, kApp.guid + 16, app.bytes);
    std::vector<plat::NetConnection> c;
    host->EnumConnections(app, &c);
    host->InitializeConnection(c[0]);
    plat::NetSessionDesc d;
    d.application = app;
    d.maxPlayers = 8;
    host->Open(&d, plat::kNetOpenCreate);
    host->CreatePlayer("host", "host", &hostId);
    int32 n = 0;
    const NetConnection* lc = qNetGetConnections(&n);
    qNetSelectConnection(&lc[0]);
    qNetEnumSessions();
    NetSessionRequest r = {};
    qNetJoinSession(&r);
    qNetCreatePlayer("fuzz");
    other->InitializeConnection(c[0]);
    std::vector<plat::NetSessionDesc> found;
    other->EnumSessions(app, plat::kNetEnumAll, &found);
    if (!found.empty()) other->Open(&found[0], plat::kNetOpenJoin);
    other->CreatePlayer("other", "other", &otherId);
    layer = hub.LastMade();
    qNetReceive(-1);
  }
};

int32 Sink(int32, const u8*) { return 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Session* session = [] {
    auto* s = new Session;
    for (int32 t = 1; t <= 20; ++t) qNetAddHandler(t, Sink);
    return s;
  }();
  size_t at = 0;
  while (at + 3 <= size) {
    const bool fromHost = (data[at] & 1) == 0;
    const size_t length = plat::LoadU16LE(data + at + 1);
    at += 3;
    const size_t take = length < size - at ? length : size - at;
    session->hub.InjectRaw(session->layer, fromHost ? session->hostId : session->otherId,
                           std::vector<uint8_t>(data + at, data + at + take));
    at += take;
  }
  qNetReceive(-1);
  return 0;
}
