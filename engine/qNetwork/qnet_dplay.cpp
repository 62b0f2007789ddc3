// qNetwork: the session layer over the platform's session service.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bytes/bytes.h"
#include "platform/clock/clock.h"
#include "platform/msgbox/msgbox.h"
#include "platform/net/net.h"
#include "qError/qerror.h"
#include "qNetwork/qnetwork.h"
#include "qUtil/qutil.h"

namespace {

constexpr const char* kBoxCaption = "Korvel Network Error";
// Together with the 400 steps below, this bounds the sleeping in qNetConnectTcpAddress to 20 * 400
// = 8000 ms, so the service's own timeout normally ends the wait first.
constexpr uint32 kConnectWaitStepMs = 20;
constexpr int32 kConnectWaitSteps = 400;  // beyond the service's own 5 s bound

struct NetSessionEntry {
  int32 joined = 0;
  plat::NetSessionDesc desc;  // owns its name
};

struct NetPlayerEntry {
  int32 id = 0;
  plat::NetCaps caps;  // the local player's only
  char longName[QNET_NAME_SIZE] = {};
  char shortName[QNET_NAME_SIZE] = {};
  // 0 means no slot. An entry starts that way and gets a number from AllocateSlot on the host, or
  // from a received slot table elsewhere.
  int32 slot = 0;
};

// Everything the layer remembers between calls, held in the single g_net. qNetStop resets it by
// assigning a fresh NetState, so the initialisers here are the stopped state. qNetStart instead
// clears fields one by one, so a new field that must not survive a restart needs its own line
// there.
struct NetState {
  bool started = false;
  bool sessionLost = false;
  bool tcpip = false;
  bool asyncSend = false;
  bool host = false;
  int32 localId = 0;
  std::unique_ptr<plat::NetService> service;
  qNetAppRecord application = {};
  // A copy of the entry that was created or joined, not a reference into sessions, so a later
  // enumeration can empty that list without touching the running session.
  std::optional<NetSessionEntry> current;
  std::vector<NetSessionEntry> sessions;
  // A std::list keeps entries at fixed addresses, so a pointer from FindPlayer stays valid while
  // other players are added or removed. It dies with its own entry.
  std::list<NetPlayerEntry> players;  // the local player first
  std::vector<NetConnection> connections;
  std::vector<u8> buffer;
  void (*sessionLostCallback)(int32) = nullptr;
  // These three fields track the latest unguaranteed vehicle state sent asynchronously.
  // SendMessage uses them to decide whether that send must be cancelled before a newer one goes
  // out.
  bool stateSent = false;  // a type-6 asynchronous send has been made
  uint32 stateSendId = 0;
  bool stateSendComplete = false;
  // Indexed directly by slot number, hence the extra element. Index 0 stays unused because slot 0
  // means "none".
  bool slotUsed[QNET_MAX_SLOTS + 1] = {};
  char localName[QNET_NAME_SIZE] = {};
  char sessionName[QNET_NAME_SIZE] = {};
  NetHandler* handlersHead = nullptr;
  NetHandler* handlersTail = nullptr;
  int32 dispatchDepth = 0;  // handlers removed meanwhile are unlinked afterwards
  bool handlersRemoved = false;
};

NetState g_net;
// Kept outside g_net so that resetting the layer's state does not drop the observer.
qNetEventListener g_listener = nullptr;

void Notify(qNetEventKind kind, int32 player, int32 value, std::string text = {}) {
  if (g_listener != nullptr) g_listener({kind, player, value, std::move(text)});
}

// The error report: 1 for success, else a diagnostic with the code's name and 0.
int32 Report(int32 code, int32 line) {
  if (code == plat::kNetOk) return 1;
  qErrPrintf(QERR_ERROR, __FILE__, line, "DirectPlay Error (0x%08x)[%s]", static_cast<uint32>(code),
             qNetErrorName(code));
  return 0;
}
// A macro, so that __LINE__ is the line of the call and not one inside Report. Its value is
// Report's 1 or 0, which several callers test or return directly.
#define NET_REPORT(code) Report((code), __LINE__)

// A refused message or frame: reported, and told to the listener. Never applied.
void Refuse(int32 from, const char* reason) {
  qErrPrintf(QERR_WARNING, __FILE__, __LINE__, "Network message from %d refused: %s", from, reason);
  Notify(QNET_EVENT_REFUSED, from, 0, reason);
}

// The destination must hold QNET_NAME_SIZE bytes. Longer names are cut: of 100 bytes the first 79
// are kept and the terminator goes to index 79.
void CopyName(char* dst, const std::string& src) {
  const size_t n = std::min<size_t>(src.size(), QNET_NAME_SIZE - 1);
  std::memcpy(dst, src.data(), n);
  dst[n] = '\0';
}

// The bounded length keeps the read inside the array even when the caller filled all 80 bytes
// without a terminator; the result then has 79 characters.
std::string RequestName(const NetSessionRequest* request) {
  return std::string(request->name, strnlen(request->name, QNET_NAME_SIZE - 1));
}

// The same id goes into the sessions created here and into the enumeration requests, which is how
// copies of the game find each other's sessions.
plat::NetGuid AppGuid() {
  plat::NetGuid g;
  std::memcpy(g.bytes, g_net.application.guid, sizeof g.bytes);
  return g;
}

// ---- The session object ----

void ReleaseService() {
  if (g_net.service) g_net.service->Close();
  g_net.service.reset();  // joins the back end's thread
}

// The old service is closed and destroyed before the new one is requested, so two never exist at
// once. On failure g_net.service is left null, which the other operations test before using it.
int32 CreateService() {
  ReleaseService();
  const int32 rc = plat::NetCreateService(&g_net.service);
  if (rc == plat::kNetOk && g_net.service) return rc;
  g_net.service.reset();
  // A success code that came without a service object is turned into a generic error, so callers
  // can rely on kNetOk meaning that g_net.service is set.
  const int32 code = rc == plat::kNetOk ? plat::DPERR_GENERIC : rc;
  if (code == plat::REGDB_E_CLASSNOTREG) {
    qERR(QERR_ERROR, "Class not registered");
  } else if (code == plat::CLASS_E_NOAGGREGATION) {
    qERR(QERR_ERROR, "Class cannot be created");
  } else if (code == plat::CO_E_NOTINITIALIZED) {
    qERR(QERR_ERROR, "CoCreate not initialized");
  } else {
    NET_REPORT(code);
  }
  return code;
}

// ---- Handlers ----

void UnlinkHandler(NetHandler* h) {
  (h->prev != nullptr ? h->prev->next : g_net.handlersHead) = h->next;
  (h->next != nullptr ? h->next->prev : g_net.handlersTail) = h->prev;
  // The list owns its handlers, which qNetAddHandler allocates with new. The pointer that function
  // returned is dangling from here on.
  delete h;
}

// Deletes the handlers that were marked by a null callback. It may run only when no Dispatch is
// walking the list, because a walker still needs the next pointer of the handler it is standing
// on.
void SweepHandlers() {
  for (NetHandler* h = g_net.handlersHead; h != nullptr;) {
    NetHandler* const next = h->next;
    if (h->callback == nullptr) UnlinkHandler(h);
    h = next;
  }
  g_net.handlersRemoved = false;
}

// Removal has two forms. Outside a dispatch a matching handler is deleted at once. During one it
// only loses its callback, which makes Dispatch skip it while the links stay intact, and
// SweepHandlers deletes it later. Handlers already marked are passed over.
void RemoveHandlersIf(bool (*match)(const NetHandler*, int32, NetHandlerFn), int32 type, NetHandlerFn callback) {
  for (NetHandler* h = g_net.handlersHead; h != nullptr;) {
    NetHandler* const next = h->next;
    if (h->callback != nullptr && match(h, type, callback)) {
      if (g_net.dispatchDepth > 0) {
        h->callback = nullptr;  // unlinked once the dispatch that walks the list is done
        g_net.handlersRemoved = true;
      } else {
        UnlinkHandler(h);
      }
    }
    h = next;
  }
}

void RemoveAllHandlers() {
  RemoveHandlersIf([](const NetHandler*, int32, NetHandlerFn) { return true; }, 0, nullptr);
}

// Calls the handlers of the message's type in the order they were added. Handlers may add or
// remove handlers, or send, from inside the callback; one appended meanwhile for the same type is
// reached in this walk too. The message must hold at least the header, and for a received one it
// points into the shared receive buffer, so a handler must copy whatever it wants to keep.
void Dispatch(int32 from, const u8* message) {
  const int32 type = plat::LoadS16LE(message);
  // A depth and not a flag, because a handler can cause another dispatch, for example by creating
  // the player, which receives. The sweep has to wait for the outermost walk to finish.
  ++g_net.dispatchDepth;
  for (NetHandler* h = g_net.handlersHead; h != nullptr; h = h->next) {
    if (h->type == type && h->callback != nullptr) h->callback(from, message);
    if (!g_net.started) break;  // a handler stopped the layer
  }
  if (--g_net.dispatchDepth == 0 && g_net.handlersRemoved) SweepHandlers();
}

// Builds a header-only message with sender 0, so handlers of player events learn the player from
// their first argument and not from the header. AcceptMessage refuses these types from the wire,
// so a handler sees them only when they were made here.
void DispatchEvent(int16 type, int32 from) {
  u8 message[QNET_HEADER_SIZE];
  qNetWriteHeader(message, type, QNET_HEADER_SIZE, 0);
  Dispatch(from, message);
}

// ---- Players and slots ----

NetPlayerEntry* FindPlayer(int32 id) {
  for (NetPlayerEntry& p : g_net.players) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

// The highest slot that may be given out or accepted, limited to what slotUsed can index. A
// maximum of 8 gives 8, a maximum of 40 gives 32, and without a session the result is 0, so
// AllocateSlot finds nothing.
int32 SlotLimit() {
  const int32 maximum = g_net.current ? g_net.current->desc.maxPlayers : 0;
  return std::clamp(maximum, 0, int32{QNET_MAX_SLOTS});
}

// Takes the lowest free slot, so numbers are reused: with 1 and 3 in use the next player gets 2.
// Returns 0 when every slot up to the limit is taken.
int32 AllocateSlot() {
  for (int32 s = 1; s <= SlotLimit(); ++s) {
    if (!g_net.slotUsed[s]) {
      g_net.slotUsed[s] = true;
      return s;
    }
  }
  return 0;
}

// The range check makes this harmless for an entry whose slot is still 0.
void FreeSlot(int32 slot) {
  if (slot >= 1 && slot <= QNET_MAX_SLOTS) g_net.slotUsed[slot] = false;
}

void RemovePlayer(int32 id) {
  for (auto it = g_net.players.begin(); it != g_net.players.end(); ++it) {
    if (it->id == id) {
      FreeSlot(it->slot);
      g_net.players.erase(it);
      return;
    }
  }
}

// Does not look for duplicates; callers check with FindPlayer first. The new entry has slot 0
// until the host assigns one.
NetPlayerEntry& AddPlayer(const plat::NetPlayer& player) {
  NetPlayerEntry& e = g_net.players.emplace_back();
  e.id = player.id;
  CopyName(e.shortName, player.shortName);
  CopyName(e.longName, player.longName);
  return e;
}

void SendMessage(const u8* message, bool guaranteed);

// Host: gives the player a slot when it has none and sends every player's slot to all.
void SendSlotTable(int32 id) {
  NetPlayerEntry* p = FindPlayer(id);
  if (!g_net.host || p == nullptr) return;
  if (p->slot == 0) p->slot = AllocateSlot();
  // The table has a 12-byte front (header and count) and 8 bytes per player. The cap is (1024 -
  // 12) / 8 = 126 entries, so the message on the stack cannot overflow. Three players give 12 + 8
  // * 3 = 36 bytes.
  const int32 n = static_cast<int32>(std::min<size_t>(g_net.players.size(), (QNET_MAX_MESSAGE - 12) / 8));
  u8 message[QNET_MAX_MESSAGE];
  qNetWriteHeader(message, QNET_MSG_SLOTS, static_cast<int16>(12 + 8 * n), g_net.localId);
  plat::StoreS32LE(message + 8, n);
  int32 i = 0;
  for (const NetPlayerEntry& e : g_net.players) {
    if (i == n) break;
    plat::StoreS32LE(message + 12 + 8 * i, e.id);
    plat::StoreS32LE(message + 16 + 8 * i, e.slot);
    ++i;
  }
  // Sent guaranteed because the table goes out only when a player is created; a lost one would
  // leave the others without the new slot numbers.
  SendMessage(message, true);
}

// The layer's own handler of the slot table (its sender was checked to be the host).
int32 ReceiveSlotTable(int32 from, const u8* message) {
  const int32 size = plat::LoadS16LE(message + 2);
  if (size < 12) {
    Refuse(from, "slot table without a count");
    return 0;
  }
  const int32 n = plat::LoadS32LE(message + 8);
  // The count is bounded by division before it is multiplied, so a huge value cannot overflow 8 *
  // n. The last test demands an exact fit: for n = 2, size 28 passes and size 30 is refused. After
  // this the loop cannot read past the message.
  if (n < 0 || n > (size - 12) / 8 || 12 + 8 * n != size) {
    Refuse(from, "slot table count unlike its size");
    return 0;
  }
  for (int32 i = 0; i < n; ++i) {
    NetPlayerEntry* p = FindPlayer(plat::LoadS32LE(message + 12 + 8 * i));
    const int32 slot = plat::LoadS32LE(message + 16 + 8 * i);
    // An entry is skipped, not fatal, when the player is not listed here yet or its slot is out of
    // range. Slot 0 falls in the second case: the host sends it for a player it had no slot for.
    if (p == nullptr || slot < 1 || slot > SlotLimit()) continue;
    if (p->slot != slot) FreeSlot(p->slot);
    p->slot = slot;
    // A peer that is not host marks slots too. It can become host later through NetSysMsgHost, and
    // AllocateSlot then picks from these flags.
    g_net.slotUsed[slot] = true;
  }
  return n;
}

// ---- Receiving ----

// Checks a game message before any handler sees it; false (counted, reported) drops it.
bool AcceptMessage(int32 from, const u8* message, uint32 size) {
  if (size < QNET_HEADER_SIZE) {
    Refuse(from, "shorter than a message header");
    return false;
  }
  const NetMsgHeader h = qNetReadHeader(message);
  // The negative test comes first because the cast would turn a negative size into a large
  // unsigned number.
  if (h.size < 0 || static_cast<uint32>(h.size) != size) {
    Refuse(from, "size field unlike the bytes received");
    return false;
  }
  if (size > QNET_MAX_MESSAGE) {
    Refuse(from, "longer than a game message");
    return false;
  }
  if (h.sender != from) {
    Refuse(from, "sender field names another player");
    return false;
  }
  if (h.type >= QNET_MSG_PLAYER_CREATED && h.type <= QNET_MSG_PLAYER_NAME) {
    Refuse(from, "player events are the layer's own");
    return false;
  }
  if (h.type == QNET_MSG_SLOTS && (g_net.host || from != qNetGetHostId())) {
    Refuse(from, "slot table not from the host");
    return false;
  }
  return true;
}

// Applied with std::visit to the system message that qNetReceive took in. A non-zero result ends
// the receive loop; only the loss of the session gives one.
struct SystemStep {
  int32 operator()(const plat::NetSysMsgCreatePlayer& m) const {
    const plat::NetPlayer& p = m.player;
    // The local player is entered by qNetCreatePlayer itself, so its own creation message must not
    // add it again or raise an event.
    if (p.id == 0 || p.id == g_net.localId) return 0;
    if (NetPlayerEntry* e = FindPlayer(p.id)) {
      CopyName(e->shortName, p.shortName);
      CopyName(e->longName, p.longName);
    } else {
      AddPlayer(p);
    }
    // The player is listed before the event goes out, so handlers can already look up its name.
    // The slot comes after, when the host sends the table.
    DispatchEvent(QNET_MSG_PLAYER_CREATED, p.id);
    Notify(QNET_EVENT_PLAYER_CREATED, p.id, 0, p.longName);
    if (g_net.host) SendSlotTable(p.id);
    return 0;
  }
  int32 operator()(const plat::NetSysMsgDestroyPlayer& m) const {
    // Handlers and the listener are told while the entry still exists, so they can read the
    // departing player's name and slot. RemovePlayer then frees the slot for reuse.
    DispatchEvent(QNET_MSG_PLAYER_DESTROYED, m.id);
    Notify(QNET_EVENT_PLAYER_DESTROYED, m.id, 0);
    if (m.id != g_net.localId) RemovePlayer(m.id);
    return 0;
  }
  int32 operator()(const plat::NetSysMsgSessionLost&) const {
    if (g_net.sessionLostCallback != nullptr) g_net.sessionLostCallback(-1);
    // From now on qNetReceive returns -1 at once, until the layer is started anew or stopped.
    g_net.sessionLost = true;
    Notify(QNET_EVENT_SESSION_LOST, 0, -1);
    return -1;
  }
  int32 operator()(const plat::NetSysMsgHost&) const {
    // Reached when the service makes this peer the host of a running session. SendSlotTable works
    // only with this flag set, so this peer hands out the slots from now on.
    g_net.host = true;
    Notify(QNET_EVENT_HOST, g_net.localId, 0);
    return 0;
  }
  int32 operator()(const plat::NetSysMsgPlayerData& m) const {
    DispatchEvent(QNET_MSG_PLAYER_DATA, m.id);
    return 0;
  }
  int32 operator()(const plat::NetSysMsgPlayerName& m) const {
    if (NetPlayerEntry* e = FindPlayer(m.player.id)) {
      CopyName(e->shortName, m.player.shortName);
      CopyName(e->longName, m.player.longName);
    }
    DispatchEvent(QNET_MSG_PLAYER_NAME, m.player.id);
    return 0;
  }
  int32 operator()(const plat::NetSysMsgSessionDesc& m) const {
    if (g_net.current) {
      // Replacing the description also changes the player maximum that SlotLimit and
      // qNetGetPlayerSlot work with.
      g_net.current->desc = m.desc;
      CopyName(g_net.sessionName, m.desc.name);
    }
    Notify(QNET_EVENT_SESSION_DESC, 0, 0, m.desc.name);
    return 0;
  }
  int32 operator()(const plat::NetSysMsgSendComplete& m) const {
    // Completions of other sends are ignored; only the id of the newest state send matters.
    if (g_net.stateSent && m.messageId == g_net.stateSendId) g_net.stateSendComplete = true;
    return 0;
  }
  int32 operator()(const plat::NetSysMsgOther& m) const {
    if (m.type != plat::kNetSysAddPlayerToGroup && m.type != plat::kNetSysDeletePlayerFromGroup) {
      qERR(QERR_WARNING, "Unhandled DirectPlay system message");
    }
    return 0;
  }
  int32 operator()(const plat::NetSysMsgRefusal&) const { return 0; }
};

// ---- Sending ----

void SendMessage(const u8* message, bool guaranteed) {
  if (!g_net.service || message == nullptr) return;
  const NetMsgHeader h = qNetReadHeader(message);
  if (h.size < QNET_HEADER_SIZE || h.size > QNET_MAX_MESSAGE) {
    qERR(QERR_ERROR, "Network message of type %d with size %d not sent", h.type, h.size);
    return;
  }
  uint32 flags = guaranteed ? uint32{plat::kNetSendGuaranteed} : 0u;
  // Only an unguaranteed type-6 message can be superseded. The same type sent guaranteed goes out
  // like any other message.
  const bool state = !guaranteed && h.type == QNET_MSG_VEHICLE_STATE;
  if (g_net.asyncSend) {
    flags |= plat::kNetSendAsync;
    // A completion notice is needed just for the state message, to know whether it can still be
    // cancelled, so it is turned off for the rest.
    if (!state) flags |= plat::kNetSendNoSendComplete;
    if (state && g_net.stateSent) {
      // Only the newest state matters: a stale one must never queue behind it.
      if (g_net.stateSendComplete) {
        // The previous state has already gone out, so there is nothing to cancel. The flag is
        // cleared to stand for the send made below.
        g_net.stateSendComplete = false;
      } else {
        g_net.service->CancelMessage(g_net.stateSendId);
      }
    }
  }
  uint32 id = 0;
  const int32 rc = g_net.service->Send(g_net.localId, message, static_cast<uint32>(h.size), flags, &id);
  if (state && g_net.asyncSend) {
    g_net.stateSent = true;
    g_net.stateSendId = id;
  }
  // DPERR_PENDING is the normal answer to an asynchronous send that has been queued, so it is not
  // an error.
  if (rc != plat::kNetOk && rc != plat::DPERR_PENDING) NET_REPORT(rc);
}

// ---- Sessions ----

int32 CapabilityCheck() {
  plat::NetCaps caps;
  const int32 rc = g_net.service->GetCaps(&caps, plat::kNetSendGuaranteed);
  if (rc != plat::kNetOk) {
    std::fputs("Failed to get network capabilities\n", stderr);
    NET_REPORT(rc);
    return 0;
  }
  if (!g_net.tcpip) return 1;
  if ((caps.flags & plat::kNetCapsGuaranteedSupported) == 0) {
    std::fputs("Guaranteed TCP/IP not supported\n", stderr);
    return 0;
  }
  if ((caps.flags & plat::kNetCapsAsyncSupported) == 0) g_net.asyncSend = false;
  std::printf("Network using TCP/IP %s\n", g_net.asyncSend ? "ASYNCH" : "SYNCH");
  return 1;
}

// Fills g_net.sessions with the sessions that pass the filter, so an index used by callers counts
// listed sessions and not those the service found. Earlier indexes and name pointers are invalid
// after this. What was found is listed even when the code returned is an error.
int32 EnumerateInto(uint32 flags) {
  g_net.sessions.clear();
  if (!g_net.service) return plat::DPERR_UNINITIALIZED;
  std::vector<plat::NetSessionDesc> found;
  const int32 rc = g_net.service->EnumSessions(AppGuid(), flags, &found);
  for (plat::NetSessionDesc& d : found) {
    // Sessions of another build that allow more players than ours are not ours to join.
    if (d.maxPlayers < 2 || d.maxPlayers > QNET_MAX_PLAYERS) continue;
    if (d.name.size() > QNET_NAME_SIZE - 1) d.name.resize(QNET_NAME_SIZE - 1);
    g_net.sessions.push_back({0, std::move(d)});
  }
  return rc;
}

// Null means the code has no text, and ErrorBox then shows nothing. A user's cancel falls in that
// group, so it passes quietly.
const char* JoinErrorText(int32 code) {
  switch (code) {
    case plat::DPERR_INVALIDPARAMS: return "Sorry, Invalid Parameters";
    case plat::DPERR_ALREADYINITIALIZED: return "Already Initialized";
    case plat::DPERR_ACCESSDENIED: return "Access Denied";
    case plat::DPERR_INVALIDFLAGS: return "Sorry, Invalid Flags";
    case plat::DPERR_NOCONNECTION: return "No Connection";
    case plat::DPERR_NOSESSIONS: return "No Existing Sessions";
    case plat::DPERR_TIMEOUT: return "Timeout Error";
    case plat::DPERR_CANNOTCREATESERVER: return "Cannot Create Server";
    case plat::DPERR_UNINITIALIZED: return "Initialization Error";
    case plat::DPERR_NONEWPLAYERS: return "No New Players Allowed";
    case plat::DPERR_INVALIDPASSWORD: return "Invalid Password";
    case plat::DPERR_CONNECTING: return "Error Connecting";
    case plat::DPERR_CONNECTIONLOST: return "Connection Lost";
    case plat::DPERR_AUTHENTICATIONFAILED: return "Authentication Failed";
    case plat::DPERR_CANTLOADSSPI: return "Security Support Provider Error";
    case plat::DPERR_ENCRYPTIONFAILED: return "Encryption Failed";
    case plat::DPERR_SIGNFAILED: return "Signature Failure";
    case plat::DPERR_CANTLOADSECURITYPACKAGE: return "Cannot Load Security Package";
    case plat::DPERR_ENCRYPTIONNOTSUPPORTED: return "Encryption Not Supported";
    case plat::DPERR_CANTLOADCAPI: return "Cryptography Services Error";
    case plat::DPERR_LOGONDENIED: return "Logon Denied";
    default: return nullptr;
  }
}

const char* CreatePlayerErrorText(int32 code) {
  switch (code) {
    case plat::DPERR_INVALIDPARAMS:
    case plat::DPERR_INVALIDFLAGS: return "Sorry, Invalid Player Parameters";
    case plat::DPERR_CANTADDPLAYER: return "Cannot Add Another Player";
    case plat::DPERR_CANTCREATEPLAYER: return "Cannot Create Another Player";
    case plat::DPERR_NOCONNECTION: return "No Network Connection";
    case plat::DPERR_CONNECTIONLOST: return "Your Network Connection Has Been Lost";
    default: return nullptr;
  }
}

void ErrorBox(const char* text) {
  if (text != nullptr) plat::MsgBoxShow(qMainWindow, text, kBoxCaption, plat::kMbOk);
}

// Leaves request->index alone: the callers that read settings set it themselves, and
// qNetJoinSession keeps the index it was given.
void FillRequest(NetSessionRequest* request, const plat::NetSessionDesc& d) {
  request->user1 = d.user[0];
  request->user2 = d.user[1];
  request->user3 = d.user[2];
  request->user4 = d.user[3];
  request->maxPlayers = d.maxPlayers;
  CopyName(request->name, d.name);
}

}  // namespace

// ---- Public operations ----

NetMsgHeader qNetReadHeader(const u8* message) {
  return {plat::LoadS16LE(message), plat::LoadS16LE(message + 2), plat::LoadS32LE(message + 4)};
}

// The fields go in byte by byte order, independent of the machine: type 1, size 28, sender 5 gives
// 01 00 1C 00 05 00 00 00.
void qNetWriteHeader(u8* message, int16 type, int16 size, int32 sender) {
  plat::StoreS16LE(message, type);
  plat::StoreS16LE(message + 2, size);
  plat::StoreS32LE(message + 4, sender);
}

const char* qNetErrorName(int32 code) {
  const char* name = plat::NetResultName(code);
  return name != nullptr ? name : "UNKNOWN";
}

int32 qNetStart(const qNetAppRecord* application) {
  g_net.sessionLostCallback = nullptr;
  // Clearing and shrinking gives the memory back. The buffer then starts at zero bytes and grows
  // in qNetReceive to fit the messages that arrive.
  g_net.buffer.clear();
  g_net.buffer.shrink_to_fit();
  if (CreateService() == plat::kNetOk) {
    g_net.started = true;
    g_net.sessionLost = false;
    g_net.application = application != nullptr ? *application : qNetAppRecord{};
    g_net.current.reset();
    g_net.localId = 0;
    g_net.host = false;
    std::fill(std::begin(g_net.slotUsed), std::end(g_net.slotUsed), false);
    RemoveAllHandlers();
  }
  g_net.sessions.clear();
  g_net.players.clear();
  g_net.connections.clear();
  // Removing before adding leaves exactly one live slot-table handler, also when the service could
  // not be created and the full removal above was skipped.
  qNetRemoveHandler(QNET_MSG_SLOTS, ReceiveSlotTable);
  qNetAddHandler(QNET_MSG_SLOTS, ReceiveSlotTable);
  return 0;
}

void qNetSetSessionLostCallback(void (*callback)(int32)) { g_net.sessionLostCallback = callback; }

void qNetSetEventListener(qNetEventListener listener) { g_listener = listener; }

const NetConnection* qNetGetConnections(int32* count) {
  g_net.connections.clear();
  std::vector<plat::NetConnection> found;
  const int32 rc = g_net.service ? g_net.service->EnumConnections(AppGuid(), &found) : plat::DPERR_UNINITIALIZED;
  if (rc != plat::kNetOk) {
    NET_REPORT(rc);
  } else {
    for (const plat::NetConnection& c : found) {
      NetConnection& e = g_net.connections.emplace_back();
      std::memcpy(e.provider, c.provider.bytes, sizeof e.provider);
      e.name = c.name;
      e.data = c.data;
    }
  }
  if (count != nullptr) *count = static_cast<int32>(g_net.connections.size());
  // Points into g_net.connections, so it is good only until that list is rebuilt or cleared, and
  // may be null when the list is empty. Callers should go by the count.
  return g_net.connections.data();
}

int32 qNetSelectConnection(const NetConnection* connection) {
  // A copy first: the connection may live in the list that a new service invalidates.
  const NetConnection chosen = connection != nullptr ? *connection : NetConnection{};
  g_net.current.reset();
  g_net.players.clear();
  g_net.localId = 0;
  g_net.host = false;
  g_net.stateSent = false;
  // The service is replaced even when there is nothing to select, so a connection with empty data
  // ends the old session and returns 0.
  if (CreateService() != plat::kNetOk || chosen.data.empty()) return 0;
  g_net.tcpip = chosen.name.find("TCP/IP") != std::string::npos;
  // Only a first assumption: CapabilityCheck turns it off when a session is opened and the service
  // cannot send asynchronously.
  g_net.asyncSend = g_net.tcpip;
  plat::NetConnection c;
  std::memcpy(c.provider.bytes, chosen.provider, sizeof c.provider.bytes);
  c.name = chosen.name;
  c.data = chosen.data;
  const int32 rc = g_net.service->InitializeConnection(c);
  if (rc == plat::kNetOk) return 1;
  if (rc != plat::DPERR_USERCANCEL) NET_REPORT(rc);
  return 0;
}

int32 qNetConnectTcpAddress(const char* address, int32 host) {
  NetConnection c;
  std::memcpy(c.provider, plat::kNetProviderTcpIp.bytes, sizeof c.provider);
  c.name = "forced TCP/IP";
  c.data = plat::NetTcpAddressData(address != nullptr ? address : "");
  if (qNetSelectConnection(&c) == 0) return 0;
  if (host != 0) return 1;
  int32 rc = plat::DPERR_CONNECTING;
  // Repeats only while the service answers that it is still connecting; any other code, success
  // included, ends the loop at once. If the steps run out, the connecting code itself is reported
  // and the result is 0.
  for (int32 i = 0; i < kConnectWaitSteps && rc == plat::DPERR_CONNECTING; ++i) {
    rc = EnumerateInto(plat::kNetEnumAll | plat::kNetEnumReturnStatus);
    if (rc == plat::DPERR_CONNECTING) plat::Sleep(kConnectWaitStepMs);
  }
  return NET_REPORT(rc);
}

int32 qNetEnumSessions() {
  if (!g_net.service) {
    g_net.sessions.clear();
    return 0;
  }
  const int32 rc = EnumerateInto(plat::kNetEnumAll);
  if (rc == plat::DPERR_USERCANCEL) return -1;
  if (rc != plat::kNetOk) {
    NET_REPORT(rc);
    return 0;
  }
  return static_cast<int32>(g_net.sessions.size());
}

const char* qNetGetSessionName(int32 index) {
  if (index < 0 || static_cast<size_t>(index) >= g_net.sessions.size()) return nullptr;
  // The pointer belongs to the session list and lasts until the next enumeration or restart.
  return g_net.sessions[index].desc.name.c_str();
}

void qNetGetSessionPlayers(int32 index, int32* current, int32* maximum) {
  const bool ok = index >= 0 && static_cast<size_t>(index) < g_net.sessions.size();
  if (current != nullptr) *current = ok ? g_net.sessions[index].desc.currentPlayers : 0;
  if (maximum != nullptr) *maximum = ok ? g_net.sessions[index].desc.maxPlayers : 0;
}

int32 qNetCreateSession(NetSessionRequest* request) {
  if (!g_net.service || request == nullptr) return 0;
  if (request->maxPlayers < 2 || request->maxPlayers > QNET_MAX_PLAYERS) {
    qERR(QERR_ERROR, "A session of %d players is not made", request->maxPlayers);
    return 0;
  }
  CopyName(g_net.sessionName, RequestName(request));
  NetSessionEntry entry;
  entry.desc.flags = plat::kNetSessionKeepAlive | plat::kNetSessionMigrateHost;
  entry.desc.application = AppGuid();
  entry.desc.maxPlayers = request->maxPlayers;
  entry.desc.user[0] = request->user1;
  entry.desc.user[1] = request->user2;
  entry.desc.user[2] = request->user3;
  entry.desc.user[3] = request->user4;
  // Taken from the stored copy, so the advertised name is already cut to 79 characters and equals
  // the one kept locally.
  entry.desc.name = g_net.sessionName;
  const int32 rc = g_net.service->Open(&entry.desc, plat::kNetOpenCreate);
  if (rc != plat::kNetOk) {
    if (rc != plat::DPERR_USERCANCEL) NET_REPORT(rc);
    return 0;
  }
  if (CapabilityCheck() == 0) {
    g_net.service->Close();
    return 0;
  }
  // The session becomes current only after both the open and the capability check succeeded. A
  // failure before this point leaves g_net.current as it was.
  g_net.current = std::move(entry);
  std::fill(std::begin(g_net.slotUsed), std::end(g_net.slotUsed), false);
  Notify(QNET_EVENT_HOSTING, 0, g_net.service->DiscoveryPort());
  return 1;
}

int32 qNetGetEnumSessionSettings(int32 index, NetSessionRequest* request) {
  if (request == nullptr || index < 0 || static_cast<size_t>(index) >= g_net.sessions.size()) return 0;
  FillRequest(request, g_net.sessions[index].desc);
  request->index = index;
  return 1;
}

int32 qNetJoinSession(NetSessionRequest* request) {
  if (!g_net.service || request == nullptr || request->index < 0 ||
      static_cast<size_t>(request->index) >= g_net.sessions.size()) {
    return 0;
  }
  NetSessionEntry& entry = g_net.sessions[request->index];
  entry.joined = 1;
  // Set before the open because the service is given a pointer to this copy's description. Every
  // failure path below must therefore reset it, or the layer would appear to be in a session.
  g_net.current = entry;
  const int32 rc = g_net.service->Open(&g_net.current->desc, plat::kNetOpenJoin);
  if (rc != plat::kNetOk) {
    g_net.current.reset();
    ErrorBox(JoinErrorText(rc));
    return 0;
  }
  if (CapabilityCheck() == 0) {
    g_net.service->Close();
    g_net.current.reset();
    return 0;
  }
  std::fill(std::begin(g_net.slotUsed), std::end(g_net.slotUsed), false);
  CopyName(g_net.sessionName, g_net.current->desc.name);
  FillRequest(request, g_net.current->desc);
  Notify(QNET_EVENT_JOINED, 0, 0, g_net.current->desc.name);
  return 1;
}

int32 qNetCreatePlayer(const char* name) {
  if (!g_net.service || g_net.localId != 0) return 0;
  // Lists the players already in the session first; the local entry is then put in front of them.
  qNetEnumPlayers();
  CopyName(g_net.localName, name != nullptr ? name : "");
  int32 id = 0;
  int32 rc = g_net.service->CreatePlayer(g_net.localName, g_net.localName, &id);
  if (rc != plat::kNetOk) {
    ErrorBox(CreatePlayerErrorText(rc));
    return 0;
  }
  plat::NetCaps caps;
  rc = g_net.service->GetPlayerCaps(id, &caps);
  if (rc != plat::kNetOk) {
    NET_REPORT(rc);
    // Without its capabilities it is unknown whether this player is the host, so the player just
    // created is withdrawn and g_net.localId stays 0.
    g_net.service->DestroyPlayer(id);
    return 0;
  }
  g_net.host = (caps.flags & plat::kNetCapsIsHost) != 0;
  // Listed before the drain below, so that a slot table waiting there finds the local player.
  RemovePlayer(id);
  NetPlayerEntry& local = g_net.players.emplace_front();
  local.id = id;
  local.caps = caps;
  CopyName(local.shortName, g_net.localName);
  CopyName(local.longName, g_net.localName);
  // Must be set before the receive below, so that the player's own creation message is recognised
  // and skipped.
  g_net.localId = id;
  // The host numbers itself, as no one sends it a table. With all flags clear it gets slot 1.
  if (g_net.host) local.slot = AllocateSlot();
  // Handles everything already waiting, so handlers and the listener can be called before this
  // function returns.
  qNetReceive(-1);
  return id;
}

int32 qNetEnumPlayers() {
  if (!g_net.service) return static_cast<int32>(g_net.players.size());
  std::vector<plat::NetPlayer> found;
  const int32 rc = g_net.service->EnumPlayers(&found);
  if (rc != plat::kNetOk) {
    NET_REPORT(rc);
  } else {
    for (const plat::NetPlayer& p : found) {
      // Listed players are left untouched and keep their slots. Nothing is removed here; that
      // happens through the destroy message.
      if (FindPlayer(p.id) == nullptr) AddPlayer(p);
    }
  }
  return static_cast<int32>(g_net.players.size());
}

int32 qNetDestroyPlayer() {
  if (!g_net.service || g_net.localId == 0) return 0;
  const int32 rc = g_net.service->DestroyPlayer(g_net.localId);
  // If the service refuses, the entry and the id are kept, so the local player still counts as
  // present and the call can be repeated.
  if (NET_REPORT(rc) == 0) return 0;
  RemovePlayer(g_net.localId);
  g_net.localId = 0;
  return 1;
}

int32 qNetGetPlayerId() { return g_net.localId; }

int32 qNetIsHost() { return g_net.host ? 1 : 0; }

int32 qNetGetHostId() {
  // Gives 0 on a host that has not created its player yet. Any other peer asks the service for the
  // capabilities of each listed player until one carries the host flag.
  if (g_net.host) return g_net.localId;
  if (!g_net.service) return 0;
  for (const NetPlayerEntry& p : g_net.players) {
    plat::NetCaps caps;
    if (g_net.service->GetPlayerCaps(p.id, &caps) == plat::kNetOk && (caps.flags & plat::kNetCapsIsHost) != 0) {
      return p.id;
    }
  }
  return 0;
}

int32 qNetGetPlayerName(int32 id, char* buffer, int32 size) {
  const NetPlayerEntry* p = FindPlayer(id);
  if (p == nullptr || buffer == nullptr || size <= 0) return 0;
  // One byte is reserved for the terminator: "Alice" with size 4 becomes "Ali", and size 1 gives
  // an empty string. The size test above keeps size - 1 from going negative before the cast.
  const size_t n = std::min<size_t>(std::strlen(p->longName), static_cast<size_t>(size - 1));
  std::memcpy(buffer, p->longName, n);
  buffer[n] = '\0';
  return 1;
}

int32 qNetGetLocalSlot() {
  const NetPlayerEntry* p = g_net.localId != 0 ? FindPlayer(g_net.localId) : nullptr;
  return p != nullptr ? p->slot : 0;
}

int32 qNetGetPlayerSlot(int32 id) {
  const NetPlayerEntry* p = FindPlayer(id);
  if (p == nullptr || !g_net.current) return 0;
  return p->slot >= 1 && p->slot <= g_net.current->desc.maxPlayers ? p->slot : 0;
}

int32 qNetGetSessionSettings(NetSessionRequest* request) {
  if (!g_net.current || request == nullptr) return 0;
  FillRequest(request, g_net.current->desc);
  request->index = -1;
  return 1;
}

int32 qNetSetSessionSettings(const NetSessionRequest* request) {
  if (!g_net.service || !g_net.current || request == nullptr) return 0;
  // The changes are made on a copy that replaces the current description only once the service
  // accepted it, so a failure leaves the local settings as they were.
  plat::NetSessionDesc d = g_net.current->desc;
  d.user[0] = request->user1;
  d.user[1] = request->user2;
  d.user[2] = request->user3;
  d.user[3] = request->user4;
  d.maxPlayers = request->maxPlayers;
  d.name = RequestName(request);
  const int32 rc = g_net.service->SetSessionDesc(d);
  if (NET_REPORT(rc) == 0) return 0;
  g_net.current->desc = d;
  CopyName(g_net.sessionName, d.name);
  return 1;
}

int32 qNetReceive(int32 maxMessages) {
  if (!g_net.started) return 0;
  if (g_net.sessionLost) return -1;
  if (!g_net.service) return 0;
  int32 count = 0;
  // A limit of -1 never reaches 0, because only positive values are counted down; the loop then
  // ends when the service has nothing more to give.
  int32 remaining = maxMessages;
  while (remaining != 0) {
    plat::NetReceived head;
    // Passes the buffer's capacity in and gets the message's length back. When the buffer is too
    // small it holds the length needed, the buffer is grown and the receive is tried again without
    // counting anything.
    uint32 size = static_cast<uint32>(g_net.buffer.size());
    const int32 rc = g_net.service->Receive(&head, g_net.buffer.data(), &size);
    if (rc == plat::DPERR_BUFFERTOOSMALL) {
      qERR(QERR_INFO, "Receiving buffer size increased from %d to %d", static_cast<int32>(g_net.buffer.size()),
           static_cast<int32>(size));
      g_net.buffer.resize(size);
      continue;
    }
    if (rc != plat::kNetOk) break;
    if (head.from == 0) {
      if (const auto* refusal = std::get_if<plat::NetSysMsgRefusal>(&head.system)) {
        Refuse(0, refusal->reason.c_str());
        continue;
      }
      ++count;
      if (remaining > 0) --remaining;
      // On a lost session this leaves the loop with the messages counted so far; the next call
      // returns -1. The service is tested because a handler may have stopped the layer.
      if (std::visit(SystemStep{}, head.system) != 0 || !g_net.service) break;
      continue;
    }
    if (size < 4) continue;  // too short to be anything; not counted
    ++count;
    if (remaining > 0) --remaining;
    // A refused message has already been counted, so the result is the number received and not the
    // number handled.
    if (AcceptMessage(head.from, g_net.buffer.data(), size)) Dispatch(head.from, g_net.buffer.data());
    if (!g_net.service) break;  // a handler stopped the layer
  }
  return count;
}

void qNetSend(const u8* message) { SendMessage(message, false); }

void qNetSendGuaranteed(const u8* message) { SendMessage(message, true); }

NetHandler* qNetAddHandler(int32 type, NetHandlerFn callback) {
  NetHandler* h = new NetHandler{type, callback, g_net.handlersTail, nullptr};
  (g_net.handlersTail != nullptr ? g_net.handlersTail->next : g_net.handlersHead) = h;
  g_net.handlersTail = h;
  return h;
}

void qNetRemoveHandler(int32 type, NetHandlerFn callback) {
  RemoveHandlersIf([](const NetHandler* h, int32 t, NetHandlerFn c) { return h->type == t && h->callback == c; },
                   type, callback);
}

int32 qNetStop() {
  // First of all the service is closed and its thread joined, so nothing of it is running while
  // the state below is taken apart.
  ReleaseService();
  const qNetEventListener listener = g_listener;
  RemoveAllHandlers();
  if (g_net.dispatchDepth == 0) SweepHandlers();
  // The list is held by plain pointers, which the reset would simply lose. They are saved here for
  // the case where a dispatch is still on the stack.
  NetHandler* const head = g_net.handlersHead;
  NetHandler* const tail = g_net.handlersTail;
  const int32 depth = g_net.dispatchDepth;
  // Moving a vector keeps its storage at the same address, so the message pointer a running
  // handler holds stays valid through the reset.
  std::vector<u8> buffer = std::move(g_net.buffer);
  g_net = NetState{};
  // A stop from inside a handler leaves the marked handlers, and the message they were given,
  // to the dispatch that is walking them.
  if (depth > 0) {
    g_net.handlersHead = head;
    g_net.handlersTail = tail;
    // Restoring the depth keeps the count balanced: the decrement in Dispatch brings it back to 0
    // at the outermost level, and with handlersRemoved set the marked handlers are deleted there.
    g_net.dispatchDepth = depth;
    g_net.handlersRemoved = true;
    g_net.buffer = std::move(buffer);
  }
  g_listener = listener;
  return 0;
}
