// Game messages of one type (NET_MSG_TYPE, fixed when the target is built: net_msg_06 ..
// net_msg_20) from session members, through the handlers' door of the codec. The input is a
// selector byte (bit 0: 0 the host sends, 1 another joiner) and the message's bytes after its
// header; the header gets the type, the size and the sender. The game under test is a joiner of a
// hub session hosted by a scripted peer, with a weapon table of ids 0..9 and a material table of
// four materials. An accepted message must encode to its own size and decode again to the same
// bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/support/kfuzz.h"
#include "game/net_msg.h"
#include "qError/qerror.h"
#include "qModel/vmod_matl.h"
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

// Built once: the session itself never changes, since inputs go to the codec, not through the
// layer's receive, and nothing the codec keeps (its refusal counts) steers it.
struct Session {
  plat::LoopbackHub hub;
  NetPeer host{hub};
  NetPeer other{hub};

  Session() {
    qErrSetSink(Quiet);
    NetMsgSetWeaponLookup(KnownWeapon);
    vModAllocateMaterialTable();
    for (int32 i = 0; i < 4; ++i) {
      vModMaterial m{};
      vModMaterialSetDefaults(&m);
      m.r = static_cast<u8>(i * 40);
      vModFindOrAddMaterial(&m);
    }
    host.Host("host", 8);
    NetGameJoin(hub, "fuzz");
    other.Join("other");
    qNetReceive(-1);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Session* session = new Session;
  if (size < 1) return 0;
  const int32 from = (data[0] & 1) != 0 ? session->other.Id() : session->host.Id();
  const size_t body = std::min<size_t>(size - 1, size_t{NETMSG_MAX_SIZE} - size_t{QNET_HEADER_SIZE});
  u8 message[NETMSG_MAX_SIZE];
  qNetWriteHeader(message, kType, static_cast<int16>(QNET_HEADER_SIZE + body), from);
  std::memcpy(message + QNET_HEADER_SIZE, data + 1, body);
  NetMsg m;
  if (NetMsgAccept(from, message, kType, &m) != 1) return 0;
  u8 again[NETMSG_MAX_SIZE], third[NETMSG_MAX_SIZE];
  const int32 n = NetMsgEncode(&m, again);
  KFUZZ_CHECK(n == static_cast<int32>(QNET_HEADER_SIZE + body));
  NetMsg back;
  KFUZZ_CHECK(NetMsgDecode(again, n, &back, nullptr) == 0);
  KFUZZ_CHECK(NetMsgEncode(&back, third) == n && std::memcmp(again, third, static_cast<size_t>(n)) == 0);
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
    for (u8 selector = 0; selector < 2; ++selector) {
      const std::string path = std::string(folder) + "/form" + std::to_string(nth) + (selector ? "_joiner" : "_host");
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
