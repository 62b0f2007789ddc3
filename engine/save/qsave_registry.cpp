// The save-game registry: handlers, writing and reading saved games, temporary streams.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qError/qerror.h"
#include "qUtil/qarchive.h"
#include "save/qsave.h"

// One heap registry holds a doubly linked handler list, one archive and the temporary streams, and
// every public function works on it. Saving sorts the list, then runs each save callback while the
// writing flag lets chunks into the archive. Loading walks the archive's entries instead, splits
// each name into handler and chunk, and passes the bytes to the handler found. Callbacks get a
// short-lived context that leads back to their handler's name, and the registry must be created
// before any handler can register.
struct CQSaveRegistry {
  CQSaveHandler* head = nullptr;
  CQSaveHandler* tail = nullptr;
  int32 count = 0;
  CQArchive archive;
  int32 readBufferSize = 0;
  u8* readBuffer = nullptr;
  int32 stop = 0;
  bool writing = false;
  bool chunkFailed = false;
  std::vector<FILE*> tmpFiles;
};

namespace {

// Null before qSaveInit and after qSaveShutdown. The public functions test it, while the helpers
// below rely on their callers having done so.
CQSaveRegistry* g_registry = nullptr;

CQSaveHandler* FindHandler(const char* name) {
  for (CQSaveHandler* h = g_registry->head; h != nullptr; h = h->next) {
    if (std::strcmp(h->name, name) == 0) return h;
  }
  return nullptr;
}

// Ascending order numbers; equal numbers keep their registration order.
void SortHandlers() {
  // The pointers are sorted in a vector and the links rebuilt from it, so the handler records stay
  // where they are. With no handlers the loop is skipped and head and tail stay null.
  std::vector<CQSaveHandler*> all;
  for (CQSaveHandler* h = g_registry->head; h != nullptr; h = h->next) all.push_back(h);
  std::stable_sort(all.begin(), all.end(),
                   [](const CQSaveHandler* a, const CQSaveHandler* b) { return a->order < b->order; });
  CQSaveHandler* prev = nullptr;
  for (CQSaveHandler* h : all) {
    h->prev = prev;
    h->next = nullptr;
    if (prev != nullptr) {
      prev->next = h;
    } else {
      g_registry->head = h;
    }
    prev = h;
  }
  g_registry->tail = prev;
}

// Every stream handed out passes through here, so qSaveRemoveTmpFiles can close it; a handler that
// closed one itself would cause a second close.
FILE* TrackTmp(FILE* f) {
  if (f != nullptr) g_registry->tmpFiles.push_back(f);
  return f;
}

}  // namespace

int qSaveInit() {
  if (g_registry == nullptr) g_registry = new CQSaveRegistry;
  return 0;
}

void qSaveShutdown() {
  if (g_registry == nullptr) return;
  // This reaches the stream list through g_registry, so it has to run before the registry is
  // deleted.
  qSaveRemoveTmpFiles();
  std::free(g_registry->readBuffer);
  g_registry->archive.Discard();
  for (CQSaveHandler* h = g_registry->head; h != nullptr;) {
    CQSaveHandler* next = h->next;
    delete h;
    h = next;
  }
  delete g_registry;
  g_registry = nullptr;
}

int qSaveRegisterHandler(const char* name, qSaveCallback save, qLoadCallback load, int order, void* user) {
  // The null test must come first because FindHandler reads the list through g_registry.
  if (g_registry == nullptr || name == nullptr || FindHandler(name) != nullptr) return 0;
  CQSaveHandler* h = new CQSaveHandler{name, save, load, order, user, g_registry->tail, nullptr};
  if (g_registry->tail != nullptr) {
    g_registry->tail->next = h;
  } else {
    g_registry->head = h;
  }
  g_registry->tail = h;
  ++g_registry->count;
  return 1;
}

int qSaveWriteChunk(CQSaveContext* context, const char* chunk, const void* data, int size) {
  // Chunks are accepted only while qSaveWrite is running its callbacks.
  if (g_registry == nullptr || !g_registry->writing || context == nullptr || context->handler == nullptr ||
      chunk == nullptr) {
    return 0;
  }
  const std::string member = std::string(*context->handler) + "/" + chunk;
  // A longer name would be cut by the archive and come back under another chunk name.
  if (member.size() > QAR_NAME_SIZE) {
    qERR(QERR_ERROR, "qSaveWriteChunk: chunk name %s is longer than %d characters", member.c_str(),
         QAR_NAME_SIZE);
    // Remembered apart from the return value, so the save fails even when the callback ignores the
    // 0 and reports success.
    g_registry->chunkFailed = true;
    return 0;
  }
  if (!g_registry->archive.AddFile(member.c_str(), data, size)) {
    qERR(QERR_ERROR, "qSaveWriteChunk: cannot write chunk %s", member.c_str());
    g_registry->chunkFailed = true;
    return 0;
  }
  return 1;
}

int qSaveWrite(const char* path) {
  if (g_registry == nullptr) return 0;
  CQSaveRegistry& r = *g_registry;
  // The new saved game replaces the old one only when it is complete.
  if (!r.archive.Create(path, 1)) {
    qERR(QERR_ERROR, "qSaveWrite: cannot create %s", path != nullptr ? path : "");
    return 0;
  }
  // Sorting at each save covers handlers registered since the last one.
  SortHandlers();
  r.writing = true;
  r.chunkFailed = false;
  int result = 1;
  for (CQSaveHandler* h = r.head; h != nullptr; h = h->next) {
    CQSaveContext context{&r, &h->name};
    // A handler without a save callback counts as a success and adds nothing.
    result = h->save != nullptr ? h->save(&context, h->user) : 1;
    if (result == 0) break;
  }
  r.writing = false;
  if (result == 0 || r.chunkFailed) {
    r.archive.Discard();
    return 0;
  }
  if (!r.archive.Close()) {
    qERR(QERR_ERROR, "qSaveWrite: cannot finish %s", path);
    return 0;
  }
  return result;
}

int qSaveRead(const char* path) {
  if (g_registry == nullptr) return 0;
  CQSaveRegistry& r = *g_registry;
  if (!r.archive.OpenRead(path)) {
    r.archive.Close();
    return 0;
  }
  r.stop = 0;
  // The stop flag is tested between entries, so a callback that aborts still finishes its own
  // chunk.
  for (int i = 0; i < r.archive.Count() && !r.stop; ++i) {
    char member[QAR_NAME_SIZE + 1];
    qArcEntryName(r.archive.Entry(i), member);
    char* slash = std::strchr(member, '/');
    // Splitting "Weapons/state" at the first slash gives handler "Weapons" and chunk "state". The
    // chunk then ends at its first blank. Entries without a slash or with an unregistered handler
    // are skipped.
    if (slash == nullptr) continue;
    *slash = '\0';
    char* chunk = slash + 1;
    if (char* blank = std::strchr(chunk, ' ')) *blank = '\0';
    CQSaveHandler* h = FindHandler(member);
    if (h == nullptr) continue;
    unsigned size = 0;
    // The call without a buffer only asks for the size, so the buffer can be made large enough
    // before the real read.
    r.archive.ReadEntryAt(i, nullptr, &size);
    if (size > static_cast<unsigned>(r.readBufferSize)) {
      // The old contents are not needed, so the buffer is replaced rather than resized. It never
      // shrinks: after a chunk of 500 bytes, one of 200 uses the same memory.
      std::free(r.readBuffer);
      r.readBuffer = static_cast<u8*>(std::malloc(size));
      r.readBufferSize = static_cast<int32>(size);
    }
    if (r.archive.ReadEntryAt(i, r.readBuffer, &size) != 0) {
      qERR(QERR_ERROR, "qSaveRead: cannot read chunk %s/%s of %s", member, chunk, path);
      // One unreadable chunk is logged and skipped; the rest still load and the result stays 1.
      continue;
    }
    if (h->load != nullptr) {
      CQSaveContext context{&r, &h->name};
      h->load(&context, chunk, r.readBuffer, static_cast<int>(size), h->user);
    }
  }
  r.archive.Close();
  return 1;
}

void qSaveAbortRead() {
  if (g_registry != nullptr) g_registry->stop = 1;
}

FILE* qSaveTmpFile() { return g_registry != nullptr ? TrackTmp(std::tmpfile()) : nullptr; }

int qSaveWriteTmpFile(FILE* stream, CQSaveContext* context, const char* chunk) {
  if (g_registry == nullptr || stream == nullptr) return 0;
  // Buffered output has to reach the file before its length is measured by seeking to the end.
  std::fflush(stream);
  std::vector<char> bytes;
  if (std::fseek(stream, 0, SEEK_END) == 0) {
    const long size = std::ftell(stream);
    if (size > 0 && std::fseek(stream, 0, SEEK_SET) == 0) {
      bytes.resize(static_cast<size_t>(size));
      // Trimmed to what was really read, so a short read stores no padding zeros.
      bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream));
    }
  }
  qSaveWriteChunk(context, chunk, bytes.data(), static_cast<int>(bytes.size()));
  // This closes the other temporary streams too, so a handler must be done with all of them before
  // storing one.
  return qSaveRemoveTmpFiles();
}

FILE* qSaveOpenTmpData(const void* data, int size) {
  if (g_registry == nullptr || size < 0 || (data == nullptr && size > 0)) return nullptr;
  FILE* f = TrackTmp(std::tmpfile());
  if (f == nullptr) return nullptr;
  if (size > 0) std::fwrite(data, 1, static_cast<size_t>(size), f);
  std::fflush(f);
  // The write left the position at the end; the reader expects to start at the first byte.
  std::rewind(f);
  return f;
}

int qSaveRemoveTmpFiles() {
  if (g_registry == nullptr) return 0;
  const int n = static_cast<int>(g_registry->tmpFiles.size());
  for (FILE* f : g_registry->tmpFiles) std::fclose(f);
  // Emptying the list keeps a later call from closing the same streams again.
  g_registry->tmpFiles.clear();
  return n;
}
