// plat fs: files and paths for code written against Windows-style paths.
//
// Paths: '\' becomes '/', a drive prefix "X:" is dropped, and each component is matched
// without letter case against cached directory listings (an exact match wins; a miss re-reads
// the listing once, so files made by others are found). Components that do not exist are kept
// as given, so a path to a file about to be created resolves too.
// Files: an open file (File, the engine's HANDLE) keeps its own position; a member reader is a
// window onto part of another file (an archive member) that refuses to read past its end; a
// memory reader serves bytes from a caller's buffer (tests, fuzzing). Writes meant to survive a
// crash go through an atomic file: a temporary file beside the target, fsync, rename.
// Every call is safe from any thread (the listing cache has its own lock); one File is used by
// one thread at a time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types/types.h"

// The opaque handle type the engine passes around (HANDLE in platform/types/types.h).
struct plat_File;

namespace plat {

using File = ::plat_File;

// ---- Paths ----

// '\' -> '/' and the drive prefix dropped; no file-system access ("C:\a\B.txt" -> "/a/B.txt").
std::string PathToUnix(std::string_view path);
// PathToUnix, then each existing component replaced by its real spelling on disk.
std::string ResolvePath(std::string_view path);
// Forgets every cached directory listing (tests that rename behind our back).
void PathCacheClear();

// The parts of a path as _splitpath gives them: drive "X:" (or empty), directory with its
// trailing separator, name, extension with its dot. Both separators count.
struct PathParts {
  std::string drive, dir, name, ext;
};
PathParts SplitPath(std::string_view path);

bool Exists(std::string_view path);  // file or directory
bool IsDirectory(std::string_view path);
int64_t FileSizeOf(std::string_view path);  // -1 when missing or not a regular file
// Creates the directory and its missing parents; true when it exists afterwards.
bool MakeDirectories(std::string_view path);
bool RemoveFile(std::string_view path);
// Names in a directory (no "." or ".."), sorted byte-wise; empty when missing.
std::vector<std::string> ListDirectory(std::string_view path);

// The temporary-files folder ($TMPDIR or /tmp) with a trailing '/'.
std::string TempDirectory();

// fopen of the resolved path.
std::FILE* FOpen(std::string_view path, const char* mode);

// ---- Open files ----

enum class FileMode {
  kRead,       // existing file, read only
  kReadWrite,  // existing file, read and write
  kCreate,     // created or truncated, read and write
};
enum class SeekFrom { kBegin, kCurrent, kEnd };

// Null when the file cannot be opened (errno is kept for the caller's report).
File* FileOpen(std::string_view path, FileMode mode);
// A reader over bytes [offset, offset + length) of base, positioned at its first byte. It
// shares base's descriptor but not its position, stays valid after base is closed, and cannot
// write. Null when the window does not lie inside base (or base is a memory reader out of range).
File* FileOpenMember(File* base, int64_t offset, int64_t length);
// A reader over a caller's buffer, which must outlive it. Copy = true keeps its own copy.
File* FileOpenMemory(const void* data, size_t size, bool copy = false);
// A new empty file in the temporary folder, read-write; its path in *path when asked.
File* FileCreateTemp(std::string* path = nullptr);
// An atomic file: writes go to a temporary file beside path; FileCommit makes it path in one
// step, FileClose without a commit throws the temporary file away and leaves path untouched.
File* FileCreateAtomic(std::string_view path);
// fsync, close and rename onto the target; the handle is gone afterwards. False (and the
// target untouched) when any step fails. For a plain file it is FileFlush + FileClose.
bool FileCommit(File* file);
// Closes (null is allowed). Always frees the handle.
void FileClose(File* file);

// Bytes read (may be short at the end of the file or member), -1 on error.
int64_t FileRead(File* file, void* buffer, size_t size);
// Bytes written, -1 on error (also for readers that cannot write).
int64_t FileWrite(File* file, const void* data, size_t size);
// Positions count from the start of the file or member; a position before 0 or, for a member
// or memory reader, past its end is refused (false, position unchanged).
bool FileSeek(File* file, int64_t offset, SeekFrom from = SeekFrom::kBegin);
int64_t FileTell(File* file);
int64_t FileSize(File* file);       // of the file or member; -1 on error
int64_t FileRemaining(File* file);  // size - position, at least 0
bool FileFlush(File* file);         // fsync for a real file; true for readers
// Cuts a writable file to size bytes (the position is kept); false for readers or on error.
bool FileTruncate(File* file, int64_t size);

// Reads exactly size bytes or fails (position then undefined).
bool FileReadExact(File* file, void* buffer, size_t size);
// Little-endian 32-bit reads; false at a short read.
bool FileReadU32(File* file, uint32_t* value);
bool FileReadS32(File* file, int32_t* value);

// The whole of a file, resolved; false when it cannot be read.
bool ReadWholeFile(std::string_view path, std::string* contents);
// Replaces path with data in one step (temporary file, fsync, rename); on failure the old file
// is kept as it was.
bool WriteFileAtomic(std::string_view path, const void* data, size_t size);

}  // namespace plat
