// The demo scene's effects and animations: the effects table (effects.qrd, templates in the
// scene) and the animation file the scene script names (AnimSetQBDFile), loaded after the scene
// is built, as a mission loads them after its scene scripts. X spawns a blast where the camera
// looks, F starts the storm animation. The demo's frames are 1/60 s of game time each; the
// camera is the reference position of the animations' distance gates. The screen events draw on
// the menu toolkit's overlay list, their message lines on the demo's overlay.
//
// Start after the sounds are loaded (sound events bind their sounds when the file is read) and
// the scene is built, and before the terrain features (a crater starts one of the animations);
// stop before the scene is freed. Owns, while started, the loaded effects and animations and
// the overlay list (when it made it). Main thread only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct DemoScene;

// Opens the data archive when it is not open yet, loads the effects and the animations. False
// (with a message on stderr) when the scene has no world or the effects cannot be read; a scene
// without an animation file loads no animations.
bool DemoAnimsStart(DemoScene* scene);
void DemoAnimsStop();
// True when the key is one of the demo's (X a blast, F the storm); it acts at the next
// DemoAnimsFrame.
bool DemoAnimsKey(uint32_t key);
// Starts the storm now; false when it cannot start (it runs already, or nothing is loaded).
bool DemoAnimsStorm();
// After the frame is drawn: the overlay list's effects of this frame and the message line.
void DemoAnimsDrawOverlay();
// The message line alone, into the locked target (the play state draws the overlay list itself).
void DemoAnimsDrawMessage();
// What the demo's CALLBACK events reported since the start.
struct DemoAnimsCounts {
  int32_t doorOpened = 0, doorShut = 0;  // the door's slide
  int32_t debrisDown = 0;                // a crater's debris has landed
};
const DemoAnimsCounts& DemoAnimsGetCounts();
// Before the scene update of a frame: the game's frame time, the reference position and a
// queued blast.
void DemoAnimsFrame();
// The reference position and a queued blast, on whatever clock the frames run.
void DemoAnimsUpdate();
// Queues a blast where the camera looks, for the next update.
void DemoAnimsRequestBlast();
// A blast where the view line from the camera meets the scene (45 units ahead when it meets
// nothing). False when effects are not loaded.
bool DemoAnimsBlastAtView();
// One line per animation: its name, state and root (extra instances indented below it).
void DemoAnimsReport(std::FILE* out);

// Headless run: builds the demo scene on the memory display, loads its effects and animations,
// prints the report, runs a second and a half of frames, prints it again, then sets off a blast
// at the view centre and checks that it grows, shrinks and goes back to its pool. Prints one
// line per step; 0 when every step held. Call with the bin folder as the working folder.
int KorvelAnimTest();

// What a saved game must bring back of the animations, as text: each animation and instance
// (state; while it runs its clocks and sequence positions), the active flag, local transform and
// model fade of every node its restore list names, and its owned lights (in the world or not; a
// light in it with its position, ranges and colour) and sound nodes.
std::string DemoAnimsFingerprint();

// Headless run of a saved game: reads the demo scene from its world database on the memory
// display, runs its animations a second and a half (the door half-way along its slide, the lamp
// shining), saves the game as F11 does (under a name of its own), runs on, loads it as F12 does and
// checks that the door, the lamp and every other animation, its nodes and lights are as they were
// at the save. Prints one line per step; 0 when every step held. Call with the bin folder as the
// working folder.
int KorvelAnimSaveTest();
