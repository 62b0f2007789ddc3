// plat online state: the text files of the lobby's client and server, parsed and written.
//
// Server (its state folder): accounts.txt "name TAB argon2id-string", tokens.txt "name TAB
// token-hash TAB expiry", server.key (hex of the X25519 secret), motd.txt (plain text).
// Client ($XDG_CONFIG_HOME/korvel): lobby_servers "address TAB key" (the pinned keys),
// lobby_logins "index TAB nickname TAB server TAB sealed-token" and lobby_key (the per-user
// key that seals stored tokens). Lines starting with '#' and empty lines are comments.
// The parsers refuse a line of the wrong shape with its number; the server refuses to start on
// such a file rather than rewrite it without the line, while the client skips it (its files
// are caches it can rebuild). Files are written atomically with mode 0600.
// Pure functions apart from the file calls; any thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/online/lobby_crypto.h"

namespace plat::online {

// Nickname rules: 1-9 letters, digits, '-' or '_'.
bool ValidNickname(std::string_view name);
// Passwords: 1-32 bytes, no control characters.
bool ValidPassword(std::string_view password);

struct TokenRecord {
  std::string hash;    // TokenHash of the token
  int64_t expiry = 0;  // unix seconds
};

struct ParseReport {
  int badLine = 0;  // 0 when every line was good
  std::string why;
};

// name -> Argon2id string.
bool ParseAccounts(std::string_view text, std::map<std::string, std::string>* out, ParseReport* report);
std::string FormatAccounts(const std::map<std::string, std::string>& accounts);
// name -> tokens.
bool ParseTokens(std::string_view text, std::map<std::string, std::vector<TokenRecord>>* out, ParseReport* report);
std::string FormatTokens(const std::map<std::string, std::vector<TokenRecord>>& tokens);
// address -> key.
bool ParsePins(std::string_view text, std::map<std::string, Key32>* out, ParseReport* report);
std::string FormatPins(const std::map<std::string, Key32>& pins);

struct StoredLogin {
  std::string nickname;
  std::string server;  // the address the token belongs to
  std::string sealed;  // BoxSeal of the token under the per-user key; empty: no token
};
// index (1 or 2) -> login.
bool ParseLogins(std::string_view text, std::map<int, StoredLogin>* out, ParseReport* report);
std::string FormatLogins(const std::map<int, StoredLogin>& logins);

// A key file: one line of hex of exactly size bytes.
bool ParseKeyFile(std::string_view text, void* key, size_t size);

// Reads a whole file; false when it cannot be read (missing included).
bool ReadTextFile(const std::string& path, std::string* text);
// Atomically replaces path (temporary file beside it, fsync, rename) with mode 0600.
bool WritePrivateFile(const std::string& path, std::string_view contents);
// The pinned-key file, the stored-login file and the per-user key file of the client.
std::string ClientPinsPath();
std::string ClientLoginsPath();
std::string ClientKeyPath();

}  // namespace plat::online
