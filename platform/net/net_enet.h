// plat net, ENet back end: sessions over UDP with a LAN beacon for discovery.
//
// Declared here; see net_enet.cpp for the protocol. The environment settings it reads:
//   KORVEL_NET_DISCOVERY_PORT     the beacon's port (28141 by default; 0: a free port)
//   KORVEL_NET_DISCOVERY_ADDRESS  where queries go without a direct address (default: the LAN
//                                 broadcast; tests set 127.0.0.1)
//   KORVEL_NET_PORT_FILE          a host writes its discovery port there when set
//   KORVEL_NET_GAME_PORT          the first game port tried (28140 by default; 0: a free port)
#pragma once

#include <memory>

#include "platform/net/net.h"

namespace plat {

// Makes an ENet service (its I/O thread starts with the first session or enumeration).
int32_t NetCreateEnetService(std::unique_ptr<NetService>* out);

// Tests only: while deaf, the ENet service drops every datagram its session socket receives,
// as a cut cable would. False for a service of another back end.
bool NetEnetSetDeaf(NetService* service, bool deaf);

}  // namespace plat
