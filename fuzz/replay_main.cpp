// Replays a fuzz target's seed corpus without libFuzzer: every regular file under the folders
// (or the files) named on the command line is fed once to LLVMFuzzerTestOneInput.
//   fuzz_<target> PATH...                 replay (the corpus tests)
//   fuzz_<target> --write-seeds FOLDER    targets whose seeds are made by the engine's own
//                                         writers define KFuzzWriteSeeds; it writes them there
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Writes the target's seeds into folder; 0 on success.
extern "C" __attribute__((weak)) int KFuzzWriteSeeds(const char* folder);

namespace {

int RunOne(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return 1;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Copy into an exactly sized heap buffer so that AddressSanitizer sees any overread.
  std::vector<uint8_t> exact(bytes.begin(), bytes.end());
  LLVMFuzzerTestOneInput(exact.empty() ? nullptr : exact.data(), exact.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0) {
    if (KFuzzWriteSeeds == nullptr) {
      std::fprintf(stderr, "this target's seeds are not written by the program\n");
      return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[2], ec);
    return KFuzzWriteSeeds(argv[2]) == 0 ? 0 : 1;
  }
  int failures = 0;
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path root(argv[i]);
    if (std::filesystem::is_directory(root)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
          failures += RunOne(entry.path());
          ++count;
        }
      }
    } else {
      failures += RunOne(root);
      ++count;
    }
  }
  LLVMFuzzerTestOneInput(nullptr, 0);
  std::printf("replayed %d inputs\n", count);
  return failures == 0 ? 0 : 1;
}
