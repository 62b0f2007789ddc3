// The ENet back end in one process, on 127.0.0.1 only: the beacon and a direct address, the
// order of guaranteed messages both ways, the caps on messages and frames, a stranger's frames,
// and the host's departure with the lowest joiner taking over.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/bytes/bytes.h"
#include "platform/net/net_enet.h"
#include "platform/net/net_frames.h"

namespace {

using namespace plat;

// One application id for every session, query and roster below; enumeration finds a host only
// under the id it was opened with. The nine letters fill the front and aggregate initialization
// zeroes the rest.
const NetGuid kApp = {{'e', 'n', 'e', 't', '-', 't', 'e', 's', 't'}};

// Polls until done() or the time is up (generous: the machine may be loaded).
bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  // The steady clock keeps the limit right even if the wall clock is set during a run.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last look after the deadline, so a condition that came true during the final sleep still
  // counts. The callers' conditions often pump, so this call can also take in messages.
  return done();
}

// One participant: a service it owns and all that Pump has taken from it. Nothing is ever removed
// from game or system, so tests compare totals since construction. Destroying a Member destroys
// its service, which is how a test makes a host leave.
struct Member {
  std::unique_ptr<NetService> s;
  int32_t id = 0;
  std::vector<std::pair<int32_t, std::vector<uint8_t>>> game;  // (from, bytes)
  std::vector<NetSystemMessage> system;

  Member() { EXPECT_EQ(NetCreateEnetService(&s), kNetOk); }
  // Drains the service's queue, sorting messages by sender, and returns at the first result other
  // than kNetOk, normally an empty queue. The guard ends the loop after 100000 messages, so a
  // queue that keeps filling cannot hang the test.
  void Pump() {
    for (int guard = 0; guard < 100000; ++guard) {
      NetReceived head;
      // A fresh buffer each round, because the game branch below moves it away. The size goes in
      // as the capacity and comes back as the length of the message.
      std::vector<uint8_t> buf(2048);
      uint32_t size = static_cast<uint32_t>(buf.size());
      if (s->Receive(&head, buf.data(), &size) != kNetOk) return;
      buf.resize(size);
      // Sender 0 marks a message of the service itself: its content is in head.system and the byte
      // buffer is dropped.
      if (head.from == 0) {
        system.push_back(head.system);
      } else {
        game.emplace_back(head.from, std::move(buf));
      }
    }
  }
  template <typename T>
  int Count() const {
    int n = 0;
    for (const NetSystemMessage& m : system) n += std::holds_alternative<T>(m) ? 1 : 0;
    return n;
  }
  // Creates the session as its first player. The steps build on each other: choose the connection,
  // open the session, then create the player. A failed ASSERT leaves only this helper, not the
  // calling test, so later failures may stem from an earlier one here.
  void Host(int32_t maxPlayers) {
    std::vector<NetConnection> c;
    ASSERT_EQ(s->EnumConnections(kApp, &c), kNetOk);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].name, "Internet TCP/IP Connection");
    ASSERT_EQ(s->InitializeConnection(c[0]), kNetOk);
    NetSessionDesc d;
    d.application = kApp;
    d.maxPlayers = maxPlayers;
    d.name = "Loopback Arena";
    // An arbitrary mark that Join looks for, showing that the user fields travel with the
    // description found by enumeration.
    d.user[1] = 77;
    ASSERT_EQ(s->Open(&d, kNetOpenCreate), kNetOk);
    ASSERT_EQ(s->CreatePlayer("host", "host", &id), kNetOk);
    // SetUp asks for port 0, so the real port is known only now; joiners need it to address their
    // query.
    ASSERT_NE(s->DiscoveryPort(), 0);
  }
  // Goes to the host by address instead of picking an enumerated connection. Enumeration runs in
  // the background, so it is polled until its status settles, and the description it found is then
  // passed to Open. Exactly one session may answer.
  void Join(uint16_t discoveryPort, const char* name) {
    NetConnection c{kNetProviderTcpIp, "forced TCP/IP", NetTcpAddressData("127.0.0.1:" + std::to_string(discoveryPort))};
    ASSERT_EQ(s->InitializeConnection(c), kNetOk);
    std::vector<NetSessionDesc> found;
    int32_t rc = DPERR_CONNECTING;
    ASSERT_TRUE(WaitFor([&] {
      // With the return-status flag the call gives DPERR_CONNECTING while the search is still
      // running, and the final call leaves the sessions in found.
      rc = s->EnumSessions(kApp, kNetEnumAll | kNetEnumReturnStatus, &found);
      return rc != DPERR_CONNECTING;
    }));
    ASSERT_EQ(rc, kNetOk);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "Loopback Arena");
    EXPECT_EQ(found[0].user[1], 77);
    ASSERT_EQ(s->Open(&found[0], kNetOpenJoin), kNetOk);
    ASSERT_EQ(s->CreatePlayer(name, name, &id), kNetOk);
  }
  // Sends count messages of 12 bytes, little-endian: type 40, length 12, the sender's id, then a
  // running number at offset 8 by which the receiver's order is checked. The third one from player
  // 1002 is 28 00 0C 00 EA 03 00 00 02 00 00 00.
  void SendNumbered(int count, bool guaranteed) {
    for (int i = 0; i < count; ++i) {
      uint8_t m[12];
      StoreS16LE(m, 40);
      StoreS16LE(m + 2, 12);
      StoreS32LE(m + 4, id);
      StoreS32LE(m + 8, i);
      // An asynchronous guaranteed send is only queued, hence DPERR_PENDING as its good result; a
      // plain send returns kNetOk.
      ASSERT_EQ(s->Send(id, m, 12, guaranteed ? kNetSendGuaranteed | kNetSendAsync | kNetSendNoSendComplete : 0, nullptr),
                guaranteed ? DPERR_PENDING : kNetOk);
    }
  }
};

// Port 0 lets the system pick free ports, so runs side by side do not collide, and the loopback
// discovery address keeps queries on this machine. SetUp runs before a test builds its Members, so
// their services start with these settings.
class NetEnet : public testing::Test {
 protected:
  void SetUp() override {
    setenv("KORVEL_NET_DISCOVERY_PORT", "0", 1);
    setenv("KORVEL_NET_GAME_PORT", "0", 1);
    setenv("KORVEL_NET_DISCOVERY_ADDRESS", "127.0.0.1", 1);
    unsetenv("KORVEL_NET_PORT_FILE");
  }
};

TEST_F(NetEnet, DirectAddressJoinsAndGuaranteedMessagesKeepTheirOrderBothWays) {
  Member host, joiner;
  host.Host(4);
  joiner.Join(host.s->DiscoveryPort(), "joiner");
  EXPECT_NE(joiner.id, host.id);
  // Waits until the host has heard of the joiner, so that both sides know each other before the
  // numbered messages start.
  ASSERT_TRUE(WaitFor([&] {
    host.Pump();
    return host.Count<NetSysMsgCreatePlayer>() == 1;
  }));
  NetCaps caps;
  ASSERT_EQ(joiner.s->GetPlayerCaps(host.id, &caps), kNetOk);
  EXPECT_NE(caps.flags & kNetCapsIsHost, 0u);
  ASSERT_EQ(joiner.s->GetPlayerCaps(joiner.id, &caps), kNetOk);
  EXPECT_EQ(caps.flags & kNetCapsIsHost, 0u);

  // Both directions are queued before either side pumps, so the two streams are under way
  // together.
  joiner.SendNumbered(300, true);
  host.SendNumbered(300, true);
  ASSERT_TRUE(WaitFor([&] {
    host.Pump();
    joiner.Pump();
    return host.game.size() == 300 && joiner.game.size() == 300;
  }));
  // With exactly 300 messages on each side, number i at place i proves that none was lost, doubled
  // or overtaken.
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(host.game[i].first, joiner.id);
    EXPECT_EQ(LoadS32LE(host.game[i].second.data() + 8), i);
    EXPECT_EQ(joiner.game[i].first, host.id);
    EXPECT_EQ(LoadS32LE(joiner.game[i].second.data() + 8), i);
  }
  // The description travels to the joiner.
  NetSessionDesc d;
  d.application = kApp;
  d.maxPlayers = 4;
  d.name = "Renamed";
  // 256 does not fit in one byte, so a field cut to its low byte would arrive as 0.
  d.user[0] = 256;
  ASSERT_EQ(host.s->SetSessionDesc(d), kNetOk);
  EXPECT_EQ(joiner.s->SetSessionDesc(d), DPERR_ACCESSDENIED);
  ASSERT_TRUE(WaitFor([&] {
    joiner.Pump();
    return joiner.Count<NetSysMsgSessionDesc>() >= 1;
  }));
  // The description must be the joiner's newest system message, or std::get throws. The reference
  // points into the system vector, so no Pump may come between here and the last check.
  const auto& seen = std::get<NetSysMsgSessionDesc>(joiner.system.back()).desc;
  EXPECT_EQ(seen.name, "Renamed");
  EXPECT_EQ(seen.user[0], 256);
  // The test never set this count; the service filled in the two players.
  EXPECT_EQ(seen.currentPlayers, 2);
}

TEST_F(NetEnet, MessagesAndFramesAreBounded) {
  Member host, joiner;
  host.Host(2);
  joiner.Join(host.s->DiscoveryPort(), "joiner");
  // One byte over the limit, the smallest message that has to be refused.
  std::vector<uint8_t> big(kNetMaxMessageBytes + 1, 0);
  EXPECT_EQ(joiner.s->Send(joiner.id, big.data(), static_cast<uint32_t>(big.size()), 0, nullptr), DPERR_SENDTOOBIG);
  EXPECT_EQ(joiner.s->Send(host.id, big.data(), 8, 0, nullptr), DPERR_INVALIDPLAYER);  // not ours to send as
  // A full session refuses a third member.
  Member third;
  NetConnection c{kNetProviderTcpIp, "forced", NetTcpAddressData("127.0.0.1:" + std::to_string(host.s->DiscoveryPort()))};
  ASSERT_EQ(third.s->InitializeConnection(c), kNetOk);
  std::vector<NetSessionDesc> found;
  // The full session, with two of two players, must still be listed; the refusal comes from Open.
  ASSERT_TRUE(WaitFor([&] { return third.s->EnumSessions(kApp, kNetEnumAll | kNetEnumReturnStatus, &found) != DPERR_CONNECTING; }));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(third.s->Open(&found[0], kNetOpenJoin), DPERR_NONEWPLAYERS);
}

TEST_F(NetEnet, AStrangersFramesAreRefusedAndItIsDroppedAfterSixtyFour) {
  Member host;
  host.Host(4);
  // Learn the game port from the beacon, as a joiner would.
  Member scout;
  NetConnection c{kNetProviderTcpIp, "forced", NetTcpAddressData("127.0.0.1:" + std::to_string(host.s->DiscoveryPort()))};
  ASSERT_EQ(scout.s->InitializeConnection(c), kNetOk);
  std::vector<NetSessionDesc> found;
  ASSERT_TRUE(WaitFor([&] { return scout.s->EnumSessions(kApp, kNetEnumAll | kNetEnumReturnStatus, &found) != DPERR_CONNECTING; }));
  ASSERT_EQ(found.size(), 1u);

  // A bare ENet client: no listening address, one peer, two channels, no bandwidth limits. It
  // speaks the transport but never sends a join.
  ENetHost* raw = enet_host_create(nullptr, 1, 2, 0, 0);
  ASSERT_NE(raw, nullptr);
  // The scout's cache knows the game port only inside the service; ask the beacon directly.
  int fd = -1;
  uint16_t gamePort = 0;
  {
    ENetSocket sock = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    ASSERT_GE(sock, 0);
    fd = sock;
    ENetAddress to;
    enet_address_set_host_ip(&to, "127.0.0.1");
    to.port = host.s->DiscoveryPort();
    const std::vector<uint8_t> q = netframe::EncodeQuery({kApp});
    // ENetBuffer takes a non-const pointer although sending only reads it. On Unix its pointer
    // comes before its length, which this positional form relies on.
    ENetBuffer b = {const_cast<uint8_t*>(q.data()), q.size()};
    ASSERT_EQ(enet_socket_send(sock, &to, &b, 1), static_cast<int>(q.size()));
    // A missing answer makes the receive return after five seconds instead of blocking for good.
    // The host is not pumped meanwhile, so its service has to answer by itself.
    enet_socket_set_option(sock, ENET_SOCKOPT_RCVTIMEO, 5000);
    uint8_t answer[600];
    ENetBuffer rb = {answer, sizeof answer};
    ENetAddress from;
    const int n = enet_socket_receive(sock, &from, &rb, 1);
    ASSERT_GT(n, 0);
    netframe::BeaconAnswer a;
    std::string why;
    ASSERT_TRUE(netframe::DecodeAnswer(answer, static_cast<size_t>(n), &a, &why)) << why;
    gamePort = a.gamePort;
    enet_socket_destroy(sock);
  }
  (void)fd;
  ENetAddress address;
  enet_address_set_host_ip(&address, "127.0.0.1");
  address.port = gamePort;
  // This only starts the handshake; it completes inside enet_host_service, which reports it as a
  // connect event.
  ENetPeer* peer = enet_host_connect(raw, &address, 2, 0);
  ASSERT_NE(peer, nullptr);
  bool connected = false, dropped = false;
  int sent = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // Each round services the raw client, sends at most one frame and pumps the host, until the host
  // drops the connection or 15 seconds pass.
  while (!dropped && std::chrono::steady_clock::now() < end) {
    ENetEvent ev;
    while (enet_host_service(raw, &ev, 5) > 0) {
      if (ev.type == ENET_EVENT_TYPE_CONNECT) connected = true;
      if (ev.type == ENET_EVENT_TYPE_DISCONNECT) dropped = true;
      // A received packet belongs to the receiver and has to be freed here.
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
    }
    // Up to 80 frames, 16 more than the 64 after which the connection is to be dropped.
    if (connected && !dropped && sent < 80) {
      // A game frame from a connection that never joined.
      const uint8_t frame[] = {7, 40, 0, 8, 0, 1, 0, 0, 0};
      // The packet copies the frame, so the local array may go. Reliable delivery keeps the number
      // of frames that reach the host from depending on packet loss.
      enet_peer_send(peer, 0, enet_packet_create(frame, sizeof frame, ENET_PACKET_FLAG_RELIABLE));
      ++sent;
    }
    host.Pump();
  }
  EXPECT_TRUE(connected);
  EXPECT_TRUE(dropped);
  // Takes in refusals queued since the last round, before the totals are checked.
  host.Pump();
  EXPECT_TRUE(host.game.empty());
  EXPECT_GE(host.Count<NetSysMsgRefusal>(), 64);
  enet_host_destroy(raw);
}

TEST_F(NetEnet, WhenTheHostLeavesTheLowestJoinerHostsAndTheOtherRejoins) {
  auto host = std::make_unique<Member>();
  host->Host(4);
  // Kept aside because the Member is destroyed before the survivors' messages are compared with
  // it.
  const int32_t oldHost = host->id;
  Member low, high;
  low.Join(host->s->DiscoveryPort(), "low");
  high.Join(host->s->DiscoveryPort(), "high");
  // The lowest id is the one to take over, so the names low and high must match the ids.
  ASSERT_LT(low.id, high.id);
  // Only low is told of a new player: high joined last and found low already in the session.
  ASSERT_TRUE(WaitFor([&] {
    low.Pump();
    high.Pump();
    return low.Count<NetSysMsgCreatePlayer>() == 1 && high.Count<NetSysMsgCreatePlayer>() == 0;
  }));
  host.reset();  // leaves at once: its members see the disconnect
  ASSERT_TRUE(WaitFor([&] {
    low.Pump();
    high.Pump();
    NetCaps caps;
    // Waits for both views: low is told that it now hosts, and high sees the host flag on low. The
    // flags are read only after GetPlayerCaps succeeded.
    return low.Count<NetSysMsgHost>() == 1 && high.s->GetPlayerCaps(low.id, &caps) == kNetOk &&
           (caps.flags & kNetCapsIsHost) != 0;
  }, 20000));
  EXPECT_EQ(high.Count<NetSysMsgHost>(), 0);
  // Each survivor hears of exactly one departure, the old host's; the other survivor's rejoining
  // must not look like a player leaving.
  for (Member* m : {&low, &high}) {
    ASSERT_EQ(m->Count<NetSysMsgDestroyPlayer>(), 1);
    for (const NetSystemMessage& s : m->system) {
      if (const auto* d = std::get_if<NetSysMsgDestroyPlayer>(&s)) {
        EXPECT_EQ(d->id, oldHost);
      }
    }
  }
  EXPECT_EQ(high.Count<NetSysMsgSessionLost>(), 0);
  // The session goes on through the new host.
  high.SendNumbered(5, true);
  // Both directions are tried, since each survivor's old connection led to the departed host.
  low.SendNumbered(5, true);
  ASSERT_TRUE(WaitFor([&] {
    low.Pump();
    high.Pump();
    return low.game.size() == 5 && high.game.size() == 5;
  }));
  EXPECT_EQ(low.game[0].first, high.id);
  EXPECT_EQ(high.game[4].first, low.id);
}

TEST_F(NetEnet, ASurvivorThatReachesNobodyLosesTheSession) {
  Member host, low, high;
  host.Host(4);
  low.Join(host.s->DiscoveryPort(), "low");
  high.Join(host.s->DiscoveryPort(), "high");
  ASSERT_TRUE(NetEnetSetDeaf(high.s.get(), true));
  // It loses the host (4 s), tries the other survivor in vain (2 s), hosts alone, and after 5 s
  // with nobody arriving the session is lost. The others go on without it.
  ASSERT_TRUE(WaitFor([&] {
    // Only high is pumped here; what low receives meanwhile waits in its queue for the next loop.
    // The stages add up to about 11 seconds, well inside the 30 allowed.
    high.Pump();
    return high.Count<NetSysMsgSessionLost>() == 1;
  }, 30000));
  // High did become host for a while before it gave the session up.
  EXPECT_EQ(high.Count<NetSysMsgHost>(), 1);
  ASSERT_TRUE(WaitFor([&] {
    low.Pump();
    return low.Count<NetSysMsgDestroyPlayer>() == 1;
  }, 20000));
  low.Pump();
  EXPECT_EQ(low.Count<NetSysMsgHost>(), 0);
  EXPECT_EQ(low.Count<NetSysMsgSessionLost>(), 0);
  NetCaps caps;
  // For low nothing changed but one lost player: the first host still holds the host flag.
  ASSERT_EQ(low.s->GetPlayerCaps(host.id, &caps), kNetOk);
  EXPECT_NE(caps.flags & kNetCapsIsHost, 0u);
}

TEST(NetFrames, RoundTripAndRefusals) {
  netframe::Frame f;
  f.type = netframe::FrameType::kRoster;
  f.roster.hostId = 1001;
  f.roster.nextId = 1003;
  f.roster.desc.application = kApp;
  f.roster.desc.maxPlayers = 8;
  f.roster.desc.currentPlayers = 2;
  f.roster.desc.name = "Round";
  f.roster.entries = {{1001, true, 0x0100007f, 5000, "a", "alpha"}, {1002, false, 0x0100007f, 5001, "", ""}};
  const std::vector<uint8_t> bytes = netframe::Encode(f, true);
  netframe::Frame back;
  std::string why;
  ASSERT_TRUE(netframe::Decode(bytes.data(), bytes.size(), true, &back, &why)) << why;
  EXPECT_EQ(back.roster.entries, f.roster.entries);
  EXPECT_EQ(back.roster.desc, f.roster.desc);
  // Every cut of the frame is refused, and so is a byte more.
  for (size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_FALSE(netframe::Decode(bytes.data(), n, true, &back, &why)) << n;
  }
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(netframe::Decode(longer.data(), longer.size(), true, &back, &why));
  // The exact reason shows that the frame was refused for its extra byte and not for something
  // earlier.
  EXPECT_EQ(why, "bytes after the frame");
  // A query must be exactly 512 bytes; an answer of another program's is still decoded (the
  // service filters by application), but a session of 12 players is not.
  std::vector<uint8_t> q = netframe::EncodeQuery({kApp});
  ASSERT_EQ(q.size(), 512u);
  netframe::BeaconQuery query;
  EXPECT_TRUE(netframe::DecodeQuery(q.data(), q.size(), &query, &why));
  EXPECT_FALSE(netframe::DecodeQuery(q.data(), 511, &query, &why));
  netframe::BeaconAnswer a;
  a.desc = f.roster.desc;
  a.gamePort = 28140;
  std::vector<uint8_t> ans = netframe::EncodeAnswer(a);
  netframe::BeaconAnswer ab;
  EXPECT_TRUE(netframe::DecodeAnswer(ans.data(), ans.size(), &ab, &why)) << why;
  // Only the player limit changes, from 8 to 12, so the refusal can have no other cause. Encoding
  // does not check it; decoding does.
  a.desc.maxPlayers = 12;
  ans = netframe::EncodeAnswer(a);
  EXPECT_FALSE(netframe::DecodeAnswer(ans.data(), ans.size(), &ab, &why));
}

}  // namespace

namespace {

// Replaces the whole file in binary mode. fopen does not create folders, so the seed folders must
// exist already.
void WriteSeed(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A message chunk of the qNetwork fuzz input: sender selector, length, bytes.
void AppendChunk(std::vector<uint8_t>* out, bool fromHost, const std::vector<uint8_t>& m) {
  // Here 0 stands for the host and 1 for another member, the reverse of the leading byte in the
  // net_frames seeds. The bytes 6, 0, 5 from the host become 00 03 00 06 00 05.
  out->push_back(fromHost ? 0 : 1);
  AppendU16LE(out, static_cast<uint16_t>(m.size()));
  out->insert(out->end(), m.begin(), m.end());
}

TEST(NetFrames, WritesFuzzSeedsOnRequest) {
  const char* folder = std::getenv("KORVEL_WRITE_SEEDS");
  // An ordinary run stops here, so the files are written only when a folder is named.
  if (!folder) GTEST_SKIP() << "KORVEL_WRITE_SEEDS not set";
  const std::string root = folder;
  using netframe::Frame;
  using netframe::FrameType;
  Frame roster;
  roster.type = FrameType::kRoster;
  roster.roster.hostId = 1001;
  roster.roster.nextId = 1004;
  roster.roster.desc.application = kApp;
  roster.roster.desc.maxPlayers = 4;
  roster.roster.desc.currentPlayers = 2;
  roster.roster.desc.name = "Seed Arena";
  roster.roster.entries = {{1001, true, 0x0100007f, 40000, "h", "host"}, {1003, true, 0x0100007f, 40001, "j", "joiner"}};
  // A welcome carries the same roster plus the id given to the newcomer, 1003.
  Frame welcome = roster;
  welcome.type = FrameType::kWelcome;
  welcome.id = 1003;
  Frame join;
  join.type = FrameType::kJoin;
  join.application = kApp;
  Frame create;
  create.type = FrameType::kCreatePlayer;
  create.shortName = "s";
  create.longName = "long name";
  Frame game;
  game.type = FrameType::kGame;
  game.id = 1001;
  // A whole layer message in little-endian: type 6, length 12, sender 1001 (E9 03 00 00), then
  // four bytes of data.
  game.payload = {6, 0, 12, 0, 0xE9, 3, 0, 0, 1, 2, 3, 4};
  Frame rejoin;
  rejoin.type = FrameType::kRejoin;
  rejoin.id = 1003;
  Frame refuse;
  refuse.type = FrameType::kRefuse;
  refuse.result = DPERR_NONEWPLAYERS;
  const struct {
    const char* name;
    const Frame* frame;
    bool fromHost;
  } frames[] = {{"roster", &roster, true},  {"welcome", &welcome, true}, {"join", &join, false},
                {"create", &create, false}, {"game_host", &game, true},  {"game_member", &game, false},
                {"rejoin", &rejoin, false}, {"refuse", &refuse, true}};
  for (const auto& f : frames) {
    // The first byte tells the direction, 1 for frames from the host, because Encode takes the
    // direction as well; the game frame is therefore written once each way.
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(f.fromHost ? 1 : 0)};
    const std::vector<uint8_t> body = netframe::Encode(*f.frame, f.fromHost);
    bytes.insert(bytes.end(), body.begin(), body.end());
    WriteSeed(root + "/net_frames/" + f.name, bytes);
  }
  WriteSeed(root + "/net_beacon/query", netframe::EncodeQuery({kApp}));
  netframe::BeaconAnswer a;
  a.desc = roster.roster.desc;
  a.gamePort = 28140;
  WriteSeed(root + "/net_beacon/answer", netframe::EncodeAnswer(a));

  // Layer messages: the host's slot table (the layer is player 1002 of the hub session), a
  // vehicle state, and refused ones (a short one, a lying size, a joiner's slot table).
  std::vector<uint8_t> table(12 + 24);
  StoreS16LE(table.data(), 1);
  StoreS16LE(table.data() + 2, static_cast<int16_t>(table.size()));
  StoreS32LE(table.data() + 4, 1001);
  StoreS32LE(table.data() + 8, 3);
  const int32_t ids[3][2] = {{1001, 1}, {1002, 2}, {1003, 3}};
  for (int i = 0; i < 3; ++i) {
    StoreS32LE(table.data() + 12 + 8 * i, ids[i][0]);
    StoreS32LE(table.data() + 16 + 8 * i, ids[i][1]);
  }
  std::vector<uint8_t> state(68, 0);
  StoreS16LE(state.data(), 6);
  StoreS16LE(state.data() + 2, 68);
  StoreS32LE(state.data() + 4, 1001);
  std::vector<uint8_t> msgs;
  AppendChunk(&msgs, true, table);
  AppendChunk(&msgs, true, state);
  WriteSeed(root + "/net_msg_01/table_and_state", msgs);
  std::vector<uint8_t> bad;
  AppendChunk(&bad, true, {6, 0, 5});
  std::vector<uint8_t> lying = state;
  // The message still has 68 bytes but now claims 60; all else is as in the accepted state.
  StoreS16LE(lying.data() + 2, 60);
  AppendChunk(&bad, true, lying);
  std::vector<uint8_t> joinerTable = table;
  StoreS32LE(joinerTable.data() + 4, 1003);
  AppendChunk(&bad, false, joinerTable);
  WriteSeed(root + "/net_msg_01/refused", bad);
}

}  // namespace
