// The sound definitions reader on arbitrary data-tree bytes (either syntax), then the set
// loads and lookups of whatever it read.
#include <cstdint>

#include "platform/audio/audio.h"
#include "platform/fs/fs.h"
#include "qReader/qreader.h"
#include "qSound/qsnd_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::sndSelectBackEnd(plat::SndBackEnd::kNull);
  HANDLE h = plat::FileOpenMemory(data, size);
  if (h == nullptr) return 0;
  qRdrNode* root = qRdrNewNodes(0, 1);
  const int read = qRdrRead(h, root);
  plat::FileClose(h);
  if (read <= 0) {
    qRdrFree(root);
    return 0;
  }
  qSndInit(nullptr);
  qsnd::Open(nullptr, nullptr, root);
  for (int32 i = 0; i < qSndGetSetCount(); ++i) {
    qSndSet* set = qSndGetSet(i);
    qSndLoadSet(set->name);
    for (int32 k = 0; k < set->count; ++k) qSndFind(qSndSetGetSound(set, k)->name);
    qSndUnloadSet(set->name);
  }
  qSndShutdown();
  // Nothing holds a record now: free the retired ones, or a long run grows without end.
  qsnd::FreeRetiredGroups();
  qsnd::FreeRetiredSounds();
  return 0;
}
