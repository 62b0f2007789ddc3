// The game application in-process: scripted window events (memory windows), the memory
// display, the null sound device on the manual clock, recorded message boxes, an exit that
// throws its status, a fixed machine and graphics probe, a private registry and run folder,
// and the bin folder as the working folder (the data's relative paths start there).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/KorvelApp.h"
#include "game/KorvelFrame.h"
#include "game/cfg.h"
#include "game/detail_rules.h"
#include "game/korvel_aids.h"
#include "game/mission.h"
#include "gui/gui_overlay.h"
#include "qInput/qinput.h"
#include "qReader/qreader.h"
#include "qUtil/qlist.h"
#include "qUtil/qutil.h"
#include "save/qsave.h"
#include "settings/qcfg.h"
#include "platform/audio/audio.h"
#include "platform/clock/clock.h"
#include "platform/drives/drives.h"
#include "platform/events/script.h"
#include "platform/msgbox/msgbox.h"
#include "platform/process/process.h"
#include "platform/registry/registry.h"
#include "platform/video/video.h"
#include "tests/support/support.h"

namespace ktest {

// What ProcExit throws in these tests.
struct Exited {
  int code;
};

struct Box {
  std::string text, caption;
  uint32_t flags;
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(BuildDir() / "bin");
    plat::RegSetFolder((dir_.path() / "settings").string());
    setenv("XDG_RUNTIME_DIR", (dir_.path() / "run").c_str(), 1);
    plat::DriveSetRoots({{"/", plat::kDriveFixed}});
    plat::MsgBoxSetSink([this](HWND, const std::string& text, const std::string& caption, uint32_t flags) {
      boxes.push_back({text, caption, flags});
      const int answer = answers.empty() ? plat::kIdOk : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      if (onBox) onBox();
      return answer;
    });
    plat::ProcSetExitHandler([](int code) { throw Exited{code}; });
    KorvelSetVideoProbe([] { return int32(0x600); });
    static const DetailMachine kMachine{7, 3000, 0, 16 << 20, 0, 1};
    DetailSetMachine(&kMachine);
    plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
    plat::sndSelectBackEnd(plat::SndBackEnd::kNull);
    plat::ClockUseManual(0);
    events_ = std::make_unique<plat::EventScript>();
    CMission::Reset();
  }
  void TearDown() override {
    StopApp();
    ResetModules();
    CMission::Reset();
    events_.reset();
    plat::ProcRestoreStreams();
    plat::ClockUseReal();
    plat::sndSelectBackEnd(plat::SndBackEnd::kSdl);
    plat::vidSelectBackEnd(plat::VidBackEnd::kSdlGl);
    DetailSetMachine(nullptr);
    KorvelSetVideoProbe(nullptr);
    KorvelSetCatalogue("");
    plat::ProcSetExitHandler(nullptr);
    plat::MsgBoxSetSink({});
    plat::DriveResetRoots();
    plat::RegSetFolder("");
    std::filesystem::current_path(previous_);
  }
  void StopApp() {
    if (app_ && app_->EngineStarted() != 0) app_->ShutdownEngine();
    app_.reset();
  }
  // What a start-up that ended half-way leaves, as the exit would have freed it.
  static void ResetModules() {
    CfgForget();
    qInCmdMapDestroy();
    qCfgShutdown();
    qRdrShutdown();
    qListPoolFree();
    qSaveShutdown();
    qLocFreeLibrary();
    qGuiOverlayShutdown();
    // A run that quit keeps its mission (the quit skips the unload): the next program has none.
    CMission::State() = CMissionState();
  }
  // A fresh application (the one before it is gone first, with the engine it started).
  CQKorvelApp& NewApp() {
    StopApp();
    ResetModules();
    app_ = std::make_unique<CQKorvelApp>();
    return *app_;
  }
  // Runs f; the status ProcExit was asked for, or -1 when f returned.
  static int ExitOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const Exited& e) {
      return e.code;
    }
    return -1;
  }
  // The start-up: 101 when it returned TRUE, 100 for FALSE, else the status it ended the process
  // with.
  int Init(CQKorvelApp& app) {
    int result = 0;
    const int code = ExitOf([&] { result = app.InitInstance(); });
    // The frame sent the standard streams to the log files: the test's own output stays here.
    plat::ProcRestoreStreams();
    return code >= 0 ? code : 100 + result;
  }
  // The main loop until the quit message: the status ExitInstance ends with.
  int RunLoop(CQKorvelApp& app) { return ExitOf([&] { app.Run(); }); }
  // Started, on the renderer entry (0 software, 1 the 3D device) and in the mode given, without
  // the CD's music.
  CQKorvelApp& Started(int32 renderer = 0, int32 mode = 5) {
    CQKorvelApp& app = NewApp();
    EXPECT_EQ(Init(app), 101);
    if (auto* frame = dynamic_cast<CQKorvelFrame*>(app.GetMainFrame())) frame->ChooseRenderer(renderer);
    CfgSetVMode(mode);
    CfgSetCDAudio(0);
    return app;
  }
  // The engine demo's scene played as a mission, its start hold over.
  CQKorvelApp& Playing() {
    CQKorvelApp& app = Started();
    StartMission(&app, 0, "..\\data\\scenes\\demo.vs", 1, 1);
    Passes(5, 0);
    Passes(12, 100);
    return app;
  }
  // The name of the state on top (korvel_aids.h).
  static std::string Top() { return KorvelStateName(KorvelApp()->GetCurrentState()); }
  // The script's last step: then () in the first poll where the state on top is named top (or
  // after that many polls: movies pump the events as they play), and the loop is asked to end.
  void Until(const std::string& top, std::function<void()> then, int left = 5000) {
    events_->Do([this, top, then, left] {
      if (Top() == top || left == 0) {
        then();
        plat::EvPostQuit(0);
        return;
      }
      events_->Idle(1);
      Until(top, then, left - 1);
    });
  }
  // n passes of the loop, each after moving the clock on by ms; then after, in the loop.
  void Passes(int n, uint32_t ms = 0, std::function<void()> after = {}) {
    for (int i = 0; i < n; ++i) {
      events_->Do([ms] { plat::ClockAdvance(ms); });
      events_->Idle(1);
    }
    if (after) events_->Do(after);
  }

  std::vector<Box> boxes;
  std::vector<int> answers;
  std::function<void()> onBox;
  TempDir dir_;
  std::unique_ptr<plat::EventScript> events_;
  std::unique_ptr<CQKorvelApp> app_;
  std::filesystem::path previous_;
};

}  // namespace ktest
