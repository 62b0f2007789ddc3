// Streams that their caller fills as they are mixed (the MPEG player's sound).
#include "tests/engine/qSound/sound_fixture.h"

namespace sndtest {
namespace {

using StreamTest = SoundTest;

struct Source {
  int pulls = 0;
  static u32 Pull(void* user, u8* out, u32 bytes) {
    auto* self = static_cast<Source*>(user);
    ++self->pulls;
    for (u32 i = 0; i + 1 < bytes; i += 2) {
      out[i] = 0x00;
      out[i + 1] = 0x40;  // a loud constant
    }
    return bytes;
  }
};

TEST_F(StreamTest, AStreamIsMixedUntilClosedAndGoesWithItsDevice) {
  Definitions("{ SYNTAX 2 SETS { } }");
  EXPECT_EQ(qSndOpenStream(44100, 2, Source::Pull, nullptr), nullptr) << "not open";
  ASSERT_EQ(Open(), 1);
  Source source;
  qSndStream* stream = qSndOpenStream(44100, 2, Source::Pull, &source);
  ASSERT_NE(stream, nullptr);
  plat::sndCaptureStart();
  plat::ClockAdvance(50);
  qSndPumpStreams();
  EXPECT_GT(source.pulls, 0);
  std::vector<int16_t> mix = plat::sndCaptureTake();
  ASSERT_FALSE(mix.empty());
  EXPECT_GT(mix.back(), 8000);
  qSndCloseStream(stream);
  const int pulls = source.pulls;
  plat::ClockAdvance(50);
  qSndPumpStreams();
  EXPECT_EQ(source.pulls, pulls) << "no pull after the close";
  // A stream whose device closed is gone with it; closing it again does nothing.
  stream = qSndOpenStream(22050, 1, Source::Pull, &source);
  ASSERT_NE(stream, nullptr);
  qSndCloseDevice();
  qSndCloseStream(stream);
  qSndCloseStream(nullptr);
}

TEST_F(StreamTest, TheThreeDApiHasNoStreams) {
  Definitions("{ SYNTAX 2 SETS { } }");
  ASSERT_EQ(Open(1), 1);
  ASSERT_EQ(qSndGetApi(), 1);
  Source source;
  EXPECT_EQ(qSndOpenStream(44100, 2, Source::Pull, &source), nullptr);
}

}  // namespace
}  // namespace sndtest
