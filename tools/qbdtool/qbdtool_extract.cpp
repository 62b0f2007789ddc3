// qbdtool extract, apart from the tool's main so that the fuzz target runs it as the tool does.
#include "tools/qbdtool/qbdtool_extract.h"

#include <cstdio>

#include "platform/fs/fs.h"
#include "qUtil/qarchive.h"

namespace {

bool SafeName(const std::string& name) {
  if (name.empty() || name.find_first_of("\\:") != std::string::npos) return false;
  size_t start = 0;
  for (;;) {
    const size_t slash = name.find('/', start);
    const std::string part =
        name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

}  // namespace

int QbdExtract(const char* path, const char* dir, const std::vector<std::string>& wanted) {
  CQArchive archive;
  if (!archive.OpenRead(path)) return 1;
  if (!plat::MakeDirectories(dir)) {
    std::fprintf(stderr, "qbdtool: cannot create %s\n", dir);
    return 1;
  }
  std::vector<bool> found(wanted.size(), false);
  int status = 0;
  for (int i = 0; i < archive.Count(); ++i) {
    char name[QAR_NAME_SIZE + 1];
    qArcEntryName(archive.Entry(i), name);
    bool take = wanted.empty();
    // A wanted name takes the member the engine's lookup finds for it (letter case ignored).
    for (size_t w = 0; w < wanted.size(); ++w) {
      if (archive.FindEntry(wanted[w].c_str()) == archive.Entry(i)) take = true, found[w] = true;
    }
    if (!take) continue;
    if (!SafeName(name)) {
      std::fprintf(stderr, "qbdtool: member name '%s' would leave the folder; skipped\n", name);
      status = 1;
      continue;
    }
    const CQArchiveEntry* e = archive.Entry(i);
    if (archive.FindEntry(name) != e) {
      // Lookups only ever reach the first member of a name, as the engine's do.
      std::fprintf(stderr, "qbdtool: duplicate member %s skipped\n", name);
      continue;
    }
    std::string data(e->size, '\0');
    unsigned size = e->size;
    const int result = archive.ReadEntry(name, data.data(), &size);
    if (result != 0) {
      std::fprintf(stderr, "qbdtool: cannot read member %s\n", name);
      status = 1;
      continue;
    }
    const std::string out = std::string(dir) + "/" + name;
    const plat::PathParts parts = plat::SplitPath(out);
    plat::MakeDirectories(parts.drive + parts.dir);
    if (!plat::WriteFileAtomic(out, data.data(), data.size())) {
      std::fprintf(stderr, "qbdtool: cannot write %s\n", out.c_str());
      status = 1;
    }
  }
  for (size_t w = 0; w < wanted.size(); ++w) {
    if (!found[w]) {
      std::fprintf(stderr, "qbdtool: no member %s in %s\n", wanted[w].c_str(), path);
      status = 1;
    }
  }
  return status;
}
