// The scriptc program: the cache it writes for scripts named as the program names them is the
// one the interpreter then uses, and bad input leaves no cache behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/fs/fs.h"
#include "qInterp/qinterp.h"
#include "tests/support/support.h"

namespace {

// Runs the scriptc executable through the shell in a temporary tree where bin and data/m1 lie side
// by side, then checks its exit status, its stderr text and the cache file. Script names are
// relative to bin, so the program is given that directory with -C, and the interpreter test
// changes into it before using the same names.
class ScriptcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(bin());
    std::filesystem::create_directories(dir_.str() + "/data/m1");
  }
  int Run(const std::string& args) {
    const std::string command =
        "'" + std::string(KORVEL_TEST_TOOLS_DIR) + "/scriptc' " + args + " 2>'" + dir_.str() + "/stderr'";
    const int raw = std::system(command.c_str());
    plat::ReadWholeFile(dir_.str() + "/stderr", &err);
    // -1 means that system itself failed; otherwise the exit status is taken out of the raw wait
    // status.
    return raw == -1 ? -1 : WEXITSTATUS(raw);
  }
  std::string bin() const { return dir_.str() + "/bin"; }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_.str() + "/" + name, std::ios::binary) << text;
  }
  ktest::TempDir dir_;
  std::string err;
};

TEST_F(ScriptcTest, TheProgramRunsScriptsFromTheCacheItWrites) {
  // Running a.vs sets A to 1, b.vs sets B to 2, and C joins them to 12, so the result needs both
  // scripts.
  Write("data/m1/a.vs", "set A 1 # comment\nsource ..\\data\\m1\\b.vs\nset C %A%%B%\n");
  Write("data/m1/b.vs", "set B 2\n");
  ASSERT_EQ(Run("-C '" + bin() + "' '" + bin() + "/interp.qbd' '..\\data\\m1\\a.vs' '..\\data\\m1\\b.vs'"), 0)
      << err;
  const std::filesystem::path saved = std::filesystem::current_path();
  // The working directory belongs to the whole process, hence the saved path put back below.
  std::filesystem::current_path(bin());
  qIntPathSetRoots(QINT_PATH_READ, (dir_.str() + "/data").c_str());
  CQInterpreter interp("interp.qbd", ".;qbd");
  EXPECT_EQ(interp.RunFile("..\\data\\m1\\a.vs"), 1);
  // No file read means that both scripts came out of the cache.
  EXPECT_EQ(interp.FilesRead(), 0);
  EXPECT_STREQ(interp.FindMacro("C"), "12");
  std::filesystem::current_path(saved);
  qIntPathReset();
}

TEST_F(ScriptcTest, BadInputWritesNoCache) {
  Write("data/m1/long.vs", "set A 1\n" + std::string(1023, 'x'));  // 1023 characters + its end
  const std::string out = std::string("'") + bin() + "/interp.qbd'";
  EXPECT_EQ(Run("-C '" + bin() + "' " + out + " ../data/m1/long.vs"), 1);
  EXPECT_NE(err.find("line 2"), std::string::npos) << err;
  EXPECT_EQ(Run("-C '" + bin() + "' " + out + " ../data/m1/missing.vs"), 1);
  EXPECT_NE(err.find("missing.vs"), std::string::npos) << err;
  EXPECT_EQ(Run("-C '" + bin() + "' " + out + " ../data/m1/" + std::string(120, 'n')), 1);
  // The three failing runs share this output path, so one check at the end covers them.
  EXPECT_FALSE(std::filesystem::exists(bin() + "/interp.qbd"));
  EXPECT_EQ(Run(out), 2);
  EXPECT_NE(err.find("usage"), std::string::npos);
}

}  // namespace
