// KorvelApp: the game application CQKorvelApp, and its top-level game states.
//
// CQKorvelApp starts the process in its fixed order (one copy per user session, the message
// catalogue, the media and graphics checks, the save registry and the list pool, the data reader,
// the settings and their command map), starts and stops the engine and game modules when play
// begins and at the quit state, and owns the top-level states the engine's state stack runs:
// intro, menu launcher, mission movie, play, quit, the multiplayer between-games state, and an
// attract state that nothing enters. The play state's mission start, frame step and exit are the
// heart of the game (KorvelAppPlay.cpp); the steps of each are written out in their order there.
//
// Owns: the states, the single-instance lock, the program-wide overlay list, and between
// start-up and exit the save registry, the list-node pool, the data reader, the message
// catalogue, the settings store and the command map. There is one application object.
// Threads: main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/gameapp.h"
#include "app/gamestate.h"
#include "game/mp_screens.h"
#include "platform/process/instance.h"
#include "qFMV/qfmv.h"
#include "qtypes.h"

class CQKorvelApp;

// The intro movie, then the menu launcher; with skipIntro straight on to the mission movie.
class CQIntroState : public CQGameState {
 public:
  BOOL Enter() override;
  BOOL Update() override;
  void Exit() override;
  int32 OnMciNotify(WPARAM flags, LPARAM deviceId) override;
  CFmvScript movie;
};

// The attract movie, built with the application; no transition enters it.
class CQAttractState : public CQGameState {
 public:
  BOOL Enter() override;
  BOOL Update() override;
  void Exit() override;
  CFmvScript movie;
};

// Pushes the title menu; runs again whenever the menus are popped back to it.
class CQMenuLauncherState : public CQGameState {
 public:
  BOOL Enter() override;
  BOOL Update() override;
  int32 entered = 0;
};

// The movie of a mission, then play; sets the mission's data paths.
class CQMissionMovieState : public CQGameState {
 public:
  BOOL Enter() override;
  BOOL Update() override;
  void Exit() override;
  void SetMission(int32 m) { mission = m; }
  int32 mission = 0;  // 0: the mission object's number
  CFmvScript movie;
  int32 skip = 0;     // play no movie
};

// A mission played: its load, the start hold, one frame of play per update, its exit.
class CQPlayState : public CQGameState {
 public:
  ~CQPlayState() override;
  BOOL Enter() override;
  BOOL Update() override;
  void Exit() override;
  // A menu over play, or the window's activation lost: the joystick's forces stop until play
  // sends them again.
  void Pause(int32 value) override;
  void Resume(int32 value) override;
  void Activate(int32 active) override;
  // One frame of play; TRUE when play is left for a menu (escape, or the campaign end).
  BOOL FrameStep(BOOL present);
  // Adds seconds of the start hold (the picture black, then fading in, the sound muted).
  void StartHold(float seconds);
  // Ends a hold still running: its mute and immunity are the hold's, never the player's choice.
  static void EndStartHold();

  const struct CfgRect* window = nullptr;
  const struct CfgRect* display = nullptr;
  const struct CfgRect* render = nullptr;
  char* loadFile = nullptr;  // the saved game to read when play starts (heap)

 private:
  void TakeBlocks();
  void PlayMissionTrack();
  bool campaignEnded_ = false;
};

// Stops the modules, and ends the program at its first update.
class CQQuitState : public CQGameState {
 public:
  BOOL Enter() override;
  BOOL Update() override;
};

class CQKorvelApp final : public CQGameApp {
 public:
  CQKorvelApp();
  ~CQKorvelApp() override;

  BOOL InitInstance() override;
  // The shut-down; ends the process itself (status 0, or 3 when the settings were not saved).
  int ExitInstance() override;
  // Drops the system keys (Alt with a key, F10) on the hardware render path.
  BOOL PreTranslateMessage(const plat::Message& message) override;
  BOOL InitEngine(HWND mainWindow) override;
  void ShutdownEngine() override;
  std::unique_ptr<CQGameFrame> CreateMainFrame() override;

  // The status ExitInstance ends with when nothing failed later: 3 once a failure path set it.
  void SetFailed() { exitStatus_ = 3; }
  int32 EngineStarted() const { return engineStarted_; }

  int32 skipIntro = 0;
  float startHoldTime = 0.0f;

  CQAttractState attract;
  CQIntroState intro;
  CQMenuLauncherState launcher;
  CQQuitState quit;
  CQMissionMovieState missionMovie;
  CQPlayState play;
  CQMultiplayerWaitState mpWait;

 private:
  friend int32 StartGame(CQKorvelApp* app);
  int32 exitStatus_ = 0;
  int32 engineStarted_ = 0;
  int32 classRegistered_ = 0;
  plat::SingleInstance instance_;
};

// The application (null before it is made and after it is gone).
CQKorvelApp* KorvelApp();

// Set when the last mission of a campaign is won; the play state then runs the campaign end.
extern int32 campaignComplete;

// Starts the engine (once per process) with the common archive opened when packed data is on,
// and registers the mission's save handlers. 1.
int32 StartGame(CQKorvelApp* app);
// StartGame, then skipIntro := skip and the mission (a script, or the mission and its variant).
int32 StartMission(CQKorvelApp* app, int32 mission, const char* script, int32 skip, int32 variant);
// The graphics layer's version code (0x600 for one that runs the game, 0 none) and platform.
void GetDirectXVersion(int32* version, int32* platform);
// The probe behind GetDirectXVersion: the default starts the window system's video.
using KorvelVideoProbe = int32 (*)();
void KorvelSetVideoProbe(KorvelVideoProbe probe);
// The message catalogue the start-up reads (empty: the installation's data/common/messages.txt).
void KorvelSetCatalogue(const std::string& path);
// The music track of a mission on a disc of that many tracks; 0 (none) for two tracks or fewer.
int32 KorvelMissionTrack(int32 mission, int32 tracks);
// Enables the joystick with the game's axis ranges (on and a joystick there), else disables it;
// 1 when enabled.
BOOL SetupJoystick(int32 on);
// Opens video by the settings and clears both buffers. FALSE (reported) on failure.
BOOL OpenGameVideo(HWND window);
// After every successful mode set: the renderer targets the back buffer with the Display block,
// VStride, the span buffer for the Window's height (software path), the routines and the effect
// buffers. 0, or the span buffer's refusal.
int32 GameAfterModeSet();
// Brings the main window to the front (the single-instance request; any thread). A request
// made before the window exists is kept until KorvelSetRaiseWindow names the window.
void KorvelRaiseMainWindow();
// The window a raise request brings to the front (the frame's, once created; null when gone).
void KorvelSetRaiseWindow(HWND window);
// The message of a failure that ends the program: standard error (the log) and the terminal.
void KorvelReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
