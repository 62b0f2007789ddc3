// CD audio through the sound module on the recording fake device: the open, plays by mode, the
// loop by notification, stop, the auxiliary volume, and a closed CD.
#include "platform/cdaudio/cdaudio.h"
#include "platform/events/script.h"
#include "qError/qerror.h"
#include "tests/engine/qSound/sound_fixture.h"

namespace sndtest {
namespace {

using Lines = std::vector<std::string>;

class CdTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    plat::cdUseDevice(&fake_);
  }
  void TearDown() override {
    SoundTest::TearDown();
    plat::cdUseDevice(nullptr);
  }
  // Opens sound (and with it the CD) on definitions with a CD track list.
  int32 OpenWithCd() {
    Definitions("{ SYNTAX 2 CD_TRACKS { { menu 2 } { bad } { \"mission one\" 3 } } SETS { } }");
    return Open();
  }
  // The lines the fake logged since the last call.
  Lines Log() {
    Lines lines;
    lines.swap(fake_.log);
    return lines;
  }
  // Hands every posted notification to the module as the window would; their flags.
  std::vector<WPARAM> Deliver() {
    std::vector<WPARAM> flags;
    for (plat::Message m; plat::EvGet(&m);) {
      EXPECT_EQ(m.id, plat::kMsgMciNotify);
      flags.push_back(m.wparam);
      qSndCdNotify(m.wparam, m.lparam);
    }
    return flags;
  }

  plat::EventScript events_;
  plat::CdFake fake_;
};

TEST_F(CdTest, OpensTheDeviceReadsTheTrackListAndFindsTheAuxiliaryDevice) {
  fake_.volume = 0x12345678;
  ASSERT_EQ(OpenWithCd(), 1);
  EXPECT_EQ(Log(), (Lines{"open", "media", "tracks", "auxcaps 0", "auxget 0"}));
  EXPECT_EQ(qsnd::CdTrackNames(), (Lines{"menu=2", "mission one=3"}));  // the malformed one skipped
  EXPECT_EQ(qSndCdOpen(nullptr), 1);  // already open
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(qSndCdGetTrackCount(), 10);
  EXPECT_EQ(qSndCdHasStereoVolume(), 1);
  u16 left = 0, right = 0;
  EXPECT_EQ(qSndCdGetVolume(&left, &right), 1);
  EXPECT_EQ(left, 0x5678);
  EXPECT_EQ(right, 0x1234);
  EXPECT_EQ(qSndCloseDevice(), 1);
  EXPECT_EQ(Log(), (Lines{"auxget 0", "stop", "stop", "close"}));
  EXPECT_TRUE(qsnd::CdTrackNames().empty());
  EXPECT_EQ(qSndCdGetTrackCount(), 0);
}

TEST_F(CdTest, PlaysByModeAndLoopsOnlyModeFiveOnASuccessfulEnd) {
  ASSERT_EQ(OpenWithCd(), 1);
  Log();
  const struct {
    int32 track, mode;
    const char* play;  // the play command
    bool loops;
  } cases[] = {
      {10, 5, "play 10-end", true},  // the last track: no end position, the play runs off the disc
      {3, 5, "play 3-4", true},
      {3, 2, "play 3-4", false},
      {3, 1, "play 3-end", false},  // tracks 3 to 10
      {3, 0, "play 3-end", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.play + std::string(" in mode ") + std::to_string(c.mode));
    ASSERT_EQ(qSndCdPlayTrack(c.track, c.mode), 1);
    Deliver();  // what the new play superseded
    EXPECT_EQ(Log(), (Lines{"seek " + std::to_string(c.track), c.play}));
    fake_.Finish();
    EXPECT_EQ(Deliver(), std::vector<WPARAM>{plat::kMciNotifySuccessful});
    const Lines again = c.loops ? Lines{"seek " + std::to_string(c.track), c.play} : Lines{};
    EXPECT_EQ(Log(), again);
    EXPECT_EQ(fake_.playing(), c.loops);
  }
  // A stop aborts the play, and neither its notification nor a late success restarts it; nor
  // does a success of another device.
  ASSERT_EQ(qSndCdPlayTrack(4, 5), 1);
  EXPECT_EQ(qSndCdStop(), 1);
  EXPECT_EQ(Deliver(), std::vector<WPARAM>{plat::kMciNotifyAborted});
  qSndCdNotify(plat::kMciNotifySuccessful, fake_.id);
  ASSERT_EQ(qSndCdPlayTrack(4, 5), 1);
  Log();
  qSndCdNotify(plat::kMciNotifySuccessful, fake_.id + 1);
  EXPECT_TRUE(Log().empty());
  // A failed seek skips the play; a failed play leaves the mode.
  fake_.failNext = "seek";
  EXPECT_EQ(qSndCdPlayTrack(5, 2), 0);
  EXPECT_EQ(Log(), Lines{"seek 5"});
  EXPECT_EQ(qSndCdPlayTrack(11, 2), 0);
  fake_.failNext = "play";
  EXPECT_EQ(qSndCdPlayTrack(5, 1), 0);
  Log();
  fake_.Finish();
  Deliver();
  // The loop goes on in mode 5 from the track of the last seek that succeeded.
  EXPECT_EQ(Log(), (Lines{"seek 5", "play 5-6"}));
}

TEST_F(CdTest, TheVolumeOfMonoStereoAndMissingAuxiliaryDevices) {
  const struct {
    plat::CdFake::Aux aux;
    const char* set;  // the command of qSndCdSetVolume(40000, 20000)
    int32 result;
    u16 left, right;  // read back
  } cases[] = {
      {plat::CdFake::Aux::kMono, "auxset 0 30000", 1, 30000, 30000},
      {plat::CdFake::Aux::kStereo, "auxset 0 1310760000", 1, 40000, 20000},
      {plat::CdFake::Aux::kNone, "auxset 0 30000", 0, 7, 7},  // device 0 all the same, which fails
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    fake_.aux = c.aux;
    fake_.volume = 0x00070007;
    ASSERT_EQ(OpenWithCd(), 1);
    Log();
    EXPECT_EQ(qSndCdSetVolume(40000, 20000), c.result);
    EXPECT_EQ(Log(), Lines{c.set});
    u16 left = 7, right = 7;
    EXPECT_EQ(qSndCdGetVolume(&left, &right), c.result);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(qSndCdHasStereoVolume(), c.aux == plat::CdFake::Aux::kStereo ? 1 : 0);
    qSndShutdown();
    qRdrShutdown();
    qRdrInit(nullptr);
  }
}

TEST_F(CdTest, WithoutADiscOrADeviceEveryCallGivesZero) {
  for (const char* failure : {"no disc", "open"}) {
    SCOPED_TRACE(failure);
    fake_.media = std::string(failure) != "no disc";
    fake_.failNext = std::string(failure) == "open" ? "open" : "";
    ASSERT_EQ(OpenWithCd(), 1);  // sound opens all the same
    u16 left = 3, right = 4;
    EXPECT_EQ(qSndCdPlayTrack(2, 5), 0);
    EXPECT_EQ(qSndCdStop(), 0);
    EXPECT_EQ(qSndCdGetVolume(&left, &right), 0);
    EXPECT_EQ(qSndCdSetVolume(1, 1), 0);
    EXPECT_EQ(qSndCdGetTrackCount(), 0);
    EXPECT_EQ(qSndCdHasStereoVolume(), 0);
    EXPECT_EQ(left, 3);
    EXPECT_EQ(right, 4);
    qSndCdNotify(plat::kMciNotifySuccessful, fake_.id);
    EXPECT_EQ(Log().back(), fake_.media ? "open" : "close");  // nothing after the open
    qSndShutdown();
    qRdrShutdown();
    qRdrInit(nullptr);
  }
}

TEST(SoundErrorNames, ReportTheNameOrUnknown) {
  static std::vector<std::string> reports;
  qErrSetSink([](int32, const char*, int32, const std::string& text) { reports.push_back(text); });
  EXPECT_EQ(qSndReportDsError(0, "f.cpp", 1), 1);
  EXPECT_EQ(qSndReportDsError(plat::kSndErrInvalidParam, "f.cpp", 2), 0);
  EXPECT_EQ(qSndReportDsError(-999, "f.cpp", 3), 0);
  EXPECT_EQ(qSndReportA3dError(0, "g.cpp", 4), 1);
  EXPECT_EQ(qSndReportA3dError(plat::k3dErrNoData, "g.cpp", 5), 0);
  EXPECT_EQ(qSndReportA3dError(12345, "g.cpp", 6), 0);
  qErrSetSink(nullptr);
  EXPECT_EQ(reports, (std::vector<std::string>{"f.cpp(2): DirectSound error DSERR_INVALIDPARAM",
                                               "f.cpp(3): DirectSound error UNKNOWN",
                                               "g.cpp(5): A3D error A3DERROR_NO_WAVE_DATA",
                                               "g.cpp(6): A3D error UNKNOWN"}));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(qSndReportMciError(plat::kMciErrOutOfRange, "h.cpp", 7), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            std::string("h.cpp(7): MCIError [") + plat::mciErrorText(plat::kMciErrOutOfRange) + "]\n");
}

}  // namespace
}  // namespace sndtest
