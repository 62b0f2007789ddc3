// scriptc: builds the compiled-script cache (interp.qbd) from scene scripts.
//
//   scriptc [-C DIR] OUT NAME...
//
// Each NAME is stored as given (the way the program's scripts name it, Windows-style allowed)
// and read from DIR (default: the working folder), the folder the program runs in.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "tools/scriptc/scriptc_build.h"

int main(int argc, char** argv) {
  int i = 1;
  std::string dir;
  if (i + 1 < argc && std::strcmp(argv[i], "-C") == 0) {
    dir = argv[i + 1];
    i += 2;
  }
  if (argc - i < 2) {
    std::fprintf(stderr, "usage: scriptc [-C DIR] OUT NAME...\n");
    return 2;
  }
  const std::string out = argv[i++];
  std::vector<scriptc::Script> scripts;
  for (; i < argc; ++i) {
    const std::string name = argv[i];
    std::string file = plat::PathToUnix(name);
    if (!dir.empty() && (file.empty() || file[0] != '/')) file = dir + "/" + file;
    scripts.push_back({name, file});
  }
  std::string error;
  if (!scriptc::WriteCache(out, scripts, &error)) {
    std::fprintf(stderr, "scriptc: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
