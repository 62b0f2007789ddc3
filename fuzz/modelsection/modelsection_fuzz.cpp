// The model section reader of world files, whole and one model at a time, on arbitrary bytes
// read from memory. Each read gets freshly made arrays: 16 models, and the 3 materials the seed
// scenes were written with in a table of 4. Seeds: sections written by the model writer (the
// model record tests write them on request).
#include <cstddef>
#include <cstdint>

#include "fuzz/support/kfuzz.h"
#include "platform/fs/fs.h"
#include "qModel/qmodel.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"

namespace {

// Table indexes 0 (textured), 1 and 2 (flat), as the seeds refer to them.
bool Allocate() {
  SetModel3DArraySize(16);
  SetMaterialArraySize(4);
  if (vModAllocateBuffers() != 0) return false;
  const float reds[3] = {200.0f, 200.0f, 90.0f};
  for (int32 i = 0; i < 3; i++) {
    vModMaterial scratch;
    vModMaterialSetDefaults(&scratch);
    scratch.r = reds[i];
    if (i == 0) scratch.flags |= VMOD_MATL_TEXTURED;
    vModFindOrAddMaterial(&scratch);
  }
  return true;
}

void Release() {
  // Stored reference counts would keep models alive; no node holds them here.
  for (int32 i = 0; i < vModModels.capacity && vModModels.models; i++) vModModels.models[i].refCount = 0;
  vModFreeBuffers();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vModInit();
  plat::File* file = plat::FileOpenMemory(data, size);
  if (Allocate()) vModReadModels(file);
  Release();
  if (Allocate()) {
    for (int32 index : {0, 3}) {
      if (file) plat::FileSeek(file, 0);
      vModReadModelByIndex(file, index);
    }
  }
  Release();
  plat::FileClose(file);
  vModShutdown();
  return 0;
}
