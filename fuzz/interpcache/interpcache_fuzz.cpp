// The compiled-script cache reader on arbitrary files: each input is the cache "interp.qbd" of
// a private program folder, from which the scripts its seeds name are run as the program runs
// them: from the program folder, where a cached name is checked against the file of that name
// (none exists here, so the cache is used). The working folder is the program folder while an
// input runs (kfuzz::InFolder).
#include <cstdint>
#include <string>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_interp.h"
#include "qInterp/qinterp.h"
#include "qReader/qreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (kfuzz::QuietStdout(), true);
  (void)quiet;
  kfuzz::ResetProgramFolders();
  if (kfuzz::WriteFile("bin/interp.qbd", data, size).empty()) return 0;
  {
    const kfuzz::InFolder program("bin");
    CQInterpreter interp("interp.qbd", ".");
    interp.SetPrintCallback(kfuzz::Swallow);
    for (const char* name : {"..\\data\\m1\\a.vs", "..\\data\\m1\\b.vs", "a.vs"}) interp.RunFile(name);
  }
  qRdrShutdown();
  return 0;
}
