/*
 * Checks the sound device by listening to its mix instead of a sound card. The device runs on the
 * null back end and a manual clock, so time passes only when a test advances it; pumping then
 * mixes that span, and the capture returns it as interleaved 16-bit stereo. Buffers are filled
 * through Lock and Unlock, streams through a callback, and the results are judged by cursor
 * positions, zero crossings and peaks. The WAV writer is tested apart, on a file in a temporary
 * folder.
 */
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/clock/clock.h"
#include "tests/support/support.h"

namespace {

using namespace plat;

constexpr uint32_t kRate = 44100;

// Gives mono 16-bit samples, low byte first: -2 is 0xFFFE and is stored as FE FF. The amplitude
// must stay within 32767 to fit the sample.
std::vector<uint8_t> Sine16(uint32_t rate, float hz, uint32_t frames, float amplitude) {
  std::vector<uint8_t> b(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    const int16_t v = int16_t(std::lround(amplitude * std::sin(2.0 * M_PI * hz * i / rate)));
    b[2 * i] = uint8_t(v);
    b[2 * i + 1] = uint8_t(uint16_t(v) >> 8);
  }
  return b;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock turns manual before the device opens, so the device starts at time 0 and no real
    // time enters the mix.
    ClockUseManual(0);
    device_ = sndOpenDevice(SndBackEnd::kNull, kRate);
    ASSERT_NE(device_, nullptr);
    sndCaptureStart();
  }
  void TearDown() override {
    sndCaptureStop();
    // The capture is shared by all tests, so what is left in it is taken out here; otherwise it
    // would turn up in the next test's first Run.
    sndCaptureTake();
    device_.reset();
    ClockUseReal();
  }
  // Locking from offset 0 over the whole length cannot wrap, so the bytes all go through the first
  // region. The checks are EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  SndBuffer* Make(uint32_t caps, const SndFormat& f, const std::vector<uint8_t>& bytes) {
    SndBuffer* b = nullptr;
    EXPECT_EQ(device_->CreateBuffer(caps, f, uint32_t(bytes.size()), &b), kSndOk);
    void *p1, *p2;
    uint32_t n1, n2;
    EXPECT_EQ(device_->Lock(b, 0, uint32_t(bytes.size()), &p1, &n1, &p2, &n2), kSndOk);
    std::memcpy(p1, bytes.data(), n1);
    EXPECT_EQ(device_->Unlock(b, p1, n1, p2, n2), kSndOk);
    return b;
  }
  // Advances the clock and returns what was mixed meanwhile.
  std::vector<int16_t> Run(uint32_t ms) {
    ClockAdvance(ms);
    device_->Pump();
    return sndCaptureTake();
  }
  std::unique_ptr<SndDevice> device_;
};

// Starts at the channel's second sample and compares it with the one two places back, which
// belongs to the same channel. Zero counts as positive, so silence has no crossings, while a 440
// Hz tone has two per cycle, 880 a second.
int ZeroCrossings(const std::vector<int16_t>& stereo, int channel) {
  int n = 0;
  for (size_t i = 2 + channel; i < stereo.size(); i += 2) {
    if ((stereo[i - 2] < 0) != (stereo[i] < 0)) ++n;
  }
  return n;
}

// The result is a double so that callers can divide it by the amplitude without losing the
// fraction.
double Peak(const std::vector<int16_t>& stereo, int channel) {
  int m = 0;
  for (size_t i = channel; i < stereo.size(); i += 2) m = std::max(m, std::abs(int(stereo[i])));
  return m;
}

// Frequency, volume and pan of a looping 440 Hz sine, measured on the mix.
TEST_F(AudioTest, MixFollowsFrequencyVolumeAndPan) {
  // Volume and pan are in hundredths of a decibel, and a share is 10^(dB/20): -2000 gives 0.1, and
  // pan 1000 lowers the left side by 10 dB to 0.316. Frequency 0 means the buffer's own rate.
  const struct {
    uint32_t frequency;
    int32_t volume, pan;
    int crossings;           // per second, per channel
    double left, right;      // peak as a share of the source's amplitude
  } cases[] = {
      {0, 0, 0, 880, 1.0, 1.0},                // 440 Hz at its own rate
      {44100, 0, 0, 1760, 1.0, 1.0},           // the 22050 Hz source at double rate
      {11025, 0, 0, 440, 1.0, 1.0},            // half rate
      {0, -2000, 0, 880, 0.1, 0.1},            // -20 dB
      {0, 0, -10000, 880, 1.0, 0.0},           // hard left
      {0, 0, 1000, 880, 0.316, 1.0},           // right by 10 dB
      {0, -10000, 0, 0, 0.0, 0.0},             // silent
  };
  const SndFormat f{1, 22050, 16};
  // One second holds 440 whole cycles, so the loop joins without a jump that would add crossings.
  const auto sine = Sine16(22050, 440, 22050, 16000);
  for (const auto& c : cases) {
    SndBuffer* b = Make(kSndCtrlVolume | kSndCtrlPan | kSndCtrlFrequency, f, sine);
    ASSERT_EQ(device_->SetFrequency(b, c.frequency), kSndOk);
    ASSERT_EQ(device_->SetVolume(b, c.volume), kSndOk);
    ASSERT_EQ(device_->SetPan(b, c.pan), kSndOk);
    ASSERT_EQ(device_->Play(b, true), kSndOk);
    const auto mix = Run(1000);
    ASSERT_EQ(mix.size(), size_t(2 * kRate));
    // Both channels are counted together and a silent one adds nothing, so the expected number is
    // doubled only when both sides sound. Hard left expects 880, the centre 1760.
    EXPECT_NEAR(ZeroCrossings(mix, 0) + ZeroCrossings(mix, 1), c.crossings * ((c.left > 0) + (c.right > 0)), 6) << c.frequency;
    EXPECT_NEAR(Peak(mix, 0) / 16000, c.left, 0.02) << c.volume << " " << c.pan;
    EXPECT_NEAR(Peak(mix, 1) / 16000, c.right, 0.02) << c.volume << " " << c.pan;
    // Without this the looping buffer would still sound in the next case's mix.
    device_->Release(b);
  }
}

TEST_F(AudioTest, OneShotStopsAtItsEndAndLoopsWrap) {
  const SndFormat f{1, kRate, 8};
  std::vector<uint8_t> ramp(4410, 0xC0);  // 0.1 s of a constant level
  SndBuffer* once = Make(kSndCtrlVolume, f, ramp);
  SndBuffer* loop = Make(kSndCtrlVolume, f, ramp);
  device_->Play(once, false);
  device_->Play(loop, true);
  Run(50);
  uint32_t play = 0, status = 0;
  device_->GetPosition(once, &play, nullptr);
  EXPECT_EQ(play, 2205u);
  // Now 150 ms have passed, or 6615 frames: the one-shot ended at 4410, and the loop stands at
  // 6615 - 4410 = 2205. With 8-bit mono a byte offset equals a frame number.
  Run(100);
  device_->GetStatus(once, &status);
  EXPECT_EQ(status, 0u);
  device_->GetPosition(once, &play, nullptr);
  EXPECT_EQ(play, 0u);  // rewound at its end
  device_->GetStatus(loop, &status);
  EXPECT_EQ(status, kSndPlaying | kSndLooping);
  device_->GetPosition(loop, &play, nullptr);
  EXPECT_EQ(play, 2205u);  // 0.15 s wrapped at 0.1 s
  // Moving a playing cursor takes effect at once.
  device_->SetPosition(loop, 100);
  device_->GetPosition(loop, &play, nullptr);
  EXPECT_EQ(play, 100u);
}

TEST_F(AudioTest, DuplicatesShareSamplesWithTheirOwnCursorAndControls) {
  const SndFormat f{1, kRate, 16};
  SndBuffer* a = Make(kSndCtrlVolume, f, Sine16(kRate, 100, 4410, 8000));
  ASSERT_EQ(device_->SetVolume(a, -500), kSndOk);
  SndBuffer* d = nullptr;
  ASSERT_EQ(device_->Duplicate(a, &d), kSndOk);
  // Both start at 1 so that the zeros expected below must have been written by the calls.
  uint32_t status = 1, play = 1;
  int32_t volume = 0;
  device_->GetStatus(d, &status);
  EXPECT_EQ(status, 0u);  // starts stopped
  device_->GetVolume(d, &volume);
  EXPECT_EQ(volume, -500);
  device_->Play(a, true);
  Run(10);
  device_->GetPosition(d, &play, nullptr);
  EXPECT_EQ(play, 0u);
  // The volume was copied when the duplicate was made; from then on a change to one leaves the
  // other alone.
  device_->SetVolume(d, -1000);
  device_->GetVolume(a, &volume);
  EXPECT_EQ(volume, -500);
  // The samples are shared: a write through the source is heard through the duplicate.
  void *p1, *p2;
  uint32_t n1, n2;
  ASSERT_EQ(device_->Lock(a, 0, 2, &p1, &n1, &p2, &n2), kSndOk);
  static_cast<uint8_t*>(p1)[0] = 0x34;
  static_cast<uint8_t*>(p1)[1] = 0x12;
  device_->Unlock(a, p1, n1, p2, n2);
  // The source is unlocked first, because written data reaches the buffer at Unlock.
  ASSERT_EQ(device_->Lock(d, 0, 2, &p1, &n1, &p2, &n2), kSndOk);
  EXPECT_EQ(static_cast<uint8_t*>(p1)[1], 0x12);
  device_->Unlock(d, p1, n1, p2, n2);
  device_->Release(a);  // the duplicate keeps the samples
  EXPECT_EQ(device_->Play(d, false), kSndOk);
  Run(10);
}

TEST_F(AudioTest, ControlsNotAskedForAreRefused) {
  const SndFormat f{2, kRate, 16};
  SndBuffer* b = Make(kSndCtrlVolume, f, std::vector<uint8_t>(400));
  EXPECT_EQ(device_->SetPan(b, 100), kSndErrControlUnavail);
  EXPECT_EQ(device_->SetFrequency(b, 22050), kSndErrControlUnavail);
  // Volume only attenuates: 0 is the loudest value and -10000 the lowest one tried here.
  EXPECT_EQ(device_->SetVolume(b, 1), kSndErrInvalidParam);
  EXPECT_EQ(device_->SetVolume(b, -10000), kSndOk);
  SndBuffer* none = nullptr;
  EXPECT_EQ(device_->CreateBuffer(0, f, 400, &none), kSndOk);
  EXPECT_EQ(device_->SetVolume(none, 0), kSndErrControlUnavail);
  EXPECT_STREQ(sndErrorName(kSndErrControlUnavail), "DSERR_CONTROLUNAVAIL");
  EXPECT_EQ(device_->CreateBuffer(0, SndFormat{3, kRate, 16}, 400, &none), kSndErrBadFormat);
  EXPECT_EQ(device_->CreateBuffer(0, SndFormat{1, kRate, 24}, 400, &none), kSndErrBadFormat);
  // Three bytes cannot hold one stereo 16-bit frame, which takes four.
  EXPECT_EQ(device_->CreateBuffer(0, f, 3, &none), kSndErrInvalidParam);
  int token;
  // The address of a local int was never handed out by the device, and such a handle is refused
  // with an error.
  EXPECT_EQ(device_->Play(reinterpret_cast<SndBuffer*>(&token), false), kSndErrInvalidParam);
}

TEST_F(AudioTest, LockPastTheEndGivesTwoRegionsWrittenAtUnlock) {
  const SndFormat f{1, kRate, 8};
  std::vector<uint8_t> bytes(100);
  // Each byte holds its own offset, so a value read back tells where it came from.
  for (int i = 0; i < 100; ++i) bytes[i] = uint8_t(i);
  SndBuffer* b = Make(0, f, bytes);
  void *p1, *p2;
  uint32_t n1, n2;
  // Twenty bytes from offset 90 of 100 give 90 to 99 in the first region and 0 to 9 in the second.
  ASSERT_EQ(device_->Lock(b, 90, 20, &p1, &n1, &p2, &n2), kSndOk);
  EXPECT_EQ(n1, 10u);
  EXPECT_EQ(n2, 10u);
  EXPECT_EQ(static_cast<uint8_t*>(p1)[0], 90);
  EXPECT_EQ(static_cast<uint8_t*>(p2)[0], 0);
  EXPECT_EQ(device_->Lock(b, 0, 1, &p1, &n1, &p2, &n2), kSndErrInvalidParam);  // already locked
  // These are still the first lock's regions: the test relies on the refused Lock leaving its
  // output arguments untouched.
  std::memset(p1, 0xAA, n1);
  std::memset(p2, 0xBB, n2);
  ASSERT_EQ(device_->Unlock(b, p1, n1, p2, n2), kSndOk);
  ASSERT_EQ(device_->Lock(b, 0, 100, &p1, &n1, &p2, &n2), kSndOk);
  EXPECT_EQ(n2, 0u);
  EXPECT_EQ(static_cast<uint8_t*>(p1)[9], 0xBB);
  EXPECT_EQ(static_cast<uint8_t*>(p1)[10], 10);
  EXPECT_EQ(static_cast<uint8_t*>(p1)[99], 0xAA);
  device_->Unlock(b, p1, n1, p2, n2);
  EXPECT_EQ(device_->Lock(b, 100, 1, &p1, &n1, &p2, &n2), kSndErrInvalidParam);
  EXPECT_EQ(device_->Lock(b, 0, 101, &p1, &n1, &p2, &n2), kSndErrInvalidParam);
}

// The count lives outside the callback so that the wave goes on unbroken from one pull to the
// next.
struct Tone {
  uint32_t frame = 0;
};
uint32_t PullSquare(void* user, uint8_t* out, uint32_t bytes) {
  auto* t = static_cast<Tone*>(user);
  for (uint32_t i = 0; i + 1 < bytes; i += 2, ++t->frame) {
    const int16_t v = (t->frame / 50) % 2 ? 10000 : -10000;  // 441 Hz at 44100
    out[i] = uint8_t(v);
    out[i + 1] = uint8_t(uint16_t(v) >> 8);
  }
  return bytes;
}

TEST_F(AudioTest, StreamsArePulledAtTheirOwnRate) {
  Tone tone;
  SndStream* s = device_->OpenStream(SndFormat{1, 22050, 16}, PullSquare, &tone);
  ASSERT_NE(s, nullptr);
  const auto mix = Run(1000);
  EXPECT_NEAR(tone.frame, 22050, 4);  // pulled at 22050 frames a second
  // The level flips every 50 frames, so 22050 source frames give 441 flips, however many output
  // frames each one is spread over.
  EXPECT_NEAR(ZeroCrossings(mix, 0), 441, 4);  // the 220.5 Hz square heard at its pitch
  device_->CloseStream(s);
  Run(10);
  // No more frames are pulled after the stream is closed, though the clock moved on 10 ms.
  EXPECT_NEAR(tone.frame, 22050, 4);
}

TEST(AudioWav, WritesAPcmHeader) {
  ktest::TempDir dir;
  const std::string path = dir.str() + "/out.wav";
  std::string error;
  ASSERT_TRUE(sndWriteWav(path, {1, -1, 2, -2}, 22050, &error)) << error;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  uint8_t h[52];
  ASSERT_EQ(std::fread(h, 1, sizeof h, f), sizeof h);
  std::fclose(f);
  EXPECT_EQ(std::memcmp(h, "RIFF", 4), 0);
  // Four samples make 8 data bytes after a 44-byte header, 52 in all; the RIFF size leaves out its
  // own first 8 bytes, hence 44.
  EXPECT_EQ(h[4], 44);
  EXPECT_EQ(std::memcmp(h + 36, "data", 4), 0);
  EXPECT_EQ(h[40], 8);
  EXPECT_EQ(h[44], 1);
}

}  // namespace
