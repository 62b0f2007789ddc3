// The compiled-script cache reader on arbitrary files: each input is the cache of a private
// program folder, from which the scripts its seeds name are run.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/fs/fs.h"
#include "qInterp/qinterp.h"
#include "qReader/qreader.h"

namespace {

std::string g_bin;

void Setup() {
  static const bool done = [] {
    const std::string root = plat::TempDirectory() + "korvel-fuzz-interpcache";
    g_bin = root + "/bin";
    std::filesystem::create_directories(g_bin);
    std::filesystem::create_directories(root + "/data");
    qIntPathSetRoots(QINT_PATH_READ, (root + "/data").c_str());
    qIntPathSetRoots(QINT_PATH_WRITE, (root + "/data").c_str());
    return std::freopen("/dev/null", "w", stdout) != nullptr;
  }();
  (void)done;
}

void Swallow(const char*, va_list) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup();
  std::FILE* f = std::fopen((g_bin + "/interp.qbd").c_str(), "wb");
  if (f == nullptr) return 0;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  // Cached names are checked against files from the program's folder, as in the game.
  std::error_code ec;
  const std::filesystem::path saved = std::filesystem::current_path(ec);
  std::filesystem::current_path(g_bin, ec);
  {
    CQInterpreter interp("interp.qbd", ".");
    interp.SetPrintCallback(Swallow);
    for (const char* name : {"..\\data\\m1\\a.vs", "..\\data\\m1\\b.vs", "a.vs"}) interp.RunFile(name);
  }
  std::filesystem::current_path(saved, ec);
  qRdrShutdown();
  return 0;
}
