// Signed update manifests (see patch_manifest.h).
#include "platform/online/patch_manifest.h"

#include <charconv>

namespace plat::online {

namespace {

// Accepts one spelling per number: "0" passes, "007", "+7" and "" do not. Ten digits can exceed 32
// bits, so the value is read into 64 bits first: 4294967295 passes, 4294967296 is refused. *out
// changes only on success.
bool ParseU32(std::string_view s, uint32_t* out) {
  if (s.empty() || s.size() > 10 || (s.size() > 1 && s[0] == '0')) return false;
  uint64_t v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v > 0xFFFFFFFFull) return false;
  *out = static_cast<uint32_t>(v);
  return true;
}

// Needs exactly the given number of digits; uppercase is refused.
bool LowerHex(std::string_view s, size_t digits) {
  if (s.size() != digits) return false;
  for (const char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Bytes from 0x80 up pass, so UTF-8 text is allowed; the cast keeps them from comparing as
// negative where char is signed. Empty text passes, so the caller tests for it.
bool PrintableText(std::string_view s) {
  for (const char c : s) {
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) return false;
  }
  return true;
}

}  // namespace

bool PlainName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive prefix
  for (const char c : name) {
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < ' ' || c == 0x7F || c == ':') return false;
  }
  // Refused anywhere in the name, so "a..b" fails as well.
  return name.find("..") == std::string_view::npos;
}

// For example 131844 is 0x20304 and gives "2.3.4".
std::string VersionText(uint32_t version) {
  return std::to_string(version >> 16) + "." + std::to_string((version >> 8) & 0xFF) + "." +
         std::to_string(version & 0xFF);
}

// The fields are written as given, without the parser's checks, so a bad name yields a signed text
// that ManifestParse refuses. The signature is made over the body before its own line is added.
std::string ManifestWrite(const PatchManifest& m, const SignKeyPair& key) {
  std::string body = "korvel-update 1\n";
  body += "product " + std::to_string(m.product) + "\n";
  body += "version " + std::to_string(m.version) + "\n";
  body += "title " + m.title + "\n";
  body += "directory " + m.directory + "\n";
  body += "file " + m.fileName + "\n";
  body += "size " + std::to_string(m.size) + "\n";
  body += "sha256 " + ToHex(m.sha256.data(), m.sha256.size()) + "\n";
  const std::array<uint8_t, 64> sig = Sign(key, body);
  return body + "signature " + ToHex(sig.data(), sig.size()) + "\n";
}

bool ManifestParse(std::string_view text, PatchManifest* out, std::string* why) {
  // The order must match the lines ManifestWrite produces; a new field needs its place in both.
  static constexpr const char* kKeys[] = {"korvel-update", "product", "version", "title", "directory",
                                          "file",          "size",    "sha256",  "signature"};
  auto refuse = [why](const std::string& reason) {
    if (why != nullptr) *why = reason;
    return false;
  };
  if (text.size() > 2048) return refuse("manifest too long");
  PatchManifest m;
  size_t at = 0;
  for (const char* key : kKeys) {
    const size_t end = text.find('\n', at);
    if (end == std::string_view::npos) return refuse(std::string("manifest ends before its ") + key + " line");
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // Only the first space splits the line, so a title may contain spaces: "title Big Map" has the
    // value "Big Map".
    const size_t space = line.find(' ');
    if (space == std::string_view::npos || line.substr(0, space) != key) {
      return refuse(std::string("manifest line \"") + key + "\" expected");
    }
    const std::string_view value = line.substr(space + 1);
    const std::string k = key;
    bool ok = true;
    if (k == "korvel-update") ok = value == "1";
    else if (k == "product") ok = ParseU32(value, &m.product);
    else if (k == "version") ok = ParseU32(value, &m.version);
    else if (k == "title") ok = PrintableText(value) && value.size() <= 64 && !value.empty();
    else if (k == "directory") ok = PlainName(value);
    else if (k == "file") ok = PlainName(value);
    else if (k == "size") ok = ParseU32(value, &m.size) && m.size <= kMaxPatchSize;
    else if (k == "sha256") ok = LowerHex(value, 64) && FromHex(value, m.sha256.data(), 32);
    else ok = LowerHex(value, 128);  // checked by ManifestVerify
    if (!ok) return refuse("bad manifest " + k + ": " + std::string(value.substr(0, 80)));
    if (k == "title") m.title = value;
    if (k == "directory") m.directory = value;
    if (k == "file") m.fileName = value;
  }
  // Bytes after the last line would lie outside what is signed, so even an extra newline is
  // refused.
  if (at != text.size()) return refuse("bytes after the manifest's signature");
  *out = std::move(m);
  return true;
}

// Parsing comes first because finding the signature relies on the fixed layout. *out is written
// only once the signature matches, so a caller never gets fields that failed the check.
bool ManifestVerify(std::string_view text, const std::array<uint8_t, 32>& publicKey, PatchManifest* out,
                    std::string* why) {
  PatchManifest m;
  if (!ManifestParse(text, &m, why)) return false;
  // Searched from the end because a title may itself contain "signature ". The last match is the
  // real line, as the hex digits after it cannot contain the word. The value starts 10 characters
  // on, and its 128 digits make 64 bytes.
  const size_t sigLine = text.rfind("signature ");
  std::array<uint8_t, 64> sig{};
  if (sigLine == std::string_view::npos || !FromHex(text.substr(sigLine + 10, 128), sig.data(), sig.size()) ||
      !SignVerify(publicKey, text.substr(0, sigLine), sig)) {
    if (why != nullptr) *why = "the manifest's signature does not match the publisher's key";
    return false;
  }
  *out = std::move(m);
  return true;
}

}  // namespace plat::online
