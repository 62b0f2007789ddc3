// The lobby's crypto primitives over libsodium.
#include "platform/online/lobby_crypto.h"

#include <sodium.h>

#include <cstring>

namespace plat::online {

// sodium_init gives 0 the first time, 1 when it has already run and -1 on failure, so the test
// lets repeated calls succeed.
bool CryptoInit() { return sodium_init() >= 0; }

void RandomBytes(void* out, size_t size) { randombytes_buf(out, size); }

void Wipe(void* data, size_t size) {
  if (size != 0) sodium_memzero(data, size);
}

void Wipe(std::string* s) {
  // The bytes are overwritten before clear(), which on its own just resets the length and leaves
  // the text in the buffer.
  if (!s->empty()) sodium_memzero(s->data(), s->size());
  s->clear();
}

std::string ToHex(const void* data, size_t size) {
  // sodium_bin2hex also writes a closing zero byte, so the buffer needs one more than the digits:
  // 32 bytes take 65, and pop_back leaves 64.
  std::string out(size * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), static_cast<const unsigned char*>(data), size);
  out.pop_back();
  return out;
}

bool FromHex(std::string_view hex, void* out, size_t size) {
  // An exact length, so a 32-byte key needs 64 digits and 63 or 65 fail. Together with the digit
  // check below, it refuses bad input before anything is written to out.
  if (hex.size() != size * 2) return false;
  for (const char c : hex) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  size_t written = 0;
  return sodium_hex2bin(static_cast<unsigned char*>(out), size, hex.data(), hex.size(), nullptr, &written,
                        nullptr) == 0 &&
         written == size;
}

KeyPair X25519Generate() {
  KeyPair k;
  crypto_box_keypair(k.pub.data(), k.sec.data());
  return k;
}

// Rebuilds the pair from a saved secret key: the public half is computed from it, so just the
// secret needs storing.
bool X25519FromSecret(const Key32& sec, KeyPair* out) {
  out->sec = sec;
  return crypto_scalarmult_base(out->pub.data(), sec.data()) == 0;
}

// The returned string carries the salt and the limits along with the hash, so PasswordVerify needs
// neither. Naming the algorithm fixes the prefix that LooksLikePasswordHash expects.
std::string PasswordHash(std::string_view password, HashLimits limits) {
  char out[crypto_pwhash_STRBYTES];
  const bool interactive = limits == HashLimits::kInteractive;
  const unsigned long long ops = interactive ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN;
  const size_t mem = interactive ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN;
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), ops, mem, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return {};
  }
  return std::string(out);
}

bool PasswordVerify(const std::string& hashString, std::string_view password) {
  // Text of the wrong shape is turned away before the costly hash is computed.
  if (!LooksLikePasswordHash(hashString)) return false;
  return crypto_pwhash_str_verify(hashString.c_str(), password.data(), password.size()) == 0;
}

bool LooksLikePasswordHash(std::string_view text) {
  static constexpr std::string_view kPrefix = "$argon2id$";
  // The length must stay below crypto_pwhash_STRBYTES, because that size includes the closing zero
  // byte.
  if (text.size() >= crypto_pwhash_STRBYTES || text.substr(0, kPrefix.size()) != kPrefix) return false;
  for (const char c : text) {
    // Refuses blanks, control characters and bytes above 127, whether char is signed (they are
    // negative) or not. It also rules out an embedded zero, so c_str() in PasswordVerify shows the
    // whole text.
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

// There is no salt, so equal tokens give equal hashes and a hash can be compared or looked up
// directly. The result is 64 hex digits.
std::string TokenHash(std::string_view token) {
  unsigned char h[32];
  crypto_generichash(h, sizeof h, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
  return ToHex(h, sizeof h);
}

bool SecretEqual(std::string_view a, std::string_view b) {
  // The length is not hidden, just the content: the time taken doesn't tell where two strings of
  // equal length differ.
  if (a.size() != b.size()) return false;
  return a.empty() || sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

SignKeyPair SignGenerate() {
  SignKeyPair k;
  crypto_sign_keypair(k.pub.data(), k.sec.data());
  return k;
}

std::array<uint8_t, 64> Sign(const SignKeyPair& key, std::string_view message) {
  std::array<uint8_t, 64> sig{};
  // The length output is null because a detached Ed25519 signature has a fixed 64 bytes.
  crypto_sign_detached(sig.data(), nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                       key.sec.data());
  return sig;
}

bool SignVerify(const std::array<uint8_t, 32>& pub, std::string_view message, const std::array<uint8_t, 64>& signature) {
  return crypto_sign_verify_detached(signature.data(), reinterpret_cast<const unsigned char*>(message.data()),
                                     message.size(), pub.data()) == 0;
}

std::array<uint8_t, 32> SignPublicOf(const std::array<uint8_t, 64>& sec) {
  std::array<uint8_t, 32> pub{};
  crypto_sign_ed25519_sk_to_pk(pub.data(), sec.data());
  return pub;
}

// The result is a 24-byte nonce, a 16-byte tag and the ciphertext, so a 32-byte text gives 72
// bytes. A fresh random nonce for each call is what lets one key seal many texts; reusing one
// would break the secrecy of both.
std::string BoxSeal(const Key32& key, std::string_view plain) {
  std::string out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  randombytes_buf(p, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(p + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                        plain.size(), p, key.data());
  return out;
}

bool BoxOpen(const Key32& key, std::string_view sealed, std::string* plain) {
  // Keeps the subtraction below from wrapping round. Exactly 40 bytes is allowed and opens to an
  // empty text.
  if (sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(sealed.data());
  std::string out(sealed.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  // Checks the tag before decrypting: a wrong key or a changed byte returns false, and plain keeps
  // its old content.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(out.data()), p + crypto_secretbox_NONCEBYTES,
                                 sealed.size() - crypto_secretbox_NONCEBYTES, p, key.data()) != 0) {
    return false;
  }
  *plain = std::move(out);
  return true;
}

// The header holds the state as raw bytes so that its users don't need sodium.h; this check stops
// the build if the library's state outgrows them.
static_assert(sizeof(crypto_hash_sha256_state) <= 128, "the SHA-256 state must fit its storage");

Sha256::Sha256() { crypto_hash_sha256_init(reinterpret_cast<crypto_hash_sha256_state*>(state_)); }

void Sha256::update(const void* data, size_t size) {
  crypto_hash_sha256_update(reinterpret_cast<crypto_hash_sha256_state*>(state_),
                            static_cast<const unsigned char*>(data), size);
}

// Ends the computation. The state is used up, so another digest needs a new Sha256.
std::array<uint8_t, 32> Sha256::finish() {
  std::array<uint8_t, 32> out{};
  crypto_hash_sha256_final(reinterpret_cast<crypto_hash_sha256_state*>(state_), out.data());
  return out;
}

}  // namespace plat::online
