// The lobby's state files from untrusted bytes: the first byte picks the format (accounts,
// tokens, pinned servers, stored logins). A refusal names its line; a file that is taken formats
// to a text that parses to the same records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support/kfuzz.h"
#include "platform/fs/fs.h"
#include "platform/online/lobby_state.h"

namespace {

template <typename Map, typename Parse, typename Format>
void RoundTrip(std::string_view text, Parse parse, Format format) {
  Map records;
  plat::online::ParseReport report;
  if (!parse(text, &records, &report)) {
    KFUZZ_CHECK(report.badLine > 0 && !report.why.empty());
    return;
  }
  Map again;
  KFUZZ_CHECK(parse(format(records), &again, &report));
  KFUZZ_CHECK(format(again) == format(records));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace on = plat::online;
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      RoundTrip<std::map<std::string, std::string>>(text, on::ParseAccounts, on::FormatAccounts);
      break;
    case 1:
      RoundTrip<std::map<std::string, std::vector<on::TokenRecord>>>(text, on::ParseTokens, on::FormatTokens);
      break;
    case 2:
      RoundTrip<std::map<std::string, on::Key32>>(text, on::ParsePins, on::FormatPins);
      break;
    default:
      RoundTrip<std::map<int, on::StoredLogin>>(text, on::ParseLogins, on::FormatLogins);
      break;
  }
  return 0;
}

// Each file as its writer makes it, behind its format's selector byte.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  namespace on = plat::online;
  if (!on::CryptoInit()) return 1;
  const std::string seeds[][2] = {
      {"accounts", std::string(1, 0) + on::FormatAccounts({{"ana", on::PasswordHash("pw", on::HashLimits::kMinimum)}})},
      {"tokens", std::string(1, 1) + on::FormatTokens({{"ana", {{on::TokenHash("t"), 1800000000}}}})},
      {"pins", std::string(1, 2) + on::FormatPins({{"127.0.0.1:28142", on::X25519Generate().pub}})},
      {"logins", std::string(1, 3) + on::FormatLogins({{1, {"ana", "127.0.0.1:28142", std::string(72, 's')}},
                                                      {2, {"bo", "", ""}}})},
  };
  for (const auto& s : seeds) {
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + s[0], s[1].data(), s[1].size())) return 1;
  }
  return 0;
}
