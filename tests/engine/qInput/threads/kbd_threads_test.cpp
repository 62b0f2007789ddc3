// The keyboard from two threads, as during a mission load: the main thread feeds, polls (with
// callbacks) and flushes while a second thread reads key presses, as the briefing does. Nothing
// but the pushed codes comes out, and nothing is taken more often than it was pressed.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/input/script.h"
#include "qInput/qinput.h"

namespace {

std::atomic<int> g_callbacks{0};
void Count(int32) { ++g_callbacks; }

TEST(KeyboardThreads, PollAndFlushAgainstKeyPressReads) {
  plat::InputScript script;
  ASSERT_EQ(qInInit(nullptr, nullptr), 0);
  const int32 keys[] = {0x1E, 0x1F, 0x20, 0x30};
  for (const int32 k : keys) ASSERT_EQ(qInKbdSetKeyCallback(k, Count), 0);

  std::atomic<bool> done{false};
  std::atomic<int> read{0}, strange{0};
  std::thread briefing([&] {
    while (!done.load()) {
      const int32 code = qInKbdGetKeyPress();
      if (code == 0) {
        std::this_thread::yield();
        continue;
      }
      bool known = false;
      for (const int32 k : keys) known = known || k == code;
      if (known) {
        ++read;
      } else {
        ++strange;
      }
    }
  });

  constexpr int kRounds = 3000;
  int pressed = 0;
  for (int round = 0; round < kRounds; ++round) {
    const int32 key = keys[round % 4];
    script.Key(0, static_cast<uint32_t>(key), true).Key(0, static_cast<uint32_t>(key), false);
    ++pressed;
    qInPoll(1);
    if (round % 7 == 0) qInKbdFlush();
    qInKbdGetKeyState(key);
  }
  done = true;
  briefing.join();

  // Each press is read once at most; a callback fires at most once a round (on the press, or on
  // the release when the other thread took the press).
  EXPECT_EQ(strange.load(), 0);
  EXPECT_LE(read.load(), pressed);
  EXPECT_LE(g_callbacks.load(), pressed);
  EXPECT_GT(read.load() + g_callbacks.load(), 0);
  qInShutdown();
}

}  // namespace
