// briefing: the mission briefing, drawn by a thread of its own while a mission loads. The play
// state starts it (the screen, its sound set and the thread), hands it the objectives' script,
// moves its progress bar from the load checkpoints and ends it.
//
// Owns the one CBriefingScreen (its widgets and action script), the shared state BriefingSync
// and the thread. Limits: six locators (objectives 7 to 10 show none), texts of 255 characters.
// Threads: BriefingStart, BriefingSetupScript, BriefingSetProgress and BriefingEnd run on the
// main thread, the screen's Update and the skip on the briefing thread. The briefing lock
// (BriefingLock) guards the action script and the screen's widgets; it is taken before any
// service's own lock. The progress fraction travels through an atomic, so only the thread
// touches the bar once the thread runs. With the manual clock (tests, --step) the two threads go
// in lockstep: each main-thread sleep of the briefing lets the thread draw exactly one frame.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "gui/gui_input.h"
#include "gui/gui_prims.h"
#include "gui/gui_screen.h"
#include "gui/gui_text.h"
#include "qtypes.h"

struct qImgImage;
struct qSndSound;
struct qSndVoice;

enum : int32 {
  BRIEFING_LOCATORS = 6,
  BRIEFING_MESSAGE_LINES = 25,
  BRIEFING_TEXT_SIZE = 256,  // with the terminator
  BRIEFING_NO_CUE = 999,     // the counter when the cued voice is missing: every wait passes
  BRIEFING_TEXT_HEADING = 580,
  BRIEFING_TEXT_HALTED = 272,
};

// The objective picture: a bitmap with TV static drawn over it (0 clear, 1 full static).
class CBriefingPicture : public CGuiBitmap {
 public:
  void Draw() override;
  float staticAmount = 0.0f;
};

// A red ring that closes in from radius 30 to 3 while shown and stays at 3.
class CBriefingLocator : public CGuiCircle {
 public:
  CBriefingLocator();
  void EraseBackground() override;  // the background rectangle at its own corner
  void Update(float dt) override;
};

class CBriefingAction {
 public:
  virtual ~CBriefingAction() = default;
  // Non-zero when finished: the next action runs in the next frame.
  virtual int32 Run(float dt) = 0;
};

class CBriefingPlaySound : public CBriefingAction {
 public:
  CBriefingPlaySound(const char* name, float volume, int32 cued, int32 startCue);
  int32 Run(float dt) override;
  char name[80] = {};
  float volume;
  int32 cued;
  int32 startCue;
};

class CBriefingWaitCue : public CBriefingAction {
 public:
  explicit CBriefingWaitCue(float cue) : cue(cue) {}
  int32 Run(float dt) override;
  float cue;
};

class CBriefingShowText : public CBriefingAction {
 public:
  CBriefingShowText(const char* text, CGuiText* widget);  // hides the widget
  int32 Run(float dt) override;
  char text[BRIEFING_TEXT_SIZE] = {};
  CGuiText* widget;
};

class CBriefingShowPicture : public CBriefingAction {
 public:
  CBriefingShowPicture(qImgImage* image, CBriefingPicture* widget);  // hides the widget
  int32 Run(float dt) override;  // three frames: static 1.0, 0.5, 0.0
  qImgImage* image;               // borrowed
  CBriefingPicture* widget;
  float remaining = 1.0f;
};

class CBriefingShowWidget : public CBriefingAction {
 public:
  explicit CBriefingShowWidget(CGuiWidget* widget) : widget(widget) {}
  int32 Run(float dt) override;
  CGuiWidget* widget;
};

class CBriefingHideWidget : public CBriefingAction {
 public:
  explicit CBriefingHideWidget(CGuiWidget* widget) : widget(widget) {}
  int32 Run(float dt) override;
  CGuiWidget* widget;
};

class CBriefingStaticIn : public CBriefingAction {
 public:
  explicit CBriefingStaticIn(CBriefingPicture* widget) : widget(widget) {}
  int32 Run(float dt) override;  // two frames: 0.5, then 1.0
  CBriefingPicture* widget;
  float amount = 0.0f;
};

class CBriefingScreen : public CGuiScreen {
 public:
  // Binds the widgets from section CAMPAIGN<mission> of briefing.qrd (when found) and draws the
  // first frame at once.
  explicit CBriefingScreen(int32 mission);
  ~CBriefingScreen() override;

  void Update(float dt) override;  // one action, the redraws, the input list; briefing lock held
  // The script from objective `first` on; 0 (no script) in a network game. Takes the lock.
  int32 BuildScript(int32 first);
  // A key skipped the briefing: texts hidden, full static, the halted notice. Lock held.
  void Skip();

  std::vector<std::unique_ptr<CBriefingAction>> actions;
  size_t currentAction = 0;  // actions.size(): none left
  int32 scriptActive = 0;
  CGuiFillBar progressBar;
  CGuiText missionName, objectiveSummary, objectiveDesc;
  CBriefingPicture objectivePicture;
  CGuiText haltedText;
  CGuiTextLines messageLines{BRIEFING_MESSAGE_LINES};
  CBriefingLocator locators[BRIEFING_LOCATORS];
};

// The state the main thread and the briefing thread share.
struct BriefingSyncState {
  std::atomic<int32> running{0};
  std::atomic<int32> threadDone{0};
  std::atomic<int32> scriptSet{0};
  std::atomic<int32> scriptRunning{0};
  std::atomic<int32> cueCounter{-1};
  std::atomic<qSndVoice*> voice{nullptr};
  CBriefingScreen* screen = nullptr;  // written by the main thread while the thread waits
  char soundSet[32] = {};
};
extern BriefingSyncState BriefingSync;

// Guards the action script and the screen's widgets (see the module comment).
std::mutex& BriefingLock();

// Shows the briefing screen of the mission, loads its sound set and starts its thread; a
// mission of 0 or less (a script scene) has none. 1.
int32 BriefingStart(int32 mission);
// Builds the action script from objective `first` on; nothing without a screen.
void BriefingSetupScript(int32 first);
// The progress bar's fraction (every load checkpoint), then a sleep of 100 ms; nothing without
// a briefing.
void BriefingSetProgress(float fraction);
// Ends the briefing; with wait set, once its script has run or a key was pressed.
void BriefingEnd(int32 wait);
// Polls for a key press every 100 ms for at most ms milliseconds: 1 on a press, else 0.
// On the main thread it pumps events first; elsewhere it only reads the key queue.
int32 BriefingWaitKey(int32 ms);
// 1 on the briefing thread (its presents are the briefing's frames), else 0.
int32 BriefingOnThread();
// The briefing voice's cue callback.
void BriefingCueCallback(int32 cue, qSndSound* sound);
// The objectives' pictures the script shows are the objectives module's: it calls this before
// it frees them, which a mission that fails to load does while its briefing still runs. The
// picture stays empty from then on. Main thread.
void BriefingForgetPictures();

// ---- Seams (tests and the modules not built yet) --------------------------------------------

// The sound operations the briefing uses; the defaults are qSound's.
struct BriefingSoundOps {
  int32 (*loadSet)(const char* set);
  int32 (*unloadSet)(const char* set);
  qSndSound* (*find)(const char* name);
  void (*setCueCallback)(qSndSound* sound, void (*callback)(int32, qSndSound*));
  qSndVoice* (*playFromCue)(qSndSound* sound, int32 cue, float level, int32 lastCue);
  qSndVoice* (*play)(qSndSound* sound, float level);
  int32 (*stopVoice)(qSndVoice* voice);
  void (*update)(int32 noCommit);
};
// Null restores the defaults.
void BriefingSetSoundOps(const BriefingSoundOps* ops);

// What the briefing reads of the mission's objectives: their count and one objective (title,
// text, picture, each possibly null). The default reads the mission object.
struct BriefingObjectiveReader {
  int32 (*count)();
  int32 (*get)(int32 index, const char** title, const char** text, qImgImage** picture);
};
void BriefingSetObjectiveReader(const BriefingObjectiveReader* reader);  // null: the default

// Starts the thread on body; throws std::system_error when it cannot. Null: std::thread.
using BriefingThreadStarter = std::thread (*)(void (*body)());
void BriefingSetThreadStarter(BriefingThreadStarter starter);

// The main thread's event pump at checkpoints and in BriefingEnd's polls, which brings key
// presses into the key queue (default: the event back end's poll; queued messages wait for the
// main loop). Null: the default.
void BriefingSetPump(void (*pump)());
