// plat net, frames: the bytes the ENet back end puts on the wire, written and read field by
// field (little-endian). Every decoder checks each length and count against the bytes really
// there and refuses the whole frame (false, with a reason) when anything is off: nothing of a
// refused frame is used.
//
// Beacon (plain UDP on the discovery port): a query is exactly kBeaconQueryBytes long (padded
// with zeros); an answer never longer. Session frames (over ENet, at most kFrameMaxBytes):
// one type byte, then the body of that type.
// No state: any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/net.h"

namespace plat::netframe {

enum : uint32_t {
  kBeaconQueryBytes = 512,
  kFrameMaxBytes = 4096,
  kVersion = 1,
};

// ---- Beacon ----
struct BeaconQuery {
  NetGuid application;
};
struct BeaconAnswer {
  NetSessionDesc desc;
  uint16_t gamePort = 0;
};
std::vector<uint8_t> EncodeQuery(const BeaconQuery& q);
bool DecodeQuery(const uint8_t* data, size_t size, BeaconQuery* q, std::string* why);
std::vector<uint8_t> EncodeAnswer(const BeaconAnswer& a);
bool DecodeAnswer(const uint8_t* data, size_t size, BeaconAnswer* a, std::string* why);

// ---- Session frames ----
enum class FrameType : uint8_t {
  kJoin = 1,          // joiner -> host: application, session instance
  kWelcome = 2,       // host -> joiner: the joiner's id and the roster
  kRefuse = 3,        // host -> joiner: the result code
  kCreatePlayer = 4,  // joiner -> host: names
  kDestroyPlayer = 5, // joiner -> host
  kRoster = 6,        // host -> all: who is there, the host, the description
  kGame = 7,          // joiner -> host: a message; host -> all: the sender's id and the message
  kRejoin = 8,        // survivor -> candidate after the host is gone: session instance, id
};

struct RosterEntry {
  int32_t id = 0;
  bool created = false;  // has a player (else joined only)
  uint32_t ip = 0;       // IPv4, network order as ENet keeps it
  uint16_t port = 0;     // where the member listens
  std::string shortName;
  std::string longName;
  bool operator==(const RosterEntry&) const = default;
};

struct Roster {
  int32_t hostId = 0;
  int32_t nextId = 0;  // the next id a host gives; carried so that no host reuses one
  NetSessionDesc desc;
  std::vector<RosterEntry> entries;  // at most kNetMaxPlayers
};

struct Frame {
  FrameType type = FrameType::kJoin;
  NetGuid application;      // join
  NetGuid instance;         // join, rejoin
  int32_t id = 0;           // welcome: yours; rejoin: mine; game from host: the sender
  int32_t result = 0;       // refuse
  std::string shortName;    // create player
  std::string longName;
  Roster roster;            // welcome, roster
  std::vector<uint8_t> payload;  // game
};

// The frame's bytes; a game frame from a joiner carries no id (fromHost false).
std::vector<uint8_t> Encode(const Frame& f, bool fromHost);
// fromHost tells how a game frame is laid out (the host's carry the sender's id).
bool Decode(const uint8_t* data, size_t size, bool fromHost, Frame* f, std::string* why);

}  // namespace plat::netframe
