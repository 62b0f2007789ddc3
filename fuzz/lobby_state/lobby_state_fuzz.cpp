// The lobby's state files from untrusted bytes: the first byte picks the format (accounts,
// tokens, pinned servers, stored logins). A refusal names its line; a file that is taken formats
// to a text that parses to the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/online/lobby_state.h"

namespace {

template <typename Map, typename Parse, typename Format>
void RoundTrip(std::string_view text, Parse parse, Format format) {
  Map records;
  plat::online::ParseReport report;
  if (!parse(text, &records, &report)) {
    if (report.badLine <= 0 || report.why.empty()) std::abort();
    return;
  }
  Map again;
  if (!parse(format(records), &again, &report) || format(again) != format(records)) std::abort();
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
