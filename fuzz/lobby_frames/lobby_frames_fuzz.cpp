// Lobby frames from untrusted bytes: the first byte picks the decoder (even: the server's, which
// takes what clients send; odd: the client's). A refusal names its reason; a frame that is
// taken writes back to the same bytes, and those decode to the same message.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "fuzz/support/kfuzz.h"
#include "platform/fs/fs.h"
#include "platform/online/lobby_wire.h"

namespace wire = plat::online::wire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool serverSide = (data[0] & 1) == 0;
  wire::Message m;
  std::string why;
  const bool ok = serverSide ? wire::DecodeFromClient(data + 1, size - 1, &m, &why)
                             : wire::DecodeFromServer(data + 1, size - 1, &m, &why);
  if (!ok) {
    KFUZZ_CHECK(!why.empty());
    return 0;
  }
  const std::vector<uint8_t> again = wire::Encode(m);
  KFUZZ_CHECK(again.size() == size - 1 && std::equal(again.begin(), again.end(), data + 1));
  wire::Message back;
  KFUZZ_CHECK(serverSide ? wire::DecodeFromClient(again.data(), again.size(), &back, &why)
                         : wire::DecodeFromServer(again.data(), again.size(), &back, &why));
  KFUZZ_CHECK(wire::SameMessage(m, back));
  return 0;
}

// One seed of every kind as the encoder writes it, and a few with their records filled.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  std::vector<std::pair<std::string, wire::Message>> seeds;
  [&]<size_t... I>(std::index_sequence<I...>) {
    (seeds.emplace_back("", std::variant_alternative_t<I, wire::Message>{}), ...);
  }(std::make_index_sequence<std::variant_size_v<wire::Message>>{});
  plat::online::ChannelInfo channel{17, 2, 4, 3, 120, "Dunes", {}, true};
  plat::online::UserInfo owner{plat::online::kUserOwner, 0x0100007F, 40123, "ana"};
  plat::online::UpdateInfo update{"Fixes", "127.0.0.1:28142", "1.0.4", "p.pak", "Update-1.0.4", 99, "korvel-update 1\n"};
  seeds.emplace_back("-login", wire::Login{"ana", 1, "pass-word"});
  seeds.emplace_back("-create", wire::CreateChannel{channel});
  seeds.emplace_back("-private", wire::SendPrivate{{"bo", "cy"}, "psst"});
  seeds.emplace_back("-start", wire::StartGame{{"ana", "bo"}, 40123});
  seeds.emplace_back("-list", wire::ChannelList{0, {channel, channel, channel}});
  seeds.emplace_back("-users", wire::UserList{0, channel, {owner, owner}});
  seeds.emplace_back("-updates", wire::Updates{0, {update}});
  seeds.emplace_back("-kicked", wire::Kicked{0, channel, owner, owner});
  seeds.emplace_back("-time", wire::ServerTime{0, 1700000000123LL});
  for (const auto& [suffix, m] : seeds) {
    const std::vector<uint8_t> bytes = wire::Encode(m);
    char name[16];
    std::snprintf(name, sizeof name, "%04x", static_cast<unsigned>(wire::KindOf(m)));
    std::string seed(1, wire::FromClient(wire::KindOf(m)) ? 0 : 1);
    seed.append(bytes.begin(), bytes.end());
    const std::string path = std::string(folder) + "/" + name + suffix;
    if (!plat::WriteFileAtomic(path, seed.data(), seed.size())) return 1;
  }
  return 0;
}
