// texpack: builds and lists image/texture archives.
//
//   texpack build <out.qbd> <manifest> [--max N] [--pictures DIR] [--add MANIFEST]...
//       pictures larger than N are halved to fit; pictures are found in DIR (default: beside
//       the manifest); each added manifest's members follow, their pictures beside it
//   texpack list <archive.qbd>                     one line per member: name size kind palette
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "qImage/qimg_texture.h"
#include "tools/texpack/texpack.h"

namespace {

// Returns 2 so that callers can write "return Usage()"; a bad command line thus exits with 2,
// while work that fails exits with 1.
int Usage() {
  std::fprintf(stderr,
               "usage: texpack build <out.qbd> <manifest> [--max N] [--pictures DIR] [--add MANIFEST]...\n"
               "       texpack list <archive.qbd>\n");
  return 2;
}

int Build(int argc, char** argv) {
  if (argc < 4) return Usage();
  int32 maxSize = 0;
  std::string pictures;
  std::vector<std::string> added;
  // Options come in pairs after the manifest: with "build a.qbd m.txt --max 256" argc is 6, so i
  // takes the value 4 and the loop ends at 6. A last option without its value ends in the usage
  // text.
  for (int i = 4; i < argc; i += 2) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return Usage();
    if (option == "--max") {
      maxSize = std::atoi(argv[i + 1]);
      // atoi gives 0 for text with no leading number, so "--max abc" is refused here along with 0
      // and negatives; 0 stays reserved for "no limit".
      if (maxSize < 1) return Usage();
    } else if (option == "--pictures") {
      pictures = argv[i + 1];
    } else if (option == "--add") {
      added.push_back(argv[i + 1]);
    } else {
      return Usage();
    }
  }
  std::vector<texpack::Item> items;
  std::string error;
  // Prints its own message on failure, so callers just return 1. Items and error are captured by
  // reference, which lets successive manifests share one list.
  auto read = [&](const char* manifest, const std::string& dir) {
    std::string text;
    if (!plat::ReadWholeFile(manifest, &text)) {
      std::fprintf(stderr, "texpack: cannot read %s\n", manifest);
      return false;
    }
    const plat::PathParts parts = plat::SplitPath(manifest);
    std::string base = dir.empty() ? parts.drive + parts.dir : dir;
    // Drops one trailing separator, so "art/" becomes "art"; the empty test must come first
    // because back() on an empty string is undefined.
    if (!base.empty() && (base.back() == '/' || base.back() == '\\')) base.pop_back();
    if (!texpack::ParseManifest(text, base, &items, &error)) {
      std::fprintf(stderr, "texpack: %s: %s\n", manifest, error.c_str());
      return false;
    }
    return true;
  };
  if (!read(argv[3], pictures)) return 1;
  // Runs after the main manifest, wherever --add stood among the options. The empty directory
  // keeps --pictures from applying here.
  for (const std::string& manifest : added) {
    if (!read(manifest.c_str(), "")) return 1;
  }
  const std::vector<u8> archive = texpack::Pack(items, maxSize, &error);
  // An empty result is the failure signal. The output path is not touched until packing has
  // succeeded.
  if (archive.empty()) {
    std::fprintf(stderr, "texpack: %s\n", error.c_str());
    return 1;
  }
  if (!plat::WriteFileAtomic(argv[2], archive.data(), archive.size())) {
    std::fprintf(stderr, "texpack: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

int List(int argc, char** argv) {
  if (argc != 3) return Usage();
  plat::File* const file = plat::FileOpen(argv[2], plat::FileMode::kRead);
  if (file == nullptr) {
    std::fprintf(stderr, "texpack: cannot open %s\n", argv[2]);
    return 1;
  }
  qImgArchiveTable table;
  if (qImgArchiveReadTable(file, &table) != 0) {
    std::fprintf(stderr, "texpack: %s is not a valid image/texture archive\n", argv[2]);
    plat::FileClose(file);
    return 1;
  }
  int status = 0;
  const int64_t size = plat::FileSize(file);
  for (const qImgArchiveEntry& entry : table.entries) {
    // The window runs from the member's offset to the end of the archive, not to the member's own
    // end.
    plat::File* const member = plat::FileOpenMember(file, entry.offset, size - entry.offset);
    qImgImage* const image = qImgReadFromFile(member);
    // Closed before the null test, so a member that fails to decode does not leave its handle
    // open.
    plat::FileClose(member);
    if (image == nullptr) {
      std::fprintf(stderr, "texpack: %s: member %s cannot be read\n", argv[2], entry.name);
      // One unreadable member makes the exit status 1, but the rest are still listed.
      status = 1;
      continue;
    }
    // A picture with a palette and an alpha map prints as "8a", one with neither as "16".
    const char* kind = image->paletteSize > 0 ? "8" : "16";
    std::printf("%s %dx%d %s%s palette %d\n", entry.name, image->width, image->height, kind,
                image->alphaMap != nullptr ? "a" : "", entry.palette);
    qImgRelease(image);
  }
  plat::FileClose(file);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "build") return Build(argc, argv);
  if (command == "list") return List(argc, argv);
  return Usage();
}
