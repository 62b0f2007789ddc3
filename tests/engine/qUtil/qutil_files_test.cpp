/*
 * These tests run the file helpers over memory files and temporary folders: reading strings stored
 * behind a length, searching drive roots, and checking existence and size. The error sink and the
 * drive roots are global, so a test that replaces one puts it back at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/drives/drives.h"
#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "qUtil/qutil.h"
#include "tests/support/support.h"

namespace {

int g_reports = 0;
void CountReport(int32, const char*, int32, const std::string&) { ++g_reports; }

// Writes n as four bytes, lowest first, and then the body. The two are not checked against each
// other, so a test can build a false length. The unsigned cast gives -2 the bytes FE FF FF FF.
std::string LengthPrefixed(int32 n, const std::string& body) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((static_cast<uint32_t>(n) >> (8 * i)) & 0xFF);
  return out + body;
}

TEST(ReadString, ReadsAndRefusesDamagedLengths) {
  g_reports = 0;
  qErrSetSink(CountReport);
  // Two strings back to back, then a length that runs past the member although the file goes on.
  const std::string data = LengthPrefixed(5, "hello") + LengthPrefixed(0, "") + LengthPrefixed(6, "abc") +
                           "defghij" + LengthPrefixed(-2, "");
  plat::File* file = plat::FileOpenMemory(data.data(), data.size());
  char* text = nullptr;
  // The result counts the bytes used, 4 for the length and 5 for the text. The caller owns the
  // text and releases it with free.
  EXPECT_EQ(qUtlReadString(file, &text), 9);
  EXPECT_STREQ(text, "hello");
  std::free(text);
  EXPECT_EQ(qUtlReadString(file, &text), 4);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "");
  std::free(text);

  // The third length starts at 9 + 4 = 13. The member's 7 bytes hold that length and three
  // characters, so a length of 6 does not fit, and only the 4 length bytes count as read.
  plat::File* member = plat::FileOpenMember(file, 13, 7);  // the third length and "abc"
  EXPECT_EQ(qUtlReadString(member, &text), 4);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(g_reports, 1);
  plat::FileClose(member);

  ASSERT_TRUE(plat::FileSeek(file, static_cast<int64_t>(data.size()) - 4));
  EXPECT_EQ(qUtlReadString(file, &text), 4);  // negative
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(g_reports, 2);
  EXPECT_EQ(qUtlReadString(file, &text), 0);  // nothing left for a length
  EXPECT_EQ(text, nullptr);
  plat::FileClose(file);

  const std::string huge = LengthPrefixed(0x7FFFFFFF, "x");  // must not size an allocation
  file = plat::FileOpenMemory(huge.data(), huge.size());
  EXPECT_EQ(qUtlReadString(file, &text), 4);
  EXPECT_EQ(text, nullptr);
  plat::FileClose(file);
  qErrSetSink(nullptr);
}

TEST(FindOnDrives, WalksRootsOfTheWantedKindInOrder) {
  ktest::TempDir tmp;
  for (const char* d : {"hd1", "cd1", "cd2"}) std::filesystem::create_directories(tmp.path() / d / "Movies");
  std::ofstream(tmp.path() / "cd2" / "Movies" / "Intro.avi") << "x";
  std::ofstream(tmp.path() / "hd1" / "Movies" / "Intro.avi") << "x";
  plat::DriveSetRoots({{tmp.str() + "/hd1", plat::kDriveFixed},
                       {tmp.str() + "/cd1", plat::kDriveCdRom},
                       {tmp.str() + "/cd2", plat::kDriveCdRom}});
  // The first CD root has the folder but not the file, so the search goes on to the second. The
  // result keeps the spelling that was asked for, although the names on disk differ in case.
  EXPECT_EQ(qUtlFindOnDrives(QUTL_DRIVE_CDROM, "movies\\intro.avi"), tmp.str() + "/cd2/movies\\intro.avi");
  EXPECT_EQ(qUtlFindOnDrives(QUTL_DRIVE_FIXED, "movies\\intro.avi"), tmp.str() + "/hd1/movies\\intro.avi");
  EXPECT_EQ(qUtlFindOnDrives(QUTL_DRIVE_CDROM, "movies\\outro.avi"), "");
  for (const int other : {0, 1, 2, 4, 6})
    EXPECT_EQ(qUtlFindOnDrives(other, "movies\\intro.avi"), "") << other;
  plat::DriveResetRoots();
}

TEST(FileHelpers, ExistsAndSize) {
  ktest::TempDir tmp;
  std::ofstream(tmp.path() / "Seven.txt") << "1234567";
  EXPECT_EQ(qUtlFileExists((tmp.str() + "\\SEVEN.TXT").c_str()), 1);
  EXPECT_EQ(qUtlPathExists(tmp.str().c_str()), 1);
  EXPECT_EQ(qUtlFileExists((tmp.str() + "\\eight.txt").c_str()), 0);
  EXPECT_EQ(qUtlFileExists(nullptr), 0);
  FILE* fp = std::fopen((tmp.path() / "Seven.txt").c_str(), "rb");
  // Reading one character moves the position off 0, so a helper that merely rewound the file would
  // be caught.
  std::fgetc(fp);
  EXPECT_EQ(qUtlFileSize(fp), 7);
  EXPECT_EQ(std::ftell(fp), 1);  // the position comes back
  std::fclose(fp);
  EXPECT_EQ(qUtlFileSize(nullptr), 0);
  EXPECT_EQ(qUtlInit(), 0);
}

}  // namespace
