// korvel: the program. Until the game's own application exists, a small application of the
// engine's kind: the frame window with its splash, and after a key press or a moment the engine
// with a state that draws nothing, ended by Escape or by closing the window.
//
//   korvel [--frames N]    --frames N: end by itself after N frames (scripts, headless runs)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/gameapp.h"
#include "app/gameframe.h"
#include "game/video_test_pattern.h"
#include "platform/afx/afx.h"
#include "platform/clock/clock.h"
#include "platform/events/events.h"
#include "platform/userdirs/userdirs.h"
#include "qError/qerr_old.h"
#include "qUtil/qutil.h"

namespace {

constexpr uint32_t kSplashTimer = 1;
constexpr uint32_t kSplashMs = 1500;
// About sixty frames a second, so that a state with nothing to draw does not take a whole core.
constexpr uint32_t kFrameMs = 16;

class WaitingState final : public CQGameState {
 public:
  explicit WaitingState(int frameLimit) : frameLimit_(frameLimit) {}
  void RequestQuit() { quit_ = true; }
  BOOL Update() override {
    ++frames_;
    if (quit_ || (frameLimit_ > 0 && frames_ >= frameLimit_)) {
      return TRUE;
    }
    plat::Sleep(kFrameMs);
    return FALSE;
  }

 private:
  int frameLimit_;
  int frames_ = 0;
  bool quit_ = false;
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
  WaitingState state_;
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
  std::fprintf(out, "usage: korvel [--frames N]\n");
  return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      if (end == argv[i] || *end != '\0' || n < 1 || n > 1000000000L) {
        return Usage(stderr);
      }
      frames = static_cast<int>(n);
    } else if (std::strcmp(argv[i], "--video-test") == 0) {
      return KorvelVideoTestPattern(frames > 0 ? frames : 30);
    } else if (std::strcmp(argv[i], "--help") == 0) {
      return Usage(stdout);
    } else {
      return Usage(stderr);
    }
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
