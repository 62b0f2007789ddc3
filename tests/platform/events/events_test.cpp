#include "platform/events/events.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/events/script.h"
#include "platform/window/window.h"

namespace {

struct Recorder : plat::WindowHandler {
  std::vector<uint32_t> ids;
  std::vector<WPARAM> wparams;
  intptr_t OnMessage(HWND window, uint32_t id, WPARAM wparam, LPARAM) override {
    ids.push_back(id);
    wparams.push_back(wparam);
    if (id == plat::kMsgPaint) {
      plat::PaintContext p = plat::WinBeginPaint(window);
      plat::WinEndPaint(p);
    }
    return 0;
  }
};

// Drains the queue the way a message loop does, waiting when nothing is there.
int Drain(int maxIdle) {
  int code = -1;
  for (int idle = 0; idle < maxIdle;) {
    if (plat::EvPeek()) {
      if (!plat::EvPump(&code)) {
        return code;
      }
    } else {
      plat::EvWait(20);
      ++idle;
    }
  }
  return code;
}

TEST(Events, PostedMessagesComeBeforePaintAndTimersInOrder) {
  plat::EventScript script;
  Recorder rec;
  HWND w = plat::WinCreate({"t", 64, 32}, &rec);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(rec.ids, std::vector<uint32_t>{plat::kMsgCreate});  // sent at once
  plat::WinShow(w);                                             // activation, and a paint
  plat::EvSetTimer(w, 7, 50);
  script.Post(w, plat::kMsgKeyDown, plat::kKeyEscape).Idle(6).Quit(3);
  EXPECT_EQ(Drain(100), 3);
  // Activation and the key come first; the paint once nothing else waits; the timer after 50 ms
  // of waiting on the script's clock, and again every 50 ms.
  ASSERT_GE(rec.ids.size(), 5u);
  EXPECT_EQ(rec.ids[1], plat::kMsgActivate);
  EXPECT_EQ(rec.ids[2], plat::kMsgKeyDown);
  EXPECT_EQ(rec.ids[3], plat::kMsgPaint);
  EXPECT_EQ(rec.ids[4], plat::kMsgTimer);
  EXPECT_EQ(rec.wparams[4], 7u);
  int paints = 0;
  for (uint32_t id : rec.ids) {
    paints += id == plat::kMsgPaint;
  }
  EXPECT_EQ(paints, 1);  // a painted window is not asked again
  plat::WinDestroy(w);
  EXPECT_EQ(rec.ids.back(), plat::kMsgDestroy);
}

TEST(Events, DestroyedWindowsLoseTheirMessagesAndTimers) {
  plat::EventScript script;
  Recorder rec;
  HWND w = plat::WinCreate({"t", 8, 8}, &rec);
  plat::EvPost(w, plat::kMsgUser, 0, 0);
  plat::EvSetTimer(w, 1, 10);
  plat::WinDestroy(w);
  script.Idle(5).Quit(0);
  EXPECT_EQ(Drain(50), 0);
  EXPECT_EQ(rec.ids, (std::vector<uint32_t>{plat::kMsgCreate, plat::kMsgDestroy}));
}

TEST(Events, CreateCanBeRefused) {
  plat::EventScript script;
  struct Refuser : plat::WindowHandler {
    std::vector<uint32_t> ids;
    intptr_t OnMessage(HWND, uint32_t id, WPARAM, LPARAM) override {
      ids.push_back(id);
      return id == plat::kMsgCreate ? -1 : 0;
    }
  } refuser;
  EXPECT_EQ(plat::WinCreate({"t", 8, 8}, &refuser), nullptr);
  EXPECT_EQ(refuser.ids, (std::vector<uint32_t>{plat::kMsgCreate, plat::kMsgDestroy}));
}

TEST(Events, PostsFromAnotherThreadArrive) {
  plat::EventScript script;
  std::thread poster([] { plat::EvPost(nullptr, plat::kMsgUser + 1, 5, 6); });
  poster.join();
  plat::Message m{};
  ASSERT_TRUE(plat::EvGet(&m));
  EXPECT_EQ(m.id, plat::kMsgUser + 1u);
  EXPECT_EQ(m.wparam, 5u);
  EXPECT_EQ(m.lparam, 6);
}

TEST(Events, PackedPointsKeepTheirSign) {
  const LPARAM p = plat::MsgPack(-5, 300);
  EXPECT_EQ(plat::MsgLow(p), -5);
  EXPECT_EQ(plat::MsgHigh(p), 300);
}

// The desktop back end under SDL's headless driver: a real window that shows and closes.
TEST(DesktopEvents, WindowOpensPaintsAndCloses) {
  Recorder rec;
  // Without OpenGL: the GL driver's own allocations are not ours to check.
  HWND w = plat::WinCreate({"desktop", 64, 48, false}, &rec);
  ASSERT_NE(w, nullptr);
  plat::WinShow(w);
  plat::WinUpdate(w);
  plat::EvPost(w, plat::kMsgClose, 0, 0);
  bool closed = false;
  for (int i = 0; i < 200 && !closed; ++i) {
    plat::Message m{};
    while (plat::EvGet(&m)) {
      plat::EvDispatch(m);
      closed |= m.id == plat::kMsgClose;
    }
    if (!closed) {
      plat::EvWait(5);
    }
  }
  EXPECT_TRUE(closed);
  plat::WinDestroy(w);
  plat::EvShutdown();
}

}  // namespace
