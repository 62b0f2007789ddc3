// The menu toolkit's background video over a real moviegen AVI: the stream behind the widget
// decodes the frame of the time played and starts over after the movie's length.
#include "gui/gui_video.h"
#include "tests/engine/qFMV/fmv_fixture.h"

namespace fmvtest {
namespace {

using VideoWidget = FmvTest;

TEST_F(VideoWidget, AFourSecondLoopShowsFrameZeroAgainAfterFourSeconds) {
  moviegen::AviLayout layout;
  layout.width = 32;
  layout.height = 24;
  layout.frames = 60;  // 4 s at 15 a second
  layout.sound = false;
  WriteMovie("loop.avi", layout);
  CGuiVideo video;
  video.Open(Path("loop.avi").c_str());
  ASSERT_NE(video.stream, nullptr);
  ASSERT_EQ(video.stream->videoReady, 1);
  video.SetPosition(100, 50);
  for (auto [played, frame] : {std::pair{0.0f, 0}, std::pair{2.0f, 30}, std::pair{3.97f, 59}, std::pair{4.0f, 0},
                               std::pair{4.5f, 7}}) {
    video.playTime = played;
    video.Update(0.0f);
    const qImgImage& image = video.stream->image;
    const u16* px = static_cast<const u16*>(image.pixels);
    EXPECT_EQ(NumberOf([&](int32_t x, int32_t y) { return px[size_t(y) * size_t(image.pitch) + size_t(x)]; }, 32), frame)
        << played << " s";
    EXPECT_EQ(NumberOf([](int32_t x, int32_t y) { return BackPixel(100 + x, 50 + y); }, 32), frame) << "drawn";
  }
}

}  // namespace
}  // namespace fmvtest
