// The whole loop for real: three generated tracks in a virtual CD folder on the null mixer, track
// 2 in mode 5, the clock past its end: the end-of-play notification goes through the message
// queue to the frame window and the application, and the track plays again.
#include <algorithm>
#include <cstdlib>

#include "app/gameapp.h"
#include "app/gameframe.h"
#include "platform/cdaudio/cdaudio.h"
#include "platform/events/script.h"
#include "tests/engine/qSound/sound_fixture.h"

namespace sndtest {
namespace {

class LoopApp final : public CQGameApp {
 public:
  std::unique_ptr<CQGameFrame> CreateMainFrame() override {
    auto frame = std::make_unique<CQGameFrame>(nullptr);
    return frame->Create() ? std::move(frame) : nullptr;
  }
};

// Peak level of a stretch of the mix.
int32 Peak(const std::vector<int16_t>& mix) {
  int32 peak = 0;
  for (const int16_t s : mix) peak = std::max(peak, std::abs(int32(s)));
  return peak;
}

TEST(CdLoop, ANotificationThroughTheFrameRestartsTheTrack) {
  plat::EventScript events;
  ktest::TempDir cd;
  const WavFormat format{2, 44100, 16, {}};
  for (int n = 1; n <= 3; ++n) {
    const std::string wav = WavSine(format, 200.0f * float(n), 8820, 0.5f);  // 0.2 s each
    char name[32];
    std::snprintf(name, sizeof name, "/track%02d.wav", n);
    ASSERT_TRUE(plat::WriteFileAtomic(cd.str() + name, wav.data(), wav.size()));
  }
  plat::cdSetFolder(cd.str());
  plat::ClockUseManual(0);
  plat::sndSelectBackEnd(plat::SndBackEnd::kNull);
  qRdrInit(nullptr);
  ktest::TempDir defs;
  ASSERT_TRUE(ktest::WriteArchive(defs.str() + "/defs.qbd", {{"sounds.qrd", ktest::QrdFromText("{ SETS { } }")}}));
  ASSERT_EQ(qRdrOpenArchive((defs.str() + "/defs.qbd").c_str(), 0), 1);

  LoopApp app;
  ASSERT_TRUE(app.InitInstance());
  for (int code = 0, n = 0; plat::EvPeek() && n < 100; ++n) plat::EvPump(&code);  // the window's own first messages
  ASSERT_EQ(qSndInit(app.MainHwnd()), 1);
  ASSERT_EQ(qSndOpen(nullptr, "sounds.qrd"), 1);
  ASSERT_EQ(qSndCdGetTrackCount(), 3);
  plat::sndCaptureStart();
  ASSERT_EQ(qSndCdPlayTrack(2, QSND_CD_LOOP_TRACK), 1);
  auto run = [](uint32_t ms) {
    plat::ClockAdvance(ms);
    qSndUpdate(0);  // the null mixer mixes up to the clock
    return plat::sndCaptureTake();
  };
  EXPECT_GT(Peak(run(150)), 8000);
  EXPECT_FALSE(plat::EvPeek());
  run(100);  // past the end: the mixer posts the notification
  EXPECT_EQ(Peak(run(100)), 0);  // silence while it waits in the queue
  plat::Message m{};
  ASSERT_TRUE(plat::EvPeek(&m));
  EXPECT_EQ(m.window, app.MainHwnd());
  EXPECT_EQ(m.id, plat::kMsgMciNotify);
  int code = 0;
  EXPECT_TRUE(plat::EvPump(&code));  // to the frame, the application and qSndCdNotify
  EXPECT_GT(Peak(run(150)), 8000);   // track 2 again
  run(100);
  EXPECT_TRUE(plat::EvPeek());  // and its end notified again

  qSndShutdown();
  plat::sndCaptureStop();
  plat::sndCaptureTake();
  plat::cdSetFolder("");
  qRdrShutdown();
  plat::sndSelectBackEnd(plat::SndBackEnd::kSdl);
  plat::ClockUseReal();
}

}  // namespace
}  // namespace sndtest
