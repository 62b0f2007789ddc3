// The lobby server's poll loop, accounts, channels and update offers.
#include "server/lobby/lobby_server.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/online/lobby_session.h"
#include "platform/online/lobby_socket.h"
#include "platform/online/lobby_state.h"
#include "platform/online/lobby_wire.h"
#include "platform/online/patch_manifest.h"
#include "platform/userdirs/userdirs.h"

namespace lobby {

namespace {

namespace on = plat::online;
namespace wire = plat::online::wire;
using Clock = std::chrono::steady_clock;

// Runs the lobby on one thread that polls the sockets, turns decrypted frames into replies and
// channel changes, and hands password hashing to a thread pool. Bytes pass through OnReadable and
// OnFrame and, after login, OnLoggedInFrame. Replies gather in the client's session and its id in
// dirty_, which the loop flushes each round. Hash results return through OnVerdicts on the loop's
// thread, so clients, channels, accounts and tokens need no lock. A dropped client loses its
// socket at once, but its record stays until RemoveClosed ends the round, which keeps pointers to
// it valid meanwhile.
constexpr size_t kMaxClients = 1024;
constexpr size_t kMaxChannels = 1024;
// A client whose unsent output grows past this is dropped, so one that stops reading cannot make
// the server hoard memory.
constexpr size_t kSendQueueLimit = 256 * 1024;
// Half of kSendQueueLimit: a download pauses at 128 KiB queued, which leaves another 128 KiB for
// the chunk that crosses the mark and for ordinary messages.
constexpr size_t kDownloadWindow = 128 * 1024;  // queued update bytes per client before waiting
constexpr auto kHandshakeTime = std::chrono::seconds(10);
// Three times kPingEvery, so a quiet client that answers its pings stays connected, while one that
// misses several in a row is dropped.
constexpr auto kIdleTime = std::chrono::seconds(90);
constexpr auto kPingEvery = std::chrono::seconds(30);
constexpr auto kFailWindow = std::chrono::seconds(60);
constexpr int kMaxFailsPerWindow = 5;
constexpr int64_t kTokenLifetime = 30LL * 24 * 3600;
constexpr size_t kMaxTokensPerName = 8;
constexpr size_t kMaxMotd = wire::kMaxServerText;

// The attribute makes the compiler check the arguments against the format as it does for printf.
// The stamp is UTC, which is what its closing Z says.
__attribute__((format(printf, 1, 2))) void Log(const char* format, ...) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
  std::fprintf(stderr, "%s korvel-lobby: ", stamp);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

int64_t UnixNow() { return static_cast<int64_t>(std::time(nullptr)); }

// Printable text without control characters (chat lines, channel names).
bool PrintableText(const std::string& s, bool allowSpace) {
  // An empty string passes, so callers that need text test for that themselves. Bytes from 0x80 up
  // pass too, which lets UTF-8 through. The cast matters where char is signed: byte 0xC3 would
  // otherwise compare as -61, below 0x20, and be refused.
  for (const char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || (!allowSpace && u == ' ')) return false;
  }
  return true;
}

// ---- Password hashing threads ----

struct HashJob {
  uint64_t client = 0;
  std::string name;
  std::string password;
  std::string stored;  // empty: make a new hash (registration)
};
// The answer to a HashJob, matched to its client again by id and name in OnVerdicts.
struct HashVerdict {
  uint64_t client = 0;
  std::string name;
  bool ok = false;
  // Tells that the job was a registration. It is set even when hashing failed, so ok has to be
  // read as well.
  bool created = false;
  std::string hash;  // the new hash of a registration
};

// Runs the slow password hashing away from the poll loop. The loop's thread submits jobs and takes
// verdicts; the workers share both queues under mutex_ and wake the poller after each result.
// Verdicts arrive in the order the jobs finish, which with several threads need not be the order
// of submission.
class HashPool {
 public:
  HashPool(int threads, on::HashLimits limits, on::Poller* poller) : limits_(limits), poller_(poller) {
    // A count of zero or less still starts one thread; without a worker, password logins would
    // wait forever.
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { Run(); });
  }
  ~HashPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Set under the lock, so that a worker cannot test the condition, miss the change and then
      // sleep through the notification.
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    // Jobs still queued at shutdown are never run. Their passwords are wiped here, after the join,
    // when no worker can touch the queue any more.
    for (HashJob& j : jobs_) on::Wipe(&j.password);
  }
  void submit(HashJob job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }
  std::vector<HashVerdict> take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<HashVerdict> out(std::make_move_iterator(verdicts_.begin()), std::make_move_iterator(verdicts_.end()));
    verdicts_.clear();
    return out;
  }

 private:
  void Run() {
    for (;;) {
      HashJob job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping wins over waiting jobs, so shutdown waits only for the hashes already under
        // way.
        if (stopping_) return;
        // The job is moved out while the lock is held and hashed after it is released, so the loop
        // can submit and take during a long hash.
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // An empty stored hash marks a registration, which sets created. ok starts false and is
      // decided by the hash or the check below.
      HashVerdict v{job.client, job.name, false, job.stored.empty(), {}};
      if (job.stored.empty()) {
        v.hash = on::PasswordHash(job.password, limits_);
        v.ok = !v.hash.empty();
      } else {
        v.ok = on::PasswordVerify(job.stored, job.password);
      }
      on::Wipe(&job.password);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        verdicts_.push_back(std::move(v));
      }
      // Without this the verdict would lie in the queue until socket traffic or the timeout ended
      // the loop's wait.
      poller_->wake();
    }
  }

  on::HashLimits limits_;
  // Not owned. It has to outlive the workers, which call wake on it.
  on::Poller* poller_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::deque<HashJob> jobs_;
  std::deque<HashVerdict> verdicts_;
  std::vector<std::thread> threads_;
};

// ---- Clients and channels ----

struct Client {
  uint64_t id = 0;
  int fd = -1;
  uint32_t ipv4 = 0;
  // A placeholder with an empty key pair; Accept replaces it with a session that uses the server's
  // key.
  on::SecureSession session = on::SecureSession::Server(on::KeyPair{});
  // The normal path is kHandshake, kOpen, kHashing, kLoggedIn. A token login goes from kOpen
  // straight to kLoggedIn, and a refused login goes back to kOpen with closing set.
  enum class State { kHandshake, kOpen, kHashing, kLoggedIn } state = State::kHandshake;
  bool closing = false;  // flush what is queued, then close
  // Already set while a password is being hashed, so a name alone does not mean logged in; state
  // tells that.
  std::string name;
  std::string channel;  // empty: in none
  int32_t listGameCode = on::kGameCodeKorvel;
  Clock::time_point connected{}, lastHeard{}, lastPing{}, pingSent{};
  uint32_t pingSeq = 0;
  // Last measured round trip in milliseconds, -1 until the first matching pong.
  int32_t rtt = -1;
  double chatAllowance = 0;
  Clock::time_point chatRefill{};
  bool wantWrite = false;
  // An update being sent.
  std::ifstream download;
  // Bytes of the update still to be read from the file. Not zero means a download is running, and
  // a second one is refused.
  uint32_t downloadLeft = 0;
};

// A channel exists while it has members: the creator is put in at once, and Leave erases the
// channel with its last member. A closed one lives on for those still inside.
struct Channel {
  on::ChannelInfo info;
  std::vector<uint64_t> members;  // in joining order
  // Ownership goes by name, compared with Client::name, and does not pass to another member when
  // the owner leaves.
  std::string owner;
  bool closed = false;  // the owner left: no new members, not listed
  std::set<std::string> banned;
  std::string options;
};

// An update found in the updates folder: its parsed manifest, the manifest text as it is sent to
// clients, and the path of the file to send.
struct Offer {
  on::PatchManifest manifest;
  std::string text;
  std::string path;
};

// Holds all lobby state and is used from the thread that calls run. Handlers may drop any client
// while they work, the one they serve included, so code that goes on after a Send checks fd where
// it matters.
class Server {
 public:
  explicit Server(const ServerOptions& options) : options_(options) {}
  int run(const volatile std::sig_atomic_t* stop);

 private:
  bool LoadState();
  bool SaveAccounts();
  bool SaveTokens();

  void Accept();
  void OnReadable(Client& c);
  void OnFrame(Client& c, wire::Message& m);
  void OnLoggedInFrame(Client& c, wire::Message& m);
  void Flush(Client& c);
  void Drop(Client& c, const char* why);
  void RemoveClosed();
  void Timers();
  void OnVerdicts();

  void Send(Client& c, const wire::Message& m);
  void SendTo(const Channel& ch, const wire::Message& m, uint64_t except = 0);
  // Gives null for a client that was dropped but not yet removed, so callers never get one without
  // a socket.
  Client* Find(uint64_t id) {
    const auto it = clients_.find(id);
    return it == clients_.end() || it->second->fd < 0 ? nullptr : it->second.get();
  }
  // Finds logged-in clients only, since FinishLogin is what enters a name in byName_.
  Client* FindByName(const std::string& name) {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : Find(it->second);
  }

  // Logins.
  void BeginLogin(Client& c, wire::Login& m);
  void FinishLogin(Client& c, bool byPassword);
  void RefuseLogin(Client& c, on::HResult result, const char* why);
  bool Throttled(uint32_t ipv4);
  void CountFailure(uint32_t ipv4);

  // Channels.
  on::UserInfo UserOf(const Client& c, const Channel* ch) const;
  on::ChannelInfo Listed(const Channel& ch, const Client& asker) const;
  void SendChannelList(Client& c, int32_t gameCode, bool includeFull);
  void SendUserList(Client& c, const Channel& ch);
  void Leave(Client& c, bool gone);
  // The pointer leads into channels_ and stays good until that channel is erased, which Leave does
  // when the last member goes.
  Channel* ChannelOf(const Client& c) {
    const auto it = channels_.find(c.channel);
    return c.channel.empty() || it == channels_.end() ? nullptr : &it->second;
  }
  bool ChatAllowed(Client& c);

  // Updates.
  std::vector<Offer> Offers(uint32_t product) const;
  void PumpDownload(Client& c);

  // A reference, so the options must outlive the server.
  const ServerOptions& options_;
  std::string stateDir_;
  on::KeyPair key_{};
  std::map<std::string, std::string> accounts_;
  std::map<std::string, std::vector<on::TokenRecord>> tokens_;
  std::string motd_;
  int32_t motdLines_ = 0;

  on::Poller poller_;
  std::unique_ptr<HashPool> hashing_;
  int listenFd_ = -1;
  // Ids are not reused, unlike socket numbers, so a late verdict or an old dirty_ entry cannot
  // reach a newer client. Counting from 1 leaves 0 free to mean nobody in SendTo.
  uint64_t nextId_ = 1;
  // Held by pointer so that a Client keeps its address when the table grows.
  std::unordered_map<uint64_t, std::unique_ptr<Client>> clients_;
  std::unordered_map<std::string, uint64_t> byName_;
  std::map<std::string, Channel> channels_;
  std::unordered_map<uint32_t, std::deque<Clock::time_point>> failures_;
  // Ids with output to write this round. Duplicates are allowed here; run removes them before
  // flushing.
  std::vector<uint64_t> dirty_;
  Clock::time_point lastTimers_{};
};

// ---- State ----

bool Server::LoadState() {
  stateDir_ = StateDir(options_);
  std::error_code ec;
  std::filesystem::create_directories(stateDir_, ec);
  std::filesystem::permissions(stateDir_, std::filesystem::perms::owner_all, ec);
  if (!std::filesystem::is_directory(stateDir_)) {
    Log("cannot make the state folder %s", stateDir_.c_str());
    return false;
  }
  std::string text;
  const std::string keyPath = stateDir_ + "/server.key";
  if (on::ReadTextFile(keyPath, &text)) {
    // A key file that can be read but does not hold a valid key stops the start instead of being
    // replaced by a new one. The secret is wiped from both temporary buffers whatever the result.
    on::Key32 sec{};
    const bool ok = on::ParseKeyFile(text, sec.data(), sec.size()) && on::X25519FromSecret(sec, &key_);
    on::Wipe(sec.data(), sec.size());
    on::Wipe(&text);
    if (!ok) {
      Log("%s is not a server key; refusing to start", keyPath.c_str());
      return false;
    }
  } else {
    key_ = on::X25519Generate();
    std::string hex = on::ToHex(key_.sec.data(), key_.sec.size()) + "\n";
    const bool ok = on::WritePrivateFile(keyPath, hex);
    on::Wipe(&hex);
    if (!ok) {
      Log("cannot write %s", keyPath.c_str());
      return false;
    }
    Log("made a new server key in %s", keyPath.c_str());
  }
  on::ParseReport report;
  const std::string accountsPath = stateDir_ + "/accounts.txt";
  // A file that cannot be read leaves the map empty, as on a first start. One that does not parse
  // stops the server, because later saves write the whole map back and would lose the entries not
  // understood.
  if (on::ReadTextFile(accountsPath, &text) && !on::ParseAccounts(text, &accounts_, &report)) {
    Log("%s line %d: %s; refusing to start", accountsPath.c_str(), report.badLine, report.why.c_str());
    return false;
  }
  const std::string tokensPath = stateDir_ + "/tokens.txt";
  if (on::ReadTextFile(tokensPath, &text) && !on::ParseTokens(text, &tokens_, &report)) {
    Log("%s line %d: %s; refusing to start", tokensPath.c_str(), report.badLine, report.why.c_str());
    return false;
  }
  if (on::ReadTextFile(stateDir_ + "/motd.txt", &text)) {
    motd_ = text.substr(0, kMaxMotd);
    while (!motd_.empty() && (motd_.back() == '\n' || motd_.back() == '\r')) motd_.pop_back();
    // Counts lines after the trailing line ends are gone: "a\nb\n" has become "a\nb", which holds
    // one line end and so counts as 2. An empty message counts as 0.
    motdLines_ = motd_.empty() ? 0 : 1 + static_cast<int32_t>(std::count(motd_.begin(), motd_.end(), '\n'));
  }
  return true;
}

bool Server::SaveAccounts() {
  if (on::WritePrivateFile(stateDir_ + "/accounts.txt", on::FormatAccounts(accounts_))) return true;
  Log("cannot write the accounts file");
  return false;
}

bool Server::SaveTokens() {
  if (on::WritePrivateFile(stateDir_ + "/tokens.txt", on::FormatTokens(tokens_))) return true;
  Log("cannot write the tokens file");
  return false;
}

// ---- Connections ----

void Server::Accept() {
  // Bounds the connections taken per event, so a burst of them cannot keep the loop from the
  // clients it already has.
  for (int i = 0; i < 64; ++i) {
    uint32_t ipv4 = 0;
    const int fd = on::TcpAccept(listenFd_, &ipv4);
    if (fd < 0) return;
    if (clients_.size() >= kMaxClients) {
      Log("refused a connection from %s: %zu clients", on::Ipv4Text(ipv4).c_str(), clients_.size());
      on::SocketClose(fd);
      // Closes the surplus connection and goes on, so that waiting ones are turned away too and
      // not left hanging.
      continue;
    }
    auto c = std::make_unique<Client>();
    c->id = nextId_++;
    c->fd = fd;
    c->ipv4 = ipv4;
    c->session = on::SecureSession::Server(key_);
    c->connected = c->lastHeard = c->lastPing = Clock::now();
    poller_.add(fd, c->id, false);
    clients_.emplace(c->id, std::move(c));
  }
}

// Ends a connection at once, without sending what is still queued; callers with a last message
// flush first. A second call does nothing, which matters because Flush and Send may already have
// dropped the client. The record is not erased here, since callers may be walking clients_ or
// holding a reference to it.
void Server::Drop(Client& c, const char* why) {
  if (c.fd < 0) return;
  if (!c.name.empty()) {
    Log("%s (%s) disconnected: %s", c.name.c_str(), on::Ipv4Text(c.ipv4).c_str(), why);
  }
  // Leave comes while the name is still in place, because the message to the other members and the
  // owner test use it.
  Leave(c, true);
  if (!c.name.empty()) {
    const auto it = byName_.find(c.name);
    // The name may belong to another connection: this one may have been waiting for its password
    // check only. The entry goes only when it carries this client's id.
    if (it != byName_.end() && it->second == c.id) byName_.erase(it);
  }
  poller_.remove(c.fd);
  on::SocketClose(c.fd);
  c.fd = -1;
}

void Server::RemoveClosed() {
  for (auto it = clients_.begin(); it != clients_.end();) {
    it = it->second->fd < 0 ? clients_.erase(it) : std::next(it);
  }
}

void Server::Send(Client& c, const wire::Message& m) {
  // A message to a client without an open session is silently discarded, since nothing can be
  // encrypted for it yet.
  if (c.fd < 0 || !c.session.open()) return;
  c.session.send(wire::Encode(m));
  if (c.session.output().size() > kSendQueueLimit) return Drop(c, "too slow a reader");
  dirty_.push_back(c.id);
}

void Server::SendTo(const Channel& ch, const wire::Message& m, uint64_t except) {
  // One encoding for every member; each member's stream encrypts it on its own.
  const std::vector<uint8_t> plain = wire::Encode(m);
  const std::vector<uint64_t> members = ch.members;  // a slow member may be dropped meanwhile
  for (const uint64_t id : members) {
    Client* c = Find(id);
    // The default of 0 for except leaves nobody out, as no client has that id.
    if (c == nullptr || id == except || !c->session.open()) continue;
    c->session.send(plain);
    if (c->session.output().size() > kSendQueueLimit) {
      Drop(*c, "too slow a reader");
      continue;
    }
    dirty_.push_back(id);
  }
}

void Server::Flush(Client& c) {
  std::string& out = c.session.output();
  // Writes until the queue is empty or the socket takes no more. The rest stays at the front of
  // the queue for a later round.
  while (c.fd >= 0 && !out.empty()) {
    const long n = on::SocketWrite(c.fd, out.data(), out.size());
    if (n < 0) return Drop(c, "the connection failed");
    if (n == 0) break;
    out.erase(0, static_cast<size_t>(n));
  }
  if (c.fd < 0) return;
  // This is where closing takes effect: the connection ends only after its last message has gone
  // out.
  if (out.empty() && c.closing) return Drop(c, "closed");
  const bool want = !out.empty();
  // Write events are asked for only while output is left over. A socket with nothing to send is
  // nearly always writable and would keep waking the loop.
  if (want != c.wantWrite) {
    c.wantWrite = want;
    poller_.modify(c.fd, c.id, want);
  }
}

void Server::OnReadable(Client& c) {
  uint8_t buffer[16384];
  // At most 16 reads of 16384 bytes, 256 KiB, per event, so that a fast sender cannot hold up the
  // other clients.
  for (int rounds = 0; rounds < 16 && c.fd >= 0; ++rounds) {
    const long n = on::SocketRead(c.fd, buffer, sizeof buffer);
    if (n < 0) return Drop(c, "the client closed the connection");
    if (n == 0) break;
    const bool wasOpen = c.session.open();
    if (!c.session.feed(buffer, static_cast<size_t>(n))) {
      Log("dropped %s: %s", on::Ipv4Text(c.ipv4).c_str(), c.session.error().c_str());
      return Drop(c, "protocol error");
    }
    // Feeding bytes can itself produce output, such as the handshake's answer, which has to be
    // flushed although no Send was called.
    if (!c.session.output().empty()) dirty_.push_back(c.id);
    if (!wasOpen && c.session.open()) c.state = Client::State::kOpen;
    std::vector<uint8_t> plain;
    int rc;
    // One read may complete several frames or none. The loop stops as soon as a frame closes or
    // drops the client, so nothing sent after a log-off is handled.
    while (c.fd >= 0 && !c.closing && (rc = c.session.nextFrame(&plain)) != 0) {
      if (rc < 0) {
        Log("dropped %s: %s", on::Ipv4Text(c.ipv4).c_str(), c.session.error().c_str());
        return Drop(c, "protocol error");
      }
      wire::Message m;
      std::string why;
      if (!wire::DecodeFromClient(plain.data(), plain.size(), &m, &why)) {
        Log("dropped %s: %s", on::Ipv4Text(c.ipv4).c_str(), why.c_str());
        return Drop(c, "bad frame");
      }
      // Only complete, valid frames count as a sign of life, so partial data does not put off the
      // idle limit.
      c.lastHeard = Clock::now();
      OnFrame(c, m);
    }
  }
}

// Pings, the server list and update downloads are answered before any login, so an old client can
// update first. Login needs the kOpen state, and whatever is left needs kLoggedIn.
void Server::OnFrame(Client& c, wire::Message& m) {
  if (auto* ping = std::get_if<wire::Ping>(&m)) return Send(c, wire::Pong{ping->seq});
  if (auto* pong = std::get_if<wire::Pong>(&m)) {
    // Only the answer to the newest ping is measured, as pingSent holds the time of that one
    // alone. A late pong to an older ping would give too short a time.
    if (pong->seq == c.pingSeq && c.pingSent != Clock::time_point{}) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - c.pingSent).count();
      c.rtt = static_cast<int32_t>(std::min<int64_t>(ms, 1000000));
    }
    return;
  }
  if (auto* list = std::get_if<wire::ListServers>(&m)) {
    on::ServerInfo self;
    self.gameType = on::kGameCodeKorvel;
    self.name = "korvel-lobby";
    self.type = "IRC";
    Send(c, wire::ServerList{on::kOk, {self}});
    wire::Updates updates;
    for (const Offer& o : Offers(list->product)) {
      if (o.manifest.version <= list->version) continue;
      on::UpdateInfo u;
      u.title = o.manifest.title;
      u.version = on::VersionText(o.manifest.version);
      u.fileName = o.manifest.fileName;
      u.directory = o.manifest.directory;
      u.size = o.manifest.size;
      u.manifest = o.text;
      if (updates.updates.size() < wire::kMaxUpdates) updates.updates.push_back(std::move(u));
    }
    return Send(c, updates);
  }
  if (auto* get = std::get_if<wire::GetUpdate>(&m)) {
    if (c.downloadLeft != 0) return Send(c, wire::UpdateError{"a download is running"});
    for (const Offer& o : Offers(get->product)) {
      // The request's name is only compared with the names in the manifests; the path that is
      // opened comes from the matching offer.
      if (o.manifest.fileName != get->fileName) continue;
      c.download.open(o.path, std::ios::binary);
      if (!c.download) break;
      c.downloadLeft = o.manifest.size;
      Log("sending update %s to %s", o.manifest.fileName.c_str(), on::Ipv4Text(c.ipv4).c_str());
      Send(c, wire::UpdateBegin{o.manifest.size});
      PumpDownload(c);
      return;
    }
    return Send(c, wire::UpdateError{"no such update"});
  }
  if (auto* login = std::get_if<wire::Login>(&m)) {
    if (c.state != Client::State::kOpen) return Send(c, wire::ServerError{"a login is already made or running"});
    return BeginLogin(c, *login);
  }
  if (std::holds_alternative<wire::LogOff>(m)) {
    c.closing = true;
    // Marked dirty even with nothing queued, because only Flush turns closing into an actual
    // close.
    dirty_.push_back(c.id);
    return;
  }
  if (c.state != Client::State::kLoggedIn) return Send(c, wire::ServerError{"log in first"});
  OnLoggedInFrame(c, m);
}

// ---- Logins ----

bool Server::Throttled(uint32_t ipv4) {
  const auto it = failures_.find(ipv4);
  if (it == failures_.end()) return false;
  const Clock::time_point now = Clock::now();
  while (!it->second.empty() && now - it->second.front() > kFailWindow) it->second.pop_front();
  if (it->second.empty()) {
    failures_.erase(it);
    return false;
  }
  return static_cast<int>(it->second.size()) >= kMaxFailsPerWindow;
}

void Server::CountFailure(uint32_t ipv4) {
  auto& list = failures_[ipv4];
  list.push_back(Clock::now());
  while (list.size() > static_cast<size_t>(kMaxFailsPerWindow)) list.pop_front();
}

void Server::RefuseLogin(Client& c, on::HResult result, const char* why) {
  Log("refused a login from %s: %s", on::Ipv4Text(c.ipv4).c_str(), why);
  // Only bad logins count. A refusal for too many attempts does not, so trying again during the
  // wait does not lengthen it.
  if (result == on::kBadLogin) CountFailure(c.ipv4);
  Send(c, wire::Connected{result, {}, 0, {}});
  c.state = Client::State::kOpen;
  c.closing = true;
}

void Server::BeginLogin(Client& c, wire::Login& m) {
  // Wipes the secret from the message on every way out of this function. The hashing job has its
  // own copy, which the pool wipes.
  struct Wiper {
    std::string* s;
    ~Wiper() { on::Wipe(s); }
  } wiper{&m.secret};
  if (!on::ValidNickname(m.nickname)) return RefuseLogin(c, on::kBadNickname, "not a valid nickname");
  if (Throttled(c.ipv4)) return RefuseLogin(c, on::kTooManyAttempts, "too many failed logins");
  const auto account = accounts_.find(m.nickname);
  if (m.byPassword == 0) {
    bool ok = false;
    // A token is good only while its nickname still has an account, even if the token records
    // still list it.
    if (account != accounts_.end() && m.secret.size() == wire::kTokenSize) {
      const std::string hash = on::TokenHash(m.secret);
      const int64_t now = UnixNow();
      for (const on::TokenRecord& t : tokens_[m.nickname]) ok = ok || (t.expiry > now && on::SecretEqual(t.hash, hash));
    }
    if (!ok) return RefuseLogin(c, on::kBadLogin, "unknown or expired token");
    c.name = m.nickname;
    return FinishLogin(c, false);
  }
  if (!on::ValidPassword(m.secret)) return RefuseLogin(c, on::kBadLogin, "not a valid password");
  if (account == accounts_.end() && !options_.openRegistration) return RefuseLogin(c, on::kBadLogin, "unknown nickname");
  // Set before the job is handed over: OnVerdicts accepts a result only for a client in this
  // state, and OnFrame refuses a second login while it lasts.
  c.state = Client::State::kHashing;
  c.name = m.nickname;
  // An unknown nickname gets this far only with open registration. Its empty stored hash tells the
  // pool to make a new one instead of checking.
  hashing_->submit(HashJob{c.id, m.nickname, m.secret, account == accounts_.end() ? std::string() : account->second});
}

void Server::OnVerdicts() {
  for (HashVerdict& v : hashing_->take()) {
    Client* c = Find(v.client);
    // The client may have disconnected while its password was hashed, in which case the verdict is
    // ignored and no account is made.
    if (c == nullptr || c->state != Client::State::kHashing || c->name != v.name) continue;
    if (v.created) {
      // A name registered by another client while this one hashed is not this one's to take.
      if (!v.ok || accounts_.count(v.name) != 0) {
        // The name was never this client's, so it is cleared before the refusal; otherwise Drop
        // would log it as that user disconnecting.
        c->name.clear();
        RefuseLogin(*c, v.ok ? on::kBadLogin : on::kFail, v.ok ? "the name was just taken" : "hashing failed");
        continue;
      }
      accounts_[v.name] = v.hash;
      SaveAccounts();
      Log("registered %s from %s", v.name.c_str(), on::Ipv4Text(c->ipv4).c_str());
    } else if (!v.ok) {
      c->name.clear();
      RefuseLogin(*c, on::kBadLogin, "wrong password");
      continue;
    }
    FinishLogin(*c, true);
  }
}

// Completes both kinds of login. A password login also issues a fresh token, of which only the
// hash is stored; the client gets the token itself once, in Connected. A token login sends an
// empty token and does not extend the old one.
void Server::FinishLogin(Client& c, bool byPassword) {
  std::string token;
  if (byPassword) {
    token.resize(wire::kTokenSize);
    on::RandomBytes(token.data(), token.size());
    auto& list = tokens_[c.name];
    const int64_t now = UnixNow();
    list.erase(std::remove_if(list.begin(), list.end(), [now](const on::TokenRecord& t) { return t.expiry <= now; }),
               list.end());
    // Makes room for one more, oldest first: with 8 tokens it removes 8 - 8 + 1 = 1, and the new
    // one brings the list back to 8.
    if (list.size() >= kMaxTokensPerName) list.erase(list.begin(), list.begin() + (list.size() - kMaxTokensPerName + 1));
    list.push_back(on::TokenRecord{on::TokenHash(token), now + kTokenLifetime});
    SaveTokens();
  }
  // A second login under the same name takes over; the first connection ends.
  if (Client* old = FindByName(c.name); old != nullptr && old != &c) {
    Send(*old, wire::ServerError{"You logged in from somewhere else."});
    // Drop does not send what is queued, so the notice is written out first.
    Flush(*old);
    Drop(*old, "logged in elsewhere");
  }
  // Entered only after the old connection is dropped, because Drop erases the entry that carried
  // the old id.
  byName_[c.name] = c.id;
  c.state = Client::State::kLoggedIn;
  c.chatAllowance = options_.chatLinesPerSecond;
  c.chatRefill = Clock::now();
  Log("%s logged in from %s by %s", c.name.c_str(), on::Ipv4Text(c.ipv4).c_str(), byPassword ? "password" : "token");
  Send(c, wire::Connected{on::kOk, motd_, motdLines_, token});
  on::Wipe(&token);
  Send(c, wire::ServerTime{on::kOk, UnixNow()});
  // A first round trip right away gives the channel list its latency.
  c.pingSent = c.lastPing = Clock::now();
  Send(c, wire::Ping{++c.pingSeq});
}

// ---- Channels ----

on::UserInfo Server::UserOf(const Client& c, const Channel* ch) const {
  on::UserInfo u;
  u.name = c.name;
  u.flags = ch != nullptr && ch->owner == c.name ? on::kUserOwner : 0;
  return u;
}

on::ChannelInfo Server::Listed(const Channel& ch, const Client& asker) const {
  on::ChannelInfo info = ch.info;
  info.userCount = static_cast<int32_t>(ch.members.size());
  // The copy goes out to clients, so it carries only whether there is a password, never the
  // password itself.
  info.password.clear();
  info.hasPassword = !ch.info.password.empty();
  const auto owner = byName_.find(ch.owner);
  const auto ownerClient = owner == byName_.end() ? clients_.end() : clients_.find(owner->second);
  const int32_t ownerRtt = ownerClient == clients_.end() ? -1 : ownerClient->second->rtt;
  // Estimates the way between asker and owner through the server: 40 ms for the owner and 25 ms
  // for the asker give 65. It is -1 when either is unmeasured or the owner is offline.
  info.latency = ownerRtt < 0 || asker.rtt < 0 ? -1 : ownerRtt + asker.rtt;
  return info;
}

void Server::SendChannelList(Client& c, int32_t gameCode, bool includeFull) {
  wire::ChannelList list;
  list.result = on::kOk;
  for (const auto& [name, ch] : channels_) {
    if (ch.closed || ch.info.gameCode != gameCode) continue;
    if (!includeFull && static_cast<int32_t>(ch.members.size()) >= ch.info.maxUsers) continue;
    list.channels.push_back(Listed(ch, c));
  }
  Send(c, list);
}

void Server::SendUserList(Client& c, const Channel& ch) {
  wire::UserList list;
  list.result = on::kOk;
  list.channel = Listed(ch, c);
  for (const uint64_t id : ch.members) {
    if (const Client* m = Find(id)) list.users.push_back(UserOf(*m, &ch));
  }
  Send(c, list);
}

// Takes c out of its channel. gone: c left the server (members get UserGone, or UserLeft when
// it owned the channel, so they leave it too).
void Server::Leave(Client& c, bool gone) {
  Channel* ch = ChannelOf(c);
  if (ch == nullptr) {
    c.channel.clear();
    return;
  }
  const on::UserInfo user = UserOf(c, ch);
  const bool wasOwner = ch->owner == c.name;
  if (gone && !wasOwner) {
    SendTo(*ch, wire::UserGone{on::kOk, user}, c.id);
  } else {
    // A client that stays online is told of its own leaving too; one that is gone is left out.
    SendTo(*ch, wire::UserLeft{on::kOk, Listed(*ch, c), user}, gone ? c.id : 0);
  }
  ch->members.erase(std::remove(ch->members.begin(), ch->members.end(), c.id), ch->members.end());
  // The channel is not handed on. It takes no new members and is no longer listed, and it
  // disappears when the rest have left.
  if (wasOwner) ch->closed = true;
  // Copied because c.channel is cleared before the name is needed for the erase.
  const std::string name = c.channel;
  c.channel.clear();
  if (ch->members.empty()) channels_.erase(name);
}

// Gives each client a budget that refills over time and holds at most one second's worth. With 2
// lines per second two can be sent at once; half a second later the budget is back at 1.0 and
// allows one more. A limit of zero or less turns the check off. A call that returns true has
// already spent a line, so it comes last in the callers' conditions.
bool Server::ChatAllowed(Client& c) {
  if (options_.chatLinesPerSecond <= 0) return true;
  const Clock::time_point now = Clock::now();
  const double limit = options_.chatLinesPerSecond;
  c.chatAllowance = std::min(limit, c.chatAllowance + limit * std::chrono::duration<double>(now - c.chatRefill).count());
  c.chatRefill = now;
  if (c.chatAllowance < 1.0) return false;
  c.chatAllowance -= 1.0;
  return true;
}

void Server::OnLoggedInFrame(Client& c, wire::Message& message) {
  // Each request type has its branch; a type without one ends in the last else and is answered
  // with an error. ch and owner are worked out before the branch runs, so ch must not be used
  // after a Leave, which may erase that channel.
  std::visit(
      [this, &c](auto& m) {
        using T = std::decay_t<decltype(m)>;
        Channel* ch = ChannelOf(c);
        const bool owner = ch != nullptr && ch->owner == c.name && !ch->closed;
        if constexpr (std::is_same_v<T, wire::ListChannels>) {
          c.listGameCode = m.gameCode;
          SendChannelList(c, m.gameCode, m.includeFull != 0);
        } else if constexpr (std::is_same_v<T, wire::CreateChannel>) {
          on::ChannelInfo info = m.channel;
          const bool game = info.gameCode == on::kGameCodeKorvel;
          // Game channels hold 2 to 4 users, others 2 to 64.
          const int32_t most = game ? 4 : 64;
          on::HResult r = on::kOk;
          if (info.name.empty() || !PrintableText(info.name, false) || !PrintableText(info.password, false) ||
              info.maxUsers < 2 || info.maxUsers > most) {
            r = on::kInvalidArg;
          } else if (channels_.count(info.name) != 0) {
            r = on::kChannelExists;
          } else if (channels_.size() >= kMaxChannels) {
            r = on::kTooManyChannels;
          }
          if (r != on::kOk) {
            info.password.clear();
            return Send(c, wire::ChannelCreated{r, info});
          }
          // The old channel is left only after all checks passed, so a refused request keeps the
          // client where it was.
          Leave(c, false);
          info.type = 2;
          info.latency = -1;
          Channel& created = channels_[info.name];
          created.info = info;
          created.owner = c.name;
          created.members.push_back(c.id);
          c.channel = info.name;
          Log("%s made channel %s", c.name.c_str(), info.name.c_str());
          const on::ChannelInfo shown = Listed(created, c);
          Send(c, wire::ChannelCreated{on::kOk, shown});
          Send(c, wire::UserJoined{on::kOk, shown, UserOf(c, &created)});
          SendUserList(c, created);
        } else if constexpr (std::is_same_v<T, wire::JoinChannel>) {
          const auto it = channels_.find(m.name);
          on::ChannelInfo asked;
          asked.name = m.name;
          on::HResult r = on::kOk;
          // A channel whose owner has left looks like one that does not exist, though those inside
          // still use it.
          if (it == channels_.end() || it->second.closed) {
            r = on::kNoSuchChannel;
          } else if (it->second.banned.count(c.name) != 0) {
            r = on::kBanned;
          } else if (!on::SecretEqual(it->second.info.password, m.password)) {
            r = on::kBadChannelPassword;
          } else if (&it->second != ch && static_cast<int32_t>(it->second.members.size()) >= it->second.info.maxUsers) {
            r = on::kChannelFull;
          }
          if (r != on::kOk) {
            if (it != channels_.end()) asked = Listed(it->second, c);
            return Send(c, wire::UserJoined{r, asked, UserOf(c, nullptr)});
          }
          Channel& target = it->second;
          if (&target == ch) return SendUserList(c, target);
          // target stays valid when this erases the old channel, since erasing from a std::map
          // leaves its other elements in place.
          Leave(c, false);
          target.members.push_back(c.id);
          c.channel = target.info.name;
          SendTo(target, wire::UserJoined{on::kOk, Listed(target, c), UserOf(c, &target)});
          SendUserList(c, target);
        } else if constexpr (std::is_same_v<T, wire::LeaveChannel>) {
          if (ch == nullptr) return Send(c, wire::UserLeft{on::kNotInChannel, {}, UserOf(c, nullptr)});
          Leave(c, false);
        } else if constexpr (std::is_same_v<T, wire::Resync>) {
          // Uses the game code last set by ListChannels or SetGameCode and includes full channels.
          SendChannelList(c, c.listGameCode, true);
          if (ch != nullptr) SendUserList(c, *ch);
        } else if constexpr (std::is_same_v<T, wire::SendPublic>) {
          if (ch == nullptr || m.text.empty() || !PrintableText(m.text, true) || !ChatAllowed(c)) return;
          SendTo(*ch, wire::PublicMessage{UserOf(c, ch), m.text}, c.id);
        } else if constexpr (std::is_same_v<T, wire::SendPrivate>) {
          if (m.text.empty() || !PrintableText(m.text, true) || !ChatAllowed(c)) return;
          std::set<std::string> done;
          for (const std::string& name : m.to) {
            // A name listed twice gets the message once, and names that are not online are passed
            // over without an error. The whole list costs one line of the chat budget.
            if (!done.insert(name).second) continue;
            if (Client* to = FindByName(name)) Send(*to, wire::PrivateMessage{UserOf(c, ch), m.text});
          }
        } else if constexpr (std::is_same_v<T, wire::SetGameOptions>) {
          if (!owner || !PrintableText(m.text, true)) return Send(c, wire::GameOptionsAck{on::kNotOwner, {}});
          ch->options = m.text;
          SendTo(*ch, wire::GameOptions{on::kOk, m.text}, c.id);
          Send(c, wire::GameOptionsAck{on::kOk, m.text});
        } else if constexpr (std::is_same_v<T, wire::StartGame>) {
          if (!owner) return Send(c, wire::GameStart{on::kNotOwner, {}});
          // The owner first, then every listed member once, in the list's order.
          std::vector<Client*> players{&c};
          for (const std::string& name : m.users) {
            Client* p = FindByName(name);
            // Skips names that are offline, in another channel or already taken, the owner's own
            // name included.
            if (p == nullptr || p->channel != ch->info.name || std::find(players.begin(), players.end(), p) != players.end()) {
              continue;
            }
            players.push_back(p);
          }
          wire::GameStart start;
          start.result = on::kOk;
          for (Client* p : players) {
            on::UserInfo u = UserOf(*p, ch);
            u.address = p->ipv4;
            // Every player's address is as the server sees it, but a port is known only for the
            // owner, who sent it with the request.
            u.port = p == &c ? m.port : 0;
            start.users.push_back(u);
          }
          Log("%s started a game in %s with %zu players", c.name.c_str(), ch->info.name.c_str(), players.size());
          for (Client* p : players) Send(*p, start);
        } else if constexpr (std::is_same_v<T, wire::Kick>) {
          Client* target = FindByName(m.name);
          on::UserInfo asked;
          asked.name = m.name;
          if (!owner || target == nullptr || target == &c || target->channel != c.channel) {
            return Send(c, wire::Kicked{owner ? on::kNoSuchUser : on::kNotOwner, ch != nullptr ? Listed(*ch, c) : on::ChannelInfo{}, asked, UserOf(c, ch)});
          }
          // Sent before the removal, so that the kicked user hears of it along with the others.
          SendTo(*ch, wire::Kicked{on::kOk, Listed(*ch, c), UserOf(*target, ch), UserOf(c, ch)});
          ch->members.erase(std::remove(ch->members.begin(), ch->members.end(), target->id), ch->members.end());
          target->channel.clear();
          Log("%s kicked %s from %s", c.name.c_str(), target->name.c_str(), ch->info.name.c_str());
        } else if constexpr (std::is_same_v<T, wire::UserJoinedAck>) {
          Client* user = FindByName(m.name);
          if (ch != nullptr && user != nullptr && user->channel == c.channel) {
            const on::UserInfo u = UserOf(*user, ch);
            Send(c, wire::UserFlags{u, u.flags});
          }
        } else if constexpr (std::is_same_v<T, wire::Page>) {
          if (!PrintableText(m.text, true) || !ChatAllowed(c)) return;
          Client* to = FindByName(m.name);
          if (to == nullptr) return Send(c, wire::ServerError{m.name + " is not online."});
          Send(*to, wire::PageMessage{UserOf(c, nullptr), m.text});
        } else if constexpr (std::is_same_v<T, wire::SetGameCode>) {
          c.listGameCode = m.gameCode;
        } else if constexpr (std::is_same_v<T, wire::Ban>) {
          if (!owner) return Send(c, wire::ServerError{"Only the channel's owner bans."});
          if (m.name == c.name) return;
          // The ban list is consulted when someone joins, so a ban does not remove a member who is
          // already inside; that takes a Kick.
          if (m.banned != 0) {
            ch->banned.insert(m.name);
          } else {
            ch->banned.erase(m.name);
          }
        } else {
          Send(c, wire::ServerError{"unexpected request"});
        }
      },
      message);
}

// ---- Updates ----

std::vector<Offer> Server::Offers(uint32_t product) const {
  std::vector<Offer> offers;
  if (options_.updatesDir.empty()) return offers;
  std::error_code ec;
  // The folder is read anew for every request, so updates can be added or taken away while the
  // server runs. With ec passed, a folder that cannot be opened gives no entries instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(options_.updatesDir, ec)) {
    const std::string path = entry.path().string();
    if (entry.path().extension() != ".manifest") continue;
    std::string text, why;
    Offer o;
    if (!on::ReadTextFile(path, &text) || !on::ManifestParse(text, &o.manifest, &why)) {
      Log("update manifest %s skipped: %s", path.c_str(), why.c_str());
      continue;
    }
    if (o.manifest.product != product) continue;
    o.path = options_.updatesDir + "/" + o.manifest.fileName;
    // An update is offered only when its file has exactly the announced size, as GetUpdate
    // promises the client that many bytes.
    if (static_cast<int64_t>(std::filesystem::file_size(o.path, ec)) != o.manifest.size || ec) {
      Log("update %s skipped: its file is missing or of another size", o.manifest.fileName.c_str());
      continue;
    }
    o.text = std::move(text);
    offers.push_back(std::move(o));
    if (offers.size() >= wire::kMaxUpdates) break;
  }
  std::sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) { return a.manifest.version < b.manifest.version; });
  return offers;
}

// Tops up the client's queue from the file and returns at the window's limit. The loop calls it
// again after flushing or when the socket becomes writable, so a large update does not sit in
// memory whole.
void Server::PumpDownload(Client& c) {
  while (c.fd >= 0 && c.downloadLeft > 0 && c.session.output().size() < kDownloadWindow) {
    std::string chunk(std::min<size_t>(wire::kMaxChunk, c.downloadLeft), '\0');
    c.download.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    if (c.download.gcount() != static_cast<std::streamsize>(chunk.size())) {
      // Both the count and the file are reset, so the client gets the error alone and no UpdateEnd
      // after it.
      c.downloadLeft = 0;
      c.download.close();
      return Send(c, wire::UpdateError{"the update cannot be read"});
    }
    c.downloadLeft -= static_cast<uint32_t>(chunk.size());
    Send(c, wire::UpdateChunk{std::move(chunk)});
  }
  // A count of zero is also the state without a download; the open file tells that one has just
  // finished. An update of size zero comes straight here.
  if (c.fd >= 0 && c.downloadLeft == 0 && c.download.is_open()) {
    c.download.close();
    Send(c, wire::UpdateEnd{});
  }
}

// ---- Loop ----

void Server::Timers() {
  const Clock::time_point now = Clock::now();
  if (now - lastTimers_ < std::chrono::milliseconds(500)) return;
  lastTimers_ = now;
  // Drop only marks clients and erases none, so it can be called while walking the table.
  for (auto& [id, c] : clients_) {
    if (c->fd < 0) continue;
    if (!c->session.open() && now - c->connected > kHandshakeTime) {
      Drop(*c, "no handshake in time");
    } else if (now - c->lastHeard > kIdleTime) {
      Drop(*c, "idle");
    } else if (c->session.open() && now - c->lastPing > kPingEvery) {
      c->lastPing = c->pingSent = now;
      Send(*c, wire::Ping{++c->pingSeq});
    }
  }
}

int Server::run(const volatile std::sig_atomic_t* stop) {
  if (!on::CryptoInit() || !poller_.ok()) {
    Log("cannot start the crypto library or the poller");
    return 1;
  }
  if (!LoadState()) return 1;
  std::string error;
  listenFd_ = on::TcpListen(options_.listen, &error);
  if (listenFd_ < 0) {
    Log("%s", error.c_str());
    return 1;
  }
  const uint16_t port = on::SocketLocalPort(listenFd_);
  if (!options_.portFile.empty() && !on::WritePrivateFile(options_.portFile, std::to_string(port) + "\n")) {
    Log("cannot write the port file %s", options_.portFile.c_str());
    on::SocketClose(listenFd_);
    return 1;
  }
  // Client ids count up from 1, so none will reach this tag in practice.
  constexpr uint64_t kListenTag = ~0ull - 1;
  poller_.add(listenFd_, kListenTag, false);
  hashing_ = std::make_unique<HashPool>(options_.hashThreads, options_.hashLimits, &poller_);
  Log("listening on %s (port %u), state in %s, %zu accounts", options_.listen.c_str(), port, stateDir_.c_str(),
      accounts_.size());

  std::vector<on::Poller::Event> events;
  while (*stop == 0) {
    // The timeout brings the loop round without any traffic, so that the stop flag is seen and the
    // timers run.
    if (poller_.wait(&events, 200) < 0) break;
    for (const on::Poller::Event& e : events) {
      if (e.tag == kListenTag) {
        Accept();
        continue;
      }
      if (e.tag == on::Poller::kWakeTag) continue;
      Client* c = Find(e.tag);
      if (c == nullptr) continue;
      if (e.readable || e.hangup) OnReadable(*c);
      // OnReadable may have dropped the client. Its record is still there, so looking at fd is
      // enough.
      if (c->fd >= 0 && e.writable) {
        dirty_.push_back(c->id);
        if (c->downloadLeft > 0) PumpDownload(*c);
      }
    }
    OnVerdicts();
    Timers();
    std::sort(dirty_.begin(), dirty_.end());
    dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
    std::vector<uint64_t> dirty;
    // Flushing can queue more output, for instance when a drop tells the other channel members.
    // Those ids go into the emptied dirty_ for the next round and do not disturb this walk.
    dirty.swap(dirty_);
    for (const uint64_t id : dirty) {
      if (Client* c = Find(id)) {
        Flush(*c);
        if (c->fd >= 0 && c->downloadLeft > 0) {
          // The flush may have made room in the window, so the download is topped up and written
          // again in the same round.
          PumpDownload(*c);
          Flush(*c);
        }
      }
    }
    RemoveClosed();
  }
  Log("stopping with %zu clients", clients_.size());
  // Joins the workers while the poller they wake still exists; a hash under way is finished first.
  hashing_.reset();
  for (auto& [id, c] : clients_) {
    if (c->fd >= 0) {
      poller_.remove(c->fd);
      on::SocketClose(c->fd);
      c->fd = -1;
    }
  }
  clients_.clear();
  on::SocketClose(listenFd_);
  on::Wipe(key_.sec.data(), key_.sec.size());
  return 0;
}

}  // namespace

std::string StateDir(const ServerOptions& options) {
  // An explicit folder wins, then XDG_DATA_HOME unless it is empty, then .local/share under HOME.
  // Without HOME the path starts at the current folder.
  if (!options.stateDir.empty()) return options.stateDir;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && *xdg != '\0') return std::string(xdg) + "/korvel-lobby";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : ".") + "/.local/share/korvel-lobby";
}

int RunServer(const ServerOptions& options, const volatile std::sig_atomic_t* stop) {
  Server server(options);
  return server.run(stop);
}

// Adds an account straight to the accounts file, for use without a running server loop. Returns 0
// on success and 1 on failure, with the reason on stderr.
int AddUser(const ServerOptions& options, const std::string& name, const std::string& password) {
  if (!on::CryptoInit()) return 1;
  if (!on::ValidNickname(name)) {
    std::fprintf(stderr, "korvel-lobby: a nickname is 1-9 letters, digits, '-' or '_'\n");
    return 1;
  }
  if (!on::ValidPassword(password)) {
    std::fprintf(stderr, "korvel-lobby: a password is 1-32 characters without control characters\n");
    return 1;
  }
  const std::string dir = StateDir(options);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
  std::map<std::string, std::string> accounts;
  std::string text;
  on::ParseReport report;
  // Stops on a file that does not parse, since the write below replaces the whole file and would
  // lose its other accounts.
  if (on::ReadTextFile(dir + "/accounts.txt", &text) && !on::ParseAccounts(text, &accounts, &report)) {
    std::fprintf(stderr, "korvel-lobby: %s/accounts.txt line %d: %s\n", dir.c_str(), report.badLine, report.why.c_str());
    return 1;
  }
  const std::string hash = on::PasswordHash(password, options.hashLimits);
  if (hash.empty()) {
    std::fprintf(stderr, "korvel-lobby: hashing the password failed\n");
    return 1;
  }
  // An existing name gets the new hash, so this also changes a password.
  accounts[name] = hash;
  if (!on::WritePrivateFile(dir + "/accounts.txt", on::FormatAccounts(accounts))) {
    std::fprintf(stderr, "korvel-lobby: cannot write %s/accounts.txt\n", dir.c_str());
    return 1;
  }
  std::fprintf(stderr, "korvel-lobby: account %s saved\n", name.c_str());
  return 0;
}

}  // namespace lobby
