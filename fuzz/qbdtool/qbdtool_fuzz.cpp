// qbdtool extract on arbitrary archives, as the tool runs it: every member is written into a
// folder of the scratch folder. Member names come from the file, so nothing may be written
// outside that folder, and what is written holds its member's bytes.
// Seeds: archives made here with the engine's archive writer (fuzz_qbdtool --write-seeds).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "platform/fs/fs.h"
#include "qUtil/qarchive.h"
#include "tools/qbdtool/qbdtool_extract.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kfuzz::ScratchClear();
  const std::string input = kfuzz::WriteFile("input.qbd", data, size);
  if (input.empty()) return 0;
  const std::string out = kfuzz::ScratchPath("out");
  QbdExtract(input.c_str(), out.c_str(), {});
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(kfuzz::Scratch(), ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::string path = it->path().string();
    if (path == input || path == out) continue;
    KFUZZ_CHECK(path.rfind(out + "/", 0) == 0);  // nothing outside the folder
    KFUZZ_CHECK(!it->is_symlink());
  }
  // Each extracted member holds the bytes the archive gives for its name.
  CQArchive archive;
  if (archive.OpenRead(input.c_str())) {
    for (int i = 0; i < archive.Count(); ++i) {
      char name[QAR_NAME_SIZE + 1];
      qArcEntryName(archive.Entry(i), name);
      // The file of exactly that name, not the file layer's reading of it ('\' and letter case).
      const std::filesystem::path file = out + "/" + name;
      if (archive.FindEntry(name) != archive.Entry(i) || !std::filesystem::is_regular_file(file, ec)) continue;
      std::ifstream in(file, std::ios::binary);
      const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::string member(archive.Entry(i)->size, '\0');
      unsigned n = archive.Entry(i)->size;
      KFUZZ_CHECK(archive.ReadEntryAt(i, member.data(), &n) == 0 && written == member);
    }
  }
  return 0;
}

// A saved game's "handler/chunk" names, names that try to leave the folder, duplicates in two
// letter cases, a member under a name that is also a folder.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  const struct {
    const char* file;
    std::vector<std::string> names;
  } seeds[] = {
      {"saved_game", {"VWWorld/World1", "qDEClient/Dummy", "qDEClient/Crater0"}},
      {"escapes", {"../up", "a/../../b", "/abs", "c:\\win", "d\\e", "ok", "./dot", "f//g"}},
      {"clashes", {"Same", "same", "dir", "dir/inside", "x/y/z"}},
  };
  for (const auto& s : seeds) {
    CQArchive archive;
    if (!archive.Create((std::string(folder) + "/" + s.file).c_str())) return 1;
    for (const std::string& name : s.names) {
      const std::string body = "member " + name;
      if (!archive.AddFile(name.c_str(), body.data(), static_cast<int>(body.size()))) return 1;
    }
    if (!archive.Close()) return 1;
  }
  return 0;
}
