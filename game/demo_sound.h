// The demo scene's sound: the sound module opened on the data's sounds.qrd after the engine
// start, the COMMON set loaded, a looping hum at a node beside the camera's path (the camera
// is the listener, so the hum moves round it as it circles), the music and ambience of
// demo_music.h, and the per-frame update.
// A headless run mixes on the null device as the manual clock advances one frame at a time and
// writes the mix to a WAV file at the end.
// Start after the scene is built, stop before it is freed. Main thread only.
#pragma once

#include <string>

struct DemoScene;

// The API mode to open (0 our mixer, 1 the 3D API) and, when not empty, the file a headless
// run writes its mix to. Before DemoSoundStart.
void DemoSoundConfigure(int api, const std::string& mixFile);
bool DemoSoundMixes();  // a mix file was given
// Opens sound and starts the hum; false (with a message on stderr) when sound cannot be opened,
// which leaves the demo silent.
bool DemoSoundStart(DemoScene* scene);
// The hum's node beside the camera's path and the camera as the listener, in a scene whose
// sound is open already (the play state's); DemoSoundForget when the scene goes.
void DemoSoundPlace(DemoScene* scene);
void DemoSoundForget();
// After the frame is drawn (the camera's pass moves the hum and the listener): the sound update;
// in a headless run the clock first moves on to the frame's end.
void DemoSoundFrame(int frame);
// Closes sound; a headless run writes its mix. False when the mix file cannot be written.
bool DemoSoundStop();
// The hum's node, for the tests.
struct vwNode;
vwNode* DemoSoundHum();
