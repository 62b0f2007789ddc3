// net_forms: one game message of every form (types 6..20, each layout's variants: with and
// without lock entries, score tables and chat texts empty and full, the three pickup kinds, the
// four activation types), every value inside the codec's rules, weapons 3 and 5 (the weapon table
// must know them). The sender is 1001. Header only:
// the codec tests and the fuzz targets' seeds share it.
#pragma once

#include <cstring>
#include <vector>

#include "game/net_msg.h"

inline NetMsg NetMsgMake(int16 type) {
  NetMsg m;
  std::memset(&m, 0, sizeof m);
  m.type = type;
  m.sender = 1001;
  return m;
}

inline std::vector<NetMsg> NetMsgEveryForm() {
  std::vector<NetMsg> out;
  NetMsg m = NetMsgMake(NETMSG_STATE);
  m.state = NetStateMsg{101, 900, 5, 8, 1, 0, {0, 0, -1}, {1, 2, 3}, {4, 5, 6}, {0.1f, 3.0f, -0.2f}, 75.0f, 0, {}};
  out.push_back(m);
  m.state.lockCount = NETMSG_MAX_LOCKS;
  for (int32 i = 0; i < NETMSG_MAX_LOCKS; ++i) m.state.locks[i] = Vec3{float(i), -float(i), 0.5f};
  out.push_back(m);
  m = NetMsgMake(NETMSG_FIRE);
  m.fire = NetFireMsg{3, 0, {7, 8, 9}};
  out.push_back(m);
  m = NetMsgMake(NETMSG_KILL);
  m.kill = NetKillMsg{0, 1002};
  out.push_back(m);
  m = NetMsgMake(NETMSG_SCORES);
  out.push_back(m);  // no entries
  m.scores.count = NETMSG_MAX_SCORES;
  for (int32 i = 0; i < NETMSG_MAX_SCORES; ++i) m.scores.entries[i] = NetScoreEntry{1001 + i, 511 - i, 127 - i};
  out.push_back(m);
  m = NetMsgMake(NETMSG_HIT);
  m.hit = NetHitMsg{5, {0, 0, 0}, 1003};
  out.push_back(m);
  m = NetMsgMake(NETMSG_CHAT);
  out.push_back(m);  // empty text
  m.chat.length = NETMSG_MAX_CHAT;
  for (int32 i = 0; i < NETMSG_MAX_CHAT; ++i) m.chat.text[i] = static_cast<char>('a' + i % 26);
  out.push_back(m);
  m = NetMsgMake(NETMSG_HOST_CLOCK);
  m.clock = NetClockMsg{599.5f, 0x5};
  out.push_back(m);
  m.type = NETMSG_MATCH_STATE;
  m.clock = NetClockMsg{10.0f, 0x3B};
  out.push_back(m);
  m = NetMsgMake(NETMSG_LAPS);
  m.laps = NetLapsMsg{3, 182.25f};
  out.push_back(m);
  m = NetMsgMake(NETMSG_CRATER);
  m.crater = NetCraterMsg{NETMSG_CRATER_RELAYED, -1, {10, 0, 20}, 1000.0f};
  out.push_back(m);
  m.type = NETMSG_QUICKSAND;
  m.crater = NetCraterMsg{0, -1, {-5, 1, 2}, 4.5f};
  out.push_back(m);
  m = NetMsgMake(NETMSG_PICKUP);
  m.pickup = NetPickupMsg{NETPICKUP_CREATED, NETMSG_MAX_PICKUP_ID, 39, 12, {1, 2, 3}, {0, 1.5f, 0}, 30.0f};
  out.push_back(m);
  m.pickup = NetPickupMsg{NETPICKUP_REMOVED, 0, 0, 0, {}, {}, 0};
  out.push_back(m);
  m.pickup.kind = NETPICKUP_TAKEN;
  out.push_back(m);
  m = NetMsgMake(NETMSG_AIRDROP);
  m.airdrop = NetAirdropMsg{{3, 40, -3}, 39, 77};
  out.push_back(m);
  for (int32 type = 1; type <= 4; ++type) {
    m = NetMsgMake(NETMSG_ACTIVATION);
    m.activation.type = type;
    m.activation.id = 0x0C000001u;
    std::strcpy(m.activation.anim, "door_slide");
    m.activation.node = m.activation.nodeA = m.activation.nodeB = -1;
    m.activation.position = Vec3{1, 2, 3};
    m.activation.orientation = Vec3{0, 0.5f, 0};
    m.activation.vector = Vec3{0, 1, 0};
    m.activation.offsetA = Vec3{0.25f, 0, 0};
    m.activation.offsetB = Vec3{0, 0, 0.25f};
    out.push_back(m);
  }
  m = NetMsgMake(NETMSG_GAME_START);
  m.start = NetGameStartMsg{7, 511, 1, 3};
  out.push_back(m);
  return out;
}


// The nth form of the type in NetMsgEveryForm's order (a zeroed message of the type when none).
inline NetMsg NetMsgFormOf(int16 type, int32 nth = 0) {
  for (const NetMsg& m : NetMsgEveryForm()) {
    if (m.type == type && nth-- == 0) return m;
  }
  return NetMsgMake(type);
}
