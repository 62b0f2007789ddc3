// korvel_aids: the program's testing aids, for people and CI alike.
//
// A frame is one picture shown: a present of the video layer (on whichever thread presents), or,
// before the engine runs, a repaint of the splash by the 60-a-second paint timer. Frames are
// counted from 1 for the whole run.
//   --frames N        the program ends after frame N
//   --capture DIR     the video layer draws on the memory display, and every present is written
//                     as DIR/frame_NNNN.png (NNNN the frame's number), with one line per picture
//                     "frame_NNNN.png STATE" in DIR/frames.txt, STATE the top game state then
//                     ("briefing" for a frame the briefing thread drew while a mission loads)
//   --driver 0|1      the software renderer or the 3D device; --mode 640|1024 the resolution
//   --step MS         the manual clock: every frame moves it MS milliseconds on, sleeps move it
//                     without waiting, and sound mixes on the null device on that clock; the
//                     same command line then gives the same pictures
//   --input FILE      plays a scripted person's input (game/input_script.h)
//   --sound-out FILE  the run's sound, mixed on the null device, written to FILE as WAV at exit
//   --movie TAG       the intro plays that tag of fmv.qrd instead of INTRO
//   --script FILE     plays that scene script as a mission (StartMission(0, FILE, 1, 1))
//   --mission N       plays mission N (StartMission(N, none, 1, the packed-data setting))
// Names of the states, as "wait state" and frames.txt give them: intro, attract, launcher,
// movie, play, quit, mpwait; other states say "other" unless their module names them.
// Owns the options, the frame counter, the input script's runner and the capture. The frame
// hook may run on any thread; everything else on the main thread.
#pragma once

#include <string>

#include "qtypes.h"

class CQGameState;
class CQKorvelApp;

struct KorvelAidOptions {
  int32 frames = 0;  // 0: no limit
  std::string captureDir;
  int32 driver = -1;  // -1: the settings'
  int32 mode = 0;     // 0: the settings', else a video mode
  std::string script;
  int32 mission = 0;  // 0: none
  std::string inputFile;
  int32 stepMs = 0;  // 0: the real clock
  std::string soundOut;
  std::string movieTag;
  int32 soundApi = -1;  // -1: the settings'
};

// Before the application starts: the clock, the sound and video back ends, the input script
// (read and checked). False with the reason ("file:line: reason" for a bad script line).
bool KorvelAidsConfigure(const KorvelAidOptions& options, std::string* error);
const KorvelAidOptions& KorvelAidsOptions();
// The start-up is done: the run's overrides of the settings (driver, mode, sound interface), the
// input script's first events, and the script's mission started.
void KorvelAidsStarted(CQKorvelApp* app);
// A frame was shown (the presents come through the video layer's observer).
void KorvelAidsFrameShown();
int32 KorvelAidsFrameCount();
// Before the settings are saved: the settings the run overrode get their stored values back.
void KorvelAidsBeforeSave();
// At exit: the sound mix is written. False when it could not be.
bool KorvelAidsFinish();
// The tag the intro plays.
const char* KorvelAidsIntroTag();

void KorvelNameState(const CQGameState* state, const char* name);
const char* KorvelStateName(const CQGameState* state);
