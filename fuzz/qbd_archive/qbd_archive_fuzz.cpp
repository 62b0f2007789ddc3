// The general archive's directory reader and member reads on arbitrary files.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "qUtil/qarchive.h"

namespace {

// Each input becomes a file: the archive reads through the file layer as the program does.
const std::string& InputPath() {
  static const std::string path = [] {
    std::string p;
    plat::FileClose(plat::FileCreateTemp(&p));
    std::atexit([] { std::remove(InputPath().c_str()); });
    return p;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(InputPath().c_str(), "wb");
  if (f == nullptr) return 0;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  CQArchive archive;
  if (archive.OpenRead(InputPath().c_str())) {
    std::vector<char> buffer;
    for (int i = 0; i < archive.Count(); ++i) {
      const CQArchiveEntry* e = archive.Entry(i);
      char name[QAR_NAME_SIZE + 1];
      qArcEntryName(e, name);
      unsigned n = 0;
      archive.ReadEntryAt(i, nullptr, &n);
      buffer.resize(n + 1);
      archive.ReadEntryAt(i, buffer.data(), &n);
      int memberSize = 0;
      HANDLE h = archive.SeekEntry(name, &memberSize);
      if (h != INVALID_HANDLE_VALUE) {
        char chunk[256];
        while (plat::FileRead(h, chunk, sizeof chunk) > 0) {
        }
      }
    }
  }
  archive.Close();
  return 0;
}
