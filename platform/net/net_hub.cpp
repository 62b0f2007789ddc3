// plat net, in-process back end: the hub's sessions, members and fault injection.
#include "platform/net/net_hub.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <utility>

namespace plat {

// Simulates a network by letting members edit shared state directly. Each HubMember registers
// itself in LoopbackHub::State, which owns the sessions; sends and session events are pushed
// straight into other members' queues, and Receive takes them out. A member has to call
// InitializeConnection, then Open, then CreatePlayer before it can Send. The test-facing
// LoopbackHub methods set counters and flags in State that the members consult, or push messages
// themselves. Members are held by raw pointer and belong to whoever asked for them, so destructors
// on both sides undo the links.
class HubMember;

namespace {

// Unlisted bytes are zero. The hub doesn't look at the provider when a connection is initialized,
// so these ids only need to differ from one another and from the TCP/IP one.
const NetGuid kProviderIpx = {{'k', 'v', 'l', '-', 'i', 'p', 'x'}};
const NetGuid kProviderModem = {{'k', 'v', 'l', '-', 'm', 'o', 'd', 'e', 'm'}};

// A queued message. System messages have from 0 and carry their content in head, with bytes empty.
struct Item {
  NetReceived head;
  std::vector<uint8_t> bytes;
};

// An asynchronous send parked by HoldAsync. fromId is stored because the sender's playerId_ may be
// cleared before the release; the from pointer stays valid because a dying member removes its
// entries.
struct HeldSend {
  uint32_t id;
  HubMember* from;
  int32_t fromId;
  std::vector<uint8_t> bytes;
  bool wantsComplete;
};

}  // namespace

// Lives as long as it has members. hostId stays 0 until the creator makes its player, so a session
// can exist without a host.
struct HubSession {
  NetSessionDesc desc;
  int32_t hostId = 0;
  std::vector<HubMember*> members;  // in joining order
};

struct LoopbackHub::State {
  std::vector<HubMember*> members;
  std::vector<std::unique_ptr<HubSession>> sessions;
  std::vector<NetSessionDesc> advertised;
  // Per operation, the code to return and how many calls it still applies to.
  std::map<Op, std::pair<int32_t, int>> failures;
  std::map<const NetService*, uint64_t> receiveCalls;
  std::vector<std::string> calls;
  std::deque<HeldSend> held;
  uint32_t caps = kNetCapsGuaranteedSupported | kNetCapsAsyncSupported;
  int drops = 0;
  int connectingAnswers = 0;
  bool holdAsync = false;
  // Counts up across all sessions and is never reset, so a destroyed player's id doesn't return,
  // and a lower id means an earlier player.
  int32_t nextPlayerId = 1001;
  uint32_t nextMessageId = 1;
  uint32_t nextInstance = 1;

  // The failure injected for op, consumed; kNetOk when none.
  int32_t Fail(Op op) {
    auto it = failures.find(op);
    if (it == failures.end()) return kNetOk;
    const int32_t code = it->second.first;
    // With a count of 2 the first call leaves 1 and the second erases the entry. A count of 0
    // still fails one call, as the code is taken before the test.
    if (--it->second.second <= 0) failures.erase(it);
    return code;
  }
  void Log(const std::string& call) { calls.push_back(call); }
  HubMember* Find(const NetService* service);
  const NetService* lastMade = nullptr;
  void Deliver(HubSession* session, HubMember* sender, int32_t fromId, const std::vector<uint8_t>& bytes);
  void Leave(HubMember* member, bool vanished);
};

class HubMember final : public NetService {
 public:
  explicit HubMember(LoopbackHub::State* hub) : hub_(hub) { hub_->members.push_back(this); }
  ~HubMember() override {
    // Null means the hub went first and there is nothing left to unregister from.
    if (hub_ == nullptr) return;
    // Destroying a member that is still in a session counts as vanishing: the others learn that
    // its player is gone, and a new host may be chosen.
    if (session_ != nullptr) hub_->Leave(this, true);
    hub_->members.erase(std::find(hub_->members.begin(), hub_->members.end(), this));
    if (hub_->lastMade == this) hub_->lastMade = nullptr;
    // Held sends point back to this member, and ReleaseAsync would follow the pointer after its
    // death.
    for (auto it = hub_->held.begin(); it != hub_->held.end();) it = it->from == this ? hub_->held.erase(it) : it + 1;
  }

  int32_t EnumConnections(const NetGuid&, std::vector<NetConnection>* out) override {
    out->clear();
    out->push_back({kNetProviderTcpIp, "Internet TCP/IP Connection", {'t', 'c', 'p'}});
    out->push_back({kProviderIpx, "IPX Connection", {'i', 'p', 'x'}});
    out->push_back({kProviderModem, "Modem Connection", {'m', 'o', 'd', 'e', 'm'}});
    return kNetOk;
  }
  int32_t InitializeConnection(const NetConnection& connection) override {
    hub_->Log("InitializeConnection " + connection.name);
    // The injected failure comes before the state checks, so it is used up even by a call that
    // would have been refused anyway.
    if (const int32_t fail = hub_->Fail(LoopbackHub::Op::kInitializeConnection)) return fail;
    if (connection.data.empty()) return DPERR_INVALIDPARAMS;
    if (initialized_) return DPERR_ALREADYINITIALIZED;
    initialized_ = true;
    return kNetOk;
  }
  int32_t EnumSessions(const NetGuid& application, uint32_t flags, std::vector<NetSessionDesc>* out) override {
    out->clear();
    hub_->Log("EnumSessions");
    if (!initialized_) return DPERR_UNINITIALIZED;
    if (const int32_t fail = hub_->Fail(LoopbackHub::Op::kEnumSessions)) return fail;
    // Only enumerations that ask for status use up a connecting answer; others get the list at
    // once.
    if ((flags & kNetEnumReturnStatus) != 0 && hub_->connectingAnswers > 0) {
      --hub_->connectingAnswers;
      return DPERR_CONNECTING;
    }
    // Full sessions are listed too; Open is where they are refused. Advertised ones follow the
    // real ones.
    for (const auto& s : hub_->sessions) {
      if (s->desc.application == application) out->push_back(s->desc);
    }
    for (const NetSessionDesc& d : hub_->advertised) {
      if (d.application == application) out->push_back(d);
    }
    return kNetOk;
  }
  int32_t Open(NetSessionDesc* desc, uint32_t flags) override {
    char call[32];
    std::snprintf(call, sizeof call, "Open 0x%x", flags);
    hub_->Log(call);
    // Tested first, so a lost member gets this answer whatever else is true of it. Nothing resets
    // lost_; a fresh member is needed.
    if (lost_) return DPERR_CONNECTIONLOST;
    if (!initialized_) return DPERR_UNINITIALIZED;
    if (session_ != nullptr) return DPERR_ALREADYINITIALIZED;
    if (const int32_t fail = hub_->Fail(LoopbackHub::Op::kOpen)) return fail;
    if ((flags & kNetOpenCreate) != 0) {
      if (desc->maxPlayers < 2 || desc->maxPlayers > kNetMaxPlayers) return DPERR_INVALIDPARAMS;
      auto session = std::make_unique<HubSession>();
      session->desc = *desc;
      session->desc.instance = NetGuid{};
      // The counter fills the first bytes of a zeroed id. It starts at 1 and grows with each
      // session, which keeps instances distinct within the hub.
      std::memcpy(session->desc.instance.bytes, &hub_->nextInstance, sizeof hub_->nextInstance);
      ++hub_->nextInstance;
      // Opening doesn't make a player, so the creator isn't counted until CreatePlayer, whatever
      // count the caller passed in.
      session->desc.currentPlayers = 0;
      *desc = session->desc;
      session_ = session.get();
      session_->members.push_back(this);
      // Remembers who created the session, so that CreatePlayer can name the host once there is an
      // id.
      hosting_ = true;
      hub_->sessions.push_back(std::move(session));
      return kNetOk;
    }
    for (const auto& s : hub_->sessions) {
      if (s->desc.instance == desc->instance && s->desc.application == desc->application) {
        // Counts players, not members. Several members may get in while one place is left;
        // CreatePlayer checks again and refuses the late ones.
        if (s->desc.currentPlayers >= s->desc.maxPlayers) return DPERR_NONEWPLAYERS;
        *desc = s->desc;
        session_ = s.get();
        session_->members.push_back(this);
        return kNetOk;
      }
    }
    // Also the answer for an advertised session, which is listed but has no HubSession behind it.
    return DPERR_NOSESSIONS;
  }
  int32_t Close() override {
    hub_->Log("Close");
    // Not a loss: lost_ stays false and the connection stays initialized, so the member may Open
    // again. Messages already queued can still be received.
    if (session_ != nullptr) hub_->Leave(this, false);
    return kNetOk;
  }
  int32_t GetCaps(NetCaps* caps, uint32_t) override {
    hub_->Log("GetCaps");
    if (const int32_t fail = hub_->Fail(LoopbackHub::Op::kGetCaps)) return fail;
    caps->flags = hub_->caps | (IsHost() ? uint32_t{kNetCapsIsHost} : 0u);
    caps->maxBufferSize = kNetMaxMessageBytes;
    caps->maxPlayers = kNetMaxPlayers;
    return kNetOk;
  }
  int32_t CreatePlayer(const std::string& shortName, const std::string& longName, int32_t* id) override {
    hub_->Log("CreatePlayer");
    if (lost_) return DPERR_CONNECTIONLOST;
    if (session_ == nullptr) return DPERR_NOCONNECTION;
    if (const int32_t fail = hub_->Fail(LoopbackHub::Op::kCreatePlayer)) return fail;
    // One player per member at a time; after DestroyPlayer another can be made, with a new id.
    if (playerId_ != 0) return DPERR_CANTCREATEPLAYER;
    if (session_->desc.currentPlayers >= session_->desc.maxPlayers) return DPERR_CANTADDPLAYER;
    player_ = {hub_->nextPlayerId++, shortName.substr(0, kNetMaxNameChars), longName.substr(0, kNetMaxNameChars)};
    playerId_ = player_.id;
    if (hosting_) session_->hostId = playerId_;
    ++session_->desc.currentPlayers;
    // Everyone else in the session is told, including members without a player. The creator learns
    // its id from the return value instead.
    for (HubMember* m : session_->members) {
      if (m != this) m->Push({{0, 0, NetSysMsgCreatePlayer{player_}}, {}});
    }
    *id = playerId_;
    return kNetOk;
  }
  int32_t DestroyPlayer(int32_t id) override {
    hub_->Log("DestroyPlayer");
    if (const int32_t fail = hub_->Fail(LoopbackHub::Op::kDestroyPlayer)) return fail;
    if (session_ == nullptr || id != playerId_ || playerId_ == 0) return DPERR_INVALIDPLAYER;
    RemovePlayer();
    return kNetOk;
  }
  int32_t GetPlayerCaps(int32_t id, NetCaps* caps) override {
    if (const int32_t fail = hub_->Fail(LoopbackHub::Op::kGetPlayerCaps)) return fail;
    // The session test must come first, because PlayerOf goes through session_ without checking
    // it.
    if (session_ == nullptr || PlayerOf(id) == nullptr) return DPERR_INVALIDPLAYER;
    caps->flags = hub_->caps | (session_->hostId == id ? uint32_t{kNetCapsIsHost} : 0u);
    caps->maxBufferSize = kNetMaxMessageBytes;
    caps->maxPlayers = kNetMaxPlayers;
    return kNetOk;
  }
  int32_t EnumPlayers(std::vector<NetPlayer>* out) override {
    out->clear();
    if (session_ == nullptr) return DPERR_NOCONNECTION;
    for (HubMember* m : session_->members) {
      if (m->playerId_ != 0) out->push_back(m->player_);
    }
    return kNetOk;
  }
  int32_t Receive(NetReceived* head, uint8_t* buffer, uint32_t* size) override {
    // Counted before any test, so polls that find nothing show up in ReceiveCalls too.
    ++hub_->receiveCalls[this];
    // Withholding also hides messages that had arrived before it began.
    if (withheld_ || inbox_.empty()) return DPERR_NOMESSAGES;
    Item& item = inbox_.front();
    // A sender of 0 marks a system message: it is handed over in head, buffer isn't touched and
    // its capacity doesn't matter.
    if (item.head.from == 0) {
      *head = std::move(item.head);
      *size = 0;
      inbox_.pop_front();
      return kNetOk;
    }
    // The message stays at the front. For 300 bytes and a buffer of 256, *size becomes 300, and a
    // second call with enough room gets the same message.
    if (item.bytes.size() > *size) {
      *size = static_cast<uint32_t>(item.bytes.size());
      return DPERR_BUFFERTOOSMALL;
    }
    *head = item.head;
    *size = static_cast<uint32_t>(item.bytes.size());
    if (!item.bytes.empty()) std::memcpy(buffer, item.bytes.data(), item.bytes.size());
    inbox_.pop_front();
    return kNetOk;
  }
  int32_t Send(int32_t from, const uint8_t* data, uint32_t size, uint32_t flags, uint32_t* messageId) override {
    char call[48];
    // Logs the first two bytes as a little-endian number, so a message starting 06 00 sent with
    // flags 0x200 reads "Send 0x200 6". Shorter messages log -1.
    std::snprintf(call, sizeof call, "Send 0x%x %d", flags, size >= 2 ? int(data[0] | (data[1] << 8)) : -1);
    hub_->Log(call);
    if (lost_) return DPERR_CONNECTIONLOST;
    if (session_ == nullptr) return DPERR_NOCONNECTION;
    if (from != playerId_ || playerId_ == 0) return DPERR_INVALIDPLAYER;
    if (size > kNetMaxMessageBytes) return DPERR_SENDTOOBIG;
    // Comes after the argument checks here, so a send they refuse leaves the injected failure for
    // the next one.
    if (const int32_t fail = hub_->Fail(LoopbackHub::Op::kSend)) return fail;
    std::vector<uint8_t> bytes(data, data + size);
    if ((flags & kNetSendAsync) == 0) {
      hub_->Deliver(session_, this, playerId_, bytes);
      return kNetOk;
    }
    // Only asynchronous sends take a message id; it is what CancelMessage and the completion
    // message refer to.
    const uint32_t id = hub_->nextMessageId++;
    if (messageId != nullptr) *messageId = id;
    const bool wantsComplete = (flags & kNetSendNoSendComplete) == 0;
    if (hub_->holdAsync) {
      hub_->held.push_back({id, this, playerId_, std::move(bytes), wantsComplete});
    } else {
      hub_->Deliver(session_, this, playerId_, bytes);
      // The completion goes into the sender's own queue. The call still answers DPERR_PENDING
      // although delivery is already done, so callers see one behavior, held or not.
      if (wantsComplete) Push({{0, 0, NetSysMsgSendComplete{id, kNetOk}}, {}});
    }
    return DPERR_PENDING;
  }
  int32_t CancelMessage(uint32_t messageId) override {
    hub_->Log("CancelMessage " + std::to_string(messageId));
    // Only a send that is still held, and by this member, can be cancelled; it then produces
    // neither delivery nor completion. Anything already delivered gives DPERR_CANCELFAILED.
    for (auto it = hub_->held.begin(); it != hub_->held.end(); ++it) {
      if (it->id == messageId && it->from == this) {
        hub_->held.erase(it);
        return kNetOk;
      }
    }
    return DPERR_CANCELFAILED;
  }
  int32_t SetSessionDesc(const NetSessionDesc& desc) override {
    hub_->Log("SetSessionDesc");
    if (session_ == nullptr) return DPERR_NOCONNECTION;
    if (const int32_t fail = hub_->Fail(LoopbackHub::Op::kSetSessionDesc)) return fail;
    if (!IsHost()) return DPERR_ACCESSDENIED;
    // The limit can't drop below the players present: with three in the session, a maxPlayers of 2
    // is refused.
    if (desc.maxPlayers < session_->desc.currentPlayers || desc.maxPlayers > kNetMaxPlayers) return DPERR_INVALIDPARAMS;
    // The host may change the description but not the session's identity or its player count. The
    // assignment below overwrites all of it, so these three are saved and put back.
    const NetGuid instance = session_->desc.instance, application = session_->desc.application;
    const int32_t current = session_->desc.currentPlayers;
    session_->desc = desc;
    session_->desc.instance = instance;
    session_->desc.application = application;
    session_->desc.currentPlayers = current;
    for (HubMember* m : session_->members) {
      if (m != this) m->Push({{0, 0, NetSysMsgSessionDesc{session_->desc}}, {}});
    }
    return kNetOk;
  }

  // The playerId_ test matters while hostId is 0: without it a member that has no player would
  // match and pass for the host.
  bool IsHost() const { return session_ != nullptr && playerId_ != 0 && session_->hostId == playerId_; }
  const HubMember* PlayerOf(int32_t id) const {
    for (const HubMember* m : session_->members) {
      // Members without a player have id 0, so a search for 0 must not match them.
      if (m->playerId_ == id && id != 0) return m;
    }
    return nullptr;
  }
  void Push(Item item) {
    (withheld_ ? held_ : inbox_).push_back(std::move(item));
  }
  void SetWithheld(bool on) {
    withheld_ = on;
    if (!on) {
      // The held messages go behind those already in inbox_, which arrived earlier, so the order
      // of arrival is kept.
      for (Item& item : held_) inbox_.push_back(std::move(item));
      held_.clear();
    }
  }
  // Takes the local player out of the session and tells the others.
  void RemovePlayer() {
    // Saved first because playerId_ is cleared before the others are told which player left.
    const int32_t id = playerId_;
    playerId_ = 0;
    --session_->desc.currentPlayers;
    for (HubMember* m : session_->members) {
      if (m != this) m->Push({{0, 0, NetSysMsgDestroyPlayer{id}}, {}});
    }
  }
  // Clears only the ties to the session. The queues, initialized_ and lost_ survive, so pending
  // messages remain readable.
  void Detach() {
    session_ = nullptr;
    hosting_ = false;
    playerId_ = 0;
  }

  // Null after the hub is destroyed. Only the destructor tests it, so a member that outlives its
  // hub may be destroyed but not used.
  LoopbackHub::State* hub_;
  HubSession* session_ = nullptr;
  NetPlayer player_;
  int32_t playerId_ = 0;
  bool initialized_ = false;
  bool hosting_ = false;
  bool lost_ = false;
  bool withheld_ = false;
  std::deque<Item> inbox_;
  std::deque<Item> held_;
};

// Compares addresses without following them, so a pointer to a service of another kind or one
// already destroyed just gives null.
HubMember* LoopbackHub::State::Find(const NetService* service) {
  for (HubMember* m : members) {
    if (m == service) return m;
  }
  return nullptr;
}

void LoopbackHub::State::Deliver(HubSession* session, HubMember* sender, int32_t fromId,
                                 const std::vector<uint8_t>& bytes) {
  // One drop swallows a whole send, for all its receivers: among three players, DropNext(1) makes
  // one message miss both others.
  if (drops > 0) {
    --drops;
    return;
  }
  for (HubMember* m : session->members) {
    if (m != sender && m->playerId_ != 0) m->Push({{fromId, m->playerId_, NetSysMsgOther{}}, bytes});
  }
}

// The one way out of a session, for closing, vanishing and losing it. The member must be in a
// session.
void LoopbackHub::State::Leave(HubMember* member, bool vanished) {
  HubSession* session = member->session_;
  // Decided before anything is changed, since RemovePlayer and Detach clear the fields it reads.
  // The second half covers a creator that leaves before making its first player, while hostId is
  // still 0.
  const bool wasHost = member->IsHost() || (member->hosting_ && member->playerId_ == 0 && session->hostId == 0);
  if (member->playerId_ != 0) member->RemovePlayer();
  session->members.erase(std::find(session->members.begin(), session->members.end(), member));
  member->Detach();
  if (vanished) member->lost_ = true;
  if (session->members.empty()) {
    // This destroys the session, so the pointer must not be used afterwards; hence the return.
    sessions.erase(std::find_if(sessions.begin(), sessions.end(), [&](const auto& s) { return s.get() == session; }));
    return;
  }
  if (!wasHost) return;
  // The lowest surviving player takes over; only it hears so.
  HubMember* next = nullptr;
  // Joining order plays no part: if 1001 leaves and 1003 stands before 1002 in the list, 1002
  // becomes host. Members without a player are passed over.
  for (HubMember* m : session->members) {
    if (m->playerId_ != 0 && (next == nullptr || m->playerId_ < next->playerId_)) next = m;
  }
  session->hostId = next != nullptr ? next->playerId_ : 0;
  if (next != nullptr) next->Push({{0, 0, NetSysMsgHost{}}, {}});
}

LoopbackHub::LoopbackHub() : state_(std::make_unique<State>()) {}

LoopbackHub::~LoopbackHub() {
  // Members belong to their callers and may die later; the null tells their destructors to leave
  // the hub alone.
  for (HubMember* m : state_->members) m->hub_ = nullptr;
}

NetServiceFactory LoopbackHub::Factory() {
  // The factory captures the bare state pointer, so it must not be called once the hub is gone.
  State* state = state_.get();
  return [state](std::unique_ptr<NetService>* out) {
    if (const int32_t fail = state->Fail(Op::kCreate)) return fail;
    *out = std::make_unique<HubMember>(state);
    // Set only here; members from NewMember don't count as made by the factory.
    state->lastMade = out->get();
    // Spelled as int32_t so that both returns of the lambda have the same type, which its
    // deduction requires.
    return int32_t{kNetOk};
  };
}

std::unique_ptr<NetService> LoopbackHub::NewMember() { return std::make_unique<HubMember>(state_.get()); }

const NetService* LoopbackHub::LastMade() const { return state_->lastMade; }

// Replaces whatever was still pending for the same operation; the counts don't add up.
void LoopbackHub::FailNext(Op op, int32_t code, int count) { state_->failures[op] = {code, count}; }
void LoopbackHub::SetCaps(uint32_t flags) { state_->caps = flags; }
void LoopbackHub::DropNext(int count) { state_->drops = count; }

void LoopbackHub::Withhold(const NetService* member, bool on) {
  if (HubMember* m = state_->Find(member)) m->SetWithheld(on);
}

void LoopbackHub::InjectRaw(const NetService* to, int32_t from, std::vector<uint8_t> bytes) {
  // Goes past the session, the drop counter and the size limit, but a withheld member still sees
  // it only after release.
  if (HubMember* m = state_->Find(to)) m->Push({{from, m->playerId_, NetSysMsgOther{}}, std::move(bytes)});
}

void LoopbackHub::InjectSystem(const NetService* to, NetSystemMessage message) {
  if (HubMember* m = state_->Find(to)) m->Push({{0, 0, std::move(message)}, {}});
}

void LoopbackHub::Advertise(const NetSessionDesc& desc) { state_->advertised.push_back(desc); }
void LoopbackHub::AnswerConnecting(int count) { state_->connectingAnswers = count; }
// Turning this off doesn't send what is held. Later sends then overtake the held ones until
// ReleaseAsync is called.
void LoopbackHub::HoldAsync(bool on) { state_->holdAsync = on; }

void LoopbackHub::ReleaseAsync() {
  std::deque<HeldSend> held;
  // Empties the shared list first and then works through the copy in sending order.
  held.swap(state_->held);
  for (HeldSend& h : held) {
    // A sender that has left its session delivers nothing, yet still gets its completion if it
    // asked for one.
    if (h.from->session_ != nullptr) state_->Deliver(h.from->session_, h.from, h.fromId, h.bytes);
    if (h.wantsComplete) h.from->Push({{0, 0, NetSysMsgSendComplete{h.id, kNetOk}}, {}});
  }
}

void LoopbackHub::Vanish(const NetService* member) {
  HubMember* m = state_->Find(member);
  if (m == nullptr) return;
  if (m->session_ != nullptr) state_->Leave(m, true);
  // Leave has set this for a member in a session; the line is for one that had none.
  m->lost_ = true;
}

void LoopbackHub::LoseSession(const NetService* member) {
  HubMember* m = state_->Find(member);
  if (m == nullptr || m->session_ == nullptr) return;
  state_->Leave(m, true);
  // Pushed after leaving, which works because the queue doesn't depend on the session. The member
  // can still receive this, though Open now answers DPERR_CONNECTIONLOST.
  m->Push({{0, 0, NetSysMsgSessionLost{}}, {}});
}

uint64_t LoopbackHub::ReceiveCalls(const NetService* member) const {
  // Looks up without inserting; a member that never called Receive counts as 0.
  auto it = state_->receiveCalls.find(member);
  return it == state_->receiveCalls.end() ? 0 : it->second;
}

// Refers to the live log, which grows with further calls and is emptied by ClearCalls; copy it to
// compare states.
const std::vector<std::string>& LoopbackHub::Calls() const { return state_->calls; }
void LoopbackHub::ClearCalls() { state_->calls.clear(); }

}  // namespace plat
