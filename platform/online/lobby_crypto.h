// plat online crypto: the few primitives the lobby needs, over libsodium.
//
// X25519 key pairs, password hashes (Argon2id strings), token hashes, Ed25519 signatures,
// SHA-256, random bytes, hex, and wiping secrets. CryptoInit must succeed before any other call
// (it is cheap to repeat). Every function is safe from any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat::online {

using Key32 = std::array<uint8_t, 32>;

bool CryptoInit();

void RandomBytes(void* out, size_t size);
// Overwrites memory so the compiler cannot drop it (passwords, tokens, secret keys).
void Wipe(void* data, size_t size);
void Wipe(std::string* s);  // and clears it

std::string ToHex(const void* data, size_t size);
// False unless hex is exactly 2 * size hex digits.
bool FromHex(std::string_view hex, void* out, size_t size);

// ---- X25519 ----
struct KeyPair {
  Key32 pub{};
  Key32 sec{};
};
KeyPair X25519Generate();
bool X25519FromSecret(const Key32& sec, KeyPair* out);

// ---- Password hashes ----
enum class HashLimits {
  kInteractive,  // the shipped setting
  kMinimum,      // tests only: the library's lowest limits
};
// An Argon2id string (crypto_pwhash_str); empty when hashing failed (out of memory).
std::string PasswordHash(std::string_view password, HashLimits limits);
bool PasswordVerify(const std::string& hashString, std::string_view password);
// True when the text has the shape of an Argon2id string of this library.
bool LooksLikePasswordHash(std::string_view text);

// ---- Tokens ----
// The hex of a keyed-free BLAKE2b-256 of the token: what the server keeps.
std::string TokenHash(std::string_view token);
// Constant-time equality of two strings of the same length (false for different lengths).
bool SecretEqual(std::string_view a, std::string_view b);

// ---- Ed25519 ----
struct SignKeyPair {
  std::array<uint8_t, 32> pub{};
  std::array<uint8_t, 64> sec{};
};
SignKeyPair SignGenerate();
// Detached signature of message.
std::array<uint8_t, 64> Sign(const SignKeyPair& key, std::string_view message);
bool SignVerify(const std::array<uint8_t, 32>& pub, std::string_view message, const std::array<uint8_t, 64>& signature);
// The public half of a secret key (which holds it).
std::array<uint8_t, 32> SignPublicOf(const std::array<uint8_t, 64>& sec);

// ---- Secret boxes (wrapping a stored token with a per-user key) ----
// nonce || ciphertext; empty on failure.
std::string BoxSeal(const Key32& key, std::string_view plain);
bool BoxOpen(const Key32& key, std::string_view sealed, std::string* plain);

// ---- SHA-256 ----
class Sha256 {
 public:
  Sha256();
  void update(const void* data, size_t size);
  std::array<uint8_t, 32> finish();

 private:
  alignas(64) unsigned char state_[128];
};

}  // namespace plat::online
