// Movie scripts: fmv.qrd trees, served from the data archive as the program reads them, loaded
// into the action chains of a few tags (the demo's and odd ones); every chain must hold no more
// actions than its tag has items, rewind and free whole.
// Input: the .qrd bytes. Seeds: the demo's fmv.qrd and small trees (fuzz_fmvscript --write-seeds).
#include <cstdint>
#include <string>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_engine.h"
#include "platform/fs/fs.h"
#include "qFMV/qfmv.h"
#include "qImage/qimg_texture.h"
#include "tools/qrdc/qrd_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view tree(reinterpret_cast<const char*>(data), size);
  if (kfuzz::OpenDataArchive("bin/qbd/qrdr.qbd", {{"fmv.qrd", tree}})) {
    for (const char* tag : {"INTRO", "MISSIONOVER", "m1", "X", "FMV_PATH"}) {
      CFmvScript script;
      const int32 items = script.Load("fmv.qrd", tag);
      int32 actions = 0;
      for (const CFmvAction* a = script.head; a; a = a->next) ++actions;
      KFUZZ_CHECK(items >= -1 && (items <= 0 || actions <= items));
      KFUZZ_CHECK(script.End(0) == 1 && script.current == script.head);
      KFUZZ_CHECK(script.End(1) == 1 && script.head == nullptr);
    }
  }
  qImgShutdown();
  qRdrShutdown();
  return 0;
}

extern "C" int KFuzzWriteSeeds(const char* folder) {
  std::string demo;
  if (!plat::ReadWholeFile(std::string(KFUZZ_SOURCE_DIR) + "/data/common/qrdr/fmv.qrd.txt", &demo)) return 1;
  const struct {
    const char* name;
    std::string text;
  } seeds[] = {
      {"demo", demo},
      {"odd", R"({ FMV_PATH 7 IMAGE_PATH { x } X { { WAIT 1 } { PLAYSOUND } { FADEIN 3 } { FADEOUT { x y } 1.0 }
        { BLITIMAGE { } 1.5 } { PLAYAVI m.avi x } 9 { PLAYMCI m.mpg } } m1 { } })"},
      {"flat", "{ INTRO WAIT }"},
  };
  for (const auto& s : seeds) {
    std::string error;
    qRdrNode* node = QrdParseText(s.text, s.name, &error);
    if (node == nullptr) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    const std::string bytes = QrdEncode(node);
    qRdrFree(node);
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + s.name, bytes.data(), bytes.size())) return 1;
  }
  return 0;
}
