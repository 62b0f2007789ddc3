// plat drives: the ordered list of file-system roots with their kinds, standing in for the
// logical drives of the system (a root string ends with '/', as "C:\" ended with '\').
//
// By default "/" is the one fixed root, followed by every mounted optical medium (iso9660 or
// udf, or a /dev/sr* device) as a CD-ROM root, in /proc/mounts order. Tests inject their own
// roots. Callable from any thread.
#pragma once

#include <string>
#include <vector>

namespace plat {

// Kinds with the numbers the engine compares against.
enum DriveType : int {
  kDriveUnknown = 0,
  kDriveNoRoot = 1,
  kDriveRemovable = 2,
  kDriveFixed = 3,
  kDriveRemote = 4,
  kDriveCdRom = 5,
  kDriveRamDisk = 6,
};

struct DriveRoot {
  std::string root;  // with a trailing '/'
  int type = kDriveUnknown;
};

// The injected roots, or the machine's.
std::vector<DriveRoot> DriveList();
// Replaces the machine's roots until DriveResetRoots. Each root gets a trailing '/'.
void DriveSetRoots(std::vector<DriveRoot> roots);
void DriveResetRoots();

// The machine's roots from a mount table in /proc/mounts form (exposed for tests).
std::vector<DriveRoot> DriveRootsFromMounts(const std::string& mountTable);

}  // namespace plat
