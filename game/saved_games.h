// saved_games: the folder of saved games and the rules on their names.
//
// Saved games are files in SavedGames under the user's data folder, named by the player: 1 to 20
// characters of letters, digits, '_' and the blank. Only such names are listed, joined to the
// folder or touched, so no name read from the folder or typed by the player can become a path
// outside it (no separators, no "..", no dot at all). The listing is newest first.
// Owns nothing; reads the folder at each call. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "qtypes.h"

enum : int32 {
  SAVED_GAME_NAME_MAX = 20,  // characters of a name
  SAVED_GAME_LINES = 9,      // lines of the saved-games screens
  SAVED_GAME_LINES_ABOVE = 3,
};

// The characters a saved-game name may hold.
extern const char kSavedGameNameChars[];
bool SavedGameNameChar(int32 ch);
// 1..20 characters, each of kSavedGameNameChars.
bool SavedGameNameValid(const std::string& name);

// <user data>/SavedGames (not created here).
std::string SavedGamesFolder();
// The folder, created when missing; empty when it cannot be.
std::string SavedGamesEnsureFolder();
// The file of a valid name in the folder; empty for a name that is not valid.
std::string SavedGamePath(const std::string& name);
// Whether a saved game of that (valid) name exists as a regular file.
bool SavedGameExists(const std::string& name);
// Removes it; false when the name is not valid or nothing was removed.
bool SavedGameRemove(const std::string& name);

struct SavedGameEntry {
  std::string name;
  int64_t writeTime;  // nanoseconds of the file clock
};
// The regular files of the folder with valid names, newest first (equal times by name). Other
// entries (folders, links, names with dots or separators) are left out.
std::vector<SavedGameEntry> ListSavedGames();

// The entry each of the nine lines shows (-1: the line is hidden). With nothing selected (-1)
// the lines show entries 0 to 8; with entry s selected, s - 3 .. s - 1 and then s + 1 .. s + 6.
std::array<int32, SAVED_GAME_LINES> SavedGameLines(int32 selected, int32 count);
