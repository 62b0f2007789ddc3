// Fuzz inputs for readers that open files by path: each input is written to one temporary file
// of this process (removed at exit), which the reader then opens as the program would.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/fs/fs.h"

namespace kfuzz {

inline const std::string& InputPath() {
  static const std::string path = [] {
    std::string p;
    plat::FileClose(plat::FileCreateTemp(&p));
    std::atexit([] { std::remove(InputPath().c_str()); });
    return p;
  }();
  return path;
}

// The input's path, or null when it cannot be written.
inline const char* WriteInput(const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(InputPath().c_str(), "wb");
  if (f == nullptr) return nullptr;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return InputPath().c_str();
}

}  // namespace kfuzz
