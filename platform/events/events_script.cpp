// The scripted back end of the message queue.
#include "platform/events/events_internal.h"
#include "platform/events/script.h"

namespace plat {

// Feeds the message queue from a list of steps that tests build by chaining Post, Idle, Do and
// Quit. Poll takes steps off the front and hands their messages on through EvPost; Wait only
// records its timeout and moves the clock. The object is the installed back end from construction
// until destruction.
EventScript::EventScript() { EvUseBackend(this); }

EventScript::~EventScript() {
  if (EvInstalledBackend() == this) {
    EvUseBackend(nullptr);
  }
  // Whatever the script left queued (a quit, timers) must not reach the next test.
  EvShutdown();
}

EventScript& EventScript::Post(HWND window, uint32_t id, WPARAM wparam, LPARAM lparam) {
  steps_.push_back({Step::kPost, Message{window, id, wparam, lparam}, 0, {}});
  return *this;
}

EventScript& EventScript::Idle(int polls) {
  if (polls > 0) {
    steps_.push_back({Step::kIdle, Message{}, polls, {}});
  }
  return *this;
}

EventScript& EventScript::Do(std::function<void()> action) {
  steps_.push_back({Step::kDo, Message{}, 0, std::move(action)});
  return *this;
}

EventScript& EventScript::Quit(int code) {
  steps_.push_back({Step::kQuit, Message{nullptr, kMsgQuit, static_cast<WPARAM>(code), 0}, 0, {}});
  return *this;
}

void EventScript::Poll() {
  ++polls_;
  while (!steps_.empty()) {
    Step& step = steps_.front();
    switch (step.kind) {
      case Step::kIdle:
        // One count is used per poll, so Idle(3) gives three empty polls and the fourth reaches
        // the next step.
        if (--step.count <= 0) {
          steps_.pop_front();
        }
        return;
      case Step::kDo: {
        // The action may add steps, so take it off first.
        std::function<void()> action = std::move(step.action);
        steps_.pop_front();
        action();
        continue;
      }
      case Step::kPost:
      case Step::kQuit: {
        // Copied, because pop_front destroys the step that the reference names.
        const Message m = step.message;
        steps_.pop_front();
        EvPost(m.window, m.id, m.wparam, m.lparam);
        return;
      }
    }
  }
  // Never reset, even when steps are added later; ranOut_ limits the quit message to one.
  if (++emptyPolls_ >= kRunOutLimit && !ranOut_) {
    ranOut_ = true;
    EvPostQuit(kRunOutCode);
  }
}

void EventScript::Wait(int timeoutMs) {
  waits_.push_back(timeoutMs);
  if (timeoutMs > 0) {
    nowMs_ += static_cast<uint64_t>(timeoutMs);
  }
}

}  // namespace plat
