// terraingen DESCRIPTION SCRIPT: writes the ground's scene script (terraingen.h).
#include <cstdio>
#include <string>

#include "platform/fs/fs.h"
#include "tools/terraingen/terraingen.h"

// Builds the whole script in memory and writes it only after the conversion has succeeded, so a
// bad description leaves an existing script file alone. Exits with 2 for wrong usage and 1 for a
// failed read, conversion or write.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: terraingen DESCRIPTION SCRIPT\n");
    return 2;
  }
  std::string text, script, error;
  if (!plat::ReadWholeFile(argv[1], &text)) {
    std::fprintf(stderr, "terraingen: %s cannot be read\n", argv[1]);
    return 1;
  }
  if (!tools::TerrainScript(text, argv[1], &script, &error)) {
    std::fprintf(stderr, "terraingen: %s\n", error.c_str());
    return 1;
  }
  if (!plat::WriteFileAtomic(argv[2], script.data(), script.size())) {
    std::fprintf(stderr, "terraingen: %s cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
