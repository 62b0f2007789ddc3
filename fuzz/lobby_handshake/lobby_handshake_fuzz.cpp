// The lobby handshake and framing from untrusted bytes. The first byte picks the side that
// receives them (even: a server, odd: a client that accepts any key); the rest arrives in pieces
// whose sizes the following bytes give, as a network would cut it. A session either fails with
// a reason or keeps within its frame limit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "platform/fs/fs.h"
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
      KFUZZ_CHECK(frame.size() <= on::wire::kMaxFrame);
    }
    if (!alive || session.failed()) {
      KFUZZ_CHECK(!session.error().empty());
      break;
    }
    session.output().clear();
  }
  return 0;
}

// The client's hello as a server receives it, the server's answer as a client does.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  namespace on = plat::online;
  if (!on::CryptoInit()) return 1;
  on::SecureSession client = on::SecureSession::Client([](const on::Key32&) { return true; });
  on::SecureSession server = on::SecureSession::Server(on::X25519Generate());
  const std::string hello = client.output();
  server.feed(reinterpret_cast<const uint8_t*>(hello.data()), hello.size());
  const std::string seeds[][2] = {{"client_hello", std::string("\0\x07", 2) + hello + std::string(24, 'h')},
                                  {"server_hello", std::string("\x01\x3f", 2) + server.output() + std::string(40, 'f')}};
  for (const auto& s : seeds) {
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + s[0], s[1].data(), s[1].size())) return 1;
  }
  return 0;
}
