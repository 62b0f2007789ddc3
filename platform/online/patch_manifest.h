// plat online patch manifest: what an update is, signed by its publisher with Ed25519.
//
// Text form, the lines in this order, each once:
//   korvel-update 1
//   product 1700
//   version 65540
//   title <text>
//   directory <plain name>
//   file <plain name>
//   size <bytes>
//   sha256 <64 hex digits>
//   signature <128 hex digits>
// The signature covers every byte before the "signature" line. Names must be plain: no absolute
// path, drive prefix, separator, "..", leading dot or control character, at most 64 bytes.
// Pure functions; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/online/lobby_crypto.h"

namespace plat::online {

inline constexpr uint32_t kMaxPatchSize = 256u * 1024 * 1024;

struct PatchManifest {
  uint32_t product = 0;
  uint32_t version = 0;
  std::string title;
  std::string directory;
  std::string fileName;
  uint32_t size = 0;
  std::array<uint8_t, 32> sha256{};
};

// A name that may stand alone below the patches folder.
bool PlainName(std::string_view name);

// The signed text of a manifest.
std::string ManifestWrite(const PatchManifest& manifest, const SignKeyPair& key);
// Parses the text (every rule above); *why says what is wrong. Signature not checked.
bool ManifestParse(std::string_view text, PatchManifest* out, std::string* why);
// Parses and checks the signature against the publisher's key.
bool ManifestVerify(std::string_view text, const std::array<uint8_t, 32>& publicKey, PatchManifest* out,
                    std::string* why);
// "1.0.4" of version 0x10004 (major 16 bits, minor 8, patch 8).
std::string VersionText(uint32_t version);

}  // namespace plat::online
