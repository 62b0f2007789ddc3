// The world database reader on arbitrary bytes: a whole read into empty node, model and material
// arrays made for each input, model reloads of the first nodes, and the teardown of whatever was
// read (which walks every link the reader accepted). The reader takes a path, as the program
// does: the input is that file in the scratch folder. Seeds: files the world-file writer makes
// (the world-file tests write them on request).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/kfuzz.h"
#include "qClass/cls_file.h"
#include "qClass/qclass.h"
#include "qImage/qimg_texture.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "save/qsave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = kfuzz::WriteFile("world.qbd", data, size);
  if (path.empty()) return 0;
  qSaveInit();
  vModInit();
  SetMaterialArraySize(4);
  SetModel3DArraySize(8);
  vwNodeArraySetSize(64);
  qImgBeginTextures();
  if (vModAllocateBuffers() == 0 && vwNodeArrayInit() == 0 && vClsReadFile(path.c_str()) == 0) {
    for (int32 i = 0; i < 4; i++) {
      vwNode* node = vClsIndexToNode(i);
      if (vwNodeIsInUse(node)) vClsReloadNodeGraphics(node, 1);
    }
  }
  vwNodeArrayFree();
  // Models no node shows any more; any left over would keep their records.
  for (int32 i = 0; i < vModModels.capacity && vModModels.models; i++) vModModels.models[i].refCount = 0;
  vModShutdown();
  qImgShutdown();
  qSaveShutdown();
  return 0;
}
