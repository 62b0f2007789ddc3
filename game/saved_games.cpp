// saved_games: the folder listing and the name rules.
#include "game/saved_games.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/userdirs/userdirs.h"

namespace fs = std::filesystem;

// Turns player-chosen names into files of one folder, lists that folder and works out which
// entries the screen's lines show. The name check guards both directions: SavedGamePath applies it
// before joining, and the listing applies it to names found on disk. File system errors go into
// error codes, so a folder that is not there simply gives an empty list.
const char kSavedGameNameChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_ ";

bool SavedGameNameChar(int32 ch) {
  // strchr also matches the terminating zero, so 0 must be excluded first. The upper bound stops a
  // larger code from being cut down to a valid one, as 0x141 would be to 'A'.
  return ch > 0 && ch < 256 && std::strchr(kSavedGameNameChars, static_cast<char>(ch)) != nullptr;
}

bool SavedGameNameValid(const std::string& name) {
  if (name.empty() || name.size() > SAVED_GAME_NAME_MAX) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return SavedGameNameChar(static_cast<unsigned char>(c)); });
}

std::string SavedGamesFolder() { return plat::UserDataDir() + "/SavedGames"; }

std::string SavedGamesEnsureFolder() {
  const std::string dir = SavedGamesFolder();
  return plat::UserDirEnsure(dir) ? dir : std::string();
}

std::string SavedGamePath(const std::string& name) {
  if (!SavedGameNameValid(name)) return {};
  return (fs::path(SavedGamesFolder()) / name).string();
}

bool SavedGameExists(const std::string& name) {
  const std::string path = SavedGamePath(name);
  std::error_code ec;
  // symlink_status does not follow links, so a link to a regular file does not count.
  return !path.empty() && fs::is_regular_file(fs::symlink_status(path, ec));
}

bool SavedGameRemove(const std::string& name) {
  if (!SavedGameExists(name)) return false;
  std::error_code ec;
  return fs::remove(SavedGamePath(name), ec);
}

std::vector<SavedGameEntry> ListSavedGames() {
  std::vector<SavedGameEntry> out;
  std::error_code ec;
  for (fs::directory_iterator it(SavedGamesFolder(), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    if (!SavedGameNameValid(name) || !fs::is_regular_file(it->symlink_status(typeError))) continue;
    const fs::file_time_type when = it->last_write_time(typeError);
    if (typeError) continue;
    out.push_back({name, static_cast<int64_t>(when.time_since_epoch().count())});
  }
  std::sort(out.begin(), out.end(), [](const SavedGameEntry& a, const SavedGameEntry& b) {
    return a.writeTime != b.writeTime ? a.writeTime > b.writeTime : a.name < b.name;
  });
  return out;
}

std::array<int32, SAVED_GAME_LINES> SavedGameLines(int32 selected, int32 count) {
  std::array<int32, SAVED_GAME_LINES> lines{};
  for (int32 j = 0; j < SAVED_GAME_LINES; ++j) {
    int32 entry = j;
    if (selected >= 0) entry = j < SAVED_GAME_LINES_ABOVE ? selected - SAVED_GAME_LINES_ABOVE + j : selected + j - 2;
    lines[static_cast<size_t>(j)] = entry >= 0 && entry < count ? entry : -1;
  }
  return lines;
}
