// Scene-script keywords over arbitrary script text, with a started scene (small node, model and
// material arrays, an empty texture directory) so that the keywords reach the scene graph and the
// model store. Paths the scripts name are confined to a private temporary tree.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/fs/fs.h"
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

namespace {

void Setup() {
  static const bool done = [] {
    const std::string root = plat::TempDirectory() + "korvel-fuzz-interpscene";
    std::filesystem::create_directories(root + "/bin");
    std::filesystem::create_directories(root + "/data");
    qIntPathSetBase((root + "/bin").c_str());
    qIntPathSetRoots(QINT_PATH_READ, (root + "/data").c_str());
    qIntPathSetRoots(QINT_PATH_WRITE, (root + "/data").c_str());
    qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F);
    // Echo and the listing keywords write to the standard output: keep the run quiet.
    return std::freopen("/dev/null", "w", stdout) != nullptr;
  }();
  (void)done;
}

void Swallow(const char*, va_list) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup();
  vwNodeArraySetSize(300);
  if (vwNodeArrayInit() != 0) return 0;
  SetModel3DArraySize(64);
  SetMaterialArraySize(64);
  vModInit();
  vModAllocateBuffers();
  qImgBeginTextures();
  {
    CQInterpreter interp("", "");
    interp.SetPrintCallback(Swallow);
    std::FILE* f = std::tmpfile();
    if (f != nullptr) {
      if (size > 0) std::fwrite(data, 1, size, f);
      std::rewind(f);
      interp.RunStream(f, 0);
      std::fclose(f);
    }
  }
  qIntKwForgetModels();
  vClsShutdown();
  vModShutdown();
  qImgShutdown();
  qEffShutdown();
  qMthShutdown();
  qRdrShutdown();
  return 0;
}
