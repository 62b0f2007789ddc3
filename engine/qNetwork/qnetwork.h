// qNetwork: multiplayer sessions, players and game messages.
//
// The engine's one door to the network: it starts the session service (platform/net), lists
// its connections, enumerates, creates and joins sessions, creates the local player, keeps the
// list of all players with the slot number the host gives each (1..maximum players), reads and
// writes the session description that carries the game settings, sends game messages guaranteed
// or not, and hands every received message to the handlers registered for its type. It owns
// message type 1 (the slot table) and types 2 to 5 (player events it makes itself from the
// session's system messages); types 6 to 20 are the game protocol's.
//
// Every game message starts with the 8-byte NetMsgHeader {int16 type, int16 size, int32 sender},
// little-endian. A received message is dispatched only when it is whole and honest: its size
// field equals the bytes received, its sender field is the player it truly came from, it is not
// one of the layer's own types 2-5, and a slot table comes from the host. Anything else is
// counted, reported (diagnostics and the event listener) and dropped.
//
// Limits: sessions of 2..8 players (sessions advertising more are not listed); slot numbers
// 1..32 tracked; game messages of at most 1024 bytes; names of at most 79 characters.
// Threads: main thread only. The session service may run an I/O thread of its own, but every
// handler, callback and listener call happens on the main thread, inside qNetReceive or the
// operation that caused it.
#pragma once

#include <string>
#include <vector>

#include "qtypes.h"

enum : int32 {
  QNET_MAX_PLAYERS = 8,        // the most players a session of this game may have
  QNET_MAX_SLOTS = 32,         // slot flags kept (a session of another program may claim more)
  QNET_MAX_MESSAGE = 1024,     // the largest game message, header included
  QNET_NAME_SIZE = 80,         // session and player name texts, terminator included
  QNET_HEADER_SIZE = 8,
};

// Message types of the layer.
enum : int16 {
  QNET_MSG_SLOTS = 1,
  QNET_MSG_PLAYER_CREATED = 2,
  QNET_MSG_PLAYER_DESTROYED = 3,
  QNET_MSG_PLAYER_DATA = 4,
  QNET_MSG_PLAYER_NAME = 5,
  QNET_MSG_VEHICLE_STATE = 6,  // the game's only unguaranteed message
};

// The header as values; a message's bytes are read and written with the helpers below.
struct NetMsgHeader {
  int16 type;
  int16 size;    // the whole message in bytes, header included
  int32 sender;  // the sending player's id; 0 in the layer's player events
};

// Reads the header at the start of a message of at least 8 bytes.
NetMsgHeader qNetReadHeader(const u8* message);
// Writes the header into the first 8 bytes of a message.
void qNetWriteHeader(u8* message, int16 type, int16 size, int32 sender);

// A handler gets the player the message came from or concerns, and the whole message (its size
// is the header's size field, already checked against the bytes received). Its result is ignored.
using NetHandlerFn = int32 (*)(int32 from, const u8* message);

struct NetHandler {
  int32 type;  // compared with the message's 16-bit type
  NetHandlerFn callback;
  NetHandler* prev;
  NetHandler* next;
};

// What qNetStart keeps: the game's application id, the same in every copy of the game.
struct qNetAppRecord {
  u8 guid[16];
};

// One enumerated connection (a way of reaching other players).
struct NetConnection {
  u8 provider[16];
  std::string name;          // "Internet TCP/IP Connection"
  std::vector<u8> data;   // what selecting it takes; empty: nothing to select
};

// Describes a session to create or join, and reads its settings back.
struct NetSessionRequest {
  int32 user1, user2, user3, user4;  // the game settings (world, options, limits)
  int32 index;                       // enumerated session to join; -1 when read back
  int32 maxPlayers;
  char name[QNET_NAME_SIZE];         // at most 79 characters
};

// What the layer tells an observer (netprobe, a dialog, a test); never needed for play.
enum qNetEventKind : int32 {
  QNET_EVENT_HOSTING,         // a session is hosted; value: its discovery port
  QNET_EVENT_JOINED,          // a session is joined
  QNET_EVENT_PLAYER_CREATED,  // player: the new player
  QNET_EVENT_PLAYER_DESTROYED,
  QNET_EVENT_HOST,            // the local player became host
  QNET_EVENT_SESSION_DESC,    // the session description changed
  QNET_EVENT_SESSION_LOST,
  QNET_EVENT_REFUSED,         // a message or frame was refused; text: the reason
};

struct qNetEvent {
  qNetEventKind kind;
  int32 player;  // the player concerned, or the sender of a refused message (0: none)
  int32 value;
  std::string text;
};
using qNetEventListener = void (*)(const qNetEvent& event);

// ---- Start and stop ----

// Starts the layer with the game's application record: a fresh session service, no session,
// no player, every handler removed, then the slot-table handler registered. Returns 0 in all
// cases; when the service cannot be made the layer stays not started (qNetReceive returns 0).
int32 qNetStart(const qNetAppRecord* application);
// Closes the session, joins the service's thread and returns the layer to its initial state
// (handlers, lists, buffer and callbacks gone). Returns 0.
int32 qNetStop();
// Called once with -1 when the session is lost.
void qNetSetSessionLostCallback(void (*callback)(int32 code));
// Receives every qNetEvent (null: none). Kept across qNetStart and qNetStop.
void qNetSetEventListener(qNetEventListener listener);

// ---- Connections and sessions ----

// Rebuilds and returns the connection list (its length in *count); empty on failure.
const NetConnection* qNetGetConnections(int32* count);
// Chooses a connection on a fresh service: 1 on success, 0 on a cancel or an error. A name with
// "TCP/IP" in it turns on the capability check and asynchronous sends.
int32 qNetSelectConnection(const NetConnection* connection);
// Chooses the TCP/IP connection to "host[:port]" directly. A host returns 1 at once; a joiner
// then enumerates until that address answers (at most 5 s): 1 when it did, else 0.
int32 qNetConnectTcpAddress(const char* address, int32 host);
// Enumerates the sessions of the game: their number, -1 when the user cancelled the address
// question, 0 on another error or without a service. Never blocks.
int32 qNetEnumSessions();
// The enumerated session's name, or null.
const char* qNetGetSessionName(int32 index);
// The enumerated session's current and maximum number of players (both 0 for a bad index).
void qNetGetSessionPlayers(int32 index, int32* current, int32* maximum);
// The enumerated session's settings (index set to it), read before joining: 1, or 0 for a bad
// index.
int32 qNetGetEnumSessionSettings(int32 index, NetSessionRequest* request);
// Creates and opens a session as host: 1 or 0.
int32 qNetCreateSession(NetSessionRequest* request);
// Joins the enumerated session at request->index and fills the request with its settings: 1,
// or 0 with a message box naming the reason.
int32 qNetJoinSession(NetSessionRequest* request);

// ---- Players ----

// Creates the local player with that name: its id, or 0 with a message box on failure.
int32 qNetCreatePlayer(const char* name);
// Adds every session player not yet listed; returns the list's length.
int32 qNetEnumPlayers();
// Destroys the local player: 1, or 0 without a player or on failure.
int32 qNetDestroyPlayer();
int32 qNetGetPlayerId();
// Nonzero when the local player hosts the session.
int32 qNetIsHost();
// The id of the host's player, 0 when unknown.
int32 qNetGetHostId();
// Copies the player's long name (at most size - 1 characters, terminated): 1, or 0 for an
// unknown id.
int32 qNetGetPlayerName(int32 id, char* buffer, int32 size);
// The local player's slot, 0 without a local player.
int32 qNetGetLocalSlot();
// The player's slot when it lies in 1..maximum players of the session, else 0.
int32 qNetGetPlayerSlot(int32 id);

// ---- Session settings ----

// Fills the request from the current session (index -1): 1, or 0 without a session.
int32 qNetGetSessionSettings(NetSessionRequest* request);
// Host: writes the settings into the session description and sends it to all: 1 or 0.
int32 qNetSetSessionSettings(const NetSessionRequest* request);

// ---- Messages ----

// Receives pending messages (at most maxMessages, -1: no limit) and hands them to their handlers.
// Returns the number received: 0 while the layer is not started, -1 once the session is lost.
int32 qNetReceive(int32 maxMessages);
// Sends the message (its length is the header's size field) to all other players: unguaranteed,
// or guaranteed. A type-6 message replaces a queued older one that has not gone out.
void qNetSend(const u8* message);
void qNetSendGuaranteed(const u8* message);
// Appends a handler for the type and returns it.
NetHandler* qNetAddHandler(int32 type, NetHandlerFn callback);
// Removes every handler with that type and that callback.
void qNetRemoveHandler(int32 type, NetHandlerFn callback);

// The classic name of a result code ("DPERR_TIMEOUT"), "UNKNOWN" for any other code.
const char* qNetErrorName(int32 code);
