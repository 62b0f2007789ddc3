// qmapc SOURCE MAP: compiles a map source (qmapc.h) to .qmap. qmapc --dump MAP: prints it back.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "tools/qmapc/qmapc.h"

// Returns 2 for wrong usage and 1 when reading, converting or writing fails; both modes read their
// input into the same string.
int main(int argc, char** argv) {
  std::string text, error;
  // Tested before the compile form, which also takes two arguments, so "--dump" is never taken for
  // a source path.
  if (argc == 3 && std::string(argv[1]) == "--dump") {
    if (!plat::ReadWholeFile(argv[2], &text)) {
      std::fprintf(stderr, "qmapc: %s cannot be read\n", argv[2]);
      return 1;
    }
    std::string dump;
    if (!tools::QmapDump(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &dump, &error)) {
      std::fprintf(stderr, "qmapc: %s: %s\n", argv[2], error.c_str());
      return 1;
    }
    std::fputs(dump.c_str(), stdout);
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: qmapc SOURCE MAP | qmapc --dump MAP\n");
    return 2;
  }
  if (!plat::ReadWholeFile(argv[1], &text)) {
    std::fprintf(stderr, "qmapc: %s cannot be read\n", argv[1]);
    return 1;
  }
  std::vector<uint8_t> map;
  // The source path doubles as the name in the message, so it is not printed again here.
  if (!tools::QmapCompile(text, argv[1], &map, &error)) {
    std::fprintf(stderr, "qmapc: %s\n", error.c_str());
    return 1;
  }
  // Reached only after a full compile, so a source with errors leaves an existing map alone.
  if (!plat::WriteFileAtomic(argv[2], map.data(), map.size())) {
    std::fprintf(stderr, "qmapc: %s cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
