// plat net: network sessions, players and messages, the service the engine's network module
// runs on.
//
// A NetService is one session object: it lists its connections (links), enumerates sessions,
// creates or joins one, creates the local player and moves messages to and from the other
// players. Two back ends: the ENet one (UDP, a LAN beacon for discovery, host migration; see
// net_enet.h) and LoopbackHub (in-process, deterministic, with fault injection; net_hub.h).
// NetSetServiceFactory chooses which one NetCreateService makes.
//
// Results are NetResult codes (kNetOk is 0). System messages (players created or gone, the host
// moved, the session lost) arrive through Receive as NetSystemMessage values, with from == 0.
// Every game message carries the id of the player it truly came from: a back end never takes a
// sender from the message's own bytes.
//
// Limits: sessions of 2..kNetMaxPlayers players; game messages of at most kNetMaxMessageBytes.
// Threads: a NetService is called from one thread at a time (the engine's main thread); back
// ends with their own I/O thread join it through mutex-guarded queues, so Receive never blocks
// and makes no system call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace plat {

enum : int32_t {
  kNetMaxPlayers = 8,
  kNetMaxMessageBytes = 1024,
  kNetMaxNameChars = 79,  // session and player names
};

// ---- Result codes ---------------------------------------------------------------------------
// The names are the classic ones callers print; the numbers are ours.
#define KORVEL_NET_RESULTS(X)                                                                  \
  X(DPERR_ACCESSDENIED) X(DPERR_ACTIVEPLAYERS) X(DPERR_ALREADYINITIALIZED)                     \
  X(DPERR_APPNOTSTARTED) X(DPERR_AUTHENTICATIONFAILED) X(DPERR_BUFFERTOOLARGE)                \
  X(DPERR_BUFFERTOOSMALL) X(DPERR_BUSY) X(DPERR_CANCELFAILED) X(DPERR_CANCELLED)              \
  X(DPERR_CANNOTCREATESERVER) X(DPERR_CANTADDPLAYER) X(DPERR_CANTCREATEGROUP)                 \
  X(DPERR_CANTCREATEPLAYER) X(DPERR_CANTCREATEPROCESS) X(DPERR_CANTCREATESESSION)             \
  X(DPERR_CANTLOADCAPI) X(DPERR_CANTLOADSECURITYPACKAGE) X(DPERR_CANTLOADSSPI)                \
  X(DPERR_CAPSNOTAVAILABLE) X(DPERR_CONNECTING) X(DPERR_CONNECTIONLOST)                       \
  X(DPERR_ENCRYPTIONFAILED) X(DPERR_ENCRYPTIONNOTSUPPORTED) X(DPERR_EXCEPTION)                \
  X(DPERR_GENERIC) X(DPERR_INVALIDFLAGS) X(DPERR_INVALIDGROUP) X(DPERR_INVALIDINTERFACE)      \
  X(DPERR_INVALIDOBJECT) X(DPERR_INVALIDPARAMS) X(DPERR_INVALIDPASSWORD)                      \
  X(DPERR_INVALIDPLAYER) X(DPERR_INVALIDPRIORITY) X(DPERR_LOGONDENIED) X(DPERR_NOCAPS)        \
  X(DPERR_NOCONNECTION) X(DPERR_NOINTERFACE) X(DPERR_NOMESSAGES) X(DPERR_NONAMESERVERFOUND)   \
  X(DPERR_NONEWPLAYERS) X(DPERR_NOPLAYERS) X(DPERR_NOSERVICEPROVIDER) X(DPERR_NOSESSIONS)     \
  X(DPERR_NOTLOBBIED) X(DPERR_NOTLOGGEDIN) X(DPERR_OUTOFMEMORY) X(DPERR_PENDING)              \
  X(DPERR_PLAYERLOST) X(DPERR_SENDTOOBIG) X(DPERR_SESSIONLOST) X(DPERR_SIGNFAILED)            \
  X(DPERR_TIMEOUT) X(DPERR_UNAVAILABLE) X(DPERR_UNINITIALIZED) X(DPERR_UNKNOWNAPPLICATION)    \
  X(DPERR_UNKNOWNMESSAGE) X(DPERR_UNSUPPORTED) X(DPERR_USERCANCEL)                            \
  X(REGDB_E_CLASSNOTREG) X(CLASS_E_NOAGGREGATION) X(CO_E_NOTINITIALIZED)

enum NetResult : int32_t {
  kNetOk = 0,
  kNetResultBase = 0x4B4E0000,  // 'KN' in the high word keeps our codes apart from counts
#define KORVEL_NET_ENUM(name) name,
  KORVEL_NET_RESULTS(KORVEL_NET_ENUM)
#undef KORVEL_NET_ENUM
};

// The code's name as callers print it ("DPERR_TIMEOUT"); null for a code that is not ours.
const char* NetResultName(int32_t code);

// ---- Flags (values callers combine and compare) ---------------------------------------------
enum : uint32_t {
  kNetCapsIsHost = 0x2,
  kNetCapsGuaranteedSupported = 0x40,
  kNetCapsAsyncSupported = 0x10000,

  kNetSendGuaranteed = 0x1,
  kNetSendAsync = 0x200,
  kNetSendNoSendComplete = 0x400,

  kNetOpenJoin = 0x1,
  kNetOpenCreate = 0x2,

  kNetEnumAll = 0x2,
  kNetEnumReturnStatus = 0x80,

  kNetSessionKeepAlive = 0x40,
  kNetSessionMigrateHost = 0x4,
};

// System message types, as the receive side switches on them.
enum : uint32_t {
  kNetSysCreatePlayer = 0x3,
  kNetSysDestroyPlayer = 0x5,
  kNetSysAddPlayerToGroup = 0x7,
  kNetSysDeletePlayerFromGroup = 0x21,
  kNetSysSessionLost = 0x31,
  kNetSysHost = 0x101,
  kNetSysSetPlayerData = 0x102,
  kNetSysSetPlayerName = 0x103,
  kNetSysSetSessionDesc = 0x104,
  kNetSysSendComplete = 0x10D,
};

// ---- Value types ----------------------------------------------------------------------------
struct NetGuid {
  uint8_t bytes[16] = {};
  bool operator==(const NetGuid&) const = default;
};

// One way of reaching other players (a service provider).
struct NetConnection {
  NetGuid provider;
  std::string name;           // "Internet TCP/IP Connection"
  std::vector<uint8_t> data;  // what InitializeConnection takes; never empty for a real one
};

// The provider of the TCP/IP connection; a connection record naming it with an address in its
// data (NetTcpAddressData) selects that address directly.
extern const NetGuid kNetProviderTcpIp;
// Connection data that names the TCP/IP provider and the address "host[:port]".
std::vector<uint8_t> NetTcpAddressData(const std::string& address);
// The address of such data; false for data of another kind.
bool NetTcpAddressFromData(const std::vector<uint8_t>& data, std::string* address);

struct NetSessionDesc {
  uint32_t flags = 0;
  NetGuid instance;     // the session's own id, made by the host
  NetGuid application;  // sessions of other programs never answer
  int32_t maxPlayers = 0;
  int32_t currentPlayers = 0;
  std::string name;  // at most kNetMaxNameChars characters
  int32_t user[4] = {};
  bool operator==(const NetSessionDesc&) const = default;
};

struct NetCaps {
  uint32_t flags = 0;
  uint32_t maxBufferSize = 0;
  uint32_t maxPlayers = 0;
};

struct NetPlayer {
  int32_t id = 0;
  std::string shortName;
  std::string longName;
};

// ---- System messages ------------------------------------------------------------------------
struct NetSysMsgCreatePlayer {
  NetPlayer player;
};
struct NetSysMsgDestroyPlayer {
  int32_t id = 0;
};
struct NetSysMsgSessionLost {};
struct NetSysMsgHost {};
struct NetSysMsgPlayerData {
  int32_t id = 0;
};
struct NetSysMsgPlayerName {
  NetPlayer player;
};
struct NetSysMsgSessionDesc {
  NetSessionDesc desc;
};
struct NetSysMsgSendComplete {
  uint32_t messageId = 0;
  int32_t result = kNetOk;
};
struct NetSysMsgOther {
  uint32_t type = 0;  // a group message, or one this layer does not know
};
// Not a system message of the session: something the back end refused (a bad frame, a stranger's
// rejoin), with the reason, for the engine's report. Never counted as a message.
struct NetSysMsgRefusal {
  std::string reason;
};

using NetSystemMessage =
    std::variant<NetSysMsgCreatePlayer, NetSysMsgDestroyPlayer, NetSysMsgSessionLost, NetSysMsgHost,
                 NetSysMsgPlayerData, NetSysMsgPlayerName, NetSysMsgSessionDesc, NetSysMsgSendComplete,
                 NetSysMsgOther, NetSysMsgRefusal>;

// The type word of a system message (0 for a refusal).
uint32_t NetSystemType(const NetSystemMessage& message);

// What Receive hands back besides the game bytes.
struct NetReceived {
  int32_t from = 0;  // 0: a system message (system holds it); else the true sender's id
  int32_t to = 0;
  NetSystemMessage system;
};

// ---- The service ----------------------------------------------------------------------------
class NetService {
 public:
  virtual ~NetService() = default;

  // The connections this back end offers to programs of the application.
  virtual int32_t EnumConnections(const NetGuid& application, std::vector<NetConnection>* out) = 0;
  // Chooses a connection (from EnumConnections, or a TCP/IP address record).
  virtual int32_t InitializeConnection(const NetConnection& connection) = 0;
  // The sessions of the application that are known now; never blocks. With kNetEnumReturnStatus
  // a direct address that has not answered yet gives DPERR_CONNECTING. A cancelled address prompt
  // gives DPERR_USERCANCEL.
  virtual int32_t EnumSessions(const NetGuid& application, uint32_t flags, std::vector<NetSessionDesc>* out) = 0;
  // kNetOpenCreate: hosts a new session described by *desc (its instance is made here and
  // stored back). kNetOpenJoin: joins the enumerated session whose instance *desc names and
  // stores its current description.
  virtual int32_t Open(NetSessionDesc* desc, uint32_t flags) = 0;
  virtual int32_t Close() = 0;
  virtual int32_t GetCaps(NetCaps* caps, uint32_t flags) = 0;
  virtual int32_t CreatePlayer(const std::string& shortName, const std::string& longName, int32_t* id) = 0;
  virtual int32_t DestroyPlayer(int32_t id) = 0;
  virtual int32_t GetPlayerCaps(int32_t id, NetCaps* caps) = 0;
  virtual int32_t EnumPlayers(std::vector<NetPlayer>* out) = 0;
  // Takes the next message. Game bytes go into buffer; when they do not fit in *size,
  // DPERR_BUFFERTOOSMALL with *size set to what they need, and the message stays. A system
  // message sets *size to 0 and fills head->system. DPERR_NOMESSAGES when none waits.
  virtual int32_t Receive(NetReceived* head, uint8_t* buffer, uint32_t* size) = 0;
  // Sends to all other players. With kNetSendAsync the message id is stored in *messageId and
  // the result may be DPERR_PENDING; a send-complete message follows unless
  // kNetSendNoSendComplete is given.
  virtual int32_t Send(int32_t from, const uint8_t* data, uint32_t size, uint32_t flags, uint32_t* messageId) = 0;
  // Drops a queued asynchronous send that has not gone out yet.
  virtual int32_t CancelMessage(uint32_t messageId) = 0;
  // Host only: a new description for the session (DPERR_ACCESSDENIED for others).
  virtual int32_t SetSessionDesc(const NetSessionDesc& desc) = 0;
  // The port a hosted session answers discovery queries on (0 when none).
  virtual uint16_t DiscoveryPort() const { return 0; }
};

// Makes a service into *out; a failure leaves *out empty and gives the reason.
using NetServiceFactory = std::function<int32_t(std::unique_ptr<NetService>* out)>;
// The factory NetCreateService uses; an empty one restores the ENet back end.
void NetSetServiceFactory(NetServiceFactory factory);
int32_t NetCreateService(std::unique_ptr<NetService>* out);

// The question "host[:port]" asked at the first enumeration of a TCP/IP connection: true with
// the answer (empty: the local network), false when the user cancelled. By default the answer
// is KORVEL_NET_ADDRESS, or empty. An empty prompt restores the default.
using NetAddressPrompt = std::function<bool(std::string* address)>;
void NetSetAddressPrompt(NetAddressPrompt prompt);
bool NetAskAddress(std::string* address);

}  // namespace plat
