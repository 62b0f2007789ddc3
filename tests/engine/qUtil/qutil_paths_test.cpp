#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "qUtil/qlist.h"
#include "qUtil/qutil.h"
#include "tests/support/support.h"

namespace {

// Three folders a, b, c under a temporary folder; the list strings use Windows separators.
class PathLists : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* d : {"a", "b", "c"}) std::filesystem::create_directories(tmp_.path() / d);
  }
  void TearDown() override { qUtlShutdown(); }
  std::string Dir(const char* d) const { return tmp_.str() + "\\" + d; }
  void Touch(const char* d, const char* file) const { std::ofstream(tmp_.path() / d / file) << "x"; }
  static std::vector<std::string> Dirs(const qList* list) {
    std::vector<std::string> out;
    for (int i = 0; i < qListCount(list); ++i)
      out.emplace_back(static_cast<const char*>(qListGetNth(list, i)));
    return out;
  }
  ktest::TempDir tmp_;
};

TEST_F(PathLists, NewestDirectoryIsSearchedFirst) {
  Touch("a", "shared.qrd");
  Touch("c", "shared.qrd");
  Touch("a", "only_a.qrd");
  const std::string dirs = Dir("a") + ";" + Dir("b") + ";;" + Dir("c") + ";" + Dir("missing");
  qList* list = qUtlPathListNew(dirs.c_str());
  EXPECT_EQ(Dirs(list), (std::vector<std::string>{Dir("c"), Dir("b"), Dir("a")}));
  EXPECT_EQ(qUtlPathFind(list, "shared.qrd"), Dir("c") + "\\shared.qrd");
  // The file's own folder is ignored; only its name and extension count.
  EXPECT_EQ(qUtlPathFind(list, "Q:\\elsewhere\\only_a.qrd"), Dir("a") + "\\only_a.qrd");
  EXPECT_EQ(qUtlPathFind(list, "absent.qrd"), "");

  // A directory already present keeps its place.
  qUtlPathListAdd(list, Dir("a").c_str());
  EXPECT_EQ(Dirs(list), (std::vector<std::string>{Dir("c"), Dir("b"), Dir("a")}));
  qUtlPathListFree(list);
}

TEST_F(PathLists, DefaultListCollectsEveryDirectoryAndIsSearchedNext) {
  Touch("b", "in_b.vs");
  qList* first = qUtlPathListNew(Dir("b").c_str());
  qList* second = qUtlPathListNew(Dir("a").c_str());
  // Not in second, but every list's directories also went to the default list.
  EXPECT_EQ(qUtlPathFind(second, "in_b.vs"), Dir("b") + "\\in_b.vs");
  EXPECT_EQ(qUtlPathFind(nullptr, "in_b.vs"), Dir("b") + "\\in_b.vs");
  qUtlPathListFree(first);
  qUtlPathListFree(second);
  EXPECT_EQ(qUtlPathFind(nullptr, "in_b.vs"), Dir("b") + "\\in_b.vs");  // the default list stays

  qUtlPathListClear(nullptr);
  EXPECT_EQ(qUtlPathFind(nullptr, "in_b.vs"), "");
  qUtlPathListAdd(nullptr, Dir("b").c_str());  // a null list adds to the default list only
  EXPECT_EQ(qUtlPathFind(nullptr, "in_b.vs"), Dir("b") + "\\in_b.vs");
}

TEST_F(PathLists, TrailingSeparatorIsDroppedAndMixedCaseResolves) {
  Touch("c", "Texture.QBD");
  const std::string upper = tmp_.str() + "\\C\\";  // other letter case and a trailing backslash
  qList* list = qUtlPathListNew(upper.c_str());
  ASSERT_EQ(qListCount(list), 1);
  EXPECT_EQ(qUtlPathFind(list, "texture.qbd"), tmp_.str() + "\\C\\texture.qbd");
  EXPECT_STREQ(static_cast<const char*>(qListGetNth(list, 0)), (tmp_.str() + "\\C").c_str());

  FILE* fp = qUtlPathOpen(list, "TEXTURE.qbd", "rb");
  ASSERT_NE(fp, nullptr);
  EXPECT_EQ(qUtlFileSize(fp), 1);
  std::fclose(fp);
  EXPECT_EQ(qUtlPathOpen(list, "none.qbd", "rb"), nullptr);
  qUtlPathListFree(list);
}

TEST(StrCompare, UnsignedBytesAndNulls) {
  EXPECT_EQ(qUtlStrCompare("abc", "abc"), 0);
  EXPECT_EQ(qUtlStrCompare("abc", "abd"), -1);
  EXPECT_EQ(qUtlStrCompare("b", "a"), 1);
  EXPECT_EQ(qUtlStrCompare("\xE9", "z"), 1);  // above 127 sorts after ASCII
  EXPECT_EQ(qUtlStrCompare(nullptr, "a"), 1);
  EXPECT_EQ(qUtlStrCompare("a", nullptr), 1);
}

}  // namespace
