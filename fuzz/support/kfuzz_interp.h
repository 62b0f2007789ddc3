// kfuzz program folders for the interpreter's targets (header only; link qInterp): a private
// install tree inside the scratch folder, as the program runs in one:
//
//   work/bin    the base of relative script paths (the program's working folder)
//   work/data   the one root scripts may read from and write into
//
// Scripts may make folders and write files under data, so Reset empties the tree before each
// input that needs it.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz/support/kfuzz.h"
#include "qInterp/qinterp.h"

namespace kfuzz {

inline std::string ProgramBin() { return ScratchPath("bin"); }
inline std::string ProgramData() { return ScratchPath("data"); }

// An empty tree and the interpreter's paths confined to it. Cheap when the last input left
// nothing behind. The working folder stays where it is: libFuzzer's paths may be relative.
inline void ResetProgramFolders() {
  static bool made = false;
  std::error_code ec;
  if (made) {
    // Scripts write only under data; what the target writes it writes again for each input.
    if (std::filesystem::is_directory(ProgramData(), ec) && std::filesystem::is_empty(ProgramData(), ec)) return;
    ScratchClear();
  }
  std::filesystem::create_directories(ProgramBin(), ec);
  std::filesystem::create_directories(ProgramData(), ec);
  qIntPathSetBase(ProgramBin().c_str());
  qIntPathSetRoots(QINT_PATH_READ, ProgramData().c_str());
  qIntPathSetRoots(QINT_PATH_WRITE, ProgramData().c_str());
  made = true;
}

}  // namespace kfuzz
