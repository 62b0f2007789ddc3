// The demo's sound, headless: the hum at its node moves round the camera that hears it, so the
// mix's loudness moves from the right channel to the left as the camera circles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/demo_capture.h"
#include "game/demo_sound.h"
#include "platform/bytes/bytes.h"
#include "platform/cdaudio/cdaudio.h"
#include "platform/fs/fs.h"
#include "qVideo/qvideo.h"
#include "tests/support/support.h"

namespace {

TEST(DemoSound, TheHumMovesRoundTheListener) {
  const std::string textures = (ktest::BuildDir() / "data" / "common" / "textures").string();
  ktest::TempDir dir;
  const std::string mix = dir.str() + "/mix.wav";
  DemoSoundConfigure(0, mix);
  plat::cdSetFolder(dir.str());  // no CD: the hum alone
  testing::internal::CaptureStdout();
  const int code = KorvelDemoCapture(720, "", QVID_640x480x16, textures, "", 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  DemoSoundConfigure(0, "");
  plat::cdSetFolder("");
  ASSERT_EQ(code, 0) << printed;
  EXPECT_NE(printed.find("music: no CD tracks"), std::string::npos) << printed;
  EXPECT_NE(printed.find("sound: mixer"), std::string::npos) << printed;
  std::string wav;
  ASSERT_TRUE(plat::ReadWholeFile(mix, &wav));
  ASSERT_GT(wav.size(), 44u);
  const uint32_t rate = plat::LoadU32LE(reinterpret_cast<const uint8_t*>(wav.data()) + 24);
  const size_t frames = (wav.size() - 44) / 4;
  EXPECT_EQ(frames, size_t(rate) * 12);  // 720 frames of 1/60 s
  // Energy of each channel over each second.
  std::vector<double> left, right;
  const auto* p = reinterpret_cast<const uint8_t*>(wav.data()) + 44;
  for (size_t s = 0; s + 1 <= frames / rate; ++s) {
    double l = 0, r = 0;
    for (size_t i = s * rate; i < (s + 1) * rate; ++i) {
      const double a = plat::LoadS16LE(p + 4 * i), b = plat::LoadS16LE(p + 4 * i + 2);
      l += a * a;
      r += b * b;
    }
    left.push_back(l);
    right.push_back(r);
  }
  ASSERT_EQ(left.size(), 12u);
  for (int s : {1, 2, 3, 4}) EXPECT_GT(right[s], 3 * left[s]) << "second " << s;  // on the right
  for (int s : {8, 9, 10, 11}) EXPECT_GT(left[s], 3 * right[s]) << "second " << s;  // then on the left
  EXPECT_GT(left[7] + right[7], 10 * (left[1] + right[1]));  // loudest as the camera passes it
}

}  // namespace
