// The general archive's directory reader and member reads on arbitrary files, each input
// written to a file so that the archive reads through the file layer as the program does.
#include <cstdint>
#include <vector>

#include "fuzz/qbd_archive/fuzz_input_file.h"
#include "platform/fs/fs.h"
#include "qUtil/qarchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* path = kfuzz::WriteInput(data, size);
  if (path == nullptr) return 0;
  CQArchive archive;
  if (archive.OpenRead(path)) {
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
