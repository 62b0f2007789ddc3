/*
 * Checks where qUtlOpenLogs sends the error and output streams, and two small services beside it:
 * the display flag and the exit call. The fixture points the environment variables for the state
 * and temporary folders into a fresh folder. A test then opens the logs, writes to both streams,
 * puts the streams back and reads the files. The state folder is tried first, then the temporary
 * folder; if both fail, the streams stay as they were.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/process/process.h"
#include "qUtil/qutil.h"
#include "tests/support/support.h"

namespace {

// A file that cannot be opened gives an empty string, so a missing log shows up as a failed
// comparison.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Points the state and temporary folders into a fresh folder, and puts the streams back after.
class LogFiles : public ::testing::Test {
 protected:
  // The old values are saved before they are replaced. The tmp folder is created but the state
  // folder is not, so opening the logs has to make it.
  void SetUp() override {
    Save("XDG_STATE_HOME", &savedState_);
    Save("TMPDIR", &savedTmp_);
    ::setenv("XDG_STATE_HOME", (dir.path() / "state").c_str(), 1);
    std::filesystem::create_directories(dir.path() / "tmp");
    ::setenv("TMPDIR", (dir.path() / "tmp").c_str(), 1);
  }
  void TearDown() override {
    plat::ProcRestoreStreams();
    Restore("XDG_STATE_HOME", savedState_);
    Restore("TMPDIR", savedTmp_);
  }
  // Keeps a copy, since a later setenv may invalidate the pointer from getenv. An unset variable
  // is kept apart from an empty one, so that Restore can unset it again.
  static void Save(const char* name, std::optional<std::string>* out) {
    const char* value = std::getenv(name);
    *out = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  // The flushes must come before the streams are put back, or buffered text would miss the log
  // files. Restoring here also sends the output of later checks to the real streams.
  void WriteBoth() {
    std::fputs("to error", stderr);
    std::fputs("to output", stdout);
    std::fflush(stderr);
    std::fflush(stdout);
    plat::ProcRestoreStreams();
  }

  ktest::TempDir dir;
  std::optional<std::string> savedState_, savedTmp_;
};

TEST_F(LogFiles, BothStreamsGoToNamedFilesInTheStateFolder) {
  // Just a value that is not null, to show that opening the logs clears it; the test does not use
  // it as a window.
  qMainWindow = reinterpret_cast<HWND>(0x10);
  qUtlOpenLogs("korvel");
  WriteBoth();
  EXPECT_EQ(qMainWindow, nullptr);
  const auto logs = dir.path() / "state" / "korvel";
  EXPECT_EQ(Slurp(logs / "korvel.err"), "File started\n---\nto error");
  EXPECT_EQ(Slurp(logs / "korvel.out"), "File started\n---\nto output");
}

TEST_F(LogFiles, LongNamesNeedNoFixedBuffer) {
  const std::string name(120, 'n');
  // The name is used for the files alone; the folder below is korvel whatever name is passed.
  qUtlOpenLogs(name.c_str());
  WriteBoth();
  EXPECT_EQ(Slurp(dir.path() / "state" / "korvel" / (name + ".err")), "File started\n---\nto error");
}

TEST_F(LogFiles, UnusableStateFolderFallsBackToTheTemporaryFolder) {
  // A file where the folder should be: the state folder cannot be made.
  std::ofstream(dir.path() / "blocker") << "x";
  ::setenv("XDG_STATE_HOME", (dir.path() / "blocker").c_str(), 1);
  qUtlOpenLogs("korvel");
  WriteBoth();
  // In the temporary folder the files are called vexal, not by the name that was passed.
  EXPECT_EQ(Slurp(dir.path() / "tmp" / "vexal.err"), "File started\n---\nto error");
  EXPECT_EQ(Slurp(dir.path() / "tmp" / "vexal.out"), "File started\n---\nto output");
}

TEST_F(LogFiles, WhenEveryPlaceFailsTheStreamsStay) {
  std::ofstream(dir.path() / "blocker") << "x";
  ::setenv("XDG_STATE_HOME", (dir.path() / "blocker").c_str(), 1);
  ::setenv("TMPDIR", (dir.path() / "blocker").c_str(), 1);
  qUtlOpenLogs("korvel");
  // Still the test's own streams: this must not throw or vanish.
  EXPECT_NE(std::fputs("", stderr), EOF);
  EXPECT_EQ(std::fflush(stderr), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "tmp" / "vexal.err"));
}

TEST_F(LogFiles, NullNameOnlyClearsTheOwnerWindow) {
  qMainWindow = reinterpret_cast<HWND>(0x10);
  qUtlOpenLogs(nullptr);
  EXPECT_EQ(qMainWindow, nullptr);
  // With no name nothing is opened, so not even the state folder is created.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "state"));
}

TEST(DisplayActive, KeepsTheFlag) {
  qUtlSetDisplayActive(1);
  EXPECT_EQ(qUtlIsDisplayActive(), 1);
  qUtlSetDisplayActive(0);
  EXPECT_EQ(qUtlIsDisplayActive(), 0);
}

struct ExitCalled {
  int code;
};

TEST(UtlExit, EndsThroughTheExitService) {
  // The handler throws to leave qUtlExit without ending the test program. The code starts at -1,
  // so a handler that was not called cannot pass for the expected 4.
  plat::ProcSetExitHandler([](int code) { throw ExitCalled{code}; });
  int code = -1;
  try {
    qUtlExit(4);
  } catch (const ExitCalled& e) {
    code = e.code;
  }
  // Removes the handler again, since it is shared by the whole process and would act in later
  // tests.
  plat::ProcSetExitHandler(nullptr);
  EXPECT_EQ(code, 4);
}

}  // namespace
