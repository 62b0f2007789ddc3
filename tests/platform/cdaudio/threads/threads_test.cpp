// The virtual CD on a real mixer (SDL's dummy output mixes on its own thread in real time): its
// reader thread keeps a small ring filled across three tracks, and the end of the play is posted
// from the mixing thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/cdaudio/cdaudio.h"
#include "platform/events/script.h"
#include "tests/platform/cdaudio/cd_fixture.h"
#include "tests/support/support.h"

namespace {

using namespace plat;

TEST(VirtualCdThreads, AReaderThreadFeedsARealMixerToTheEndOfThePlay) {
  EventScript events;
  ktest::TempDir dir;
  for (int n = 1; n <= 3; ++n) cdtest::WriteTrack(dir.str(), n, cdtest::CdTrack(n, 4410));  // 0.3 s in all
  auto mixer = sndOpenDevice(SndBackEnd::kSdl, 44100);
  ASSERT_NE(mixer, nullptr);
  auto cd = cdOpenVirtual(dir.str(), mixer.get(), 4096);  // 23 ms ahead: refilled about 60 times
  uint16_t id = 0;
  ASSERT_EQ(cd->Open(&id), kMciOk);
  const HWND window = reinterpret_cast<HWND>(0x77);
  ASSERT_EQ(cd->Play(1, 0, window), kMciOk);
  Message m{};
  bool ended = false;
  for (int i = 0; i < 1000 && !ended; ++i) {  // at most ten seconds
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ended = EvGet(&m);
  }
  ASSERT_TRUE(ended);
  EXPECT_EQ(m.window, window);
  EXPECT_EQ(m.id, kMsgMciNotify);
  EXPECT_EQ(m.wparam, WPARAM(kMciNotifySuccessful));
  EXPECT_EQ(m.lparam, LPARAM(id));
  // A second play stopped half-way: the reader thread is left waiting and the close joins it.
  ASSERT_EQ(cd->Play(1, 0, window), kMciOk);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(cd->Stop(), kMciOk);
  EXPECT_TRUE(EvGet(&m));
  EXPECT_EQ(m.wparam, WPARAM(kMciNotifyAborted));
  EXPECT_EQ(cd->Close(), kMciOk);
}

}  // namespace
