// The saved-game loader on arbitrary files, with handlers that check each chunk's size as the
// program's handlers must.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/fs/fs.h"
#include "save/qsave.h"

namespace {

const std::string& InputPath() {
  static const std::string path = [] {
    std::string p;
    plat::FileClose(plat::FileCreateTemp(&p));
    std::atexit([] { std::remove(InputPath().c_str()); });
    return p;
  }();
  return path;
}

// A fixed-size chunk is taken only when the size matches; every byte is touched.
int LoadFixed(CQSaveContext*, const char* chunk, void* data, int size, void* user) {
  const int want = static_cast<int>(reinterpret_cast<intptr_t>(user));
  if (size != want) return 0;
  unsigned sum = 0;
  for (int i = 0; i < size; ++i) sum += static_cast<const uint8_t*>(data)[i];
  if (std::strcmp(chunk, "abort") == 0 || sum == 0xFFFF) qSaveAbortRead();
  return 1;
}

// A handler that reads its chunk through a temporary stream.
int LoadStream(CQSaveContext*, const char*, void* data, int size, void*) {
  FILE* f = qSaveOpenTmpData(data, size);
  if (f != nullptr) {
    char buf[64];
    while (std::fread(buf, 1, sizeof buf, f) > 0) {
    }
  }
  qSaveRemoveTmpFiles();
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(InputPath().c_str(), "wb");
  if (f == nullptr) return 0;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  qSaveInit();
  qSaveRegisterHandler("Mission", nullptr, LoadFixed, 0, reinterpret_cast<void*>(intptr_t{92}));
  qSaveRegisterHandler("HUDTimer", nullptr, LoadFixed, 100, reinterpret_cast<void*>(intptr_t{4}));
  qSaveRegisterHandler("RunningAnim", nullptr, LoadStream, 51, nullptr);
  qSaveRead(InputPath().c_str());
  qSaveShutdown();
  return 0;
}
