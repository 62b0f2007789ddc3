// The interpreter over arbitrary script text: read as a script stream and, whole, as one line.
// Paths the scripts name are confined to a private temporary tree.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/fs/fs.h"
#include "qInterp/qinterp.h"
#include "qReader/qreader.h"

namespace {

void Setup() {
  static const bool done = [] {
    const std::string root = plat::TempDirectory() + "korvel-fuzz-interp";
    std::filesystem::create_directories(root + "/bin");
    std::filesystem::create_directories(root + "/data");
    qIntPathSetBase((root + "/bin").c_str());
    qIntPathSetRoots(QINT_PATH_READ, (root + "/data").c_str());
    qIntPathSetRoots(QINT_PATH_WRITE, (root + "/data").c_str());
    // Echo writes to the standard output: keep the run quiet.
    return std::freopen("/dev/null", "w", stdout) != nullptr;
  }();
  (void)done;
}

void Swallow(const char*, va_list) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup();
  CQInterpreter interp("", "");
  interp.SetPrintCallback(Swallow);
  std::FILE* f = std::tmpfile();
  if (f != nullptr) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::rewind(f);
    interp.RunStream(f, 0);
    std::fclose(f);
  }
  const std::string whole(
      reinterpret_cast<const char*>(data != nullptr ? data : reinterpret_cast<const uint8_t*>("")), size);
  interp.ProcessLine(whole.c_str());
  qRdrShutdown();
  return 0;
}
