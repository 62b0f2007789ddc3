// Opening a document with xdg-open.
#include "platform/shell/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

// Checks that a document exists and hands its absolute path to xdg-open, through g_spawner when
// one is set and SpawnDetached otherwise. Either way the result is 0 or an errno value, which
// ShellOpenDocument turns into the kShell numbers.
extern char** environ;

namespace plat {

namespace {

int SpawnDetached(const std::vector<std::string>& argv) {
  // Viewers started earlier that have ended are reaped here, so none stays a zombie for long.
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns the error number itself instead of setting errno.
  return posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
}

ShellSpawner g_spawner;

}  // namespace

void ShellSetSpawner(ShellSpawner spawner) { g_spawner = std::move(spawner); }

int ShellOpenDocument(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  if (ec) return kShellPathNotFound;
  // The folder is checked first, so a missing folder and a missing file give different results.
  if (!fs::is_directory(absolute.parent_path(), ec)) return kShellPathNotFound;
  if (!fs::is_regular_file(absolute, ec)) return kShellFileNotFound;
  const std::vector<std::string> argv = {"xdg-open", absolute.string()};
  const int error = g_spawner ? g_spawner(argv) : SpawnDetached(argv);
  if (error == 0) return kShellStarted;
  if (error == ENOMEM || error == EAGAIN) return kShellNoMemory;
  if (error == ENOEXEC) return kShellBadFormat;
  return kShellNoAssociation;
}

}  // namespace plat
