// plat online: the client side of the online lobby service, as the game's lobby and its login
// and patch dialogs use it.
//
// Two components, each reporting to event sinks the program implements:
// - IChatClient: the chat and lobby client. It reaches one korvel-lobby server over TCP through
//   an encrypted channel (X25519 handshake, XChaCha20-Poly1305 secretstreams), logs in by
//   password or by a stored token, lists, creates and joins channels, chats, relays the game
//   options of a channel and starts games.
// - IPatchDownloader: downloads one update the server offered, checks it against an Ed25519-signed
//   manifest and installs it under $XDG_DATA_HOME/korvel/Patches/. Nothing downloaded is run.
//
// Threads and events: every method is called on one thread, and events are delivered only inside
// pump(), on that thread. A method that talks to the server only queues its work: it takes
// effect at the next pump, also when it is called from inside an event (the stored-login and
// message-of-the-day methods answer at once). Every end of a connection (log off, error, time-out,
// server gone) reports ChatStatus::kDisconnected last, and no event of that connection follows it.
//
// Trust: the client pins each server's static key on first use ($XDG_CONFIG_HOME/korvel/
// lobby_servers) and refuses a server whose key changed. The password travels only inside the
// channel and only at connect; a good login returns a token (the server keeps only its hash) and
// "remember password" stores that token, wrapped with a per-user key, never the password
// ($XDG_CONFIG_HOME/korvel/lobby_logins, mode 0600).
//
// Limits: nicknames 1-9 characters of letters, digits, '-' and '_'; passwords 1-32 bytes;
// channel names 1-16, channel passwords up to 7; game channels of 2-4 users, chat channels up
// to 64; up to 1024 channels in a list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat::online {

// Result codes: negative means failure. The values are the ones the lobby dialog tells apart.
using HResult = int32_t;
inline constexpr HResult kOk = 0;
inline constexpr HResult kFalse = 1;  // found nothing (a stored login that is not there)
inline constexpr HResult kFail = static_cast<HResult>(0x80004005);
inline constexpr HResult kInvalidArg = static_cast<HResult>(0x80070057);
inline constexpr HResult kBadLogin = static_cast<HResult>(0x80040064);        // unknown name, wrong password or token
inline constexpr HResult kBadNickname = static_cast<HResult>(0x80040065);     // not a valid nickname
inline constexpr HResult kNotConnected = static_cast<HResult>(0x80040066);    // no connection for this call
inline constexpr HResult kTimedOut = static_cast<HResult>(0x80040067);        // no answer within the call's time
inline constexpr HResult kServerKeyChanged = static_cast<HResult>(0x80040068);  // the pinned key does not match
inline constexpr HResult kBusy = static_cast<HResult>(0x80040069);            // the same request is pending
inline constexpr HResult kTooManyAttempts = static_cast<HResult>(0x8004006A);  // failed logins from this address
inline constexpr HResult kNotOwner = static_cast<HResult>(0x8004006B);        // the channel's owner only
inline constexpr HResult kChannelFull = static_cast<HResult>(0x8004006C);
inline constexpr HResult kNotInChannel = static_cast<HResult>(0x8004006D);
inline constexpr HResult kBadChannelPassword = static_cast<HResult>(0x8004006E);
inline constexpr HResult kTooManyChannels = static_cast<HResult>(0x8004006F);
inline constexpr HResult kNoSuchChannel = static_cast<HResult>(0x80040070);
inline constexpr HResult kChannelExists = static_cast<HResult>(0x80040071);
inline constexpr HResult kBanned = static_cast<HResult>(0x80040072);  // banned from the channel
inline constexpr HResult kNoSuchUser = static_cast<HResult>(0x80040073);

// Connection states reported by IChatEvents::onStatus.
enum ChatStatus : int32_t {
  kConnecting = 1,
  kConnected = 2,
  kDisconnecting = 3,
  kDisconnected = 4,
  kNetDown = 5,       // the network or the server went away
  kLookupFailed = 6,  // the server's address could not be resolved
  kError = 7,         // protocol error, refused key, refused connection
  kTimeout = 8,       // no answer in time, or the connection went idle
};
// "CHAT_S_CON_CONNECTED" and so on; "CHAT_S_CON_UNKNOWN" for other codes.
const char* ChatStatusName(int32_t code);

// Game codes of channels and listings, and the version the client reports.
inline constexpr int32_t kGameCodeChat = 0;
inline constexpr int32_t kGameCodeKorvel = 17;
inline constexpr uint32_t kClientVersion = 0x10003;

// User flag bits.
inline constexpr int32_t kUserOwner = 0x1;
inline constexpr int32_t kUserLocal = 0x8000;

// ---- Records (values; strings within the limits above) ----

struct ServerInfo {
  int32_t gameType = 0;
  std::string name;      // the server's own name
  std::string type;      // "IRC" marks the chat server (the lobby's own entry)
  std::string address;   // "host:port" the client is connected to
  std::string nickname;  // filled by the program before connect()
  std::string password;  // filled by the program before connect(): typed, or the stored placeholder
};

struct ChannelInfo {
  int32_t gameCode = kGameCodeKorvel;  // 17 game channels, 0 chat channels
  int32_t type = 2;
  int32_t maxUsers = 0;
  int32_t userCount = 0;
  int32_t latency = -1;  // ms: the owner's plus the asker's round trip as the server measures; -1 unknown
  std::string name;
  std::string password;      // given to create and join; never filled by a listing
  bool hasPassword = false;  // filled by a listing
};

struct UserInfo {
  int32_t flags = 0;     // kUserOwner, kUserLocal
  uint32_t address = 0;  // IPv4 as the server sees it, first octet in the lowest byte (game start)
  uint16_t port = 0;     // the owner's game-session discovery port (game start), else 0
  std::string name;
};

struct UpdateInfo {
  std::string title;      // what the update is
  std::string source;     // "host:port" of the server that offers it
  std::string version;    // "1.0.4", for showing
  std::string fileName;   // plain name
  std::string directory;  // plain name, below the Patches folder
  uint32_t size = 0;
  std::string manifest;   // the signed manifest text the downloader checks
};

// ---- Chat client ----

class IChatEvents {
 public:
  virtual ~IChatEvents() = default;
  // Numbered as the event interface's methods 3 to 32. Methods marked "not sent" are never
  // raised by korvel-lobby; they exist so a sink handles the whole interface.
  virtual void onServerList(HResult, const std::vector<ServerInfo>&) {}  // 3
  virtual void onUpdates(HResult, const std::vector<UpdateInfo>&) {}     // 4: verified offers only
  virtual void onServerError(const std::string&) {}                      // 5: a refusal with a text
  virtual void onConnected(HResult, const std::string&) {}               // 6: login result, message of the day
  virtual void onText(HResult, const std::string&) {}                    // 7: not sent
  virtual void onChannelList(HResult, const std::vector<ChannelInfo>&) {}  // 8
  virtual void onChannelCreated(HResult, const ChannelInfo&) {}            // 9
  virtual void onUserJoined(HResult, const ChannelInfo&, const UserInfo&) {}  // 10: to every member
  virtual void onUserLeft(HResult, const ChannelInfo&, const UserInfo&) {}    // 11: to every member
  virtual void onEvent12() {}                                                 // 12: not sent
  virtual void onPublicMessage(const UserInfo&, const std::string&) {}        // 13: not to the sender
  virtual void onPrivateMessage(const UserInfo&, const std::string&) {}       // 14
  virtual void onUserList(HResult, const ChannelInfo&, const std::vector<UserInfo>&) {}  // 15
  virtual void onUserValue(const UserInfo&, int32_t) {}                       // 16: not sent
  virtual void onPage(const UserInfo&, const std::string&) {}                 // 17
  virtual void onServerValue(int32_t) {}                                      // 18: not sent
  virtual void onStatus(int32_t) {}                                           // 19: ChatStatus
  virtual void onUserGone(HResult, const UserInfo&) {}                        // 20: a member left the server
  virtual void onGameOptions(HResult, const std::string&) {}                  // 21: the owner's options, to members
  virtual void onGameOptionsAck(HResult, const std::string&) {}               // 22: to the owner who set them
  virtual void onGameStart(HResult, const std::vector<UserInfo>&) {}          // 23: to every listed member
  virtual void onKicked(HResult, const ChannelInfo&, const UserInfo& /*user*/, const UserInfo& /*by*/) {}  // 24
  virtual void onEvent25() {}                                                 // 25: not sent
  virtual void onNotice(int32_t, const std::string&) {}                       // 26: not sent
  virtual void onNoticeCode(int32_t) {}                                       // 27: not sent
  virtual void onUserNote(const UserInfo&, int32_t) {}                        // 28: not sent
  virtual void onServerTime(HResult, int64_t /*unix seconds*/) {}             // 29: after a login
  virtual void onUserFlags(const UserInfo&, int32_t) {}                       // 30: after userJoinedAck
  virtual void onAwayChanged(int32_t, int32_t) {}                             // 31: not sent
  virtual void onEvent32() {}                                                 // 32: not sent
};

class IChatClient {
 public:
  virtual ~IChatClient() = default;

  // Sinks: several may be advised; the cookie (never 0) takes one away again. A sink must stay
  // valid until it is unadvised or the client is destroyed.
  virtual uint32_t advise(IChatEvents* sink) = 0;
  virtual bool unadvise(uint32_t cookie) = 0;

  // 3: does the pending work and delivers the events; never blocks.
  virtual HResult pump() = 0;
  // 4: opens the connection and asks for the server list (event 3) and the updates newer than
  // version (event 4). Nickname and password stay here: they are sent only by connect().
  virtual HResult requestServerList(uint32_t product, uint32_t version, const std::string& nickname,
                                    const std::string& password, int32_t timeoutSeconds) = 0;
  // 5: logs in with server.nickname. passwordTyped 1 sends server.password; 0 sends the token
  // stored for that nickname. Event 6, then status kConnected.
  virtual HResult connect(const ServerInfo& server, int32_t timeoutSeconds, int32_t passwordTyped) = 0;
  virtual HResult requestChannels(int32_t gameCode, int32_t includeFull) = 0;  // 6: event 8
  virtual HResult createChannel(const ChannelInfo& channel) = 0;  // 7: events 9 and 10
  virtual HResult joinChannel(const ChannelInfo& channel) = 0;    // 8: event 10 (15 follows)
  virtual HResult leaveChannel() = 0;                             // 9: event 11
  virtual HResult resync() = 0;                                   // 10: resends events 8 and 15
  virtual HResult sendPublic(const std::string& text) = 0;        // 11: to the channel
  virtual HResult sendPrivate(const std::vector<UserInfo>& to, const std::string& text) = 0;  // 12
  virtual HResult logOff() = 0;                                   // 13: ends with kDisconnected
  virtual HResult setGameOptions(const std::string& text) = 0;    // 15: owner only
  // 18: owner only. sessionPort is the port the owner's game session answers discovery on;
  // event 23 hands it on with the owner's record.
  virtual HResult startGame(const std::vector<UserInfo>& users, uint16_t sessionPort) = 0;
  virtual HResult kick(const UserInfo& user) = 0;          // 21: owner only; event 24
  virtual HResult userJoinedAck(const UserInfo& user) = 0;  // 22: event 30 with the user's flags
  virtual HResult page(const std::string& nickname, const std::string& text) = 0;  // 25: event 17 there
  virtual HResult setGameCode(int32_t gameCode) = 0;        // 29: once after connecting
  virtual HResult ban(const std::string& nickname, int32_t banned) = 0;  // 32: owner only, this channel

  // 36: stored login 1 or 2. kOk with the nickname and, when a token is stored for it, a
  // placeholder password (never the password itself); kFalse when nothing is stored.
  virtual HResult getStoredLogin(int32_t index, std::string* nickname, std::string* password) = 0;
  // 37: passwordTyped 1 keeps the typed password in memory only and stores the token once a
  // login with that nickname succeeds; 0 keeps the stored token (when the nickname is the same);
  // an empty password forgets the token and keeps the nickname.
  virtual HResult storeLogin(int32_t index, const std::string& nickname, const std::string& password,
                             int32_t passwordTyped) = 0;
  // 38: after connecting, the number of lines of the message of the day (0 none).
  virtual HResult getMotdKind(int32_t* value) = 0;
};

// Where the client connects and what it checks. The defaults are the user's folders.
struct ChatClientConfig {
  std::string server = "127.0.0.1:28142";  // "host:port" of the lobby server
  std::string patchKeyHex;                 // Ed25519 key for update manifests; empty drops all offers
  // Where diagnostics go (a dropped offer, a refused key); empty: standard error. Never given
  // passwords or tokens.
  std::function<void(const std::string&)> diagnostic;
};
// Null when the client cannot be made (no crypto library start).
std::unique_ptr<IChatClient> CreateChatClient(const ChatClientConfig& config);

// ---- Patch downloader ----

enum PatchStatus : int32_t {
  kPatchConnecting = 2,
  kPatchFinding = 4,
  kPatchDownloading = 6,
};

class IPatchEvents {
 public:
  virtual ~IPatchEvents() = default;
  virtual void onFinished() {}                    // 3: the file is in place
  virtual void onError(const std::string&) {}     // 4: nothing was written
  // 5: bytes read so far, total, an unused value (0) and the estimated seconds left (-1 unknown).
  virtual void onProgress(uint32_t, uint32_t, uint32_t, int32_t) {}
  virtual void onEvent6() {}
  virtual void onStatus(int32_t) {}  // 7: PatchStatus
  virtual void onEvent8() {}
};

class IPatchDownloader {
 public:
  virtual ~IPatchDownloader() = default;
  virtual uint32_t advise(IPatchEvents* sink) = 0;
  virtual bool unadvise(uint32_t cookie) = 0;
  // 3: starts downloading. localPath is "directory\fileName" of the update's plain names;
  // registryKey names the caller's settings (kept for reports only). Refused (negative) when a
  // download runs. A manifest that fails its signature, or any path rule, ends in onError.
  virtual HResult start(const UpdateInfo& update, const std::string& localPath, const std::string& fileName,
                        const std::string& registryKey) = 0;
  virtual HResult cancel() = 0;  // 4: stops, removes the partial file; no further events
  virtual HResult pump() = 0;    // 5: never blocks
};

struct PatchDownloaderConfig {
  std::string patchKeyHex;  // Ed25519 public key, 64 hex digits; empty refuses every update
  std::string patchesDir;   // empty: $XDG_DATA_HOME/korvel/Patches
  std::function<void(const std::string&)> diagnostic;  // empty: standard error
};
std::unique_ptr<IPatchDownloader> CreatePatchDownloader(const PatchDownloaderConfig& config);

// ---- Helpers ----

// The product number by the user's language (LC_ALL, LC_MESSAGES, LANG): German 1701,
// French 1702, any other 1700.
uint32_t ProductNumber();

}  // namespace plat::online
