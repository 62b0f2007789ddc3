// plat online wire: the plaintext of the lobby protocol's frames, shared by the client, the
// patch downloader and korvel-lobby.
//
// A frame is {u16 kind, fields}: integers little-endian, strings a u16 length and the bytes,
// lists a u16 count and the items, every string and list with its own limit. Kinds are one to
// one with the client's methods (0x01nn, nn the method number) and events (0x02nn, nn the event
// number), plus pings both ways and the update download. A decoder refuses a frame whose kind
// does not belong to its direction, whose lengths or counts pass a limit or the frame's end,
// or that has bytes left over; it never returns part of a refused frame.
// Pure functions, no state: any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/online/online.h"

namespace plat::online::wire {

// Plaintext limit of one frame: a list of 1024 channels fits.
inline constexpr size_t kMaxFrame = 64 * 1024;

inline constexpr size_t kMaxNickname = 9;
inline constexpr size_t kMaxPassword = 32;
inline constexpr size_t kTokenSize = 32;
inline constexpr size_t kMaxChannelName = 16;
inline constexpr size_t kMaxChannelPassword = 7;
inline constexpr size_t kMaxChannels = 1024;
inline constexpr size_t kMaxChatText = 255;
inline constexpr size_t kMaxOptionsText = 32;
inline constexpr size_t kMaxServerText = 1024;  // error texts and the message of the day
inline constexpr size_t kMaxUserList = 64;
inline constexpr size_t kMaxUpdates = 16;
inline constexpr size_t kMaxManifest = 2048;
inline constexpr size_t kMaxShortText = 64;    // names, addresses, versions of records
inline constexpr size_t kMaxChunk = 32 * 1024;  // update bytes per frame

enum class Kind : uint16_t {
  kPing = 0x0001,
  kPong = 0x0002,
  // client -> server
  kListServers = 0x0104,
  kLogin = 0x0105,
  kListChannels = 0x0106,
  kCreateChannel = 0x0107,
  kJoinChannel = 0x0108,
  kLeaveChannel = 0x0109,
  kResync = 0x010A,
  kSendPublic = 0x010B,
  kSendPrivate = 0x010C,
  kLogOff = 0x010D,
  kSetGameOptions = 0x010F,
  kStartGame = 0x0112,
  kKick = 0x0115,
  kUserJoinedAck = 0x0116,
  kPage = 0x0119,
  kSetGameCode = 0x011D,
  kBan = 0x0120,
  kGetUpdate = 0x0180,
  // server -> client
  kServerList = 0x0203,
  kUpdates = 0x0204,
  kServerError = 0x0205,
  kConnected = 0x0206,
  kChannelList = 0x0208,
  kChannelCreated = 0x0209,
  kUserJoined = 0x020A,
  kUserLeft = 0x020B,
  kPublicMessage = 0x020D,
  kPrivateMessage = 0x020E,
  kUserList = 0x020F,
  kPageMessage = 0x0211,
  kUserGone = 0x0214,
  kGameOptions = 0x0215,
  kGameOptionsAck = 0x0216,
  kGameStart = 0x0217,
  kKicked = 0x0218,
  kServerTime = 0x021D,
  kUserFlags = 0x021E,
  kUpdateBegin = 0x0280,
  kUpdateChunk = 0x0281,
  kUpdateEnd = 0x0282,
  kUpdateError = 0x0283,
};

// ---- Messages both ways ----
struct Ping { static constexpr Kind kKind = Kind::kPing; uint32_t seq = 0; };
struct Pong { static constexpr Kind kKind = Kind::kPong; uint32_t seq = 0; };

// ---- Client requests ----
struct ListServers { static constexpr Kind kKind = Kind::kListServers; uint32_t product = 0, version = 0; };
struct Login {
  static constexpr Kind kKind = Kind::kLogin;
  std::string nickname;
  uint8_t byPassword = 1;  // 1: secret is the password; 0: secret is the 32-byte token
  std::string secret;
};
struct ListChannels { static constexpr Kind kKind = Kind::kListChannels; int32_t gameCode = 0; uint8_t includeFull = 1; };
struct CreateChannel { static constexpr Kind kKind = Kind::kCreateChannel; ChannelInfo channel; };
struct JoinChannel { static constexpr Kind kKind = Kind::kJoinChannel; std::string name, password; };
struct LeaveChannel { static constexpr Kind kKind = Kind::kLeaveChannel; };
struct Resync { static constexpr Kind kKind = Kind::kResync; };
struct SendPublic { static constexpr Kind kKind = Kind::kSendPublic; std::string text; };
struct SendPrivate { static constexpr Kind kKind = Kind::kSendPrivate; std::vector<std::string> to; std::string text; };
struct LogOff { static constexpr Kind kKind = Kind::kLogOff; };
struct SetGameOptions { static constexpr Kind kKind = Kind::kSetGameOptions; std::string text; };
struct StartGame { static constexpr Kind kKind = Kind::kStartGame; std::vector<std::string> users; uint16_t port = 0; };
struct Kick { static constexpr Kind kKind = Kind::kKick; std::string name; };
struct UserJoinedAck { static constexpr Kind kKind = Kind::kUserJoinedAck; std::string name; };
struct Page { static constexpr Kind kKind = Kind::kPage; std::string name, text; };
struct SetGameCode { static constexpr Kind kKind = Kind::kSetGameCode; int32_t gameCode = 0; };
struct Ban { static constexpr Kind kKind = Kind::kBan; std::string name; uint8_t banned = 1; };
struct GetUpdate { static constexpr Kind kKind = Kind::kGetUpdate; std::string fileName; uint32_t product = 0; };

// ---- Server events ----
struct ServerList { static constexpr Kind kKind = Kind::kServerList; int32_t result = 0; std::vector<ServerInfo> servers; };
struct Updates { static constexpr Kind kKind = Kind::kUpdates; int32_t result = 0; std::vector<UpdateInfo> updates; };
struct ServerError { static constexpr Kind kKind = Kind::kServerError; std::string text; };
struct Connected {
  static constexpr Kind kKind = Kind::kConnected;
  int32_t result = 0;
  std::string text;     // message of the day
  int32_t motdLines = 0;
  std::string token;    // 32 bytes after a password login, else empty
};
struct ChannelList { static constexpr Kind kKind = Kind::kChannelList; int32_t result = 0; std::vector<ChannelInfo> channels; };
struct ChannelCreated { static constexpr Kind kKind = Kind::kChannelCreated; int32_t result = 0; ChannelInfo channel; };
struct UserJoined { static constexpr Kind kKind = Kind::kUserJoined; int32_t result = 0; ChannelInfo channel; UserInfo user; };
struct UserLeft { static constexpr Kind kKind = Kind::kUserLeft; int32_t result = 0; ChannelInfo channel; UserInfo user; };
struct PublicMessage { static constexpr Kind kKind = Kind::kPublicMessage; UserInfo from; std::string text; };
struct PrivateMessage { static constexpr Kind kKind = Kind::kPrivateMessage; UserInfo from; std::string text; };
struct UserList { static constexpr Kind kKind = Kind::kUserList; int32_t result = 0; ChannelInfo channel; std::vector<UserInfo> users; };
struct PageMessage { static constexpr Kind kKind = Kind::kPageMessage; UserInfo from; std::string text; };
struct UserGone { static constexpr Kind kKind = Kind::kUserGone; int32_t result = 0; UserInfo user; };
struct GameOptions { static constexpr Kind kKind = Kind::kGameOptions; int32_t result = 0; std::string text; };
struct GameOptionsAck { static constexpr Kind kKind = Kind::kGameOptionsAck; int32_t result = 0; std::string text; };
struct GameStart { static constexpr Kind kKind = Kind::kGameStart; int32_t result = 0; std::vector<UserInfo> users; };
struct Kicked { static constexpr Kind kKind = Kind::kKicked; int32_t result = 0; ChannelInfo channel; UserInfo user, by; };
struct ServerTime { static constexpr Kind kKind = Kind::kServerTime; int32_t result = 0; int64_t time = 0; };
struct UserFlags { static constexpr Kind kKind = Kind::kUserFlags; UserInfo user; int32_t flags = 0; };
struct UpdateBegin { static constexpr Kind kKind = Kind::kUpdateBegin; uint32_t size = 0; };
struct UpdateChunk { static constexpr Kind kKind = Kind::kUpdateChunk; std::string bytes; };
struct UpdateEnd { static constexpr Kind kKind = Kind::kUpdateEnd; };
struct UpdateError { static constexpr Kind kKind = Kind::kUpdateError; std::string text; };

using Message = std::variant<Ping, Pong, ListServers, Login, ListChannels, CreateChannel, JoinChannel, LeaveChannel,
                             Resync, SendPublic, SendPrivate, LogOff, SetGameOptions, StartGame, Kick,
                             UserJoinedAck, Page, SetGameCode, Ban, GetUpdate, ServerList, Updates, ServerError,
                             Connected, ChannelList, ChannelCreated, UserJoined, UserLeft, PublicMessage,
                             PrivateMessage, UserList, PageMessage, UserGone, GameOptions, GameOptionsAck,
                             GameStart, Kicked, ServerTime, UserFlags, UpdateBegin, UpdateChunk, UpdateEnd,
                             UpdateError>;

Kind KindOf(const Message& message);
bool FromClient(Kind kind);  // requests and pings
bool FromServer(Kind kind);  // events and pings

// The frame's plaintext. Strings over their limits are cut to them, so what is encoded always
// decodes; callers check limits that matter to them before.
std::vector<uint8_t> Encode(const Message& message);

// Decoders for each side: the server accepts what clients send, the client what servers send.
// False (and *error set) for a refused frame; *out is untouched then.
bool DecodeFromClient(const uint8_t* data, size_t size, Message* out, std::string* error);
bool DecodeFromServer(const uint8_t* data, size_t size, Message* out, std::string* error);

// Field equality of two messages (tests, fuzzing's round trip).
bool SameMessage(const Message& a, const Message& b);

}  // namespace plat::online::wire
