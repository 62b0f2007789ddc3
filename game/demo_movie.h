// The movie scripts in the interim program: `korvel --movie TAG` plays a tag of fmv.qrd before
// the demo (a key skips it, Escape too), and with --capture the same tag plays headless on the
// memory display, one picture every 1/30 s of a manual clock, each presented frame written as
// PNG: the intro's golden frames come from there.
// Main thread only.
#pragma once

#include <string>

// The tag to play before the demo; empty: none.
void DemoMovieConfigure(const std::string& tag);
// With video open: opens sound (silent when it cannot), loads the tag and starts it. False when
// there is nothing to play.
bool DemoMovieBegin();
// One tick of the playing script; false once it has ended (the script is then freed).
bool DemoMovieFrame();
bool DemoMoviePlaying();
// Ends the script at once (the program is closing).
void DemoMovieEnd();
// Headless: the engine on the memory display, the tag played for at most `frames` pictures (or
// to its end), each frame written to dir/frame_NNNN.png when dir is not empty. A configured mix
// file (game/demo_sound.h) gets the movie's sound. 0 when the tag played, 1 otherwise.
int KorvelMovieCapture(const std::string& tag, int frames, const std::string& dir);
