// Scene-script keywords over arbitrary script text, with a started scene (small node, model and
// material arrays, an empty texture directory) made for each input, so that the keywords reach
// the scene graph and the model store and no input sees what an earlier one built. The script
// runs as a file of a private program folder whose data folder is the only one it may touch.
#include <cstdint>
#include <string>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_interp.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qImage/qimg_texture.h"
#include "qInterp/qinterp.h"
#include "qInterp/qinterp_kw.h"
#include "qMath/qmath.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qReader/qreader.h"
#include "qVideo/qvideo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = [] {
    kfuzz::QuietStdout();  // Echo and the listing keywords write to the standard output
    qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F);
    return true;
  }();
  (void)started;
  kfuzz::ResetProgramFolders();
  const std::string script = kfuzz::WriteFile("input.vs", data, size);
  if (script.empty()) return 0;
  vwNodeArraySetSize(300);
  if (vwNodeArrayInit() != 0) return 0;
  SetModel3DArraySize(64);
  SetMaterialArraySize(64);
  vModInit();
  vModAllocateBuffers();
  qImgBeginTextures();
  {
    CQInterpreter interp("", "");
    interp.SetPrintCallback(kfuzz::Swallow);
    interp.RunFile(script.c_str());
  }
  qIntKwForgetModels();
  vClsShutdown();
  vModShutdown();
  vModResetSurfaceTypes();
  qImgShutdown();
  qEffShutdown();
  qMthShutdown();
  qRdrShutdown();
  return 0;
}
