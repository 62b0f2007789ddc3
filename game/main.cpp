// korvel: the program. Until the game's own application exists, a small application of the
// engine's kind: the frame window with its splash, and after a key press or a moment the engine
// with the demo scene (built by its scene script) flying by, ended by Escape or by closing the
// window; Tab hands the camera to the keys, the mouse and a joystick (game/demo_input.h), whose
// bindings the settings keep. Scene scripts are named as scripts name each other, from the bin
// folder (..\data\scenes\name.vs).
//
//   korvel [--frames N] [--script FILE]
//                          --frames N: end by itself after N frames (scripts, headless runs);
//                          --script FILE: show that scene script instead of the demo
//   korvel --frames N --capture DIR [--mode W] [--script FILE] [--driver D] [--crater F]
//                          headless: N frames of the scene written to DIR as PNG, in the
//                          video mode 640 (640 x 480, the default) or 1024 (1024 x 768), on
//                          driver type D (0 software, 1 the 3D device; default: the HWAPI
//                          setting, software without it); --crater F: the demo with its
//                          animations, a crater cut at the view centre in frame F
//   korvel --movie TAG [--frames N] [--capture DIR]
//                          plays that tag of fmv.qrd first (a key skips it); with --capture
//                          headless: the tag's frames at 1/30 s steps written to DIR as PNG
//                          (at most N of them), and with --sound-out its sound mixed to FILE
//   korvel --run-script FILE
//                          headless: runs the scene script (which may write files, such as
//                          a world database) and ends; status 1 when a line of it failed
//   korvel --crater-test   headless: a crater cut into the demo scene, saved, undone, loaded
//                          and undone, and text drawn; status 1 when a step did not hold
//   korvel --anim-test     headless: the demo's effects and animations loaded and listed, a
//                          second and a half run, a blast set off; status 1 when a step did not hold
//   korvel --anim-save-test
//                          headless: the demo scene from its world database, its animations
//                          saved while they run, run on and loaded back as they were; status 1
//                          when a step did not hold
//   --sound-api 0|1        the sound interface: 0 our mixer (the default), 1 the 3D API
//   korvel --frames N --sound-out FILE [--capture DIR]
//                          headless: N frames of the demo with its sound mixed on the null
//                          device, the mix written to FILE as WAV (and the frames to DIR)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/gameapp.h"
#include "app/gameframe.h"
#include "game/demo_anims.h"
#include "game/demo_capture.h"
#include "game/demo_features.h"
#include "game/demo_input.h"
#include "game/demo_movie.h"
#include "game/demo_scene.h"
#include "game/demo_sound.h"
#include "game/video_test_pattern.h"
#include "platform/afx/afx.h"
#include "platform/clock/clock.h"
#include "platform/events/events.h"
#include "platform/userdirs/userdirs.h"
#include "qError/qerr_old.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "save/qsave.h"
#include "settings/qcfg.h"

namespace {

constexpr uint32_t kSplashTimer = 1;
constexpr uint32_t kSplashMs = 1500;
// About sixty frames a second, so that a state with nothing to draw does not take a whole core.
constexpr uint32_t kFrameMs = 16;

// Draws the demo scene into the window, one frame per update; without a video mode or the
// scene's data it waits like an empty state.
class DemoState final : public CQGameState {
 public:
  DemoState(int frameLimit, std::string script) : frameLimit_(frameLimit), script_(std::move(script)) {}
  ~DemoState() override { Close(); }
  void RequestQuit() { quit_ = true; }
  // The scene could not be shown: the program ends with a non-zero status.
  bool Failed() const { return failed_; }
  BOOL Update() override {
    ++frames_;
    if (quit_ || (frameLimit_ > 0 && frames_ >= frameLimit_)) {
      Close();
      return TRUE;
    }
    if (!tried_) {
      tried_ = true;
      open_ = qVidOpen(qMainWindow, 0, 0, QVID_640x480x16) == 0;
      movie_ = open_ && DemoMovieBegin();
    }
    if (movie_) {
      // --movie's tag plays first; the scene follows once it has ended or was skipped.
      movie_ = DemoMovieFrame();
      plat::Sleep(1);
      return FALSE;
    }
    if (!sceneTried_) {
      sceneTried_ = true;
      if (open_) {
        built_ = script_.empty() ? DemoSceneBuild(&scene_, DemoTextureDirFromProgramDir())
                                 : DemoSceneBuildFromScript(&scene_, script_, DemoBinDir(),
                                                            DemoTextureDirFromProgramDir());
      }
      if (!open_) DemoReportError("korvel: the video mode could not be opened\n");
      if (!built_) {
        // A scene that cannot be shown is a failed start, not an empty window.
        failed_ = true;
        Close();
        return TRUE;
      }
      // The animations bind their sounds when they load, and a crater starts one of them.
      sound_ = DemoSoundStart(&scene_);
      DemoAnimsStart(&scene_);
      DemoFeaturesStart(&scene_);
      DemoInputStart(&scene_);
    }
    if (built_) {
      DemoInputFrame();
      DemoAnimsFrame();
      DemoScenePlace(&scene_, frames_);
      DemoFeaturesUpdate();
      if (DemoSceneDraw(&scene_)) {
        DemoFeaturesDrawOverlay();
        DemoAnimsDrawOverlay();
        qVidPresent(nullptr, nullptr, 0, 1);
      }
      if (sound_) DemoSoundFrame(frames_);
    }
    plat::Sleep(built_ ? 1 : kFrameMs);
    return FALSE;
  }

 private:
  void Close() {
    if (movie_) DemoMovieEnd();
    movie_ = false;
    if (built_) {
      DemoFeaturesStop();
      DemoAnimsStop();
      DemoSoundStop();
      DemoInputStop();
      DemoSceneFree(&scene_);
    }
    if (open_) qVidClose();
    built_ = open_ = false;
  }
  int frameLimit_;
  std::string script_;
  int frames_ = 0;
  bool quit_ = false, failed_ = false;
  bool tried_ = false, open_ = false, built_ = false, sound_ = false;
  bool movie_ = false, sceneTried_ = false;
  DemoScene scene_;
};

class KorvelApp;

class KorvelFrame final : public CQGameFrame {
 public:
  KorvelFrame() : CQGameFrame("korvel") {}
  std::string GetTitle() const override { return "KORVEL"; }

 protected:
  int OnCreate() override {
    if (CQGameFrame::OnCreate() == -1) {
      return -1;
    }
    qMainWindow = GetSafeHwnd();
    qErrInit(GetSafeHwnd(), 0xE00, "korvel.err");
    return 0;
  }
  void OnKeyDown(uint32_t key) override;
  void OnTimer(uint32_t id) override;
};

class KorvelApp final : public CQGameApp {
 public:
  KorvelApp(int frameLimit, std::string script) : state_(frameLimit, std::move(script)) { initialState = &state_; }

  std::unique_ptr<CQGameFrame> CreateMainFrame() override {
    auto frame = std::make_unique<KorvelFrame>();
    if (!frame->Create()) {
      return nullptr;
    }
    return frame;
  }

  BOOL InitInstance() override {
    if (!CQGameApp::InitInstance()) {
      DemoReportError("korvel: the window could not be created\n");
      quitCode_ = 1;
      return FALSE;
    }
    plat::EvSetTimer(MainHwnd(), kSplashTimer, kSplashMs);
    return TRUE;
  }

  int ExitInstance() override {
    const int code = CQGameApp::ExitInstance();
    return code == 0 && state_.Failed() ? 1 : code;
  }

  void Start() {
    if (started_) {
      return;
    }
    started_ = true;
    plat::EvKillTimer(MainHwnd(), kSplashTimer);
    StartEngine();
  }

  void Escape() {
    if (DemoMoviePlaying()) return;  // the movie takes Escape as a key that skips it
    if (started_) {
      state_.RequestQuit();
    } else {
      plat::EvPost(MainHwnd(), plat::kMsgClose, 0, 0);
    }
  }

 private:
  DemoState state_;
  bool started_ = false;
};

void KorvelFrame::OnKeyDown(uint32_t key) {
  auto* const korvel = static_cast<KorvelApp*>(app);
  if (korvel == nullptr) {
    return;
  }
  if (key == plat::kKeyEscape) {
    korvel->Escape();
  } else if (!DemoFeaturesKey(key) && !DemoAnimsKey(key)) {
    korvel->Start();
  }
}

void KorvelFrame::OnTimer(uint32_t id) {
  if (id == kSplashTimer && app != nullptr) {
    static_cast<KorvelApp*>(app)->Start();
  }
}

int Usage(std::FILE* out) {
  std::fprintf(out,
               "usage: korvel [--frames N] [--script FILE] [--movie TAG] [--sound-api 0|1] [--sound-out FILE]\n"
               "              [--capture DIR [--mode 640|1024] [--driver 0|1] [--crater FRAME]]\n"
               "       korvel --run-script FILE\n"
               "       korvel --crater-test\n"
               "       korvel --anim-test\n"
               "       korvel --anim-save-test\n");
  return out == stdout ? 0 : 2;
}

// The saved-game registry lives as long as the program and exists before the engine modules
// start, so that each module's start registers its save handlers.
struct SaveRegistry {
  SaveRegistry() { qSaveInit(); }
  ~SaveRegistry() { qSaveShutdown(); }
  SaveRegistry(const SaveRegistry&) = delete;
  SaveRegistry& operator=(const SaveRegistry&) = delete;
};

}  // namespace

int main(int argc, char** argv) {
  const SaveRegistry registry;
  int frames = 0;
  const char* capture = nullptr;
  int mode = QVID_640x480x16;
  int driver = -1;
  int crater = -1;
  std::string script;
  const char* runScript = nullptr;
  int soundApi = 0;
  std::string soundOut;
  std::string movie;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      if (end == argv[i] || *end != '\0' || n < 1 || n > 1000000000L) {
        return Usage(stderr);
      }
      frames = static_cast<int>(n);
    } else if (std::strcmp(argv[i], "--capture") == 0 && i + 1 < argc) {
      capture = argv[++i];
    } else if (std::strcmp(argv[i], "--mode") == 0 && i + 1 < argc) {
      const std::string m = argv[++i];
      if (m != "640" && m != "1024") return Usage(stderr);
      mode = m == "640" ? QVID_640x480x16 : QVID_1024x768x16;
    } else if (std::strcmp(argv[i], "--driver") == 0 && i + 1 < argc) {
      const std::string d = argv[++i];
      if (d != "0" && d != "1") return Usage(stderr);
      driver = d == "1" ? 1 : 0;
    } else if (std::strcmp(argv[i], "--crater") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      if (end == argv[i] || *end != '\0' || n < 0 || n > 1000000000L) return Usage(stderr);
      crater = static_cast<int>(n);
    } else if (std::strcmp(argv[i], "--sound-api") == 0 && i + 1 < argc) {
      const std::string a = argv[++i];
      if (a != "0" && a != "1") return Usage(stderr);
      soundApi = a == "1" ? 1 : 0;
    } else if (std::strcmp(argv[i], "--sound-out") == 0 && i + 1 < argc) {
      soundOut = argv[++i];
    } else if (std::strcmp(argv[i], "--movie") == 0 && i + 1 < argc) {
      movie = argv[++i];
    } else if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
      script = argv[++i];
    } else if (std::strcmp(argv[i], "--run-script") == 0 && i + 1 < argc) {
      runScript = argv[++i];
    } else if (std::strcmp(argv[i], "--crater-test") == 0) {
      plat::EnterProgramDir();
      return KorvelCraterTest();
    } else if (std::strcmp(argv[i], "--anim-test") == 0) {
      plat::EnterProgramDir();
      return KorvelAnimTest();
    } else if (std::strcmp(argv[i], "--anim-save-test") == 0) {
      plat::EnterProgramDir();
      return KorvelAnimSaveTest();
    } else if (std::strcmp(argv[i], "--video-test") == 0) {
      return KorvelVideoTestPattern(frames > 0 ? frames : 30);
    } else if (std::strcmp(argv[i], "--help") == 0) {
      return Usage(stdout);
    } else {
      return Usage(stderr);
    }
  }
  if (runScript != nullptr) {
    if (capture != nullptr || !script.empty()) return Usage(stderr);
    plat::EnterProgramDir();
    return KorvelRunScript(runScript, DemoBinDir(), DemoTextureDirFromProgramDir());
  }
  // The mix is captured from our mixer's null device.
  if (!soundOut.empty() && soundApi != 0) return Usage(stderr);
  DemoSoundConfigure(soundApi, soundOut);
  DemoMovieConfigure(movie);
  if (!movie.empty() && (capture != nullptr || !soundOut.empty())) {
    plat::EnterProgramDir();
    return KorvelMovieCapture(movie, frames > 0 ? frames : 100000, capture ? capture : "");
  }
  if (capture != nullptr || !soundOut.empty()) {
    std::string dir = capture ? capture : "";
    if (crater >= 0) {
      // The animations and features read their data as the window does, from the bin folder.
      if (!dir.empty()) dir = std::filesystem::absolute(dir).string();
      plat::EnterProgramDir();
    }
    return KorvelDemoCapture(frames > 0 ? frames : 1, dir, mode, DemoTextureDirFromProgramDir(), script, driver,
                             crater);
  }
  if (crater >= 0) return Usage(stderr);
  plat::EnterProgramDir();
  // The settings' registry path, until the game's own start-up names it from its texts.
  qCfgInit("Hollin", "Korvel", "1.0");
  int code = 0;
  {
    KorvelApp app(frames, script);
    code = plat::afx::AppMain(app);
  }
  qCfgShutdown();
  plat::EvShutdown();
  return code;
}
