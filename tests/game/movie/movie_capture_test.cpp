// The program's movie scripts headless: the intro's frames at fixed times against the checked-in
// golden pictures, its sound in the mix, and the mission-over MPEG played to its last picture.
//
// Regenerate the golden pictures only on purpose:
//   KORVEL_UPDATE_GOLDEN=1 build-x/tests/test_game_movie --gtest_filter='*Golden*'
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/demo_movie.h"
#include "game/demo_sound.h"
#include "platform/fs/fs.h"
#include "platform/pngio/pngio.h"
#include "tests/support/support.h"
#include "tools/moviegen/moviegen.h"

namespace {

class MovieCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = ktest::BuildDir() / "bin";
    ASSERT_TRUE(std::filesystem::exists(ktest::BuildDir() / "data" / "common" / "video" / "intro.avi"))
        << "the movies are built with the korvel_data target";
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(bin_);  // the data's relative paths start at the bin folder
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    DemoSoundConfigure(0, "");
  }
  int Capture(const std::string& tag, const std::string& dir) {
    testing::internal::CaptureStdout();
    const int code = KorvelMovieCapture(tag, 1000, dir);
    testing::internal::GetCapturedStdout();
    return code;
  }
  static std::vector<uint8_t> Png(const std::string& path, int32_t* w = nullptr) {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(plat::PngReadRgba(path, &width, &height, &rgba)) << path;
    if (w) *w = width;
    return rgba;
  }
  std::filesystem::path bin_, previous_;
  ktest::TempDir tmp_;
};

TEST_F(MovieCapture, IntroFramesMatchTheGoldenPictures) {
  const std::string out = (tmp_.path() / "intro").string();
  ASSERT_EQ(Capture("INTRO", out), 0);
  // The fade in, the logo, the blur, the movie, the fade out and the closing card.
  for (int frame : {15, 50, 67, 90, 135, 150}) {
    char name[64];
    std::snprintf(name, sizeof name, "frame_%04d.png", frame);
    const std::vector<uint8_t> got = Png(out + "/" + name);
    ASSERT_FALSE(got.empty()) << name;
    std::snprintf(name, sizeof name, "intro_frame%04d.png", frame);
    const std::string golden = (ktest::SourceDir() / "tests" / "fixtures" / "game" / name).string();
    const char* update = std::getenv("KORVEL_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
      ASSERT_TRUE(plat::PngWriteRgba(golden, 640, 480, got));
      continue;
    }
    const std::vector<uint8_t> want = Png(golden);
    ASSERT_EQ(want.size(), got.size()) << golden;
    size_t differing = 0;
    for (size_t i = 0; i < got.size(); i += 4) {
      differing += got[i] != want[i] || got[i + 1] != want[i + 1] || got[i + 2] != want[i + 2];
    }
    EXPECT_EQ(differing, 0u) << "pixels that differ from " << golden;
  }
}

// The loudest sample of the tenth of a second from `seconds` on, in a 16-bit stereo WAV image.
int Peak(const std::string& wav, double seconds) {
  const size_t at = 44 + size_t(seconds * 44100) * 4;
  int peak = 0;
  for (size_t i = at; i + 2 <= at + 4410 * 4 && i + 2 <= wav.size(); i += 2) {
    peak = std::max(peak, std::abs(int(int16_t(uint8_t(wav[i]) | uint8_t(wav[i + 1]) << 8))));
  }
  return peak;
}

TEST_F(MovieCapture, TheIntroPlaysItsSound) {
  const std::string wav = (tmp_.path() / "intro.wav").string();
  DemoSoundConfigure(0, wav);
  ASSERT_EQ(Capture("INTRO", ""), 0);
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(wav, &bytes));
  ASSERT_GT(bytes.size(), 44u + 44100u * 4);
  // The fanfare near the start, the movie's own tone (streamed) later.
  EXPECT_GT(Peak(bytes, 1.2), 1000) << "fanfare";
  EXPECT_GT(Peak(bytes, 3.0), 1000) << "the movie's tone";
}

TEST_F(MovieCapture, MissionOverPlaysTheMpegToItsLastPicture) {
  const std::string out = (tmp_.path() / "over").string();
  const std::string wav = (tmp_.path() / "over.wav").string();
  DemoSoundConfigure(0, wav);
  ASSERT_EQ(Capture("MISSIONOVER", out), 0);
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(wav, &bytes));
  EXPECT_GT(Peak(bytes, 1.5), 1000) << "the movie's sound through the mixer's stream";
  int32_t w = 0;
  const std::vector<uint8_t> last = Png(out + "/frame_0000.png", &w);
  ASSERT_EQ(w, 640);
  auto at = [&](int32_t x, int32_t y) {
    const size_t i = (size_t(y) * 2 * 640 + size_t(x) * 2) * 4;  // the 320 x 240 movie scaled up twice
    return uint32_t(last[i]) << 16 | uint32_t(last[i + 1]) << 8 | last[i + 2];
  };
  EXPECT_EQ(moviegen::ReadFrameNumber(at, 320), 74);
}

}  // namespace
