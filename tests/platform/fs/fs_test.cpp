/*
 * Checks the file layer on real temporary folders, from path text to open files. Windows spellings
 * are turned into Unix ones and matched to what is on disk without regard to case, and the calls
 * that open, write, list and remove take the same spellings. An open file, on disk or in memory,
 * can be narrowed to members, each a window with its own position and end. Atomic writes leave the
 * old file in place until they are committed.
 */
#include "platform/fs/fs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/support.h"

namespace {

// Goes through the standard library and not the code under test, so a fault there cannot hide in
// the setup. The unnamed stream closes at the end of its statement, so the text is on disk on
// return.
void WriteText(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

TEST(FsPath, ToUnixDropsDriveAndTurnsSeparators) {
  // The drive is dropped with or without a separator after it: "C:\" leaves a rooted path, while
  // "d:movies" stays relative.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:\\Games\\data\\x.qbd", "/Games/data/x.qbd"},
      {"d:movies\\a.avi", "movies/a.avi"},
      {"..\\data\\common", "../data/common"},
      {"qbd/m1\\qrdr.qbd", "qbd/m1/qrdr.qbd"},
      {"1:\\x", "1:/x"},  // only a letter makes a drive
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::PathToUnix(c.in), c.out) << c.in;
}

TEST(FsPath, SplitPathLikeTheSystem) {
  const struct {
    const char* in;
    const char* drive;
    const char* dir;
    const char* name;
    const char* ext;
  } cases[] = {
      {"C:\\a\\b\\file.tar.gz", "C:", "\\a\\b\\", "file.tar", ".gz"},
      {"dir/sub\\name", "", "dir/sub\\", "name", ""},
      {"plain.qrd", "", "", "plain", ".qrd"},
      {"..\\up\\", "", "..\\up\\", "", ""},
  };
  for (const auto& c : cases) {
    const plat::PathParts p = plat::SplitPath(c.in);
    EXPECT_EQ(p.drive, c.drive) << c.in;
    EXPECT_EQ(p.dir, c.dir) << c.in;
    EXPECT_EQ(p.name, c.name) << c.in;
    EXPECT_EQ(p.ext, c.ext) << c.in;
  }
}

TEST(FsPath, WindowsStylePathsResolveWithMixedCase) {
  ktest::TempDir tmp;
  WriteText(tmp.path() / "Data" / "Common" / "Messages.TXT", "hello");
  // The temporary folder's path is already absolute, so dropping "Z:" leaves a path that exists.
  const std::string base = "Z:" + tmp.str();

  const std::string real = plat::ResolvePath(base + "\\data\\COMMON\\messages.txt");
  EXPECT_EQ(real, (tmp.path() / "Data" / "Common" / "Messages.TXT").string());
  std::string text;
  ASSERT_TRUE(plat::ReadWholeFile(base + "\\DATA\\common\\MESSAGES.txt", &text));
  EXPECT_EQ(text, "hello");
  EXPECT_TRUE(plat::IsDirectory(base + "\\dAtA"));

  // The missing tail is kept as given, after the existing part is matched.
  EXPECT_EQ(plat::ResolvePath(base + "\\data\\New\\File.Bin"),
            (tmp.path() / "Data" / "New" / "File.Bin").string());
  EXPECT_FALSE(plat::Exists(base + "\\data\\nothing.txt"));

  // A file made after the folder was listed is still found by another spelling.
  WriteText(tmp.path() / "Data" / "Late.qrd", "x");
  EXPECT_TRUE(plat::Exists(base + "\\DATA\\late.QRD"));

  // Relative paths resolve against the working folder.
  const auto cwd = std::filesystem::current_path();
  // The working folder belongs to the whole process, so it is saved above and put back at the end
  // of the test.
  std::filesystem::current_path(tmp.path());
  // The answer stays relative and its ".." is kept, while the names on both sides of it are still
  // matched to the disk.
  EXPECT_EQ(plat::ResolvePath("data\\common\\..\\COMMON\\messages.txt"),
            "Data/Common/../Common/Messages.TXT");
  // Another working folder with another spelling: the first folder's listing must not answer.
  ktest::TempDir other;
  std::filesystem::create_directories(other.path() / "DATA");
  std::filesystem::current_path(other.path());
  // The same text gave "Data" under the first folder, so an answer remembered by relative name
  // alone would be wrong here.
  EXPECT_EQ(plat::ResolvePath("data"), "DATA");
  std::filesystem::current_path(cwd);
}

TEST(FsPath, FopenAndWritesThroughMixedCase) {
  ktest::TempDir tmp;
  std::filesystem::create_directories(tmp.path() / "Saves");
  // The folder is matched to the existing "Saves", while the new file keeps the spelling it was
  // given, as the listing below shows.
  std::FILE* fp = plat::FOpen(tmp.str() + "\\SAVES\\one.sav", "wb");
  ASSERT_NE(fp, nullptr);
  std::fputs("abc", fp);
  std::fclose(fp);
  EXPECT_EQ(plat::FileSizeOf(tmp.str() + "/saves/ONE.SAV"), 3);
  // Both missing levels are made in one call, inside "Saves" and not in a second folder named
  // "saves".
  EXPECT_TRUE(plat::MakeDirectories(tmp.str() + "\\saves\\deep\\er"));
  EXPECT_TRUE(std::filesystem::is_directory(tmp.path() / "Saves" / "deep" / "er"));
  EXPECT_EQ(plat::ListDirectory(tmp.str() + "\\SAVES"), (std::vector<std::string>{"deep", "one.sav"}));
  EXPECT_TRUE(plat::RemoveFile(tmp.str() + "\\saves\\One.Sav"));
  EXPECT_FALSE(plat::Exists(tmp.str() + "\\saves\\one.sav"));
}

// Gives each test a 16-byte file in which every byte is the hex digit of its own offset, so what
// was read tells where it was read from.
class FsMember : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = tmp_.str() + "/archive.bin";
    WriteText(path_, "0123456789abcdef");
    base_ = plat::FileOpen(path_, plat::FileMode::kRead);
    ASSERT_NE(base_, nullptr);
  }
  // Also runs after a test that closed base_ itself; such a test sets it to null first, so that
  // the file is not closed twice.
  void TearDown() override { plat::FileClose(base_); }
  ktest::TempDir tmp_;
  std::string path_;
  plat::File* base_ = nullptr;
};

TEST_F(FsMember, ReadsStopAtTheMemberEnd) {
  // Offset 4 of the file is position 0 of the member, whose valid positions run from 0 to 6.
  plat::File* m = plat::FileOpenMember(base_, 4, 6);  // "456789"
  ASSERT_NE(m, nullptr);
  char buf[16] = {};
  EXPECT_EQ(plat::FileRead(m, buf, 4), 4);
  EXPECT_EQ(std::string(buf, 4), "4567");
  EXPECT_EQ(plat::FileRemaining(m), 2);
  EXPECT_EQ(plat::FileRead(m, buf, 16), 2);  // short: the file has more, the member does not
  EXPECT_EQ(std::string(buf, 2), "89");
  EXPECT_EQ(plat::FileRead(m, buf, 1), 0);
  EXPECT_FALSE(plat::FileSeek(m, 7));  // past the member's end
  EXPECT_FALSE(plat::FileSeek(m, -1));
  EXPECT_TRUE(plat::FileSeek(m, -2, plat::SeekFrom::kEnd));
  // Two back from the end of six is 4, counted from the member's start and not from the file's,
  // where it would be 8.
  EXPECT_EQ(plat::FileTell(m), 4);
  EXPECT_EQ(plat::FileWrite(m, "x", 1), -1);  // readers cannot write

  // The member keeps its own position and outlives the file it came from.
  EXPECT_EQ(plat::FileTell(base_), 0);
  plat::FileClose(base_);
  base_ = nullptr;
  EXPECT_TRUE(plat::FileSeek(m, 0));
  EXPECT_EQ(plat::FileRead(m, buf, 16), 6);
  EXPECT_EQ(std::string(buf, 6), "456789");
  plat::FileClose(m);
}

TEST_F(FsMember, WindowsOutsideTheFileAreRefused) {
  // 10 + 7 is 17, one past the 16 bytes of the file.
  EXPECT_EQ(plat::FileOpenMember(base_, 10, 7), nullptr);
  EXPECT_EQ(plat::FileOpenMember(base_, -1, 2), nullptr);
  // Even an empty window must begin inside the file or at its end.
  EXPECT_EQ(plat::FileOpenMember(base_, 17, 0), nullptr);
  // The sum of these two overflows a signed 64-bit integer, so the bounds have to be checked
  // without relying on it.
  EXPECT_EQ(plat::FileOpenMember(base_, INT64_MAX, INT64_MAX), nullptr);
  EXPECT_EQ(plat::FileOpenMember(nullptr, 0, 0), nullptr);
  EXPECT_EQ(plat::FileRead(INVALID_HANDLE_VALUE, nullptr, 0), -1);

  // A member of a member is bounded by the inner window.
  plat::File* outer = plat::FileOpenMember(base_, 2, 8);  // "23456789"
  ASSERT_NE(outer, nullptr);
  // 4 + 5 passes the outer window's 8 bytes, although the file itself still has bytes there.
  EXPECT_EQ(plat::FileOpenMember(outer, 4, 5), nullptr);
  plat::File* inner = plat::FileOpenMember(outer, 4, 4);
  ASSERT_NE(inner, nullptr);
  char buf[8] = {};
  // Offsets add up: 2 + 4 puts the inner member at file offset 6. Eight bytes are asked for and
  // its four are given.
  EXPECT_EQ(plat::FileRead(inner, buf, 8), 4);
  EXPECT_EQ(std::string(buf, 4), "6789");
  plat::FileClose(inner);
  plat::FileClose(outer);
}

TEST(FsMemory, MemoryReadersAndLittleEndianReads) {
  const uint8_t bytes[] = {0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
  plat::File* f = plat::FileOpenMemory(bytes, sizeof bytes, /*copy=*/true);
  ASSERT_NE(f, nullptr);
  uint32_t u = 0;
  int32_t s = 0;
  EXPECT_TRUE(plat::FileReadU32(f, &u));
  EXPECT_EQ(u, 0x12345678u);
  EXPECT_TRUE(plat::FileReadS32(f, &s));
  EXPECT_EQ(s, -1);
  EXPECT_FALSE(plat::FileReadU32(f, &u));  // one byte left
  // The offset counts from the start of the file, not from where the reads above left it, so the
  // tail is the second FF group and the final 01.
  plat::File* tail = plat::FileOpenMember(f, 4, 5);
  plat::FileClose(f);  // the copy's member keeps its bytes
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(plat::FileSize(tail), 5);
  EXPECT_TRUE(plat::FileReadS32(tail, &s));
  EXPECT_EQ(s, -1);
  plat::FileClose(tail);

  // No bytes at all still make a valid file, whose reads report the end with 0 and not an error
  // with -1.
  plat::File* empty = plat::FileOpenMemory(nullptr, 0);
  ASSERT_NE(empty, nullptr);
  char c;
  EXPECT_EQ(plat::FileRead(empty, &c, 1), 0);
  plat::FileClose(empty);
}

TEST(FsAtomic, CommitReplacesAndAbandonKeepsTheOldFile) {
  ktest::TempDir tmp;
  const std::string target = tmp.str() + "/Settings.txt";
  ASSERT_TRUE(plat::WriteFileAtomic(target, "first", 5));
  ASSERT_TRUE(plat::WriteFileAtomic(tmp.str() + "\\SETTINGS.TXT", "second", 6));  // same file, other case
  std::string text;
  ASSERT_TRUE(plat::ReadWholeFile(target, &text));
  EXPECT_EQ(text, "second");

  // Writes here stay apart from the target until a commit, so closing without one must drop them.
  plat::File* f = plat::FileCreateAtomic(target);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(plat::FileWrite(f, "half", 4), 4);
  plat::FileClose(f);  // no commit: as if the program died while saving
  ASSERT_TRUE(plat::ReadWholeFile(target, &text));
  EXPECT_EQ(text, "second");
  EXPECT_EQ(plat::ListDirectory(tmp.str()), (std::vector<std::string>{"Settings.txt"}));  // no temporary left

  // Missing parent folders are not created by an atomic write; it fails.
  EXPECT_FALSE(plat::WriteFileAtomic(tmp.str() + "/missing/dir/x.txt", "x", 1));
}

TEST(FsAtomic, ReplacementKeepsTheModeOfTheFileItReplaces) {
  namespace fs = std::filesystem;
  ktest::TempDir tmp;
  const std::string fresh = tmp.str() + "/new.qbd";
  ASSERT_TRUE(plat::WriteFileAtomic(fresh, "x", 1));
  // A file with nothing to replace gets mode 0644.
  EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

  const std::string kept = tmp.str() + "/kept.txt";
  WriteText(kept, "old");
  // 0640 differs from the 0644 of a new file, so a replacement that took the default mode would be
  // caught.
  fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(plat::WriteFileAtomic(kept, "new", 3));
  EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(FsFiles, CreateReadWriteAndTemp) {
  std::string tempPath;
  plat::File* t = plat::FileCreateTemp(&tempPath);
  ASSERT_NE(t, nullptr);
  // A search that may match only at position 0 is a test for a prefix.
  EXPECT_EQ(tempPath.rfind(plat::TempDirectory(), 0), 0u);
  EXPECT_EQ(plat::FileWrite(t, "abcdef", 6), 6);
  EXPECT_TRUE(plat::FileSeek(t, 2));
  // Overwrites in place without inserting: "abcdef" becomes "abXYef" and the size stays 6.
  EXPECT_EQ(plat::FileWrite(t, "XY", 2), 2);
  // Reading and writing share one position, now 4, so it has to go back to the start before the
  // whole text can be read.
  EXPECT_TRUE(plat::FileSeek(t, 0));
  char buf[8] = {};
  EXPECT_EQ(plat::FileRead(t, buf, 8), 6);
  EXPECT_EQ(std::string(buf, 6), "abXYef");
  EXPECT_TRUE(plat::FileTruncate(t, 3));
  EXPECT_EQ(plat::FileSize(t), 3);
  plat::FileClose(t);
  // Closing a temporary file does not delete it; the caller removes it by the path it was given.
  EXPECT_TRUE(plat::RemoveFile(tempPath));

  EXPECT_EQ(plat::FileOpen("/no/such/file", plat::FileMode::kRead), nullptr);
  // POSIX itself lets a folder be opened for reading, so this refusal has to come from the file
  // layer.
  EXPECT_EQ(plat::FileOpen(plat::TempDirectory(), plat::FileMode::kRead), nullptr);  // a folder
}

// Test programs keep their temporary files inside their own folder, which they remove at exit,
// so that a death test's child leaving by _Exit leaves nothing in the system's folder.
TEST(TestEnvironment, TemporaryFilesStayInTheTestsOwnFolder) {
  const char* home = std::getenv("KORVEL_TEST_HOME");
  ASSERT_NE(home, nullptr);
  ktest::TempDir dir;
  EXPECT_EQ(dir.str().rfind(home, 0), 0u) << dir.str();
  // The platform's own temporary folder is checked as well as the test helper's, since
  // FileCreateTemp puts its files there.
  EXPECT_EQ(plat::TempDirectory().rfind(home, 0), 0u) << plat::TempDirectory();
}

}  // namespace
