/*
 * Exercises a registry kept as text files in a folder, one file for each root. The fixture points
 * the registry at a temporary folder, and the tests then create, close and reopen keys so that
 * values have to survive the trip through the file. One test writes such a file by hand to see
 * which lines the reader accepts. The folder is state shared by the whole process, so it has to be
 * set before keys are used and cleared after each test.
 */
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/support/support.h"

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::RegSetFolder(dir_.str() + "/settings"); }
  // TearDown runs before the members are destroyed, so the setting is dropped while the temporary
  // folder still exists.
  void TearDown() override { plat::RegSetFolder(""); }
  ktest::TempDir dir_;
};

constexpr const char* kPath = "SOFTWARE\\Maker\\Game\\1.0";

TEST_F(RegistryTest, TypedValuesRoundTripWithTheirSizes) {
  plat::RegKey* key = plat::RegCreateKey(plat::RegRoot::kCurrentUser, kPath);
  ASSERT_NE(key, nullptr);
  const uint32_t dword = 0x01020304;
  // In a file of tab-separated lines, a raw tab, newline or zero byte would break the record, so
  // these bytes show that the data is encoded.
  const char bytes[5] = {'a', '\t', 0, '\n', 'z'};
  EXPECT_EQ(plat::RegSetValue(key, "VMode", plat::kRegDword, &dword, 4), plat::RegResult::kOk);
  // Differs from the value above only in case, and both must survive as separate values with their
  // own type and size.
  EXPECT_EQ(plat::RegSetValue(key, "vmode", plat::kRegBinary, bytes, 5), plat::RegResult::kOk);
  EXPECT_EQ(plat::RegSetValue(key, "odd\tname\\", plat::kRegBinary, bytes, 0), plat::RegResult::kOk);
  EXPECT_EQ(plat::RegCloseKey(key), plat::RegResult::kOk);

  // Nothing of the write is left beside the root file, and the other root is untouched.
  const auto folder = dir_.path() / "settings";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  EXPECT_EQ(plat::RegOpenKey(plat::RegRoot::kLocalMachine, kPath), nullptr);

  key = plat::RegOpenKey(plat::RegRoot::kCurrentUser, kPath);
  ASSERT_NE(key, nullptr);
  uint32_t type = 0, size = 0, got = 0;
  // Without a data buffer the query reports only type and size, which lets a caller size its
  // buffer first.
  ASSERT_EQ(plat::RegQueryValue(key, "VMode", &type, nullptr, &size), plat::RegResult::kOk);
  EXPECT_EQ(type, plat::kRegDword);
  EXPECT_EQ(size, 4u);
  size = 4;
  ASSERT_EQ(plat::RegQueryValue(key, "VMode", nullptr, &got, &size), plat::RegResult::kOk);
  EXPECT_EQ(got, dword);

  char buf[8] = {};
  // Two bytes of room for a five-byte value: the call fails with kMoreData, but size comes back as
  // 5, enough for the retry below.
  size = 2;
  EXPECT_EQ(plat::RegQueryValue(key, "vmode", &type, buf, &size), plat::RegResult::kMoreData);
  EXPECT_EQ(size, 5u);
  size = sizeof buf;
  ASSERT_EQ(plat::RegQueryValue(key, "vmode", &type, buf, &size), plat::RegResult::kOk);
  EXPECT_EQ(type, plat::kRegBinary);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(std::memcmp(buf, bytes, 5), 0);
  ASSERT_EQ(plat::RegQueryValue(key, "odd\tname\\", nullptr, nullptr, &size), plat::RegResult::kOk);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(plat::RegQueryValue(key, "VMODE", nullptr, nullptr, &size), plat::RegResult::kNotFound);
  // A key opened for reading takes no values.
  EXPECT_EQ(plat::RegSetValue(key, "x", plat::kRegDword, &dword, 4), plat::RegResult::kFailed);
  plat::RegCloseKey(key);
  // Key paths are matched by exact case too.
  EXPECT_EQ(plat::RegOpenKey(plat::RegRoot::kCurrentUser, "SOFTWARE\\maker\\game\\1.0"), nullptr);
}

// Both keys are open at once under one root, so closing b must not write back a state that lacks
// the value set through a.
TEST_F(RegistryTest, KeysOfOneRootKeepEachOther) {
  const uint32_t one = 1, two = 2;
  plat::RegKey* a = plat::RegCreateKey(plat::RegRoot::kLocalMachine, "A");
  plat::RegKey* b = plat::RegCreateKey(plat::RegRoot::kLocalMachine, "B");
  plat::RegSetValue(a, "v", plat::kRegDword, &one, 4);
  plat::RegSetValue(b, "v", plat::kRegDword, &two, 4);
  EXPECT_EQ(plat::RegCloseKey(a), plat::RegResult::kOk);
  EXPECT_EQ(plat::RegCloseKey(b), plat::RegResult::kOk);
  for (const auto& [path, want] : {std::pair{"A", one}, std::pair{"B", two}}) {
    plat::RegKey* k = plat::RegOpenKey(plat::RegRoot::kLocalMachine, path);
    ASSERT_NE(k, nullptr) << path;
    uint32_t v = 0, size = 4;
    EXPECT_EQ(plat::RegQueryValue(k, "v", nullptr, &v, &size), plat::RegResult::kOk);
    EXPECT_EQ(v, want);
    plat::RegCloseKey(k);
  }
}

TEST_F(RegistryTest, MalformedLinesAreSkipped) {
  std::filesystem::create_directories(dir_.path() / "settings");
  // Only "good" is well formed. "orphan" comes before any key header, "short" promises 3 bytes and
  // carries 1, and the others have bad hex digits, an unknown type, an unknown escape or no
  // fields. The size of "huge" is 2^63 + 3, which doubles to 6 in 64 bits, just the number of its
  // hex digits, so a length check by doubling would let it through.
  std::ofstream(dir_.path() / "settings" / "registry-user.txt")
      << "=orphan\tdword\t4\t01000000\n[K]\n=good\tdword\t4\t2a000000\n=short\tbinary\t3\t01\n"
         "=badhex\tbinary\t1\tzz\n=badtype\tstring\t1\t00\n=bad\\qescape\tdword\t4\t00000000\ngarbage\n"
         "=huge\tbinary\t9223372036854775811\t414243\n";  // twice the size wraps round to 6
  plat::RegKey* k = plat::RegOpenKey(plat::RegRoot::kCurrentUser, "K");
  ASSERT_NE(k, nullptr);
  uint32_t v = 0, size = 4;
  EXPECT_EQ(plat::RegQueryValue(k, "good", nullptr, &v, &size), plat::RegResult::kOk);
  // The data is little-endian: 2a 00 00 00 is 0x2A, or 42.
  EXPECT_EQ(v, 42u);
  for (const char* name : {"orphan", "short", "badhex", "badtype", "bad\\qescape", "garbage", "huge"}) {
    EXPECT_EQ(plat::RegQueryValue(k, name, nullptr, nullptr, &size), plat::RegResult::kNotFound) << name;
  }
  plat::RegCloseKey(k);
}

}  // namespace

namespace {

TEST(RegistryFolderTest, DefaultsToTheUserSettingsFolder) {
  plat::RegSetFolder("");
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative or missing path is not used for the exact comparison; then only the looser check
  // below applies.
  if (xdg != nullptr && *xdg == '/') {
    EXPECT_EQ(plat::RegGetFolder(), std::string(xdg) + "/korvel");
  }
  EXPECT_NE(plat::RegGetFolder().find("korvel"), std::string::npos);
}

}  // namespace
