// net_peer: scripted peers of a game under test on the in-process hub.
//
// The game under test is this process's session layer (qNetwork) over a LoopbackHub; a NetPeer
// is another member of that hub, driven by the test through the platform interface directly: it
// hosts or joins, sends game messages built by the game's own codec (or raw bytes), hands out
// slot tables when it hosts, and reads what the game sent, decoded by the same codec.
// NetGameHost and NetGameJoin put the game under test into the session.
// Single-threaded, like the hub.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/net_msg.h"
#include "platform/net/net.h"
#include "platform/net/net_hub.h"

// The game under test: starts its session layer on the hub (the hub's factory installed) and
// hosts a session of maxPlayers, or joins the first session a peer hosts; then creates its
// player. Its id, 0 on failure. NetGameStop stops the layer and removes the factory.
int32 NetGameHost(plat::LoopbackHub& hub, const char* name, int32 maxPlayers);
int32 NetGameJoin(plat::LoopbackHub& hub, const char* name);
void NetGameStop();

class NetPeer {
 public:
  explicit NetPeer(plat::LoopbackHub& hub);
  ~NetPeer();
  NetPeer(const NetPeer&) = delete;
  NetPeer& operator=(const NetPeer&) = delete;

  // Hosts a session of the game (user words: world, options, time limit, kill limit) with its
  // player; or joins the first session listed. False when the hub refused.
  bool Host(const char* name, int32 maxPlayers, int32 world = 1);
  bool Join(const char* name);
  // Destroys its player and closes its session.
  void Leave();

  int32 Id() const { return id_; }
  const plat::NetService* Member() const { return service_.get(); }

  // Sends the message from this peer (its sender set to the peer's id): guaranteed but for type
  // 6. The size sent, 0 when it could not be encoded.
  int32 Send(NetMsg msg);
  // Bytes exactly as given, guaranteed.
  void SendRaw(const std::vector<u8>& bytes);
  // A state message: mode, slot, position and yaw; the rest zero and health 100. SendState sends
  // it from this peer.
  static NetMsg StateMsg(int32 mode, int32 slot, Vec3 position, float yaw = 0.0f);
  int32 SendState(int32 mode, int32 slot, Vec3 position, float yaw = 0.0f);
  // Host only: a slot table of {player, slot} pairs, as the session layer sends it.
  void SendSlots(const std::vector<std::pair<int32, int32>>& slots);

  // What arrived since the last drain.
  struct Inbox {
    std::vector<NetMsg> messages;             // game messages 6..20 the codec accepted
    std::vector<std::string> refused;         // reasons for those it did not
    std::vector<std::pair<int32, int32>> slots;  // the last slot table: {player, slot}
    std::vector<plat::NetSystemMessage> system;
    // The messages of one type, in order.
    std::vector<NetMsg> OfType(int16 type) const;
  };
  // Takes everything that waits (at most 4096 messages).
  Inbox Drain();

 private:
  void Connect();

  std::unique_ptr<plat::NetService> service_;
  int32 id_ = 0;
};
