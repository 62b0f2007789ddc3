// The demo's music and ambience: CD track 2 looping in mode 5 behind the scene (through the
// virtual CD in data/cdaudio), and the "ambience" sound group playing at a sound node of the
// world. Without a disc the demo goes on without music.
// Called by the demo's sound once it is open (start), every frame after the sound update, and
// before it closes. Main thread only.
#pragma once

struct DemoScene;
struct vwNode;

// Starts the music and puts the ambience's node into the scene's world; whether the CD plays.
bool DemoMusicStart(DemoScene* scene);
// The ambience's node alone (the play state plays the CD itself); DemoMusicForget when the
// scene goes.
void DemoMusicPlaceAmbience(DemoScene* scene);
void DemoMusicForget();
// Advances the frame clock the groups run by; a run without a window (headless) hands the CD's
// notifications to the sound module itself, as the frame window does otherwise.
void DemoMusicFrame();
void DemoMusicStop();
vwNode* DemoMusicAmbience();  // the ambience's node, for the tests
