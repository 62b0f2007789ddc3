// Terrain features and the text overlay of the demo scene: craters cut where the camera looks,
// saved with the game, loaded back (the features replayed) and undone, and a few lines of text
// drawn with the bitmap fonts over every frame.
//
// Keys (queued by DemoFeaturesKey, run by DemoFeaturesUpdate): C cuts a crater on the ground
// under the view centre, U undoes every feature, F11 saves the game, F12 loads it (F5 and F9
// are the game's own commands in play). The saved
// game is the file "demo" in the user's SavedGames folder.
//
// Start after the scene is built (with the working folder the bin folder, where the data's
// relative paths start); stop before the scene is freed. Owns, while started: the terrain-feature
// client for the scene's world, the save registry, the fonts and the status line. The demo's
// terrain tiles are moved into world coordinates and marked modifiable at start, as the feature
// client cuts terrain models in world coordinates. Main thread only.
#pragma once

#include <cstdint>
#include <string>

struct DemoScene;

// Opens the data archive when it is not open yet, starts the save registry and the terrain
// features for the scene's world and loads the fonts. False (with a message on stderr) when the
// scene has no world or the features cannot be started; the fonts are optional.
bool DemoFeaturesStart(DemoScene* scene);
// Frees the fonts, the features' history and the save registry.
void DemoFeaturesStop();
bool DemoFeaturesStarted();

// True when the key is one of the demo's; its action runs at the next DemoFeaturesUpdate.
bool DemoFeaturesKey(uint32_t key);
// Runs the queued action, if any.
void DemoFeaturesUpdate();
// Draws the title, the key help and the status line into the back buffer (locks it itself).
// After the scene is drawn, before the frame is presented.
void DemoFeaturesDrawOverlay();
// The same into the locked target (the play state's overlay).
// bottom: the lowest row the key and status lines may reach (0: the back buffer's height).
void DemoFeaturesDrawText(int bottom = 0);

// The actions. Each sets the status line and returns true on success.
bool DemoFeaturesCutAtView();              // the ground hit by the camera's view line
bool DemoFeaturesCutAt(float x, float z);  // the ground at x, z
// The saved game of that name in the user's SavedGames folder.
bool DemoFeaturesSave(const char* name = "demo");
bool DemoFeaturesLoad(const char* name = "demo");
bool DemoFeaturesUndo();

const char* DemoFeaturesStatus();
// The saved game's file (F11 and F12 use "demo").
std::string DemoFeaturesSavePath(const char* name = "demo");
// The height of the ground (terrain or feature) at x, z; false when there is none.
bool DemoFeaturesGroundHeight(float x, float z, float* height);
// A fingerprint of the geometry of every modifiable terrain node: equal values, equal terrain.
uint64_t DemoFeaturesTerrainFingerprint();

// Headless check of the whole round: builds the demo scene on the memory display, cuts a crater
// at a fixed point, saves (as "crater-test", removed afterwards; the player's "demo" is not
// touched), undoes, loads and undoes again, comparing the terrain after each step, and draws one
// frame with the overlay. Prints one line per step; 0 when every step held.
// Call with the bin folder as the working folder.
int KorvelCraterTest();
