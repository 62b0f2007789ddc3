// korvel run as a process with user folders of its own, headless: its status, its terminal
// output, its captured pictures by game state, and golden pictures compared (or written again
// with KORVEL_UPDATE_GOLDEN=1).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/pngio/pngio.h"
#include "platform/process/child.h"
#include "tests/support/support.h"

namespace ktest {

class Korvel : public ::testing::Test {
 protected:
  static constexpr int kWaitMs = 90000;
  // The user folders of one process (several may share them).
  std::string Home(const std::string& name) { return (dir_.path() / name).string(); }
  // Starts korvel with its own folders under home; the process id.
  int Start(const std::string& home, std::vector<std::string> args) {
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
      setenv(v, (home + "/" + v).c_str(), 1);
    }
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    args.insert(args.begin(), (ktest::BuildDir() / "bin" / "korvel").string());
    plat::ChildOptions options;
    options.stderrPath = home + "/terminal.txt";
    std::filesystem::create_directories(home);
    return plat::ChildStart(args, options);
  }
  // Runs korvel to its end: its status.
  int Run(const std::string& home, const std::vector<std::string>& args) {
    const int pid = Start(home, args);
    EXPECT_GT(pid, 0);
    return plat::ChildWait(pid, kWaitMs);
  }
  static std::string Read(const std::string& path) {
    std::string text;
    plat::ReadWholeFile(path, &text);
    return text;
  }
  std::string Input(const std::string& name, const std::string& text) {
    const std::string path = (dir_.path() / name).string();
    std::ofstream(path) << text;
    return path;
  }
  // The pictures of a capture folder whose frames.txt names the state, in order.
  static std::vector<std::string> Frames(const std::string& dir, const std::string& state) {
    std::vector<std::string> out;
    std::ifstream index(dir + "/frames.txt");
    for (std::string name, s; index >> name >> s;) {
      if (s == state) out.push_back(dir + "/" + name);
    }
    return out;
  }
  // The picture equals tests/fixtures/game/<golden>; with KORVEL_UPDATE_GOLDEN=1 it becomes it.
  static void ExpectGolden(const std::string& picture, const std::string& golden) {
    const std::string path = (ktest::SourceDir() / "tests" / "fixtures" / "game" / golden).string();
    const char* update = std::getenv("KORVEL_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
      std::filesystem::copy_file(picture, path, std::filesystem::copy_options::overwrite_existing);
      return;
    }
    int32_t w = 0, h = 0, gw = 0, gh = 0;
    std::vector<uint8_t> got, want;
    ASSERT_TRUE(plat::PngReadRgba(picture, &w, &h, &got)) << picture;
    ASSERT_TRUE(plat::PngReadRgba(path, &gw, &gh, &want)) << path;
    ASSERT_EQ(w, gw);
    ASSERT_EQ(h, gh);
    EXPECT_TRUE(got == want) << picture << " differs from " << path;
  }
  ktest::TempDir dir_;
};

}  // namespace ktest
