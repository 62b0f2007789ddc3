// qInterp paths: keeps every path a script names inside the game's own folders.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/userdirs/userdirs.h"
#include "qError/qerror.h"
#include "qInterp/qinterp.h"

namespace fs = std::filesystem;

namespace {

// Decides whether a path named by a script may be used, and gives back the resolved path to open.
// The path is joined to a base folder, folded and resolved, then compared with the roots allowed
// for reading or writing. Roots and base are shared by the whole program, and until they are set,
// defaults apply.
struct Roots {
  // Tells "use the defaults" from a list set on purpose; a set but empty list refuses every path.
  bool set = false;
  std::vector<std::string> dirs;
};
// Indexed by the access value, so read and write must stay 0 and 1.
Roots g_roots[2];
bool g_baseSet = false;
std::string g_base;

std::vector<std::string> DefaultRoots(int32 access) {
  const std::string data = plat::InstallRoot() + "/data";
  if (access == QINT_PATH_WRITE) return {data, plat::UserDataDir()};
  return {data};
}

fs::path BaseDir() {
  if (g_baseSet) return fs::absolute(fs::path(g_base));
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  return ec ? fs::path("/") : cwd;
}

// Folded ("a/b/../c" -> "a/c") and without a trailing separator.
fs::path Folded(const fs::path& p) {
  fs::path n = p.lexically_normal();
  // A trailing separator would leave an empty last part, which Inside would fail to match.
  if (n.has_relative_path() && n.filename().empty()) n = n.parent_path();
  return n;
}

// Compares whole parts, so /game/database is not inside /game/data, while the root itself is.
bool Inside(const fs::path& p, const fs::path& root) {
  auto pi = p.begin();
  for (auto ri = root.begin(); ri != root.end(); ++ri, ++pi) {
    if (pi == p.end() || *pi != *ri) return false;
  }
  return true;
}

int32 Refuse(const char* path, const char* reason) {
  qERR(QERR_WARNING, "script path %s refused: %s", path, reason);
  return 0;
}

}  // namespace

int32 qIntPathConfine(const char* path, int32 access, std::string* out) {
  if (access != QINT_PATH_READ && access != QINT_PATH_WRITE) access = QINT_PATH_READ;
  if (path == nullptr || path[0] == '\0') return Refuse("", "empty path");
  // Refused before joining, because appending an absolute path would discard the base.
  if (path[0] == '/' || path[0] == '\\') return Refuse(path, "absolute path");
  const char c = path[0];
  if (((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && path[1] == ':') {
    return Refuse(path, "absolute path");
  }
  const fs::path base = BaseDir();
  const fs::path full = Folded(base / plat::PathToUnix(path));
  const fs::path resolved = Folded(fs::path(plat::ResolvePath(full.string())));
  const Roots& r = g_roots[access];
  const std::vector<std::string> roots = r.set ? r.dirs : DefaultRoots(access);
  for (const std::string& root : roots) {
    // An empty root would turn into the base folder itself.
    if (root.empty()) continue;
    fs::path rp = fs::path(plat::PathToUnix(root));
    if (rp.is_relative()) rp = base / rp;
    rp = Folded(fs::path(plat::ResolvePath(Folded(rp).string())));
    // A root that is a link (an install whose data folder lives elsewhere) also holds what lies
    // in the folder it leads to, as the working folder names it.
    std::error_code ec;
    const fs::path target = fs::is_symlink(rp, ec) ? Folded(fs::canonical(rp, ec)) : fs::path();
    // Inside accepts everything for an empty root, hence the test on target.
    if (Inside(resolved, rp) || (!ec && !target.empty() && Inside(resolved, target))) {
      if (out != nullptr) *out = resolved.string();
      return 1;
    }
  }
  return Refuse(path, "outside the game's folders");
}

void qIntPathSetRoots(int32 access, const char* roots) {
  if (access != QINT_PATH_READ && access != QINT_PATH_WRITE) return;
  Roots& r = g_roots[access];
  r.dirs.clear();
  // Null restores the defaults.
  r.set = roots != nullptr;
  if (roots == nullptr) return;
  const std::string all(roots);
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(';', start);
    if (end == std::string::npos) end = all.size();
    // Empty pieces are dropped: "a;;b" gives a and b.
    if (end > start) r.dirs.push_back(all.substr(start, end - start));
    start = end + 1;
  }
}

void qIntPathSetBase(const char* dir) {
  g_baseSet = dir != nullptr;
  g_base = dir != nullptr ? dir : "";
}

void qIntPathReset() {
  g_roots[0] = Roots();
  g_roots[1] = Roots();
  qIntPathSetBase(nullptr);
}
