// The interpreter over arbitrary script text: run as a script file, as the program runs its
// scripts (so the keyword groups' end-of-run hooks run too), and, whole, as one line. The run
// happens in a private program folder whose data folder is the only one scripts may touch;
// it is emptied before each input.
#include <cstdint>
#include <string>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_interp.h"
#include "qInterp/qinterp.h"
#include "qReader/qreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (kfuzz::QuietStdout(), true);  // Echo writes to the standard output
  (void)quiet;
  kfuzz::ResetProgramFolders();
  const std::string script = kfuzz::WriteFile("input.vs", data, size);
  if (script.empty()) return 0;
  {
    CQInterpreter interp("", "");
    interp.SetPrintCallback(kfuzz::Swallow);
    interp.RunFile(script.c_str());
    const std::string whole(data != nullptr ? reinterpret_cast<const char*>(data) : "", size);
    interp.ProcessLine(whole.c_str());
  }
  qRdrShutdown();
  return 0;
}
