// briefing: the briefing screen, its actions and the briefing thread (see briefing.h).
#include "game/briefing.h"

#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "game/cfg.h"
#include "game/mission.h"
#include "platform/clock/clock.h"
#include "platform/events/events.h"
#include "qInput/qinput.h"
#include "qRender/qrender.h"
#include "qRender/qrndr_scene.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

// Plays a scripted briefing on a second thread while the main thread goes on loading.
// BriefingStart builds the screen and starts ThreadBody, whose loop polls for a key and draws a
// frame; each frame runs one step of the current action through CBriefingScreen::Update.
// BuildScript queues those actions, and the voice's cue callback moves the counter that the
// waiting ones compare against. While the thread runs, g_briefingLock covers widgets and actions,
// and atomics carry flags and progress. BriefingEnd stops the loop, joins the thread and only then
// deletes the screen.
BriefingSyncState BriefingSync;

namespace {

constexpr int32 kPollMs = 100;
constexpr int32 kLocatorRadius = 30, kLocatorMinRadius = 3;

std::mutex g_briefingLock;

void DefaultSetCueCallback(qSndSound* sound, void (*callback)(int32, qSndSound*)) {
  qSndSetCueCallback(sound, callback);
}
const BriefingSoundOps kQSound = {qSndLoadSet, qSndUnloadSet, qSndFind,     DefaultSetCueCallback,
                                  qSndPlayFromCue, qSndPlay,  qSndStopVoice, qSndUpdate};
// Both threads read this table without a lock, so replace it only while no briefing runs.
BriefingSoundOps g_sound = kQSound;

int32 MissionObjectiveCount() { return CMission::State().objectives.count; }
const BriefingObjectiveReader kMissionReader = {MissionObjectiveCount, CMission::GetObjective};
BriefingObjectiveReader g_objectives = kMissionReader;

std::thread StdThread(void (*body)()) { return std::thread(body); }
BriefingThreadStarter g_starter = StdThread;

// The event back end's poll: SDL's key events reach the key queue; the messages stay queued
// for the main loop.
void DefaultPump() { plat::EvPeek(nullptr); }
void (*g_pump)() = DefaultPump;

// The thread, its lockstep hand-over and the progress fraction (NaN: none since the last frame
// was drawn; SetFraction ignores NaN).
std::thread g_thread;
std::atomic<float> g_progress{NAN};
// One copy per thread, set only in ThreadBody. BriefingWaitKey uses it to choose whether to pump
// events and how to sleep.
thread_local bool t_onBriefingThread = false;
// The thread may draw while granted is ahead of drawn. The same mutex is held when running and
// threadDone change, so a waiter on the condition cannot miss the notification between its test
// and its sleep.
struct Lockstep {
  std::mutex lock;
  std::condition_variable changed;
  bool on = false;
  int64_t granted = 0, drawn = 0;
};
Lockstep g_step;
bool g_started = false;  // between BriefingStart and BriefingEnd (main thread)

// A main-thread sleep of the briefing: in lockstep one frame of the thread instead.
void MainSleep(uint32_t ms) {
  if (!g_step.on || !g_thread.joinable() || BriefingSync.threadDone.load()) {
    plat::Sleep(ms);
    return;
  }
  std::unique_lock<std::mutex> hold(g_step.lock);
  // Each sleep asks for one more frame and waits for exactly that one: with granted at 4 the
  // target is 5, reached when the thread has counted its fifth frame.
  const int64_t target = ++g_step.granted;
  g_step.changed.notify_all();
  // threadDone is the second way out, because a thread that has left its loop will never draw the
  // granted frame.
  g_step.changed.wait(hold, [target] { return g_step.drawn >= target || BriefingSync.threadDone.load(); });
}

void StopVoice() {
  // The pointer is loaded once, so the test and the call work on the same voice even if the other
  // thread changes it.
  if (qSndVoice* voice = BriefingSync.voice.load()) g_sound.stopVoice(voice);
}

// Advances the clock, updates sound and draws the screen under the video lock.
void DrawFrame(CBriefingScreen* screen) {
  qUtlTimerTick();
  if (screen != nullptr) {
    g_sound.update(1);
    // Taken before the video lock, in the order the module prescribes. Both are released before
    // the present, so the main thread can get at the script meanwhile.
    std::lock_guard<std::mutex> hold(g_briefingLock);
    qVidLock();
    // Takes the value and leaves NaN behind in one step. Of several fractions set between two
    // frames only the latest is shown.
    const float progress = g_progress.exchange(NAN);
    screen->progressBar.SetFraction(progress);
    screen->Update(qFrameClock.frameTime);
    qVidUnlock();
  }
  qVidPresent(nullptr, nullptr, 1, 1);
}

void ThreadBody() {
  t_onBriefingThread = true;
  // Set before running, because BriefingStart returns once it sees running, and BriefingEnd may
  // then test scriptRunning.
  BriefingSync.scriptRunning = 1;
  {
    std::lock_guard<std::mutex> hold(g_step.lock);
    BriefingSync.running = 1;
    g_step.changed.notify_all();
  }
  qGuiSetRedrawBothBuffers(0);
  const int32 wasAsync = qVidSetAsyncPresent(0);
  while (BriefingSync.running.load()) {
    if (g_step.on) {
      std::unique_lock<std::mutex> hold(g_step.lock);
      // Testing running as well lets BriefingEnd wake the thread without granting a frame; the
      // break below then leaves without drawing.
      g_step.changed.wait(hold, [] { return g_step.granted > g_step.drawn || !BriefingSync.running.load(); });
      if (!BriefingSync.running.load()) break;
    }
    CBriefingScreen* const screen = BriefingSync.screen;
    // The wait also paces the loop: with no key it sleeps 100 ms before each frame while the
    // script runs. In a network game the first test fails, so no key is polled here.
    if (!CfgGetNetwork() && BriefingSync.scriptRunning.load() && BriefingWaitKey(kPollMs)) {
      StopVoice();
      if (screen != nullptr) {
        std::lock_guard<std::mutex> hold(g_briefingLock);
        screen->Skip();
      }
    }
    DrawFrame(screen);
    if (g_step.on) {
      std::lock_guard<std::mutex> hold(g_step.lock);
      // Counted after the present, so the main thread resumes only when the whole frame is out.
      ++g_step.drawn;
      g_step.changed.notify_all();
    }
  }
  g_sound.unloadSet(BriefingSync.soundSet);
  BriefingSync.voice = nullptr;
  qVidSetAsyncPresent(wasAsync);
  qGuiSetRedrawBothBuffers(wasAsync);
  std::lock_guard<std::mutex> hold(g_step.lock);
  // Comes last, after the sound set is unloaded and the present mode restored, since BriefingEnd
  // takes it as the sign that the thread has finished its work.
  BriefingSync.threadDone = 1;
  g_step.changed.notify_all();
}

void CopyText(char* dst, size_t size, const char* src) {
  std::snprintf(dst, size, "%s", src != nullptr ? src : "");
}

}  // namespace

std::mutex& BriefingLock() { return g_briefingLock; }

// ---- Widgets ---------------------------------------------------------------------------------

void CBriefingPicture::Draw() {
  CGuiBitmap::Draw();
  if (staticAmount > 0.0f) {
    const RECT rect = {GetX(), GetY(), GetX() + ImageWidth(), GetY() + ImageHeight()};
    qRndrDrawStatic(&rect, staticAmount);
  }
}

CBriefingLocator::CBriefingLocator() : CGuiCircle(100, 110, kLocatorRadius, qVidPackRGB(255, 0, 0)) { Show(false); }

void CBriefingLocator::EraseBackground() {
  if (background != nullptr) qRndrBlitImage(background, backgroundRect.left, backgroundRect.top, 0, &backgroundRect);
}

void CBriefingLocator::Update(float dt) {
  if (!IsShown()) return;
  // Computed before the radius shrinks, so it covers the ring of the previous frame. The 1 makes
  // the exclusive edges include the rim: centre 100 and radius 30 give 70 to 131.
  backgroundRect = RECT{x - radius, y - radius, x + radius + 1, y + radius + 1};
  if (radius > kLocatorMinRadius) {
    // At least a pixel a frame; a delta that is not a number counts as a short frame.
    float step = 20.0f * dt;
    // The negated test also catches NaN, which fails every comparison. At dt 0.1 the step is 2, so
    // the ring goes from 30 to 4 in 13 frames, and the 14th is clamped from 2 to 3.
    if (!(step >= 1.0f)) step = 1.0f;
    // Bounded before the conversion to an integer, which is undefined for a float out of range.
    if (step > static_cast<float>(kLocatorRadius)) step = static_cast<float>(kLocatorRadius);
    radius -= static_cast<int32>(step);
    radiusSquared = radius * radius;
    if (radius < kLocatorMinRadius) {
      radius = kLocatorMinRadius;
      radiusSquared = kLocatorMinRadius * kLocatorMinRadius;
    }
  }
  CGuiCircle::Update(dt);
  Invalidate();
}

// ---- Actions ---------------------------------------------------------------------------------

CBriefingPlaySound::CBriefingPlaySound(const char* soundName, float level, int32 isCued, int32 cue)
    : volume(level), cued(isCued), startCue(cue) {
  CopyText(name, sizeof name, soundName);
}

int32 CBriefingPlaySound::Run(float) {
  StopVoice();
  qSndSound* const sound = g_sound.find(name);
  if (sound == nullptr) {
    // Without a voice no cue would ever arrive and the first wait would hold the script for good;
    // 999 lies above all cues the script waits for.
    if (cued) BriefingSync.cueCounter = BRIEFING_NO_CUE;
    return 1;
  }
  if (cued) {
    // Installed before playback starts, so the first cue is not lost.
    g_sound.setCueCallback(sound, BriefingCueCallback);
    BriefingSync.voice = g_sound.playFromCue(sound, startCue, volume, BRIEFING_NO_CUE);
  } else {
    BriefingSync.voice = g_sound.play(sound, volume);
  }
  return 1;
}

// At or past the cue, not equal to it, because several cues can pass between two frames.
int32 CBriefingWaitCue::Run(float) { return static_cast<float>(BriefingSync.cueCounter.load()) >= cue ? 1 : 0; }

CBriefingShowText::CBriefingShowText(const char* value, CGuiText* target) : widget(target) {
  CopyText(text, sizeof text, value);  // at most 255 characters and the terminator
  widget->Show(false);
}

int32 CBriefingShowText::Run(float) {
  widget->SetText(text);
  widget->UpdateBounds();
  widget->Show(true);
  widget->Invalidate();
  return 1;
}

CBriefingShowPicture::CBriefingShowPicture(qImgImage* picture, CBriefingPicture* target)
    : image(picture), widget(target) {
  widget->Show(false);
}

int32 CBriefingShowPicture::Run(float) {
  // The old picture is erased while its own rectangle still applies; the new image may have
  // another size, and the rectangle is fitted to it afterwards.
  widget->EraseBackground();
  widget->SetImage(image);
  widget->FitBackgroundRect();
  widget->Show(true);
  widget->staticAmount = remaining;
  widget->Invalidate();
  remaining -= 0.5f;
  // Strictly below 0, so the frame with static 0.0 is still drawn: remaining goes 1.0, 0.5, 0.0
  // and ends at -0.5 after the third run.
  return remaining < 0.0f ? 1 : 0;
}

int32 CBriefingShowWidget::Run(float) {
  widget->Show(true);
  widget->Invalidate();
  return 1;
}

int32 CBriefingHideWidget::Run(float) {
  widget->Show(false);
  return 1;
}

int32 CBriefingStaticIn::Run(float) {
  amount += 0.5f;
  widget->staticAmount = amount;
  widget->Invalidate();
  return amount >= 1.0f ? 1 : 0;
}

// ---- The screen ------------------------------------------------------------------------------

CBriefingScreen::CBriefingScreen(int32 mission) {
  // Below the first cue, 0. A count left from an earlier briefing would let the waits pass at
  // once.
  BriefingSync.cueCounter = -1;
  objectivePicture.Invalidate();
  char section[32];
  std::snprintf(section, sizeof section, "CAMPAIGN%1d", static_cast<int>(mission));
  if (qRdrNode* root = LoadDefinition("briefing.qrd", section, 0)) {
    BindButton(root, &progressBar, "TRANSPORT_PROGRESS");
    CGuiWidget* const primitives[] = {&missionName,  &objectiveSummary, &objectiveDesc, &objectivePicture,
                                      &messageLines, &haltedText,       &locators[0],   &locators[1],
                                      &locators[2],  &locators[3],      &locators[4],   &locators[5]};
    const char* const names[] = {"MISSION_NAME", "OBJECTIVE_SUMMARY", "OBJECTIVE_DESC", "OBJECTIVE_PICT",
                                 "MESSAGES",     "TRANSMISSION_HALTED", "LOCATOR1",     "LOCATOR2",
                                 "LOCATOR3",     "LOCATOR4",           "LOCATOR5",      "LOCATOR6"};
    // The two arrays are paired by index, so a widget and its name must be added at the same
    // position in both.
    for (size_t i = 0; i < std::size(names); ++i) BindPrimitive(root, primitives[i], names[i]);
    FreeDefinition(root);
  }
  missionName.Show(false);
  messageLines.Show(true);
  SetActive(1);
  // The first frame at once, before the thread runs.
  qUtlTimerTick();
  g_sound.update(1);
  qVidLock();
  // Called without the briefing lock, as the thread does not exist yet.
  Update(qFrameClock.frameTime);
  qVidUnlock();
  qVidPresent(nullptr, nullptr, 1, 1);
}

CBriefingScreen::~CBriefingScreen() { SetActive(0); }

int32 CBriefingScreen::BuildScript(int32 first) {
  if (CfgGetNetwork()) return 0;
  // The thread may be inside Update, and push_back can move the vector's storage under it.
  std::lock_guard<std::mutex> hold(g_briefingLock);
  char voice[80];
  std::snprintf(voice, sizeof voice, "snd_briefing_c%d", static_cast<int>(CMission::GetMissionNumber()));
  // The voice starts at the cue of the first objective shown: with first 2 it starts at cue 4, the
  // one that objective waits for.
  actions.push_back(std::make_unique<CBriefingPlaySound>(voice, 1.0f, 1, 2 * first));
  const int32 count = g_objectives.count();
  for (int32 i = first < 0 ? 0 : first; i < count && i < MISSION_MAX_OBJECTIVES; ++i) {
    const char* title = nullptr;
    const char* text = nullptr;
    qImgImage* picture = nullptr;
    g_objectives.get(i, &title, &text, &picture);
    char heading[32];
    qLocFormatText(heading, sizeof heading, BRIEFING_TEXT_HEADING, i + 1);
    // Six locators exist: later objectives show none.
    CGuiWidget* const locator = i < BRIEFING_LOCATORS ? &locators[i] : nullptr;
    // Objective i appears at cue 2i and goes at 2i + 1, so the third one (i = 2) is on screen
    // between cues 4 and 5.
    actions.push_back(std::make_unique<CBriefingWaitCue>(static_cast<float>(2 * i)));
    actions.push_back(std::make_unique<CBriefingShowText>(heading, &missionName));
    actions.push_back(std::make_unique<CBriefingShowText>(title, &objectiveSummary));
    actions.push_back(std::make_unique<CBriefingShowPicture>(picture, &objectivePicture));
    if (locator != nullptr) actions.push_back(std::make_unique<CBriefingShowWidget>(locator));
    actions.push_back(std::make_unique<CBriefingShowText>(text, &objectiveDesc));
    actions.push_back(std::make_unique<CBriefingWaitCue>(static_cast<float>(2 * i + 1)));
    if (locator != nullptr) actions.push_back(std::make_unique<CBriefingHideWidget>(locator));
    actions.push_back(std::make_unique<CBriefingHideWidget>(&missionName));
    actions.push_back(std::make_unique<CBriefingHideWidget>(&objectiveSummary));
    actions.push_back(std::make_unique<CBriefingStaticIn>(&objectivePicture));
    actions.push_back(std::make_unique<CBriefingHideWidget>(&objectiveDesc));
  }
  scriptActive = 1;
  BriefingSync.scriptSet = 1;
  currentAction = 0;
  return 1;
}

void CBriefingScreen::Skip() {
  scriptActive = 0;
  // This is what releases BriefingEnd after a skip: with scriptActive cleared, Update no longer
  // gets to the line that clears scriptRunning.
  BriefingSync.scriptSet = 0;
  currentAction = actions.size();
  missionName.Show(false);
  objectiveSummary.Show(false);
  objectiveDesc.Show(false);
  objectivePicture.staticAmount = 1.0f;
  objectivePicture.Invalidate();
  haltedText.SetText(qLocGetText(BRIEFING_TEXT_HALTED));
  haltedText.Show(true);
}

void CBriefingScreen::Update(float dt) {
  if (scriptActive) {
    if (currentAction < actions.size()) {
      // At most one action runs in a frame, and an unfinished one runs again in the next. The
      // script counts as over one frame after its last action finishes.
      if (actions[currentAction]->Run(dt)) ++currentAction;
    } else {
      BriefingSync.scriptRunning = 0;
    }
  }
  objectivePicture.Invalidate();
  haltedText.Invalidate();
  missionName.Invalidate();
  progressBar.Invalidate();
  objectiveSummary.Invalidate();
  objectiveDesc.Invalidate();
  CGuiInputList::Update(dt);
}

// ---- The entry points ------------------------------------------------------------------------

int32 BriefingStart(int32 mission) {
  if (g_started) BriefingEnd(0);
  // A script scene (mission 0, the engine demo) has no briefing.
  if (mission <= 0) return 1;
  g_started = true;
  g_progress = NAN;
  g_step.on = plat::ClockIsManual();
  g_step.granted = g_step.drawn = 0;
  BriefingSync.scriptSet = 0;
  // A failed allocation leaves null, and the briefing then goes on without a screen; the code that
  // uses the pointer tests it first.
  BriefingSync.screen = new (std::nothrow) CBriefingScreen(mission);
  std::snprintf(BriefingSync.soundSet, sizeof BriefingSync.soundSet, "BRIEFING%d", static_cast<int>(mission));
  g_sound.loadSet(BriefingSync.soundSet);
  BriefingSync.threadDone = 0;
  BriefingSync.running = 0;
  try {
    g_thread = g_starter(ThreadBody);
  } catch (const std::system_error& e) {
    std::fprintf(stderr, "Failed to create Briefing thread (%s)\n", e.what());
    // The briefing still counts as started: BriefingSetProgress then moves the bar itself, and
    // BriefingEnd unloads the sound set.
    return 1;
  }
  if (!g_thread.joinable()) return 1;
  if (g_step.on) {
    std::unique_lock<std::mutex> hold(g_step.lock);
    g_step.changed.wait(hold, [] { return BriefingSync.running.load() != 0; });
  } else {
    while (!BriefingSync.running.load()) plat::Sleep(kPollMs);
  }
  return 1;
}

void BriefingSetupScript(int32 first) {
  if (BriefingSync.screen != nullptr) BriefingSync.screen->BuildScript(first);
}

void BriefingSetProgress(float fraction) {
  if (!g_started) return;
  if (BriefingSync.screen != nullptr) {
    if (g_thread.joinable()) {
      g_progress = fraction;
    } else {
      BriefingSync.screen->progressBar.SetFraction(fraction);
    }
  }
  // The thread only reads the key queue, so key presses during loading reach it through this pump.
  g_pump();
  MainSleep(kPollMs);
}

int32 BriefingWaitKey(int32 ms) {
  // The time is rounded up to whole polls: 250 ms makes three polls and sleeps 300 ms. Zero or
  // less polls nothing and returns 0.
  for (int32 left = ms; left > 0; left -= kPollMs) {
    if (!t_onBriefingThread) g_pump();
    if (qInKbdGetKeyPress() != 0) return 1;
    if (t_onBriefingThread) {
      // The briefing thread must not use MainSleep: in lockstep it would wait for a frame that
      // only it can draw.
      plat::Sleep(kPollMs);
    } else {
      MainSleep(kPollMs);
    }
  }
  return 0;
}

void BriefingEnd(int32 wait) {
  if (!g_started) return;
  g_started = false;
  if (wait && BriefingSync.scriptSet.load()) {
    // Ends when Update reaches the end of the script or Skip clears scriptSet on the briefing
    // thread. If the thread never ran, scriptRunning is 0 and there is no wait.
    while (BriefingSync.scriptRunning.load() && BriefingSync.scriptSet.load()) {
      if (BriefingWaitKey(kPollMs)) break;
    }
  }
  {
    std::lock_guard<std::mutex> hold(g_step.lock);
    BriefingSync.running = 0;
    g_step.changed.notify_all();
  }
  if (g_thread.joinable()) {
    if (g_step.on) {
      std::unique_lock<std::mutex> hold(g_step.lock);
      g_step.changed.wait(hold, [] { return BriefingSync.threadDone.load() != 0; });
    } else {
      while (!BriefingSync.threadDone.load()) plat::Sleep(kPollMs);
    }
    // Must come before the delete below, as the thread uses the screen through a plain pointer,
    // and before the next start, since assigning to a joinable std::thread terminates the program.
    g_thread.join();
  } else {
    // The thread never ran: its set is unloaded here.
    g_sound.unloadSet(BriefingSync.soundSet);
    BriefingSync.voice = nullptr;
  }
  delete BriefingSync.screen;
  BriefingSync.screen = nullptr;
  BriefingSync.scriptSet = 0;
  BriefingSync.scriptRunning = 0;
}

int32 BriefingOnThread() { return t_onBriefingThread ? 1 : 0; }

// Stores the number without a lock; the counter is atomic, and the waiting actions read it in
// their next frame.
void BriefingCueCallback(int32 cue, qSndSound*) { BriefingSync.cueCounter = cue; }

void BriefingForgetPictures() {
  CBriefingScreen* const screen = BriefingSync.screen;
  if (screen == nullptr) return;
  std::lock_guard<std::mutex> hold(g_briefingLock);
  for (const std::unique_ptr<CBriefingAction>& action : screen->actions) {
    // Only the pointer is cleared; the action stays in the script, so the order and timing of the
    // others do not change.
    if (auto* show = dynamic_cast<CBriefingShowPicture*>(action.get())) show->image = nullptr;
  }
  // The widget may already hold one of these pictures from an action that has run.
  screen->objectivePicture.SetImage(nullptr);
}

// The table is copied, so the caller's need not outlive the call.
void BriefingSetSoundOps(const BriefingSoundOps* ops) { g_sound = ops != nullptr ? *ops : kQSound; }
void BriefingSetObjectiveReader(const BriefingObjectiveReader* reader) {
  g_objectives = reader != nullptr ? *reader : kMissionReader;
}
void BriefingSetThreadStarter(BriefingThreadStarter starter) { g_starter = starter != nullptr ? starter : StdThread; }
void BriefingSetPump(void (*pump)()) { g_pump = pump != nullptr ? pump : DefaultPump; }
