// kfuzz: the private folders of a fuzz process, made before main and removed at exit.
#include "fuzz/support/kfuzz.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/fs/fs.h"

#ifndef KFUZZ_TARGET_NAME
#define KFUZZ_TARGET_NAME "target"
#endif

namespace kfuzz {
namespace {

// Memory first: the inputs of file readers are written once per run.
std::string ScratchBase() {
  const char* env = std::getenv("KORVEL_FUZZ_SCRATCH");
  // A variable that is set but empty counts as unset.
  if (env != nullptr && *env != '\0') return env;
  std::error_code ec;
  // Making entries in a folder takes both write and search permission, so a /dev/shm without them
  // is passed over.
  if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  std::string tmp = plat::TempDirectory();
  // Drops the last character unchecked, so the path must not be empty and must end in '/'.
  tmp.pop_back();
  return tmp;
}

// Folders of fuzz processes that ended without removing theirs (a crash or a sanitizer report
// ends the process at once): korvel-fuzz-<target>-<pid>-XXXXXX of ours whose process is gone.
void RemoveAbandoned(const std::string& base) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("korvel-fuzz-", 0) != 0) continue;
    // Parsed from the end, because a target name may hold '-' itself: in
    // korvel-fuzz-save-game-4321-Ab12Cd the last two dashes enclose 4321.
    const size_t end = name.rfind('-');
    const size_t start = end == std::string::npos || end == 0 ? std::string::npos : name.rfind('-', end - 1);
    if (start == std::string::npos) continue;
    const std::string digits = name.substr(start + 1, end - start - 1);
    // At most nine digits, so that stol cannot throw and the value fits a 32-bit pid_t.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    struct stat st;
    // lstat does not follow links, so a symbolic link with a matching name is never taken for a
    // folder.
    if (lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    // Signal 0 only asks whether the process exists. Any other error, such as EPERM, means it
    // does, and the folder stays; so does one whose pid is in use again.
    if (kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
  }
}

struct Folders {
  Folders() {
    std::error_code ec;
    const std::string base = ScratchBase();
    std::filesystem::create_directories(base, ec);
    RemoveAbandoned(base);
    std::string name = base + "/korvel-fuzz-" KFUZZ_TARGET_NAME "-" + std::to_string(getpid()) + "-XXXXXX";
    // mkdtemp replaces the X's in place, so name holds the real path from here on.
    if (mkdtemp(name.data()) == nullptr) {
      std::fprintf(stderr, "kfuzz: cannot make a scratch folder under %s\n", base.c_str());
      std::abort();
    }
    root = name;
    owner = getpid();
    start = std::filesystem::current_path(ec).string();
    work = root + "/work";
    for (const char* sub : {"/work", "/tmp", "/home/config", "/home/data", "/home/state", "/home/run"}) {
      std::filesystem::create_directories(root + sub, ec);
    }
    // The folder variables replace the caller's values; the SDL drivers below (last argument 0)
    // are only defaults that the caller may override.
    setenv("TMPDIR", (root + "/tmp").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/home/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/home/data").c_str(), 1);
    setenv("XDG_STATE_HOME", (root + "/home/state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/home/run").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  ~Folders() {
    if (getpid() != owner) return;  // a forked child must not take its parent's folder
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::string root;
  std::string work;
  std::string start;  // the working folder when the process started
  pid_t owner = 0;
};

// Built during static initialisation, so the functions below must not be called from another
// file's static initialiser, which may run earlier.
const Folders g_folders;

}  // namespace

const std::string& Scratch() { return g_folders.work; }

std::string ScratchPath(std::string_view name) { return g_folders.work + "/" + std::string(name); }

void ScratchClear() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(g_folders.work, ec)) {
    std::filesystem::remove_all(entry.path(), ec);
  }
  plat::PathCacheClear();
}

std::string WriteFile(std::string_view name, const void* data, size_t size) {
  const std::string path = ScratchPath(name);
  const size_t slash = path.rfind('/');
  // The slash that ScratchPath adds sits exactly at work.size(). Only a later one, as in
  // "bin/s.vs", means that a subfolder has to be made; "game.sav" needs none.
  if (slash != std::string::npos && slash > g_folders.work.size()) {
    std::error_code ec;
    std::filesystem::create_directories(path.substr(0, slash), ec);
  }
  plat::File* const file = plat::FileOpen(path, plat::FileMode::kCreate);
  if (file == nullptr) return {};
  // Empty input still leaves an empty file and counts as success; a short write counts as failure.
  const bool written = size == 0 || plat::FileWrite(file, data, size) == static_cast<int64_t>(size);
  plat::FileClose(file);
  return written ? path : std::string();
}

// The parts are views into data, valid only as long as it is. There is always at least one, empty
// for null data. With max 2, a, b and c between separators give "a" and then b and c with their
// separator.
std::vector<std::string_view> SplitParts(const uint8_t* data, size_t size, size_t max) {
  std::vector<std::string_view> parts;
  std::string_view rest(data != nullptr ? reinterpret_cast<const char*>(data) : "", data != nullptr ? size : 0);
  while (parts.size() + 1 < max) {
    const size_t at = rest.find(kPartSeparator);
    if (at == std::string_view::npos) break;
    parts.push_back(rest.substr(0, at));
    rest.remove_prefix(at + kPartSeparator.size());
  }
  parts.push_back(rest);
  return parts;
}

// SplitParts undoes this only if no part except the last contains the separator and max is at
// least the number of parts.
std::string JoinParts(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += kPartSeparator;
    out += parts[i];
  }
  return out;
}

InFolder::InFolder(std::string_view name) {
  const std::string path = ScratchPath(name);
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (chdir(path.c_str()) != 0) Fail("cannot enter a folder of the scratch folder");
}

// Returns to the starting folder, not the previous one, so these objects must not be nested.
InFolder::~InFolder() {
  // The folder the process started in: libFuzzer's relative paths are relative to it.
  if (chdir(g_folders.start.c_str()) != 0) Fail("cannot go back to the starting folder");
}

void QuietStdout() {
  // Text still buffered goes to the old output first.
  std::fflush(stdout);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) {
    // The old descriptor is not kept, so this lasts for the rest of the process.
    dup2(null, STDOUT_FILENO);
    close(null);
  }
}

void Swallow(const char*, va_list) {}

void Fail(const char* what) {
  std::fprintf(stderr, "kfuzz: %s\n", what);
  // abort skips static destructors, so the scratch folder stays until a later process finds this
  // pid gone.
  std::abort();
}

}  // namespace kfuzz
