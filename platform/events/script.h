// plat events, scripted back end: a deterministic event source for tests.
//
// A script is a list of steps that the queue's polls consume in order: a message to post, a number
// of polls that find nothing, an action to run (checks between passes), or the quit message.
// Waits never block: each one advances the script's clock by its timeout (timers fire by that
// clock) and is recorded. When the script runs out, polls find nothing; after kRunOutLimit such
// polls the script posts the quit message (code kRunOutCode) so that a test cannot hang.
// While a script is installed, new windows are memory windows. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/events/events.h"

namespace plat {

class EventScript final : public EvBackend {
 public:
  static constexpr int kRunOutLimit = 100000;
  static constexpr int kRunOutCode = 99;

  // Installs itself as the back end; the destructor empties the queue and the timers and puts
  // the desktop back end back.
  EventScript();
  ~EventScript() override;
  EventScript(const EventScript&) = delete;
  EventScript& operator=(const EventScript&) = delete;

  EventScript& Post(HWND window, uint32_t id, WPARAM wparam = 0, LPARAM lparam = 0);
  EventScript& Idle(int polls);
  EventScript& Do(std::function<void()> action);
  EventScript& Quit(int code = 0);

  bool ranOut() const { return ranOut_; }
  int polls() const { return polls_; }
  const std::vector<int>& waits() const { return waits_; }
  void advanceClock(uint64_t ms) { nowMs_ += ms; }

  void Poll() override;
  void Wait(int timeoutMs) override;
  void Wake() override {}
  uint64_t NowMs() override { return nowMs_; }
  bool Desktop() const override { return false; }

 private:
  struct Step {
    enum Kind { kPost, kIdle, kDo, kQuit } kind;
    Message message;
    int count;
    std::function<void()> action;
  };
  std::deque<Step> steps_;
  std::vector<int> waits_;
  uint64_t nowMs_ = 0;
  int polls_ = 0;
  int emptyPolls_ = 0;
  bool ranOut_ = false;
};

}  // namespace plat
