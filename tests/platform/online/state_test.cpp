/*
 * Checks the lobby's saved state and its signed patch manifests. Maps go through a Format function
 * to text and back through the matching Parse function, which on bad input returns false and fills
 * a ParseReport. Other tests cover the file helpers and the limits on names and passwords. The
 * manifest tests start from one valid manifest and a new signing key, then change the key, the
 * text or a single field and expect verification to fail.
 */
#include "platform/online/lobby_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/online/patch_manifest.h"
#include "tests/support/support.h"

namespace {

namespace on = plat::online;

class LobbyStateTest : public ::testing::Test {
 protected:
  // If CryptoInit fails, the fatal assertion makes gtest skip the test body, so no hashing or key
  // generation runs there without it.
  void SetUp() override { ASSERT_TRUE(on::CryptoInit()); }
};

TEST_F(LobbyStateTest, FilesRoundTripThroughTheirFormats) {
  // Only the hash strings are compared and no password is checked against them, so kMinimum is
  // enough here.
  std::map<std::string, std::string> accounts = {{"ana", on::PasswordHash("pw", on::HashLimits::kMinimum)},
                                                 {"bo_2", on::PasswordHash("x", on::HashLimits::kMinimum)}};
  std::map<std::string, std::string> accountsBack;
  ASSERT_TRUE(on::ParseAccounts(on::FormatAccounts(accounts), &accountsBack, nullptr));
  EXPECT_EQ(accountsBack, accounts);

  std::map<std::string, std::vector<on::TokenRecord>> tokens = {
      {"ana", {{on::TokenHash("t1"), 1700000000}, {on::TokenHash("t2"), 1800000000}}}};
  std::map<std::string, std::vector<on::TokenRecord>> tokensBack;
  ASSERT_TRUE(on::ParseTokens(on::FormatTokens(tokens), &tokensBack, nullptr));
  // Indexing a map with a missing name inserts an empty vector, so a lost entry shows up as size
  // 0. The assertion stops the test before [1] would read past the end.
  ASSERT_EQ(tokensBack["ana"].size(), 2u);
  EXPECT_EQ(tokensBack["ana"][1].hash, tokens["ana"][1].hash);
  EXPECT_EQ(tokensBack["ana"][1].expiry, 1800000000);

  // The second address contains colons of its own, so the parser must keep it whole and not split
  // at the first colon.
  std::map<std::string, on::Key32> pins = {{"127.0.0.1:5", on::X25519Generate().pub}, {"[::1]:6", on::Key32{}}};
  std::map<std::string, on::Key32> pinsBack;
  ASSERT_TRUE(on::ParsePins(on::FormatPins(pins), &pinsBack, nullptr));
  EXPECT_EQ(pinsBack, pins);

  // The explicit length 4 keeps the bytes after the embedded zero, which a plain C string would
  // drop. Login 2 has an empty address and an empty sealed value, so empty fields must hold their
  // places in the line.
  std::map<int, on::StoredLogin> logins = {{1, {"ana", "127.0.0.1:5", std::string("\x01\x02\x00\xff", 4)}},
                                           {2, {"bo", "", ""}}};
  std::map<int, on::StoredLogin> loginsBack;
  ASSERT_TRUE(on::ParseLogins(on::FormatLogins(logins), &loginsBack, nullptr));
  EXPECT_EQ(loginsBack[1].sealed, logins[1].sealed);
  EXPECT_EQ(loginsBack[2].nickname, "bo");
}

TEST_F(LobbyStateTest, BadLinesAreRefusedWithTheirNumber) {
  const std::string hash = on::PasswordHash("pw", on::HashLimits::kMinimum);
  // Each lambda supplies its own output map, which gives parsers with different result types one
  // shared signature.
  struct Case {
    const char* name;
    std::function<bool(const std::string&, on::ParseReport*)> parse;
    std::string text;
  } cases[] = {
      {"account without hash", [](auto& t, auto* r) { std::map<std::string, std::string> m; return on::ParseAccounts(t, &m, r); }, "# c\nana\n"},
      {"account name too long", [](auto& t, auto* r) { std::map<std::string, std::string> m; return on::ParseAccounts(t, &m, r); }, "# c\nabcdefghij\t" + hash + "\n"},
      {"account twice", [](auto& t, auto* r) { std::map<std::string, std::string> m; return on::ParseAccounts(t, &m, r); }, "ana\t" + hash + "\nana\t" + hash + "\n"},
      {"plain password", [](auto& t, auto* r) { std::map<std::string, std::string> m; return on::ParseAccounts(t, &m, r); }, "\nana\thunter2\n"},
      {"token hash short", [](auto& t, auto* r) { std::map<std::string, std::vector<on::TokenRecord>> m; return on::ParseTokens(t, &m, r); }, "\nana\tabcd\t5\n"},
      {"token expiry text", [](auto& t, auto* r) { std::map<std::string, std::vector<on::TokenRecord>> m; return on::ParseTokens(t, &m, r); }, "\nana\t" + std::string(64, 'a') + "\tsoon\n"},
      {"pin key short", [](auto& t, auto* r) { std::map<std::string, on::Key32> m; return on::ParsePins(t, &m, r); }, "\nh:1\tabcd\n"},
      {"login index 3", [](auto& t, auto* r) { std::map<int, on::StoredLogin> m; return on::ParseLogins(t, &m, r); }, "\n3\tana\th:1\t\n"},
      {"login odd hex", [](auto& t, auto* r) { std::map<int, on::StoredLogin> m; return on::ParseLogins(t, &m, r); }, "\n1\tana\th:1\tabc\n"},
  };
  for (const Case& c : cases) {
    on::ParseReport report;
    EXPECT_FALSE(c.parse(c.text, &report)) << c.name;
    // Each text puts its fault on the second line, after a comment, a blank line or a valid
    // account. Line numbers therefore start at 1 and count skipped lines too. In the duplicate
    // case the first "ana" is accepted and the repeat is reported, not merged.
    EXPECT_EQ(report.badLine, 2) << c.name;
    EXPECT_FALSE(report.why.empty()) << c.name;
  }
}

TEST_F(LobbyStateTest, PrivateFilesAreReplacedWholeWithOwnerOnlyMode) {
  ktest::TempDir dir;
  const std::string path = dir.str() + "/f";
  ASSERT_TRUE(on::WritePrivateFile(path, "one"));
  // The second write goes to an existing path and must leave exactly "two", neither appended to
  // nor mixed with "one".
  ASSERT_TRUE(on::WritePrivateFile(path, "two"));
  std::string text;
  ASSERT_TRUE(on::ReadTextFile(path, &text));
  EXPECT_EQ(text, "two");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // st_mode also holds the file type, so the mask keeps just the permission bits. 0600 is read
  // plus write for the owner and nothing for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A missing parent directory makes the write return false.
  EXPECT_FALSE(on::WritePrivateFile(dir.str() + "/missing/f", "x"));
}

TEST_F(LobbyStateTest, NicknamesAndPasswordsKeepTheirLimits) {
  EXPECT_TRUE(on::ValidNickname("a"));
  // Nine characters is the longest nickname accepted here; the ten of "abcdefghij" are refused. A
  // tab must be refused as well, since it separates the fields in the account, token and login
  // lines.
  EXPECT_TRUE(on::ValidNickname("Ab-9_xyzw"));
  EXPECT_FALSE(on::ValidNickname(""));
  EXPECT_FALSE(on::ValidNickname("abcdefghij"));
  EXPECT_FALSE(on::ValidNickname("a b"));
  EXPECT_FALSE(on::ValidNickname("a\tb"));
  // The limit is inclusive: 32 characters pass and 33 fail.
  EXPECT_TRUE(on::ValidPassword(std::string(32, 'p')));
  EXPECT_FALSE(on::ValidPassword(std::string(33, 'p')));
  EXPECT_FALSE(on::ValidPassword(""));
  EXPECT_FALSE(on::ValidPassword("a\nb"));
}

class ManifestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(on::CryptoInit());
    key_ = on::SignGenerate();
    m_.product = 1700;
    // VersionText prints 0x10004 as 1.0.4, which matches the names below.
    m_.version = 0x10004;
    m_.title = "Fixes for the desert";
    m_.directory = "Update-1.0.4";
    m_.fileName = "korvel-1.0.4.pak";
    m_.size = 5;
    m_.sha256[0] = 0xAB;
  }
  on::SignKeyPair key_;
  on::PatchManifest m_;
};

TEST_F(ManifestTest, SignedManifestVerifiesOnlyUnderItsKey) {
  const std::string text = on::ManifestWrite(m_, key_);
  on::PatchManifest back;
  std::string why;
  ASSERT_TRUE(on::ManifestVerify(text, key_.pub, &back, &why)) << why;
  EXPECT_EQ(back.fileName, m_.fileName);
  EXPECT_EQ(back.sha256, m_.sha256);
  EXPECT_FALSE(on::ManifestVerify(text, on::SignGenerate().pub, &back, &why));
  std::string tampered = text;
  // The replacement has the same length, so one digit changes and the layout stays intact. If the
  // text had no "size 5", find would return npos and replace would throw.
  tampered.replace(tampered.find("size 5"), 6, "size 6");
  EXPECT_FALSE(on::ManifestVerify(tampered, key_.pub, &back, &why));
}

TEST_F(ManifestTest, PathsMustBePlainNames) {
  for (const char* bad : {"", "..", "../x", "a/b", "a\\b", "/abs", "C:evil", "c:\\x", ".hidden", "a..b",
                          "tab\there", "x:y"}) {
    EXPECT_FALSE(on::PlainName(bad)) << bad;
    // Each bad name is tried alone, then as the directory and as the file name of a manifest
    // signed with the right key. A wrong key therefore cannot be the reason for the refusal.
    on::PatchManifest m = m_;
    m.directory = bad;
    on::PatchManifest out;
    std::string why;
    EXPECT_FALSE(on::ManifestVerify(on::ManifestWrite(m, key_), key_.pub, &out, &why)) << bad;
    // Going back to the valid manifest first leaves the file name as the only bad field.
    m = m_;
    m.fileName = bad;
    EXPECT_FALSE(on::ManifestVerify(on::ManifestWrite(m, key_), key_.pub, &out, &why)) << bad;
  }
  // Single dots and hyphens inside a name are fine; the cases above refuse a leading dot and "..".
  EXPECT_TRUE(on::PlainName("korvel-1.0.4.pak"));
  EXPECT_EQ(on::VersionText(0x10004), "1.0.4");
}

}  // namespace
