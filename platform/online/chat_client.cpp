// The real chat client: one LobbyLink to korvel-lobby, moved forward by pump().
//
// Methods that talk to the server queue a command; pump() runs the commands queued before it,
// moves bytes, turns frames into events and delivers the events, so a method called from an
// event runs at the next pump. The connection's time-outs run on the steady clock.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "platform/online/lobby_crypto.h"
#include "platform/online/lobby_link.h"
#include "platform/online/lobby_sinks.h"
#include "platform/online/lobby_state.h"
#include "platform/online/online.h"
#include "platform/online/patch_manifest.h"
#include "platform/userdirs/userdirs.h"

namespace plat::online {

namespace {

using Clock = std::chrono::steady_clock;
using wire::Message;

// Limit on the TCP connect and key handshake together, counted from StartConnection. The caller's
// own deadline runs beside it, so whichever is shorter ends the attempt: a 30-second request fails
// after 10 seconds if the link never opens, a 5-second one after 5.
constexpr auto kHandshakeTime = std::chrono::seconds(10);
// Kept at several times kPingEvery, so a link is given up after at least two unanswered pings and
// not after one late reply.
constexpr auto kIdleTime = std::chrono::seconds(90);
constexpr auto kPingEvery = std::chrono::seconds(30);
// How long a log-off waits for the server to close its side before the client closes the link
// itself.
constexpr auto kLogOffTime = std::chrono::seconds(2);
// What getStoredLogin shows for a stored token: a password field's worth of nothing real.
constexpr const char* kStoredPlaceholder = "********";

// Public methods check their arguments, push a closure on commands_ and return; the closure looks
// at phase_ again when pump() runs it, because the phase may have changed in between. The phase
// goes kIdle, kConnecting (StartConnection), kOpen (pump, once the link is open), kLoggingIn
// (Login), kLoggedIn (Handle, on a good reply). LogOffNow can turn it to kClosing, and
// EndConnection is the one way back to kIdle. Nothing calls a sink directly: Emit collects events
// and pump() delivers them last, when the state behind them is settled.
class ChatClient final : public IChatClient {
 public:
  explicit ChatClient(ChatClientConfig config) : config_(std::move(config)) {}
  ~ChatClient() override { WipeSecrets(); }

  uint32_t advise(IChatEvents* sink) override { return sinks_.advise(sink); }
  bool unadvise(uint32_t cookie) override { return sinks_.unadvise(cookie); }

  HResult pump() override;

  HResult requestServerList(uint32_t product, uint32_t version, const std::string&, const std::string&,
                            int32_t timeoutSeconds) override {
    // phase_ stays kIdle until the next pump, so listPending_ is what refuses a second request
    // made before that pump.
    if (phase_ != Phase::kIdle || listPending_) return kBusy;
    listPending_ = true;
    commands_.push_back([this, product, version, timeoutSeconds] { StartConnection(product, version, timeoutSeconds); });
    return kOk;
  }

  // Accepts the call while the link is still opening, but the login itself needs kOpen when its
  // command runs; otherwise the answer is an onConnected event with kNotConnected. A return of kOk
  // therefore means queued, and the outcome comes as an event.
  HResult connect(const ServerInfo& server, int32_t timeoutSeconds, int32_t passwordTyped) override {
    if (phase_ != Phase::kOpen && phase_ != Phase::kConnecting) return kNotConnected;
    if (!ValidNickname(server.nickname)) return kBadNickname;
    if (passwordTyped != 0 && !ValidPassword(server.password)) return kInvalidArg;
    // With passwordTyped at 0 the password field is ignored, since it may hold just the
    // placeholder from getStoredLogin. The empty secret tells Login to look for the stored token.
    std::string secret = passwordTyped != 0 ? server.password : std::string();
    // The closure is mutable so that Login gets a pointer to the closure's own copy of the secret
    // and can wipe that copy in place.
    commands_.push_back([this, nickname = server.nickname, secret = std::move(secret), timeoutSeconds,
                         passwordTyped]() mutable {
      Login(nickname, &secret, passwordTyped != 0, timeoutSeconds);
    });
    return kOk;
  }

  HResult requestChannels(int32_t gameCode, int32_t includeFull) override {
    return Queue(wire::ListChannels{gameCode, static_cast<uint8_t>(includeFull != 0)});
  }
  HResult createChannel(const ChannelInfo& channel) override {
    // Sizes are checked before queueing so that the caller learns of a bad argument from the
    // return value, while the call is still at hand. joinChannel applies the same limits.
    if (channel.name.empty() || channel.name.size() > wire::kMaxChannelName ||
        channel.password.size() > wire::kMaxChannelPassword) {
      return kInvalidArg;
    }
    return Queue(wire::CreateChannel{channel});
  }
  HResult joinChannel(const ChannelInfo& channel) override {
    if (channel.name.empty() || channel.name.size() > wire::kMaxChannelName ||
        channel.password.size() > wire::kMaxChannelPassword) {
      return kInvalidArg;
    }
    return Queue(wire::JoinChannel{channel.name, channel.password});
  }
  HResult leaveChannel() override { return Queue(wire::LeaveChannel{}); }
  HResult resync() override { return Queue(wire::Resync{}); }
  HResult sendPublic(const std::string& text) override {
    if (text.empty() || text.size() > wire::kMaxChatText) return kInvalidArg;
    return Queue(wire::SendPublic{text});
  }
  HResult sendPrivate(const std::vector<UserInfo>& to, const std::string& text) override {
    if (to.empty() || to.size() > wire::kMaxUserList || text.empty() || text.size() > wire::kMaxChatText) {
      return kInvalidArg;
    }
    wire::SendPrivate m;
    // The names are all that goes on the wire; flags and other fields of UserInfo stay here.
    for (const UserInfo& u : to) m.to.push_back(u.name);
    m.text = text;
    return Queue(std::move(m));
  }
  // Accepted in every phase, because LogOffNow answers each of them, with a status event or by
  // leaving a close already under way alone.
  HResult logOff() override {
    commands_.push_back([this] { LogOffNow(); });
    return kOk;
  }
  HResult setGameOptions(const std::string& text) override {
    if (text.size() > wire::kMaxOptionsText) return kInvalidArg;
    return Queue(wire::SetGameOptions{text});
  }
  HResult startGame(const std::vector<UserInfo>& users, uint16_t sessionPort) override {
    if (users.empty() || users.size() > wire::kMaxUserList) return kInvalidArg;
    wire::StartGame m;
    for (const UserInfo& u : users) m.users.push_back(u.name);
    m.port = sessionPort;
    return Queue(std::move(m));
  }
  HResult kick(const UserInfo& user) override { return Queue(wire::Kick{user.name}); }
  HResult userJoinedAck(const UserInfo& user) override { return Queue(wire::UserJoinedAck{user.name}); }
  HResult page(const std::string& nickname, const std::string& text) override {
    // An empty text passes here, unlike in sendPublic and sendPrivate.
    if (!ValidNickname(nickname) || text.size() > wire::kMaxChatText) return kInvalidArg;
    return Queue(wire::Page{nickname, text});
  }
  HResult setGameCode(int32_t gameCode) override { return Queue(wire::SetGameCode{gameCode}); }
  HResult ban(const std::string& nickname, int32_t banned) override {
    if (!ValidNickname(nickname)) return kInvalidArg;
    return Queue(wire::Ban{nickname, static_cast<uint8_t>(banned != 0)});
  }

  HResult getStoredLogin(int32_t index, std::string* nickname, std::string* password) override;
  HResult storeLogin(int32_t index, const std::string& nickname, const std::string& password,
                     int32_t passwordTyped) override;
  HResult getMotdKind(int32_t* value) override {
    if (value == nullptr) return kInvalidArg;
    *value = motdLines_;
    return kOk;
  }

 private:
  // The life of one connection. The names are scoped, so a bare kConnecting in this file is the
  // status code sent to sinks, and Phase::kConnecting is the state.
  enum class Phase { kIdle, kConnecting, kOpen, kLoggingIn, kLoggedIn, kClosing };
  // The request that deadline_ belongs to. There is one slot, so a login sent before the server
  // list has come takes over both the slot and the deadline.
  enum class Waiting { kNothing, kServerList, kLogin };

  // Common path of the commands that need a login. The first check refuses calls when no login is
  // done or under way. The second runs at the pump: a command whose turn comes while the phase is
  // not kLoggedIn is dropped without an event, so kOk promises a place in the queue and no more.
  HResult Queue(Message message) {
    if (phase_ != Phase::kLoggedIn && phase_ != Phase::kLoggingIn) return kNotConnected;
    commands_.push_back([this, m = std::move(message)] {
      if (phase_ == Phase::kLoggedIn) link_.send(m);
    });
    return kOk;
  }

  void Emit(std::function<void(IChatEvents*)> event) { events_.push_back(std::move(event)); }
  void Diagnostic(const std::string& text) {
    if (config_.diagnostic) {
      config_.diagnostic(text);
    } else {
      std::fprintf(stderr, "lobby: %s\n", text.c_str());
    }
  }

  void StartConnection(uint32_t product, uint32_t version, int32_t timeoutSeconds);
  void Login(const std::string& nickname, std::string* secret, bool byPassword, int32_t timeoutSeconds);
  void LogOffNow();
  void EndConnection(int32_t status, HResult failure);
  void Handle(Message& message);
  void Timers();
  // Sets kUserLocal on the user whose name equals the login nickname exactly, so that sinks can
  // tell their own messages and joins from those of others.
  UserInfo Local(UserInfo u) const {
    if (u.name == nickname_) u.flags |= kUserLocal;
    return u;
  }
  std::vector<UpdateInfo> VerifiedOffers(std::vector<UpdateInfo> offers);

  // Stored logins.
  bool LoadLogins(std::map<int, StoredLogin>* logins);
  void SaveLogins(const std::map<int, StoredLogin>& logins);
  bool WrappingKey(Key32* key, bool create);
  void StoreTokenFor(const std::string& nickname, const std::string& token);
  void WipeSecrets() {
    Wipe(&tokenInUse_);
    for (auto& [index, pending] : typed_) Wipe(&pending);
  }

  ChatClientConfig config_;
  SinkList<IChatEvents> sinks_;
  LobbyLink link_;
  Phase phase_ = Phase::kIdle;
  Waiting waiting_ = Waiting::kNothing;
  bool listPending_ = false;
  uint32_t product_ = 0, version_ = 0;
  // started_ bounds the handshake, deadline_ the pending request, closeBy_ the log-off. lastHeard_
  // moves with each message handled and lastPing_ with each ping sent, so the idle check and the
  // ping schedule don't disturb each other.
  Clock::time_point started_{}, deadline_{}, lastHeard_{}, lastPing_{}, closeBy_{};
  uint32_t pingSeq_ = 0;
  std::string nickname_;
  std::string tokenInUse_;
  int32_t motdLines_ = 0;
  std::map<int, std::string> typed_;  // index -> nickname whose typed password waits for a good login
  // Filled by the public methods and emptied by pump() in order of the calls.
  std::deque<std::function<void()>> commands_;
  // Filled by Emit during a pump and delivered at its end, in the order emitted.
  std::vector<std::function<void(IChatEvents*)>> events_;
};

void ChatClient::StartConnection(uint32_t product, uint32_t version, int32_t timeoutSeconds) {
  // Cleared before the phase check, so an early return cannot leave requestServerList answering
  // kBusy for good.
  listPending_ = false;
  if (phase_ != Phase::kIdle) return;
  // Kept for later steps: pump() sends both in ListServers once the link is open, and
  // VerifiedOffers compares update manifests with them.
  product_ = product;
  version_ = version;
  Emit([](IChatEvents* s) { s->onStatus(kConnecting); });
  const ConnectStart rc = link_.start(config_.server, PinCheck(ClientPinsPath(), config_.server));
  // The phase is still kIdle here, so EndConnection would do nothing; the failed list, the cause
  // and kDisconnected are emitted by hand in the same order it uses.
  if (rc != ConnectStart::kStarted) {
    Diagnostic(link_.error());
    Emit([](IChatEvents* s) { s->onServerList(kFail, {}); });
    Emit([rc](IChatEvents* s) { s->onStatus(rc == ConnectStart::kLookupFailed ? kLookupFailed : kError); });
    Emit([](IChatEvents* s) { s->onStatus(kDisconnected); });
    return;
  }
  phase_ = Phase::kConnecting;
  waiting_ = Waiting::kServerList;
  // All three clocks start together, so the time spent in the handshake already counts towards the
  // idle limit and the first ping.
  started_ = lastHeard_ = lastPing_ = Clock::now();
  // At least one second: a timeout of 0 or -5 becomes 1. The deadline covers connect, handshake
  // and list together, so a 20-second request whose handshake took 8 has 12 left for the list.
  deadline_ = started_ + std::chrono::seconds(std::max(1, timeoutSeconds));
}

// Takes ownership of what is in secret and leaves it empty on each path. On entry it holds the
// typed password, or nothing when a stored token is to be used.
void ChatClient::Login(const std::string& nickname, std::string* secret, bool byPassword, int32_t timeoutSeconds) {
  // Checked at run time because the phase may have moved since connect() accepted the call. With
  // two connect() calls before one pump, the first sets kLoggingIn and the second gets
  // kNotConnected here.
  if (phase_ != Phase::kOpen) {
    Wipe(secret);
    Emit([](IChatEvents* s) { s->onConnected(kNotConnected, {}); });
    return;
  }
  if (!byPassword) {
    // The stored token of that nickname for this server.
    std::map<int, StoredLogin> logins;
    Key32 key{};
    LoadLogins(&logins);
    for (const auto& [index, login] : logins) {
      // The tests run from cheap to costly: the key file is read just for an entry that matches
      // both nickname and server and has a sealed token. The server must match because a token
      // belongs to the server that gave it out. The size test comes last, since a box can open and
      // still not hold a token.
      if (login.nickname == nickname && login.server == config_.server && !login.sealed.empty() &&
          WrappingKey(&key, false) && BoxOpen(key, login.sealed, secret) && secret->size() == wire::kTokenSize) {
        break;
      }
      // An entry may have opened to something of the wrong size; wiping it keeps the rule that a
      // non-empty secret after the loop is a usable token.
      Wipe(secret);
    }
    Wipe(key.data(), key.size());
    // No usable token was found. The link stays in kOpen, so the user can type the password and
    // call connect() again on the same connection.
    if (secret->empty()) {
      Emit([](IChatEvents* s) { s->onConnected(kBadLogin, {}); });
      return;
    }
  }
  // Set before the reply arrives, because StoreTokenFor and Local both compare against it from
  // then on.
  nickname_ = nickname;
  link_.send(wire::Login{nickname, static_cast<uint8_t>(byPassword ? 1 : 0), *secret});
  Wipe(secret);
  phase_ = Phase::kLoggingIn;
  waiting_ = Waiting::kLogin;
  // A fresh deadline, counted from the sending of the login and not from the start of the
  // connection.
  deadline_ = Clock::now() + std::chrono::seconds(std::max(1, timeoutSeconds));
}

void ChatClient::LogOffNow() {
  if (phase_ == Phase::kIdle) {
    // There is no link to end, but a caller waiting for kDisconnected still gets it.
    Emit([](IChatEvents* s) { s->onStatus(kDisconnected); });
    return;
  }
  if (phase_ == Phase::kClosing) return;
  Emit([](IChatEvents* s) { s->onStatus(kDisconnecting); });
  // Over an open link the server is told first, and the phase waits in kClosing until the server
  // closes or closeBy_ passes. A link still in its handshake cannot carry the message, so it ends
  // at once.
  if (link_.open()) {
    link_.send(wire::LogOff{});
    phase_ = Phase::kClosing;
    closeBy_ = Clock::now() + kLogOffTime;
  } else {
    EndConnection(kDisconnected, kOk);
  }
}

// Ends the connection: a failed pending request first, then the status, then kDisconnected.
void ChatClient::EndConnection(int32_t status, HResult failure) {
  // Makes a second call harmless: one connection gives one kDisconnected through here.
  if (phase_ == Phase::kIdle) return;
  link_.close();
  if (waiting_ == Waiting::kServerList) Emit([failure](IChatEvents* s) { s->onServerList(failure, {}); });
  if (waiting_ == Waiting::kLogin) Emit([failure](IChatEvents* s) { s->onConnected(failure, {}); });
  waiting_ = Waiting::kNothing;
  phase_ = Phase::kIdle;
  Wipe(&tokenInUse_);
  // kDisconnected as the status means a plain end, and skipping it here keeps it from being sent
  // twice. A time-out gives two events: kTimeout, then kDisconnected.
  if (status != kDisconnected) Emit([status](IChatEvents* s) { s->onStatus(status); });
  Emit([](IChatEvents* s) { s->onStatus(kDisconnected); });
}

// Filters the server's offers down to those whose manifest verifies under the configured key,
// agrees with the offer and is newer than the running version. Dropped offers are reported through
// Diagnostic and the rest of the list goes on.
std::vector<UpdateInfo> ChatClient::VerifiedOffers(std::vector<UpdateInfo> offers) {
  std::array<uint8_t, 32> key{};
  const bool haveKey = FromHex(config_.patchKeyHex, key.data(), key.size());
  std::vector<UpdateInfo> kept;
  for (UpdateInfo& u : offers) {
    PatchManifest m;
    std::string why;
    if (!haveKey) {
      why = "no update key is set";
    } else if (ManifestVerify(u.manifest, key, &m, &why)) {
      // The signature covers the manifest and not the offer around it, so the offer's own name,
      // directory and size must equal the signed ones before they are used.
      if (m.fileName != u.fileName || m.directory != u.directory || m.size != u.size) {
        why = "the offer does not match its manifest";
      } else if (m.product != product_ || m.version <= version_) {
        why = "the update is not for this version";
      }
    }
    if (!why.empty()) {
      // The name comes from the server, so its share of the log line is cut to 64 characters.
      Diagnostic("update " + u.fileName.substr(0, 64) + " dropped: " + why);
      continue;
    }
    // These three are replaced whatever the offer said: the source is the server of this
    // connection, and version and title come from the signed manifest.
    u.source = config_.server;
    u.version = VersionText(m.version);
    u.title = m.title;
    kept.push_back(std::move(u));
  }
  return kept;
}

// Turns one decoded message into state changes and queued events. The lambdas capture copies,
// because pump() reuses the same Message for the next frame and delivers the events after its read
// loop has ended.
void ChatClient::Handle(Message& message) {
  // Any message proves the server is alive, whatever its type. This is also why the Pong branch
  // below has nothing left to do.
  lastHeard_ = Clock::now();
  std::visit(
      [this](auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, wire::Ping>) {
          link_.send(wire::Pong{m.seq});
        } else if constexpr (std::is_same_v<T, wire::Pong>) {
        } else if constexpr (std::is_same_v<T, wire::ServerList>) {
          // A list that comes after a login was sent must leave waiting_ alone, or the login would
          // lose its deadline.
          if (waiting_ == Waiting::kServerList) waiting_ = Waiting::kNothing;
          // The address the client really connected to replaces what the server wrote.
          for (ServerInfo& s : m.servers) s.address = config_.server;
          Emit([r = m.result, list = m.servers](IChatEvents* s) { s->onServerList(r, list); });
        } else if constexpr (std::is_same_v<T, wire::Updates>) {
          // The offers are checked while the capture is built, so the event carries the filtered
          // list and any diagnostic comes out before delivery.
          Emit([r = m.result, list = VerifiedOffers(std::move(m.updates))](IChatEvents* s) { s->onUpdates(r, list); });
        } else if constexpr (std::is_same_v<T, wire::ServerError>) {
          Emit([t = m.text](IChatEvents* s) { s->onServerError(t); });
        } else if constexpr (std::is_same_v<T, wire::Connected>) {
          // A login reply is taken just while one is awaited; a stray or repeated one changes
          // nothing. The return leaves this visitor, not the pump.
          if (phase_ != Phase::kLoggingIn) return;
          waiting_ = Waiting::kNothing;
          // Negative results are failures. waiting_ is already cleared, so EndConnection adds no
          // second onConnected: the sink sees the server's result, then kDisconnected, and must
          // request the server list again before the next login.
          if (m.result < 0) {
            Wipe(&m.token);
            Emit([r = m.result](IChatEvents* s) { s->onConnected(r, {}); });
            EndConnection(kDisconnected, kOk);
            return;
          }
          phase_ = Phase::kLoggedIn;
          motdLines_ = m.motdLines;
          // A reply without a token of the right size still logs in; it just leaves the stored
          // logins as they are.
          if (m.token.size() == wire::kTokenSize) StoreTokenFor(nickname_, m.token);
          Wipe(&m.token);
          Emit([t = m.text](IChatEvents* s) { s->onConnected(kOk, t); });
          Emit([](IChatEvents* s) { s->onStatus(kConnected); });
        } else if constexpr (std::is_same_v<T, wire::ChannelList>) {
          Emit([r = m.result, list = m.channels](IChatEvents* s) { s->onChannelList(r, list); });
        } else if constexpr (std::is_same_v<T, wire::ChannelCreated>) {
          Emit([r = m.result, c = m.channel](IChatEvents* s) { s->onChannelCreated(r, c); });
        } else if constexpr (std::is_same_v<T, wire::UserJoined>) {
          Emit([r = m.result, c = m.channel, u = Local(m.user)](IChatEvents* s) { s->onUserJoined(r, c, u); });
        } else if constexpr (std::is_same_v<T, wire::UserLeft>) {
          Emit([r = m.result, c = m.channel, u = Local(m.user)](IChatEvents* s) { s->onUserLeft(r, c, u); });
        } else if constexpr (std::is_same_v<T, wire::PublicMessage>) {
          Emit([u = Local(m.from), t = m.text](IChatEvents* s) { s->onPublicMessage(u, t); });
        } else if constexpr (std::is_same_v<T, wire::PrivateMessage>) {
          Emit([u = Local(m.from), t = m.text](IChatEvents* s) { s->onPrivateMessage(u, t); });
        } else if constexpr (std::is_same_v<T, wire::UserList>) {
          for (UserInfo& u : m.users) u = Local(u);
          Emit([r = m.result, c = m.channel, list = m.users](IChatEvents* s) { s->onUserList(r, c, list); });
        } else if constexpr (std::is_same_v<T, wire::PageMessage>) {
          Emit([u = Local(m.from), t = m.text](IChatEvents* s) { s->onPage(u, t); });
        } else if constexpr (std::is_same_v<T, wire::UserGone>) {
          Emit([r = m.result, u = Local(m.user)](IChatEvents* s) { s->onUserGone(r, u); });
        } else if constexpr (std::is_same_v<T, wire::GameOptions>) {
          Emit([r = m.result, t = m.text](IChatEvents* s) { s->onGameOptions(r, t); });
        } else if constexpr (std::is_same_v<T, wire::GameOptionsAck>) {
          Emit([r = m.result, t = m.text](IChatEvents* s) { s->onGameOptionsAck(r, t); });
        } else if constexpr (std::is_same_v<T, wire::GameStart>) {
          for (UserInfo& u : m.users) u = Local(u);
          Emit([r = m.result, list = m.users](IChatEvents* s) { s->onGameStart(r, list); });
        } else if constexpr (std::is_same_v<T, wire::Kicked>) {
          Emit([r = m.result, c = m.channel, u = Local(m.user), b = Local(m.by)](IChatEvents* s) {
            s->onKicked(r, c, u, b);
          });
        } else if constexpr (std::is_same_v<T, wire::ServerTime>) {
          Emit([r = m.result, t = m.time](IChatEvents* s) { s->onServerTime(r, t); });
        } else if constexpr (std::is_same_v<T, wire::UserFlags>) {
          Emit([u = Local(m.user), f = m.flags](IChatEvents* s) { s->onUserFlags(u, f); });
        } else {
          // Update frames belong to the downloader's own connection.
        }
      },
      message);
}

// Checks the limits in order of phase; each expiry returns at once, because EndConnection has
// reset the state the later checks read. pump() calls this after handling the frames that came in,
// so a reply that arrived in time for this pump beats its deadline.
void ChatClient::Timers() {
  const Clock::time_point now = Clock::now();
  if (phase_ == Phase::kConnecting && now - started_ > kHandshakeTime) return EndConnection(kTimeout, kTimedOut);
  if (waiting_ != Waiting::kNothing && now > deadline_) return EndConnection(kTimeout, kTimedOut);
  if (phase_ == Phase::kClosing && now > closeBy_) return EndConnection(kDisconnected, kOk);
  // Before the link is open there is nobody to ping, and the handshake limit above already covers
  // that phase.
  if (phase_ == Phase::kIdle || phase_ == Phase::kConnecting) return;
  if (now - lastHeard_ > kIdleTime) return EndConnection(kTimeout, kTimedOut);
  // Pings go out on schedule even when other traffic flows. On a silent link they leave just after
  // 30 and 60 seconds, and any reply to them resets the 90-second limit.
  if (now - lastPing_ > kPingEvery) {
    lastPing_ = now;
    link_.send(wire::Ping{++pingSeq_});
  }
}

// One step of the client: commands, then bytes, then frames, then timers, then events. The order
// matters: commands see the state of the previous pump, and events go out when no member is in the
// middle of a change.
HResult ChatClient::pump() {
  std::deque<std::function<void()>> commands;
  // Swapped out first, so that whatever is queued from now on lands in the fresh member queue and
  // waits for the next pump.
  commands.swap(commands_);
  for (auto& c : commands) c();

  if (phase_ != Phase::kIdle) {
    bool alive = link_.service();
    // The handshake finished in this service call. The list request goes out straight away, and
    // the second service call flushes it without waiting for another pump.
    if (alive && phase_ == Phase::kConnecting && link_.open()) {
      phase_ = Phase::kOpen;
      link_.send(wire::ListServers{product_, version_});
      alive = link_.service();
    }
    Message m;
    int rc = 0;
    // Bounded per pump so a fast server cannot keep one pump from returning.
    for (int i = 0; i < 4096 && phase_ != Phase::kIdle && (rc = link_.next(&m)) > 0; ++i) Handle(m);
    // The loop may have ended the connection itself, as a refused login does; then there is
    // nothing more to report. The frames were drained first even when the link had died, so a
    // server's last words before closing still become events.
    if (phase_ != Phase::kIdle) {
      if (rc < 0 || !alive) {
        // Three causes are told apart: a refused key gives kError and kServerKeyChanged to a
        // pending request, a bad session or frame gives kError and kFail, a lost socket gives
        // kNetDown and kFail. The first two also go to Diagnostic.
        const bool refused = link_.keyRefused();
        if (refused || rc < 0) Diagnostic(link_.error());
        // During a log-off the server closing the link is the expected answer, so it is no error.
        if (phase_ == Phase::kClosing) {
          EndConnection(kDisconnected, kOk);
        } else {
          EndConnection(refused || rc < 0 ? kError : kNetDown, refused ? kServerKeyChanged : kFail);
        }
      } else {
        Timers();
        // Sends what this pump queued, such as a Pong or a new Ping. The result can be ignored: a
        // failure closes the socket, and the next pump's first service call reports it.
        if (phase_ != Phase::kIdle) link_.service();
      }
    }
  }

  std::vector<std::function<void(IChatEvents*)>> events;
  // Sinks run on a local list, so a handler that calls back into the client cannot disturb the
  // loop over it.
  events.swap(events_);
  for (auto& e : events) sinks_.deliver(e);
  return kOk;
}

// ---- Stored logins ----

bool ChatClient::LoadLogins(std::map<int, StoredLogin>* logins) {
  std::string text;
  if (!ReadTextFile(ClientLoginsPath(), &text)) return false;
  ParseReport report;
  if (!ParseLogins(text, logins, &report)) {
    Diagnostic("stored logins ignored: line " + std::to_string(report.badLine) + ": " + report.why);
    logins->clear();
    return false;
  }
  return true;
}

void ChatClient::SaveLogins(const std::map<int, StoredLogin>& logins) {
  // The directory may not exist on a first run, and the write needs it.
  UserDirEnsure(UserConfigDir());
  if (!WritePrivateFile(ClientLoginsPath(), FormatLogins(logins))) Diagnostic("cannot write the stored logins");
}

// Fetches the key that seals stored tokens. With create set, a missing or unreadable key file is
// replaced by a fresh random key, and tokens sealed under an earlier key no longer open. Login
// passes false, since a new key could not open anything.
bool ChatClient::WrappingKey(Key32* key, bool create) {
  std::string text;
  if (ReadTextFile(ClientKeyPath(), &text) && ParseKeyFile(text, key->data(), key->size())) {
    Wipe(&text);
    return true;
  }
  Wipe(&text);
  if (!create) return false;
  RandomBytes(key->data(), key->size());
  UserDirEnsure(UserConfigDir());
  std::string hex = ToHex(key->data(), key->size()) + "\n";
  const bool ok = WritePrivateFile(ClientKeyPath(), hex);
  Wipe(&hex);
  return ok;
}

// Called on a good login. Seals the token into each slot whose typed_ entry waits for this
// nickname; both slots can take the same one. With no such entry nothing is written, so a login
// the user didn't ask to store leaves the file alone.
void ChatClient::StoreTokenFor(const std::string& nickname, const std::string& token) {
  std::map<int, StoredLogin> logins;
  LoadLogins(&logins);
  bool changed = false;
  Key32 key{};
  for (auto it = typed_.begin(); it != typed_.end();) {
    if (it->second != nickname) {
      ++it;
      continue;
    }
    if (WrappingKey(&key, true)) {
      logins[it->first] = StoredLogin{nickname, config_.server, BoxSeal(key, token)};
      changed = true;
    }
    // Erasing returns the next iterator, which is why the loop header has no increment.
    it = typed_.erase(it);
  }
  Wipe(key.data(), key.size());
  if (changed) SaveLogins(logins);
}

// Gives the nickname and, when a token for this server is stored, the placeholder in place of a
// password. The token itself stays inside. An empty slot returns kFalse with both strings cleared.
HResult ChatClient::getStoredLogin(int32_t index, std::string* nickname, std::string* password) {
  if (nickname == nullptr || password == nullptr || (index != 1 && index != 2)) return kInvalidArg;
  nickname->clear();
  password->clear();
  std::map<int, StoredLogin> logins;
  LoadLogins(&logins);
  const auto it = logins.find(index);
  if (it == logins.end()) return kFalse;
  *nickname = it->second.nickname;
  if (!it->second.sealed.empty() && it->second.server == config_.server) *password = kStoredPlaceholder;
  return kOk;
}

// Sorts a call into cases: an empty nickname clears the slot, an empty password keeps the name
// alone, a typed password waits in typed_ for the token, and an untyped one keeps the old token if
// the nickname is unchanged. The password itself is not stored in any of them.
HResult ChatClient::storeLogin(int32_t index, const std::string& nickname, const std::string& password,
                               int32_t passwordTyped) {
  if (index != 1 && index != 2) return kInvalidArg;
  if (!nickname.empty() && !ValidNickname(nickname)) return kBadNickname;
  std::map<int, StoredLogin> logins;
  LoadLogins(&logins);
  // The newest call for a slot wins. If slot 1 waits for one nickname and is then stored under
  // another, a later login under the first must not overwrite it.
  typed_.erase(index);
  auto it = logins.find(index);
  if (nickname.empty()) {
    if (it == logins.end()) return kOk;
    logins.erase(it);
  } else if (password.empty()) {
    logins[index] = StoredLogin{nickname, config_.server, {}};
  } else if (passwordTyped != 0) {
    // The token comes with the next good login under this nickname; until then nothing changes.
    typed_[index] = nickname;
    // Returns without saving, so a mistyped password cannot cost the user the entry that worked
    // before.
    return kOk;
  } else if (it == logins.end() || it->second.nickname != nickname) {
    logins[index] = StoredLogin{nickname, config_.server, {}};
  } else {
    return kOk;  // the entry keeps its token
  }
  SaveLogins(logins);
  return kOk;
}

}  // namespace

// Maps the status codes of onStatus to text; any other value gives the name for unknown, so the
// result can be printed without a null check.
const char* ChatStatusName(int32_t code) {
  switch (code) {
    case kConnecting: return "CHAT_S_CON_CONNECTING";
    case kConnected: return "CHAT_S_CON_CONNECTED";
    case kDisconnecting: return "CHAT_S_CON_DISCONNECTING";
    case kDisconnected: return "CHAT_S_CON_DISCONNECTED";
    case kNetDown: return "CHAT_E_CON_NETDOWN";
    case kLookupFailed: return "CHAT_E_CON_LOOKUP_FAILED";
    case kError: return "CHAT_E_CON_ERROR";
    case kTimeout: return "CHAT_E_TIMEOUT";
    default: return "CHAT_S_CON_UNKNOWN";
  }
}

std::unique_ptr<IChatClient> CreateChatClient(const ChatClientConfig& config) {
  // The client draws random keys and opens boxes, so the crypto library must be ready before one
  // exists. A null result means it could not be started.
  if (!CryptoInit()) return nullptr;
  return std::make_unique<ChatClient>(config);
}

// Picks the number from the language of the environment, in the usual POSIX order: the first
// variable that is set and not empty decides alone. With LC_ALL=C and LANG=de_DE the result is
// 1700, because LANG is not reached; with just LANG=de_AT.UTF-8 it is 1701.
uint32_t ProductNumber() {
  const char* lang = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v != nullptr && *v != '\0') {
      lang = v;
      break;
    }
  }
  if (lang == nullptr) return 1700;
  const std::string_view l(lang);
  if (l.substr(0, 2) == "de") return 1701;
  if (l.substr(0, 2) == "fr") return 1702;
  return 1700;
}

}  // namespace plat::online
