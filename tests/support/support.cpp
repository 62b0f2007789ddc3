/*
 * Takes the folders from the environment, with the working folder as the fallback, and gives each
 * TempDir a randomly named folder that its destructor deletes.
 */
#include "tests/support/support.h"

#include <cstdlib>
#include <random>
#include <system_error>

namespace ktest {

namespace {

std::filesystem::path FromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value != nullptr && *value != '\0') {
    return value;
  }
  return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path SourceDir() { return FromEnv("KORVEL_SOURCE_DIR"); }
std::filesystem::path BuildDir() { return FromEnv("KORVEL_BUILD_DIR"); }

TempDir::TempDir() {
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto candidate = base / ("korvel-test-" + std::to_string(rd()));
    std::error_code ec;
    // create_directory gives false for a name that exists, so only a folder made here is kept in
    // path_.
    if (std::filesystem::create_directory(candidate, ec)) {
      path_ = candidate;
      return;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace ktest
