// plat drives: roots from /proc/mounts unless a test injected its own.
#include "platform/drives/drives.h"

#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

namespace plat {

namespace {

std::mutex g_lock;
// No value means the machine's roots. An injected empty list is a value of its own, and DriveList
// then returns no roots.
std::optional<std::vector<DriveRoot>> g_injected;

// /proc/mounts writes blanks, tabs, newlines and backslashes as \ooo octal escapes.
std::string UnescapeMountField(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const char a = field[i + 1], b = field[i + 2], c = field[i + 3];
      // A first digit of at most 3 keeps the value within one byte: \040 gives 0 * 64 + 4 * 8 + 0
      // = 32, a blank. Anything that is not a full escape is copied as it stands.
      if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
        out += static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0'));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

std::string WithSlash(std::string root) {
  if (root.empty() || root.back() != '/') root += '/';
  return root;
}

}  // namespace

std::vector<DriveRoot> DriveRootsFromMounts(const std::string& mountTable) {
  // Being first in the list, "/" stays a fixed root even if the table shows an optical medium
  // mounted there.
  std::vector<DriveRoot> roots{{"/", kDriveFixed}};
  std::istringstream in(mountTable);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string device, mountPoint, fsType;
    if (!(fields >> device >> mountPoint >> fsType)) continue;
    const bool optical = fsType == "iso9660" || fsType == "udf" || device.rfind("/dev/sr", 0) == 0 ||
                         device.rfind("/dev/cdrom", 0) == 0;
    if (!optical) continue;
    // Unescaped only after the line was split, so a blank in a mount point cannot break it into
    // two fields. The slash is added before the comparison below, which lists a mount point once.
    const std::string root = WithSlash(UnescapeMountField(mountPoint));
    bool seen = false;
    for (const DriveRoot& r : roots) seen = seen || r.root == root;
    if (!seen) roots.push_back({root, kDriveCdRom});
  }
  return roots;
}

std::vector<DriveRoot> DriveList() {
  {
    // Held only for the copy; the mount table is read without it.
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_injected) return *g_injected;
  }
  // /proc files report a size of 0, so they are read as a stream.
  std::ifstream in("/proc/mounts");
  // If the stream could not be opened the table stays empty, and the result is just "/".
  std::stringstream table;
  table << in.rdbuf();
  return DriveRootsFromMounts(table.str());
}

void DriveSetRoots(std::vector<DriveRoot> roots) {
  for (DriveRoot& r : roots) r.root = WithSlash(std::move(r.root));
  std::lock_guard<std::mutex> lock(g_lock);
  g_injected = std::move(roots);
}

void DriveResetRoots() {
  std::lock_guard<std::mutex> lock(g_lock);
  g_injected.reset();
}

}  // namespace plat
