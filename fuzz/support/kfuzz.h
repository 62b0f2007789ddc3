// kfuzz: what every fuzz target shares. Compiled into each target (kfuzz.cpp), whose process
// gets, before the first input, a private scratch folder and private user folders:
//
//   <base>/korvel-fuzz-<target>-<pid>-XXXXXX/  base: $KORVEL_FUZZ_SCRATCH, else /dev/shm
//     work/                                    (memory), else the temporary folder
//     home/config, home/data, ...              $XDG_CONFIG_HOME, $XDG_DATA_HOME, $XDG_STATE_HOME
//     tmp/                                     $TMPDIR: the engine's own temporary files
//
// The folder is removed when the process ends, so targets run side by side without sharing a
// file, and nothing is left behind; one that a crash left is removed by the next fuzz process
// that starts there. Readers that open files by path get their input through
// WriteFile into work/, which lies in memory where /dev/shm exists; readers that take an open
// file get plat::FileOpenMemory. Either way no input touches the disk and nothing is fsynced.
// Main thread only (libFuzzer calls targets on one thread).
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kfuzz {

// The work folder (no trailing '/'), made before the first input.
const std::string& Scratch();
// name inside the work folder ('/'-separated, no leading '/').
std::string ScratchPath(std::string_view name);
// Empties the work folder (it stays); for targets whose inputs may leave files behind.
void ScratchClear();
// Writes the bytes to name inside the work folder, making its folders: a plain write, no fsync.
// The path, or an empty string when it cannot be written.
std::string WriteFile(std::string_view name, const void* data, size_t size);
inline std::string WriteFile(std::string_view name, std::string_view bytes) {
  return WriteFile(name, bytes.data(), bytes.size());
}

// An input made of several files: the parts between separator lines "\n--part--\n" (put the
// separator in the target's dictionary, fuzz/<target>/dict). At most max parts; the last one
// keeps the rest of the input, separators included.
inline constexpr std::string_view kPartSeparator = "\n--part--\n";
std::vector<std::string_view> SplitParts(const uint8_t* data, size_t size, size_t max);
// The parts joined again (seed builders).
std::string JoinParts(const std::vector<std::string>& parts);

// While it lives, the working folder is name inside the work folder (made when missing), for
// readers whose data paths are relative to the program's folder ("..\data\common\fonts").
// Only while one input runs: libFuzzer's own paths may be relative, so give it an absolute
// -artifact_prefix (fuzz/campaign.sh does) or a crash input lands in the scratch folder.
class InFolder {
 public:
  explicit InFolder(std::string_view name);
  ~InFolder();
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;
};

// The standard output to /dev/null, for readers that echo what they read.
void QuietStdout();
// A print callback (interpreter, reports) that drops everything.
void Swallow(const char* format, va_list args);

// An invariant of the reader that the input broke: reported and made a crash, so libFuzzer
// keeps the input.
[[noreturn]] void Fail(const char* what);

}  // namespace kfuzz

#define KFUZZ_CHECK(condition)                         \
  do {                                                 \
    if (!(condition)) ::kfuzz::Fail("check failed: " #condition); \
  } while (0)
