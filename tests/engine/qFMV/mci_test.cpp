// The MCI movie: its commands in order on the scripted device and what an error does, the real
// device broken off by Escape and restarted by repeat, and the last picture kept at the end.
#include <cstring>

#include "platform/movie/mpeg.h"
#include "tests/engine/qFMV/fmv_fixture.h"

namespace fmvtest {
namespace {

using Mci = FmvTest;

std::shared_ptr<plat::MovieScriptedDevice::Shared> InstallScripted() {
  auto shared = std::make_shared<plat::MovieScriptedDevice::Shared>();
  plat::MovieSetDeviceMaker([shared](plat::MovieHost*) { return std::make_unique<plat::MovieScriptedDevice>(shared); });
  return shared;
}

TEST_F(Mci, CommandsInOrderAndErrorsOnlyReported) {
  auto device = InstallScripted();
  HWND window = reinterpret_cast<HWND>(0x20);
  CMciMovie movie("film.mpg", window);
  const RECT dest{10, 20, 330, 260};
  movie.SetDestination(&dest);
  EXPECT_EQ(movie.flags, FMV_MCI_DESTINATION_SET);
  EXPECT_EQ(movie.Play(100, -1, 1), 0);
  movie.Stop();
  const std::vector<std::string> want = {"open film.mpg", "window", "put destination 10 20 320 240", "break 27",
                                         "play 100 -1 repeat", "stop", "close"};
  EXPECT_EQ(device->log, want);
  EXPECT_TRUE(Reports().empty());

  // Every step is still tried after a failed one; each failure is reported by its text.
  device->log.clear();
  device->errors = {{"open", plat::kMciErrUnreadable}, {"play", 0x7777}};
  CMciMovie broken("film.mpg", window);
  EXPECT_EQ(broken.Play(0, 2000, 0), 0);
  EXPECT_EQ(device->log.size(), 4u);
  EXPECT_EQ(device->log.back(), "play 0 2000 once");
  EXPECT_TRUE(Reported(qFmvMciErrorText(plat::kMciErrUnreadable)));
  EXPECT_TRUE(Reported("Unknown Error ID"));
}

TEST_F(Mci, EscapeBreaksTheRealPlayerAndRepeatRestartsIt) {
  std::string error;
  ASSERT_TRUE(moviegen::WriteMpeg(Path("m.mpg"), 160, 120, 25, 25, 22050, &error)) << error;
  {
    plat::EventScript events;
    events.Idle(800).Post(nullptr, plat::kMsgKeyDown, plat::kKeyEscape);
    CMciMovie movie(Path("m.mpg").c_str(), nullptr);
    movie.Play(0, -1, 1);
    const plat::MoviePlayStats stats = plat::MovieLastPlayStats();
    EXPECT_TRUE(stats.broken);
    EXPECT_GE(stats.loops, 1) << "repeat went round before the key";
    movie.Stop();
  }
  // Played to its end, the window shows its last picture, scaled to the whole back buffer.
  plat::EventScript events;
  CMciMovie movie(Path("m.mpg").c_str(), nullptr);
  movie.Play(0, -1, 0);
  EXPECT_FALSE(plat::MovieLastPlayStats().broken);
  EXPECT_EQ(plat::MovieLastPlayStats().pictures, 25);
  EXPECT_EQ(NumberOf([](int32_t x, int32_t y) { return ShownPixel(x * 4, y * 4); }, 160), 24);
  movie.Stop();
}

TEST_F(Mci, TheFinishKeepsTheLastPictureInAWindow) {
  ASSERT_TRUE(OpenVideo(true, false));
  auto device = InstallScripted();
  // The device shows its last picture and goes; what the back buffer holds then is stale.
  device->onPlay = [] {
    qVidLock();
    for (int32 y = 0; y < 480; ++y) {
      u16* row = reinterpret_cast<u16*>(reinterpret_cast<u8*>(qVidGetBackPixels()) + ptrdiff_t(y) * qVidGetBackPitch());
      for (int32 x = 0; x < 640; ++x) row[x] = 0x07E0;
    }
    qVidUnlock();
    qVidPresent(nullptr, nullptr, 1, 1);
    qVidLock();
    std::memset(qVidGetBackPixels(), 0, size_t(qVidGetBackPitch()) * 480);
    qVidUnlock();
  };
  CFmvMciAction action(Path("m.mpg").c_str());
  action.Start(0.0);
  EXPECT_EQ(action.Update(0.0), 0);
  EXPECT_EQ(BackPixel(320, 240), 0);
  action.Finish();
  EXPECT_EQ(BackPixel(320, 240), 0x07E0);
  EXPECT_EQ(ShownPixel(5, 470), 0x07E0);
  EXPECT_EQ(device->log.back(), "close");
}

}  // namespace
}  // namespace fmvtest
