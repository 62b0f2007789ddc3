#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "qUtil/qutil.h"
#include "tests/support/support.h"

namespace {

// A catalogue in the runtime layout: <root>/data/common/messages.txt, loaded as "MESSAGES.DLL"
// from <root>/bin, the program's working folder.
class MessageTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(tmp_.path() / "bin");
    std::filesystem::create_directories(tmp_.path() / "data" / "common");
    std::ofstream(tmp_.path() / "data" / "common" / "messages.txt", std::ios::binary)
        << "# test texts\n"
           "100\tGREETING\tWelcome to the arena\\r\\n\n"
           "101\tSCORE\tPlayer %1 scored %2!d! points\\r\\n\n"
           "102\t\tNo line end\n"
           "103\tSHORT\t\\r\\n\n"
           "104\tLONG\t" +
               std::string(300, 'x') +
               "\\r\\n\n"
               "105\tLITERAL\tKeep %1 as it is\\r\\n\n";
    cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(tmp_.path() / "bin");
    ASSERT_EQ(qLocLoadLibrary("MESSAGES.DLL"), 1);
  }
  void TearDown() override {
    qLocFreeLibrary();
    std::filesystem::current_path(cwd_);
  }
  ktest::TempDir tmp_;
  std::filesystem::path cwd_;
};

TEST_F(MessageTexts, ByNumberAndByKey) {
  EXPECT_STREQ(qLocGetText(100), "Welcome to the arena");
  EXPECT_STREQ(qLocGetText(102), "No line end");
  EXPECT_EQ(qLocGetText(999), nullptr);
  EXPECT_EQ(qLocLookupID("GREETING"), 100);
  EXPECT_EQ(qLocLookupID("greeting"), 0);
  EXPECT_EQ(qLocLookupID(nullptr), 0);
  EXPECT_STREQ(qLocGetTextByKey("GREETING"), "Welcome to the arena");
  const char* literal = "Just a label";
  EXPECT_EQ(qLocGetTextByKey(literal), literal);  // not a key: the text itself
  EXPECT_STREQ(qLocGetText(105), "Keep %1 as it is");
  EXPECT_EQ(std::strlen(qLocGetText(104)), 255u);  // the 256-character buffer
}

TEST_F(MessageTexts, InsertsAndTheCrLfLengthRule) {
  char buf[64];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(qLocFormatText(buf, sizeof buf, 101, "Ann", 42), 29);  // CR LF counted...
  EXPECT_STREQ(buf, "Player Ann scored 42 points");                // ...but not kept
  EXPECT_EQ(qLocFormatText(buf, 7, 101, "Ann", 42), 29);
  EXPECT_STREQ(buf, "Player");  // cut to size - 1
  EXPECT_EQ(qLocFormatText(buf, sizeof buf, 102), 11);
  EXPECT_STREQ(buf, "No line end");
  EXPECT_EQ(qLocFormatText(buf, sizeof buf, 103), 2);  // only "more than 2" loses its CR LF
  EXPECT_STREQ(buf, "\r\n");

  // The catalogue decides which inserts a text names, the caller how many it passes.
  EXPECT_EQ(qLocFormatText(buf, sizeof buf, 101, "Ann"), 32);
  EXPECT_STREQ(buf, "Player Ann scored %2!d! points");
  EXPECT_EQ(qLocFormatText(buf, sizeof buf, 101, 3, "many"), 29);
  EXPECT_STREQ(buf, "Player 3 scored many points");

  std::strcpy(buf, "untouched");
  EXPECT_EQ(qLocFormatText(buf, sizeof buf, 999), 0);
  EXPECT_STREQ(buf, "untouched");
}

TEST_F(MessageTexts, EachThreadHasItsOwnBuffer) {
  const char* mine = qLocGetText(100);
  std::string other;
  const char* theirs = nullptr;
  std::thread t([&] {
    theirs = qLocGetText(102);
    other = theirs;
  });
  t.join();
  EXPECT_NE(mine, theirs);
  EXPECT_STREQ(mine, "Welcome to the arena");
  EXPECT_EQ(other, "No line end");
}

TEST_F(MessageTexts, WithoutACatalogueEverythingIsEmpty) {
  EXPECT_EQ(qLocFreeLibrary(), 1);
  EXPECT_EQ(qLocFreeLibrary(), 0);
  EXPECT_EQ(qLocGetText(100), nullptr);
  EXPECT_STREQ(qLocGetTextByKey("GREETING"), "GREETING");
  EXPECT_EQ(qLocLookupID("GREETING"), 0);
  char buf[8] = "same";
  EXPECT_EQ(qLocFormatText(buf, sizeof buf, 100), 0);
  EXPECT_STREQ(buf, "same");
  EXPECT_EQ(qLocLoadLibrary("NOSUCH.DLL"), 0);
  EXPECT_EQ(qLocLoadLibrary(nullptr), 0);
  // A catalogue can also be named directly.
  EXPECT_EQ(qLocLoadLibrary("..\\DATA\\Common\\Messages.txt"), 1);
  EXPECT_EQ(qLocLookupID("SCORE"), 101);
}

TEST(ShippedCatalogue, LoadsWithoutProblems) {
  // The source tree's own copy: compiler caches may make __FILE__ relative to the build folder.
  const auto path = ktest::SourceDir() / "data" / "common" / "messages.txt";
  ASSERT_EQ(qLocLoadLibrary(path.c_str()), 1);
  EXPECT_STREQ(qLocGetTextByKey("KORVEL_TITLE"), "Korvel");
  qLocFreeLibrary();
}

}  // namespace
