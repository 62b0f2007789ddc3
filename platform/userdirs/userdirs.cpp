// XDG user folders and the executable's location.
#include "platform/userdirs/userdirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace plat {

namespace {

// Builds folder paths from environment variables and the /proc/self/exe link. The three user
// folders share one fallback rule, while InstallRoot and EnterProgramDir both start from
// ProgramDir. UserDirEnsure is the one function here that creates folders.
constexpr const char* kProgramFolder = "korvel";

// XDG_CONFIG_HOME=/cfg gives /cfg/korvel; when it is unset, empty or relative, HOME=/home/u gives
// /home/u/.config/korvel.
std::string EnvOr(const char* variable, const char* homeRelative) {
  const char* value = std::getenv(variable);
  // The XDG rules ignore relative values.
  if (value != nullptr && value[0] == '/') {
    return std::string(value) + "/" + kProgramFolder;
  }
  const char* home = std::getenv("HOME");
  std::string base = (home != nullptr && home[0] != '\0') ? home : "/tmp";
  return base + "/" + homeRelative + "/" + kProgramFolder;
}

}  // namespace

std::string UserConfigDir() { return EnvOr("XDG_CONFIG_HOME", ".config"); }
std::string UserDataDir() { return EnvOr("XDG_DATA_HOME", ".local/share"); }
std::string UserStateDir() { return EnvOr("XDG_STATE_HOME", ".local/state"); }

bool UserDirEnsure(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The creation error is dropped because this test alone decides: an existing folder passes, a
  // plain file of that name fails.
  return std::filesystem::is_directory(dir, ec);
}

std::string ProgramDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    return ".";
  }
  return exe.parent_path().string();
}

std::string InstallRoot() { return std::filesystem::path(ProgramDir()).parent_path().string(); }

bool EnterProgramDir() { return ::chdir(ProgramDir().c_str()) == 0; }

std::string UserLoginName() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_name != nullptr && found->pw_name[0] != '\0') {
    // The name points into buffer, so it must be copied into the returned string before buffer
    // goes away.
    return found->pw_name;
  }
  const char* user = std::getenv("USER");
  return user != nullptr && user[0] != '\0' ? user : "Player";
}

}  // namespace plat
