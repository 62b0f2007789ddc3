// Lobby frames from untrusted bytes: the first byte picks the decoder (even: the server's, which
// takes what clients send; odd: the client's). A refusal names its reason; a frame that is
// taken writes back to the same bytes, and those decode to the same message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/online/lobby_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  namespace wire = plat::online::wire;
  const bool serverSide = (data[0] & 1) == 0;
  wire::Message m;
  std::string why;
  const bool ok = serverSide ? wire::DecodeFromClient(data + 1, size - 1, &m, &why)
                             : wire::DecodeFromServer(data + 1, size - 1, &m, &why);
  if (!ok) {
    if (why.empty()) std::abort();
    return 0;
  }
  const std::vector<uint8_t> again = wire::Encode(m);
  if (again.size() != size - 1 || !std::equal(again.begin(), again.end(), data + 1)) std::abort();
  wire::Message back;
  if (!(serverSide ? wire::DecodeFromClient(again.data(), again.size(), &back, &why)
                   : wire::DecodeFromServer(again.data(), again.size(), &back, &why)) ||
      !wire::SameMessage(m, back)) {
    std::abort();
  }
  return 0;
}
