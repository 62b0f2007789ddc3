// The saved-game loader on arbitrary files, with handlers that check each chunk's size as the
// program's handlers must.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fuzz/qbd_archive/fuzz_input_file.h"
#include "platform/fs/fs.h"
#include "save/qsave.h"

namespace {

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
  const char* path = kfuzz::WriteInput(data, size);
  if (path == nullptr) return 0;
  qSaveInit();
  qSaveRegisterHandler("Mission", nullptr, LoadFixed, 0, reinterpret_cast<void*>(intptr_t{92}));
  qSaveRegisterHandler("HUDTimer", nullptr, LoadFixed, 100, reinterpret_cast<void*>(intptr_t{4}));
  qSaveRegisterHandler("RunningAnim", nullptr, LoadStream, 51, nullptr);
  qSaveRead(path);
  qSaveShutdown();
  return 0;
}
