// qUtil directory lists: search directories kept newest first, and the default list that
// collects every directory added anywhere.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/fs/fs.h"
#include "qUtil/qlist.h"
#include "qUtil/qutil.h"

namespace {

// Keeps lists of search directories and finds files in them. Each added directory goes to the
// given list and to the default list, as separate heap copies that each list owns. A lookup walks
// the given list from its head, then the default list, and joins the first directory that holds
// the file with its bare name.
qList* g_defaultList = nullptr;

qList* DefaultList() {
  if (g_defaultList == nullptr) g_defaultList = qListNew();
  return g_defaultList;
}

int32 SameDirectory(const void* data, const void* key) {
  return qUtlStrCompare(static_cast<const char*>(data), static_cast<const char*>(key));
}

// Fits qUtlPathProbe to qListFindIf: both take 0 as found.
int32 ProbeDirectory(const void* data, const void* key) {
  return qUtlPathProbe(static_cast<const char*>(data), static_cast<const char*>(key));
}

void AddPieces(qList* list, const char* dirs) {
  const std::string copy(dirs);
  size_t start = 0;
  // "a;;b" gives the pieces "a", "" and "b"; the empty one is skipped below. After the last piece
  // start is size + 1, which ends the loop.
  while (start <= copy.size()) {
    size_t end = copy.find(';', start);
    if (end == std::string::npos) end = copy.size();
    const std::string piece = copy.substr(start, end - start);
    // The duplicate test compares exact bytes, so "Data" and "data" count as two directories.
    if (!piece.empty() && qUtlPathExists(piece.c_str()) &&
        qListFindIf(list, SameDirectory, piece.c_str()) == nullptr) {
      // The list owns this copy until qUtlPathListClear frees it.
      qListPrepend(list, strdup(piece.c_str()));
    }
    start = end + 1;
  }
}

// The first directory of list, from its head, that holds name; its trailing separator is
// dropped from the stored string.
char* SearchList(const qList* list, const char* name) {
  auto* dir = static_cast<char*>(qListFindIf(list, ProbeDirectory, name));
  if (dir != nullptr) {
    const size_t n = std::strlen(dir);
    // Callers join with their own separator, so a stored "data\" is cut to "data" and the result
    // reads "data\x.txt", not with two separators. The list's own string changes, though the list
    // is const.
    if (n > 0 && (dir[n - 1] == '\\' || dir[n - 1] == '/')) dir[n - 1] = '\0';
  }
  return dir;
}

}  // namespace

qList* qUtlPathListNew(const char* dirs) {
  qList* list = qListNew();
  qUtlPathListAdd(list, dirs);
  return list;
}

void qUtlPathListAdd(qList* list, const char* dirs) {
  if (dirs == nullptr) return;
  qList* def = DefaultList();
  // The default list passed as list is filled once, by the call below.
  if (list != nullptr && list != def) AddPieces(list, dirs);
  AddPieces(def, dirs);
}

void qUtlPathListClear(qList* list) {
  qList* target = list != nullptr ? list : g_defaultList;
  if (target == nullptr) return;
  while (target->count > 0) std::free(qListPopHead(target));
}

qList* qUtlPathListFree(qList* list) {
  qUtlPathListClear(list);
  if (list != nullptr) {
    // Forgets the default list before it is freed, so that the next add makes a new one instead of
    // using the old pointer.
    if (list == g_defaultList) g_defaultList = nullptr;
    qListFree(list);
  }
  return nullptr;
}

void qUtlPathListFreeDefault() {
  if (g_defaultList == nullptr) return;
  qUtlPathListClear(g_defaultList);
  qListFree(g_defaultList);
  g_defaultList = nullptr;
}

int32 qUtlStrCompare(const char* a, const char* b) {
  // Null never equals anything, not even another null.
  if (a == nullptr || b == nullptr) return 1;
  const int c = std::strcmp(a, b);  // strcmp compares as unsigned char
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int32 qUtlPathProbe(const char* dir, const char* name) {
  if (dir == nullptr || name == nullptr) return 1;
  const std::string path = std::string(dir) + "\\" + name;
  return qUtlPathExists(path.c_str()) ? 0 : 1;
}

std::string qUtlPathFind(qList* list, const char* file) {
  if (file == nullptr) return {};
  const plat::PathParts parts = plat::SplitPath(file);
  const std::string name = parts.name + parts.ext;
  if (name.empty()) return {};
  const char* dir = SearchList(list != nullptr ? list : g_defaultList, name.c_str());
  // Searched only when the first search was of a different list.
  if (dir == nullptr && list != nullptr && list != g_defaultList)
    dir = SearchList(g_defaultList, name.c_str());
  if (dir == nullptr) return {};
  return std::string(dir) + "\\" + name;
}

FILE* qUtlPathOpen(qList* list, const char* file, const char* mode) {
  if (file == nullptr || mode == nullptr) return nullptr;
  // The lists come first even for a file given with a folder, so a writing mode overwrites the
  // copy found there.
  const std::string found = qUtlPathFind(list, file);
  return plat::FOpen(found.empty() ? std::string(file) : found, mode);
}
