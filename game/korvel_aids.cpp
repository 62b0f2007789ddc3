// korvel_aids: frames, the manual clock, captures, scripted input and the run's overrides.
#include "game/korvel_aids.h"

#include <cstdlib>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "game/KorvelApp.h"
#include "game/KorvelFrame.h"
#include "game/briefing.h"
#include "game/cfg.h"
#include "game/input_script.h"
#include "game/mission.h"
#include "platform/afx/dialog.h"
#include "platform/audio/audio.h"
#include "platform/clock/clock.h"
#include "platform/events/events.h"
#include "platform/fs/fs.h"
#include "platform/process/process.h"
#include "platform/video/video.h"
#include "qNetwork/qnetwork.h"
#include "qVideo/qvideo.h"

namespace {

// The run's one set of aids. The script runner keeps a plain pointer to the sink, so sink is
// declared first: members are destroyed in reverse order and the runner goes before what it points
// at.
struct Aids {
  KorvelAidOptions options;
  std::unique_ptr<InputScriptSdlSink> sink;
  std::unique_ptr<InputScriptRunner> script;
  // Atomic because KorvelAidsFrameCount reads it without g_frameLock.
  std::atomic<int32> frames{0};
  bool quitPosted = false;
  std::FILE* index = nullptr;  // DIR/frames.txt
  // The settings the run overrode, as the player stored them.
  bool overridden = false;
  int32 hwapi = 0, card = 0, fullScreen = 0, vmode = 0, soundApi = 0;
};
Aids g_aids;
// Held by the frame hook, on whichever thread presents, and by PollIdle on the main loop, since
// both drive the script runner.
std::mutex g_frameLock;

// Guards Names(). WriteCapture and WaitState take it while g_frameLock is held, so code that holds
// this one must not then take g_frameLock.
std::mutex g_namesLock;
std::map<const CQGameState*, std::string>& Names() {
  static std::map<const CQGameState*, std::string> names;
  return names;
}

// The frame hook of every present.
void OnPresent(void*) { KorvelAidsFrameShown(); }

// The main loop's idle pass: the network as always, then a wait of the input script, which must
// also end (or time out) while a state shows nothing.
int32 PollIdle(int32 maxMessages) {
  // The network is polled before the lock is taken, so a present on another thread does not wait
  // for it.
  const int32 received = qNetReceive(maxMessages);
  const std::lock_guard<std::mutex> lock(g_frameLock);
  std::string error;
  if (g_aids.script && !g_aids.script->Idle(&error)) {
    KorvelReportError("%s\n", error.c_str());
    plat::ProcExit(2);
  }
  return received;
}

bool WaitNetPlayers(const std::vector<std::string>& args) {
  // The comparison is of text, not numbers: with two players "2" matches and "02" does not.
  // WaitDialog compares its id the same way.
  return std::to_string(qNetEnumPlayers()) == args[0];
}

bool WaitState(const std::vector<std::string>& args) {
  CQKorvelApp* app = KorvelApp();
  // With an application but no current state the name is "none", so a script can wait for that
  // too.
  return app != nullptr && args[0] == KorvelStateName(app->GetCurrentState());
}

// The open dialog (the innermost) is the one of that resource number.
bool WaitDialog(const std::vector<std::string>& args) {
  const plat::afx::Dialog* d = plat::afx::Dialog::Current();
  return d != nullptr && std::to_string(d->Id()) == args[0];
}

// "menu ID": the item chosen on the main frame's bar, as a click would.
bool EventMenu(const std::vector<std::string>& args, std::string* error) {
  CQKorvelApp* app = KorvelApp();
  plat::afx::FrameWnd* frame = app != nullptr ? app->MainWnd() : nullptr;
  char* end = nullptr;
  const unsigned long id = std::strtoul(args[0].c_str(), &end, 10);
  // An empty argument needs its own test, as strtoul gives 0 for it and leaves end on the closing
  // zero. "12x" stops at the x and is refused, and a number above 32 bits is refused before the
  // cast below could shorten it.
  if (args[0].empty() || *end != '\0' || id > 0xFFFFFFFFul) {
    *error = "menu: " + args[0] + " is not a command number";
    return false;
  }
  if (frame == nullptr) {
    *error = "menu: there is no main window";
    return false;
  }
  std::string why;
  if (!frame->ChooseMenuItem(static_cast<uint32_t>(id), &why)) {
    *error = "menu: " + why;
    return false;
  }
  return true;
}

// "dialog BUTTON": a button of the open dialog pressed, by its label or its id.
bool EventDialog(const std::vector<std::string>& args, std::string* error) {
  plat::afx::Dialog* d = plat::afx::Dialog::Current();
  if (d == nullptr) {
    *error = "dialog: no dialog is open";
    return false;
  }
  if (!d->PressByName(args[0])) {
    *error = "dialog: " + std::to_string(d->Id()) + " has no button " + args[0] + " to press";
    return false;
  }
  return true;
}

// Runs under g_frameLock, from the frame hook only. It writes nothing unless the video layer draws
// on the memory display and that display has shown a picture.
void WriteCapture(int32 frame) {
  auto* display = dynamic_cast<plat::VidMemoryDisplay*>(qVidState.dd);
  if (display == nullptr || display->framesShown() == 0) return;
  char name[32];
  // Four digits is the least width, not a limit: frame 7 gives frame_0007.png and frame 12345
  // gives frame_12345.png.
  std::snprintf(name, sizeof name, "frame_%04d.png", int(frame));
  const std::string path = (std::filesystem::path(g_aids.options.captureDir) / name).string();
  if (!display->writeLastFramePng(path)) {
    KorvelReportError("korvel: cannot write %s\n", path.c_str());
    plat::ProcExit(3);
  }
  if (g_aids.index != nullptr) {
    CQKorvelApp* app = KorvelApp();
    // The briefing thread draws while the application's state is still another one, so it is asked
    // about first.
    const char* state = BriefingOnThread() ? "briefing" : KorvelStateName(app != nullptr ? app->GetCurrentState() : nullptr);
    std::fprintf(g_aids.index, "%s %s\n", name, state);
    // Flushed for each picture, so that frames.txt keeps up with the PNG files even if the run
    // ends early.
    std::fflush(g_aids.index);
  }
}

}  // namespace

bool KorvelAidsConfigure(const KorvelAidOptions& options, std::string* error) {
  g_aids.options = options;
  // The handlers above read args[0] directly and count on the single argument registered here.
  InputScriptRegisterCondition("net-players", 1, WaitNetPlayers);
  InputScriptRegisterCondition("state", 1, WaitState);
  InputScriptRegisterCondition("dialog", 1, WaitDialog);
  InputScriptRegisterEvent("menu", 1, EventMenu);
  InputScriptRegisterEvent("dialog", 1, EventDialog);
  if (!options.inputFile.empty()) {
    std::string text;
    if (!plat::ReadWholeFile(options.inputFile, &text)) {
      *error = options.inputFile + ": cannot be read";
      return false;
    }
    std::vector<InputScriptEvent> events;
    if (!InputScriptParse(text, options.inputFile, &events, error)) return false;
    // No window exists yet; KorvelAidsStarted gives the sink its window before the first events
    // are played.
    g_aids.sink = std::make_unique<InputScriptSdlSink>(nullptr);
    g_aids.script = std::make_unique<InputScriptRunner>(std::move(events), options.inputFile, g_aids.sink.get());
  }
  if (!options.captureDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.captureDir, ec);
    g_aids.index = std::fopen((std::filesystem::path(options.captureDir) / "frames.txt").c_str(), "w");
    if (ec || g_aids.index == nullptr) {
      *error = "cannot write into " + options.captureDir;
      return false;
    }
    // WriteCapture finds its pictures only on this back end's display.
    plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  }
  // The manual clock starts at 0 and from then on moves by what KorvelAidsFrameShown adds for each
  // frame, and by sleeps.
  if (options.stepMs > 0) plat::ClockUseManual(0);
  if (options.stepMs > 0 || !options.soundOut.empty()) plat::sndSelectBackEnd(plat::SndBackEnd::kNull);
  if (!options.soundOut.empty()) plat::sndCaptureStart();
  // Installed last, once everything the frame hook uses has been set up.
  qVidSetPresentObserver(OnPresent, nullptr);
  return true;
}

const KorvelAidOptions& KorvelAidsOptions() { return g_aids.options; }

void KorvelAidsStarted(CQKorvelApp* app) {
  const KorvelAidOptions& o = g_aids.options;
  KorvelNameState(&app->intro, "intro");
  KorvelNameState(&app->attract, "attract");
  KorvelNameState(&app->launcher, "launcher");
  KorvelNameState(&app->missionMovie, "movie");
  KorvelNameState(&app->play, "play");
  KorvelNameState(&app->quit, "quit");
  KorvelNameState(&app->mpWait, "mpwait");
  // Noted here so that KorvelAidsBeforeSave leaves the settings alone in a run that changed none:
  // -1, 0 and -1 mean no override.
  g_aids.overridden = o.driver >= 0 || o.mode != 0 || o.soundApi >= 0;
  // All five settings are read before the overrides below. Read any later, the run's own values
  // would be saved as the player's.
  g_aids.hwapi = CfgGetHWAPI();
  g_aids.card = CfgGetHWCardFlag();
  g_aids.fullScreen = CfgGetFullScreen();
  g_aids.vmode = CfgGetVMode();
  g_aids.soundApi = CfgGetSoundAPI();
  if (o.driver >= 0) {
    if (auto* frame = dynamic_cast<CQKorvelFrame*>(app->GetMainFrame())) frame->ChooseRenderer(o.driver);
  }
  if (o.mode != 0) CfgSetVMode(o.mode);
  if (o.soundApi >= 0) CfgSetSoundAPI(o.soundApi);
  if (g_aids.sink) g_aids.sink->window_ = app->MainHwnd();
  // Without a script the application keeps the network poll it already has.
  if (g_aids.script) app->SetNetworkPoll(PollIdle);
  // Frame 1's events go before the first pump, and so before the engine's first pictures.
  if (g_aids.script) {
    std::string error;
    // Frame 0 stands for "nothing shown yet".
    if (!g_aids.script->FrameEnded(0, &error)) {
      KorvelReportError("%s\n", error.c_str());
      plat::ProcExit(2);
    }
  }
  if (!o.script.empty()) StartMission(app, 0, o.script.c_str(), 1, 1);
  if (o.mission > 0) StartMission(app, o.mission, nullptr, 1, CMission::GetPackedData());
}

void KorvelAidsFrameShown() {
  // The lock covers the whole hook, so presents from two threads are numbered, captured and
  // scripted one after the other.
  const std::lock_guard<std::mutex> lock(g_frameLock);
  const int32 frame = ++g_aids.frames;
  // The picture and its state are recorded before the clock moves and the script plays its next
  // events, so neither shows in this frame's capture. With a step of 33 the clock has gained 99 ms
  // from frames once frame 3 is done.
  if (!g_aids.options.captureDir.empty()) WriteCapture(frame);
  if (g_aids.options.stepMs > 0) plat::ClockAdvance(static_cast<uint32_t>(g_aids.options.stepMs));
  if (g_aids.script) {
    std::string error;
    if (!g_aids.script->FrameEnded(frame, &error)) {
      KorvelReportError("%s\n", error.c_str());
      plat::ProcExit(2);
    }
  }
  // More frames may be shown before the main loop sees the quit, so the flag keeps it from being
  // posted twice.
  if (g_aids.options.frames > 0 && frame >= g_aids.options.frames && !g_aids.quitPosted) {
    g_aids.quitPosted = true;
    plat::EvPostQuit(0);
  }
}

int32 KorvelAidsFrameCount() { return g_aids.frames; }

void KorvelAidsBeforeSave() {
  // One override is enough to put all five values back; those the run did not touch are also set
  // to what they were at the start.
  if (!g_aids.overridden) return;
  CfgSetHWAPI(g_aids.hwapi);
  CfgSetHWCardFlag(g_aids.card);
  CfgSetFullScreen(g_aids.fullScreen);
  CfgSetVMode(g_aids.vmode);
  CfgSetSoundAPI(g_aids.soundApi);
}

bool KorvelAidsFinish() {
  // The observer goes first, so that later presents no longer reach the hook that writes to the
  // index closed below.
  qVidSetPresentObserver(nullptr, nullptr);
  if (g_aids.index != nullptr) std::fclose(g_aids.index);
  g_aids.index = nullptr;
  if (g_aids.options.soundOut.empty()) return true;
  plat::sndCaptureStop();
  std::string error;
  // The capture is stopped before its samples are taken, so the mix no longer grows while it is
  // written.
  if (!plat::sndWriteWav(g_aids.options.soundOut, plat::sndCaptureTake(), plat::sndCaptureRate(), &error)) {
    KorvelReportError("korvel: %s\n", error.c_str());
    return false;
  }
  return true;
}

const char* KorvelAidsIntroTag() {
  // The pointer may lead into the stored options, so it holds only until they are configured
  // again.
  return g_aids.options.movieTag.empty() ? "INTRO" : g_aids.options.movieTag.c_str();
}

void KorvelNameState(const CQGameState* state, const char* name) {
  const std::lock_guard<std::mutex> lock(g_namesLock);
  // States are known by address, and naming one again replaces its earlier name.
  Names()[state] = name;
}

const char* KorvelStateName(const CQGameState* state) {
  if (state == nullptr) return "none";
  const std::lock_guard<std::mutex> lock(g_namesLock);
  const auto it = Names().find(state);
  return it != Names().end() ? it->second.c_str() : "other";
}
