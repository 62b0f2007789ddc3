// Text state files of the lobby client and server (see lobby_state.h).
#include "platform/online/lobby_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/online/lobby_wire.h"
#include "platform/userdirs/userdirs.h"

namespace plat::online {

namespace {

// Splits text into its lines and each line at tabs; calls each(lineNumber, fields) for every
// line that is not a comment. Stops at the first line each() refuses.
template <typename F>
bool ForEachLine(std::string_view text, ParseReport* report, F&& each) {
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // Without a final newline, end is npos and substr takes the rest of the text.
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Blank and comment lines are counted too, so a reported number matches what an editor shows.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
      const size_t tab = line.find('\t', start);
      // Adjacent tabs give an empty field: "a\t\tb" has three. Stored logins rely on this for an
      // empty server.
      fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    // The callback returns null to go on, or the reason to stop; that text is reported with the
    // line number.
    const char* why = each(fields);
    if (why != nullptr) {
      if (report != nullptr) *report = {number, why};
      return false;
    }
  }
  if (report != nullptr) *report = {};
  return true;
}

bool ParseInt64(std::string_view s, int64_t* out) {
  // The largest int64_t, 9223372036854775807, has 19 digits. A larger 19-digit number passes this
  // test but from_chars reports it as out of range.
  if (s.empty() || s.size() > 19) return false;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  // All characters must be used, so "12x" fails. A minus sign is accepted; callers that need zero
  // or more must check.
  return ec == std::errc() && p == s.data() + s.size();
}

// Accepts lower-case digits only, so a hash has one spelling and can be compared as text.
bool IsHex(std::string_view s, size_t digits) {
  if (s.size() != digits) return false;
  for (const char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Checks the characters, not the host:port form. Shutting out spaces and control characters keeps
// tabs and newlines from breaking the line format.
bool ValidAddress(std::string_view s) {
  if (s.empty() || s.size() > wire::kMaxShortText) return false;
  for (const char c : s) {
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

constexpr size_t kMaxTokensPerName = 8;
// Counted in hex digits, two for each byte.
constexpr size_t kMaxSealed = 2 * (24 + 16 + wire::kTokenSize);

}  // namespace

// The allowed characters exclude tab, newline and '#', so a name can be written unescaped and a
// line starting with it is not taken for a comment.
bool ValidNickname(std::string_view name) {
  if (name.empty() || name.size() > wire::kMaxNickname) return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool ValidPassword(std::string_view password) {
  if (password.empty() || password.size() > wire::kMaxPassword) return false;
  for (const char c : password) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused;
    // with it, UTF-8 text passes. The length limit counts bytes, not characters.
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) return false;
  }
  return true;
}

// Fills a local map and moves it to *out at the end, so one bad line rejects the whole text and
// leaves the caller's data as it was. The other map parsers here work the same way.
bool ParseAccounts(std::string_view text, std::map<std::string, std::string>* out, ParseReport* report) {
  std::map<std::string, std::string> accounts;
  const bool ok = ForEachLine(text, report, [&](const std::vector<std::string_view>& f) -> const char* {
    if (f.size() != 2) return "an account line is a name and a password hash";
    if (!ValidNickname(f[0])) return "not a valid nickname";
    if (!LooksLikePasswordHash(f[1])) return "not an Argon2id password hash";
    if (!accounts.emplace(std::string(f[0]), std::string(f[1])).second) return "the name is there twice";
    return nullptr;
  });
  if (ok) *out = std::move(accounts);
  return ok;
}

// The '#' line is skipped when read back. The map is sorted by name, so equal accounts give equal
// text.
std::string FormatAccounts(const std::map<std::string, std::string>& accounts) {
  std::string out = "# korvel-lobby accounts: name, Argon2id hash\n";
  for (const auto& [name, hash] : accounts) out += name + "\t" + hash + "\n";
  return out;
}

bool ParseTokens(std::string_view text, std::map<std::string, std::vector<TokenRecord>>* out, ParseReport* report) {
  std::map<std::string, std::vector<TokenRecord>> tokens;
  const bool ok = ForEachLine(text, report, [&](const std::vector<std::string_view>& f) -> const char* {
    if (f.size() != 3) return "a token line is a name, a token hash and an expiry";
    if (!ValidNickname(f[0])) return "not a valid nickname";
    if (!IsHex(f[1], 64)) return "not a token hash";
    TokenRecord t;
    t.hash = std::string(f[1]);
    if (!ParseInt64(f[2], &t.expiry) || t.expiry < 0) return "not an expiry time";
    // A name may appear on several lines, one per token, unlike in the accounts.
    auto& list = tokens[std::string(f[0])];
    // Tested before adding, so eight tokens fit and a ninth line for the name fails the parse.
    if (list.size() >= kMaxTokensPerName) return "too many tokens for one name";
    list.push_back(std::move(t));
    return nullptr;
  });
  if (ok) *out = std::move(tokens);
  return ok;
}

std::string FormatTokens(const std::map<std::string, std::vector<TokenRecord>>& tokens) {
  std::string out = "# korvel-lobby login tokens: name, token hash, expiry (unix seconds)\n";
  // A name with an empty list writes no line and is gone after the next load.
  for (const auto& [name, list] : tokens) {
    for (const TokenRecord& t : list) out += name + "\t" + t.hash + "\t" + std::to_string(t.expiry) + "\n";
  }
  return out;
}

bool ParsePins(std::string_view text, std::map<std::string, Key32>* out, ParseReport* report) {
  std::map<std::string, Key32> pins;
  const bool ok = ForEachLine(text, report, [&](const std::vector<std::string_view>& f) -> const char* {
    if (f.size() != 2) return "a pin line is an address and a key";
    if (!ValidAddress(f[0])) return "not an address";
    // FromHex writes straight into the key, which is stored only if the decoding succeeds.
    Key32 key{};
    if (!FromHex(f[1], key.data(), key.size())) return "not a 32-byte key";
    if (!pins.emplace(std::string(f[0]), key).second) return "the address is there twice";
    return nullptr;
  });
  if (ok) *out = std::move(pins);
  return ok;
}

std::string FormatPins(const std::map<std::string, Key32>& pins) {
  std::string out = "# lobby servers seen, with the key pinned at first use\n";
  for (const auto& [address, key] : pins) out += address + "\t" + ToHex(key.data(), key.size()) + "\n";
  return out;
}

bool ParseLogins(std::string_view text, std::map<int, StoredLogin>* out, ParseReport* report) {
  std::map<int, StoredLogin> logins;
  const bool ok = ForEachLine(text, report, [&](const std::vector<std::string_view>& f) -> const char* {
    if (f.size() != 4) return "a login line is an index, a nickname, a server and a sealed token";
    if (f[0] != "1" && f[0] != "2") return "the index is 1 or 2";
    if (!ValidNickname(f[1])) return "not a valid nickname";
    // The server may be empty, and so may the sealed token below; the nickname may not.
    if (!f[2].empty() && !ValidAddress(f[2])) return "not an address";
    // An odd digit count is refused here because the buffer is sized as half the digits. The
    // length limit also bounds that allocation.
    if (f[3].size() > kMaxSealed || f[3].size() % 2 != 0) return "not a sealed token";
    StoredLogin login{std::string(f[1]), std::string(f[2]), {}};
    login.sealed.resize(f[3].size() / 2);
    if (!f[3].empty() && !FromHex(f[3], login.sealed.data(), login.sealed.size())) return "not a sealed token";
    // The index was checked to be "1" or "2", so its single character converts directly: '2' - '0'
    // is 2.
    if (!logins.emplace(f[0][0] - '0', std::move(login)).second) return "the index is there twice";
    return nullptr;
  });
  if (ok) *out = std::move(logins);
  return ok;
}

std::string FormatLogins(const std::map<int, StoredLogin>& logins) {
  std::string out = "# stored lobby logins: index, nickname, server, sealed token\n";
  for (const auto& [index, l] : logins) {
    out += std::to_string(index) + "\t" + l.nickname + "\t" + l.server + "\t" + ToHex(l.sealed.data(), l.sealed.size()) +
           "\n";
  }
  return out;
}

bool ParseKeyFile(std::string_view text, void* key, size_t size) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return FromHex(text, key, size);
}

// An empty file counts as read: it gives empty text and true. Binary mode keeps the bytes
// unchanged.
bool ReadTextFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return !in.bad();
}

// Writes a temporary file beside the target and renames it over the target, so readers see the old
// or the new contents, not a part. The same directory is needed because rename does not cross file
// systems.
bool WritePrivateFile(const std::string& path, std::string_view contents) {
  std::string temp = path + ".tmp-XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) return false;
  bool ok = fchmod(fd, 0600) == 0;
  size_t done = 0;
  while (ok && done < contents.size()) {
    const ssize_t n = write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Writing zero bytes counts as failure; otherwise the loop could spin without progress.
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // The data must be on disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  ok = ok && fsync(fd) == 0;
  // close() stands first so that it runs even when an earlier step failed.
  ok = close(fd) == 0 && ok;
  if (ok && rename(temp.c_str(), path.c_str()) == 0) {
    const size_t slash = path.rfind('/');
    // "cfg/pins" gives "cfg", "/pins" gives "/" and "pins" gives ".".
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    const int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      // Syncs the directory so the rename itself lasts through a crash. Its result is not checked,
      // as the new file is already in place.
      fsync(dfd);
      close(dfd);
    }
    return true;
  }
  // On failure the temporary file is removed and the target keeps its old contents.
  unlink(temp.c_str());
  return false;
}

std::string ClientPinsPath() { return UserConfigDir() + "/lobby_servers"; }
std::string ClientLoginsPath() { return UserConfigDir() + "/lobby_logins"; }
std::string ClientKeyPath() { return UserConfigDir() + "/lobby_key"; }

}  // namespace plat::online
