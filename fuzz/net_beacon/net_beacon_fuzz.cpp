// Beacon datagrams from untrusted bytes, read both as a query and as an answer. An answer that is
// taken writes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/net/net_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::netframe::BeaconQuery q;
  plat::netframe::BeaconAnswer a;
  std::string why;
  plat::netframe::DecodeQuery(data, size, &q, &why);
  if (plat::netframe::DecodeAnswer(data, size, &a, &why)) {
    const std::vector<uint8_t> again = plat::netframe::EncodeAnswer(a);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
  }
  return 0;
}
