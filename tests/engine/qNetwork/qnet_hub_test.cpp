// The session layer over the in-process hub: receive loop, refusals, boxes, capabilities, slots,
// the state-send cancel and host migration.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes/bytes.h"
#include "platform/msgbox/msgbox.h"
#include "platform/net/net_hub.h"
#include "qError/qerror.h"
#include "qNetwork/qnetwork.h"

namespace {

using plat::LoopbackHub;

// Plays the qNet layer against peers that live in the same process, so a test controls both ends
// of every exchange. The fixture hands the hub's services to the layer and starts it; a test then
// lets either a Peer or the layer host, and the other side joins. What a peer sends waits in the
// hub until qNetReceive takes it, runs handlers and updates players and slots, so most checks
// follow such a call. Handlers, events, reports and message boxes are written to recorders that
// SetUp empties or the fixture holds.
std::vector<std::string> g_reports;
std::vector<qNetEvent> g_events;
std::vector<std::pair<int32, std::vector<u8>>> g_seen;  // (from, bytes) of the recording handler
std::vector<std::string> g_order;

void RecordReport(int32, const char*, int32, const std::string& text) { g_reports.push_back(text); }
void RecordEvent(const qNetEvent& e) { g_events.push_back(e); }
// Copies the message, header included, because the bytes belong to the layer's receive buffer. The
// length comes from the size field at offset 2, which the layer has already compared with the real
// length before it dispatches.
int32 Record(int32 from, const u8* m) {
  const int32 size = plat::LoadS16LE(m + 2);
  g_seen.emplace_back(from, std::vector<u8>(m, m + size));
  return 0;
}
int32 First(int32, const u8*) {
  g_order.push_back("first");
  return 0;
}
int32 Second(int32, const u8*) {
  g_order.push_back("second");
  return 0;
}
// The calls are counted apart from the code, so a test can tell one callback from several with the
// same code.
int32 g_lostCode = 0;
int32 g_lostCalls = 0;
void OnLost(int32 code) {
  g_lostCode = code;
  ++g_lostCalls;
}

// Builds a message whose size field counts the header too: a payload of 900 gives 908. The total
// must fit an int16. Payload bytes start as 0xAB, and tests overwrite those they care about.
std::vector<u8> Message(int16 type, int32 sender, int32 payload = 0) {
  std::vector<u8> m(static_cast<size_t>(QNET_HEADER_SIZE + payload), 0xAB);
  qNetWriteHeader(m.data(), type, static_cast<int16>(m.size()), sender);
  return m;
}

bool HasReport(const std::string& part) {
  for (const std::string& r : g_reports) {
    if (r.find(part) != std::string::npos) return true;
  }
  return false;
}

const qNetAppRecord kApp = {{'k', 'o', 'r', 'v', 'e', 'l', '-', 't', 'e', 's', 't'}};

// Peers must use the same 16 bytes that the layer receives in qNetStart, since enumeration leaves
// out sessions of another application.
plat::NetGuid AppGuid() {
  plat::NetGuid g;
  std::memcpy(g.bytes, kApp.guid, 16);
  return g;
}

// A member the test drives: hosts or joins through the platform interface directly.
struct Peer {
  std::unique_ptr<plat::NetService> s;
  // Stays 0 until Host or Join has created the player. It is a member because the ASSERT macros
  // need functions that return void.
  int32 id = 0;
  struct Item {
    // A sender of 0 marks a system message, whose content is in head.system and not in the bytes.
    plat::NetReceived head;
    std::vector<u8> bytes;
  };

  // A failed ASSERT leaves just this function, so Host and Join carry on after it and report
  // failures of their own.
  void Connect() {
    std::vector<plat::NetConnection> c;
    ASSERT_EQ(s->EnumConnections(AppGuid(), &c), plat::kNetOk);
    ASSERT_EQ(s->InitializeConnection(c[0]), plat::kNetOk);
  }
  // The session name, the player limit and the 3 in user[0] come back to the layer when it joins,
  // and the join test checks them there.
  void Host(int32 maxPlayers, const char* name = "peer") {
    Connect();
    plat::NetSessionDesc d;
    d.application = AppGuid();
    d.maxPlayers = maxPlayers;
    d.name = "Arena";
    d.user[0] = 3;
    ASSERT_EQ(s->Open(&d, plat::kNetOpenCreate), plat::kNetOk);
    ASSERT_EQ(s->CreatePlayer(name, name, &id), plat::kNetOk);
  }
  // Takes the first session found, so a host must be open before this is called.
  void Join(const char* name = "peer") {
    Connect();
    std::vector<plat::NetSessionDesc> found;
    ASSERT_EQ(s->EnumSessions(AppGuid(), plat::kNetEnumAll, &found), plat::kNetOk);
    ASSERT_FALSE(found.empty());
    ASSERT_EQ(s->Open(&found[0], plat::kNetOpenJoin), plat::kNetOk);
    ASSERT_EQ(s->CreatePlayer(name, name, &id), plat::kNetOk);
  }
  // Empties the peer's queue and stops at the first result other than kNetOk. The size goes in as
  // the buffer's capacity and comes back as the message length, to which the bytes are then cut.
  // The guard ends the loop after 1000 messages even if the service keeps answering.
  std::vector<Item> Drain() {
    std::vector<Item> items;
    for (int guard = 0; guard < 1000; ++guard) {
      Item item;
      item.bytes.resize(2048);
      uint32_t size = 2048;
      if (s->Receive(&item.head, item.bytes.data(), &size) != plat::kNetOk) break;
      item.bytes.resize(size);
      items.push_back(std::move(item));
    }
    return items;
  }
  // The slot each player has in the last slot table received (0 when absent).
  int32 SlotIn(const std::vector<Item>& items, int32 player) {
    int32 slot = 0;
    for (const Item& it : items) {
      // The sender is tested first, because the bytes of a system message hold no layer header to
      // read a type from.
      if (it.head.from == 0 || plat::LoadS16LE(it.bytes.data()) != QNET_MSG_SLOTS) continue;
      const int32 n = plat::LoadS32LE(it.bytes.data() + 8);
      for (int32 i = 0; i < n; ++i) {
        // The count is at offset 8 and the entries of 8 bytes begin at 12, player first and slot
        // second: entry 1 has its player at 20 and its slot at 24.
        if (plat::LoadS32LE(it.bytes.data() + 12 + 8 * i) == player) slot = plat::LoadS32LE(it.bytes.data() + 16 + 8 * i);
      }
    }
    return slot;
  }
};

class QNetHub : public testing::Test {
 protected:
  // The recorders are set before qNetStart so that anything reported during the start is caught.
  // The service factory must be in place as well, because the layer creates its service while
  // starting.
  void SetUp() override {
    g_reports.clear();
    g_events.clear();
    g_seen.clear();
    g_order.clear();
    g_lostCode = g_lostCalls = 0;
    qErrSetSink(RecordReport);
    qNetSetEventListener(RecordEvent);
    // Answers OK at once, so no test waits for a user, and keeps the caption and text as one
    // string. The lambda holds the fixture's address, which is why TearDown removes it.
    plat::MsgBoxSetSink([this](HWND, const std::string& text, const std::string& caption, uint32_t) {
      boxes.push_back(caption + ": " + text);
      return plat::kIdOk;
    });
    plat::NetSetServiceFactory(hub.Factory());
    qNetStart(&kApp);
  }
  void TearDown() override {
    // The layer stops first, while its factory and the recorders are still in place.
    qNetStop();
    plat::NetSetServiceFactory(nullptr);
    plat::MsgBoxSetSink(nullptr);
    qNetSetEventListener(nullptr);
    qErrSetSink(nullptr);
  }
  Peer NewPeer() { return Peer{hub.NewMember()}; }
  void SelectTcp() {
    int32 n = 0;
    const NetConnection* c = qNetGetConnections(&n);
    // The hub offers three connections; entry 0 is TCP/IP and entry 1 is IPX, which another test
    // picks.
    ASSERT_EQ(n, 3);
    ASSERT_EQ(qNetSelectConnection(&c[0]), 1);
  }
  // The layer joins the first session and creates its player.
  void JoinAsLayer(const char* name = "local") {
    SelectTcp();
    // The request's index refers to the list made by this enumeration, and a player can be created
    // after the session is open, so the order of these calls matters.
    ASSERT_EQ(qNetEnumSessions(), 1);
    NetSessionRequest r = {};
    r.index = 0;
    ASSERT_EQ(qNetJoinSession(&r), 1);
    ASSERT_NE(qNetCreatePlayer(name), 0);
  }
  void HostAsLayer(int32 maxPlayers) {
    SelectTcp();
    NetSessionRequest r = {};
    r.maxPlayers = maxPlayers;
    std::strcpy(r.name, "Layer Arena");
    ASSERT_EQ(qNetCreateSession(&r), 1);
    ASSERT_NE(qNetCreatePlayer("layer"), 0);
  }
  // Looks for a whole logged call, flags included, such as "Open 0x1".
  bool Calls(const std::string& call) const {
    for (const std::string& c : hub.Calls()) {
      if (c == call) return true;
    }
    return false;
  }

  // Peers are locals of the test bodies, so they are destroyed before the hub they belong to.
  LoopbackHub hub;
  std::vector<std::string> boxes;
};

TEST_F(QNetHub, ReceiveCountsDispatchesAndGrowsItsBuffer) {
  qNetStop();
  // A layer that is not started answers 0, unlike the -1 that follows a lost session.
  EXPECT_EQ(qNetReceive(-1), 0);  // not started
  qNetStart(&kApp);
  Peer host = NewPeer();
  host.Host(4);
  JoinAsLayer();
  qNetAddHandler(40, Record);
  host.s->Send(host.id, Message(40, host.id).data(), 8, 0, nullptr);
  EXPECT_EQ(qNetReceive(-1), 1);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].first, host.id);

  // 1-3 bytes are skipped and leave the maximum untouched; a large message grows the buffer and
  // arrives whole; a type without a handler still counts.
  for (int n = 1; n <= 3; ++n) {
    std::vector<u8> tiny(static_cast<size_t>(n), 1);
    host.s->Send(host.id, tiny.data(), static_cast<uint32_t>(n), 0, nullptr);
  }
  const std::vector<u8> big = Message(40, host.id, 900);
  host.s->Send(host.id, big.data(), static_cast<uint32_t>(big.size()), 0, nullptr);
  host.s->Send(host.id, Message(41, host.id).data(), 8, 0, nullptr);
  // The argument 1 limits this call to one message. The three short ones do not use it up, so the
  // large one is delivered and type 41 waits for the next call.
  EXPECT_EQ(qNetReceive(1), 1);
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[1].second, big);
  // The first message had 8 bytes and set the buffer to that size; 900 bytes of payload plus the
  // header of 8 need 908.
  EXPECT_TRUE(HasReport("Receiving buffer size increased from 8 to 908"));
  EXPECT_EQ(qNetReceive(-1), 1);  // the type without handler
  EXPECT_EQ(g_seen.size(), 2u);
  // A smaller message later uses the grown buffer without a new report.
  g_reports.clear();
  host.s->Send(host.id, Message(40, host.id, 10).data(), 18, 0, nullptr);
  EXPECT_EQ(qNetReceive(-1), 1);
  EXPECT_FALSE(HasReport("increased"));
}

TEST_F(QNetHub, HandlersRunInOrderAndRemovalTakesEveryCopyOfThePair) {
  Peer host = NewPeer();
  host.Host(4);
  JoinAsLayer();
  qNetAddHandler(50, First);
  qNetAddHandler(50, Second);
  // A repeated pair is not merged: First runs twice for type 50, in the order of registration.
  qNetAddHandler(50, First);
  qNetAddHandler(51, First);
  host.s->Send(host.id, Message(50, host.id).data(), 8, 0, nullptr);
  qNetReceive(-1);
  EXPECT_EQ(g_order, (std::vector<std::string>{"first", "second", "first"}));
  g_order.clear();
  // Both copies for type 50 go, but the same function stays registered for type 51, so the next
  // order is second, then first.
  qNetRemoveHandler(50, First);
  host.s->Send(host.id, Message(50, host.id).data(), 8, 0, nullptr);
  host.s->Send(host.id, Message(51, host.id).data(), 8, 0, nullptr);
  qNetReceive(-1);
  EXPECT_EQ(g_order, (std::vector<std::string>{"second", "first"}));
}

// Stops the layer while qNetReceive is still on the stack, so the dispatch loop must not touch
// handlers or buffers afterwards.
int32 StopInside(int32, const u8*) {
  qNetStop();
  return 0;
}

TEST_F(QNetHub, AHandlerMayStopTheLayer) {
  Peer host = NewPeer();
  host.Host(4);
  JoinAsLayer();
  qNetAddHandler(60, StopInside);
  qNetAddHandler(60, Record);
  host.s->Send(host.id, Message(60, host.id).data(), 8, 0, nullptr);
  host.s->Send(host.id, Message(60, host.id).data(), 8, 0, nullptr);
  // The message in hand counts, but its second handler does not run, and the second message is not
  // dispatched either.
  EXPECT_EQ(qNetReceive(-1), 1);
  EXPECT_TRUE(g_seen.empty());
  EXPECT_EQ(qNetReceive(-1), 0);  // stopped
}

TEST_F(QNetHub, ALostSessionCallsBackOnceAndStopsPolling) {
  Peer host = NewPeer();
  host.Host(4);
  JoinAsLayer();
  qNetSetSessionLostCallback(OnLost);
  const plat::NetService* layer = hub.LastMade();
  hub.LoseSession(layer);
  // The call that discovers the loss still returns 1 and runs the callback with -1. Later calls
  // return -1 without asking the service, which the unchanged receive count proves.
  EXPECT_EQ(qNetReceive(-1), 1);
  EXPECT_EQ(g_lostCalls, 1);
  EXPECT_EQ(g_lostCode, -1);
  const uint64_t calls = hub.ReceiveCalls(layer);
  EXPECT_EQ(qNetReceive(-1), -1);
  EXPECT_EQ(qNetReceive(5), -1);
  EXPECT_EQ(hub.ReceiveCalls(layer), calls);
  EXPECT_EQ(g_lostCalls, 1);
}

TEST_F(QNetHub, RefusedMessagesAreCountedReportedAndNeverDispatched) {
  Peer host = NewPeer();
  host.Host(4);
  Peer other = NewPeer();
  other.Join("other");
  JoinAsLayer();
  // Handlers are added for the layer's own low types as well, so a refused message that slipped
  // through would show up in g_seen.
  for (int16 t : {40, 1, 2, 3, 4, 5}) qNetAddHandler(t, Record);
  host.Drain();
  other.Drain();

  // Type 40 with a size field of 5 that matches its length: being shorter than the header of 8
  // bytes is what gets it refused.
  std::vector<u8> shortMsg = {40, 0, 5, 0, 1};
  // Twelve bytes are sent while the size field is changed to 8.
  std::vector<u8> sizeLies = Message(40, host.id, 4);
  plat::StoreS16LE(sizeLies.data() + 2, 8);
  const struct {
    const char* what;
    Peer* from;
    std::vector<u8> bytes;
    const char* reason;
  } cases[] = {
      {"5 bytes", &host, shortMsg, "shorter than a message header"},
      {"7 bytes", &host, std::vector<u8>(7, 0), "shorter than a message header"},
      {"size field", &host, sizeLies, "size field unlike"},
      {"sender field", &other, Message(40, host.id), "sender field names another player"},
      {"type 2", &host, Message(2, host.id), "the layer's own"},
      {"type 5", &host, Message(5, host.id), "the layer's own"},
      {"slots from a joiner", &other, Message(1, other.id, 4), "not from the host"},
  };
  for (const auto& c : cases) {
    g_events.clear();
    c.from->s->Send(c.from->id, c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), 0, nullptr);
    EXPECT_EQ(qNetReceive(-1), 1) << c.what;
    EXPECT_TRUE(g_seen.empty()) << c.what;
    ASSERT_EQ(g_events.size(), 1u) << c.what;
    EXPECT_EQ(g_events[0].kind, QNET_EVENT_REFUSED) << c.what;
    // The event names the player who really sent the message. In the sender field case that is the
    // joiner, although the header carries the host's id.
    EXPECT_EQ(g_events[0].player, c.from->id) << c.what;
    EXPECT_NE(g_events[0].text.find(c.reason), std::string::npos) << c.what << ": " << g_events[0].text;
  }
}

TEST_F(QNetHub, JoinAndCreatePlayerFailuresShowTheirBox) {
  Peer host = NewPeer();
  host.Host(4);
  SelectTcp();
  ASSERT_EQ(qNetEnumSessions(), 1);
  const struct {
    int32 code;
    const char* box;
  } joins[] = {
      {plat::DPERR_NOSESSIONS, "Korvel Network Error: No Existing Sessions"},
      {plat::DPERR_TIMEOUT, "Korvel Network Error: Timeout Error"},
      {plat::DPERR_CONNECTING, "Korvel Network Error: Error Connecting"},
      {plat::DPERR_LOGONDENIED, "Korvel Network Error: Logon Denied"},
      {plat::DPERR_BUSY, nullptr},
  };
  for (const auto& c : joins) {
    boxes.clear();
    // The prepared failure is used up by one call, so the join after the loop succeeds. DPERR_BUSY
    // is refused without a box.
    hub.FailNext(LoopbackHub::Op::kOpen, c.code);
    NetSessionRequest r = {};
    EXPECT_EQ(qNetJoinSession(&r), 0);
    EXPECT_EQ(boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{}) << c.code;
  }
  NetSessionRequest r = {};
  r.index = 5;
  // The list has one entry, so index 5 is refused.
  EXPECT_EQ(qNetJoinSession(&r), 0);  // no such entry
  r.index = 0;
  ASSERT_EQ(qNetJoinSession(&r), 1);
  // A successful join fills the request from the session: user[0] of the host arrives as user1.
  EXPECT_EQ(r.user1, 3);
  EXPECT_EQ(r.maxPlayers, 4);
  EXPECT_STREQ(r.name, "Arena");
  const struct {
    int32 code;
    const char* box;
  } players[] = {
      {plat::DPERR_INVALIDFLAGS, "Korvel Network Error: Sorry, Invalid Player Parameters"},
      {plat::DPERR_CANTADDPLAYER, "Korvel Network Error: Cannot Add Another Player"},
      {plat::DPERR_CONNECTIONLOST, "Korvel Network Error: Your Network Connection Has Been Lost"},
      {plat::DPERR_GENERIC, nullptr},
  };
  for (const auto& c : players) {
    boxes.clear();
    hub.FailNext(LoopbackHub::Op::kCreatePlayer, c.code);
    EXPECT_EQ(qNetCreatePlayer("x"), 0);
    EXPECT_EQ(boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{}) << c.code;
  }
  // The failed attempts leave the session open, so a player can still be created without joining
  // again.
  EXPECT_NE(qNetCreatePlayer("x"), 0);
}

TEST_F(QNetHub, CapabilityCheckOverTcpIp) {
  Peer host = NewPeer();
  host.Host(4);
  // Without guaranteed delivery the join fails after Open and closes the session again.
  hub.SetCaps(plat::kNetCapsAsyncSupported);
  SelectTcp();
  ASSERT_EQ(qNetEnumSessions(), 1);
  NetSessionRequest r = {};
  testing::internal::CaptureStderr();
  EXPECT_EQ(qNetJoinSession(&r), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Guaranteed TCP/IP not supported\n");
  // The capabilities are judged after the session is open, so a refusal has to close it again.
  EXPECT_TRUE(Calls("Open 0x1"));
  EXPECT_TRUE(Calls("Close"));
  // Without asynchronous sends the layer goes synchronous.
  hub.SetCaps(plat::kNetCapsGuaranteedSupported);
  testing::internal::CaptureStdout();
  ASSERT_EQ(qNetJoinSession(&r), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Network using TCP/IP SYNCH\n");
  ASSERT_NE(qNetCreatePlayer("sync"), 0);
  // Forgets the calls made while joining, so the comparison below sees just the two sends.
  hub.ClearCalls();
  qNetSend(Message(6, qNetGetPlayerId()).data());
  qNetSendGuaranteed(Message(7, qNetGetPlayerId()).data());
  // Bit 0x1 marks the guaranteed send. The 0x200 that asynchronous sends carry in the state-send
  // test is absent from both.
  EXPECT_EQ(hub.Calls(), (std::vector<std::string>{"Send 0x0 6", "Send 0x1 7"}));
}

TEST_F(QNetHub, OtherProvidersSkipTheCheckAndSendSynchronously) {
  Peer host = NewPeer();
  host.Host(4);
  int32 n = 0;
  const NetConnection* c = qNetGetConnections(&n);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(c[1].name, "IPX Connection");
  ASSERT_EQ(qNetSelectConnection(&c[1]), 1);
  ASSERT_EQ(qNetEnumSessions(), 1);
  NetSessionRequest r = {};
  testing::internal::CaptureStdout();
  ASSERT_EQ(qNetJoinSession(&r), 1);
  // Nothing is printed because the capability check, which names the TCP/IP mode, is not made for
  // this provider.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ASSERT_NE(qNetCreatePlayer("ipx"), 0);
  hub.ClearCalls();
  qNetSend(Message(6, qNetGetPlayerId()).data());
  EXPECT_EQ(hub.Calls(), (std::vector<std::string>{"Send 0x0 6"}));
  NetConnection empty;
  EXPECT_EQ(qNetSelectConnection(&empty), 0);  // no connection data
}

TEST_F(QNetHub, HostGivesLowestFreeSlotsAndNoneWhenAllAreUsed) {
  HostAsLayer(3);
  EXPECT_TRUE(qNetIsHost());
  EXPECT_EQ(qNetGetLocalSlot(), 1);
  Peer a = NewPeer(), b = NewPeer();
  a.Join("a");
  // Receiving after each join makes the layer number the players in a known order: itself 1, a 2
  // and b 3.
  qNetReceive(-1);
  b.Join("b");
  qNetReceive(-1);
  EXPECT_EQ(qNetGetPlayerSlot(a.id), 2);
  EXPECT_EQ(qNetGetPlayerSlot(b.id), 3);
  const std::vector<Peer::Item> seen = b.Drain();
  // The table sent when b joined lists the earlier players too, so b learns the slot of a from it.
  EXPECT_EQ(b.SlotIn(seen, b.id), 3);
  EXPECT_EQ(b.SlotIn(seen, a.id), 2);
  // A leaving player frees its slot for the next one.
  a.s->Close();
  qNetReceive(-1);
  EXPECT_EQ(qNetGetPlayerSlot(a.id), 0);
  Peer c = NewPeer();
  c.Join("c");
  qNetReceive(-1);
  // Slot 2 is the lowest free one, since 1 and 3 are still taken.
  EXPECT_EQ(qNetGetPlayerSlot(c.id), 2);
  // One more player than slots (as a session of another program might have) gets none.
  hub.InjectSystem(hub.LastMade(), plat::NetSysMsgCreatePlayer{{4242, "extra", "extra"}});
  qNetReceive(-1);
  // All three slots are in use, so the extra player gets 0 but is still known by name.
  EXPECT_EQ(qNetGetPlayerSlot(4242), 0);
  char name[8];
  ASSERT_EQ(qNetGetPlayerName(4242, name, sizeof name), 1);
  EXPECT_STREQ(name, "extra");
}

TEST_F(QNetHub, SlotTableWaitingDuringCreatePlayerIsKept) {
  Peer host = NewPeer();
  host.Host(4);
  SelectTcp();
  ASSERT_EQ(qNetEnumSessions(), 1);
  NetSessionRequest r = {};
  ASSERT_EQ(qNetJoinSession(&r), 1);
  // The host answers the new player at once: the table is queued before CreatePlayer returns.
  const int32 nextId = host.id + 1;
  // The header of 8 bytes and the count of 4 make 12, followed by two entries of 8 bytes each.
  std::vector<u8> table(12 + 16);
  qNetWriteHeader(table.data(), QNET_MSG_SLOTS, static_cast<int16>(table.size()), host.id);
  plat::StoreS32LE(table.data() + 8, 2);
  plat::StoreS32LE(table.data() + 12, host.id);
  plat::StoreS32LE(table.data() + 16, 1);
  plat::StoreS32LE(table.data() + 20, nextId);
  plat::StoreS32LE(table.data() + 24, 2);
  host.s->Send(host.id, table.data(), 0, 0, nullptr);  // nobody has a player yet: reaches nobody
  const int32 id = qNetCreatePlayer("racer");
  ASSERT_EQ(id, nextId);
  host.s->Send(host.id, table.data(), static_cast<uint32_t>(table.size()), 0, nullptr);
  qNetReceive(-1);
  EXPECT_EQ(qNetGetLocalSlot(), 2);
  EXPECT_EQ(qNetGetPlayerSlot(host.id), 1);
}

TEST_F(QNetHub, BadSlotTablesChangeNoFlag) {
  Peer host = NewPeer();
  host.Host(4);
  JoinAsLayer();
  const int32 me = qNetGetPlayerId();
  // Sends a table whose stated count may differ from the entries it carries. Header, size field
  // and sender are right, so what is tested is the handling of the content.
  auto table = [&](int32 count, std::vector<std::pair<int32, int32>> entries) {
    std::vector<u8> t(12 + 8 * entries.size());
    qNetWriteHeader(t.data(), QNET_MSG_SLOTS, static_cast<int16>(t.size()), host.id);
    plat::StoreS32LE(t.data() + 8, count);
    for (size_t i = 0; i < entries.size(); ++i) {
      plat::StoreS32LE(t.data() + 12 + 8 * i, entries[i].first);
      plat::StoreS32LE(t.data() + 16 + 8 * i, entries[i].second);
    }
    host.s->Send(host.id, t.data(), static_cast<uint32_t>(t.size()), 0, nullptr);
    qNetReceive(-1);
  };
  // Two entries would need 28 bytes, but the message has 20.
  table(2, {{me, 3}});            // count beyond the message
  table(-1, {{me, 3}});           // negative count
  table(1, {{me, 5}});            // slot above the session's maximum
  table(1, {{me, 0}});            // slot 0
  table(1, {{me + 77, 2}});       // unknown player
  // One check after the five tables is enough, because a slot taken from any of them would still
  // be set.
  EXPECT_EQ(qNetGetLocalSlot(), 0);
  // 4 equals the session's maximum and is the highest slot accepted.
  table(1, {{me, 4}});
  EXPECT_EQ(qNetGetLocalSlot(), 4);
}

TEST_F(QNetHub, StaleStateSendsAreCancelledNewestFirst) {
  HostAsLayer(4);
  Peer peer = NewPeer();
  peer.Join("peer");
  qNetReceive(-1);
  peer.Drain();
  // Asynchronous sends now stay pending until ReleaseAsync, which gives the layer something to
  // cancel. The queue and the call log were emptied first, so the six calls below are the complete
  // list.
  hub.HoldAsync(true);
  hub.ClearCalls();
  const int32 me = qNetGetPlayerId();
  std::vector<u8> state1 = Message(6, me, 4), state2 = Message(6, me, 4), state3 = Message(6, me, 4);
  // Byte 8 is the first one after the header; it tells the three states apart when the peer reads
  // them.
  state1[8] = 1;
  state2[8] = 2;
  state3[8] = 3;
  qNetSend(state1.data());         // the first: nothing to cancel
  qNetSend(state2.data());         // the first has not gone out: cancelled
  hub.ReleaseAsync();              // the second goes out and completes
  // Receiving between the release and the third send lets the layer learn that the second one went
  // out.
  qNetReceive(-1);
  qNetSend(state3.data());         // the second completed: nothing to cancel
  qNetSend(Message(7, me).data());  // other unguaranteed types never cancel
  qNetSendGuaranteed(Message(8, me).data());
  hub.ReleaseAsync();
  std::vector<std::string> calls = hub.Calls();
  ASSERT_EQ(calls.size(), 6u);
  // The text after the name differs from run to run, so the prefix is checked and the entry is
  // then replaced by a fixed string.
  EXPECT_EQ(calls[1].rfind("CancelMessage ", 0), 0u) << calls[1];
  calls[1] = "CancelMessage";
  EXPECT_EQ(calls, (std::vector<std::string>{"Send 0x200 6", "CancelMessage", "Send 0x200 6", "Send 0x200 6",
                                             "Send 0x600 7", "Send 0x601 8"}));
  std::vector<int> got;
  for (const Peer::Item& it : peer.Drain()) {
    if (it.head.from != 0 && plat::LoadS16LE(it.bytes.data()) == 6) got.push_back(it.bytes[8]);
  }
  // The cancelled first state never reaches the peer.
  EXPECT_EQ(got, (std::vector<int>{2, 3}));
}

TEST_F(QNetHub, HostMigrationMovesTheRoleToTheLowestSurvivor) {
  Peer old = NewPeer();
  old.Host(8, "old");
  // The layer joins before c and d and so has the lowest id left once the old host is gone.
  JoinAsLayer("layer");
  Peer c = NewPeer(), d = NewPeer();
  c.Join("c");
  d.Join("d");
  qNetAddHandler(QNET_MSG_PLAYER_DESTROYED, Record);
  qNetReceive(-1);
  // The old host numbered the players; the layer heard slot 1 for it and 2 for itself.
  std::vector<u8> table(12 + 32);
  qNetWriteHeader(table.data(), QNET_MSG_SLOTS, static_cast<int16>(table.size()), old.id);
  plat::StoreS32LE(table.data() + 8, 4);
  const int32 ids[4] = {old.id, qNetGetPlayerId(), c.id, d.id};
  for (int i = 0; i < 4; ++i) {
    plat::StoreS32LE(table.data() + 12 + 8 * i, ids[i]);
    plat::StoreS32LE(table.data() + 16 + 8 * i, i + 1);
  }
  old.s->Send(old.id, table.data(), static_cast<uint32_t>(table.size()), 0, nullptr);
  qNetReceive(-1);
  ASSERT_EQ(qNetGetLocalSlot(), 2);
  c.Drain();
  d.Drain();
  EXPECT_FALSE(qNetIsHost());
  EXPECT_EQ(qNetGetHostId(), old.id);

  hub.Vanish(old.s.get());
  qNetReceive(-1);
  ASSERT_EQ(g_seen.size(), 1u);
  // The handler gets the id of the player who left as its sender.
  EXPECT_EQ(g_seen[0].first, old.id);
  EXPECT_TRUE(qNetIsHost());
  EXPECT_EQ(qNetGetHostId(), qNetGetPlayerId());
  for (Peer* p : {&c, &d}) {
    bool destroyed = false, host = false;
    for (const Peer::Item& it : p->Drain()) {
      if (it.head.from != 0) continue;
      destroyed |= std::holds_alternative<plat::NetSysMsgDestroyPlayer>(it.head.system);
      host |= std::holds_alternative<plat::NetSysMsgHost>(it.head.system);
    }
    // The other members hear that the player is gone but get no host message, so nothing in their
    // queues names the new host.
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(host);
  }
  // The new host serves a later joiner: the old host's slot 1 is free again.
  Peer late = NewPeer();
  late.Join("late");
  qNetReceive(-1);
  EXPECT_EQ(qNetGetPlayerSlot(late.id), 1);
  EXPECT_EQ(late.SlotIn(late.Drain(), late.id), 1);
  // A table from the old host's id is no longer the host's.
  g_events.clear();
  // The table is well formed and was accepted earlier from the same id; what changed is who the
  // host is. It is refused, and the late player keeps slot 1.
  hub.InjectRaw(hub.LastMade(), old.id, table);
  EXPECT_EQ(qNetReceive(-1), 1);
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_EQ(g_events[0].kind, QNET_EVENT_REFUSED);
  EXPECT_EQ(qNetGetPlayerSlot(late.id), 1);
}

TEST_F(QNetHub, SessionSettingsTravelFromTheHost) {
  HostAsLayer(4);
  Peer peer = NewPeer();
  peer.Join();
  qNetReceive(-1);
  peer.Drain();
  NetSessionRequest r = {};
  ASSERT_EQ(qNetGetSessionSettings(&r), 1);
  // The settings describe the open session and not an entry of the enumerated list, hence -1.
  EXPECT_EQ(r.index, -1);
  EXPECT_STREQ(r.name, "Layer Arena");
  r.user1 = 256;
  r.user4 = 9;
  std::strcpy(r.name, "Between Games");
  ASSERT_EQ(qNetSetSessionSettings(&r), 1);
  bool seen = false;
  for (const Peer::Item& it : peer.Drain()) {
    if (const auto* m = std::get_if<plat::NetSysMsgSessionDesc>(&it.head.system)) {
      // The request's user1 to user4 are numbered from 1 and the description's user array from 0,
      // so user4 arrives as user[3].
      seen = m->desc.user[0] == 256 && m->desc.user[3] == 9 && m->desc.name == "Between Games";
    }
  }
  EXPECT_TRUE(seen);
  // A refused change leaves the layer's copy alone.
  hub.FailNext(LoopbackHub::Op::kSetSessionDesc, plat::DPERR_ACCESSDENIED);
  r.user1 = 1;
  EXPECT_EQ(qNetSetSessionSettings(&r), 0);
  EXPECT_TRUE(HasReport("DirectPlay Error (0x") && HasReport("[DPERR_ACCESSDENIED]"));
  // Reading the settings again overwrites the 1 in the request with the 256 the layer kept.
  ASSERT_EQ(qNetGetSessionSettings(&r), 1);
  EXPECT_EQ(r.user1, 256);
}

TEST_F(QNetHub, EnumerationListsOnlySessionsOfAtMostEightPlayers) {
  Peer host = NewPeer();
  host.Host(8);
  plat::NetSessionDesc big;
  big.application = AppGuid();
  big.maxPlayers = 12;
  big.name = "Too Many";
  hub.Advertise(big);
  plat::NetSessionDesc other = big;
  other.maxPlayers = 4;
  // One changed bit makes this another application, although its limit of 4 players would be
  // acceptable.
  other.application.bytes[0] ^= 1;  // another program's
  hub.Advertise(other);
  SelectTcp();
  EXPECT_EQ(qNetEnumSessions(), 1);
  EXPECT_STREQ(qNetGetSessionName(0), "Arena");
  EXPECT_EQ(qNetGetSessionName(1), nullptr);
  // Starting at -1 shows that the call writes both values. An index past the list gives a maximum
  // of 0.
  int32 cur = -1, max = -1;
  qNetGetSessionPlayers(0, &cur, &max);
  EXPECT_EQ(cur, 1);
  EXPECT_EQ(max, 8);
  qNetGetSessionPlayers(3, &cur, &max);
  EXPECT_EQ(max, 0);
}

TEST_F(QNetHub, ADirectAddressWaitsWhileTheHostIsConnecting) {
  Peer host = NewPeer();
  host.Host(4);
  hub.AnswerConnecting(3);
  // The hub answers "connecting" before it gives the session, so a joiner's call has to keep
  // asking until the host replies.
  EXPECT_EQ(qNetConnectTcpAddress("127.0.0.1:1", 0), 1);
  EXPECT_EQ(qNetEnumSessions(), 1);
  EXPECT_EQ(qNetConnectTcpAddress("127.0.0.1:1", 1), 1);  // a host returns at once
}

TEST_F(QNetHub, StartAndStopReturnToTheInitialState) {
  qNetStop();
  // Creating the service fails inside qNetStart. The layer then answers 0 to receiving and
  // enumerating, and a stop followed by a new start makes it usable again.
  hub.FailNext(LoopbackHub::Op::kCreate, plat::REGDB_E_CLASSNOTREG);
  qNetStart(&kApp);
  EXPECT_TRUE(HasReport("Class not registered"));
  EXPECT_EQ(qNetReceive(-1), 0);
  EXPECT_EQ(qNetEnumSessions(), 0);
  qNetStop();
  qNetStart(&kApp);
  EXPECT_EQ(qNetGetPlayerId(), 0);
  // Without a player there is nothing to destroy and the result is 0; once one exists, the call
  // returns 1 and the id goes back to 0.
  EXPECT_EQ(qNetDestroyPlayer(), 0);
  EXPECT_STREQ(qNetErrorName(plat::DPERR_TIMEOUT), "DPERR_TIMEOUT");
  EXPECT_STREQ(qNetErrorName(12345), "UNKNOWN");
  HostAsLayer(2);
  EXPECT_EQ(qNetDestroyPlayer(), 1);
  EXPECT_EQ(qNetGetPlayerId(), 0);
}

}  // namespace
