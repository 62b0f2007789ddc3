// guigen: draws the menu pictures of a description as PNG files, with the texpack manifest that
// packs them (manifest.txt) beside them.
//
//   guigen <description> <out-dir>
#include <cstdio>
#include <string>

#include "platform/fs/fs.h"
#include "platform/pngio/pngio.h"
#include "tools/guigen/guigen.h"

int main(int argc, char** argv) {
  // Both arguments are required. A wrong count gives status 2, and failures after this point give
  // 1.
  if (argc != 3) {
    std::fprintf(stderr, "usage: guigen <description> <out-dir>\n");
    return 2;
  }
  std::string text;
  if (!plat::ReadWholeFile(argv[1], &text)) {
    std::fprintf(stderr, "guigen: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<guigen::Item> items;
  std::string error;
  if (!guigen::ParseDescription(text, &items, &error)) {
    std::fprintf(stderr, "guigen: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const std::string dir = argv[2];
  // Only the file name goes into the heading, not its folder, so the manifest is the same wherever
  // the description lies.
  std::string manifest = "# Drawn by guigen from " + plat::SplitPath(argv[1]).name + plat::SplitPath(argv[1]).ext + "\n";
  for (const guigen::Picture& p : guigen::DrawAll(items)) {
    const std::string path = dir + "/" + p.name + ".png";
    // Stops at the first picture that fails. Those already written remain in the folder.
    if (!plat::PngWriteRgba(path, p.width, p.height, p.rgba)) {
      std::fprintf(stderr, "guigen: cannot write %s\n", path.c_str());
      return 1;
    }
    manifest += guigen::ManifestLine(p) + "\n";
  }
  const std::string manifestPath = dir + "/manifest.txt";
  // The manifest is written last, when every picture it names is on disk. After an earlier failure
  // a manifest from a previous run is left untouched.
  if (!plat::WriteFileAtomic(manifestPath, manifest.data(), manifest.size())) {
    std::fprintf(stderr, "guigen: cannot write %s\n", manifestPath.c_str());
    return 1;
  }
  return 0;
}
