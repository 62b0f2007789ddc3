/*
 * Checks which names a saved game may have, how the folder is listed and emptied of single games,
 * and which list entries the nine screen lines show. The folder tests work on real files in the
 * folder SavedGamesFolder names, wiped before and after each of them, with file ages set by hand.
 * The name and line tests pass only strings, characters and numbers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "game/saved_games.h"

namespace {

namespace fs = std::filesystem;

// Names that must never become a path, and names that are fine.
TEST(SavedGameNames, OnlyLettersDigitsUnderscoresAndBlanksUpToTwenty) {
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"Mission 3_b", true},
      {"abcdefghijklmnopqrst", true},  // 20
      {"abcdefghijklmnopqrstu", false},  // 21
      {"", false},
      {".", false},
      {"..", false},
      {"../settings", false},
      {"a/b", false},
      {"a\\b", false},
      {"/etc/passwd", false},
      {"C:game", false},
      {"game.sav", false},
      {"tab\there", false},
      {"caf\xe9", false},
      {"~user", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SavedGameNameValid(c.name), c.valid) << c.name;
    // The path builder refuses bad names itself: it gives an empty path, so a caller that skips
    // the validity check still gets nothing to open.
    EXPECT_EQ(SavedGamePath(c.name).empty(), !c.valid) << c.name;
  }
  EXPECT_FALSE(SavedGameNameChar('!'));
  EXPECT_FALSE(SavedGameNameChar('.'));
  EXPECT_FALSE(SavedGameNameChar(0));
  EXPECT_TRUE(SavedGameNameChar('J'));
  EXPECT_EQ(SavedGamePath("Alpha"), SavedGamesFolder() + "/Alpha");
}

struct SavedGamesFolderTest : ::testing::Test {
  void SetUp() override {
    fs::remove_all(SavedGamesFolder());
    // The folder must exist again before Write runs, as an ofstream creates a file but not its
    // folder.
    ASSERT_FALSE(SavedGamesEnsureFolder().empty());
  }
  void TearDown() override { fs::remove_all(SavedGamesFolder()); }
  // A file written `age` seconds ago.
  static void Write(const std::string& name, int age) {
    const fs::path p = fs::path(SavedGamesFolder()) / name;
    std::ofstream(p) << "x";
    // Files written in quick succession could get equal times, so the age is set by hand to fix
    // the order.
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(age));
  }
};

TEST_F(SavedGamesFolderTest, ListsValidRegularFilesNewestFirst) {
  Write("old", 300);
  Write("newest", 10);
  Write("middle", 100);
  Write("has.dot", 5);  // never listed: not a name the screens may use
  fs::create_directory(fs::path(SavedGamesFolder()) / "folder");
  // The link has an allowed name and leads to a listed game, so only the check for a regular file
  // can keep it out.
  fs::create_symlink(fs::path(SavedGamesFolder()) / "old", fs::path(SavedGamesFolder()) / "link");
  const auto list = ListSavedGames();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "newest");
  EXPECT_EQ(list[1].name, "middle");
  EXPECT_EQ(list[2].name, "old");
  EXPECT_TRUE(SavedGameExists("old"));
  EXPECT_FALSE(SavedGameExists("link"));
  EXPECT_FALSE(SavedGameRemove("link"));
  EXPECT_FALSE(SavedGameRemove("has.dot"));
  EXPECT_TRUE(SavedGameRemove("old"));
  EXPECT_FALSE(SavedGameExists("old"));
  EXPECT_TRUE(fs::exists(fs::path(SavedGamesFolder()) / "has.dot"));
}

TEST(SavedGameLines, ShowThreeAboveAndSixBelowTheSelection) {
  using Lines = std::array<int32, SAVED_GAME_LINES>;
  EXPECT_EQ(SavedGameLines(-1, 12), (Lines{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(SavedGameLines(-1, 2), (Lines{0, 1, -1, -1, -1, -1, -1, -1, -1}));
  // Twelve games, the fifth selected: the second to fourth newest above, the sixth to eleventh below.
  EXPECT_EQ(SavedGameLines(4, 12), (Lines{1, 2, 3, 5, 6, 7, 8, 9, 10}));
  // The selected index 0 is left out, the three lines above it stay at -1, and 1 and 2 follow
  // below.
  EXPECT_EQ(SavedGameLines(0, 3), (Lines{-1, -1, -1, 1, 2, -1, -1, -1, -1}));
  EXPECT_EQ(SavedGameLines(-1, 0), (Lines{-1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

}  // namespace
