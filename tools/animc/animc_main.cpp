// animc: compiles the text form of animations (animc.h) into a compiled animation file, or
// prints a compiled file back in the text form.
//
//   animc [--record-sources] INPUT.anim.txt OUTPUT.anim
//                          compile; errors name the file and the place, nothing is written.
//                          --record-sources lists INPUT (as given) with its modification time
//                          in the file, so the program refuses it once the source changes
//                          (for work in progress; shipped data never goes stale)
//   animc --dump FILE.anim print the text form
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "tools/animc/animc.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: animc [--record-sources] INPUT.anim.txt OUTPUT.anim | animc --dump FILE.anim\n");
  return 2;
}

int Dump(const char* path) {
  std::string bytes;
  if (!plat::ReadWholeFile(path, &bytes)) {
    std::fprintf(stderr, "animc: cannot read %s\n", path);
    return 1;
  }
  std::string text, error;
  if (!AnimcDump(std::vector<uint8_t>(bytes.begin(), bytes.end()), &text, &error)) {
    std::fprintf(stderr, "animc: %s: %s\n", path, error.c_str());
    return 1;
  }
  std::fputs(text.c_str(), stdout);
  return 0;
}

int Compile(const char* input, const char* output, bool recordSources) {
  std::string text;
  if (!plat::ReadWholeFile(input, &text)) {
    std::fprintf(stderr, "animc: cannot read %s\n", input);
    return 1;
  }
  std::vector<AnimcSource> sources;
  if (recordSources) {
    AnimcSource s{input, 0};
    if (!AnimcFileTime(input, &s.mtime)) {
      std::fprintf(stderr, "animc: cannot stat %s\n", input);
      return 1;
    }
    sources.push_back(s);
  }
  std::vector<uint8_t> bytes;
  std::string error;
  if (!AnimcCompile(text, input, sources, &bytes, &error)) {
    std::fprintf(stderr, "animc: %s\n", error.c_str());
    return 1;
  }
  if (!plat::WriteFileAtomic(output, bytes.data(), bytes.size())) {
    std::fprintf(stderr, "animc: cannot write %s\n", output);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--dump") == 0) return Dump(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "--record-sources") == 0) return Compile(argv[2], argv[3], true);
  if (argc == 3 && argv[1][0] != '-') return Compile(argv[1], argv[2], false);
  return Usage();
}
