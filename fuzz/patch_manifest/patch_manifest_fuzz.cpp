// Update manifests from untrusted bytes: a manifest that parses names only plain folder and file
// names, and one that is taken rewrites to the same text apart from its signature.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/online/patch_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace on = plat::online;
  static const bool ready = on::CryptoInit();
  static const on::SignKeyPair key = on::SignGenerate();
  if (!ready) return 0;
  const std::string_view text(data != nullptr ? reinterpret_cast<const char*>(data) : "", size);
  on::PatchManifest m;
  std::string why;
  on::PlainName(text);
  if (!on::ManifestParse(text, &m, &why)) {
    if (why.empty()) std::abort();
    return 0;
  }
  if (!on::PlainName(m.directory) || !on::PlainName(m.fileName) || m.size > on::kMaxPatchSize) std::abort();
  const std::string rewritten = on::ManifestWrite(m, key);
  on::PatchManifest back;
  if (!on::ManifestVerify(rewritten, key.pub, &back, &why)) std::abort();
  const size_t body = text.rfind("signature ");
  if (rewritten.compare(0, rewritten.rfind("signature "), text.substr(0, body)) != 0) std::abort();
  on::ManifestVerify(text, key.pub, &back, &why);
  return 0;
}
