// Message catalogues from untrusted files, loaded and used as the program uses them: the
// catalogue file is loaded by name, every text is looked up by number and by key, and formatted
// with inserts, where the text decides which inserts of which kind it reads. The first input
// byte picks how many values the call passes (0..7, the low 3 bits) and the size of the
// caller's buffer (the rest); the catalogue follows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/support/kfuzz.h"
#include "platform/messages/messages.h"
#include "qUtil/qutil.h"

namespace {

// The call with the first n values of a fixed list of every kind.
int32 FormatWith(int n, char* buffer, int32 size, int32 id) {
  const std::string owned = "owned";
  switch (n) {
    case 0: return qLocFormatText(buffer, size, id);
    case 1: return qLocFormatText(buffer, size, id, "one");
    case 2: return qLocFormatText(buffer, size, id, "one", -2);
    case 3: return qLocFormatText(buffer, size, id, "one", -2, 3u);
    case 4: return qLocFormatText(buffer, size, id, "one", -2, 3u, owned);
    case 5: return qLocFormatText(buffer, size, id, "one", -2, 3u, owned, nullptr);
    case 6: return qLocFormatText(buffer, size, id, "one", -2, 3u, owned, nullptr, -6LL);
    default: return qLocFormatText(buffer, size, id, "one", -2, 3u, owned, nullptr, -6LL, 0xFFFFFFFFFFFFFFFFull);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (data == nullptr || size == 0) return 0;
  const int given = data[0] & 7;
  const int32 bufferSize = 1 + (data[0] >> 3) * 8;
  const std::string path = kfuzz::WriteFile("messages.txt", data + 1, size - 1);
  if (path.empty() || !qLocLoadLibrary(path.c_str())) return 0;

  // The ids and keys the catalogue holds, as the parser sees them.
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  plat::MessageCatalog* catalog = plat::MessagesParse(text, "fuzz");
  std::string buffer(static_cast<size_t>(bufferSize), '\0');
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const size_t tab1 = line.find('\t');
    if (tab1 == std::string_view::npos) continue;
    const size_t tab2 = line.find('\t', tab1 + 1);
    const std::string key(line.substr(tab1 + 1, tab2 == std::string_view::npos ? 0 : tab2 - tab1 - 1));
    const int32 id = qLocLookupID(key.c_str());
    KFUZZ_CHECK(id == plat::MessagesIdOf(catalog, key.c_str()));
    qLocGetTextByKey(key.c_str());
    const int32 n = std::atoi(std::string(line.substr(0, tab1)).c_str());
    const std::string* raw = plat::MessagesText(catalog, n);
    KFUZZ_CHECK((qLocGetText(n) != nullptr) <= (raw != nullptr));
    if (raw == nullptr) continue;
    // The text is cut to the buffer and always terminated there.
    buffer.assign(buffer.size(), '\x7F');
    if (FormatWith(given, buffer.data(), bufferSize, n) != 0) KFUZZ_CHECK(buffer.find('\0') != std::string::npos);
  }
  plat::MessagesFree(catalog);
  qLocFreeLibrary();
  return 0;
}
