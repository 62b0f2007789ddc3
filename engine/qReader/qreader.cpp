// The reader's search path and its list of open archives.
#include "qReader/qreader.h"

#include <vector>

#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "qUtil/qarchive.h"
#include "qUtil/qlist.h"
#include "qUtil/qutil.h"

namespace {

bool g_started = false;
qList* g_search = nullptr;
qList* g_archives = nullptr;
// Points at an archive that g_archives also holds; it must be cleared whenever that archive is
// deleted.
CQArchive* g_primary = nullptr;

}  // namespace

int qRdrInit(const char* dirs) {
  if (g_started) return 0;
  g_started = true;
  // qRdrOpenArchive may already have made the list; it is kept, so archives opened earlier stay
  // open.
  if (g_archives == nullptr) g_archives = qListNew();
  qRdrSetPath(dirs);
  g_primary = nullptr;
  return 0;
}

int qRdrSetPath(const char* dirs) {
  if (g_search != nullptr) {
    qUtlPathListClear(g_search);
    qUtlPathListAdd(g_search, dirs);
  } else {
    g_search = qUtlPathListNew(dirs);
  }
  return 0;
}

int qRdrAddPath(const char* dirs) {
  if (g_search == nullptr) {
    g_search = qUtlPathListNew(dirs);
  } else {
    qUtlPathListAdd(g_search, dirs);
  }
  return 0;
}

void qRdrShutdown() {
  if (g_search != nullptr) g_search = qUtlPathListFree(g_search);
  // Must come before the list is freed, because the archives are reached for deletion through it.
  qRdrCloseArchives(1);
  g_archives = qListFree(g_archives);
  g_started = false;
}

std::string qRdrFindFile(const char* name, const char* dirs) {
  if (name == nullptr) return std::string();
  if (qUtlFileExists(name)) return name;
  if (dirs != nullptr && *dirs != '\0') {
    // A list of its own for this one lookup, so dirs does not become part of the lasting search
    // path.
    qList* temporary = qUtlPathListNew(dirs);
    std::string found = qUtlPathFind(temporary, name);
    qUtlPathListFree(temporary);
    if (!found.empty()) return found;
  }
  // Without a search path of our own the lookup would fall to the default list alone.
  return g_search != nullptr ? qUtlPathFind(g_search, name) : std::string();
}

int qRdrOpenArchive(const char* path, int primary) {
  CQArchive* archive = new CQArchive;
  if (!archive->OpenRead(path)) {
    // A failed archive never enters the list, and the current primary stays as it was.
    delete archive;
    return 0;
  }
  if (g_archives == nullptr) g_archives = qListNew();
  qListAppend(g_archives, archive);
  // An earlier primary stays in the list as an ordinary archive, so qRdrCloseArchives(0) will then
  // close it.
  if (primary) g_primary = archive;
  return 1;
}

void qRdrCloseArchives(int all) {
  if (g_archives == nullptr) {
    g_primary = nullptr;
    return;
  }
  bool keptPrimary = false;
  while (qListCount(g_archives) > 0) {
    CQArchive* archive = static_cast<CQArchive*>(qListPopHead(g_archives));
    if (!all && archive == g_primary) {
      // Only noted here: putting it back inside the loop would keep the list from ever becoming
      // empty. With archives A, P, B and P primary, A and B are deleted and P is appended again
      // afterwards.
      keptPrimary = true;
      continue;
    }
    delete archive;
  }
  if (keptPrimary) {
    qListAppend(g_archives, g_primary);
  } else {
    g_primary = nullptr;
  }
}

namespace {

// The member in the first archive that has it, and its size.
HANDLE SeekArchive(const char* member, int* size) {
  const int n = qListCount(g_archives);
  // The search runs in opening order, so a member in an earlier archive hides one of the same name
  // in a later archive.
  for (int i = 0; i < n; ++i) {
    CQArchive* archive = static_cast<CQArchive*>(qListGetNth(g_archives, i));
    const HANDLE h = archive->SeekEntry(member, size);
    if (h != INVALID_HANDLE_VALUE) return h;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

HANDLE qRdrSeekArchive(const char* member) { return SeekArchive(member, nullptr); }

qRdrNode* qRdrOpen(const char* path) {
  if (path == nullptr) return nullptr;
  const plat::PathParts parts = plat::SplitPath(path);
  // The directory part is dropped: "data/maps/a.qrd" looks for "a.qrd".
  const std::string member = parts.name + parts.ext;
  int size = 0;
  const HANDLE h = SeekArchive(member.c_str(), &size);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  // The tree reader takes a few bytes at a time: read the member whole, then parse it in memory.
  std::vector<unsigned char> bytes(static_cast<size_t>(size > 0 ? size : 0));
  HANDLE memory = nullptr;
  if (plat::FileReadExact(h, bytes.data(), bytes.size())) memory = plat::FileOpenMemory(bytes.data(), bytes.size());
  // Type 0 owns nothing, so the root can be freed even when reading never started.
  qRdrNode* root = qRdrNewNodes(0, 1);
  const int read = memory != nullptr ? qRdrRead(memory, root) : 0;
  // Closed while bytes still exists. The handle h is not closed here, since it belongs to the
  // archive.
  if (memory != nullptr) plat::FileClose(memory);
  if (read == 0) {
    qERR(QERR_ERROR, "qRdrOpen: %s is damaged and was not read", member.c_str());
    // Frees the part of the tree already read and returns null, so the caller never sees an
    // incomplete tree.
    return qRdrFree(root);
  }
  return root;
}
