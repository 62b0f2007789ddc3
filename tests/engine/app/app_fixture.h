// Shared pieces of the application tests: recording states, a test application, and the
// scripted event source, exit handler and message-box sink every test installs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/gameapp.h"
#include "app/gameframe.h"
#include "platform/events/script.h"
#include "platform/msgbox/msgbox.h"
#include "platform/process/process.h"

namespace apptest {

using Log = std::vector<std::string>;

// Every call a state receives, as "Name.Operation" (with the value where there is one).
class LogState : public CQGameState {
 public:
  LogState(std::string name, Log* log) : name_(std::move(name)), log_(log) {}

  void Activate(int32 state) override { Add("Activate(" + std::to_string(state) + ")"); }
  void OnRequest() override { Add("OnRequest"); }
  BOOL Enter() override {
    Add("Enter");
    return acceptEnter ? TRUE : FALSE;
  }
  BOOL Update() override {
    ++updates;
    Add("Update");
    return onUpdate ? onUpdate(updates) : TRUE;
  }
  void OnLeaveRequest() override { Add("OnLeaveRequest"); }
  void Exit() override { Add("Exit"); }
  void Pause(int32 value) override { Add("Pause(" + std::to_string(value) + ")"); }
  void Resume(int32 value) override { Add("Resume(" + std::to_string(value) + ")"); }
  int32 OnMciNotify(WPARAM flags, LPARAM device) override {
    Add("OnMciNotify(" + std::to_string(flags) + "," + std::to_string(device) + ")");
    return 5;
  }

  bool acceptEnter = true;
  int updates = 0;
  // Called with the update count; the result is Update's (by default every update quits).
  std::function<BOOL(int)> onUpdate;

 private:
  void Add(const std::string& what) {
    if (log_ != nullptr) {
      log_->push_back(name_ + "." + what);
    }
  }
  std::string name_;
  Log* log_;
};

// A frame that keeps its logs where they are.
class TestFrame : public CQGameFrame {
 public:
  TestFrame() : CQGameFrame(nullptr) {}
};

class TestApp : public CQGameApp {
 public:
  bool withFrame = false;
  BOOL initResult = TRUE;
  int shutdowns = 0;

  std::unique_ptr<CQGameFrame> CreateMainFrame() override {
    if (!withFrame) {
      return nullptr;
    }
    auto frame = std::make_unique<TestFrame>();
    if (!frame->Create()) {
      return nullptr;
    }
    return frame;
  }
  BOOL InitEngine(HWND window) override { return CQGameApp::InitEngine(window) && initResult; }
  void ShutdownEngine() override {
    ++shutdowns;
    CQGameApp::ShutdownEngine();
  }
};

struct ExitCalled {
  int code;
};

struct Box {
  HWND owner;
  std::string text, caption;
  uint32_t flags;
};

// Installs the scripted events, the exit handler and the box sink for one test.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ProcSetExitHandler([](int code) { throw ExitCalled{code}; });
    plat::MsgBoxSetSink(
        [this](HWND owner, const std::string& text, const std::string& caption, uint32_t flags) {
          boxes.push_back({owner, text, caption, flags});
          return plat::kIdOk;
        });
  }
  void TearDown() override {
    plat::ProcSetExitHandler(nullptr);
    plat::MsgBoxSetSink(nullptr);
  }

  plat::EventScript script;
  std::vector<Box> boxes;
  Log log;
};

}  // namespace apptest
