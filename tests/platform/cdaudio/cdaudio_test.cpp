// The track reader and the virtual CD on a null mixer: what is heard, when the notifications come,
// and the auxiliary volume.
#include "platform/cdaudio/cdaudio.h"

#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/events/script.h"
#include "tests/platform/cdaudio/cd_fixture.h"
#include "tests/support/support.h"

namespace {

using namespace plat;
using cdtest::CdTrack;
using cdtest::TrackFrames;
using cdtest::Wav;

// What a reader makes of a WAV image: the frames it gives, or its refusal.
struct ReadResult {
  bool ok = false;
  std::string error;
  std::vector<int16_t> frames;
};
ReadResult ReadAll(const std::string& wav) {
  ReadResult r;
  CdTrackReader reader;
  r.ok = reader.Open(FileOpenMemory(wav.data(), wav.size(), true), &r.error);
  uint8_t block[1000];  // not a multiple of a source block: refills fall mid-way
  for (uint32_t n; r.ok && (n = reader.Read(block, sizeof block)) > 0;) {
    for (uint32_t i = 0; i < n; i += 2) r.frames.push_back(LoadS16LE(block + i));
  }
  return r;
}

TEST(CdTrackReader, GivesCdAudioUnchangedAndConvertsOtherPcm) {
  // CD format passes through exactly.
  const ReadResult cd = ReadAll(CdTrack(3, 5000));
  ASSERT_TRUE(cd.ok) << cd.error;
  EXPECT_EQ(cd.frames, TrackFrames(3, 5000));
  // 8-bit mono: both sides, centred and scaled to 16 bits.
  const ReadResult eight = ReadAll(Wav(1, 1, 44100, 8, std::string("\x80\xff\x00", 3)));
  ASSERT_TRUE(eight.ok) << eight.error;
  EXPECT_EQ(eight.frames, (std::vector<int16_t>{0, 0, 127 * 256, 127 * 256, -128 * 256, -128 * 256}));
  // Half the rate: twice the frames, the added ones halfway between their neighbours.
  const ReadResult half = ReadAll(Wav(1, 1, 22050, 16, cdtest::Samples16({0, 1000, 3000})));
  ASSERT_TRUE(half.ok) << half.error;
  EXPECT_EQ(half.frames, (std::vector<int16_t>{0, 0, 500, 500, 1000, 1000, 2000, 2000, 3000, 3000, 3000, 3000}));
  // Unknown chunks before the format are stepped over, odd sizes padded.
  std::string padded = CdTrack(1, 4);
  padded.insert(12, std::string("junk\x03\x00\x00\x00xyz\x00", 12));
  EXPECT_EQ(ReadAll(padded).frames, TrackFrames(1, 4));
}

TEST(CdTrackReader, RefusesWhatCannotBePlayedAndTrustsOnlyTheFile) {
  const std::string data = cdtest::Samples16(TrackFrames(1, 8));
  std::string truncated = CdTrack(2, 100);
  truncated.resize(truncated.size() - 4 * 59 - 2);  // 40 whole frames left, and half of one
  const struct {
    const char* what;
    std::string wav;
    const char* error;  // null: accepted
    size_t frames;
  } cases[] = {
      {"not RIFF", "RIFX" + CdTrack(1, 8).substr(4), "not a RIFF WAVE", 0},
      {"too short", "RIFF", "not a RIFF WAVE", 0},
      {"format of 12 bytes", Wav(1, 2, 44100, 16, data, 12), "format chunk is too short", 0},
      {"not PCM", Wav(3, 2, 44100, 32, data), "not PCM", 0},
      {"24-bit", Wav(1, 2, 44100, 24, data), "not 8- or 16-bit", 0},
      {"three channels", Wav(1, 3, 44100, 16, data), "not 8- or 16-bit", 0},
      {"4000 Hz", Wav(1, 2, 4000, 16, data), "rate", 0},
      {"no samples", Wav(1, 2, 44100, 16, ""), "no samples", 0},
      {"no data chunk", CdTrack(1, 8).substr(0, 36), "no data chunk", 0},
      {"data claims more than the file", truncated, nullptr, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadResult r = ReadAll(c.wav);
    EXPECT_EQ(r.ok, c.error == nullptr);
    if (c.error != nullptr) {
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
    EXPECT_EQ(r.frames.size(), c.frames * 2);
  }
}

// The virtual CD over a temporary folder, streaming into a null mixer at 44100 Hz whose output is
// captured.
class VirtualCdTest : public ::testing::Test {
 protected:
  const HWND kWindow = reinterpret_cast<HWND>(0x5151);

  void SetUp() override {
    ClockUseManual(0);
    mixer_ = sndOpenDevice(SndBackEnd::kNull, 44100);
    ASSERT_NE(mixer_, nullptr);
    sndCaptureStart();
  }
  void TearDown() override {
    cd_.reset();
    sndCaptureStop();
    sndCaptureTake();
    mixer_.reset();
    ClockUseReal();
  }
  void Track(int n, uint32_t frames) { cdtest::WriteTrack(dir_.str(), n, CdTrack(n, frames)); }
  uint16_t OpenCd(size_t ring = kCdRingBytes) {
    cd_ = cdOpenVirtual(dir_.str(), mixer_.get(), ring);
    uint16_t id = 0;
    EXPECT_EQ(cd_->Open(&id), kMciOk);
    return id;
  }
  // Mixes ms more milliseconds; what was mixed.
  std::vector<int16_t> Run(uint32_t ms) {
    ClockAdvance(ms);
    mixer_->Pump();
    return sndCaptureTake();
  }
  // The notifications posted so far, as flags.
  std::vector<WPARAM> Notifications(uint16_t id) {
    std::vector<WPARAM> flags;
    for (Message m; EvGet(&m);) {
      EXPECT_EQ(m.window, kWindow);
      EXPECT_EQ(m.id, kMsgMciNotify);
      EXPECT_EQ(m.lparam, LPARAM(id));
      flags.push_back(m.wparam);
    }
    return flags;
  }
  // What was heard of a play that started with the stream: the stream begins one frame late.
  static std::vector<int16_t> Heard(const std::vector<int16_t>& mixed, size_t frames) {
    EXPECT_GE(mixed.size(), 2 * (frames + 1));
    if (mixed.size() < 2 * (frames + 1)) return {};
    return std::vector<int16_t>(mixed.begin() + 2, mixed.begin() + 2 * std::ptrdiff_t(frames + 1));
  }
  static std::vector<int16_t> Cat(std::vector<int16_t> a, const std::vector<int16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  EventScript events_;
  ktest::TempDir dir_;
  std::unique_ptr<SndDevice> mixer_;
  std::unique_ptr<CdDevice> cd_;
};

TEST_F(VirtualCdTest, PlaysOneTrackAndNotifiesWhenItEnds) {
  for (int n = 1; n <= 3; ++n) Track(n, 4410);  // 0.1 s each
  const uint16_t id = OpenCd();
  ASSERT_NE(id, 0);
  bool present = false;
  uint32_t count = 0;
  EXPECT_EQ(cd_->MediaPresent(&present), kMciOk);
  EXPECT_TRUE(present);
  EXPECT_EQ(cd_->TrackCount(&count), kMciOk);
  EXPECT_EQ(count, 3u);
  ASSERT_EQ(cd_->Play(2, 3, kWindow), kMciOk);
  std::vector<int16_t> heard = Run(60);
  EXPECT_TRUE(Notifications(id).empty());
  heard = Cat(heard, Run(60));
  EXPECT_EQ(Notifications(id), std::vector<WPARAM>{kMciNotifySuccessful});
  EXPECT_EQ(Heard(heard, 4410), TrackFrames(2, 4410));
  EXPECT_EQ(heard.at(2 * 4411), 0);  // then silence
}

TEST_F(VirtualCdTest, PlaysToTheEndOfTheDiscPastAMissingTrack) {
  Track(1, 441);
  Track(3, 882);
  Track(5, 441);  // no track 4
  const uint16_t id = OpenCd(4096);  // a small ring: the play is refilled as it is mixed
  uint32_t count = 0;
  cd_->TrackCount(&count);
  EXPECT_EQ(count, 5u);  // the highest track
  EXPECT_EQ(cd_->Seek(4), kMciErrOutOfRange);
  EXPECT_EQ(cd_->Seek(6), kMciErrOutOfRange);
  EXPECT_EQ(cd_->Play(4, 0, kWindow), kMciErrOutOfRange);
  ASSERT_EQ(cd_->Play(3, 0, kWindow), kMciOk);
  const std::vector<int16_t> heard = Run(100);
  EXPECT_EQ(Notifications(id), std::vector<WPARAM>{kMciNotifySuccessful});
  EXPECT_EQ(Heard(heard, 1323), Cat(TrackFrames(3, 882), TrackFrames(5, 441)));
}

TEST_F(VirtualCdTest, StopAbortsANewPlaySupersedesAndASeekLeavesTheNotificationPending) {
  for (int n = 1; n <= 2; ++n) Track(n, 4410);
  const uint16_t id = OpenCd();
  ASSERT_EQ(cd_->Play(1, 2, kWindow), kMciOk);
  ASSERT_EQ(cd_->Play(2, 0, kWindow), kMciOk);
  EXPECT_EQ(Notifications(id), std::vector<WPARAM>{kMciNotifySuperseded});
  EXPECT_EQ(cd_->Stop(), kMciOk);
  EXPECT_EQ(cd_->Stop(), kMciOk);
  EXPECT_EQ(Notifications(id), std::vector<WPARAM>{kMciNotifyAborted});
  const std::vector<int16_t> after = Run(200);
  EXPECT_TRUE(Notifications(id).empty());
  EXPECT_EQ(after, std::vector<int16_t>(after.size(), 0));
  // A seek silences the play; the next play takes its notification's place.
  ASSERT_EQ(cd_->Play(1, 2, kWindow), kMciOk);
  ASSERT_EQ(cd_->Seek(2), kMciOk);
  const std::vector<int16_t> sought = Run(200);
  EXPECT_EQ(sought, std::vector<int16_t>(sought.size(), 0));
  ASSERT_EQ(cd_->Play(2, 0, kWindow), kMciOk);
  EXPECT_EQ(Notifications(id), std::vector<WPARAM>{kMciNotifySuperseded});
  cd_->Close();
  EXPECT_EQ(Notifications(id), std::vector<WPARAM>{kMciNotifyAborted});
}

TEST_F(VirtualCdTest, TheAuxiliaryVolumeIsTheStreamsGainPerSide) {
  Track(1, 4410);
  OpenCd();
  AuxCaps caps;
  ASSERT_EQ(cd_->AuxCount(), 1u);
  ASSERT_EQ(cd_->AuxGetCaps(0, &caps), kAuxOk);
  EXPECT_EQ(caps.technology, kAuxTechCdAudio);
  EXPECT_EQ(caps.support, kAuxSupportsVolume | kAuxSupportsLrVolume);
  EXPECT_EQ(cd_->AuxGetCaps(1, &caps), kAuxErrBadDevice);
  ASSERT_EQ(cd_->AuxSetVolume(0, 0x0000FFFF), kAuxOk);  // left full, right silent
  uint32_t v = 0;
  EXPECT_EQ(cd_->AuxGetVolume(0, &v), kAuxOk);
  EXPECT_EQ(v, 0x0000FFFFu);
  ASSERT_EQ(cd_->Play(1, 0, kWindow), kMciOk);
  std::vector<int16_t> heard = Run(20);  // 882 frames, the first one before the track
  const std::vector<int16_t> want = TrackFrames(1, 4410);
  EXPECT_EQ(heard[2], want[0]);
  EXPECT_EQ(heard[3], 0);
  cd_->AuxSetVolume(0, 0x7FFF7FFF);  // about half on both sides, from the next block on
  heard = Run(20);
  const size_t last = 2 * 882 - 2;  // the track's frame heard last
  EXPECT_NEAR(heard[heard.size() - 2], want[2 * last] * (32767.0 / 65535.0), 1.5);
  EXPECT_NEAR(heard.back(), want[2 * last + 1] * (32767.0 / 65535.0), 1.5);
  cd_->AuxSetVolume(0, 0xFFFFFFFF);  // the volume is the process's: put it back
}

TEST_F(VirtualCdTest, AnEmptyFolderIsNoDisc) {
  const uint16_t id = OpenCd();
  bool present = true;
  uint32_t count = 9;
  EXPECT_EQ(cd_->MediaPresent(&present), kMciOk);
  EXPECT_FALSE(present);
  EXPECT_EQ(cd_->TrackCount(&count), kMciErrDeviceNotReady);
  EXPECT_EQ(cd_->Seek(1), kMciErrDeviceNotReady);
  EXPECT_EQ(cd_->Play(1, 0, kWindow), kMciErrDeviceNotReady);
  EXPECT_TRUE(Notifications(id).empty());
  // A file of that name that is no track fails its seek and its play.
  cdtest::WriteTrack(dir_.str(), 1, "RIFF");
  cd_->Close();
  OpenCd();
  EXPECT_EQ(cd_->Seek(1), kMciErrUnreadable);
  EXPECT_EQ(cd_->Play(1, 0, kWindow), kMciErrUnreadable);
}

}  // namespace
