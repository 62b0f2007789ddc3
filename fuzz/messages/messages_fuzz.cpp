// Message catalogues from untrusted bytes: the parser must skip what is malformed, and every
// text it keeps must format without reading past its end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/messages/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(data != nullptr ? reinterpret_cast<const char*>(data) : "", size);
  plat::MessageCatalog* catalog = plat::MessagesParse(text, "fuzz");
  std::string out;
  for (int id = 1; id <= 64; ++id) {
    if (const std::string* body = plat::MessagesText(catalog, id)) plat::MessageFormatPlain(*body, &out);
  }
  plat::MessageFormatPlain(text, &out);  // the raw bytes as one text too
  plat::MessagesFree(catalog);
  return 0;
}
