// plat shell: opening a document with the desktop's viewer, as the shell's open verb did.
//
// The viewer is xdg-open, started without a shell (posix_spawnp) with the absolute path as its
// one argument; the program does not wait for it. Results keep the classic numbers the callers
// tell apart: kShellNoMemory, kShellFileNotFound, kShellPathNotFound, kShellNoAssociation, and
// above 32 when the viewer was started. Tests install a spawner. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plat {

enum : int {
  kShellNoMemory = 0,
  kShellFileNotFound = 2,
  kShellPathNotFound = 3,
  kShellBadFormat = 11,
  kShellNoAssociation = 31,
  kShellStarted = 42,
};

// Starts argv (argv[0] looked up along PATH); 0, or the errno of the failed start (ENOENT when
// the program is not there).
using ShellSpawner = std::function<int(const std::vector<std::string>& argv)>;
// An empty spawner puts the real one back.
void ShellSetSpawner(ShellSpawner spawner);

// Opens the document at path (made absolute first).
int ShellOpenDocument(const std::string& path);

}  // namespace plat
