// The lobby handshake and framing from untrusted bytes. The first byte picks the side that
// receives them (even: a server, odd: a client that accepts any key); the rest arrives in pieces
// whose sizes the following bytes give, as a network would cut it. A session either fails with
// a reason or keeps within its frame limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/online/lobby_session.h"
#include "platform/online/lobby_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace on = plat::online;
  static const bool ready = on::CryptoInit();
  static const on::KeyPair key = on::X25519Generate();
  if (!ready || size < 2) return 0;
  on::SecureSession session = (data[0] & 1) == 0
                                  ? on::SecureSession::Server(key)
                                  : on::SecureSession::Client([](const on::Key32&) { return true; });
  const size_t piece = 1 + data[1] % 64;
  size_t at = 2;
  std::vector<uint8_t> frame;
  while (at < size) {
    const size_t n = std::min(piece, size - at);
    const bool alive = session.feed(data + at, n);
    at += n;
    for (int i = 0; i < 64; ++i) {
      const int rc = session.nextFrame(&frame);
      if (rc <= 0) break;
      if (frame.size() > on::wire::kMaxFrame) std::abort();
    }
    if (!alive || session.failed()) {
      if (session.error().empty()) std::abort();
      break;
    }
    session.output().clear();
  }
  return 0;
}
