// The demo's music, headless: CD track 2 plays from the first frame and, when it ends, its
// notification brings it back, about a frame later.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/demo_capture.h"
#include "game/demo_sound.h"
#include "platform/bytes/bytes.h"
#include "platform/fs/fs.h"
#include "qVideo/qvideo.h"
#include "tests/support/support.h"

namespace {

// The left channel of a 16-bit stereo WAV written by our tools (44-byte header).
std::vector<float> LeftChannel(const std::string& path) {
  std::string wav;
  EXPECT_TRUE(plat::ReadWholeFile(path, &wav)) << path;
  std::vector<float> left;
  const auto* p = reinterpret_cast<const uint8_t*>(wav.data());
  for (size_t at = 44; at + 4 <= wav.size(); at += 4) left.push_back(float(plat::LoadS16LE(p + at)));
  return left;
}

// The best normalised correlation of mix[at + lag ..] with track[from ..] over n samples, for
// lags 0..maxLag; the lag in *bestLag.
double BestMatch(const std::vector<float>& mix, size_t at, const std::vector<float>& track, size_t from, size_t n,
                 size_t maxLag, size_t* bestLag) {
  double best = -1;
  for (size_t lag = 0; lag <= maxLag && at + lag + n <= mix.size(); ++lag) {
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; i += 2) {
      const double a = mix[at + lag + i], b = track[from + i];
      ab += a * b;
      aa += a * a;
      bb += b * b;
    }
    const double c = aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
    if (c > best) {
      best = c;
      *bestLag = lag;
    }
  }
  return best;
}

TEST(DemoMusic, TrackTwoLoopsBehindTheDemo) {
  const std::string textures = (ktest::BuildDir() / "data" / "common" / "textures").string();
  ktest::TempDir dir;
  const std::string mix = dir.str() + "/mix.wav";
  DemoSoundConfigure(0, mix);
  testing::internal::CaptureStdout();
  const int code = KorvelDemoCapture(660, "", QVID_640x480x16, textures, "", 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  DemoSoundConfigure(0, "");
  ASSERT_EQ(code, 0) << printed;
  EXPECT_NE(printed.find("music: CD track 2 of 5, looping"), std::string::npos) << printed;
  const std::vector<float> heard = LeftChannel(mix);
  const std::vector<float> track = LeftChannel((ktest::BuildDir() / "data" / "cdaudio" / "track02.wav").string());
  ASSERT_EQ(heard.size(), 44100u * 11);
  ASSERT_EQ(track.size(), 44100u * 8);
  size_t lag = 99;
  EXPECT_GT(BestMatch(heard, 44100, track, 44100, 11025, 40, &lag), 0.9);  // second 1: the track
  EXPECT_EQ(lag, 1u);  // the stream's first frame
  // Two seconds into the second pass: the same music, one frame of the demo (735 samples) or so
  // later, which is the notification's way through the queue.
  EXPECT_GT(BestMatch(heard, 44100 * 10, track, 44100 * 2, 11025, 3000, &lag), 0.9);
  EXPECT_GT(lag, 600u);
  EXPECT_LT(lag, 1600u);
}

}  // namespace
