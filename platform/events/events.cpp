// The message queue, timers and dispatch; the back ends only feed events in.
#include "platform/events/events.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/events/events_internal.h"
#include "platform/window/window_internal.h"

namespace plat {

namespace {

// One entry per window and id, which EvSetTimer maintains. dueMs is an absolute time on the back
// end's NowMs clock.
struct Timer {
  HWND window;
  uint32_t id;
  uint32_t periodMs;
  uint64_t dueMs;
};

std::mutex g_lock;  // guards the queue: EvPost may come from other threads
std::deque<Message> g_queue;
std::vector<Timer> g_timers;  // main thread only
EvBackend* g_backend = nullptr;
// The thread that reads the queue; only posts from other threads need to wake it.
std::atomic<std::thread::id> g_reader{};

// With the queue empty, window systems make a paint message, then a timer message.
bool SynthesizeLowPriority(EvBackend& backend) {
  // Paint goes ahead of timers, so a window that keeps needing paint holds them back. The window
  // stays marked until EvDispatch validates it.
  if (HWND window = WinFirstNeedingPaint()) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_queue.push_back({window, kMsgPaint, 0, 0});
    return true;
  }
  if (g_timers.empty()) {
    return false;
  }
  const uint64_t now = backend.NowMs();
  for (Timer& t : g_timers) {
    if (now >= t.dueMs) {
      // Counted from now and not from the missed time, so a late timer does not fire in a burst:
      // with a period of 100, due at 1000 and seen at 1250, it gives one message and is next due
      // at 1350. One message is made per call.
      t.dueMs = now + t.periodMs;
      std::lock_guard<std::mutex> hold(g_lock);
      g_queue.push_back({t.window, kMsgTimer, t.id, 0});
      return true;
    }
  }
  return false;
}

bool QueueEmpty() {
  // The mutex is not recursive, so callers must not hold g_lock here.
  std::lock_guard<std::mutex> hold(g_lock);
  return g_queue.empty();
}

}  // namespace

EvBackend& EvCurrentBackend() {
  if (g_backend == nullptr) {
    g_backend = &EvDesktopBackend();
  }
  return *g_backend;
}

void EvUseBackend(EvBackend* backend) { g_backend = backend; }

EvBackend* EvInstalledBackend() { return g_backend; }

// Leaves the message in the queue. The back end is polled only when the queue is empty, and
// without g_lock held, so that it can call EvPost. Storing the thread id first lets posts made on
// this thread skip the wake.
bool EvPeek(Message* out) {
  g_reader.store(std::this_thread::get_id());
  EvBackend& backend = EvCurrentBackend();
  if (QueueEmpty()) {
    backend.Poll();
    if (QueueEmpty()) {
      SynthesizeLowPriority(backend);
    }
  }
  std::lock_guard<std::mutex> hold(g_lock);
  if (g_queue.empty()) {
    return false;
  }
  if (out != nullptr) {
    *out = g_queue.front();
  }
  return true;
}

bool EvGet(Message* out) {
  if (!EvPeek(nullptr)) {
    return false;
  }
  // The lock was released since EvPeek, but EvPost only appends, so a post in between cannot
  // change the front.
  std::lock_guard<std::mutex> hold(g_lock);
  *out = g_queue.front();
  g_queue.pop_front();
  return true;
}

// Takes the oldest message with this id, for whichever window, from anywhere in the queue; the
// others keep their order. It neither polls the back end nor makes paint or timer messages.
bool EvTake(uint32_t id, Message* out) {
  std::lock_guard<std::mutex> hold(g_lock);
  const auto it = std::find_if(g_queue.begin(), g_queue.end(), [id](const Message& m) { return m.id == id; });
  if (it == g_queue.end()) {
    return false;
  }
  *out = *it;
  g_queue.erase(it);
  return true;
}

intptr_t EvDispatch(const Message& message) {
  if (message.window == nullptr) {
    return 0;
  }
  if (message.id == kMsgPaint) {
    // A window that paints nothing must not be asked again and again.
    const intptr_t result = WinCallHandler(message.window, message.id, message.wparam, message.lparam);
    WinValidate(message.window);
    return result;
  }
  return WinCallHandler(message.window, message.id, message.wparam, message.lparam);
}

// Handles at most one message. An empty queue also returns true, so false means quit and nothing
// else.
bool EvPump(int* quitCode) {
  Message m{};
  if (!EvGet(&m)) {
    return true;
  }
  if (m.id == kMsgQuit) {
    if (quitCode != nullptr) {
      *quitCode = static_cast<int>(m.wparam);
    }
    return false;
  }
  EvDispatch(m);
  return true;
}

void EvWait(int timeoutMs) {
  EvBackend& backend = EvCurrentBackend();
  if (!QueueEmpty() || WinFirstNeedingPaint() != nullptr) {
    return;
  }
  if (!g_timers.empty()) {
    const uint64_t now = backend.NowMs();
    for (const Timer& t : g_timers) {
      if (t.dueMs <= now) {
        return;
      }
      // Shortens the wait to the nearest timer: a timeout of 50 with timers due in 30 and 80
      // becomes 30. A negative timeout turns into a huge unsigned value, so the timer decides;
      // without timers it reaches the back end unchanged.
      timeoutMs = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(timeoutMs), t.dueMs - now));
    }
  }
  backend.Wait(timeoutMs);
}

void EvPost(HWND window, uint32_t id, WPARAM wparam, LPARAM lparam) {
  {
    std::lock_guard<std::mutex> hold(g_lock);
    g_queue.push_back({window, id, wparam, lparam});
  }
  // Done after the lock is released, so the woken reader does not block on it. Before the first
  // EvPeek the stored id matches no thread, so an installed back end is woken.
  if (g_backend != nullptr && g_reader.load() != std::this_thread::get_id()) {
    g_backend->Wake();
  }
}

// With a null window, the message is not removed when EvForgetWindow clears a real window's
// messages.
void EvPostQuit(int code) { EvPost(nullptr, kMsgQuit, static_cast<WPARAM>(code), 0); }

// Bypasses the queue: the handler has run by the time this returns, ahead of messages posted
// earlier.
intptr_t EvSend(HWND window, uint32_t id, WPARAM wparam, LPARAM lparam) {
  return EvDispatch({window, id, wparam, lparam});
}

void EvSetTimer(HWND window, uint32_t id, uint32_t periodMs) {
  const uint64_t due = EvCurrentBackend().NowMs() + periodMs;
  for (Timer& t : g_timers) {
    if (t.window == window && t.id == id) {
      // Setting an existing timer again restarts its wait from now and adds no second entry.
      t.periodMs = periodMs;
      t.dueMs = due;
      return;
    }
  }
  g_timers.push_back({window, id, periodMs, due});
}

void EvKillTimer(HWND window, uint32_t id) {
  std::erase_if(g_timers, [&](const Timer& t) { return t.window == window && t.id == id; });
}

// Removes both timers and queued messages, so that neither can later reach a handler through this
// window.
void EvForgetWindow(HWND window) {
  std::erase_if(g_timers, [&](const Timer& t) { return t.window == window; });
  std::lock_guard<std::mutex> hold(g_lock);
  std::erase_if(g_queue, [&](const Message& m) { return m.window == window; });
}

void EvShutdown() {
  {
    std::lock_guard<std::mutex> hold(g_lock);
    g_queue.clear();
  }
  g_timers.clear();
  // Only the desktop back end is dropped, before it is closed, and the next EvCurrentBackend
  // selects it afresh. Another installed back end stays in use.
  if (g_backend != nullptr && g_backend->Desktop()) {
    g_backend = nullptr;
  }
  EvDesktopBackendClose();
}

}  // namespace plat
