// The world database reader on arbitrary bytes: a whole read into empty node and model arrays,
// model reloads of the first nodes, and the teardown of whatever was read (which walks every
// link the reader accepted). Seeds: files the world-file writer makes (the world-file tests
// write them on request).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/fs/fs.h"
#include "qClass/cls_file.h"
#include "qClass/qclass.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "save/qsave.h"

namespace {

// The reader takes a path: each input goes through one scratch file, removed at exit.
std::string& ScratchPath() {
  static std::string path;
  return path;
}

void RemoveScratch() {
  if (!ScratchPath().empty()) plat::RemoveFile(ScratchPath());
}

bool Start() {
  if (qSaveInit() != 0 || vModInit() != 0) return false;
  plat::File* f = plat::FileCreateTemp(&ScratchPath());
  if (!f) return false;
  plat::FileClose(f);
  std::atexit(RemoveScratch);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = Start();
  if (!started) return 0;
  // A plain rewrite, no fsync: the file only has to outlive this call.
  plat::File* scratch = plat::FileOpen(ScratchPath(), plat::FileMode::kCreate);
  if (!scratch) return 0;
  const bool written = size == 0 || plat::FileWrite(scratch, data, size) == int64_t(size);
  plat::FileClose(scratch);
  if (!written) return 0;
  SetMaterialArraySize(4);
  SetModel3DArraySize(8);
  vwNodeArraySetSize(64);
  if (vModAllocateBuffers() == 0 && vwNodeArrayInit() == 0 && vClsReadFile(ScratchPath().c_str()) == 0) {
    for (int32 i = 0; i < 4; i++) {
      vwNode* node = vClsIndexToNode(i);
      if (vwNodeIsInUse(node)) vClsReloadNodeGraphics(node, 1);
    }
  }
  vwNodeArrayFree();
  // Models no node shows any more; any left over would keep their records.
  for (int32 i = 0; i < vModModels.capacity && vModModels.models; i++) vModModels.models[i].refCount = 0;
  vModFreeBuffers();
  return 0;
}
