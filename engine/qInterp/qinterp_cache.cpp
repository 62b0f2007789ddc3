// qInterp cache: the compiled-script cache file, checked whole when it is opened so that a
// damaged or stale cache is never used for any script (they are then read as text).
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/bytes/bytes.h"
#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "qInterp/qinterp.h"
#include "qInterp/qinterp_int.h"
#include "qUtil/qutil.h"

namespace {

int32 LoadS32(const std::vector<unsigned char>& b, size_t at) { return plat::LoadS32LE(&b[at]); }

bool ReadAll(std::FILE* f, std::vector<unsigned char>* out) {
  if (std::fseek(f, 0, SEEK_END) != 0) return false;
  const long size = std::ftell(f);
  if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0) return false;
  out->resize(static_cast<size_t>(size));
  return size == 0 || std::fread(out->data(), 1, out->size(), f) == out->size();
}

// A record's token block: exactly `count` zero-terminated tokens filling `length` bytes.
bool TokensFit(const unsigned char* block, int32 length, int32 count) {
  if (length < 1 || count < 1 || count > QINT_MAX_TOKENS || block[length - 1] != 0) return false;
  int32 zeros = 0;
  for (int32 i = 0; i < length; ++i) zeros += block[i] == 0 ? 1 : 0;
  return zeros == count;
}

// Checks every script's records up to its end mark. Records already proven (good) end the walk
// early, so each byte is looked at once however the entries share their records.
const char* CheckRecords(const std::vector<unsigned char>& b, size_t start, std::vector<bool>* good) {
  std::vector<size_t> walked;
  size_t pos = start;
  for (;;) {
    if ((*good)[pos]) break;
    if (pos + 4 > b.size()) return "record beyond the end of the file";
    const int32 length = LoadS32(b, pos);
    if (length == 0) break;
    if (length < 0 || length > QINT_CACHE_MAX_RECORD) return "record longer than a line";
    if (pos + 8 + static_cast<size_t>(length) > b.size()) return "record beyond the end of the file";
    const int32 count = LoadS32(b, pos + 4);
    if (count > QINT_MAX_TOKENS) return "record with more than 16 tokens";
    if (!TokensFit(&b[pos + 8], length, count)) return "record whose tokens do not fill it";
    walked.push_back(pos);
    pos += 8 + static_cast<size_t>(length);
  }
  for (size_t p : walked) (*good)[p] = true;
  return nullptr;
}

}  // namespace

int32 qIntFileTime(const char* path) {
  if (path == nullptr || path[0] == '\0') return -1;
  std::error_code ec;
  const auto stamp = std::filesystem::last_write_time(plat::ResolvePath(path), ec);
  if (ec) return -1;
  const auto sys = std::chrono::file_clock::to_sys(stamp);
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
  // The stored field is 32 bits wide; reader and writer cut it the same way.
  return static_cast<int32>(static_cast<uint32>(static_cast<uint64_t>(seconds)));
}

int32 CQInterpreter::OpenCache() {
  if (cacheStream_ != nullptr) return 1;
  if (cacheFileName_.empty()) return 0;
  if (cacheDirs_ == nullptr) cacheDirs_ = qUtlPathListNew(cacheSearchPath_.c_str());
  std::FILE* f = qUtlPathOpen(cacheDirs_, cacheFileName_.c_str(), "rb");
  if (f == nullptr) return 0;

  std::vector<unsigned char> b;
  std::vector<qIntCacheEntry> entries;
  const char* damage = nullptr;
  bool stale = false;
  if (!ReadAll(f, &b) || b.size() < QINT_CACHE_HEADER_SIZE) {
    damage = "short header";
  } else if (LoadS32(b, 0) != QINT_CACHE_MAGIC || LoadS32(b, 4) != QINT_CACHE_VERSION) {
    damage = "not a script cache of this version";
  } else {
    const int32 n = LoadS32(b, 8);
    const uint64_t dataStart =
        QINT_CACHE_HEADER_SIZE + static_cast<uint64_t>(n < 0 ? 0 : n) * QINT_CACHE_ENTRY_SIZE;
    if (n < 0 || dataStart > b.size()) {
      damage = "entry count beyond the file";
    } else {
      std::vector<bool> good(b.size() + 1, false);
      entries.resize(static_cast<size_t>(n));
      for (int32 i = 0; i < n && damage == nullptr && !stale; ++i) {
        const size_t at = QINT_CACHE_HEADER_SIZE + static_cast<size_t>(i) * QINT_CACHE_ENTRY_SIZE;
        qIntCacheEntry& e = entries[static_cast<size_t>(i)];
        std::memcpy(e.path, &b[at], QINT_CACHE_PATH_SIZE);
        e.modTime = LoadS32(b, at + QINT_CACHE_PATH_SIZE);
        e.offset = LoadS32(b, at + QINT_CACHE_PATH_SIZE + 4);
        if (std::memchr(e.path, 0, QINT_CACHE_PATH_SIZE) == nullptr) {
          damage = "entry path without its end";
        } else if (e.offset < 0 || static_cast<uint64_t>(e.offset) < dataStart ||
                   static_cast<size_t>(e.offset) >= b.size()) {
          damage = "entry offset outside the records";
        } else {
          damage = CheckRecords(b, static_cast<size_t>(e.offset), &good);
        }
        if (damage == nullptr) {
          const int32 t = qIntFileTime(e.path);
          stale = t != -1 && t != e.modTime;
        }
      }
    }
  }
  if (damage != nullptr || stale) {
    // A stale cache is routine (a script was edited); only damage is worth a report.
    if (damage != nullptr) qERR(QERR_WARNING, "script cache %s not used: %s", cacheFileName_.c_str(), damage);
    std::fclose(f);
    return 0;
  }
  cacheStream_ = f;
  cacheMagic_ = QINT_CACHE_MAGIC;
  cacheVersion_ = QINT_CACHE_VERSION;
  cacheEntries_ = std::move(entries);
  return 1;
}

std::FILE* CQInterpreter::OpenCachedScript(const char* path) {
  if (cacheStream_ == nullptr || path == nullptr) return nullptr;
  for (const qIntCacheEntry& e : cacheEntries_) {
    if (!qint::EqualsIgnoringCase(e.path, path)) continue;
    const int32 t = qIntFileTime(e.path);
    // The stored time is unsigned seconds cut to 32 bits: compare as such.
    if (t != -1 && static_cast<uint32>(t) > static_cast<uint32>(e.modTime)) return nullptr;
    if (std::fseek(cacheStream_, e.offset, SEEK_SET) != 0) return nullptr;
    return cacheStream_;
  }
  return nullptr;
}

void CQInterpreter::CloseCache() {
  if (cacheStream_ != nullptr) std::fclose(cacheStream_);
  cacheStream_ = nullptr;
  cacheEntries_.clear();
  cacheMagic_ = cacheVersion_ = 0;
}

// One record into the line state. false at the script's end mark or at anything the check at
// opening did not see (the file changed since): the script then ends there.
bool CQInterpreter::ReadCachedLine(std::FILE* stream) {
  tokenCount_ = 0;
  line_.clear();
  unsigned char head[8];
  if (std::fread(head, 1, 4, stream) != 4) return false;
  const int32 length = plat::LoadS32LE(head);
  if (length == 0) return false;
  if (length < 0 || length > QINT_CACHE_MAX_RECORD || std::fread(head + 4, 1, 4, stream) != 4) {
    qERR(QERR_WARNING, "script cache %s: damaged record", cacheFileName_.c_str());
    return false;
  }
  const int32 count = plat::LoadS32LE(head + 4);
  line_.resize(static_cast<size_t>(length));
  if (std::fread(line_.data(), 1, line_.size(), stream) != line_.size() ||
      !TokensFit(reinterpret_cast<const unsigned char*>(line_.data()), length, count)) {
    qERR(QERR_WARNING, "script cache %s: damaged record", cacheFileName_.c_str());
    line_.clear();
    return false;
  }
  char* p = line_.data();
  for (int32 i = 0; i < count; ++i) {
    tokens_[i] = p;
    p += std::strlen(p) + 1;
  }
  tokenCount_ = count;
  return true;
}
