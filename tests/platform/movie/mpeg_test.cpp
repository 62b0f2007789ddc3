// The MPEG movie device on a moviegen MPEG-1 file: every picture shown in order at its time on
// the manual clock, its sound handed to the host's stream, the break key, repeat, from and to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/events/script.h"
#include "platform/fs/fs.h"
#include "platform/movie/mpeg.h"
#include "tests/support/support.h"
#include "tools/moviegen/moviegen.h"

namespace {

constexpr int32_t kFrames = 25;  // one second at 25 a second

// Records the frame number of every picture; pulls sound as a mixer would while the player waits.
class RecordingHost final : public plat::MovieHost {
 public:
  void pixelMasks(uint32_t* r, uint32_t* g, uint32_t* b) override {
    *r = 0xF800;
    *g = 0x07E0;
    *b = 0x001F;
  }
  plat::MovieRect windowRect() override { return plat::MovieRect{0, 0, 320, 240}; }
  void showPicture(const uint16_t* px, int32_t pitch, const plat::MovieRect& d) override {
    last = d;
    auto at = [&](int32_t x, int32_t y) {
      const uint16_t v = px[size_t(y) * size_t(pitch / 2) + size_t(x)];
      return uint32_t(v >> 11) << 19 | uint32_t((v >> 5) & 63) << 10 | uint32_t(v & 31) << 3;
    };
    numbers.push_back(moviegen::ReadFrameNumber(at, d.width));
  }
  bool openSound(uint32_t rate, Pull p, void* u) override {
    EXPECT_EQ(rate, 44100u);
    pull = p;
    user = u;
    return true;
  }
  void closeSound() override { pull = nullptr; }
  void idle() override {
    if (!pull) return;
    uint8_t block[4096];
    pulled += pull(user, block, sizeof block);
  }
  std::vector<int32_t> numbers;
  plat::MovieRect last;
  Pull pull = nullptr;
  void* user = nullptr;
  uint64_t pulled = 0;
};

class MpegDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ClockUseManual(0);
    path_ = (dir_.path() / "movie.mpg").string();
    std::string error;
    ASSERT_TRUE(moviegen::WriteMpeg(path_, 160, 120, 25, kFrames, 22050, &error)) << error;
  }
  void TearDown() override {
    plat::MovieSetPictureLimit(0);
    plat::ClockUseReal();
  }
  std::unique_ptr<plat::MovieDevice> Opened() {
    auto device = plat::MovieOpenMpegDevice(&host_);
    EXPECT_EQ(device->open(path_), plat::kMciOk);
    EXPECT_EQ(device->setBreakKey(27, window_), plat::kMciOk);
    EXPECT_EQ(device->window(window_), plat::kMciOk);
    return device;
  }
  ktest::TempDir dir_;
  std::string path_;
  RecordingHost host_;
  HWND window_ = reinterpret_cast<HWND>(0x10);
};

TEST_F(MpegDevice, PlaysEveryPictureInOrderWithItsSound) {
  plat::EventScript events;
  events.Post(window_, plat::kMsgKeyDown, 'A');  // keys other than the break key are the movie's
  auto device = Opened();
  EXPECT_EQ(device->play(0, -1, false), plat::kMciOk);
  std::vector<int32_t> want;
  for (int32_t i = 0; i < kFrames; ++i) want.push_back(i);
  EXPECT_EQ(host_.numbers, want);
  EXPECT_EQ(host_.last.width, 320);  // the window's size: scaled up
  const plat::MoviePlayStats stats = plat::MovieLastPlayStats();
  EXPECT_EQ(stats.pictures, kFrames);
  EXPECT_EQ(stats.dropped, 0);
  EXPECT_FALSE(stats.broken);
  EXPECT_GT(stats.soundFrames, 44100 * 9 / 10);
  EXPECT_GT(host_.pulled, 0u);
  EXPECT_EQ(host_.pull, nullptr);  // the stream is closed when the play ends
  EXPECT_EQ(device->stop(), plat::kMciOk);
  EXPECT_EQ(device->close(), plat::kMciOk);
  EXPECT_NE(device->play(0, -1, false), plat::kMciOk);  // closed
}

TEST_F(MpegDevice, FromAndToAreMilliseconds) {
  plat::EventScript events;
  auto device = Opened();
  ASSERT_EQ(device->putDestination(plat::MovieRect{0, 0, 160, 120}), plat::kMciOk);
  EXPECT_EQ(device->play(400, 800, false), plat::kMciOk);
  ASSERT_FALSE(host_.numbers.empty());
  EXPECT_EQ(host_.numbers.front(), 10);
  EXPECT_EQ(host_.numbers.back(), 20);
  EXPECT_EQ(host_.last.width, 160);
}

TEST_F(MpegDevice, TheBreakKeyEndsThePlay) {
  plat::EventScript events;
  events.Idle(40).Post(window_, plat::kMsgKeyDown, 27);
  auto device = Opened();
  EXPECT_EQ(device->play(0, -1, true), plat::kMciOk);
  const plat::MoviePlayStats stats = plat::MovieLastPlayStats();
  EXPECT_TRUE(stats.broken);
  EXPECT_GT(stats.pictures, 0);
  EXPECT_LT(stats.pictures, kFrames);
}

TEST_F(MpegDevice, RepeatStartsOverAtTheEnd) {
  plat::EventScript events;
  plat::MovieSetPictureLimit(kFrames + 5);
  auto device = Opened();
  EXPECT_EQ(device->play(0, -1, true), plat::kMciOk);
  ASSERT_EQ(host_.numbers.size(), size_t(kFrames + 5));
  EXPECT_EQ(host_.numbers[kFrames], 0);
  EXPECT_EQ(plat::MovieLastPlayStats().loops, 1);
}

// Damaged streams the fuzz target found, played as the program plays them: one whose passes after
// the first show no picture (its repeating play must end), one whose sound changes its channels
// on the way (the converter must follow, not read planes the frame lacks).
TEST_F(MpegDevice, DamagedStreamsPlayOutSafely) {
  const struct {
    const char* file;
    bool repeat;
  } cases[] = {{"repeat-without-pictures", true}, {"channels-change", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    plat::EventScript events;
    plat::MovieSetPictureLimit(24);
    std::string bytes;
    ASSERT_TRUE(plat::ReadWholeFile((ktest::SourceDir() / "fuzz/corpus/mpeg" / c.file).string(), &bytes));
    ASSERT_TRUE(plat::WriteFileAtomic(path_, bytes.data(), bytes.size()));
    auto device = plat::MovieOpenMpegDevice(&host_);
    ASSERT_EQ(device->open(path_), plat::kMciOk);
    device->play(0, -1, c.repeat);
    const plat::MoviePlayStats stats = plat::MovieLastPlayStats();
    EXPECT_LT(stats.pictures, 24);
    EXPECT_LE(stats.loops, 1);
    EXPECT_EQ(device->close(), plat::kMciOk);
  }
}

TEST_F(MpegDevice, CommandsNeedAnOpenMovie) {
  auto device = plat::MovieOpenMpegDevice(&host_);
  EXPECT_NE(device->play(0, -1, false), plat::kMciOk);
  EXPECT_NE(device->putDestination(plat::MovieRect{}), plat::kMciOk);
  EXPECT_NE(device->open((dir_.path() / "missing.mpg").string()), plat::kMciOk);
  const std::string junk(4000, 'x');
  ASSERT_TRUE(plat::WriteFileAtomic(path_, junk.data(), junk.size()));
  EXPECT_NE(device->open(path_), plat::kMciOk);
  EXPECT_NE(device->close(), plat::kMciOk);
}

}  // namespace
