// korvel: the program. Until the game's own application exists, a small application of the
// engine's kind: the frame window with its splash, and after a key press or a moment the engine
// with the demo scene flying by, ended by Escape or by closing the window.
//
//   korvel [--frames N]    --frames N: end by itself after N frames (scripts, headless runs)
//   korvel --frames N --capture DIR [--mode W]
//                          headless: N frames of the demo scene written to DIR as PNG, in the
//                          video mode 640 (640 x 480, the default) or 1024 (1024 x 768)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/gameapp.h"
#include "app/gameframe.h"
#include "game/demo_capture.h"
#include "game/demo_scene.h"
#include "game/video_test_pattern.h"
#include "platform/afx/afx.h"
#include "platform/clock/clock.h"
#include "platform/events/events.h"
#include "platform/userdirs/userdirs.h"
#include "qError/qerr_old.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

namespace {

constexpr uint32_t kSplashTimer = 1;
constexpr uint32_t kSplashMs = 1500;
// About sixty frames a second, so that a state with nothing to draw does not take a whole core.
constexpr uint32_t kFrameMs = 16;

// Draws the demo scene into the window, one frame per update; without a video mode or the
// scene's data it waits like an empty state.
class DemoState final : public CQGameState {
 public:
  explicit DemoState(int frameLimit) : frameLimit_(frameLimit) {}
  ~DemoState() override { Close(); }
  void RequestQuit() { quit_ = true; }
  BOOL Update() override {
    ++frames_;
    if (quit_ || (frameLimit_ > 0 && frames_ >= frameLimit_)) {
      Close();
      return TRUE;
    }
    if (!tried_) {
      tried_ = true;
      open_ = qVidOpen(qMainWindow, 0, 0, QVID_640x480x16) == 0;
      built_ = open_ && DemoSceneBuild(&scene_, DemoTextureDirFromProgramDir());
    }
    if (built_) {
      DemoScenePlace(&scene_, frames_);
      if (DemoSceneDraw(&scene_)) qVidPresent(nullptr, nullptr, 0, 1);
    }
    plat::Sleep(built_ ? 1 : kFrameMs);
    return FALSE;
  }

 private:
  void Close() {
    if (built_) DemoSceneFree(&scene_);
    if (open_) qVidClose();
    built_ = open_ = false;
  }
  int frameLimit_;
  int frames_ = 0;
  bool quit_ = false;
  bool tried_ = false, open_ = false, built_ = false;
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
  explicit KorvelApp(int frameLimit) : state_(frameLimit) { initialState = &state_; }

  std::unique_ptr<CQGameFrame> CreateMainFrame() override {
    auto frame = std::make_unique<KorvelFrame>();
    if (!frame->Create()) {
      return nullptr;
    }
    return frame;
  }

  BOOL InitInstance() override {
    if (!CQGameApp::InitInstance()) {
      std::fprintf(stderr, "korvel: the window could not be created\n");
      return FALSE;
    }
    plat::EvSetTimer(MainHwnd(), kSplashTimer, kSplashMs);
    return TRUE;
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
  } else {
    korvel->Start();
  }
}

void KorvelFrame::OnTimer(uint32_t id) {
  if (id == kSplashTimer && app != nullptr) {
    static_cast<KorvelApp*>(app)->Start();
  }
}

int Usage(std::FILE* out) {
  std::fprintf(out, "usage: korvel [--frames N] [--capture DIR [--mode 640|1024]]\n");
  return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 0;
  const char* capture = nullptr;
  int mode = QVID_640x480x16;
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
    } else if (std::strcmp(argv[i], "--video-test") == 0) {
      return KorvelVideoTestPattern(frames > 0 ? frames : 30);
    } else if (std::strcmp(argv[i], "--help") == 0) {
      return Usage(stdout);
    } else {
      return Usage(stderr);
    }
  }
  if (capture != nullptr) {
    return KorvelDemoCapture(frames > 0 ? frames : 1, capture, mode, DemoTextureDirFromProgramDir());
  }
  plat::EnterProgramDir();
  int code = 0;
  {
    KorvelApp app(frames);
    code = plat::afx::AppMain(app);
  }
  plat::EvShutdown();
  return code;
}
