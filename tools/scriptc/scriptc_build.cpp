// scriptc_build: writes the compiled-script cache field by field, little-endian.
#include "tools/scriptc/scriptc_build.h"

#include <cstdint>
#include <cstring>

#include "platform/bytes/bytes.h"
#include "platform/fs/fs.h"
#include "qInterp/qinterp.h"

namespace scriptc {

// Turns script text into a binary cache: a header, a table of names, times and offsets, then the
// token records of each script. WriteCache calls BuildCache, which runs CompileStream on one
// script after another, all appending to one record string, and then puts the header and table in
// front of it. A failure at any stage returns before the output file is written.
bool CompileStream(std::FILE* stream, std::string* records, std::string* error) {
  char buffer[QINT_LINE_SIZE];
  char* tokens[QINT_MAX_TOKENS];
  int line = 0;
  bool more = true;
  while (more) {
    more = qIntReadTextLine(stream, buffer);
    ++line;
    const int32 count = qIntTokenise(buffer, tokens);
    if (count == 0) continue;  // a record of no tokens would end the script
    std::string block;
    for (int32 i = 0; i < count; ++i) block.append(tokens[i], std::strlen(tokens[i]) + 1);
    if (block.size() > static_cast<size_t>(QINT_CACHE_MAX_RECORD)) {
      *error = "line " + std::to_string(line) + ": tokens need more than 1023 bytes";
      return false;
    }
    // A record is its byte length, its token count, then the tokens with a NUL after each. Tokens
    // PLAY and a take 5 + 2 = 7 bytes, 15 with the two numbers.
    plat::AppendS32LE(records, static_cast<int32_t>(block.size()));
    plat::AppendS32LE(records, count);
    records->append(block);
  }
  plat::AppendS32LE(records, 0);
  return true;
}

bool BuildCache(const std::vector<Script>& scripts, std::string* bytes, std::string* error) {
  std::string records;
  std::vector<int64_t> offsets;
  const int64_t dataStart =
      QINT_CACHE_HEADER_SIZE + static_cast<int64_t>(scripts.size()) * QINT_CACHE_ENTRY_SIZE;
  for (const Script& s : scripts) {
    if (s.name.empty() || s.name.size() >= static_cast<size_t>(QINT_CACHE_PATH_SIZE)) {
      *error = s.name + ": the name must hold 1 to 119 characters";
      return false;
    }
    std::FILE* f = plat::FOpen(s.file, "rb");
    if (f == nullptr) {
      *error = s.file + ": cannot be read";
      return false;
    }
    // Offsets count from the start of the file, so dataStart must equal what is written before the
    // records: three 32-bit header fields, then a path field and two 32-bit values per script.
    offsets.push_back(dataStart + static_cast<int64_t>(records.size()));
    std::string lineError;
    const bool ok = CompileStream(f, &records, &lineError);
    std::fclose(f);
    if (!ok) {
      *error = s.file + ": " + lineError;
      return false;
    }
  }
  // No offset is larger than this total, so the one test covers the 32-bit casts below.
  if (dataStart + static_cast<int64_t>(records.size()) > INT32_MAX) {
    *error = "the cache would exceed 2 GB";
    return false;
  }
  bytes->clear();
  plat::AppendS32LE(bytes, QINT_CACHE_MAGIC);
  plat::AppendS32LE(bytes, QINT_CACHE_VERSION);
  plat::AppendS32LE(bytes, static_cast<int32_t>(scripts.size()));
  for (size_t i = 0; i < scripts.size(); ++i) {
    // The length check above leaves room for at least one NUL after the name.
    std::string path(QINT_CACHE_PATH_SIZE, '\0');
    path.replace(0, scripts[i].name.size(), scripts[i].name);
    bytes->append(path);
    plat::AppendS32LE(bytes, qIntFileTime(scripts[i].file.c_str()));
    plat::AppendS32LE(bytes, static_cast<int32_t>(offsets[i]));
  }
  bytes->append(records);
  return true;
}

bool WriteCache(const std::string& path, const std::vector<Script>& scripts, std::string* error) {
  std::string bytes;
  if (!BuildCache(scripts, &bytes, error)) return false;
  if (!plat::WriteFileAtomic(path, bytes.data(), bytes.size())) {
    *error = path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace scriptc
