// Primitive widgets and the background video: point bounds, the circle's hit area, the video's
// loop over a stream without a file, its missing file and its place in a screen definition.
#include <algorithm>
#include <iterator>
#include <memory>

#include "platform/fs/fs.h"
#include "qFMV/qfmv.h"
#include "qImage/qimage.h"
#include "tests/engine/gui/gui_env.h"

namespace {

using guitest::GuiTest;

TEST(Primitives, PointsOutsideTheArrayAreNotStoredButInvalidate) {
  CGuiPolygon polygon;
  polygon.SetPoint(0, 10.7f, -3.2f);
  EXPECT_EQ(polygon.x, 10);
  EXPECT_EQ(polygon.y, -3);
  polygon.flags = 0;
  polygon.SetPoint(21, 5.0f, 5.0f);
  polygon.SetPoint(-1, 5.0f, 5.0f);
  EXPECT_EQ(polygon.pointCount, 1);
  EXPECT_TRUE(polygon.flags & QGUI_DIRTY_A);

  CGuiPolyline line;
  line.SetPoint(20, 1, 2);
  EXPECT_EQ(line.pointCount, 21);
  line.flags = 0;
  line.SetPoint(21, 3, 4);
  line.SetPoint(-5, 3, 4);
  EXPECT_EQ(line.pointCount, 21);
  EXPECT_EQ(line.points[20].x, 1);
  EXPECT_TRUE(line.flags & QGUI_DIRTY_A);
}

TEST(Primitives, ACircleIsHitStrictlyInsideItsRadius) {
  CGuiCircle circle(100, 100, 10, 0xFFFF);
  const struct {
    int32 x, y;
    bool hit;
  } cases[] = {{109, 100, true}, {110, 100, false}, {100, 90, false}, {93, 93, true}, {92, 92, false}};
  for (const auto& c : cases) EXPECT_EQ(circle.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
  circle.Show(false);
  EXPECT_FALSE(circle.HitTest(100, 100));
}

// A stream without a file: no video of its own, so a read only moves its current frame; the
// test gives it a frame count, a rate and a picture of one colour.
std::unique_ptr<CAviStream> StreamDouble(int32 frames, int32 fps, u16* pixels) {
  auto s = std::make_unique<CAviStream>("", 0);
  s->frameCount = frames;
  s->frameRate = fps;
  qImgSetSize(&s->image, 4, 3);
  qImgSetFlags(&s->image, QIMG_FLAG_16BIT);
  s->image.pixels = pixels;
  return s;
}

using Video = GuiTest;

TEST_F(Video, LoopsByTheTimePlayed) {
  CGuiVideo video;
  u16 pixels[12];
  std::fill(std::begin(pixels), std::end(pixels), u16{7});
  video.SetStream(StreamDouble(60, 15, pixels));  // four seconds
  CAviStream* frames = video.stream.get();
  video.SetPosition(-2, 5);
  const struct {
    float dt;  // played before the update
    int32 frame;
  } steps[] = {{0.0f, 0}, {0.25f, 3}, {1.75f, 30}, {1.875f, 58}, {0.125f, 0}, {0.5f, 7}};
  float played = 0.0f;
  for (const auto& s : steps) {
    video.playTime = played += s.dt;
    video.Update(0.0f);
    EXPECT_EQ(frames->currentFrame, s.frame) << played;
  }
  // The frame is drawn at the position, hanging over the left edge.
  EXPECT_EQ(display.BackPixel(0, 5), 7);
  EXPECT_EQ(display.BackPixel(1, 7), 7);
  EXPECT_EQ(display.BackPixel(2, 5), 0);
  const int32 before = frames->currentFrame;
  video.Show(false);
  video.Update(1.0f);
  EXPECT_EQ(frames->currentFrame, before);  // hidden: neither decoded nor timed
  EXPECT_FLOAT_EQ(video.playTime, played);
}

TEST_F(Video, BackgroundVideosOfADefinition) {
  // A file that is there gets a stream (here one that holds no video: a real movie is the movie
  // module's to test); a missing one none.
  const std::string clip = dir.str() + "/clip.avi";
  ASSERT_TRUE(plat::WriteFileAtomic(clip, "not a movie", 11));
  Definition("{ S { BACKGROUND_VIDEOS { { \"" + clip + "\" 630 20 { 0 0 0 } } { \"" + dir.str() +
             "/missing.avi\" 5 5 } { \"" + clip + "\" } } } }");
  display.FillBack(0x0101);
  CGuiScreen screen;
  ASSERT_NE(screen.LoadDefinition("dialog.qrd", "S", 0), nullptr);
  ASSERT_NE(screen.videos[0].stream, nullptr);
  EXPECT_EQ(screen.videos[0].stream->videoReady, 0);
  EXPECT_EQ(screen.videos[1].stream, nullptr);
  EXPECT_STREQ(screen.videos[1].fileName, (dir.str() + "/missing.avi").c_str());
  ASSERT_NE(screen.videos[2].stream, nullptr);
  const CGuiVideo& keyed = screen.videos[0];
  EXPECT_EQ(keyed.x, 630);
  EXPECT_EQ(keyed.y, 20);
  EXPECT_EQ(keyed.background, screen.grabBefore);
  EXPECT_TRUE(keyed.stream->image.flags & QIMG_FLAG_KEYED);
  EXPECT_FALSE(screen.videos[2].stream->image.flags & QIMG_FLAG_KEYED);
  EXPECT_EQ(screen.videos[2].x, 0);
  EXPECT_EQ(screen.Count(), 3);
  // Without a picture each draws only the screen that was there.
  screen.SetActive(1);
  screen.Update(0.05f);
  EXPECT_TRUE(Filled(0, 0, 640, 480, 0x0101));
}

}  // namespace
