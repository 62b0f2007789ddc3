// saveload_state: the save and load screens, one game state CQSaveLoadState over the saved
// games of the user's SavedGames folder (game/saved_games.h): nine lines around the chosen game,
// newest first, a name field that takes only a saved game's characters, and delete, save or
// load. Saving over a game asks first; a write that fails keeps the game that was there (the
// save registry writes beside it and renames only on success) and offers to try again.
// Owns: its panel from Enter to Exit, the list, the voices it paused over play.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "game/saved_games.h"
#include "qtypes.h"

// Opens the save screen when a game may be saved; inGame 1 over running play (the save key).
void OpenSaveGameScreen(int32 inGame);
// Opens the load screen when a game may be loaded: origin 0 the title menu, 1 the in-game menu,
// 2 the quick-load key (over running play).
void OpenLoadGameScreen(int32 origin);

// What the screen shows, for tests: the list, the chosen entry, the nine lines' entries, the
// name field's text, and what the buttons do.
const std::vector<SavedGameEntry>& SaveLoadList();
int32 SaveLoadSelected();
std::array<int32, SAVED_GAME_LINES> SaveLoadLines();
std::string SaveLoadName();
void SaveLoadSetName(const char* name);
void SaveLoadTypeChar(int32 ch);
void SaveLoadSelect(int32 entry);
void SaveLoadSave();
void SaveLoadLoad();
void SaveLoadDelete(int32 confirm);
// Writes a saved game (the save registry's qSaveWrite by default; tests make it fail).
using SaveLoadWriter = int (*)(const char* path);
void SaveLoadSetWriter(SaveLoadWriter writer);
// Asks the player (caption and text are message numbers): 1 for OK. The toolkit's modal box by
// default; tests answer themselves.
using SaveLoadAsker = int32 (*)(int32 caption, int32 text);
void SaveLoadSetAsker(SaveLoadAsker asker);
