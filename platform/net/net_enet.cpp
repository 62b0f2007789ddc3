// plat net, ENet back end.
//
// A star: the host's ENet host accepts joiners, gives them ids (ascending, from the roster's
// next id), keeps the roster (who is there, their listening addresses, the description) and
// relays every game message stamped with the id of the connection it came from. Channel 0 is
// reliable and ordered (guaranteed sends), channel 1 unreliable and sequenced. Every member
// listens on a port of its own, listed in the roster, so that the survivors of a lost host can
// find each other: each tries the candidates (the survivors in id order) for 2 s each with a
// rejoin, and whose own turn comes becomes host. A rejoin is accepted only from the address the
// roster gives for that id; the new host waits 5 s for the others, then drops the missing ones;
// nobody reaching it (or it reaching nobody) ends the session.
//
// Discovery: the host's beacon answers 512-byte queries carrying the application id with the
// session's description and game port. Enumeration reads a cache (entries stale after 3 s) that
// the I/O thread feeds with a query each second, to the direct address or by broadcast.
//
// Threads: one I/O thread per service owns ENet, the sockets, the roster and the migration;
// the main thread's calls reach it through a command queue (woken by an eventfd), and it hands
// messages back through a bounded queue that Receive reads under a mutex, without a syscall.
#include "platform/net/net_enet.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/net_frames.h"

namespace plat {

namespace {

using namespace netframe;

// Runs one network session behind the NetService calls. A main-thread call checks the state
// published in shared_, then hands a closure to Call, which the I/O thread runs in Loop; joining
// and creating a player also wait on cv_ for the outcome. Loop services ENet, the beacon and the
// queries, whose events change role_ and roster_, copied back by Publish, and queue items for
// Receive. Outgoing frames go through SendBytes, straight to ENet or into a peer's backlog that
// FeedPeers empties. InitializeConnection must come before EnumSessions and Open, and mutex_ must
// not be held across Call.
constexpr uint16_t kDefaultGamePort = 28140;
constexpr uint16_t kDefaultDiscoveryPort = 28141;
// Given to ENet as both the minimum and the maximum timeout, so a silent peer is reported as
// disconnected after about four seconds.
constexpr uint32_t kPeerTimeoutMs = 4000;
constexpr uint64_t kQueryEveryMs = 1000;
constexpr uint64_t kStaleMs = 3000;
constexpr uint64_t kConnectingMs = 5000;
constexpr uint64_t kEnumerationKeepMs = 10000;  // queries go on this long after the last enumeration
constexpr uint64_t kCandidateMs = 2000;
constexpr uint64_t kKeepMissingMs = 5000;
constexpr uint64_t kJoinWaitMs = 6000;
// These two limits hold for the incoming and the outgoing queue alike. With full messages of 1024
// bytes the byte limit comes first, at 4194304 / 1024 = 4096 messages; with small ones the count
// does. kQueueMessages also caps each peer's backlog.
constexpr size_t kQueueMessages = 16384;
constexpr size_t kQueueBytes = 4u << 20;
constexpr size_t kPeerBacklog = 4096;
constexpr uint64_t kBacklogMs = 10000;
constexpr int kRefusedFramesLimit = 64;
constexpr int kEnetFeed = 256;  // frames we let ENet queue per peer
constexpr size_t kPeerCount = 16;
// The host takes this id and joiners get 1002, 1003 and so on. Ids stay above 0 because 0 means a
// system message in NetReceived and an unknown member in PeerInfo.
constexpr int32_t kFirstId = 1001;
// The longest the I/O thread sleeps in poll, and so about how late Tick can notice a deadline.
// While frames wait in a backlog it sleeps 1 ms instead.
constexpr int kPollMs = 20;

// Steady time, so changes to the wall clock do not move the deadlines. Some fields use 0 for "not
// set", such as tookOverAt_ and backlogSince.
uint64_t NowMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

// Takes the variable only when the whole string is a number from 0 to 65535; unset, empty, "80x"
// and "70000" all give the fallback. 0 is accepted and lets the system pick the port where it is
// used for binding.
int EnvPort(const char* name, int fallback) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return fallback;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  return (*end == '\0' && n >= 0 && n <= 65535) ? static_cast<int>(n) : fallback;
}

struct Address {
  uint32_t ip = 0;  // network order
  // Host order, unlike ip; the conversion happens at the socket calls. ENetAddress uses the same
  // two orders, so both fields can be copied across as they are.
  uint16_t port = 0;
  bool operator==(const Address&) const = default;
};

// "host[:port]" to an IPv4 address; the port defaults to defaultPort.
bool ParseAddress(const std::string& text, int defaultPort, Address* out) {
  std::string host = text;
  int port = defaultPort;
  // Splits at the last colon, so "box:9000" gives host "box" and port 9000, while "box" keeps the
  // default. The port must be one to five digits: "box:" and "box:+1" fail here, "box:0" and
  // "box:70000" at the range check below.
  const size_t colon = text.rfind(':');
  if (colon != std::string::npos) {
    host = text.substr(0, colon);
    const std::string digits = text.substr(colon + 1);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    port = std::atoi(digits.c_str());
  }
  if (host.empty() || port <= 0 || port > 65535) return false;
  addrinfo hints = {};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* res = nullptr;
  // The AF_INET hint is what makes the cast to sockaddr_in below valid. The first result is used,
  // and *out is written only on success.
  if (getaddrinfo(host.c_str(), nullptr, &hints, &res) != 0 || res == nullptr) return false;
  out->ip = reinterpret_cast<const sockaddr_in*>(res->ai_addr)->sin_addr.s_addr;
  out->port = static_cast<uint16_t>(port);
  freeaddrinfo(res);
  return true;
}

sockaddr_in ToSockaddr(const Address& a) {
  sockaddr_in sa = {};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = a.ip;
  sa.sin_port = htons(a.port);
  return sa;
}

// A non-blocking UDP socket for the beacon and the queries.
class UdpSocket {
 public:
  // The object owns the descriptor: Open closes an earlier one first, and Close sets fd_ to -1, so
  // closing twice does no harm.
  ~UdpSocket() { Close(); }
  bool Open(uint16_t port, bool broadcast) {
    Close();
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    const int one = 1;
    if (broadcast) setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    sockaddr_in sa = {};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_ANY);
    // With port 0 the system chooses, and Port() then tells which one it was.
    sa.sin_port = htons(port);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
      Close();
      return false;
    }
    return true;
  }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  uint16_t Port() const {
    sockaddr_in sa = {};
    socklen_t len = sizeof sa;
    if (fd_ < 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return 0;
    return ntohs(sa.sin_port);
  }
  void SendTo(const Address& to, const std::vector<uint8_t>& bytes) const {
    const sockaddr_in sa = ToSockaddr(to);
    sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
  }
  // One datagram, or -1 when none waits.
  ssize_t Receive(uint8_t* buf, size_t cap, Address* from) const {
    sockaddr_in sa = {};
    socklen_t len = sizeof sa;
    const ssize_t n = recvfrom(fd_, buf, cap, 0, reinterpret_cast<sockaddr*>(&sa), &len);
    // The sender is stored only for a datagram that arrived; an empty one counts, with n == 0.
    // Errors come back as a negative n just like an empty queue, and the callers end their loops
    // on either.
    if (n >= 0) *from = {sa.sin_addr.s_addr, ntohs(sa.sin_port)};
    return n;
  }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

struct Incoming {
  NetReceived head;
  std::vector<uint8_t> bytes;
};

struct Outgoing {
  uint32_t id;
  bool guaranteed;
  // Set for an asynchronous send without kNetSendNoSendComplete; FlushOutgoing then posts the
  // completion message.
  bool wantsComplete;
  std::vector<uint8_t> bytes;
};

// What the I/O thread keeps on each ENet peer.
struct PeerInfo {
  int32_t id = 0;          // the member on the other end (0: not yet known)
  bool candidate = false;  // our attempt to reach a candidate host
  // Counts refused frames over the life of the connection; good frames do not lower it. At
  // kRefusedFramesLimit RefuseFrame drops the peer.
  int refused = 0;
  // When the queue was first seen over kPeerBacklog, or 0 while it is within it.
  uint64_t backlogSince = 0;
  // Frames waiting for room in ENet's queue, in order (channel, bytes). ENet walks its whole
  // queue on every send, so it is fed a little at a time.
  std::deque<std::pair<uint8_t, std::vector<uint8_t>>> backlog;
  // How many more frames SendBytes may give ENet directly. It is 0 for a new peer, so the first
  // frames wait in the backlog until FeedPeers runs near the end of the pass.
  int feedBudget = 0;
};

// A session goes from kNone to kHost by hosting, or through kJoining to kMember by joining. A
// member that loses its host becomes kMigrating and ends as a member of the new host, as the host
// itself, or back at kNone when the session is lost. role_ changes on the I/O thread alone; the
// main thread reads the copy in shared_.
enum class Role { kNone, kHost, kJoining, kMember, kMigrating };

void InitEnetOnce() {
  // ENet's set-up is global to the process, so several services share one initialisation, undone
  // at exit if it succeeded.
  static std::once_flag once;
  std::call_once(once, [] {
    if (enet_initialize() == 0) std::atexit(enet_deinitialize);
  });
}

NetGuid RandomGuid() {
  std::random_device rd;
  NetGuid g;
  // Four draws of 32 bits fill the 16 bytes.
  for (size_t i = 0; i < sizeof g.bytes; i += 4) {
    const uint32_t v = rd();
    std::memcpy(g.bytes + i, &v, 4);
  }
  return g;
}

// Connection data that carries no address, so the first EnumSessions asks for one.
// InitializeConnection accepts it only byte for byte.
const uint8_t kLanConnectionData[] = {'k', 'v', 'l', '-', 'l', 'a', 'n'};

// The public methods run on the caller's thread, the private ones from Loop onwards on the I/O
// thread. State passes between the two through Call, the members under mutex_ and the atomics. The
// thread starts with the first Call, not in the constructor.
class EnetService final : public NetService {
 public:
  EnetService() { InitEnetOnce(); }
  // The thread uses the members, so it must have ended before they are destroyed.
  ~EnetService() override { StopThread(); }

  // ---- Main thread ----

  int32_t EnumConnections(const NetGuid&, std::vector<NetConnection>* out) override {
    out->clear();
    out->push_back({kNetProviderTcpIp, "Internet TCP/IP Connection",
                    std::vector<uint8_t>(std::begin(kLanConnectionData), std::end(kLanConnectionData))});
    return kNetOk;
  }

  int32_t InitializeConnection(const NetConnection& connection) override {
    if (initialized_) return DPERR_ALREADYINITIALIZED;
    if (!(connection.provider == kNetProviderTcpIp)) return DPERR_UNAVAILABLE;
    std::string direct;
    // A record with an address answers the prompt beforehand: EnumSessions will not ask, and the
    // connecting period starts now. An unusable record leaves the service uninitialised, so
    // another can be tried.
    if (NetTcpAddressFromData(connection.data, &direct)) {
      prompted_ = true;
      direct_ = direct;
      connectStart_ = NowMs();
    } else if (connection.data != std::vector<uint8_t>(std::begin(kLanConnectionData), std::end(kLanConnectionData))) {
      return DPERR_INVALIDPARAMS;
    }
    initialized_ = true;
    return kNetOk;
  }

  int32_t EnumSessions(const NetGuid& application, uint32_t flags, std::vector<NetSessionDesc>* out) override {
    out->clear();
    if (!initialized_) return DPERR_UNINITIALIZED;
    if (!prompted_) {
      std::string answer;
      // A cancel leaves prompted_ false, so the next enumeration asks again.
      if (!NetAskAddress(&answer)) return DPERR_USERCANCEL;
      prompted_ = true;
      direct_ = answer;
      connectStart_ = NowMs();
    }
    // The target of the queries is settled once per service. targetSet_ is set after StartQueries
    // has succeeded, so a failed attempt is repeated at the next enumeration.
    if (!targetSet_) {
      const int discovery = EnvPort("KORVEL_NET_DISCOVERY_PORT", kDefaultDiscoveryPort);
      Address target;
      bool broadcast = false;
      if (!direct_.empty()) {
        if (!ParseAddress(direct_, discovery, &target)) return DPERR_INVALIDPARAMS;
      } else {
        const char* env = std::getenv("KORVEL_NET_DISCOVERY_ADDRESS");
        const std::string where = env != nullptr && *env != '\0' ? env : "255.255.255.255";
        if (!ParseAddress(where, discovery, &target)) return DPERR_INVALIDPARAMS;
        broadcast = target.ip == htonl(INADDR_BROADCAST);
      }
      if (const int32_t rc = Call([this, target, broadcast, application] { return StartQueries(target, broadcast, application); })) {
        return rc;
      }
      targetSet_ = true;
      directTarget_ = !direct_.empty();
    }
    const uint64_t now = NowMs();
    std::lock_guard<std::mutex> lock(mutex_);
    // Keeps the queries going, since ServiceQueries sends them for kEnumerationKeepMs after this
    // time. It is set even when the result below is still DPERR_CONNECTING.
    enumeratedAt_ = now;
    if ((flags & kNetEnumReturnStatus) != 0 && directTarget_ && !directAnswered_) {
      // With connectStart_ at 20000, a call at 24999 still says connecting and one at 25000 says
      // no sessions. One answer from the target ends this state for good.
      return now - connectStart_ < kConnectingMs ? DPERR_CONNECTING : DPERR_NOSESSIONS;
    }
    cache_.erase(std::remove_if(cache_.begin(), cache_.end(), [&](const CacheEntry& e) { return now - e.seen > kStaleMs; }),
                 cache_.end());
    for (const CacheEntry& e : cache_) {
      if (e.desc.application == application) out->push_back(e.desc);
    }
    return kNetOk;
  }

  int32_t Open(NetSessionDesc* desc, uint32_t flags) override {
    if (!initialized_) return DPERR_UNINITIALIZED;
    if ((flags & kNetOpenCreate) != 0) {
      if (desc->maxPlayers < 2 || desc->maxPlayers > kNetMaxPlayers) return DPERR_INVALIDPARAMS;
      // Works on a copy, so *desc keeps its old contents when hosting fails.
      NetSessionDesc d = *desc;
      d.instance = RandomGuid();
      d.currentPlayers = 0;
      const int32_t rc = Call([this, d] { return HostSession(d); });
      if (rc == kNetOk) *desc = d;
      return rc;
    }
    Address where;
    {
      // Without kNetOpenCreate the call is a join. It needs an entry from an earlier enumeration,
      // because the cache is where the host's address comes from.
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = std::find_if(cache_.begin(), cache_.end(), [&](const CacheEntry& e) {
        return e.desc.instance == desc->instance && e.desc.application == desc->application;
      });
      if (it == cache_.end()) return DPERR_NOSESSIONS;
      where = it->address;
      // Cleared before StartJoin is queued: the I/O thread could finish the join before this
      // thread waits, and clearing later would wipe out its result.
      joinResult_.reset();
    }
    if (const int32_t rc = Call([this, where, d = *desc] { return StartJoin(where, d); })) return rc;
    std::unique_lock<std::mutex> lock(mutex_);
    // StartJoin only begins the join; FinishJoin delivers the result. The extra second lets the
    // I/O thread's own deadline of 6000 ms come first, so an unanswered join normally ends with
    // its DPERR_TIMEOUT and not in this branch.
    if (!cv_.wait_for(lock, std::chrono::milliseconds(kJoinWaitMs + 1000), [&] { return joinResult_.has_value(); })) {
      // Leave takes mutex_ on the I/O thread, so holding it across Call would deadlock.
      lock.unlock();
      Call([this] { return Leave(); });
      return DPERR_TIMEOUT;
    }
    const int32_t rc = *joinResult_;
    // FinishJoin publishes before it sets the result, so shared_ already holds the host's
    // description.
    if (rc == kNetOk) *desc = shared_.desc;
    return rc;
  }

  int32_t Close() override {
    // Without a thread no session was ever opened. The thread keeps running after a close, so the
    // same service can open another session.
    if (!thread_.joinable()) return kNetOk;
    return Call([this] { return Leave(); });
  }

  int32_t GetCaps(NetCaps* caps, uint32_t) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (shared_.role == Role::kNone) return DPERR_NOCONNECTION;
    // The test for 0 matters while joining: localId is still 0 then, and comparing two unset ids
    // would make us look like the host.
    caps->flags = kNetCapsGuaranteedSupported | kNetCapsAsyncSupported |
                  (shared_.hostId != 0 && shared_.hostId == shared_.localId ? uint32_t{kNetCapsIsHost} : 0u);
    caps->maxBufferSize = kNetMaxMessageBytes;
    caps->maxPlayers = kNetMaxPlayers;
    return kNetOk;
  }

  int32_t CreatePlayer(const std::string& shortName, const std::string& longName, int32_t* id) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (shared_.role == Role::kNone || shared_.role == Role::kJoining) return DPERR_NOCONNECTION;
      if (shared_.created) return DPERR_CANTCREATEPLAYER;
      // Cleared before the command is queued, as in Open. For a host the result is set inside the
      // Call itself, before this thread starts to wait.
      createResult_.reset();
    }
    const std::string s = shortName.substr(0, kNetMaxNameChars), l = longName.substr(0, kNetMaxNameChars);
    if (const int32_t rc = Call([this, s, l] { return StartCreatePlayer(s, l); })) return rc;
    std::unique_lock<std::mutex> lock(mutex_);
    if (!cv_.wait_for(lock, std::chrono::milliseconds(kJoinWaitMs), [&] { return createResult_.has_value(); })) {
      return DPERR_TIMEOUT;
    }
    if (*createResult_ == kNetOk) *id = shared_.localId;
    return *createResult_;
  }

  int32_t DestroyPlayer(int32_t id) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Another member's id is refused: a service removes its own player and no other.
      if (!shared_.created || id != shared_.localId) return DPERR_INVALIDPLAYER;
    }
    return Call([this] { return DestroyLocalPlayer(); });
  }

  int32_t GetPlayerCaps(int32_t id, NetCaps* caps) override {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const NetPlayer& p : shared_.players) {
      if (p.id == id) {
        caps->flags = kNetCapsGuaranteedSupported | kNetCapsAsyncSupported |
                      (id == shared_.hostId ? uint32_t{kNetCapsIsHost} : 0u);
        caps->maxBufferSize = kNetMaxMessageBytes;
        caps->maxPlayers = kNetMaxPlayers;
        return kNetOk;
      }
    }
    return DPERR_INVALIDPLAYER;
  }

  int32_t EnumPlayers(std::vector<NetPlayer>* out) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (shared_.role == Role::kNone) return DPERR_NOCONNECTION;
    *out = shared_.players;
    return kNetOk;
  }

  int32_t Receive(NetReceived* head, uint8_t* buffer, uint32_t* size) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (in_.empty()) return DPERR_NOMESSAGES;
    Incoming& item = in_.front();
    // Nothing has been taken yet, so a second call with a larger buffer gets the same message.
    // System messages skip the test, as they bring no bytes.
    if (item.head.from != 0 && item.bytes.size() > *size) {
      *size = static_cast<uint32_t>(item.bytes.size());
      return DPERR_BUFFERTOOSMALL;
    }
    *head = std::move(item.head);
    *size = static_cast<uint32_t>(item.bytes.size());
    if (!item.bytes.empty()) std::memcpy(buffer, item.bytes.data(), item.bytes.size());
    inBytes_ -= item.bytes.size();
    in_.pop_front();
    return kNetOk;
  }

  int32_t Send(int32_t from, const uint8_t* data, uint32_t size, uint32_t flags, uint32_t* messageId) override {
    if (size > kNetMaxMessageBytes) return DPERR_SENDTOOBIG;
    uint32_t id = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (shared_.role == Role::kNone || shared_.role == Role::kJoining) return DPERR_NOCONNECTION;
      if (!shared_.created || from != shared_.localId) return DPERR_INVALIDPLAYER;
      // The I/O thread empties the queue on each pass, so DPERR_BUSY means trying again later.
      // With 4193304 bytes waiting, a message of 1000 still fits (4194304 in all) and one of 1001
      // does not.
      if (out_.size() >= kQueueMessages || outBytes_ + size > kQueueBytes) return DPERR_BUSY;
      id = nextMessageId_++;
      const bool async = (flags & kNetSendAsync) != 0;
      out_.push_back({id, (flags & kNetSendGuaranteed) != 0, async && (flags & kNetSendNoSendComplete) == 0,
                      std::vector<uint8_t>(data, data + size)});
      outBytes_ += size;
      if (async && messageId != nullptr) *messageId = id;
    }
    Wake();
    // Neither result says that the message has left: kNetOk means it was queued.
    return (flags & kNetSendAsync) != 0 ? int32_t{DPERR_PENDING} : int32_t{kNetOk};
  }

  int32_t CancelMessage(uint32_t messageId) override {
    std::lock_guard<std::mutex> lock(mutex_);
    // Finds a message only until FlushOutgoing takes the queue, usually on the next pass of the
    // I/O thread.
    for (auto it = out_.begin(); it != out_.end(); ++it) {
      if (it->id == messageId) {
        outBytes_ -= it->bytes.size();
        out_.erase(it);
        return kNetOk;
      }
    }
    return DPERR_CANCELFAILED;
  }

  int32_t SetSessionDesc(const NetSessionDesc& desc) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // An early answer from the published role. ChangeDescription tests role_ again, since the
      // role may change before the command runs.
      if (shared_.role != Role::kHost) return shared_.role == Role::kNone ? DPERR_NOCONNECTION : DPERR_ACCESSDENIED;
    }
    if (desc.maxPlayers < 2 || desc.maxPlayers > kNetMaxPlayers || desc.name.size() > kNetMaxNameChars) {
      return DPERR_INVALIDPARAMS;
    }
    return Call([this, desc] { return ChangeDescription(desc); });
  }

  uint16_t DiscoveryPort() const override { return discoveryPort_.load(); }

  // Set through NetEnetSetDeaf and read by Intercept on the I/O thread, hence atomic.
  std::atomic<bool> deaf{false};

 private:
  struct CacheEntry {
    NetSessionDesc desc;
    Address address;  // the game port
    // When the last answer came, by NowMs; EnumSessions drops the entry once it is more than
    // kStaleMs old.
    uint64_t seen;
  };
  // The I/O thread's view, copied for the main thread after each change.
  struct Shared {
    Role role = Role::kNone;
    int32_t localId = 0;
    int32_t hostId = 0;
    bool created = false;
    NetSessionDesc desc;
    std::vector<NetPlayer> players;
  };

  // Runs fn on the I/O thread and waits for its result.
  int32_t Call(std::function<int32_t()> fn) {
    // The caller must not hold mutex_, which the I/O thread needs to take the command, and must
    // not be the I/O thread, which would then wait for itself.
    StartThread();
    // std::function needs something copyable and a packaged_task can only be moved, so the command
    // holds it through a shared_ptr.
    auto task = std::make_shared<std::packaged_task<int32_t()>>(std::move(fn));
    std::future<int32_t> result = task->get_future();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      commands_.push_back([task] { (*task)(); });
    }
    Wake();
    return result.get();
  }

  void Wake() const {
    if (wake_ < 0) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(wake_, &one, sizeof one);
  }

  void StartThread() {
    if (thread_.joinable()) return;
    // If this fails wake_ stays at -1: poll skips negative descriptors and Wake returns at once,
    // so commands then wait for the kPollMs timeout at worst.
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    stop_ = false;
    thread_ = std::thread([this] { Loop(); });
  }

  void StopThread() {
    if (!thread_.joinable()) return;
    Call([this] { return Leave(); });
    stop_ = true;
    Wake();
    thread_.join();
    // Closed after the join, because the loop polls and reads the descriptor until it ends.
    close(wake_);
    wake_ = -1;
  }

  // ---- I/O thread ----

  // The service whose I/O thread this is, for ENet's intercept callback.
  static EnetService*& Current() {
    static thread_local EnetService* current = nullptr;
    return current;
  }
  // ENet passes no user pointer here, so Current finds the service of this thread. Returning 1
  // tells ENet that the datagram has been dealt with, which discards it: a deaf service goes on
  // sending but hears nothing on its game port. The beacon and query sockets are not affected.
  static int ENET_CALLBACK Intercept(ENetHost*, ENetEvent*) { return Current() != nullptr && Current()->deaf ? 1 : 0; }

  // Each pass sleeps until something is readable, runs the commands, takes in what has arrived and
  // then sends. The order at the end matters: FlushOutgoing and Tick add frames, FeedPeers hands
  // them to ENet, and the flush sends them in the same pass and not after the next sleep.
  void Loop() {
    Current() = this;
    // The 64 spare bytes let an overlong datagram show as longer than a query instead of being cut
    // to exactly its size.
    std::vector<uint8_t> datagram(kBeaconQueryBytes + 64);
    while (!stop_) {
      pollfd fds[4];
      nfds_t n = 0;
      fds[n++] = {wake_, POLLIN, 0};
      // The set is rebuilt on each pass, because commands and events open and close these sockets.
      if (host_ != nullptr) fds[n++] = {host_->socket, POLLIN, 0};
      if (beacon_.fd() >= 0) fds[n++] = {beacon_.fd(), POLLIN, 0};
      if (query_.fd() >= 0) fds[n++] = {query_.fd(), POLLIN, 0};
      poll(fds, n, backlogged_ ? 1 : kPollMs);
      uint64_t drained;
      // Drained before RunCommands takes the queue: a command added after the drain signals again
      // and ends the next poll, so no wake-up is lost. A read resets the counter to zero, and the
      // next one fails and ends this loop.
      while (read(wake_, &drained, sizeof drained) > 0) {
      }
      RunCommands();
      ServiceEnet();
      ServiceBeacon(datagram);
      ServiceQueries(datagram);
      FlushOutgoing();
      Tick(NowMs());
      FeedPeers();
      if (host_ != nullptr) enet_host_flush(host_);
    }
    Leave();
    query_.Close();
  }

  void RunCommands() {
    std::deque<std::function<void()>> commands;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Swapped out so that the commands run without mutex_, which Publish and others take
      // themselves.
      commands.swap(commands_);
    }
    for (auto& c : commands) c();
  }

  void Push(Incoming item) {
    std::lock_guard<std::mutex> lock(mutex_);
    const bool system = item.head.from == 0;
    // System messages pass even when the queue is full, since losing one would leave the engine
    // with a wrong picture of the session. Game messages are dropped, and inFull_ keeps a run of
    // drops down to one report.
    if (!system && (in_.size() >= kQueueMessages || inBytes_ + item.bytes.size() > kQueueBytes)) {
      if (!inFull_) {
        inFull_ = true;
        in_.push_back({{0, 0, NetSysMsgRefusal{"receive queue full: messages dropped"}}, {}});
      }
      return;
    }
    inFull_ = false;
    inBytes_ += item.bytes.size();
    in_.push_back(std::move(item));
  }
  void PushSystem(NetSystemMessage m) { Push({{0, 0, std::move(m)}, {}}); }
  void Refused(const std::string& why) { PushSystem(NetSysMsgRefusal{why}); }

  // Takes mutex_, so callers must not hold it. Members without a player stay out of the published
  // list, and created tells whether our own player is in it.
  void Publish() {
    std::lock_guard<std::mutex> lock(mutex_);
    shared_.role = role_;
    shared_.localId = localId_;
    shared_.hostId = roster_.hostId;
    shared_.desc = roster_.desc;
    shared_.players.clear();
    shared_.created = false;
    for (const RosterEntry& e : roster_.entries) {
      if (!e.created) continue;
      shared_.players.push_back({e.id, e.shortName, e.longName});
      if (e.id == localId_) shared_.created = true;
    }
  }

  // The pointer goes stale when entries are added or removed, so it must not be kept across
  // RemoveMember or ApplyRoster.
  RosterEntry* Entry(int32_t id) {
    for (RosterEntry& e : roster_.entries) {
      if (e.id == id) return &e;
    }
    return nullptr;
  }

  static bool HasEntry(const Roster& r, int32_t id) {
    return std::any_of(r.entries.begin(), r.entries.end(), [&](const RosterEntry& e) { return e.id == id; });
  }

  static PeerInfo* Info(ENetPeer* peer) { return static_cast<PeerInfo*>(peer->data); }

  // peer->data owns the PeerInfo. The pointer must be cleared because ENet reuses its peer slots
  // and the other methods take null to mean a peer to skip. Deleting null does nothing, so unused
  // slots need no check.
  void ForgetPeer(ENetPeer* peer) {
    delete Info(peer);
    peer->data = nullptr;
  }

  bool MakeHost(uint16_t port) {
    ENetAddress address = {ENET_HOST_ANY, port};
    // Each role uses this one socket for both directions, so the port a member sends from is also
    // the one it listens on. kPeerCount is larger than the player limit, which leaves slots for
    // peers still asking to join or rejoin.
    host_ = enet_host_create(&address, kPeerCount, 2, 0, 0);
    if (host_ == nullptr) return false;
    host_->maximumPacketSize = kFrameMaxBytes;
    host_->intercept = Intercept;
    host_->maximumWaitingData = 256 * 1024;
    return true;
  }

  void DestroyHost() {
    if (host_ == nullptr) return;
    // enet_peer_disconnect_now tells the other side but raises no event here, so OnDisconnect will
    // not free the PeerInfo and this loop has to.
    for (size_t i = 0; i < host_->peerCount; ++i) {
      ENetPeer* p = &host_->peers[i];
      if (p->state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(p, 0);
      ForgetPeer(p);
    }
    enet_host_flush(host_);
    enet_host_destroy(host_);
    host_ = nullptr;
  }

  void SendFrame(ENetPeer* peer, const Frame& f, bool reliable) {
    // The flag tells the encoder whether a host is speaking; OnPacket gives Decode the matching
    // one.
    SendBytes(peer, Encode(f, role_ == Role::kHost), reliable);
  }

  // Every frame to a peer goes through here, so that session and game frames keep their order.
  void SendBytes(ENetPeer* peer, std::vector<uint8_t> bytes, bool reliable) {
    PeerInfo* info = Info(peer);
    const uint8_t channel = reliable ? 0 : 1;
    if (info == nullptr) return;
    // A frame may skip the backlog only while that is empty; otherwise it would overtake the
    // frames waiting there.
    if (info->backlog.empty() && info->feedBudget > 0) {
      --info->feedBudget;
      ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
      // On success ENet owns the packet; one it did not take is still ours to destroy.
      if (packet != nullptr && enet_peer_send(peer, channel, packet) != 0) enet_packet_destroy(packet);
      return;
    }
    if (info->backlog.size() >= kQueueMessages) {
      Refused("member " + std::to_string(info->id) + " misses a message: its queue is full");
      return;
    }
    info->backlog.emplace_back(channel, std::move(bytes));
  }

  // Moves waiting frames into ENet's queues while they are short.
  void FeedPeers() {
    backlogged_ = false;
    if (host_ == nullptr) return;
    for (size_t i = 0; i < host_->peerCount; ++i) {
      ENetPeer* p = &host_->peers[i];
      PeerInfo* info = Info(p);
      if (info == nullptr || p->state != ENET_PEER_STATE_CONNECTED) continue;
      // With 56 commands still queued the budget is 256 - 56 = 200 frames. At zero or below
      // nothing is fed and the backlog waits for a later pass.
      info->feedBudget = kEnetFeed - static_cast<int>(enet_list_size(&p->outgoingCommands));
      while (info->feedBudget > 0 && !info->backlog.empty()) {
        auto& [channel, bytes] = info->backlog.front();
        --info->feedBudget;
        ENetPacket* packet =
            enet_packet_create(bytes.data(), bytes.size(), channel == 0 ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (packet != nullptr && enet_peer_send(p, channel, packet) != 0) enet_packet_destroy(packet);
        info->backlog.pop_front();
      }
      // One peer with frames left is enough to shorten the next poll to 1 ms.
      backlogged_ = backlogged_ || !info->backlog.empty();
    }
  }

  // Host: sends to every member with a player (or every member at all), but one.
  void Broadcast(const Frame& f, bool reliable, int32_t except, bool playersOnly) {
    if (host_ == nullptr) return;
    const std::vector<uint8_t> bytes = Encode(f, true);
    for (size_t i = 0; i < host_->peerCount; ++i) {
      ENetPeer* p = &host_->peers[i];
      PeerInfo* info = Info(p);
      // Peers with id 0 have not joined yet, and candidates are our own outgoing attempts; neither
      // is a member to send to.
      if (p->state != ENET_PEER_STATE_CONNECTED || info == nullptr || info->id == 0 || info->id == except ||
          info->candidate)
        continue;
      const RosterEntry* e = Entry(info->id);
      if (e == nullptr || (playersOnly && !e->created)) continue;
      SendBytes(p, bytes, reliable);
    }
  }

  // Sends the whole roster, not the change; members find the differences themselves in
  // ApplyRoster. Members without a player get it too. It also publishes, so the host's callers
  // need no Publish of their own.
  void BroadcastRoster() {
    Frame f;
    f.type = FrameType::kRoster;
    f.roster = roster_;
    Broadcast(f, true, 0, false);
    Publish();
  }

  int32_t CreatedCount() const {
    int32_t n = 0;
    for (const RosterEntry& e : roster_.entries) n += e.created ? 1 : 0;
    return n;
  }

  // -- hosting --

  int32_t HostSession(const NetSessionDesc& desc) {
    if (role_ != Role::kNone) return DPERR_ALREADYINITIALIZED;
    const int discovery = EnvPort("KORVEL_NET_DISCOVERY_PORT", kDefaultDiscoveryPort);
    const int first = EnvPort("KORVEL_NET_GAME_PORT", kDefaultGamePort);
    bool made = false;
    // Tries ports upwards from the first. The discovery port is passed over because the beacon
    // needs it, but still uses up a try: with the defaults, 28140 and 28142 to 28171 are tried.
    // With port 0 the system chooses, so one attempt is enough.
    for (int port = first, tries = 0; tries < 32 && port <= 65535; ++port, ++tries) {
      if (port != 0 && port == discovery) continue;
      if ((made = MakeHost(static_cast<uint16_t>(port)))) break;
      if (port == 0) break;
    }
    if (!made) return DPERR_CANNOTCREATESERVER;
    roster_ = {};
    roster_.desc = desc;
    localId_ = kFirstId;
    roster_.hostId = localId_;
    roster_.nextId = localId_ + 1;
    // The host's own ip is left at 0, a value that TryCandidate passes over.
    roster_.entries.push_back({localId_, false, 0, host_->address.port, {}, {}});
    if (!OpenBeacon()) {
      DestroyHost();
      return DPERR_CANNOTCREATESERVER;
    }
    role_ = Role::kHost;
    Publish();
    return kNetOk;
  }

  bool OpenBeacon() {
    const int discovery = EnvPort("KORVEL_NET_DISCOVERY_PORT", kDefaultDiscoveryPort);
    if (!beacon_.Open(static_cast<uint16_t>(discovery), false)) return false;
    discoveryPort_ = beacon_.Port();
    if (const char* file = std::getenv("KORVEL_NET_PORT_FILE"); file != nullptr && *file != '\0') {
      // Written under another name and then renamed, so whoever reads the file gets the whole line
      // and not a part of it.
      const std::string tmp = std::string(file) + ".tmp";
      if (FILE* fp = std::fopen(tmp.c_str(), "w")) {
        std::fprintf(fp, "%u\n", static_cast<unsigned>(discoveryPort_.load()));
        std::fclose(fp);
        std::rename(tmp.c_str(), file);
      }
    }
    return true;
  }

  void ServiceBeacon(std::vector<uint8_t>& buf) {
    if (beacon_.fd() < 0) return;
    Address from;
    // At most 64 datagrams a pass, so a flood of queries cannot keep the thread from its other
    // work.
    for (int i = 0; i < 64; ++i) {
      const ssize_t n = beacon_.Receive(buf.data(), buf.size(), &from);
      if (n < 0) break;
      BeaconQuery q;
      std::string why;
      if (!DecodeQuery(buf.data(), static_cast<size_t>(n), &q, &why)) continue;  // strangers' datagrams
      // A query for another application gets no answer at all, so our session does not show up
      // there.
      if (role_ != Role::kHost || !(q.application == roster_.desc.application)) continue;
      BeaconAnswer a;
      a.desc = roster_.desc;
      // Counted afresh, so the answer does not depend on the count stored in the roster.
      a.desc.currentPlayers = CreatedCount();
      a.gamePort = host_->address.port;
      beacon_.SendTo(from, EncodeAnswer(a));
    }
  }

  // -- discovery --

  int32_t StartQueries(const Address& target, bool broadcast, const NetGuid& application) {
    if (!query_.Open(0, broadcast)) return DPERR_NOCONNECTION;
    queryTarget_ = target;
    application_ = application;
    // Makes the first query due without a second's wait; it goes out once EnumSessions has stored
    // enumeratedAt_.
    lastQuery_ = 0;
    return kNetOk;
  }

  void ServiceQueries(std::vector<uint8_t>& buf) {
    if (query_.fd() < 0) return;
    const uint64_t now = NowMs();
    uint64_t enumeratedAt;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      enumeratedAt = enumeratedAt_;
    }
    // With the last enumeration at 50000, queries go out about once a second until 60000 and then
    // stop until somebody enumerates again.
    if (now - enumeratedAt < kEnumerationKeepMs && now - lastQuery_ >= kQueryEveryMs) {
      lastQuery_ = now;
      BeaconQuery q;
      q.application = application_;
      query_.SendTo(queryTarget_, EncodeQuery(q));
    }
    Address from;
    for (int i = 0; i < 64; ++i) {
      const ssize_t n = query_.Receive(buf.data(), buf.size(), &from);
      if (n < 0) break;
      BeaconAnswer a;
      std::string why;
      if (!DecodeAnswer(buf.data(), static_cast<size_t>(n), &a, &why)) {
        Refused("beacon answer refused: " + why);
        continue;
      }
      std::lock_guard<std::mutex> lock(mutex_);
      // Meant for a direct address; with a broadcast target the answers come from the hosts' own
      // addresses.
      if (from == queryTarget_) directAnswered_ = true;
      const Address game{from.ip, a.gamePort};
      // The instance is the key: when another member has taken over as host, its answer replaces
      // the address in the existing entry and the session is not listed twice. The ip is the
      // datagram's source, while the port comes from the answer.
      auto it = std::find_if(cache_.begin(), cache_.end(), [&](const CacheEntry& e) { return e.desc.instance == a.desc.instance; });
      if (it == cache_.end()) {
        cache_.push_back({a.desc, game, now});
      } else {
        *it = {a.desc, game, now};
      }
    }
  }

  // -- joining --

  int32_t StartJoin(const Address& where, const NetSessionDesc& desc) {
    if (role_ != Role::kNone) return DPERR_ALREADYINITIALIZED;
    // A joiner's port need not be known beforehand: the host reads it from the connection and
    // lists it in the roster.
    if (!MakeHost(0)) return DPERR_CANNOTCREATESERVER;
    ENetAddress address = {where.ip, where.port};
    ENetPeer* peer = enet_host_connect(host_, &address, 2, 0);
    if (peer == nullptr) {
      DestroyHost();
      return DPERR_NOCONNECTION;
    }
    enet_peer_timeout(peer, 0, kPeerTimeoutMs, kPeerTimeoutMs);
    peer->data = new PeerInfo{};
    hostPeer_ = peer;
    roster_ = {};
    // Kept until the welcome arrives, because OnConnect takes the application and the instance for
    // the join frame from here.
    roster_.desc = desc;
    role_ = Role::kJoining;
    joinDeadline_ = NowMs() + kJoinWaitMs;
    Publish();
    return kNetOk;
  }

  void FinishJoin(int32_t result) {
    // A failure destroys the ENet host, possibly from inside ServiceEnet, which is why the loop
    // there tests host_ again.
    if (result != kNetOk) {
      DestroyHost();
      hostPeer_ = nullptr;
      role_ = Role::kNone;
      roster_ = {};
      localId_ = 0;
    }
    // Published first, because Open reads shared_ as soon as the result is there.
    Publish();
    std::lock_guard<std::mutex> lock(mutex_);
    joinResult_ = result;
    cv_.notify_all();
  }

  int32_t StartCreatePlayer(const std::string& shortName, const std::string& longName) {
    RosterEntry* me = Entry(localId_);
    if (me == nullptr) return DPERR_NOCONNECTION;
    // A host decides for itself and signals at once. A member sends its request and returns;
    // ApplyRoster signals later, when a roster from the host shows the player as created.
    if (role_ == Role::kHost) {
      me->created = true;
      me->shortName = shortName;
      me->longName = longName;
      BroadcastRoster();
      SignalCreate(kNetOk);
      return kNetOk;
    }
    if (role_ != Role::kMember || hostPeer_ == nullptr) return DPERR_NOCONNECTION;
    Frame f;
    f.type = FrameType::kCreatePlayer;
    f.shortName = shortName;
    f.longName = longName;
    SendFrame(hostPeer_, f, true);
    createWaiting_ = true;
    return kNetOk;
  }

  void SignalCreate(int32_t result) {
    createWaiting_ = false;
    std::lock_guard<std::mutex> lock(mutex_);
    createResult_ = result;
    cv_.notify_all();
  }

  int32_t DestroyLocalPlayer() {
    RosterEntry* me = Entry(localId_);
    if (me == nullptr || !me->created) return DPERR_INVALIDPLAYER;
    // The entry stays without its player: the member is still connected and may create another
    // one.
    me->created = false;
    if (role_ == Role::kHost) {
      BroadcastRoster();
    } else if (hostPeer_ != nullptr && role_ == Role::kMember) {
      Frame f;
      f.type = FrameType::kDestroyPlayer;
      SendFrame(hostPeer_, f, true);
      Publish();
    }
    return kNetOk;
  }

  int32_t ChangeDescription(const NetSessionDesc& desc) {
    if (role_ != Role::kHost) return DPERR_ACCESSDENIED;
    // Members without a player count too: with 5 entries a maxPlayers of 4 is refused.
    if (desc.maxPlayers < static_cast<int32_t>(roster_.entries.size())) return DPERR_INVALIDPARAMS;
    // Both ids are kept whatever the caller passes, since members refuse a roster with another
    // instance and the beacon matches queries by application.
    const NetGuid instance = roster_.desc.instance, application = roster_.desc.application;
    roster_.desc = desc;
    roster_.desc.instance = instance;
    roster_.desc.application = application;
    roster_.desc.currentPlayers = CreatedCount();
    BroadcastRoster();
    return kNetOk;
  }

  // May run with no session open, and does so again when the loop ends. A CreatePlayer still
  // waiting for the host is woken with an error. The query socket and the cache stay, so
  // enumeration can go on.
  int32_t Leave() {
    DestroyHost();
    beacon_.Close();
    discoveryPort_ = 0;
    hostPeer_ = nullptr;
    candidatePeer_ = nullptr;
    role_ = Role::kNone;
    roster_ = {};
    localId_ = 0;
    tookOverAt_ = 0;
    missing_.clear();
    if (createWaiting_) SignalCreate(DPERR_CONNECTIONLOST);
    Publish();
    std::lock_guard<std::mutex> lock(mutex_);
    out_.clear();
    outBytes_ = 0;
    return kNetOk;
  }

  // For a session that ended without a Close from the caller: the engine learns of it from the
  // message, and Send and GetCaps then give DPERR_NOCONNECTION.
  void LoseSession() {
    PushSystem(NetSysMsgSessionLost{});
    DestroyHost();
    beacon_.Close();
    hostPeer_ = candidatePeer_ = nullptr;
    role_ = Role::kNone;
    Publish();
  }

  // -- ENet events --

  void ServiceEnet() {
    if (host_ == nullptr) return;
    ENetEvent ev;
    // A handler may destroy the host, so host_ is tested before each call. The limit on events
    // leaves time for the rest of the pass under heavy traffic.
    for (int guard = 0; guard < 4096 && host_ != nullptr && enet_host_service(host_, &ev, 0) > 0; ++guard) {
      switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT: OnConnect(ev.peer); break;
        case ENET_EVENT_TYPE_DISCONNECT: OnDisconnect(ev.peer); break;
        case ENET_EVENT_TYPE_RECEIVE:
          OnPacket(ev.peer, ev.packet->data, ev.packet->dataLength, ev.channelID);
          // A received packet belongs to us, even when the handler has just destroyed the host.
          enet_packet_destroy(ev.packet);
          break;
        default: break;
      }
    }
  }

  void OnConnect(ENetPeer* peer) {
    enet_peer_timeout(peer, 0, kPeerTimeoutMs, kPeerTimeoutMs);
    if (peer->data == nullptr) peer->data = new PeerInfo{};  // someone connecting to us
    // A connection alone makes nobody a member: the connecting side introduces itself with a join
    // or a rejoin, and the welcome that answers it completes the step.
    if (peer == hostPeer_ && role_ == Role::kJoining) {
      Frame f;
      f.type = FrameType::kJoin;
      f.application = roster_.desc.application;
      f.instance = roster_.desc.instance;
      SendFrame(peer, f, true);
    } else if (peer == candidatePeer_ && role_ == Role::kMigrating) {
      Frame f;
      f.type = FrameType::kRejoin;
      f.instance = roster_.desc.instance;
      f.id = localId_;
      SendFrame(peer, f, true);
    }
  }

  void OnDisconnect(ENetPeer* peer) {
    PeerInfo* info = Info(peer);
    // Read before ForgetPeer frees the info.
    const int32_t id = info != nullptr ? info->id : 0;
    const bool candidate = info != nullptr && info->candidate;
    ForgetPeer(peer);
    if (peer == hostPeer_) {
      hostPeer_ = nullptr;
      if (role_ == Role::kJoining) {
        FinishJoin(DPERR_NOCONNECTION);
      } else if (role_ == Role::kMember) {
        BeginMigration();
      }
      return;
    }
    if (peer == candidatePeer_ || candidate) {
      // The next candidate is tried at once, without waiting out the two seconds. For any other
      // candidate peer the search has already moved on.
      if (peer == candidatePeer_) {
        candidatePeer_ = nullptr;
        NextCandidate();
      }
      return;
    }
    if (role_ == Role::kHost && id != 0) RemoveMember(id);
  }

  void RemoveMember(int32_t id) {
    auto it = std::find_if(roster_.entries.begin(), roster_.entries.end(), [&](const RosterEntry& e) { return e.id == id; });
    if (it == roster_.entries.end()) return;
    const bool created = it->created;
    // Without an entry a later rejoin with this id is refused.
    roster_.entries.erase(it);
    missing_.erase(std::remove(missing_.begin(), missing_.end(), id), missing_.end());
    if (created) PushSystem(NetSysMsgDestroyPlayer{id});
    roster_.desc.currentPlayers = CreatedCount();
    BroadcastRoster();
  }

  // A peer that keeps sending what we refuse is dropped.
  void RefuseFrame(ENetPeer* peer, const std::string& why) {
    PeerInfo* info = Info(peer);
    Refused(why);
    // The 64th refusal drops the peer and frees its info, so callers must not touch either after
    // this method and return at once.
    if (info != nullptr && ++info->refused >= kRefusedFramesLimit) {
      const int32_t id = info->id;
      // Raises no disconnect event on our side, so the member has to be removed from here.
      enet_peer_disconnect_now(peer, 0);
      ForgetPeer(peer);
      if (role_ == Role::kHost && id != 0) RemoveMember(id);
    }
  }

  void OnPacket(ENetPeer* peer, const uint8_t* data, size_t size, uint8_t channel) {
    PeerInfo* info = Info(peer);
    if (info == nullptr) return;
    const bool fromHost = peer == hostPeer_ || peer == candidatePeer_;
    Frame f;
    std::string why;
    if (!Decode(data, size, fromHost, &f, &why)) {
      RefuseFrame(peer, "frame refused: " + why);
      return;
    }
    // Channel 1 may lose frames, and a lost session frame would leave the two sides with different
    // rosters, so it carries game frames only.
    if (channel == 1 && f.type != FrameType::kGame) {
      RefuseFrame(peer, "frame refused: session frame on the unreliable channel");
      return;
    }
    if (fromHost) {
      OnFrameFromHost(peer, f, channel == 0);
    } else {
      OnFrameFromMember(peer, info, f, channel == 0);
    }
  }

  void OnFrameFromHost(ENetPeer* peer, Frame& f, bool reliable) {
    switch (f.type) {
      case FrameType::kWelcome: {
        // A welcome is taken only as the answer to our own join or rejoin. Its roster must list
        // the id it gives us, because Entry(localId_) is looked up later. On a rejoin we must also
        // keep our old id, and the roster must name the candidate as host.
        const bool sameSession = f.roster.desc.instance == roster_.desc.instance;
        const bool joining = role_ == Role::kJoining && peer == hostPeer_ && sameSession && f.id > 0 &&
                             f.roster.hostId != f.id && HasEntry(f.roster, f.id);
        const bool rejoining = role_ == Role::kMigrating && peer == candidatePeer_ && sameSession &&
                               f.id == localId_ && f.roster.hostId == Info(peer)->id && HasEntry(f.roster, f.id);
        if (!joining && !rejoining) {
          RefuseFrame(peer, "frame refused: unexpected welcome");
          return;
        }
        if (joining) {
          localId_ = f.id;
          Info(peer)->id = f.roster.hostId;
          // Taken over without player events; EnumPlayers shows the players who were already
          // there.
          roster_ = f.roster;
          role_ = Role::kMember;
          FinishJoin(kNetOk);
        } else {
          hostPeer_ = candidatePeer_;
          candidatePeer_ = nullptr;
          Info(hostPeer_)->candidate = false;
          // Set before ApplyRoster, which publishes role_.
          role_ = Role::kMember;
          ApplyRoster(f.roster);
          RefusePendingRejoins();
        }
        return;
      }
      case FrameType::kRefuse:
        if (role_ == Role::kJoining && peer == hostPeer_) {
          // A refusal must not read as success, so a result of 0 becomes DPERR_GENERIC.
          FinishJoin(f.result != kNetOk ? f.result : DPERR_GENERIC);
        } else if (peer == candidatePeer_) {
          // enet_peer_reset raises no event, so the next candidate has to be started from here.
          enet_peer_reset(peer);
          ForgetPeer(peer);
          candidatePeer_ = nullptr;
          NextCandidate();
        }
        return;
      case FrameType::kRoster:
        if (role_ != Role::kMember || peer != hostPeer_ || f.roster.desc.instance != roster_.desc.instance) {
          RefuseFrame(peer, "frame refused: roster out of turn");
          return;
        }
        ApplyRoster(f.roster);
        return;
      case FrameType::kGame: {
        const RosterEntry* sender = Entry(f.id);
        // The host stamps each relayed message with its sender and does not send ours back, so our
        // own id, or one without a player, cannot be right.
        if (role_ != Role::kMember || peer != hostPeer_ || sender == nullptr || !sender->created || f.id == localId_) {
          RefuseFrame(peer, "frame refused: game message from no player");
          return;
        }
        (void)reliable;
        Push({{f.id, localId_, NetSysMsgOther{}}, std::move(f.payload)});
        return;
      }
      default:
        RefuseFrame(peer, "frame refused: not a frame a host sends");
    }
  }

  // A member: the roster from the host turned into player events.
  void ApplyRoster(const Roster& next) {
    // The old roster is compared with the new one before it is replaced. With players 1002 and
    // 1003 before and 1003 and 1004 after, the engine gets a destroy for 1002 and then a create
    // for 1004. Our own player gives no events.
    for (const RosterEntry& old : roster_.entries) {
      if (!old.created || old.id == localId_) continue;
      auto it = std::find_if(next.entries.begin(), next.entries.end(), [&](const RosterEntry& e) { return e.id == old.id; });
      if (it == next.entries.end() || !it->created) PushSystem(NetSysMsgDestroyPlayer{old.id});
    }
    for (const RosterEntry& e : next.entries) {
      if (!e.created || e.id == localId_) continue;
      const RosterEntry* old = Entry(e.id);
      if (old == nullptr || !old->created) {
        PushSystem(NetSysMsgCreatePlayer{{e.id, e.shortName, e.longName}});
      } else if (old->shortName != e.shortName || old->longName != e.longName) {
        PushSystem(NetSysMsgPlayerName{{e.id, e.shortName, e.longName}});
      }
    }
    // A changed player count alone is no new description.
    NetSessionDesc before = roster_.desc;
    before.currentPlayers = next.desc.currentPlayers;
    if (!(next.desc == before)) PushSystem(NetSysMsgSessionDesc{next.desc});
    roster_ = next;
    Publish();
    // Answered after Publish, so that the waiting CreatePlayer finds its player in shared_.
    if (createWaiting_) {
      if (const RosterEntry* me = Entry(localId_); me != nullptr && me->created) SignalCreate(kNetOk);
    }
  }

  void OnFrameFromMember(ENetPeer* peer, PeerInfo* info, Frame& f, bool reliable) {
    // Comes before the host test, because a rejoin can reach a member that has not yet noticed the
    // loss of the host.
    if (f.type == FrameType::kRejoin) {
      OnRejoin(peer, info, f);
      return;
    }
    if (role_ != Role::kHost) {
      RefuseFrame(peer, "frame refused: not the host");
      return;
    }
    switch (f.type) {
      case FrameType::kJoin: {
        Frame answer;
        if (info->id != 0 || !(f.application == roster_.desc.application) || !(f.instance == roster_.desc.instance)) {
          answer.type = FrameType::kRefuse;
          answer.result = DPERR_NOSESSIONS;
        } else if (static_cast<int32_t>(roster_.entries.size()) >= roster_.desc.maxPlayers) {
          answer.type = FrameType::kRefuse;
          answer.result = DPERR_NONEWPLAYERS;
        } else {
          // The id and the entry are made before the welcome, so that its roster already lists the
          // newcomer. The entry's address is the one the connection came from, which OnRejoin
          // compares later. nextId only goes up, so a departed member's id is not given out again.
          info->id = roster_.nextId++;
          roster_.entries.push_back({info->id, false, peer->address.host, peer->address.port, {}, {}});
          answer.type = FrameType::kWelcome;
          answer.id = info->id;
          answer.roster = roster_;
        }
        SendFrame(peer, answer, true);
        // Sent after the welcome on the same ordered channel, because a member still joining
        // refuses a roster.
        if (answer.type == FrameType::kWelcome) BroadcastRoster();
        return;
      }
      case FrameType::kCreatePlayer: {
        RosterEntry* e = Entry(info->id);
        if (e == nullptr || e->created) {
          RefuseFrame(peer, "frame refused: second player of one member");
          return;
        }
        if (CreatedCount() >= roster_.desc.maxPlayers) {
          Frame answer;
          answer.type = FrameType::kRefuse;
          answer.result = DPERR_CANTADDPLAYER;
          SendFrame(peer, answer, true);
          return;
        }
        e->created = true;
        e->shortName = f.shortName;
        e->longName = f.longName;
        roster_.desc.currentPlayers = CreatedCount();
        // The host's own engine hears of the player here; the members work it out from the roster.
        PushSystem(NetSysMsgCreatePlayer{{e->id, e->shortName, e->longName}});
        BroadcastRoster();
        return;
      }
      case FrameType::kDestroyPlayer: {
        RosterEntry* e = Entry(info->id);
        if (e == nullptr || !e->created) return;
        e->created = false;
        roster_.desc.currentPlayers = CreatedCount();
        PushSystem(NetSysMsgDestroyPlayer{e->id});
        BroadcastRoster();
        return;
      }
      case FrameType::kGame: {
        const RosterEntry* e = Entry(info->id);
        if (e == nullptr || !e->created) {
          RefuseFrame(peer, "frame refused: game message from no player");
          return;
        }
        Frame relay;
        relay.type = FrameType::kGame;
        relay.id = e->id;  // the connection's member, whatever the message says
        relay.payload = f.payload;
        // Keeps the sender's choice of channel. The sender is left out, and the host's own queue
        // gets the payload below.
        Broadcast(relay, reliable, e->id, true);
        Push({{e->id, localId_, NetSysMsgOther{}}, std::move(f.payload)});
        return;
      }
      default:
        RefuseFrame(peer, "frame refused: not a frame a member sends");
    }
  }

  // -- host migration --

  void BeginMigration() {
    const int32_t lost = roster_.hostId;
    if (const RosterEntry* e = Entry(lost); e != nullptr && e->created) PushSystem(NetSysMsgDestroyPlayer{lost});
    roster_.entries.erase(std::remove_if(roster_.entries.begin(), roster_.entries.end(),
                                         [&](const RosterEntry& e) { return e.id == lost; }),
                          roster_.entries.end());
    roster_.desc.currentPlayers = CreatedCount();
    // Survivors with the same roster arrive at the same order without talking to each other. With
    // 1001 lost and 1002 to 1004 left, 1002 takes over at once, 1003 tries 1002 and then itself,
    // and 1004 tries 1002, 1003 and then itself.
    candidates_.clear();
    for (const RosterEntry& e : roster_.entries) candidates_.push_back(e.id);
    std::sort(candidates_.begin(), candidates_.end());
    candidate_ = 0;
    role_ = Role::kMigrating;
    Publish();
    TryCandidate();
  }

  void TryCandidate() {
    // Starts the first attempt that can be made, from candidate_ onwards, and returns. A welcome,
    // a refusal, a disconnect or the deadline in Tick carries on from there.
    while (candidate_ < candidates_.size()) {
      const int32_t c = candidates_[candidate_];
      if (c == localId_) {
        BecomeHost();
        return;
      }
      const RosterEntry* e = Entry(c);
      if (e != nullptr && e->ip != 0) {
        ENetAddress address = {e->ip, e->port};
        candidatePeer_ = enet_host_connect(host_, &address, 2, 0);
        if (candidatePeer_ != nullptr) {
          candidatePeer_->data = new PeerInfo{};
          Info(candidatePeer_)->id = c;
          Info(candidatePeer_)->candidate = true;
          enet_peer_timeout(candidatePeer_, 0, kCandidateMs, kCandidateMs);
          candidateSince_ = NowMs();
          return;
        }
      }
      ++candidate_;
    }
    LoseSession();  // not even our own turn came: we were not in the roster
  }

  void NextCandidate() {
    if (role_ != Role::kMigrating) return;
    ++candidate_;
    TryCandidate();
  }

  void BecomeHost() {
    role_ = Role::kHost;
    roster_.hostId = localId_;
    // A later joiner must not get our id: with localId_ at 1003, a nextId of 1003 or less becomes
    // 1004.
    if (roster_.nextId <= localId_) roster_.nextId = localId_ + 1;
    missing_.clear();
    for (const RosterEntry& e : roster_.entries) {
      if (e.id != localId_) missing_.push_back(e.id);
    }
    // Tells a takeover where others are expected from one where we are alone; a lone survivor
    // keeps its session when the wait ends.
    awaited_ = !missing_.empty();
    tookOverAt_ = NowMs();
    OpenBeacon();  // a free port when the usual one is still held
    Publish();
    PushSystem(NetSysMsgHost{});
    // Rejoins that came while we were still trying others were kept, and are answered now that we
    // are host.
    AcceptPendingRejoins();
  }

  void OnRejoin(ENetPeer* peer, PeerInfo* info, const Frame& f) {
    const RosterEntry* e = Entry(f.id);
    // The claimed id must belong to an entry with exactly this ip and port, and a connection that
    // already has an id cannot take a second one.
    const bool known = e != nullptr && f.id != localId_ && f.instance == roster_.desc.instance && e->ip == peer->address.host &&
                       e->port == peer->address.port && info->id == 0;
    if (!known || role_ == Role::kNone || role_ == Role::kJoining) {
      Refused("rejoin refused: not a member of this session at that address");
      enet_peer_disconnect_now(peer, 0);
      ForgetPeer(peer);
      return;
    }
    if (role_ == Role::kMember) {
      // The rejoiner has seen the host go: so do we, at once.
      if (hostPeer_ != nullptr) {
        enet_peer_reset(hostPeer_);
        ForgetPeer(hostPeer_);
        hostPeer_ = nullptr;
      }
      // Stored first: BeginMigration may make us host at once, and BecomeHost then answers what is
      // pending.
      pending_.push_back({peer, f.id});
      BeginMigration();
      return;
    }
    // While we are migrating the rejoin waits here: BecomeHost welcomes it, or
    // RefusePendingRejoins turns it away once another host has welcomed us.
    pending_.push_back({peer, f.id});
    if (role_ == Role::kHost) AcceptPendingRejoins();
  }

  void AcceptPendingRejoins() {
    std::vector<std::pair<ENetPeer*, int32_t>> pending;
    pending.swap(pending_);
    for (auto& [peer, id] : pending) {
      // A peer may have gone while it waited, or its entry may have been removed; such a rejoin is
      // passed over.
      if (peer->state != ENET_PEER_STATE_CONNECTED || Info(peer) == nullptr || Entry(id) == nullptr) continue;
      Info(peer)->id = id;
      missing_.erase(std::remove(missing_.begin(), missing_.end(), id), missing_.end());
      rejoined_ = true;
      Frame answer;
      answer.type = FrameType::kWelcome;
      answer.id = id;
      answer.roster = roster_;
      SendFrame(peer, answer, true);
    }
    if (!pending.empty()) BroadcastRoster();
  }

  void RefusePendingRejoins() {
    // We belong to another host now. The refusal sends the waiting members on to their next
    // candidate before their two seconds are up.
    for (auto& [peer, id] : pending_) {
      if (peer->state != ENET_PEER_STATE_CONNECTED) continue;
      Frame answer;
      answer.type = FrameType::kRefuse;
      answer.result = DPERR_ACCESSDENIED;
      SendFrame(peer, answer, true);
    }
    pending_.clear();
  }

  // -- time --

  void Tick(uint64_t now) {
    if (role_ == Role::kJoining && now > joinDeadline_) FinishJoin(DPERR_TIMEOUT);
    // ENet's own timeout covers a silent candidate; this deadline also covers one that has
    // connected but keeps our rejoin pending.
    if (role_ == Role::kMigrating && candidatePeer_ != nullptr && now - candidateSince_ > kCandidateMs) {
      enet_peer_reset(candidatePeer_);
      ForgetPeer(candidatePeer_);
      candidatePeer_ = nullptr;
      NextCandidate();
    }
    if (role_ == Role::kHost && tookOverAt_ != 0 && now - tookOverAt_ > kKeepMissingMs) {
      // Makes the check run once for each takeover.
      tookOverAt_ = 0;
      // A copy, because RemoveMember erases from missing_ while the ids are gone through.
      const std::vector<int32_t> missing = missing_;
      for (int32_t id : missing) RemoveMember(id);
      if (awaited_ && !rejoined_) {
        LoseSession();
        return;
      }
    }
    if (role_ == Role::kHost && host_ != nullptr) DropSlowMembers(now);
  }

  void DropSlowMembers(uint64_t now) {
    for (size_t i = 0; i < host_->peerCount; ++i) {
      ENetPeer* p = &host_->peers[i];
      PeerInfo* info = Info(p);
      if (p->state != ENET_PEER_STATE_CONNECTED || info == nullptr || info->id == 0) continue;
      // Frames in our backlog and in ENet's queue count together: 3900 + 256 = 4156 is over the
      // limit of 4096. The member is dropped after more than 10 s over it without a break; one
      // pass at or below the limit resets the clock.
      const size_t backlog = info->backlog.size() + enet_list_size(&p->outgoingCommands);
      if (backlog <= kPeerBacklog) {
        info->backlogSince = 0;
      } else if (info->backlogSince == 0) {
        info->backlogSince = now;
      } else if (now - info->backlogSince > kBacklogMs) {
        const int32_t id = info->id;
        Refused("member " + std::to_string(id) + " dropped: its queue stayed full");
        enet_peer_disconnect_now(p, 0);
        ForgetPeer(p);
        RemoveMember(id);
      }
    }
  }

  void FlushOutgoing() {
    std::deque<Outgoing> out;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Taken in one go under the lock; from here on CancelMessage no longer finds these messages.
      out.swap(out_);
      outBytes_ = 0;
    }
    for (Outgoing& o : out) {
      Frame f;
      f.type = FrameType::kGame;
      // From a host this is the sender the members see; a member's frame is stamped anew by the
      // host when relayed.
      f.id = localId_;
      f.payload = std::move(o.bytes);
      if (role_ == Role::kHost) {
        Broadcast(f, o.guaranteed, localId_, true);
      } else if (role_ == Role::kMember && hostPeer_ != nullptr) {
        SendFrame(hostPeer_, f, o.guaranteed);
      }
      if (o.wantsComplete) PushSystem(NetSysMsgSendComplete{o.id, kNetOk});
    }
  }

  // Main-thread state.
  bool initialized_ = false;
  bool prompted_ = false;
  bool targetSet_ = false;
  bool directTarget_ = false;
  std::string direct_;
  uint64_t connectStart_ = 0;

  // Shared, under mutex_.
  mutable std::mutex mutex_;
  // Signalled when joinResult_ or createResult_ is set; the waits test their own result, so one
  // does not end the other.
  std::condition_variable cv_;
  std::deque<std::function<void()>> commands_;
  std::deque<Incoming> in_;
  size_t inBytes_ = 0;
  bool inFull_ = false;
  std::deque<Outgoing> out_;
  size_t outBytes_ = 0;
  uint32_t nextMessageId_ = 1;
  std::vector<CacheEntry> cache_;
  bool directAnswered_ = false;
  uint64_t enumeratedAt_ = 0;
  std::optional<int32_t> joinResult_;
  std::optional<int32_t> createResult_;
  Shared shared_;
  std::atomic<uint16_t> discoveryPort_{0};

  // I/O thread.
  std::thread thread_;
  int wake_ = -1;
  std::atomic<bool> stop_{false};
  ENetHost* host_ = nullptr;
  bool backlogged_ = false;
  UdpSocket beacon_;
  UdpSocket query_;
  Address queryTarget_;
  uint64_t lastQuery_ = 0;
  NetGuid application_;
  Role role_ = Role::kNone;
  Roster roster_;
  int32_t localId_ = 0;
  ENetPeer* hostPeer_ = nullptr;
  uint64_t joinDeadline_ = 0;
  bool createWaiting_ = false;
  std::vector<int32_t> candidates_;
  size_t candidate_ = 0;
  ENetPeer* candidatePeer_ = nullptr;
  uint64_t candidateSince_ = 0;
  // When we took over as host, or 0 when no wait for missing members is running.
  uint64_t tookOverAt_ = 0;
  std::vector<int32_t> missing_;
  bool awaited_ = false;
  bool rejoined_ = false;
  // Peers whose rejoin passed the check in OnRejoin and still waits for an answer, each with the
  // id it claimed.
  std::vector<std::pair<ENetPeer*, int32_t>> pending_;
};

}  // namespace

int32_t NetCreateEnetService(std::unique_ptr<NetService>* out) {
  *out = std::make_unique<EnetService>();
  // The thread and the sockets come later, with the first call that needs them, so a failure to
  // open them shows up there and not here.
  return kNetOk;
}

bool NetEnetSetDeaf(NetService* service, bool deaf) {
  // A null service, or one of another back end, gives a null cast and so false.
  auto* enet = dynamic_cast<EnetService*>(service);
  if (enet == nullptr) return false;
  enet->deaf = deaf;
  return true;
}

}  // namespace plat
