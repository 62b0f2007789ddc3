// net_peer: scripted peers of a game under test (see net_peer.h).
#include "tests/support/net_peer.h"

#include <cstring>

#include "platform/bytes/bytes.h"
#include "qNetwork/qnetwork.h"

namespace {

// Peers look for sessions under the same application id as the game, or neither side would find
// the other's.
plat::NetGuid GameGuid() {
  plat::NetGuid g;
  std::memcpy(g.bytes, NetGameApplication()->guid, 16);
  return g;
}

// The hub's factory has to be installed before qNetStart, so that the session layer gets its
// service from the hub. Takes the first connection listed; false when there is none.
bool GameSelectConnection(plat::LoopbackHub& hub) {
  plat::NetSetServiceFactory(hub.Factory());
  qNetStart(NetGameApplication());
  int32 n = 0;
  const NetConnection* c = qNetGetConnections(&n);
  return n > 0 && qNetSelectConnection(&c[0]) == 1;
}

}  // namespace

// The session words match those NetPeer::Host sets by default (1, 10 and 10). A failure leaves the
// layer started and the factory installed, so NetGameStop is still due.
int32 NetGameHost(plat::LoopbackHub& hub, const char* name, int32 maxPlayers) {
  if (!GameSelectConnection(hub)) return 0;
  NetSessionRequest r = {};
  r.user1 = 1;
  r.user3 = 10;
  r.user4 = 10;
  r.maxPlayers = maxPlayers;
  std::strcpy(r.name, "Test Arena");
  if (qNetCreateSession(&r) != 1) return 0;
  return qNetCreatePlayer(name);
}

// A peer must already be hosting: the enumeration fills the list that index 0 then picks from, and
// an empty list returns 0.
int32 NetGameJoin(plat::LoopbackHub& hub, const char* name) {
  if (!GameSelectConnection(hub) || qNetEnumSessions() < 1) return 0;
  NetSessionRequest r = {};
  r.index = 0;
  if (qNetJoinSession(&r) != 1) return 0;
  return qNetCreatePlayer(name);
}

void NetGameStop() {
  qNetStop();
  plat::NetSetServiceFactory(nullptr);
}

NetPeer::NetPeer(plat::LoopbackHub& hub) : service_(hub.NewMember()) {}

NetPeer::~NetPeer() = default;

// Reports nothing itself; Host and Join judge success by the service calls that follow.
void NetPeer::Connect() {
  std::vector<plat::NetConnection> c;
  if (service_->EnumConnections(GameGuid(), &c) == plat::kNetOk && !c.empty()) service_->InitializeConnection(c[0]);
}

bool NetPeer::Host(const char* name, int32 maxPlayers, int32 world) {
  Connect();
  plat::NetSessionDesc d;
  d.application = GameGuid();
  d.maxPlayers = maxPlayers;
  d.name = "Peer Arena";
  d.user[0] = world;
  d.user[2] = 10;
  d.user[3] = 10;
  // The player is created only once the session is open, and its id goes to id_, which later sends
  // use as the sender.
  return service_->Open(&d, plat::kNetOpenCreate) == plat::kNetOk &&
         service_->CreatePlayer(name, name, &id_) == plat::kNetOk;
}

bool NetPeer::Join(const char* name) {
  Connect();
  std::vector<plat::NetSessionDesc> found;
  if (service_->EnumSessions(GameGuid(), plat::kNetEnumAll, &found) != plat::kNetOk || found.empty()) return false;
  return service_->Open(&found[0], plat::kNetOpenJoin) == plat::kNetOk &&
         service_->CreatePlayer(name, name, &id_) == plat::kNetOk;
}

// The player goes before the session closes. An id of 0 means there is no player, so a second call
// does not destroy one again.
void NetPeer::Leave() {
  if (id_ != 0) service_->DestroyPlayer(id_);
  service_->Close();
  id_ = 0;
}

// The message is taken by value, so setting the sender leaves the caller's copy as it was. The
// size returned is the encoder's.
int32 NetPeer::Send(NetMsg msg) {
  u8 bytes[NETMSG_MAX_SIZE];
  msg.sender = id_;
  const int32 size = NetMsgEncode(&msg, bytes);
  if (size == 0) return 0;
  const uint32_t flags = msg.type == NETMSG_STATE ? 0u : uint32_t{plat::kNetSendGuaranteed};
  service_->Send(id_, bytes, static_cast<uint32_t>(size), flags, nullptr);
  return size;
}

void NetPeer::SendRaw(const std::vector<u8>& bytes) {
  service_->Send(id_, bytes.data(), static_cast<uint32_t>(bytes.size()), plat::kNetSendGuaranteed, nullptr);
}

NetMsg NetPeer::StateMsg(int32 mode, int32 slot, Vec3 position, float yaw) {
  NetMsg m{};
  m.type = NETMSG_STATE;
  m.state.mode = mode;
  m.state.slot = slot;
  m.state.position = position;
  m.state.angles = Vec3{0.0f, yaw, 0.0f};
  m.state.health = 100.0f;
  return m;
}

int32 NetPeer::SendState(int32 mode, int32 slot, Vec3 position, float yaw) {
  return Send(StateMsg(mode, slot, position, yaw));
}

// After the 8-byte header come the count at offset 8 and the pairs from offset 12, 8 bytes each.
// Two pairs make 28 bytes, the second with its player at 20 and its slot at 24.
void NetPeer::SendSlots(const std::vector<std::pair<int32, int32>>& slots) {
  std::vector<u8> m(12 + 8 * slots.size());
  qNetWriteHeader(m.data(), QNET_MSG_SLOTS, static_cast<int16>(m.size()), id_);
  plat::StoreS32LE(m.data() + 8, static_cast<int32>(slots.size()));
  for (size_t i = 0; i < slots.size(); ++i) {
    plat::StoreS32LE(m.data() + 12 + 8 * i, slots[i].first);
    plat::StoreS32LE(m.data() + 16 + 8 * i, slots[i].second);
  }
  SendRaw(m);
}

std::vector<NetMsg> NetPeer::Inbox::OfType(int16 type) const {
  std::vector<NetMsg> out;
  for (const NetMsg& m : messages) {
    if (m.type == type) out.push_back(m);
  }
  return out;
}

NetPeer::Inbox NetPeer::Drain() {
  Inbox in;
  std::vector<u8> buffer(NETMSG_MAX_SIZE);
  for (int guard = 0; guard < 4096; ++guard) {
    plat::NetReceived head;
    // Receive takes the buffer's capacity in size and gives back the message's length, so it is
    // reset on every round.
    uint32_t size = static_cast<uint32_t>(buffer.size());
    if (service_->Receive(&head, buffer.data(), &size) != plat::kNetOk) break;
    // Sender 0 marks a message of the network service itself, with no game bytes to decode.
    if (head.from == 0) {
      in.system.push_back(head.system);
      continue;
    }
    // Anything shorter than a header is dropped and appears in neither messages nor refused.
    if (size < QNET_HEADER_SIZE) continue;
    const int16 type = plat::LoadS16LE(buffer.data());
    if (type == QNET_MSG_SLOTS && size >= 12) {
      const int32 n = plat::LoadS32LE(buffer.data() + 8);
      in.slots.clear();
      // Pair i ends at byte 20 + 8 * i, so the loop stops at the last whole pair even if the count
      // claims more: 28 bytes yield at most two pairs.
      for (int32 i = 0; i < n && 20 + 8 * static_cast<uint32_t>(i) <= size; ++i) {
        in.slots.emplace_back(plat::LoadS32LE(buffer.data() + 12 + 8 * i), plat::LoadS32LE(buffer.data() + 16 + 8 * i));
      }
      continue;
    }
    NetMsg m;
    const char* why = nullptr;
    if (NetMsgDecode(buffer.data(), static_cast<int32>(size), &m, &why) == 0) {
      in.messages.push_back(m);
    } else {
      in.refused.emplace_back(why);
    }
  }
  return in;
}
