/*
 * Checks how the per-user folders follow the XDG variables and HOME, and how the program and
 * install folders relate to the running test binary. Environment variables belong to the whole
 * process, so a guard object puts each one back.
 */
#include "platform/userdirs/userdirs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Remembers one variable on construction and restores it on destruction, even when a test ends
// early. An unset variable leaves saved_ empty and is unset again, which differs from setting it
// to an empty string.
class Env {
 public:
  explicit Env(const char* name) : name_(name) {
    const char* v = std::getenv(name);
    if (v != nullptr) {
      saved_ = v;
    }
  }
  ~Env() {
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  void Set(const char* value) { value ? ::setenv(name_, value, 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(UserDirs, XdgFoldersWithHomeFallbacks) {
  Env state("XDG_STATE_HOME"), config("XDG_CONFIG_HOME"), data("XDG_DATA_HOME"), home("HOME");
  home.Set("/home/pilot");
  state.Set("/var/s");
  config.Set(nullptr);
  // A relative path must be ignored, so the data folder falls back to HOME just as if the variable
  // were unset.
  data.Set("relative/ignored");
  EXPECT_EQ(plat::UserStateDir(), "/var/s/korvel");
  EXPECT_EQ(plat::UserConfigDir(), "/home/pilot/.config/korvel");
  EXPECT_EQ(plat::UserDataDir(), "/home/pilot/.local/share/korvel");
  state.Set(nullptr);
  EXPECT_EQ(plat::UserStateDir(), "/home/pilot/.local/state/korvel");
}

TEST(UserDirs, ProgramFolderIsTheExecutables) {
  const std::filesystem::path dir = plat::ProgramDir();
  EXPECT_TRUE(std::filesystem::exists(dir / "test_plat_userdirs"));
  EXPECT_EQ(std::filesystem::path(plat::InstallRoot()), dir.parent_path());
}

}  // namespace
