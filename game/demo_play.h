// demo_play: the engine demo in the play state. When the mission plays a scene script (`korvel
// --script ../data/scenes/demo.vs`, or the open-file command), the demo's pieces join the loaded
// scene after the mission's contents: the effects and animations, the terrain features, the
// hum and the ambience at their nodes, the free camera, and a status overlay; for the demo scene
// itself also the camera's flight round the world and the turning block.
// Keys, read from the input layer each frame: Tab free camera, X a blast where the camera
// looks, F the storm, C a crater under the view centre, U undoes the craters, F11 saves the
// game ("demo" in the saved-games folder), F12 loads it.
// A node of the scene runs the demo's frame (as the game's modules run theirs), and a widget of
// the overlay list draws the status lines. Owns, while started, those two and the demo's
// modules' state. Main thread only.
#pragma once

// After the mission's contents; nothing unless the mission plays a scene script.
void DemoPlayStart();
// Before the mission unloads (and at quitting): idempotent.
void DemoPlayStop();
bool DemoPlayRunning();
