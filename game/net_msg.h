// net_msg: the game's messages 6 to 20 as records, with one encoder and one checked decoder for
// each layout, the sender rules and the count of refused messages.
//
// Handlers never read a message's bytes themselves: they take the record NetMsgAccept gives, so
// a refused message is never applied in part. The decoder checks the size against the layout
// (exactly), every float for being finite and every code, index and count against what it may
// index: mode 0..5, slot 0..8, weapon codes row 0..9 with launcher 0..1, weapon ids known to the
// weapon table, pickup types 0..39, pickup ids 0..0x7FFFFFFE, crater materials -1 or a material
// of the table, radius in (0, 1000], activation records through the animation module's reader
// with a name of 1..32 characters, game starts with world 1..7, time limit >= 1 and kill limit
// 1..511. The sender rules: score tables, clocks, match states, air drops and relayed (0x80)
// craters and quicksand come only from the host; laps are for the host alone (ignored
// elsewhere); a game start comes from a player the session lists; a kill names a killer the
// session lists.
// Bytes are little-endian, written and read field by field; bytes the layouts leave zero or
// undefined are written 0 and never read.
// Owns: the weapon lookup the decoder checks ids with, the refusal counts. Main thread only.
#pragma once

#include "qEffect/qeffect.h"
#include "qMath/qmath_types.h"
#include "qNetwork/qnetwork.h"
#include "qtypes.h"

enum : int16 {
  NETMSG_STATE = 6,
  NETMSG_FIRE = 7,
  NETMSG_KILL = 8,
  NETMSG_SCORES = 9,
  NETMSG_HIT = 10,
  NETMSG_CHAT = 11,
  NETMSG_HOST_CLOCK = 12,
  NETMSG_MATCH_STATE = 13,
  NETMSG_LAPS = 14,
  NETMSG_CRATER = 15,
  NETMSG_QUICKSAND = 16,
  NETMSG_PICKUP = 17,
  NETMSG_AIRDROP = 18,
  NETMSG_ACTIVATION = 19,
  NETMSG_GAME_START = 20,
};

enum : int32 {
  NETMSG_FIRST_TYPE = 6,
  NETMSG_LAST_TYPE = 20,
  NETMSG_MAX_SIZE = 1024,  // the session layer's largest message
  NETMSG_STATE_SIZE = 68,  // without lock entries
  NETMSG_MAX_LOCKS = 10,
  NETMSG_MAX_SCORES = 8,
  NETMSG_MAX_CHAT = NETMSG_MAX_SIZE - 12,
  NETMSG_MODES = 6,         // mode ids 0 basic .. 5 amphibious
  NETMSG_MAX_SLOT = 8,      // slots 0 (none yet) .. 8
  NETMSG_WEAPON_ROWS = 10,  // a selection code is row * 100 + launcher
  NETMSG_PICKUP_TYPES = 40,
  NETMSG_MAX_PICKUP_ID = 0x7FFFFFFE,  // the next id (id + 1) still fits
  NETMSG_MAX_KILL_LIMIT = 511,        // 9 bits of the score word
  NETMSG_WORLDS = 7,
  NETMSG_CRATER_RELAYED = 0x80,  // crater and quicksand flags: made and passed on by the host
};

constexpr float kNetMsgMaxRadius = 1000.0f;

// Vehicle-state flags (type 6).
enum : uint32 {
  NETSTATE_MODE_MASK = 0xFF,
  NETSTATE_SLOT_SHIFT = 8,
  NETSTATE_SLOT_MASK = 0xFF00,
  NETSTATE_PRIMARY_FIRED = 1u << 16,
  NETSTATE_SECONDARY_FIRED = 1u << 17,
  NETSTATE_LOCKS = 1u << 18,
};

// Pickup kinds (type 17).
enum : int16 {
  NETPICKUP_CREATED = 1,
  NETPICKUP_REMOVED = 2,
  NETPICKUP_TAKEN = 8,
};

struct NetStateMsg {  // 6: 68 bytes, or 72 + 12 n with lock entries
  int16 primaryCode;  // row * 100 + launcher
  int16 secondaryCode;
  int32 mode;  // 0..5
  int32 slot;  // the sender's slot, 0..8
  int32 primaryFired;  // 0 or 1: the trigger was held at some frame since the last state
  int32 secondaryFired;
  Vec3 gunDirection;  // receivers ignore it
  Vec3 aimPoint;
  Vec3 position;
  Vec3 angles;  // pitch, yaw, roll, radians
  float health;
  int32 lockCount;  // 0..10; lock entries follow when positive
  Vec3 locks[NETMSG_MAX_LOCKS];
};

struct NetFireMsg {  // 7: 28 bytes
  int16 weaponId;
  int32 target;  // always 0 from this game
  Vec3 aimPoint;
};

struct NetKillMsg {  // 8: 16 bytes; the header's sender is the victim
  int16 weaponId;  // 0: no weapon
  int32 killer;    // the victim itself for a self-kill
};

struct NetScoreEntry {
  int32 id;
  int32 kills;  // 0..511
  int32 laps;   // 0..127
};

struct NetScoresMsg {  // 9: 12 + 8 n bytes, n 0..8
  int32 count;
  NetScoreEntry entries[NETMSG_MAX_SCORES];
};

struct NetHitMsg {  // 10: 28 bytes
  int16 weaponId;
  Vec3 position;  // (0, 0, 0): the detonation had no position
  int32 shooter;
};

struct NetChatMsg {  // 11: L + 12 bytes
  int32 length;  // 0..NETMSG_MAX_CHAT
  char text[NETMSG_MAX_CHAT];  // not terminated
};

struct NetClockMsg {  // 12 host clock (20 bytes) and 13 match state (16 bytes)
  float clock;  // seconds
  int16 flags;
};

struct NetLapsMsg {  // 14: 16 bytes
  int16 laps;
  float raceTime;
};

struct NetCraterMsg {  // 15 crater, 16 quicksand: 32 bytes
  int32 flags;     // NETMSG_CRATER_RELAYED; quicksand carries 16 bits
  int32 material;  // crater only: -1 or a material index of the table
  Vec3 position;
  float radius;  // (0, 1000]
};

struct NetPickupMsg {  // 17: 16 bytes (removed, taken) or 52 (created)
  int16 kind;  // NETPICKUP_*
  int32 id;    // 0..0x7FFFFFFE
  // Created only:
  int32 typeIndex;  // 0..39
  int32 amount;
  Vec3 position;
  Vec3 orientation;
  float respawnDelay;
};

struct NetAirdropMsg {  // 18: 28 bytes
  Vec3 position;
  int16 typeIndex;  // 0..39
  int32 id;         // 0..0x7FFFFFFE
};

struct NetGameStartMsg {  // 20: 20 bytes
  int16 world;      // 1..7
  int16 killLimit;  // 1..511: kills, or laps in race worlds
  int32 timeLimit;  // minutes, >= 1
  int32 options;    // bit 0 maps allowed, bit 1 name tags
};

// One decoded message: its type and sender (the header's) and the record of that type.
struct NetMsg {
  int16 type;
  int32 sender;
  union {
    NetStateMsg state;
    NetFireMsg fire;
    NetKillMsg kill;
    NetScoresMsg scores;
    NetHitMsg hit;
    NetChatMsg chat;
    NetClockMsg clock;  // 12 and 13
    NetLapsMsg laps;
    NetCraterMsg crater;  // 15 and 16
    NetPickupMsg pickup;
    NetAirdropMsg airdrop;
    qEffActivationRecord activation;
    NetGameStartMsg start;
  };
};

// The application id the sessions of this game carry (the same in every copy of the game).
const qNetAppRecord* NetGameApplication();

// ---- Encoding ----

// Writes the message of msg->type with msg->sender into out: its size, or 0 when the record does
// not fit its layout (a type outside 6..20, a lock or score count, chat length, pickup kind or
// activation type outside its range). Values are written as they are; the decoder judges them.
int32 NetMsgEncode(const NetMsg* msg, u8 out[NETMSG_MAX_SIZE]);

// ---- Decoding ----

// Reads the message of size bytes (the header's size field must say the same) into *out after
// every check of its layout and values: 0, or -1 with the reason in *why (when not null) and
// *out untouched.
int32 NetMsgDecode(const u8* bytes, int32 size, NetMsg* out, const char** why);

// The handler's one door: decodes the message (its size is the header's, which the session
// layer checked against the bytes received), checks that it is of the handler's type and the
// sender rules above. 1 accepted (*out holds it, and it is logged as received), 0 to be ignored
// (laps away from the host), -1 refused: counted, logged and reported with its reason.
int32 NetMsgAccept(int32 from, const u8* message, int16 type, NetMsg* out);

// Takes the message through NetMsgAccept and drops it: the handler of a part of the protocol not
// built yet, which must still refuse (and count) what it would not take. 0.
int32 NetMsgDrop(int32 from, const u8* message, int16 type);

// Counts a refusal of a message of that type from that sender, logs and reports it. Handlers
// call it for refusals of their own (a record the game cannot take).
void NetMsgRefuse(int32 type, int32 from, const char* why);
// Refusals since the last reset, of one type (6..20) or of all (0).
int32 NetMsgRefusedCount(int32 type);
void NetMsgResetCounts();

// ---- Sending ----

// Encodes and sends the message to all other players (sender: the local player), guaranteed for
// every type but 6, and logs it: the size sent, or 0 when it could not be encoded.
int32 NetMsgSend(NetMsg* msg);
// Hands the message (its sender as it stands) to a local handler as if it had arrived from that
// sender: what the host sends it also applies to itself.
void NetMsgApply(const NetMsg* msg, NetHandlerFn handler);

// ---- The tables the decoder checks against ----

// Answers whether the weapon table holds a weapon with that id. Null (the start): the weapons
// module's table (qWepFindById).
using NetMsgWeaponKnownFn = int32 (*)(int32 id);
void NetMsgSetWeaponLookup(NetMsgWeaponKnownFn known);
