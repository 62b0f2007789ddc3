// Handshake and encrypted framing of the lobby protocol (see lobby_session.h).
#include "platform/online/lobby_session.h"

#include <sodium.h>

#include <cstring>
#include <utility>

#include "platform/bytes/bytes.h"
#include "platform/online/lobby_wire.h"

namespace plat::online {

namespace {

// Drives the key exchange of one connection as a state machine over in-memory buffers, then seals
// and opens length-prefixed frames. feed() appends the peer's bytes to in_ and runs step() until
// the session is open, has failed or lacks input; replies gather in out_, which the owner writes
// to the peer and trims. Once open, nextFrame() reads on in the same in_ from the position inPos_
// that step() left. Both stream states advance with each frame, so frames must reach the peer
// complete and in the order send() produced them. A failure is final and keeps its first reason.
constexpr char kMagic[4] = {'K', 'V', 'L', 'B'};
constexpr size_t kAbytes = crypto_secretstream_xchacha20poly1305_ABYTES;
using StreamState = crypto_secretstream_xchacha20poly1305_state;
// The class holds each stream state as 64 raw bytes so that its declaration does not need the
// libsodium type; a larger state would be written past the end of push_ or pull_.
static_assert(sizeof(StreamState) <= 64, "secretstream state must fit its storage");
static_assert(crypto_secretstream_xchacha20poly1305_HEADERBYTES == kStreamHeaderSize);

StreamState* AsState(unsigned char* p) { return reinterpret_cast<StreamState*>(p); }

// Both directions' keys from the two X25519 results and the public keys of the handshake.
bool DeriveKeys(const uint8_t dh1[32], const uint8_t dh2[32], const Key32& clientEph, const Key32& serverStatic,
                const Key32& serverEph, Key32* clientToServer, Key32* serverToClient) {
  // Hashes to 64 bytes and cuts them in two: bytes 0 to 31 become the client-to-server key, 32 to
  // 63 the other. Both peers must hash the same inputs in this order, or their keys differ and the
  // first frame fails authentication.
  crypto_generichash_state h;
  uint8_t out[64];
  crypto_generichash_init(&h, nullptr, 0, sizeof out);
  // 23 is the length of the label without its terminating zero.
  crypto_generichash_update(&h, reinterpret_cast<const unsigned char*>("korvel-lobby session v1"), 23);
  crypto_generichash_update(&h, dh1, 32);
  crypto_generichash_update(&h, dh2, 32);
  crypto_generichash_update(&h, clientEph.data(), 32);
  crypto_generichash_update(&h, serverStatic.data(), 32);
  crypto_generichash_update(&h, serverEph.data(), 32);
  crypto_generichash_final(&h, out, sizeof out);
  std::memcpy(clientToServer->data(), out, 32);
  std::memcpy(serverToClient->data(), out + 32, 32);
  sodium_memzero(out, sizeof out);
  sodium_memzero(&h, sizeof h);
  return true;
}

}  // namespace

// Queues the hello at once, so output() already holds 4 + 2 + 32 = 38 bytes before the first
// feed().
SecureSession SecureSession::Client(KeyCheck check) {
  SecureSession s;
  s.isServer_ = false;
  s.check_ = std::move(check);
  s.ephemeral_ = X25519Generate();
  s.out_.assign(kMagic, 4);
  AppendU16LE(&s.out_, kProtocolVersion);
  AppendBytes(&s.out_, s.ephemeral_.pub.data(), 32);
  s.state_ = State::kClientWaitHello;
  return s;
}

SecureSession SecureSession::Server(const KeyPair& staticKey) {
  SecureSession s;
  s.isServer_ = true;
  s.static_ = staticKey;
  s.state_ = State::kServerWaitHello;
  return s;
}

SecureSession::SecureSession(SecureSession&&) noexcept = default;
SecureSession& SecureSession::operator=(SecureSession&&) noexcept = default;

// sodium_memzero is used because a plain memset just before destruction may be optimised away.
SecureSession::~SecureSession() {
  sodium_memzero(&static_, sizeof static_);
  sodium_memzero(&ephemeral_, sizeof ephemeral_);
  sodium_memzero(rxKey_.data(), 32);
  sodium_memzero(txKey_.data(), 32);
  sodium_memzero(push_, sizeof push_);
  sodium_memzero(pull_, sizeof pull_);
}

void SecureSession::fail(const std::string& why) {
  if (state_ != State::kFailed) error_ = why;
  state_ = State::kFailed;
  in_.clear();
  inPos_ = 0;
}

bool SecureSession::feed(const uint8_t* data, size_t size) {
  if (state_ == State::kFailed) return false;
  // Drops input already consumed. A fully read buffer is just cleared; otherwise the front is
  // erased once more than 65536 bytes of it are used up, so the unread tail is not shifted on each
  // call.
  if (inPos_ != 0 && inPos_ == in_.size()) {
    in_.clear();
    inPos_ = 0;
  } else if (inPos_ > 65536) {
    in_.erase(0, inPos_);
    inPos_ = 0;
  }
  in_.append(reinterpret_cast<const char*>(data), size);
  // One chunk may carry several handshake parts: a server given the client's hello and stream
  // header together takes two steps here. Bytes after the handshake stay in in_ for nextFrame().
  while (state_ != State::kOpen && step()) {
  }
  return state_ != State::kFailed;
}

bool SecureSession::step() {
  const size_t avail = in_.size() - inPos_;
  const auto* p = reinterpret_cast<const uint8_t*>(in_.data()) + inPos_;
  switch (state_) {
    case State::kServerWaitHello: {
      // Nothing is consumed until the whole hello is there, so a partial one is looked at again
      // from its start on the next feed().
      if (avail < kClientHelloSize) return false;
      if (std::memcmp(p, kMagic, 4) != 0) return fail("not a lobby client"), false;
      if (LoadU16LE(p + 4) != kProtocolVersion) return fail("unsupported protocol version"), false;
      Key32 clientEph;
      std::memcpy(clientEph.data(), p + 6, 32);
      inPos_ += kClientHelloSize;
      ephemeral_ = X25519Generate();
      uint8_t dh1[32], dh2[32];
      // crypto_scalarmult returns non-zero when the shared result is all zeros, as a low-order
      // peer key makes it. Such a result would not be secret, so the handshake ends there.
      const bool ok = crypto_scalarmult(dh1, static_.sec.data(), clientEph.data()) == 0 &&
                      crypto_scalarmult(dh2, ephemeral_.sec.data(), clientEph.data()) == 0;
      // The server receives with the client-to-server key and sends with the other; the client
      // passes its two key fields the other way round.
      if (ok) DeriveKeys(dh1, dh2, clientEph, static_.pub, ephemeral_.pub, &rxKey_, &txKey_);
      sodium_memzero(dh1, 32);
      sodium_memzero(dh2, 32);
      if (!ok) return fail("weak client key"), false;
      uint8_t header[kStreamHeaderSize];
      crypto_secretstream_xchacha20poly1305_init_push(AsState(push_), header, txKey_.data());
      out_.append(kMagic, 4);
      AppendU16LE(&out_, kProtocolVersion);
      AppendBytes(&out_, static_.pub.data(), 32);
      AppendBytes(&out_, ephemeral_.pub.data(), 32);
      AppendBytes(&out_, header, kStreamHeaderSize);
      state_ = State::kServerWaitHeader;
      return true;
    }
    case State::kServerWaitHeader: {
      if (avail < kStreamHeaderSize) return false;
      if (crypto_secretstream_xchacha20poly1305_init_pull(AsState(pull_), p, rxKey_.data()) != 0) {
        return fail("bad stream header"), false;
      }
      inPos_ += kStreamHeaderSize;
      state_ = State::kOpen;
      return true;
    }
    case State::kClientWaitHello: {
      if (avail < kServerHelloSize) return false;
      if (std::memcmp(p, kMagic, 4) != 0) return fail("not a lobby server"), false;
      if (LoadU16LE(p + 4) != kProtocolVersion) return fail("unsupported protocol version"), false;
      Key32 serverEph;
      std::memcpy(serverStatic_.data(), p + 6, 32);
      std::memcpy(serverEph.data(), p + 38, 32);
      const uint8_t* header = p + 70;
      // The key is judged before any secret is computed with it, and a missing check counts as a
      // refusal. keyRefused_ lets the owner tell this from other failures.
      if (!check_ || !check_(serverStatic_)) {
        keyRefused_ = true;
        return fail("the server's key is not the one pinned for it"), false;
      }
      uint8_t dh1[32], dh2[32];
      // Mirrors the server's order: static key first, then ephemeral. Swapping the two would
      // change the hash and so both keys.
      const bool ok = crypto_scalarmult(dh1, ephemeral_.sec.data(), serverStatic_.data()) == 0 &&
                      crypto_scalarmult(dh2, ephemeral_.sec.data(), serverEph.data()) == 0;
      if (ok) DeriveKeys(dh1, dh2, ephemeral_.pub, serverStatic_, serverEph, &txKey_, &rxKey_);
      sodium_memzero(dh1, 32);
      sodium_memzero(dh2, 32);
      if (!ok) return fail("weak server key"), false;
      if (crypto_secretstream_xchacha20poly1305_init_pull(AsState(pull_), header, rxKey_.data()) != 0) {
        return fail("bad stream header"), false;
      }
      inPos_ += kServerHelloSize;
      uint8_t myHeader[kStreamHeaderSize];
      crypto_secretstream_xchacha20poly1305_init_push(AsState(push_), myHeader, txKey_.data());
      // The header has to enter out_ before the state becomes open, because send() appends frames
      // behind it and the server reads these 24 bytes first.
      AppendBytes(&out_, myHeader, kStreamHeaderSize);
      state_ = State::kOpen;
      return true;
    }
    case State::kOpen:
    case State::kFailed:
      return false;
  }
  return false;
}

int SecureSession::nextFrame(std::vector<uint8_t>* plain) {
  if (state_ == State::kFailed) return -1;
  if (state_ != State::kOpen) return 0;
  const size_t avail = in_.size() - inPos_;
  if (avail < 4) return 0;
  const auto* p = reinterpret_cast<const uint8_t*>(in_.data()) + inPos_;
  const uint32_t length = LoadU32LE(p);
  // The length is not authenticated yet, so it is bounded before use. The lower bound also keeps
  // length - kAbytes from wrapping round; a frame with empty plaintext has exactly kAbytes.
  if (length < kAbytes || length > wire::kMaxFrame + kAbytes) {
    fail("frame length " + std::to_string(length) + " outside the limit");
    return -1;
  }
  // An incomplete frame leaves inPos_ and the stream state untouched, so the call can be repeated
  // after more input.
  if (avail - 4 < length) return 0;
  plain->resize(length - kAbytes);
  unsigned long long plainLength = 0;
  unsigned char tag = 0;
  if (crypto_secretstream_xchacha20poly1305_pull(AsState(pull_), plain->data(), &plainLength, &tag, p + 4, length,
                                                 nullptr, 0) != 0 ||
      tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE) {
    plain->clear();
    fail("frame failed authentication");
    return -1;
  }
  plain->resize(plainLength);
  // Skips the length field and the ciphertext. With the 17 bytes secretstream adds, a 10-byte
  // plaintext has length 27 and moves inPos_ by 31.
  inPos_ += 4 + length;
  return 1;
}

bool SecureSession::send(const std::vector<uint8_t>& plain) {
  if (state_ != State::kOpen || plain.size() > wire::kMaxFrame) return false;
  const size_t at = out_.size();
  out_.resize(at + 4 + plain.size() + kAbytes);
  // The pointer is taken after the resize, which may move the buffer.
  auto* p = reinterpret_cast<unsigned char*>(out_.data()) + at;
  StoreU32LE(p, static_cast<uint32_t>(plain.size() + kAbytes));
  crypto_secretstream_xchacha20poly1305_push(AsState(push_), p + 4, nullptr, plain.data(), plain.size(), nullptr, 0,
                                             crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
  return true;
}

}  // namespace plat::online
