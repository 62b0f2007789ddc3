// plat online session: the lobby protocol's handshake and encrypted framing, as a state machine
// over bytes (no sockets), used the same way by the client, the downloader and korvel-lobby.
//
// Handshake:
//   client -> server  hello: "KVLB", u16 version, client ephemeral X25519 key (38 bytes)
//   server -> client  "KVLB", u16 version, server static key, server ephemeral key, the header of
//                     the server's secretstream (94 bytes)
//   client -> server  the header of the client's secretstream (24 bytes)
// Both sides hash the two X25519 results (client ephemeral with server static, and with server
// ephemeral) and the three public keys into one key per direction, so a later leak of the
// server's static key opens no recorded session, and a server without the pinned key's secret
// cannot produce a stream the client can read.
// Frames after it: u32 length of the ciphertext, then a secretstream message whose plaintext is
// one wire frame (at most wire::kMaxFrame bytes). A length past the limit, a frame that fails
// authentication or a handshake of the wrong shape ends the session: failed() with a reason.
// One thread at a time per session.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/online/lobby_crypto.h"

namespace plat::online {

inline constexpr uint16_t kProtocolVersion = 1;
inline constexpr size_t kClientHelloSize = 38;
inline constexpr size_t kServerHelloSize = 94;
inline constexpr size_t kStreamHeaderSize = 24;

class SecureSession {
 public:
  // Decides whether the server's static key is acceptable (the pin check).
  using KeyCheck = std::function<bool(const Key32& serverKey)>;

  static SecureSession Client(KeyCheck check);
  static SecureSession Server(const KeyPair& staticKey);
  SecureSession(SecureSession&&) noexcept;
  SecureSession& operator=(SecureSession&&) noexcept;
  ~SecureSession();

  // Takes bytes from the peer. False once the session failed.
  bool feed(const uint8_t* data, size_t size);
  // The next frame's plaintext: 1 a frame, 0 none complete yet, -1 failed.
  int nextFrame(std::vector<uint8_t>* plain);
  // Encrypts one frame into the output. False before the session is open, or for a frame over
  // the limit.
  bool send(const std::vector<uint8_t>& plain);

  // Bytes to write to the peer; the caller removes what it wrote.
  std::string& output() { return out_; }
  const std::string& output() const { return out_; }
  bool open() const { return state_ == State::kOpen; }
  bool failed() const { return state_ == State::kFailed; }
  const std::string& error() const { return error_; }
  // The server's static key as the client saw it (after the server's hello).
  const Key32& serverKey() const { return serverStatic_; }
  // True when the client refused the server's key (the pin check said no).
  bool keyRefused() const { return keyRefused_; }

 private:
  enum class State { kClientWaitHello, kServerWaitHello, kServerWaitHeader, kOpen, kFailed };
  SecureSession() = default;
  void fail(const std::string& why);
  bool step();  // one unit of handshake input; false when more bytes are needed or failed

  State state_ = State::kFailed;
  bool isServer_ = false;
  KeyCheck check_;
  KeyPair static_{};     // server
  KeyPair ephemeral_{};  // both
  Key32 serverStatic_{};
  Key32 rxKey_{}, txKey_{};
  unsigned char push_[64]{};  // secretstream states
  unsigned char pull_[64]{};
  std::string in_;
  size_t inPos_ = 0;
  std::string out_;
  std::string error_;
  bool keyRefused_ = false;
};

}  // namespace plat::online
