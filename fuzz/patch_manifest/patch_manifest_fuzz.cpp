// Update manifests from untrusted bytes: a manifest that parses names only plain folder and file
// names, and one that is taken rewrites to the same text apart from its signature.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support/kfuzz.h"
#include "platform/fs/fs.h"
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
    KFUZZ_CHECK(!why.empty());
    return 0;
  }
  KFUZZ_CHECK(on::PlainName(m.directory) && on::PlainName(m.fileName) && m.size <= on::kMaxPatchSize);
  const std::string rewritten = on::ManifestWrite(m, key);
  on::PatchManifest back;
  KFUZZ_CHECK(on::ManifestVerify(rewritten, key.pub, &back, &why));
  const size_t body = text.rfind("signature ");
  KFUZZ_CHECK(rewritten.compare(0, rewritten.rfind("signature "), text.substr(0, body)) == 0);
  on::ManifestVerify(text, key.pub, &back, &why);
  return 0;
}

// A manifest as sign-update writes it.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  namespace on = plat::online;
  if (!on::CryptoInit()) return 1;
  on::PatchManifest m;
  m.product = 1700;
  m.version = 0x10004;
  m.title = "Desert fixes";
  m.directory = "Update-1.0.4";
  m.fileName = "korvel-1.0.4.pak";
  m.size = 100000;
  const std::string text = on::ManifestWrite(m, on::SignGenerate());
  return plat::WriteFileAtomic(std::string(folder) + "/signed", text.data(), text.size()) ? 0 : 1;
}
