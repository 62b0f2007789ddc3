// Session frames from untrusted bytes: the first byte says whether they came from the host (a
// game frame then carries its sender). A frame that is taken must write back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/net/net_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool fromHost = (data[0] & 1) != 0;
  plat::netframe::Frame f;
  std::string why;
  if (!plat::netframe::Decode(data + 1, size - 1, fromHost, &f, &why)) {
    if (why.empty()) std::abort();  // every refusal names its reason
    return 0;
  }
  const std::vector<uint8_t> again = plat::netframe::Encode(f, fromHost);
  if (again.size() != size - 1 || !std::equal(again.begin(), again.end(), data + 1)) std::abort();
  return 0;
}
