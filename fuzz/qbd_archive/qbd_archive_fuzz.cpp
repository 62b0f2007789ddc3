// The general archive's directory reader and member reads on arbitrary files. The archive opens
// its file by path, as the program does: each input is that file, in the scratch folder.
#include <cstdint>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "platform/fs/fs.h"
#include "qUtil/qarchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = kfuzz::WriteFile("input.qbd", data, size);
  if (path.empty()) return 0;
  CQArchive archive;
  if (archive.OpenRead(path.c_str())) {
    std::vector<char> buffer;
    for (int i = 0; i < archive.Count(); ++i) {
      const CQArchiveEntry* e = archive.Entry(i);
      char name[QAR_NAME_SIZE + 1];
      qArcEntryName(e, name);
      unsigned n = 0;
      archive.ReadEntryAt(i, nullptr, &n);
      KFUZZ_CHECK(n == e->size);
      buffer.resize(n + 1);
      archive.ReadEntryAt(i, buffer.data(), &n);
      int memberSize = 0;
      HANDLE h = archive.SeekEntry(name, &memberSize);
      if (h != INVALID_HANDLE_VALUE) {
        // A member reader never runs past its member.
        char chunk[256];
        int64_t total = 0;
        for (int64_t got; (got = plat::FileRead(h, chunk, sizeof chunk)) > 0;) total += got;
        KFUZZ_CHECK(total == memberSize);
      }
    }
  }
  archive.Close();
  return 0;
}
