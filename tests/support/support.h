// Small helpers shared by the test programs: where the sources and the build tree are, and a
// temporary folder that removes itself.
#pragma once

#include <filesystem>
#include <string>

namespace ktest {

// The repository root (KORVEL_SOURCE_DIR, set by CTest) or the working folder.
std::filesystem::path SourceDir();
// The build tree (KORVEL_BUILD_DIR, set by CTest) or the working folder.
std::filesystem::path BuildDir();

// A fresh, empty folder under the system's temporary folder, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace ktest
