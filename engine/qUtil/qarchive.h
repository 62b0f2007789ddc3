// CQArchive: the general .qbd archive, a file of named data blobs written back to back and
// followed by a directory of 148-byte entries and an 8-byte trailer {version 1, count}.
//
// Archives are written once from start to end (Create, AddFile..., Close) and read with
// OpenRead and any lookups. The directory is checked against the file when it is read: a count
// that does not fit or a member outside the data area refuses the whole archive. A member read
// through SeekEntry's handle cannot run past the member. Names are compared without letter case;
// stored names are cut to 64 characters.
// Threads: one archive object is used by one thread at a time.
#pragma once

#include "qtypes.h"

enum : int32 {
  QAR_VERSION = 1,
  QAR_ENTRY_SIZE = 148,
  QAR_TRAILER_SIZE = 8,
  QAR_NAME_SIZE = 64,
  QAR_FLAG_SECOND_NAME = 2,
  // ReadEntry results besides 0.
  QAR_NO_MEMBER = 0x10001,
  QAR_BUFFER_TOO_SMALL = 0x10002,
  QAR_READ_FAILED = 0x10003,
};

// One directory entry, as stored (fields are read and written one by one, little-endian).
struct CQArchiveEntry {
  u32 offset;
  u32 size;
  char name[QAR_NAME_SIZE];  // zero padded; not terminated when 64 characters long
  u32 flags;
  char secondName[QAR_NAME_SIZE];
  u32 words[2];
};

class CQArchive {
 public:
  CQArchive();
  ~CQArchive();
  CQArchive(const CQArchive&) = delete;
  CQArchive& operator=(const CQArchive&) = delete;

  // Opens an existing archive and reads its directory; 1 on success. A file that cannot be
  // opened is reported as "GetLastError(0x%08x): %s"; a damaged directory is reported with the
  // file's name. Either way 0.
  int OpenRead(const char* path);
  // Creates (replacing) an archive for writing; 1 on success. With atomic, the file is written
  // beside path and only becomes path when Close succeeds; Discard leaves path untouched.
  int Create(const char* path, int atomic = 0);
  // Appends a member and its entry. 1 when every byte was written; otherwise the file is cut back,
  // no entry is added and 0 is returned. The second name and its 8-byte block are optional.
  int AddFile(const char* name, const void* data, int size, const char* secondName = nullptr,
              const void* block = nullptr);
  // Writes the directory when members were added, closes and resets; 1, or 0 when the directory
  // or the atomic replacement could not be written. Safe on a closed archive.
  int Close();
  // Closes without writing anything more; an atomic archive's target is left as it was.
  void Discard();

  // The first entry whose name equals name without letter case (over at most 64 characters).
  CQArchiveEntry* FindEntry(const char* name);
  // A reader positioned at the member's first byte and bounded to it, owned by the archive and
  // valid until the next SeekEntry or Close; INVALID_HANDLE_VALUE when there is no such member.
  HANDLE SeekEntry(const char* name, int* size);
  // QAR_NO_MEMBER; or the member's size in *size and QAR_BUFFER_TOO_SMALL when the buffer size
  // given in *size was smaller; else the member read into buffer and 0.
  int ReadEntry(const char* name, void* buffer, unsigned* size);
  // ReadEntry for the entry at index (members of the same name included).
  int ReadEntryAt(int index, void* buffer, unsigned* size);

  int IsOpen() const { return file_ != nullptr; }
  int Count() const { return count_; }
  const CQArchiveEntry* Entry(int i) const { return i >= 0 && i < count_ ? &entries_[i] : nullptr; }

 private:
  void GrowDirectory(int n);
  int WriteDirectory();
  int ReadDirectory(const char* path);
  void Reset();

  HANDLE file_;
  HANDLE member_;
  int32 dirty_;
  int32 count_;
  int32 capacity_;
  int32 atomic_;
  int32 writable_;  // made by Create; an archive opened for reading takes no members
  CQArchiveEntry* entries_;
};

// The member name of an entry as a terminated string (names may fill all 64 bytes).
void qArcEntryName(const CQArchiveEntry* entry, char out[QAR_NAME_SIZE + 1]);
