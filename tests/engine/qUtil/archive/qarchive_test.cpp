/*
 * Writes archives to a temporary folder, reads them back through CQArchive and checks both the
 * results and the bytes on disk. An archive is the members' data from offset 0, then a directory
 * of 148-byte entries, then an 8-byte trailer with the version and the entry count. The damage
 * tests patch those fields in a good archive and expect a refusal with one report. Reports reach
 * the tests through an error sink that the fixture installs before each test and removes after it.
 * The last tests cover writing: a member cut short by a file size limit, and an archive that
 * replaces the old one on Close.
 */
#include "qUtil/qarchive.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "tests/support/qbd_fixtures.h"
#include "tests/support/support.h"

namespace {

// Filled by the sink below. It is global because the sink is a plain function with no object to
// write to, and SetUp empties it so that reports do not carry over between tests.
std::vector<std::string> g_reports;
void Keep(int32, const char*, int32, const std::string& text) { g_reports.push_back(text); }

class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reports.clear();
    qErrSetSink(Keep);
  }
  void TearDown() override { qErrSetSink(nullptr); }
  std::string Path(const char* name) const { return dir_.str() + "/" + name; }
  void WriteBytes(const std::string& path, const std::string& bytes) const {
    ASSERT_TRUE(plat::WriteFileAtomic(path, bytes.data(), bytes.size()));
  }
  ktest::TempDir dir_;
};

// Reads in two calls: the first has no buffer and fetches the size, the second fills a string of
// that size. Failures come back as marker texts, so a comparison with the expected bytes shows
// them.
std::string ReadMember(CQArchive& a, const char* name) {
  unsigned size = 0;
  if (a.ReadEntry(name, nullptr, &size) != QAR_BUFFER_TOO_SMALL && size != 0) return "<missing>";
  std::string out(size, '\0');
  return a.ReadEntry(name, out.data(), &size) == 0 ? out : "<failed>";
}

// Overwrites four bytes in place, lowest byte first, as the archive stores its numbers. The string
// must already reach to at + 4.
void Put32(std::string* s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*s)[at + i] = static_cast<char>(v >> (8 * i));
}

TEST_F(ArchiveTest, RoundTripAndLookupRules) {
  // Two names at the edge of the 64-character name field: one fills it exactly, the other is 6
  // characters too long.
  const std::string name64(64, 'n');
  const std::string name70 = std::string(64, 'L') + "tail!!";
  const ktest::ArchiveMembers members = {{"FIRST.QRD", "one"}, {"second", std::string("\0two\0", 5)},
                                         {"empty", ""},        {"first.qrd", "shadowed"},
                                         {name64, "full"},     {name70, "long"}};
  const std::string path = Path("a.qbd");
  ASSERT_TRUE(ktest::WriteArchive(path, members));
  // The data adds up to 24 bytes, the six entries to 888 and the trailer to 8: 920 in total, with
  // no padding between members.
  EXPECT_EQ(plat::FileSizeOf(path), 3 + 5 + 0 + 8 + 4 + 4 + 6 * 148 + 8);

  CQArchive a;
  ASSERT_EQ(a.OpenRead(path.c_str()), 1);
  EXPECT_EQ(a.Count(), 6);
  EXPECT_EQ(ReadMember(a, "first.qrd"), "one");  // case-insensitive, first one added wins
  EXPECT_EQ(ReadMember(a, "SECOND"), std::string("\0two\0", 5));
  EXPECT_EQ(ReadMember(a, name64.c_str()), "full");
  EXPECT_EQ(ReadMember(a, name70.c_str()), "long");  // stored cut to 64 characters
  // The long name is cut for the lookup as well, so the full name and its first 64 characters find
  // the same entry.
  EXPECT_EQ(a.FindEntry(name70.substr(0, 64).c_str()), a.Entry(5));
  // A leading part of a name is not a match, although a name of 64 n's is present.
  EXPECT_EQ(a.FindEntry("nnn"), nullptr);
  EXPECT_EQ(a.Entry(1)->offset, 3u);
  EXPECT_EQ(a.Entry(0)->flags, 0u);

  unsigned size = 0;
  EXPECT_EQ(a.ReadEntry("first.qrd", nullptr, &size), QAR_BUFFER_TOO_SMALL);
  EXPECT_EQ(size, 3u);
  // The size goes in as the room available and comes back as the size needed, so it is set again
  // before each call that depends on it.
  size = 2;
  char small[2];
  EXPECT_EQ(a.ReadEntry("first.qrd", small, &size), QAR_BUFFER_TOO_SMALL);
  EXPECT_EQ(a.ReadEntry("nothing", small, &size), QAR_NO_MEMBER);
  size = 0;
  EXPECT_EQ(a.ReadEntry("empty", nullptr, &size), 0);

  // The member reader stops at the member's end even though more data follows.
  int memberSize = -1;
  HANDLE h = a.SeekEntry("First.Qrd", &memberSize);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(memberSize, 3);
  char buf[16] = {};
  // Asks for 16 bytes and gets 3, although the next member's data follows directly. The zeroed
  // buffer ends the text for the comparison after it.
  EXPECT_EQ(plat::FileRead(h, buf, sizeof buf), 3);
  EXPECT_STREQ(buf, "one");
  EXPECT_EQ(a.SeekEntry("none", nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(a.AddFile("more", "", 0), 0);  // opened for reading: no new members
  EXPECT_EQ(a.Close(), 1);
  EXPECT_EQ(a.Close(), 1);  // closing a closed archive is harmless
}

TEST_F(ArchiveTest, EmptyArchiveAndSecondNames) {
  const std::string path = Path("e.qbd");
  ASSERT_TRUE(ktest::WriteArchive(path, {}));
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(path, &bytes));
  // With no members just the trailer is left: version 1, then a count of 0. The length is given
  // because the text contains zero bytes.
  EXPECT_EQ(bytes, std::string("\1\0\0\0\0\0\0\0", 8));
  CQArchive a;
  EXPECT_EQ(a.OpenRead(path.c_str()), 1);
  EXPECT_EQ(a.Count(), 0);
  a.Close();

  ASSERT_EQ(a.Create(path.c_str()), 1);
  const u8 block[8] = {1, 0, 0, 0, 2, 0, 0, 0};
  EXPECT_EQ(a.AddFile("m", "x", 1, "alias", block), 1);
  EXPECT_EQ(a.Close(), 1);
  ASSERT_TRUE(plat::ReadWholeFile(path, &bytes));
  ASSERT_EQ(bytes.size(), 1u + 148 + 8);
  // The single data byte puts the entry at offset 1. Within it the flags are at 72, the second
  // name at 76 and the 8-byte block at 140, which ends the entry at 148.
  const std::string entry = bytes.substr(1, 148);
  EXPECT_EQ(entry[72], 2);  // flags: second name present
  EXPECT_EQ(entry.substr(76, 6), std::string("alias\0", 6));
  EXPECT_EQ(entry[140], 1);
  EXPECT_EQ(entry[144], 2);
}

TEST_F(ArchiveTest, DamagedDirectoriesAreRefused) {
  const std::string good = ktest::ArchiveBytes({{"a", "AAAA"}, {"b", "BB"}});  // data 6, dir at 6
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"7-byte file", std::string("\1\0\0\0\0\0\0", 7)});
  cases.push_back({"version 2", std::string("\2\0\0\0\0\0\0\0", 8)});
  std::string c = good;
  // The last four bytes of the file are the count. Three entries need 444 bytes, but just 302 lie
  // in front of the trailer.
  Put32(&c, c.size() - 4, 3);  // three entries do not fit in front of the trailer
  cases.push_back({"count too large", c});
  c = good;
  // This count times 148 does not fit in 32 bits, so a check done in 32-bit arithmetic could wrap
  // round and accept it.
  Put32(&c, c.size() - 4, 0xFFFFFFFFu);
  cases.push_back({"count overflowing", c});
  c = good;
  // The second entry starts at 6 + 148, with its offset first and its size 4 bytes on. Offset 4
  // plus size 3 is 7, one past the 6 bytes of data.
  Put32(&c, 6 + 148 + 4, 3);  // b: offset 4, size 3 runs into the directory
  cases.push_back({"size past data", c});
  c = good;
  Put32(&c, 6 + 148, 0xFFFFFFF0u);
  cases.push_back({"offset past data", c});
  for (const Case& k : cases) {
    g_reports.clear();
    const std::string path = Path("bad.qbd");
    WriteBytes(path, k.bytes);
    CQArchive a;
    EXPECT_EQ(a.OpenRead(path.c_str()), 0) << k.what;
    EXPECT_EQ(a.Count(), 0) << k.what;
    // A refusal gives exactly one report, and its text must name the file.
    ASSERT_EQ(g_reports.size(), 1u) << k.what;
    EXPECT_NE(g_reports[0].find(path), std::string::npos) << k.what << ": " << g_reports[0];
  }
  // The good one still opens, with a member that ends exactly at the directory.
  WriteBytes(Path("good.qbd"), good);
  CQArchive a;
  EXPECT_EQ(a.OpenRead(Path("good.qbd").c_str()), 1);
  // Offset 4 plus size 2 is 6, just where the directory starts: the largest end that is allowed.
  EXPECT_EQ(ReadMember(a, "b"), "BB");
}

TEST_F(ArchiveTest, MissingFileIsReported) {
  CQArchive a;
  EXPECT_EQ(a.OpenRead(Path("none.qbd").c_str()), 0);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].rfind("GetLastError(0x00000002): ", 0), 0u) << g_reports[0];
}

TEST_F(ArchiveTest, ShortWriteAddsNoEntryAndLeavesNoBytes) {
  const std::string path = Path("short.qbd");
  CQArchive a;
  // Created without the atomic option, so the data grows in the file at this path and its size can
  // be checked while the archive is still open.
  ASSERT_EQ(a.Create(path.c_str()), 1);
  ASSERT_EQ(a.AddFile("ok", "12345678", 8), 1);
  // Let the file grow to 12 bytes only: the next member is written in part.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail so that AddFile can handle it.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered, so it can be raised again afterwards without special rights.
  small.rlim_cur = 12;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // Room is left for 4 of these 12 bytes. The results are kept in variables and checked once the
  // limit and the signal handler are back.
  const int added = a.AddFile("big", "abcdefghijkl", 12);
  const int64_t sizeAfter = plat::FileSizeOf(path);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(added, 0);
  EXPECT_EQ(sizeAfter, 8);
  EXPECT_EQ(a.Count(), 1);
  ASSERT_EQ(a.AddFile("after", "z", 1), 1);
  ASSERT_EQ(a.Close(), 1);
  ASSERT_EQ(a.OpenRead(path.c_str()), 1);
  EXPECT_EQ(a.Count(), 2);
  EXPECT_EQ(ReadMember(a, "after"), "z");
  // The next member starts at 8, right after the first, so the failed one left no gap.
  EXPECT_EQ(a.Entry(1)->offset, 8u);
}

// With 1 as second argument of Create the old file stays in place until Close. Discard drops the
// new archive and leaves the old one readable; Close replaces the old one as a whole instead of
// merging, so its member is gone.
TEST_F(ArchiveTest, AtomicCreateReplacesOnlyOnClose) {
  const std::string path = Path("save.qbd");
  ASSERT_TRUE(ktest::WriteArchive(path, {{"old", "1"}}));
  CQArchive a;
  ASSERT_EQ(a.Create(path.c_str(), 1), 1);
  a.AddFile("new", "2", 1);
  a.Discard();
  ASSERT_EQ(a.OpenRead(path.c_str()), 1);
  EXPECT_EQ(ReadMember(a, "old"), "1");
  a.Close();
  ASSERT_EQ(a.Create(path.c_str(), 1), 1);
  a.AddFile("new", "2", 1);
  ASSERT_EQ(a.Close(), 1);
  ASSERT_EQ(a.OpenRead(path.c_str()), 1);
  EXPECT_EQ(a.FindEntry("old"), nullptr);
  EXPECT_EQ(ReadMember(a, "new"), "2");
  // One file in the folder means that neither the discarded nor the finished archive left a
  // working file behind.
  EXPECT_EQ(plat::ListDirectory(dir_.str()).size(), 1u);
}

}  // namespace
