// The general archive: member data, then the directory, then {version, count}.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/bytes/bytes.h"
#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "qUtil/qarchive.h"

namespace {

// Writes and reads archives that hold member data first, then a directory of fixed-size entries,
// then a trailer with version and count. When writing, Create opens the file, AddFile appends data
// and notes an entry in memory, and Close adds the directory and trailer. When reading, OpenRead
// works back from the trailer and checks each entry before members can be found by name or index.
// All methods share one file handle and the entry array, which Reset releases.
void PutName(char* field, const char* name) {
  std::memset(field, 0, QAR_NAME_SIZE);
  if (name == nullptr) return;
  // Names of 64 characters fill the field without a terminating zero; longer ones are cut.
  for (int i = 0; i < QAR_NAME_SIZE && name[i] != '\0'; ++i) field[i] = name[i];
}

// The fields go out one by one in little-endian order, so struct padding and the machine's byte
// order never reach the file. The layout runs from the offset at byte 0 to the last word, which
// ends at byte 148.
void EncodeEntry(const CQArchiveEntry& e, u8* p) {
  plat::StoreU32LE(p + 0, e.offset);
  plat::StoreU32LE(p + 4, e.size);
  std::memcpy(p + 8, e.name, QAR_NAME_SIZE);
  plat::StoreU32LE(p + 72, e.flags);
  std::memcpy(p + 76, e.secondName, QAR_NAME_SIZE);
  plat::StoreU32LE(p + 140, e.words[0]);
  plat::StoreU32LE(p + 144, e.words[1]);
}

// Mirrors EncodeEntry, so the byte positions in both must change together. Names are copied raw
// and may lack a terminating zero.
void DecodeEntry(const u8* p, CQArchiveEntry* e) {
  e->offset = plat::LoadU32LE(p + 0);
  e->size = plat::LoadU32LE(p + 4);
  std::memcpy(e->name, p + 8, QAR_NAME_SIZE);
  e->flags = plat::LoadU32LE(p + 72);
  std::memcpy(e->secondName, p + 76, QAR_NAME_SIZE);
  e->words[0] = plat::LoadU32LE(p + 140);
  e->words[1] = plat::LoadU32LE(p + 144);
}

// Folds ASCII letters only, so matching does not depend on the locale.
int Lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// _stricmp over the 64-byte field: names longer than the field match on what it holds.
bool NameMatches(const char* field, const char* name) {
  for (int i = 0; i < QAR_NAME_SIZE; ++i) {
    const int a = Lower(static_cast<u8>(field[i]));
    const int b = Lower(static_cast<u8>(name[i]));
    if (a != b) return false;
    // Both strings end here, since a equals b. Stopping keeps the loop from reading name beyond
    // its terminator.
    if (a == 0) return true;
  }
  return true;
}

}  // namespace

// A 64-character name has no zero in its field, so out needs 65 bytes to get one.
void qArcEntryName(const CQArchiveEntry* entry, char out[QAR_NAME_SIZE + 1]) {
  std::memcpy(out, entry->name, QAR_NAME_SIZE);
  out[QAR_NAME_SIZE] = '\0';
}

CQArchive::CQArchive()
    : file_(nullptr),
      member_(nullptr),
      dirty_(0),
      count_(0),
      capacity_(0),
      atomic_(0),
      writable_(0),
      entries_(nullptr) {}

// Destroying a written archive finishes it as Close does, but the result is lost. Call Close to
// learn of a failure, or Discard to give the archive up.
CQArchive::~CQArchive() { Close(); }

// Writes nothing, so a pending directory is lost unless Close has written it. The member is closed
// before the file it was opened from.
void CQArchive::Reset() {
  plat::FileClose(member_);
  plat::FileClose(file_);
  std::free(entries_);
  file_ = member_ = nullptr;
  entries_ = nullptr;
  dirty_ = count_ = capacity_ = atomic_ = writable_ = 0;
}

int CQArchive::OpenRead(const char* path) {
  Close();
  file_ = plat::FileOpen(path != nullptr ? path : "", plat::FileMode::kRead);
  if (file_ == nullptr) {
    // Saved first, because the calls that follow may change errno.
    const int code = errno;
    qERR(QERR_ERROR, "GetLastError(0x%08x): %s", static_cast<unsigned>(code), std::strerror(code));
    return 0;
  }
  // After a failure here the file stays open with no entries until the next Close, Discard or
  // open.
  return ReadDirectory(path);
}

int CQArchive::Create(const char* path, int atomic) {
  Close();
  const char* p = path != nullptr ? path : "";
  // An atomic file replaces its target only when Close commits it; a plain one is written in place
  // from the start.
  file_ = atomic ? plat::FileCreateAtomic(p) : plat::FileOpen(p, plat::FileMode::kCreate);
  atomic_ = atomic ? 1 : 0;
  writable_ = file_ != nullptr ? 1 : 0;
  // A new archive always gets its directory and trailer, even with no members.
  dirty_ = file_ != nullptr ? 1 : 0;
  return file_ != nullptr ? 1 : 0;
}

void CQArchive::GrowDirectory(int n) {
  // n is the index about to be used, so the capacity must exceed it. Adding one by one from empty
  // gives capacities 1, 2, 4, 8. Growing may move the array, which makes pointers from FindEntry
  // stale.
  if (n < capacity_) return;
  const int grown = capacity_ * 2 > n + 1 ? capacity_ * 2 : n + 1;
  entries_ = static_cast<CQArchiveEntry*>(std::realloc(entries_, sizeof(CQArchiveEntry) * grown));
  capacity_ = grown;
}

int CQArchive::AddFile(const char* name, const void* data, int size, const char* secondName,
                       const void* block) {
  if (!writable_ || size < 0 || (data == nullptr && size > 0)) return 0;
  if (!plat::FileSeek(file_, 0, plat::SeekFrom::kEnd)) return 0;
  // Held in 64 bits so that the sum below cannot wrap: offset 0xFFFFFFF0 passes with size 15 but
  // not with 16.
  const int64_t offset = plat::FileTell(file_);
  // Offsets and sizes are 32-bit in the directory.
  if (offset < 0 || offset + size > 0xFFFFFFFFll) return 0;
  const int64_t written = size > 0 ? plat::FileWrite(file_, data, static_cast<size_t>(size)) : 0;
  if (written != size) {
    // The archive must never claim bytes that are not there: cut the partial member off.
    if (written > 0 && !plat::FileTruncate(file_, offset)) {
      qERR(QERR_ERROR, "CQArchive: cannot cut back a partly written member %s", name != nullptr ? name : "");
    }
    return 0;
  }
  // The entry is made only after its data is fully written, so a failed write leaves the directory
  // as it was.
  GrowDirectory(count_);
  CQArchiveEntry& e = entries_[count_];
  // Zeroes the flags, second name and words, which stay zero in the file when no secondName is
  // given.
  std::memset(&e, 0, sizeof e);
  e.offset = static_cast<u32>(offset);
  e.size = static_cast<u32>(size);
  PutName(e.name, name);
  if (secondName != nullptr) {
    e.flags = QAR_FLAG_SECOND_NAME;
    PutName(e.secondName, secondName);
    // The block must hold at least 8 bytes, and is ignored without a secondName.
    if (block != nullptr) {
      const u8* b = static_cast<const u8*>(block);
      e.words[0] = plat::LoadU32LE(b);
      e.words[1] = plat::LoadU32LE(b + 4);
    }
  }
  ++count_;
  dirty_ = 1;
  return 1;
}

int CQArchive::WriteDirectory() {
  const size_t bytes = static_cast<size_t>(count_) * QAR_ENTRY_SIZE + QAR_TRAILER_SIZE;
  u8* out = static_cast<u8*>(std::malloc(bytes));
  for (int i = 0; i < count_; ++i) EncodeEntry(entries_[i], out + static_cast<size_t>(i) * QAR_ENTRY_SIZE);
  // The trailer fills the last 8 bytes, where ReadDirectory can find it from the file size alone.
  plat::StoreU32LE(out + bytes - 8, QAR_VERSION);
  plat::StoreU32LE(out + bytes - 4, static_cast<u32>(count_));
  const bool ok = plat::FileSeek(file_, 0, plat::SeekFrom::kEnd) &&
                  plat::FileWrite(file_, out, bytes) == static_cast<int64_t>(bytes);
  std::free(out);
  // Cleared even when the write failed; the result tells Close not to commit an atomic file.
  dirty_ = 0;
  return ok ? 1 : 0;
}

int CQArchive::ReadDirectory(const char* path) {
  const int64_t fileSize = plat::FileSize(file_);
  u8 trailer[QAR_TRAILER_SIZE];
  // The size is tested first, so the seek position cannot be negative.
  if (fileSize < QAR_TRAILER_SIZE || !plat::FileSeek(file_, fileSize - QAR_TRAILER_SIZE) ||
      !plat::FileReadExact(file_, trailer, sizeof trailer)) {
    qERR(QERR_ERROR, "Archive %s: shorter than its trailer", path);
    return 0;
  }
  const u32 version = plat::LoadU32LE(trailer);
  const u32 count = plat::LoadU32LE(trailer + 4);
  if (version != QAR_VERSION) {
    qERR(QERR_ERROR, "Archive %s: version %u, expected 1", path, version);
    return 0;
  }
  // The directory must fit in front of the trailer.
  const int64_t dirBytes = static_cast<int64_t>(count) * QAR_ENTRY_SIZE;
  // Worked out in 64 bits, so a huge count cannot wrap to a small size. The test also bounds the
  // allocation below by the size of the file.
  if (dirBytes > fileSize - QAR_TRAILER_SIZE) {
    qERR(QERR_ERROR, "Archive %s: %u entries do not fit a file of %lld bytes", path, count,
         static_cast<long long>(fileSize));
    return 0;
  }
  // Member data must end here. With entries of 148 bytes and a trailer of 8, a 1000-byte file with
  // two entries gives 1000 - 8 - 296 = 696.
  const int64_t dataEnd = fileSize - QAR_TRAILER_SIZE - dirBytes;
  // The extra byte keeps the request above zero for an archive without members, as malloc(0) may
  // return null.
  u8* raw = static_cast<u8*>(std::malloc(static_cast<size_t>(dirBytes) + 1));
  if (!plat::FileSeek(file_, dataEnd) || !plat::FileReadExact(file_, raw, static_cast<size_t>(dirBytes))) {
    std::free(raw);
    qERR(QERR_ERROR, "Archive %s: cannot read its directory", path);
    return 0;
  }
  GrowDirectory(static_cast<int>(count));
  for (u32 i = 0; i < count; ++i) {
    CQArchiveEntry& e = entries_[i];
    DecodeEntry(raw + static_cast<size_t>(i) * QAR_ENTRY_SIZE, &e);
    // An entry may end exactly at dataEnd: with 696, offset 600 and size 96 pass, size 97 does
    // not.
    if (static_cast<int64_t>(e.offset) + e.size > dataEnd) {
      std::free(raw);
      qERR(QERR_ERROR, "Archive %s: entry %u (offset %u, size %u) runs past the data", path, i, e.offset,
           e.size);
      return 0;
    }
  }
  std::free(raw);
  // Set only once every entry has passed, so a refused archive shows no members.
  count_ = static_cast<int32>(count);
  plat::FileSeek(file_, 0);
  return 1;
}

int CQArchive::Close() {
  int ok = 1;
  if (file_ != nullptr) {
    // The directory must be in the file before the commit below. If writing it fails, an atomic
    // file is closed without a commit.
    if (dirty_ && !WriteDirectory()) ok = 0;
    if (atomic_) {
      HANDLE f = file_;
      // Cleared so that Reset does not close the same handle again.
      file_ = nullptr;
      if (ok) {
        ok = plat::FileCommit(f) ? 1 : 0;
      } else {
        plat::FileClose(f);
      }
    }
  }
  Reset();
  return ok;
}

// Without atomic mode the member data already written stays in the file, with no directory or
// trailer after it.
void CQArchive::Discard() {
  dirty_ = 0;
  Reset();  // an atomic file closed without a commit leaves its target as it was
}

CQArchiveEntry* CQArchive::FindEntry(const char* name) {
  if (name == nullptr) return nullptr;
  for (int i = 0; i < count_; ++i) {
    // The first match wins, so a second member of the same name can be reached only by its index.
    if (NameMatches(entries_[i].name, name)) return &entries_[i];
  }
  return nullptr;
}

HANDLE CQArchive::SeekEntry(const char* name, int* size) {
  const CQArchiveEntry* e = FindEntry(name);
  if (e == nullptr || file_ == nullptr) return INVALID_HANDLE_VALUE;
  // One member is open at a time: this call ends the handle given before. The archive owns the
  // handle and closes it in Reset.
  plat::FileClose(member_);
  member_ = plat::FileOpenMember(file_, e->offset, e->size);
  if (member_ == nullptr) return INVALID_HANDLE_VALUE;
  if (size != nullptr) *size = static_cast<int>(e->size);
  return member_;
}

int CQArchive::ReadEntry(const char* name, void* buffer, unsigned* size) {
  const CQArchiveEntry* e = FindEntry(name);
  // The pointer difference is the entry's index, 2 for the third entry.
  return e == nullptr ? QAR_NO_MEMBER : ReadEntryAt(static_cast<int>(e - entries_), buffer, size);
}

int CQArchive::ReadEntryAt(int index, void* buffer, unsigned* size) {
  const CQArchiveEntry* e = Entry(index);
  if (e == nullptr || size == nullptr) return QAR_NO_MEMBER;
  // Carries the buffer's size in and the member's size out, even on failure. A 10-byte buffer for
  // a 25-byte member gets QAR_BUFFER_TOO_SMALL and 25, so the caller can allocate and call again.
  const unsigned given = *size;
  *size = e->size;
  if (given < e->size) return QAR_BUFFER_TOO_SMALL;
  if (e->size == 0) return 0;
  // Seeks from the start of the file each time, so reads may come in any order.
  if (buffer == nullptr || !plat::FileSeek(file_, e->offset) ||
      !plat::FileReadExact(file_, buffer, e->size)) {
    return QAR_READ_FAILED;
  }
  return 0;
}
