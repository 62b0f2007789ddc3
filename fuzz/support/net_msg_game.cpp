// Game messages of one type (NET_MSG_TYPE, fixed when the target is built: net_msg_06 ..
// net_msg_20) from session members. The input is a selector byte (bit 0: which of the two peers
// sends; bit 1: the game's role) and the message's bytes after its header; the header gets the
// type, the size and the sender. The game under test is either a joiner (slot 2) of a hub
// session hosted by a scripted peer, the other peer a second joiner, or the host of a session
// the two peers joined; a weapon table of ids 0..9, its handlers registered. Each input gets a fresh scene
// (the flat world, the template "tank_99", the local vehicle), the mission's network start, then
// the message through the session layer and the game's handler, and everything it made goes
// again. Checked: a message the codec accepts encodes to its own size and decodes again to the
// same bytes; an accepted state of a listed peer leaves that player with a record whose vehicle
// targets its position; the records never outnumber the session.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_engine.h"
#include "game/mission.h"
#include "game/net_msg.h"
#include "game/net_players.h"
#include "game/vehicle.h"
#include "game/vehicle_types.h"
#include "qError/qerror.h"
#include "qNetwork/qnetwork.h"
#include "tests/support/net_forms.h"
#include "tests/support/net_peer.h"

#ifndef NET_MSG_TYPE
#error "NET_MSG_TYPE names the message type of the target"
#endif

namespace {

constexpr int16 kType = NET_MSG_TYPE;
static_assert(kType >= NETMSG_FIRST_TYPE && kType <= NETMSG_LAST_TYPE);

int32 KnownWeapon(int32 id) { return id >= 0 && id <= 9 ? 1 : 0; }
void Quiet(int32, const char*, int32, const std::string&) {}

CVehicleModalData g_track{}, g_amphib{};

CVehicle* NewVehicle(vwNode* node, const Vec3& position) {
  auto* v = new CVehicle();
  VehicleListAppend(v);
  VehicleTakeIndex(v);
  v->AddMode()->modal = &g_track;
  v->AddMode()->modal = &g_amphib;
  v->state->modelNode = node;
  v->state->position = position;
  v->state->driveState = DRIVE_DEAD;
  return v;
}

// The player set-up's stand-in: a vehicle on the clone the game made and named.
CVehicle* MakeVehicle(const Vec3* position, const char*, float, const char* instance) {
  vwNode* node = vwListFindNode(vwLIST_ALL, instance);
  return node != nullptr ? NewVehicle(node, *position) : nullptr;
}

vwNode* Tank(const char* name, vwNode* world) {
  vwNode* root = vwObject3DNew();
  if (root == nullptr) return nullptr;
  vwNodeSetDescription(root, name);
  for (const char* part : {"turret", "gun"}) {
    vwNode* child = vwObject3DNew();
    if (child == nullptr) break;
    vwNodeSetDescription(child, part);
    vwNodeAddChild(root, child);
  }
  vwNodeAddChild(world, root);
  return root;
}

// The session lives as long as the process: the inputs reach the game through it, and nothing
// of theirs stays in it (a peer the layer forgets is listed again at the game's next look).
struct Session {
  plat::LoopbackHub hub;
  std::unique_ptr<NetPeer> host, other;  // the joiner role's; in the host role two joiners
  const plat::NetService* layer = nullptr;
  int32 gameHosts = -1;

  Session() {
    qErrSetSink(Quiet);
    NetMsgSetWeaponLookup(KnownWeapon);
    NetSetVehicleFactory(MakeVehicle);
    g_track.modeId = VMODE_TRACK;
    g_amphib.modeId = VMODE_AMPHIB;
  }
  // The game in the role asked for; a change of role makes a new session.
  void Become(int32 hosts) {
    if (hosts == gameHosts) return;
    if (gameHosts >= 0) {
      host->Leave();
      other->Leave();
      NetGameStop();
    }
    gameHosts = hosts;
    host = std::make_unique<NetPeer>(hub);
    other = std::make_unique<NetPeer>(hub);
    if (hosts) {
      NetGameHost(hub, "fuzz", 8);
      layer = hub.LastMade();
      host->Join("first");
      other->Join("second");
    } else {
      host->Host("host", 8);
      NetGameJoin(hub, "fuzz");
      layer = hub.LastMade();
      other->Join("other");
      host->SendSlots({{host->Id(), 1}, {qNetGetPlayerId(), 2}, {other->Id(), 3}});
    }
    qNetReceive(-1);
    NetRegisterHandlers();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Session* session = new Session;
  if (size < 1) return 0;
  session->Become((data[0] >> 1) & 1);
  const int32 from = (data[0] & 1) != 0 ? session->other->Id() : session->host->Id();
  const size_t body = std::min<size_t>(size - 1, size_t{NETMSG_MAX_SIZE} - size_t{QNET_HEADER_SIZE});
  const int32 length = static_cast<int32>(QNET_HEADER_SIZE + body);
  u8 message[NETMSG_MAX_SIZE];
  qNetWriteHeader(message, kType, static_cast<int16>(length), from);
  std::memcpy(message + QNET_HEADER_SIZE, data + 1, body);

  // The codec alone: what it accepts it writes back the same.
  NetMsg m;
  const bool accepted = NetMsgDecode(message, length, &m, nullptr) == 0;
  if (accepted) {
    u8 again[NETMSG_MAX_SIZE], third[NETMSG_MAX_SIZE];
    const int32 n = NetMsgEncode(&m, again);
    KFUZZ_CHECK(n == length);
    NetMsg back;
    KFUZZ_CHECK(NetMsgDecode(again, n, &back, nullptr) == 0);
    KFUZZ_CHECK(NetMsgEncode(&back, third) == n && std::memcmp(again, third, static_cast<size_t>(n)) == 0);
  }

  // The game: a fresh scene, the network start, the message through the layer to its handler.
  kfuzz::Scene scene;
  if (kfuzz::SceneStart(&scene)) {
    CMission::State().world = scene.world;
    Tank("tank_99", scene.world);
    CVehicle* own = NewVehicle(Tank("tank_00", scene.world), Vec3{5.0f, 0.0f, -5.0f});
    own->state->driveState = DRIVE_PLAYER;
    VehicleSetPlayer(own);
    NetMissionStart();
    session->hub.InjectRaw(session->layer, from, std::vector<uint8_t>(message, message + length));
    qNetReceive(-1);
    KFUZZ_CHECK(NetPlayerCount() <= QNET_MAX_PLAYERS);
    if (kType == NETMSG_STATE && accepted) {
      const CNetPlayer* p = NetFindPlayer(from);
      KFUZZ_CHECK(p != nullptr && p->vehicle != nullptr);
      KFUZZ_CHECK(std::memcmp(&p->vehicle->state->netPosition, &m.state.position, sizeof(Vec3)) == 0);
      KFUZZ_CHECK(own->state->netUpdatePending == 0);
    }
    session->host->Drain();  // what the game sent back
    session->other->Drain();
    NetFreePlayers();
    NetRegisterHandlers();  // a game start dropped them
    VehicleFreeAll();
    CMission::State().world = nullptr;
  }
  kfuzz::SceneStop(&scene);
  return 0;
}

// One seed per form of the type, as the host and as the other joiner would send it.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  int failed = 0;
  int32 nth = 0;
  for (const NetMsg& form : NetMsgEveryForm()) {
    if (form.type != kType) continue;
    u8 bytes[NETMSG_MAX_SIZE];
    const int32 n = NetMsgEncode(&form, bytes);
    for (u8 selector = 0; selector < 4; ++selector) {
      const char* const kinds[] = {"_host", "_joiner", "_to_host_a", "_to_host_b"};
      const std::string path = std::string(folder) + "/form" + std::to_string(nth) + kinds[selector];
      std::FILE* f = std::fopen(path.c_str(), "wb");
      failed |= f == nullptr;
      if (f == nullptr) continue;
      failed |= std::fwrite(&selector, 1, 1, f) != 1;
      failed |= std::fwrite(bytes + QNET_HEADER_SIZE, 1, static_cast<size_t>(n - QNET_HEADER_SIZE), f) !=
                static_cast<size_t>(n - QNET_HEADER_SIZE);
      failed |= std::fclose(f) != 0;
    }
    ++nth;
  }
  return failed;
}
