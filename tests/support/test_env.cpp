// Compiled into every test program: before any test runs, make the process headless and give
// it private user folders under the build tree, so no test touches the real home folder or
// needs a screen or a sound card. Run directly or through CTest, a test sees the same setup.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    // A program that a test starts (a death test run again, a tool) shares its starter's
    // folder, which the starter removes: a child that leaves by _Exit leaves nothing behind.
    const char* inherited = std::getenv("KORVEL_TEST_HOME");
    if (inherited != nullptr && *inherited != '\0') return;
    // One folder per process: CTest runs the cases of one program in parallel processes.
    const std::string home = std::string(KORVEL_BUILD_DIR_DEFAULT) + "/test-home/" + KORVEL_TEST_NAME + "/" +
                             std::to_string(getpid());
    home_ = home;
    owner_ = getpid();
    setenv("KORVEL_TEST_HOME", home.c_str(), 1);
    // Temporary files and folders go inside it too, so that a test that never reaches its
    // clean-up (a death test's child) leaves nothing in the system's temporary folder.
    std::error_code made;
    std::filesystem::create_directories(home + "/tmp", made);
    setenv("TMPDIR", (home + "/tmp").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
    setenv("KORVEL_SOURCE_DIR", KORVEL_SOURCE_DIR_DEFAULT, 0);
    setenv("KORVEL_BUILD_DIR", KORVEL_BUILD_DIR_DEFAULT, 0);
#ifdef KORVEL_TEST_ENVIRONMENT
    // NAME=VALUE pairs joined by '|', given by the test's CMake declaration; they always win.
    const std::string vars = KORVEL_TEST_ENVIRONMENT;
    for (size_t start = 0; start < vars.size();) {
      size_t end = vars.find('|', start);
      if (end == std::string::npos) end = vars.size();
      const std::string pair = vars.substr(start, end - start);
      const size_t eq = pair.find('=');
      if (eq != std::string::npos && eq > 0) setenv(pair.substr(0, eq).c_str(), pair.substr(eq + 1).c_str(), 1);
      start = end + 1;
    }
#endif
  }
  ~TestEnvironment() {
    if (owner_ == 0 || getpid() != owner_) return;  // a forked child leaving normally must not take the folder
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }

 private:
  std::string home_;
  pid_t owner_ = 0;
};

const TestEnvironment g_test_environment;

}  // namespace
