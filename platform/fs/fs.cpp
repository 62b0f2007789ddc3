// plat fs over POSIX: descriptors read and written with pread/pwrite at each handle's own
// position, so member readers can share one descriptor.
#include "platform/fs/fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/bytes/bytes.h"

namespace {

// Opens, reads, writes and replaces files over POSIX descriptors, and finds files whose names
// differ in case from what the caller wrote. Paths pass through ResolvePath, which looks up
// components it cannot find as spelled in cached directory listings; ForgetListing drops a listing
// after an entry in it was added or removed. An open file reads from a descriptor or from memory
// at its own position, and members share their base's Descriptor, so the last holder closes it.
// Atomic files are written under a temporary name and take the target's place only in FileCommit.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int f) : fd(f) {}
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
};

}  // namespace

// FileRead uses mem when it is set and desc otherwise. In a bounded reader pos stays within
// 0..length and counts from base. Writable handles come only from WrapDescriptor and have base 0,
// which is why FileWrite leaves base out.
struct plat_File {
  std::shared_ptr<Descriptor> desc;  // null for a memory reader
  const uint8_t* mem = nullptr;
  // The bytes of a copying memory reader. mem points into this vector, so it must not grow once
  // mem is set.
  std::vector<uint8_t> ownMem;
  bool writable = false;
  bool bounded = false;  // a member or memory reader: [base, base + length)
  int64_t base = 0;
  int64_t length = 0;
  int64_t pos = 0;
  // Atomic files: the temporary file being written and the path it replaces at commit.
  std::string tempPath;
  std::string target;
};

namespace plat {

namespace {

// ---- Directory listing cache ----

std::mutex g_cacheLock;
// Guarded by g_cacheLock.
std::unordered_map<std::string, std::vector<std::string>> g_listings;

std::vector<std::string> ReadListing(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return names;
  while (const dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    names.emplace_back(e->d_name);
  }
  closedir(d);
  // Sorting makes the choice repeatable when names differ only in case: "DATA" comes before "data"
  // and wins in MatchInDirectory.
  std::sort(names.begin(), names.end());
  return names;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    // Only ASCII letters are folded, independent of the locale; the bytes of UTF-8 names must
    // match exactly.
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The real spelling of name inside dir, or empty when nothing matches without case.
// Listings are kept under absolute names, so a change of the working folder cannot serve the
// listing of another folder.
std::string CacheKey(const std::string& dir) {
  if (!dir.empty() && dir[0] == '/') return dir;
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr) return dir;
  return std::string(cwd) + "/" + dir;
}

// The first pass may use a cached listing. If the name is not in it, the second pass reads the
// directory again, so a file created by other means since then is still found. A miss in a listing
// that was just read ends the search at once.
std::string MatchInDirectory(const std::string& dir, std::string_view name) {
  const std::string key = CacheKey(dir);
  std::lock_guard<std::mutex> lock(g_cacheLock);
  for (int pass = 0; pass < 2; ++pass) {
    auto it = g_listings.find(key);
    const bool fresh = (it == g_listings.end() || pass == 1);
    if (fresh) it = g_listings.insert_or_assign(key, ReadListing(dir)).first;
    for (const std::string& n : it->second) {
      if (EqualNoCase(n, name)) return n;
    }
    if (fresh) break;  // a listing just read cannot be stale
  }
  return {};
}

std::string ParentOf(const std::string& p) {
  const size_t slash = p.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return p.substr(0, slash);
}

// Takes the path of the changed entry, not of its directory. ParentOf gives "." for a bare name,
// the same spelling ResolvePath uses for the working folder, so both arrive at the same key.
void ForgetListing(const std::string& realPath) {
  const std::string key = CacheKey(ParentOf(realPath));
  std::lock_guard<std::mutex> lock(g_cacheLock);
  g_listings.erase(key);
}

bool PathExistsRaw(const std::string& p) {
  struct stat st;
  return !p.empty() && stat(p.c_str(), &st) == 0;
}

// Null and the engine's INVALID_HANDLE_VALUE both mean "no file".
bool IsValid(const File* f) { return f != nullptr && f != reinterpret_cast<const File*>(intptr_t(-1)); }

// Makes a rename in this directory durable: fsync on the file itself does not cover its directory
// entry. Failure is not reported.
void SyncDirectory(const std::string& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

File* WrapDescriptor(int fd, bool writable) {
  File* f = new File;
  f->desc = std::make_shared<Descriptor>(fd);
  f->writable = writable;
  return f;
}

}  // namespace

// ---- Paths ----

std::string PathToUnix(std::string_view path) {
  // Only the drive is removed: "C:\Data\a.txt" becomes "/Data/a.txt", while "C:a.txt" becomes the
  // relative "a.txt".
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    path.remove_prefix(2);
  }
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// Builds the real path one component at a time. With "data/maps.pak" on disk, "Data\Maps.PAK"
// first becomes "Data/Maps.PAK"; "Data" is not found as spelled and is matched to "data", then
// "Maps.PAK" is matched inside "data". A path that does not exist still yields a result, with its
// existing part corrected, so that new files can be created from it.
std::string ResolvePath(std::string_view path) {
  std::string unix = PathToUnix(path);
  if (unix.empty() || PathExistsRaw(unix)) return unix;

  std::string out;
  size_t i = 0;
  if (unix[0] == '/') {
    out = "/";
    i = 1;
  }
  bool missing = false;  // once a component is absent, the rest is kept as given
  while (i <= unix.size()) {
    size_t end = unix.find('/', i);
    if (end == std::string::npos) end = unix.size();
    const std::string_view comp(unix.data() + i, end - i);
    if (!comp.empty()) {
      if (!out.empty() && out.back() != '/') out += '/';
      // Listings leave out "." and "..", so these are copied without a lookup.
      if (missing || comp == "." || comp == "..") {
        out += comp;
      } else {
        const std::string dir = out.empty() ? std::string() : out;
        std::string exact = dir + std::string(comp);
        if (PathExistsRaw(exact)) {
          out = std::move(exact);
        } else {
          // The listing key is the directory without its trailing '/' ("." for the working one).
          const std::string key = dir.empty() ? std::string(".") : ParentOf(dir + "x");
          // The added "x" lets ParentOf strip the slash: "data/" gives "data", and the root "/"
          // stays "/".
          std::string real = MatchInDirectory(key, comp);
          if (real.empty()) {
            missing = true;
            out += comp;
          } else {
            out += real;
          }
        }
      }
    }
    if (end == unix.size()) break;
    i = end + 1;
  }
  // The loop skips empty components, so a trailing slash has to be put back; FileCreateAtomic
  // relies on it to refuse such paths.
  if (unix.back() == '/' && !out.empty() && out.back() != '/') out += '/';
  return out;
}

void PathCacheClear() {
  std::lock_guard<std::mutex> lock(g_cacheLock);
  g_listings.clear();
}

// The directory keeps its last separator and the extension its dot, so joining the four parts
// gives the path back: "C:\d\a.tar.gz" splits into "C:", "\d\", "a.tar" and ".gz". A file called
// ".cfg" has an empty name and the extension ".cfg".
PathParts SplitPath(std::string_view path) {
  PathParts parts;
  if (path.size() >= 2 && path[1] == ':') {
    parts.drive = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  const size_t sep = path.find_last_of("/\\");
  std::string_view file = path;
  if (sep != std::string_view::npos) {
    parts.dir = std::string(path.substr(0, sep + 1));
    file = path.substr(sep + 1);
  }
  const size_t dot = file.find_last_of('.');
  if (dot == std::string_view::npos) {
    parts.name = std::string(file);
  } else {
    parts.name = std::string(file.substr(0, dot));
    parts.ext = std::string(file.substr(dot));
  }
  return parts;
}

bool Exists(std::string_view path) { return PathExistsRaw(ResolvePath(path)); }

bool IsDirectory(std::string_view path) {
  struct stat st;
  const std::string real = ResolvePath(path);
  return !real.empty() && stat(real.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t FileSizeOf(std::string_view path) {
  struct stat st;
  const std::string real = ResolvePath(path);
  // Directories and devices give -1, the same as a missing file.
  if (real.empty() || stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool MakeDirectories(std::string_view path) {
  std::string real = ResolvePath(path);
  while (real.size() > 1 && real.back() == '/') real.pop_back();
  if (real.empty()) return false;
  // Creates every prefix in turn: "a/b/c" makes "a", "a/b" and "a/b/c". Starting at 1 skips the
  // slash of an absolute path.
  for (size_t i = 1; i <= real.size(); ++i) {
    if (i == real.size() || real[i] == '/') {
      const std::string prefix = real.substr(0, i);
      // Failure is not an error here, since most prefixes usually exist already; the IsDirectory
      // call at the end decides the result.
      if (mkdir(prefix.c_str(), 0755) == 0) ForgetListing(prefix);
    }
  }
  return IsDirectory(real);
}

bool RemoveFile(std::string_view path) {
  const std::string real = ResolvePath(path);
  if (real.empty() || unlink(real.c_str()) != 0) return false;
  ForgetListing(real);
  return true;
}

std::vector<std::string> ListDirectory(std::string_view path) {
  const std::string real = ResolvePath(path);
  if (real.empty()) return {};
  return ReadListing(real);
}

std::string TempDirectory() {
  const char* env = std::getenv("TMPDIR");
  std::string dir = (env != nullptr && *env != '\0') ? env : "/tmp";
  if (dir.back() != '/') dir += '/';
  return dir;
}

std::FILE* FOpen(std::string_view path, const char* mode) {
  const std::string real = ResolvePath(path);
  if (real.empty() || mode == nullptr) return nullptr;
  std::FILE* fp = std::fopen(real.c_str(), mode);
  // "w" and "a" can create the file, so the cached listing of its folder may lack it now.
  if (fp != nullptr && std::strpbrk(mode, "wa") != nullptr) ForgetListing(real);
  return fp;
}

// ---- Open files ----

File* FileOpen(std::string_view path, FileMode mode) {
  const std::string real = ResolvePath(path);
  if (real.empty()) {
    errno = ENOENT;
    return nullptr;
  }
  int flags = O_CLOEXEC;
  switch (mode) {
    case FileMode::kRead:
      flags |= O_RDONLY;
      break;
    case FileMode::kReadWrite:
      flags |= O_RDWR;
      break;
    case FileMode::kCreate:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
  }
  const int fd = open(real.c_str(), flags, 0644);
  if (fd < 0) return nullptr;
  struct stat st;
  // A directory can be opened read-only on POSIX, so it has to be refused after the open.
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    errno = EISDIR;
    return nullptr;
  }
  if (mode == FileMode::kCreate) ForgetListing(real);
  return WrapDescriptor(fd, mode != FileMode::kRead);
}

File* FileOpenMember(File* base, int64_t offset, int64_t length) {
  if (!IsValid(base) || offset < 0 || length < 0) return nullptr;
  const int64_t baseSize = FileSize(base);
  // Comparing with baseSize - offset avoids the overflow that offset + length could cause.
  if (baseSize < 0 || offset > baseSize || length > baseSize - offset) return nullptr;
  File* f = new File;
  // Sharing the descriptor keeps it open for the member after the base handle is closed.
  f->desc = base->desc;
  f->mem = base->mem;
  if (base->mem != nullptr && !base->ownMem.empty()) {
    // A copied memory reader's bytes die with it: the member keeps its own copy.
    f->ownMem.assign(base->mem + base->base + offset, base->mem + base->base + offset + length);
    f->mem = f->ownMem.data();
    f->base = 0;
  } else {
    // Offsets add up for nested members: a member at 100 that opens its own member at 20 gives
    // base 120.
    f->base = (base->bounded ? base->base : 0) + offset;
  }
  f->bounded = true;
  f->length = length;
  return f;
}

// Without copy the caller's bytes are used in place and must outlive the handle and the members
// opened from it.
File* FileOpenMemory(const void* data, size_t size, bool copy) {
  if (data == nullptr && size != 0) return nullptr;
  File* f = new File;
  static const uint8_t kEmpty = 0;
  if (copy) {
    const auto* p = static_cast<const uint8_t*>(data);
    f->ownMem.assign(p, p + size);
    f->ownMem.push_back(0);  // keeps data() non-null for an empty buffer
    f->mem = f->ownMem.data();
  } else {
    // mem must be non-null even for no data, since that marks a memory reader.
    f->mem = data != nullptr ? static_cast<const uint8_t*>(data) : &kEmpty;
  }
  f->bounded = true;
  f->length = static_cast<int64_t>(size);
  return f;
}

// mkostemp replaces the X's in place, so templ holds the real name afterwards. tempPath stays
// empty, so closing the handle leaves the file on disk and removing it is up to the caller.
File* FileCreateTemp(std::string* path) {
  std::string templ = TempDirectory() + "korvel-XXXXXX";
  const int fd = mkostemp(templ.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (path != nullptr) *path = templ;
  return WrapDescriptor(fd, true);
}

File* FileCreateAtomic(std::string_view path) {
  const std::string real = ResolvePath(path);
  if (real.empty() || real.back() == '/') {
    errno = EINVAL;
    return nullptr;
  }
  // The temporary file sits beside the target because rename works only within one file system.
  std::string templ = real + ".tmp-XXXXXX";
  const int fd = mkostemp(templ.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  // mkostemp makes the file private; the replacement keeps the mode of the file it replaces,
  // or gets the ordinary mode of a new file.
  struct stat old {};
  fchmod(fd, stat(real.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
  File* f = WrapDescriptor(fd, true);
  f->tempPath = templ;
  f->target = real;
  return f;
}

// Consumes a valid handle whether it succeeds or not. The order matters: data is synced before the
// rename, so the target name does not point at unwritten contents after a crash. When any step up
// to the rename fails, the temporary file is removed and the old target stays as it was.
bool FileCommit(File* file) {
  if (!IsValid(file)) return false;
  bool ok = FileFlush(file);
  if (file->tempPath.empty()) {
    FileClose(file);
    return ok;
  }
  const std::string temp = file->tempPath;
  const std::string target = file->target;
  file->tempPath.clear();  // from here on the commit, not the close, owns the temporary file
  const int fd = file->desc->fd;
  // Disarms the Descriptor's destructor; the descriptor is closed by hand below because its result
  // is needed.
  file->desc->fd = -1;
  if (close(fd) != 0) ok = false;
  delete file;
  if (ok && rename(temp.c_str(), target.c_str()) == 0) {
    ForgetListing(target);
    SyncDirectory(ParentOf(target));
    return true;
  }
  unlink(temp.c_str());
  return false;
}

void FileClose(File* file) {
  if (!IsValid(file)) return;
  // A path still set here means the file was not committed, so its contents are discarded.
  if (!file->tempPath.empty()) {
    file->desc.reset();
    unlink(file->tempPath.c_str());
  }
  delete file;
}

int64_t FileSize(File* file) {
  if (!IsValid(file)) return -1;
  if (file->bounded) return file->length;
  struct stat st;
  if (fstat(file->desc->fd, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

// Returns the bytes read, which may be fewer than asked for at the end of the file; 0 means the
// end or an empty request, and -1 an error.
int64_t FileRead(File* file, void* buffer, size_t size) {
  if (!IsValid(file) || (buffer == nullptr && size != 0)) return -1;
  int64_t want = static_cast<int64_t>(std::min<size_t>(size, INT64_MAX));
  // Limits the read to the reader's range: length 10 with pos 8 leaves 2 bytes, however many were
  // asked for.
  if (file->bounded) want = std::max<int64_t>(0, std::min(want, file->length - file->pos));
  if (want == 0) return 0;
  if (file->mem != nullptr) {
    std::memcpy(buffer, file->mem + file->base + file->pos, static_cast<size_t>(want));
    file->pos += want;
    return want;
  }
  int64_t done = 0;
  auto* out = static_cast<uint8_t*>(buffer);
  while (done < want) {
    const ssize_t n = pread(file->desc->fd, out + done, static_cast<size_t>(want - done),
                            static_cast<off_t>(file->base + file->pos + done));
    if (n < 0 && errno == EINTR) continue;
    // Bytes that arrived before the error are returned as a short read, and the position moves
    // past them.
    if (n < 0) return done > 0 ? (file->pos += done, done) : -1;
    if (n == 0) break;
    done += n;
  }
  file->pos += done;
  return done;
}

int64_t FileWrite(File* file, const void* data, size_t size) {
  if (!IsValid(file) || !file->writable || (data == nullptr && size != 0)) return -1;
  const auto* in = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = pwrite(file->desc->fd, in + done, size - done, static_cast<off_t>(file->pos + done));
    if (n < 0 && errno == EINTR) continue;
    // Stops on 0 as well, which would otherwise repeat without progress.
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  file->pos += static_cast<int64_t>(done);
  // A partial write returns its count; -1 is left for the case where nothing was written.
  if (done < size && done == 0) return -1;
  return static_cast<int64_t>(done);
}

bool FileSeek(File* file, int64_t offset, SeekFrom from) {
  if (!IsValid(file)) return false;
  int64_t origin = 0;
  if (from == SeekFrom::kCurrent) origin = file->pos;
  if (from == SeekFrom::kEnd) {
    origin = FileSize(file);
    if (origin < 0) return false;
  }
  // origin is never negative, so only a positive offset can overflow, and it is tested by
  // subtraction before the sum is formed.
  if ((offset > 0 && origin > INT64_MAX - offset) || (offset < 0 && origin + offset < 0)) return false;
  const int64_t pos = origin + offset;
  // The end itself is allowed. Unbounded files may go past it, and a write there leaves a gap that
  // reads as zeros.
  if (file->bounded && pos > file->length) return false;
  file->pos = pos;
  return true;
}

int64_t FileTell(File* file) { return IsValid(file) ? file->pos : -1; }

int64_t FileRemaining(File* file) {
  const int64_t size = FileSize(file);
  // Also catches an invalid handle before file->pos is read.
  if (size < 0) return 0;
  return std::max<int64_t>(0, size - file->pos);
}

bool FileFlush(File* file) {
  if (!IsValid(file)) return false;
  if (!file->writable) return true;
  return fsync(file->desc->fd) == 0;
}

// The position does not move, so after shrinking it can lie past the new end.
bool FileTruncate(File* file, int64_t size) {
  if (!IsValid(file) || !file->writable || file->desc == nullptr || size < 0) return false;
  return ftruncate(file->desc->fd, size) == 0;
}

// On a short read this returns false, but the position has still advanced by what was read.
bool FileReadExact(File* file, void* buffer, size_t size) {
  return FileRead(file, buffer, size) == static_cast<int64_t>(size);
}

bool FileReadU32(File* file, uint32_t* value) {
  uint8_t b[4];
  if (value == nullptr || !FileReadExact(file, b, 4)) return false;
  *value = LoadU32LE(b);
  return true;
}

bool FileReadS32(File* file, int32_t* value) {
  uint32_t u = 0;
  if (value == nullptr || !FileReadU32(file, &u)) return false;
  *value = static_cast<int32_t>(u);
  return true;
}

bool ReadWholeFile(std::string_view path, std::string* contents) {
  if (contents == nullptr) return false;
  File* f = FileOpen(path, FileMode::kRead);
  if (f == nullptr) return false;
  const int64_t size = FileSize(f);
  bool ok = size >= 0;
  if (ok) {
    // The size is taken once; a file that shrinks before the read ends makes the call fail, with
    // contents already resized.
    contents->resize(static_cast<size_t>(size));
    ok = FileReadExact(f, contents->data(), contents->size());
  }
  FileClose(f);
  return ok;
}

bool WriteFileAtomic(std::string_view path, const void* data, size_t size) {
  File* f = FileCreateAtomic(path);
  if (f == nullptr) return false;
  // A short write counts as failure, and FileClose then deletes the temporary file, leaving the
  // target untouched.
  if (FileWrite(f, data, size) != static_cast<int64_t>(size)) {
    FileClose(f);
    return false;
  }
  return FileCommit(f);
}

}  // namespace plat
